#pragma once
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	struct Triangle;
}

namespace vlk::detail
{
	/// The edge value of p against the edge from a to b; its sign tells the side.
	[[nodiscard]] constexpr double TriangleEdgeValue(const Vec2 p, const Vec2 a, const Vec2 b) noexcept
	{
		return (((p.x - b.x) * (a.y - b.y)) - ((p.y - b.y) * (a.x - b.x)));
	}

	/// Inside when the three edge values are all negative or all non-negative, so either winding works: points on
	/// an edge count as inside for corners clockwise on screen and as outside for the other order, and for three
	/// collinear corners every point of their line counts as inside.
	[[nodiscard]] constexpr bool PointInTriangle(const Vec2 p, const Vec2 p0, const Vec2 p1, const Vec2 p2) noexcept
	{
		const bool n1 = (TriangleEdgeValue(p, p1, p2) < 0.0);
		const bool n2 = (TriangleEdgeValue(p, p0, p1) < 0.0);
		const bool n3 = (TriangleEdgeValue(p, p2, p0) < 0.0);
		return ((n1 == n2) && (n2 == n3));
	}

	/// The same test for an integer point, its coordinates taken as doubles.
	[[nodiscard]] bool PointInTriangle(const Point& point, const Triangle& triangle) noexcept;
}
