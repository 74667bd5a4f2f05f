// Polygon's intersects() and contains(), and the ShapeMath containment tests whose holder is a polygon. Most tests
// here look at the bounding rectangles first, then at the ready triangles (a segment), the ring edges (a circle) or
// the geometry library's relations (detail/BoostGeometry.cpp), which answer false for a polygon the library refuses,
// such as a self-crossing one built without the check. The other pairs are forwarded to ShapeMath.
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/detail/BoostGeometry.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"

// Every geometry-library call here takes double points: no integer coordinates reach its determinants.
namespace vlk
{
	namespace
	{
		/// A ring in the polygon model's orientation whatever the corner order.
		[[nodiscard]] bool WithinPolygon(std::initializer_list<Vec2> ring, const Polygon& polygon) noexcept
		{
			// The pointers lead into the caller's temporary list, so they are good only for the
			// length of this call.
			return detail::RingWithin(ring.begin(), ring.size(), polygon._detail().m_polygon);
		}

		// Widens three stored float vertices to double. A test on this triangle can therefore
		// differ by float rounding from one on the rings, which are kept in double.
		[[nodiscard]] Triangle TriangleAt(const PolygonDetail& detail, const TriangleIndex& t) noexcept
		{
			const Array<Float2>& v = detail.m_vertices;
			return Triangle{ Vec2{ v[t.i0] }, Vec2{ v[t.i1] }, Vec2{ v[t.i2] } };
		}
	}

	// contains() makes the same ShapeMath call for a point, so the two give the same answer for
	// it.
	bool Polygon::intersects(const Point& other) const
	{
		return ShapeMath::Intersects_Vec2_Polygon(Vec2{ other }, *this);
	}

	bool Polygon::intersects(const Vec2& other) const
	{
		return ShapeMath::Intersects_Vec2_Polygon(other, *this);
	}

	// Stops at the first triangle that the segment meets. The rectangle test before the loop
	// spares a distant segment the walk over all the triangles.
	bool Polygon::intersects(const Line& other) const
	{
		// isEmpty() comes first, so the rectangle of an empty polygon is never used.
		if (isEmpty() || (not ShapeMath::Intersects_Line_RectF(other, boundingRect())))
		{
			return false;
		}

		const PolygonDetail& detail = _detail();

		for (const TriangleIndex& t : detail.m_indices)
		{
			if (ShapeMath::Intersects_Line_Triangle(other, TriangleAt(detail, t)))
			{
				return true;
			}
		}

		return false;
	}

	bool Polygon::intersects(const Rect& other) const
	{
		return intersects(RectF{ other });
	}

	bool Polygon::intersects(const RectF& other) const
	{
		// A false answer from the rectangles is final, while a true one only passes the question
		// on to the library, since a shape need not fill its rectangle.
		if (isEmpty() || (not detail::RectsOverlapOpen(boundingRect(), other)))
		{
			return false;
		}

		return detail::IntersectsBox(_detail().m_polygon, other.tl(), other.br());
	}

	bool Polygon::intersects(const Circle& other) const
	{
		// The polygon goes second here and in the ellipse, triangle, quad and rounded rectangle
		// overloads, as the ShapeMath names say; the line string overload passes it first.
		return ShapeMath::Intersects_Circle_Polygon(other, *this);
	}

	bool Polygon::intersects(const Ellipse& other) const
	{
		return ShapeMath::Intersects_Ellipse_Polygon(other, *this);
	}

	bool Polygon::intersects(const Triangle& other) const
	{
		return ShapeMath::Intersects_Triangle_Polygon(other, *this);
	}

	bool Polygon::intersects(const Quad& other) const
	{
		return ShapeMath::Intersects_Quad_Polygon(other, *this);
	}

	bool Polygon::intersects(const RoundRect& other) const
	{
		return ShapeMath::Intersects_RoundRect_Polygon(other, *this);
	}

	bool Polygon::intersects(const Polygon& other) const
	{
		if (isEmpty() || other.isEmpty() || (not detail::RectsOverlapOpen(boundingRect(), other.boundingRect())))
		{
			return false;
		}

		return detail::Intersects(_detail().m_polygon, other._detail().m_polygon);
	}

	bool Polygon::intersects(const LineString& other) const
	{
		return ShapeMath::Intersects_Polygon_LineString(*this, other);
	}

	bool Polygon::contains(const Point& other) const
	{
		return ShapeMath::Intersects_Vec2_Polygon(Vec2{ other }, *this);
	}

