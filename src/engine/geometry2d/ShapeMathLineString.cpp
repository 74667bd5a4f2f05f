/*
 * Tests a chain of points, joined in order by segments, against points, curves, polygons and other
 * chains. Most tests walk the neighbouring pairs and stop at the first hit, so a chain of fewer
 * than two points meets nothing there; curves go to the IntersectAt solvers.
 */
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/IntersectAt.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/ShapeMath.hpp"

namespace vlk::ShapeMath
{
	RectF BoundingRect_LineString(const LineString& lineString) noexcept
	{
		return lineString.computeBoundingRect();
	}

	bool Intersects_Vec2_LineString(const Vec2& point, const LineString& lineString) noexcept
	{
		for (size_t i = 1; i < lineString.size(); ++i)
		{
			// One unit squared is still 1, so no root is needed: 0.9 away gives 0.81 and hits,
			// exactly 1 misses.
			if (SegmentPointDistanceSq(Line{ lineString[i - 1], lineString[i] }, point) < 1.0)
			{
				return true;
			}
		}

		return false;
	}

	bool Intersects_LineString_Bezier2(const LineString& lineString, const Bezier2& curve)
	{
		// The solver takes the curve first, the reverse of this function's order.
		return IntersectAt_LineString_Bezier2(curve, lineString).has_value();
	}

	bool Intersects_LineString_Bezier3(const LineString& lineString, const Bezier3& curve)
	{
		return IntersectAt_LineString_Bezier3(curve, lineString).has_value();
	}

	bool Intersects_LineString_LineString(const LineString& a, const LineString& b) noexcept
	{
		for (size_t i = 1; i < a.size(); ++i)
		{
			// Tries every segment of a against all of b, so the cost grows with the product of
			// their sizes.
			if (Intersects_Line_LineString(Line{ a[i - 1], a[i] }, b))
			{
				return true;
			}
		}

		return false;
	}

	bool Intersects_Polygon_LineString(const Polygon& polygon, const LineString& lineString) noexcept
	{
		for (size_t i = 1; i < lineString.size(); ++i)
		{
			if (polygon.intersects(Line{ lineString[i - 1], lineString[i] }))
			{
				return true;
			}
		}

		return false;
	}
}
