#pragma once
#include "engine/core/Optional.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	struct RectF;

	/// A line segment from begin to end.
	struct Line
	{
		Vec2 begin;

		Vec2 end;

		constexpr Line() noexcept = default;

		constexpr Line(const double x0, const double y0, const double x1, const double y1) noexcept
			: begin{ x0, y0 }, end{ x1, y1 } {}

		constexpr Line(const Vec2 _begin, const Vec2 _end) noexcept
			: begin{ _begin }, end{ _end } {}

		[[nodiscard]] friend constexpr bool operator==(const Line&, const Line&) noexcept = default;

		/// end - begin
		[[nodiscard]] constexpr Vec2 vector() const noexcept { return (end - begin); }

		[[nodiscard]] RectF boundingRect() const noexcept;

		/// The point of the segment nearest to p.
		[[nodiscard]] Vec2 closest(Vec2 p) const noexcept;

		/// The sub-segment between the fractions t and t + length; a negative length gives the part that ends at t.
		[[nodiscard]] Line extractLine(double t, double length) const noexcept;

		/// The point where the two segments meet. Collinear segments that overlap give an engaged (NaN, NaN).
		[[nodiscard]] Optional<Vec2> intersectsAt(const Line& other) const noexcept;
	};
}
