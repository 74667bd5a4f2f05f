#pragma once
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	struct Triangle;
	struct Quad;
	struct RoundRect;
	struct Line;
	class Polygon;

	/// A rounded rectangle as two crossing bands and four corner discs, with d = min(w / 2, h / 2, r).
	struct RoundRectParts
	{
		RectF outer;

		/// (x, y + d, w, h - 2d)
		RectF horizontalBand;

		/// (x + d, y, w - 2d, h)
		RectF verticalBand;

		Circle topLeft;

		Circle topRight;

		Circle bottomRight;

		Circle bottomLeft;
	};

	namespace ShapeMath
	{
		/// Inside when the three edge values are all negative or all non-negative: points on an edge count as inside
		/// for corners clockwise on screen and as outside for the other order.
		[[nodiscard]] bool Intersects_Vec2_Triangle(const Vec2& point, const Triangle& triangle) noexcept;

		/// The triangle test on (p0, p1, p3), then on (p3, p1, p2).
		[[nodiscard]] bool Intersects_Vec2_Quad(const Vec2& point, const Quad& quad) noexcept;

		[[nodiscard]] bool Intersects_Point_Quad(const Point& point, const Quad& quad) noexcept;

		[[nodiscard]] bool Intersects_Vec2_RoundRect(const Vec2& point, const RoundRect& roundRect) noexcept;

		/// Not empty, inside the bounding rectangle (half-open), then inside a triangle: a point in a hole is outside.
		[[nodiscard]] bool Intersects_Vec2_Polygon(const Vec2& point, const Polygon& polygon) noexcept;

		/// a + t (b - a) with t the projection of p clamped to [0, 1]; a for a segment of length 0.
		[[nodiscard]] Vec2 ClosestPointOnSegment(const Vec2& p, const Vec2& a, const Vec2& b) noexcept;

		[[nodiscard]] double PointSegmentDistance(const Vec2& p, const Line& line) noexcept;

		[[nodiscard]] RoundRectParts DecomposeRoundRect(const RoundRect& roundRect) noexcept;

		/// Inside the outer rectangle (half-open), then inside a band (half-open) or a corner disc (rim included).
		[[nodiscard]] bool PointInRoundRectParts(const Vec2& point, const RoundRectParts& parts) noexcept;
	}

	namespace detail
	{
		/// The point-in-triangle test for an integer point, its coordinates taken as doubles.
		[[nodiscard]] bool PointInTriangle(const Point& point, const Triangle& triangle) noexcept;
	}
}
