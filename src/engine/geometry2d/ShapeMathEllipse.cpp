// The ShapeMath pair tests whose first shape is an ellipse. Against triangles, quads and polygons the plane is scaled
// on y by a / b, which makes the ellipse the circle of radius a and keeps triangles triangles, so the circle's
// triangle test answers. Two ellipses try their boxes and axis ends before IntersectAt solves their quartic.
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/IntersectAt.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"

namespace vlk::ShapeMath
{
	namespace
	{
		/// The ellipse becomes the circle of radius a at the origin: x' = x - cx, y' = (y - cy) a / b.
		struct CircleSpace
		{
			Vec2 center;

			// The y scale a / b. With a = 4 and b = 2 it is 2, so the ellipse's end at (cx, cy +
			// 2) maps to (0, 4), on the circle of radius 4.
			double k;

			explicit CircleSpace(const Ellipse& e) noexcept
				: center{ e.center },
				  k{ (e.a / e.b) }
			{}

			[[nodiscard]] Vec2 operator()(const Vec2& p) const noexcept
			{
				return { (p.x - center.x), ((p.y - center.y) * k) };
			}

			// A positive y scale keeps the winding, so the sign tests in CircleTriangleOverlap see
			// the same orientation as before the mapping.
			[[nodiscard]] Triangle operator()(const Triangle& t) const noexcept
			{
				return { (*this)(t.p0), (*this)(t.p1), (*this)(t.p2) };
			}
		};

		// The space must be built from the same ellipse: its centre has become the origin and its
		// radius is e.a.
		[[nodiscard]] bool EllipseTriangle(const Ellipse& e, const CircleSpace& space, const Triangle& t) noexcept
		{
			return CircleTriangleOverlap(Circle{ 0.0, 0.0, e.a }, space(t));
		}

		/// The inner ellipse's axis ends inside the container, and no outline crossing.
		[[nodiscard]] bool HoldsEllipse(
			const Ellipse& container, const Ellipse& inner, const Ellipse& first, const Ellipse& second)
		{
			// A container without area holds nothing, so it is turned away before any solving.
			if ((container.a == 0.0) || (container.b == 0.0))
			{
				return false;
			}

			for (const Vec2& p : { Vec2{ inner.x, (inner.y - inner.b) }, Vec2{ inner.x, (inner.y + inner.b) },
					 Vec2{ (inner.x - inner.a), inner.y }, Vec2{ (inner.x + inner.a), inner.y } })
			{
				if (not container.intersects(p))
				{
					return false;
				}
			}

			// The pair first and second is the same two ellipses in the order the solver is to
			// receive them. The axis ends can all be inside while the outline bulges out between
			// them, so the result must be present and have no points.
			const auto points = IntersectAt_Ellipse_Ellipse(first, second);
			return (points && points->isEmpty());
		}
	}

	bool Intersects_Ellipse_Circle(const Ellipse& ellipse, const Circle& circle)
	{
		// Forwards with the arguments swapped, so both orders of the pair give the same answer.
		return Intersects_Circle_Ellipse(circle, ellipse);
	}

	bool Intersects_Ellipse_Ellipse(const Ellipse& e1, const Ellipse& e2)
	{
		// The boxes are given as top-left corner and size, hence the doubled semi-axes. Each
		// ellipse has to meet the other's box, which rejects distant pairs cheaply.
		const RectF box1{ (e1.x - e1.a), (e1.y - e1.b), (2.0 * e1.a), (2.0 * e1.b) };
		const RectF box2{ (e2.x - e2.a), (e2.y - e2.b), (2.0 * e2.a), (2.0 * e2.b) };

		if ((not Intersects_RectF_Ellipse(box1, e2)) || (not Intersects_RectF_Ellipse(box2, e1)))
		{
			return false;
		}

		// Axis ends before any root solving: down, right, up, left.
		for (const Vec2 d : { Vec2{ 0, 1 }, Vec2{ 1, 0 }, Vec2{ 0, -1 }, Vec2{ -1, 0 } })
		{
			// Testing both ways also catches one ellipse lying wholly inside the other, since its
			// axis ends are then inside too.
			if (e1.intersects(Vec2{ (e2.x + (d.x * e2.a)), (e2.y + (d.y * e2.b)) }) ||
				e2.intersects(Vec2{ (e1.x + (d.x * e1.a)), (e1.y + (d.y * e1.b)) }))
			{
				return true;
			}
		}

		// What remains are pairs whose boxes are met but where no axis end of either lies in the
		// other, such as outlines that cut only between their axis ends.
		return IntersectAt_Ellipse_Ellipse(e1, e2).has_value();
	}

