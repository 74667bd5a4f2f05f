// The ShapeMath pair tests whose first shape is a circle, with the circle-triangle overlap that the ellipse, quad,
// polygon and rounded-rectangle pairs reuse: a corner inside the disc, the centre inside the triangle, or an edge
// whose nearest point lies within the radius. A circle meets or holds an ellipse through IntersectAt's quartic.
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/IntersectAt.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"

namespace vlk::ShapeMath
{
	namespace
	{
		// The boundary counts as inside, and comparing squares spares a square root.
		[[nodiscard]] bool InsideCircle(const Vec2& p, const Circle& c) noexcept
		{
			return (p.distanceFromSq(c.center) <= (c.r * c.r));
		}
	}

	bool CircleTriangleOverlap(const Circle& circle, const Triangle& t) noexcept
	{
		const Vec2 c = circle.center;
		const double rr = (circle.r * circle.r);

		for (const Vec2& p : { t.p0, t.p1, t.p2 })
		{
			if ((c.distanceFromSq(p) - rr) <= 0.0)
			{
				return true;
			}
		}

		// These signs fit one winding only; a centre inside a triangle wound the other way gives
		// positive products and is left to the later tests.
		if (((t.p1 - t.p0).cross(c - t.p0) <= 0.0) && ((t.p2 - t.p1).cross(c - t.p1) <= 0.0) &&
			((t.p0 - t.p2).cross(c - t.p2) <= 0.0))
		{
			return true;
		}

		// The foot of the perpendicular inside an edge and within r.
		for (const auto& [p, q] : { std::pair{ t.p0, t.p1 }, std::pair{ t.p1, t.p2 }, std::pair{ t.p2, t.p0 } })
		{
			// The squared distance to the edge's line is |c - p|² - g² / ee; multiplying by ee
			// avoids the division. For p (0,0), q (10,0), c (4,3) and r = 3, g is 40 and ee is
			// 100, so 100 * (25 - 9) = 1600 equals g² and the touch counts. An edge of length 0
			// has g = 0 and is skipped, its ends having been tested as corners.
			const Vec2 e = (q - p);
			const double g = e.dot(c - p);
			const double ee = e.lengthSq();

			if ((0.0 < g) && (g < ee) && ((ee * (c.distanceFromSq(p) - rr)) <= (g * g)))
			{
				return true;
			}
		}

		// Catches the centre of a small disc deep inside a triangle of the other winding, where no
		// corner or edge is within reach.
		return Intersects_Vec2_Triangle(c, t);
	}

	bool Intersects_Circle_Ellipse(const Circle& circle, const Ellipse& ellipse)
	{
		// A result that is present but holds no points counts as a meeting too;
		// Contains_Circle_Ellipse relies on that same state to mean that the outlines do not
		// cross.
		return IntersectAt_Ellipse_Ellipse(Ellipse{ circle.center, circle.r, circle.r }, ellipse).has_value();
	}

	bool Intersects_Circle_LineString(const Circle& circle, const LineString& lineString) noexcept
	{
		// Starting at 1 pairs each point with the one before it, so fewer than two points give no
		// segment and the answer is false.
		for (size_t i = 1; i < lineString.size(); ++i)
		{
			if (Intersects_Line_Circle(Line{ lineString[i - 1], lineString[i] }, circle))
			{
				return true;
			}
		}

		return false;
	}

	bool Intersects_Circle_Polygon(const Circle& circle, const Polygon& polygon) noexcept
	{
		if (polygon.isEmpty() || (not Intersects_RectF_Circle(polygon.boundingRect(), circle)))
		{
			return false;
		}

		const PolygonDetail& detail = polygon._detail();
		const Array<Float2>& v = detail.m_vertices;

		// Each index triple picks its corners from m_vertices. Testing triangles rather than the
		// outline also finds a disc that lies wholly within one.
		for (const TriangleIndex& t : detail.m_indices)
		{
			if (CircleTriangleOverlap(circle, Triangle{ Vec2{ v[t.i0] }, Vec2{ v[t.i1] }, Vec2{ v[t.i2] } }))
			{
				return true;
			}
		}

		return false;
	}

	bool Intersects_Circle_Quad(const Circle& circle, const Quad& quad) noexcept
	{
		// The diagonal from p1 to p3 splits the quad into two triangles of the same winding; it
		// has to run inside the quad for them to cover exactly its area.
		return (CircleTriangleOverlap(circle, Triangle{ quad.p0, quad.p1, quad.p3 }) ||
			CircleTriangleOverlap(circle, Triangle{ quad.p1, quad.p2, quad.p3 }));
	}

	bool Intersects_Circle_RoundRect(const Circle& circle, const RoundRect& roundRect) noexcept
	{
		return RoundRectPartsIntersectsCircle(DecomposeRoundRect(roundRect), circle);
	}

	bool Intersects_Circle_Triangle(const Circle& circle, const Triangle& triangle) noexcept
	{
		return CircleTriangleOverlap(circle, triangle);
	}

	bool Contains_Circle_Ellipse(const Circle& circle, const Ellipse& e)
	{
		for (const Vec2& p :
			{ Vec2{ e.x, (e.y - e.b) }, Vec2{ e.x, (e.y + e.b) }, Vec2{ (e.x - e.a), e.y }, Vec2{ (e.x + e.a), e.y } })
		{
			if (not InsideCircle(p, circle))
			{
				return false;
			}
		}

		// Axis ends inside are not enough. With a circle of radius 5 at the origin and an ellipse
		// at (1,1) with a = b = 3.8, the farthest end is about 4.90 away, yet the outline reaches
		// about 5.21 on the diagonal. Only a present result without points passes.
		const auto points = IntersectAt_Ellipse_Ellipse(Ellipse{ circle.center, circle.r, circle.r }, e);
		return (points && points->isEmpty());
	}

	bool Contains_Circle_LineString(const Circle& circle, const LineString& lineString) noexcept
	{
		// Without this check an empty string would pass the loop and count as contained.
		if (lineString.isEmpty())
		{
			return false;
		}

		// A disc is convex, so it holds every segment whose two ends it holds.
		for (const Vec2& p : lineString)
		{
			if (not InsideCircle(p, circle))
			{
				return false;
			}
		}

		return true;
	}

	bool Contains_Circle_Polygon(const Circle& circle, const Polygon& polygon) noexcept
	{
		if (polygon.isEmpty())
		{
			return false;
		}

		const RectF& box = polygon.boundingRect();

		if (not Intersects_RectF_Circle(box, circle))
		{
			return false;
		}

		// If the box's corners are in the disc, so is everything in the box, and the walk over the
		// vertices is spared.
		if (InsideCircle(box.tl(), circle) && InsideCircle(box.tr(), circle) && InsideCircle(box.br(), circle) &&
			InsideCircle(box.bl(), circle))
		{
			return true;
		}

		// The box may stick out of the disc while the polygon does not, so the outer vertices
		// decide; convexity covers the edges between them.
		for (const Vec2& p : polygon.outer())
		{
			if (not InsideCircle(p, circle))
			{
				return false;
			}
		}

		return true;
	}
}