	bool Polygon::contains(const Vec2& other) const
	{
		return ShapeMath::Intersects_Vec2_Polygon(other, *this);
	}

	bool Polygon::contains(const Rect& other) const
	{
		return ShapeMath::Contains_Polygon_Rect(*this, other);
	}

	bool Polygon::contains(const RectF& other) const
	{
		return ShapeMath::Contains_Polygon_RectF(*this, other);
	}

	bool Polygon::contains(const Circle& other) const
	{
		return ShapeMath::Contains_Polygon_Circle(*this, other);
	}

	bool Polygon::contains(const Triangle& other) const
	{
		return ShapeMath::Contains_Polygon_Triangle(*this, other);
	}

	bool Polygon::contains(const Quad& other) const
	{
		return ShapeMath::Contains_Polygon_Quad(*this, other);
	}

	bool Polygon::contains(const Polygon& other) const
	{
		return ShapeMath::Contains_Polygon_Polygon(*this, other);
	}

	namespace ShapeMath
	{
		// True when other lies within polygon. Both must be non-empty, and the order of the
		// arguments matters, unlike in intersects().
		bool Contains_Polygon_Polygon(const Polygon& polygon, const Polygon& other) noexcept
		{
			if (polygon.isEmpty() || other.isEmpty() ||
				(not detail::RectsOverlapOpen(polygon.boundingRect(), other.boundingRect())))
			{
				return false;
			}

			// The held polygon goes first, the reverse of this function's own order; swapped, the
			// call would ask whether other holds polygon.
			return detail::Within(other._detail().m_polygon, polygon._detail().m_polygon);
		}

		bool Contains_Polygon_Quad(const Polygon& polygon, const Quad& quad) noexcept
		{
			// A quad that misses the bounding rectangle cannot lie inside the polygon. One that
			// only overlaps it gets past this line and is settled by the ring test.
			if (polygon.isEmpty() || (not Intersects_RectF_Quad(polygon.boundingRect(), quad)))
			{
				return false;
			}

			return WithinPolygon({ quad.p0, quad.p1, quad.p2, quad.p3 }, polygon);
		}

		bool Contains_Polygon_Triangle(const Polygon& polygon, const Triangle& triangle) noexcept
		{
			if (polygon.isEmpty() || (not Intersects_RectF_Triangle(polygon.boundingRect(), triangle)))
			{
				return false;
			}

			return WithinPolygon({ triangle.p0, triangle.p1, triangle.p2 }, polygon);
		}

		bool Contains_Polygon_RectF(const Polygon& polygon, const RectF& rect) noexcept
		{
			// The corners go round the rectangle; an order such as tl, br, tr, bl would make a
			// ring that crosses itself. There is no early exit here as for quads and triangles, so
			// RingWithin() also decides for an empty polygon.
			return WithinPolygon({ rect.tl(), rect.tr(), rect.br(), rect.bl() }, polygon);
		}

		bool Contains_Polygon_Rect(const Polygon& polygon, const Rect& rect) noexcept
		{
			return Contains_Polygon_RectF(polygon, RectF{ rect });
		}

		// The disc is held when its centre is in the polygon and no ring edge meets it, since a
		// disc that begins inside can get out only across an edge. Both halves are needed: the
		// centre alone would accept a radius of 5 at a distance of 2 from an edge, and the edges
		// alone would accept a disc lying wholly outside the outline.
		bool Contains_Polygon_Circle(const Polygon& polygon, const Circle& circle) noexcept
		{
			if (polygon.isEmpty() || (not Intersects_RectF_Circle(polygon.boundingRect(), circle)) ||
				(not Intersects_Vec2_Polygon(circle.center, polygon)))
			{
				return false;
			}

			// Touching any edge, of the outline or of a hole, means the disc is not held.
			const auto ringTouches = [&](const auto& ring) {
				const size_t n = ring.size();

				for (size_t i = 0; i < n; ++i)
				{
					// The modulo adds the closing edge: in a ring of 4 points, i = 3 pairs the
					// last point with point 0.
					if (Intersects_Line_Circle(Line{ ring[i], ring[(i + 1) % n] }, circle))
					{
						return true;
					}
				}

				return false;
			};
			const detail::GeometryPolygon& model = polygon._detail().m_polygon;

			if (ringTouches(model.outer()))
			{
				return false;
			}

			// A disc well clear of the outline can still reach into a hole, so the inner rings
			// need the same test.
			for (const auto& inner : model.inners())
			{
				if (ringTouches(inner))
				{
					return false;
				}
			}

			return true;
		}
	}
}
