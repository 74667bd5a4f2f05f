#pragma once
#include <utility>
#include "engine/core/Array.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	/// The engine's polyline: an ordered list of points with the whole sequence interface of the array.
	/// Open or closed is not stored; operations that care take a CloseRing flag.
	class LineString : public Array<Vec2>
	{
	public:
		using base_type = Array<Vec2>;

		using base_type::base_type;

		LineString() = default;

		LineString(const base_type& points)
			: base_type(points) {}

		LineString(base_type&& points) noexcept
			: base_type(std::move(points)) {}

		explicit LineString(const Array<Point>& points)
			: base_type(points.begin(), points.end()) {}

		[[nodiscard]] size_t num_points() const noexcept { return size(); }
	};
}
