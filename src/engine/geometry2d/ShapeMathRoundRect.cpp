// The ShapeMath pair tests whose first shape is a rounded rectangle, over its parts: the outer box rules a pair out,
// then the two crossing bands and the four corner discs are tested one by one, so every test is a rectangle or disc
// test already written. RoundRectEdges and RoundRectCornerCircles give the outline for the crossing-point searches.
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"

namespace vlk::ShapeMath
{
	namespace
	{
		// The discs in clockwise order from the top left, copied into an array so that the tests
		// below can loop over them.
		[[nodiscard]] std::array<Circle, 4> Corners(const RoundRectParts& parts) noexcept
		{
			return { parts.topLeft, parts.topRight, parts.bottomRight, parts.bottomLeft };
		}
	}

	bool RoundRectPartsIntersectsCircle(const RoundRectParts& parts, const Circle& circle) noexcept
	{
		if (not Intersects_RectF_Circle(parts.outer, circle))
		{
			return false;
		}

		if (Intersects_RectF_Circle(parts.horizontalBand, circle) ||
			Intersects_RectF_Circle(parts.verticalBand, circle))
		{
			return true;
		}

		for (const Circle& corner : Corners(parts))
		{
			// Two discs meet when their centres are no further apart than the sum of the radii.
			// Comparing squares spares the root, and touching counts: radii 3 and 2 with centres 5
			// apart give 25 <= 25.
			const double reach = (corner.r + circle.r);

			if (corner.center.distanceFromSq(circle.center) <= (reach * reach))
			{
				return true;
			}
		}

		return false;
	}

	bool RoundRectPartsIntersectsRectF(const RoundRectParts& parts, const RectF& rect) noexcept
	{
		if (not detail::RectsOverlapOpen(parts.outer, rect))
		{
			return false;
		}

		if (detail::RectsOverlapOpen(parts.horizontalBand, rect) || detail::RectsOverlapOpen(parts.verticalBand, rect))
		{
			return true;
		}

		// Reached when the rectangle misses both bands, so only the rounded corners are left to
		// meet it.
		for (const Circle& corner : Corners(parts))
		{
			if (Intersects_RectF_Circle(rect, corner))
			{
				return true;
			}
		}

		return false;
	}

	bool RoundRectPartsIntersectsTriangle(const RoundRectParts& parts, const Triangle& triangle) noexcept
	{
		// Passing the outer box proves nothing yet. With the box corner at (0, 0) and radius 10,
		// the point (1, 1) is in the box but about 12.7 from the disc centre (10, 10), so a small
		// triangle there must fail every test below.
		if (not Intersects_RectF_Triangle(parts.outer, triangle))
		{
			return false;
		}

		if (Intersects_RectF_Triangle(parts.horizontalBand, triangle) ||
			Intersects_RectF_Triangle(parts.verticalBand, triangle))
		{
			return true;
		}

		for (const Circle& corner : Corners(parts))
		{
			if (CircleTriangleOverlap(corner, triangle))
			{
				return true;
			}
		}

		return false;
	}

	// Top, right, bottom and left, each directed so that the four run round the outline in one
	// sense. The negative stretch takes the radius off the sides, leaving the straight parts
	// between the arcs.
	std::array<Line, 4> RoundRectEdges(const RoundRect& rr) noexcept
	{
		const RectF& r = rr.rect;
		return { Line{ r.tl(), r.tr() }.stretched(-rr.r), Line{ r.tr(), r.br() }.stretched(-rr.r),
			Line{ r.br(), r.bl() }.stretched(-rr.r), Line{ r.bl(), r.tl() }.stretched(-rr.r) };
	}

	// Same corner order as Corners, but computed from the shape's own fields. With x = 0, w = 100
	// and r = 10 the centres lie at x = 10 and x = 90. The radius is used as given, so left and
	// right centres keep their order only while 2r <= w, and top and bottom ones while 2r <= h.
	std::array<Circle, 4> RoundRectCornerCircles(const RoundRect& rr) noexcept
	{
		const double x = rr.x, y = rr.y, w = rr.w, h = rr.h, r = rr.r;
		return { Circle{ (x + r), (y + r), r }, Circle{ ((x + w) - r), (y + r), r },
			Circle{ ((x + w) - r), ((y + h) - r), r }, Circle{ (x + r), ((y + h) - r), r } };
	}

	bool Intersects_RoundRect_RoundRect(const RoundRect& a, const RoundRect& b) noexcept
	{
		if (not detail::RectsOverlapOpen(a.rect, b.rect))
		{
			return false;
		}

		const RoundRectParts pa = DecomposeRoundRect(a);
		const RoundRectParts pb = DecomposeRoundRect(b);

		// Shape b is taken apart and each of its pieces is tested against the whole of a, whose
		// own parts are walked inside the called tests.
		if (RoundRectPartsIntersectsRectF(pa, pb.horizontalBand) || RoundRectPartsIntersectsRectF(pa, pb.verticalBand))
		{
			return true;
		}

		for (const Circle& corner : Corners(pb))
		{
			if (RoundRectPartsIntersectsCircle(pa, corner))
			{
				return true;
			}
		}

		return false;
	}

	bool Intersects_RoundRect_LineString(const RoundRect& roundRect, const LineString& lineString) noexcept
	{
		for (size_t i = 1; i < lineString.size(); ++i)
		{
			if (Intersects_Line_RoundRect(Line{ lineString[i - 1], lineString[i] }, roundRect))
			{
				return true;
			}
		}

		return false;
	}

	bool Intersects_RoundRect_Polygon(const RoundRect& roundRect, const Polygon& polygon) noexcept
	{
		// Settled first, so that the box of an empty polygon plays no part in the answer.
		if (polygon.isEmpty())
		{
			return false;
		}

		const RoundRectParts parts = DecomposeRoundRect(roundRect);

		// The box is tested against the rounded shape, not just its outer box, so a polygon whose
		// box sits wholly in a cut-off corner is dropped before the triangle loop.
		if (not RoundRectPartsIntersectsRectF(parts, polygon.boundingRect()))
		{
			return false;
		}

		const PolygonDetail& detail = polygon._detail();
		const Array<Float2>& v = detail.m_vertices;

		// The indices pick corners from the shared vertex array; the parts, decomposed once above,
		// serve every triangle.
		for (const TriangleIndex& t : detail.m_indices)
		{
			if (RoundRectPartsIntersectsTriangle(parts, Triangle{ Vec2{ v[t.i0] }, Vec2{ v[t.i1] }, Vec2{ v[t.i2] } }))
			{
				return true;
			}
		}

		return false;
	}
}