	bool Intersects_Ellipse_LineString(const Ellipse& ellipse, const LineString& lineString) noexcept
	{
		// A segment wholly inside the ellipse counts as well, because Intersects_Line_Ellipse
		// accepts roots on either side of it.
		for (size_t i = 1; i < lineString.size(); ++i)
		{
			if (Intersects_Line_Ellipse(Line{ lineString[i - 1], lineString[i] }, ellipse))
			{
				return true;
			}
		}

		return false;
	}

	bool Intersects_Ellipse_Polygon(const Ellipse& ellipse, const Polygon& polygon) noexcept
	{
		if (polygon.isEmpty() || (not Intersects_RectF_Ellipse(polygon.boundingRect(), ellipse)))
		{
			return false;
		}

		// Built once before the loop, so the scale is not divided out again for each triangle.
		const CircleSpace space{ ellipse };
		const PolygonDetail& detail = polygon._detail();
		const Array<Float2>& v = detail.m_vertices;

		for (const TriangleIndex& t : detail.m_indices)
		{
			if (EllipseTriangle(ellipse, space, Triangle{ Vec2{ v[t.i0] }, Vec2{ v[t.i1] }, Vec2{ v[t.i2] } }))
			{
				return true;
			}
		}

		return false;
	}

	bool Intersects_Ellipse_Quad(const Ellipse& ellipse, const Quad& quad) noexcept
	{
		// The same split along p1 to p3 as in the circle's quad test, with both halves mapped
		// through one space.
		const CircleSpace space{ ellipse };
		return (EllipseTriangle(ellipse, space, Triangle{ quad.p0, quad.p1, quad.p3 }) ||
			EllipseTriangle(ellipse, space, Triangle{ quad.p1, quad.p2, quad.p3 }));
	}

	bool Intersects_Ellipse_Triangle(const Ellipse& ellipse, const Triangle& triangle) noexcept
	{
		return EllipseTriangle(ellipse, CircleSpace{ ellipse }, triangle);
	}

	bool Intersects_Ellipse_Rect(const Ellipse& ellipse, const Rect& rect) noexcept
	{
		return Intersects_RectF_Ellipse(RectF{ rect }, ellipse);
	}

	bool Intersects_Rect_Ellipse(const Rect& rect, const Ellipse& ellipse) noexcept
	{
		return Intersects_RectF_Ellipse(RectF{ rect }, ellipse);
	}

	bool Intersects_Ellipse_RoundRect(const Ellipse& e, const RoundRect& roundRect)
	{
		const RoundRectParts parts = DecomposeRoundRect(roundRect);

		// An ellipse lying wholly inside the rounded rectangle crosses none of its outline, so its
		// axis ends are tried against the parts first.
		for (const Vec2& p :
			{ Vec2{ (e.x + e.a), e.y }, Vec2{ e.x, (e.y + e.b) }, Vec2{ (e.x - e.a), e.y }, Vec2{ e.x, (e.y - e.b) } })
		{
			if (PointInRoundRectParts(p, parts))
			{
				return true;
			}
		}

		// Next come the straight edges, which also find an ellipse that surrounds one of them
		// without touching it.
		for (const Line& edge : RoundRectEdges(roundRect))
		{
			if (Intersects_Line_Ellipse(edge, e))
			{
				return true;
			}
		}

		for (const Circle& corner : RoundRectCornerCircles(roundRect))
		{
			// The condition asks whether a result is present, not whether it has points, so an
			// empty one counts as a meeting.
			if (IntersectAt_Ellipse_Ellipse(Ellipse{ corner.center, corner.r, corner.r }, e))
			{
				return true;
			}
		}

		// Reached only when no axis end, edge or corner circle has settled it; the outline solver
		// then has the last word.
		return IntersectAt_Ellipse_RoundRect(e, roundRect).has_value();
	}

	bool Contains_Ellipse_Ellipse(const Ellipse& container, const Ellipse& inner)
	{
		return HoldsEllipse(container, inner, container, inner);
	}

	bool Contains_Ellipse_Circle(const Ellipse& ellipse, const Circle& circle)
	{
		const Ellipse asEllipse{ circle.center, circle.r, circle.r };
		// The circle goes to the solver first, the order that Intersects_Circle_Ellipse uses for
		// the same pair.
		return HoldsEllipse(ellipse, asEllipse, asEllipse, ellipse);
	}
}
