#pragma once
#include <utility>
#include "engine/core/Array.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Palette.hpp"

namespace vlk
{
	struct LineStyle;

	/// The engine's polyline: an ordered list of points with the whole sequence interface of the array.
	/// Open or closed is not stored; operations that care take a CloseRing flag.
	class LineString : public Array<Vec2>
	{
	public:
		using base_type = Array<Vec2>;

		using base_type::base_type;

		LineString() = default;

		LineString(const base_type& points)
			: base_type(points)
		{}

		LineString(base_type&& points) noexcept
			: base_type(std::move(points))
		{}

		explicit LineString(const Array<Point>& points)
			: base_type(points.begin(), points.end())
		{}

		[[nodiscard]] size_t num_points() const noexcept { return size(); }

		/// The open chain, square-capped and 1 thick unless given; the renderer draws nothing below 2 points.
		const LineString& draw(const ColorF& color = Palette::White) const;

		const LineString& draw(double thickness, const ColorF& color = Palette::White) const;

		const LineString& draw(const LineStyle& style, double thickness, const ColorF& color = Palette::White) const;

		/// The closed ring; nothing for fewer than 2 points, and a last point equal to the first is not repeated.
		const LineString& drawClosed(const ColorF& color = Palette::White) const;

		const LineString& drawClosed(double thickness, const ColorF& color = Palette::White) const;

		const LineString& drawClosed(
			const LineStyle& style, double thickness, const ColorF& color = Palette::White) const;
	};
}
