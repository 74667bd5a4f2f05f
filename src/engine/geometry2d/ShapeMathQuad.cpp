/*
 * Tests a quad against other shapes by breaking both sides into triangles, rectangles, discs or
 * segments and stopping at the first pair that meets. The quad stands for the two triangles that
 * share its p1-p3 diagonal. For rounded rectangles and polygons a box test comes first, so that
 * distant shapes cost little.
 */
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"

namespace vlk::ShapeMath
{
	// Intersects_Triangle_Quad splits b along the same diagonal, so at most four triangle pairs
	// are tested.
	bool Intersects_Quad_Quad(const Quad& a, const Quad& b) noexcept
	{
		return (Intersects_Triangle_Quad(Triangle{ a.p0, a.p1, a.p3 }, b) ||
			Intersects_Triangle_Quad(Triangle{ a.p3, a.p1, a.p2 }, b));
	}

	bool Intersects_Quad_RoundRect(const Quad& quad, const RoundRect& roundRect) noexcept
	{
		const RoundRectParts parts = DecomposeRoundRect(roundRect);

		// The outer box can only rule the pair out: it also covers the cut-off corners, so a hit
		// still has to be confirmed on a band or disc.
		if (not Intersects_RectF_Quad(parts.outer, quad))
		{
			return false;
		}

		return (Intersects_RectF_Quad(parts.horizontalBand, quad) || Intersects_RectF_Quad(parts.verticalBand, quad) ||
			Intersects_Circle_Quad(parts.topLeft, quad) || Intersects_Circle_Quad(parts.topRight, quad) ||
			Intersects_Circle_Quad(parts.bottomRight, quad) || Intersects_Circle_Quad(parts.bottomLeft, quad));
	}

	bool Intersects_Quad_LineString(const Quad& quad, const LineString& lineString) noexcept
	{
		// Starts at 1 because a segment needs two points; an empty or one-point string gives
		// false.
		for (size_t i = 1; i < lineString.size(); ++i)
		{
			if (Intersects_Line_Quad(Line{ lineString[i - 1], lineString[i] }, quad))
			{
				return true;
			}
		}

		return false;
	}

	bool Intersects_Quad_Polygon(const Quad& quad, const Polygon& polygon) noexcept
	{
		if (polygon.isEmpty() || (not Intersects_RectF_Quad(polygon.boundingRect(), quad)))
		{
			return false;
		}

		// Split once here rather than through Intersects_Triangle_Quad, which would rebuild both
		// halves for every polygon triangle.
		const Triangle first{ quad.p0, quad.p1, quad.p3 };
		const Triangle second{ quad.p3, quad.p1, quad.p2 };
		const PolygonDetail& detail = polygon._detail();
		const Array<Float2>& v = detail.m_vertices;

		for (const TriangleIndex& t : detail.m_indices)
		{
			const Triangle triangle{ Vec2{ v[t.i0] }, Vec2{ v[t.i1] }, Vec2{ v[t.i2] } };

			if (Intersects_Triangle_Triangle(triangle, first) || Intersects_Triangle_Triangle(triangle, second))
			{
				return true;
			}
		}

		return false;
	}
}
