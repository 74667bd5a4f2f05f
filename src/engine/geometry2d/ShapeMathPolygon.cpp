/*
 * Answers whether a point lies in a polygon, by the bounding box and then the polygon's triangles,
 * and how far a point is from a segment, by way of the closest point on it.
 */
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"

namespace vlk::ShapeMath
{
	bool Intersects_Vec2_Polygon(const Vec2& point, const Polygon& polygon) noexcept
	{
		if (polygon.isEmpty())
		{
			return false;
		}

		const RectF& r = polygon.boundingRect();

		// Half-open: a point exactly on the box's right or bottom edge is turned away before the
		// triangles are tried.
		if (not((r.x <= point.x) && (point.x < (r.x + r.w)) && (r.y <= point.y) && (point.y < (r.y + r.h))))
		{
			return false;
		}

		const PolygonDetail& detail = polygon._detail();
		const Array<Float2>& v = detail.m_vertices;

		for (const TriangleIndex& t : detail.m_indices)
		{
			if (Intersects_Vec2_Triangle(point, Triangle{ Vec2{ v[t.i0] }, Vec2{ v[t.i1] }, Vec2{ v[t.i2] } }))
			{
				return true;
			}
		}

		return false;
	}

	Vec2 ClosestPointOnSegment(const Vec2& p, const Vec2& a, const Vec2& b) noexcept
	{
		const Vec2 d = (b - a);
		const double lengthSq = d.lengthSq();

		// Without a length, the division below would be 0 / 0 and t NaN.
		if (lengthSq == 0.0)
		{
			return a;
		}

		double t = ((p - a).dot(d) / lengthSq);
		// For a = (0, 0), b = (10, 0) and p = (12, 3), t is 120 / 100 = 1.2, clamped to 1, which
		// gives b.
		t = ((t < 0.0) ? 0.0 : ((1.0 < t) ? 1.0 : t));
		return (a + (d * t));
	}

	double PointSegmentDistance(const Vec2& p, const Line& line) noexcept
	{
		return (p - ClosestPointOnSegment(p, line.begin, line.end)).length();
	}
}
