#pragma once
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	class Polygon;

	/// A disc: centre (x, y) and radius r. Angles point up at 0 and grow clockwise on screen:
	/// the point at angle t is (x + r sin t, y - r cos t).
	struct Circle
	{
		union
		{
			struct
			{
				double x;
				double y;
			};

			/// (x, y)
			Vec2 center;
		};

		double r;

		constexpr Circle() noexcept
			: x{ 0.0 }, y{ 0.0 }, r{ 0.0 } {}

		explicit constexpr Circle(const double _r) noexcept
			: x{ 0.0 }, y{ 0.0 }, r{ _r } {}

		constexpr Circle(const double _x, const double _y, const double _r) noexcept
			: x{ _x }, y{ _y }, r{ _r } {}

		constexpr Circle(const Vec2 _center, const double _r) noexcept
			: x{ _center.x }, y{ _center.y }, r{ _r } {}

		/// Compares the doubles: a NaN field makes it false.
		[[nodiscard]] friend constexpr bool operator==(const Circle& a, const Circle& b) noexcept
		{
			return ((a.x == b.x) && (a.y == b.y) && (a.r == b.r));
		}

		/// max(quality, 3) points clockwise from the top, fanned from the first; empty when r == 0
		/// or when the quality is above 65,536 (16-bit indices).
		[[nodiscard]] Polygon asPolygon(uint32 quality = 24) const;

		/// The sector from startAngle over angle (a negative angle covers [startAngle + angle, startAngle]).
		[[nodiscard]] Polygon pieAsPolygon(double startAngle, double angle, uint32 quality = 24) const;

		/// The ring segment between r - innerThickness and r + outerThickness.
		[[nodiscard]] Polygon arcAsPolygon(double startAngle, double angle, double innerThickness, double outerThickness, uint32 quality = 24) const;
	};
}
