// The ShapeMath containment and pair tests whose first shape is a Rect or RectF. A Rect is read through its far edges
// formed in int32 (rightX(), bottomY()) before anything is done in double. Contained are points half-open, rectangles
// and ellipse boxes closed, and a disc when its centre lies inside the rectangle shrunk by the radius.
#include <cmath>
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonBuilder.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"

namespace vlk::ShapeMath
{
	namespace
	{
		/// The disc's centre offsets (dx, dy) from the box centre, as absolute values, against half sizes (hw, hh),
		/// touching included: apart beyond r + the half size on either axis, meeting within the half size on either
		/// axis (a side faces the disc), and otherwise only when the box corner lies in the disc.
		[[nodiscard]] bool BoxCircle(
			const double dx, const double dy, const double hw, const double hh, const double r) noexcept
		{
			if (((r + hw) < dx) || ((r + hh) < dy))
			{
				return false;
			}

			return ((dx <= hw) || (dy <= hh) || (((dx - hw) * (dx - hw)) + ((dy - hh) * (dy - hh)) <= (r * r)));
		}

		[[nodiscard]] bool InsideHalfOpen(const RectF& rect, const LineString& lineString) noexcept
		{
			for (const Vec2& p : lineString)
			{
				if (not rect.intersects(p))
				{
					return false;
				}
			}

			return true;
		}

		/// A rectangle's edges as doubles; a Rect's far edges are formed in int32 first.
		struct Edges
		{
			double left, top, right, bottom;

			explicit Edges(const Rect& r) noexcept
				: left{ static_cast<double>(r.x) },
				  top{ static_cast<double>(r.y) },
				  right{ static_cast<double>(r.rightX()) },
				  bottom{ static_cast<double>(r.bottomY()) }
			{}

			explicit Edges(const RectF& r) noexcept
				: left{ r.x },
				  top{ r.y },
				  right{ (r.x + r.w) },
				  bottom{ (r.y + r.h) }
			{}

			/// Half-open: the left and top edges belong to the rectangle, the right and bottom ones do not.
			[[nodiscard]] bool holds(const Vec2 p) const noexcept
			{
				return ((left <= p.x) && (p.x < right) && (top <= p.y) && (p.y < bottom));
			}

			/// Closed.
			[[nodiscard]] bool holds(const RectF& r) const noexcept
			{
				return ((r.x >= left) && (r.y >= top) && ((r.x + r.w) <= right) && ((r.y + r.h) <= bottom));
			}

			/// The centre half-open within the rectangle shrunk by r on every side.
			[[nodiscard]] bool holds(const Circle& c) const noexcept
			{
				return (((left + c.r) <= c.x) && (c.x < (right - c.r)) && ((top + c.r) <= c.y) && (c.y < (bottom - c.r)));
			}

			/// The ellipse's bounding box, closed.
			[[nodiscard]] bool holds(const Ellipse& e) const noexcept
			{
				const double x0 = (e.x - e.a);
				const double y0 = (e.y - e.b);
				return ((x0 >= left) && (y0 >= top) && ((x0 + (2 * e.a)) <= right) && ((y0 + (2 * e.b)) <= bottom));
			}

			template <class... Points>
			[[nodiscard]] bool holdsAll(const Points&... points) const noexcept
			{
				return (holds(points) && ...);
			}
		};
	}

	bool Contains_Rect_Circle(const Rect& rect, const Circle& circle) noexcept
	{
		return Edges{ rect }.holds(circle);
	}

	bool Contains_RectF_Circle(const RectF& rect, const Circle& circle) noexcept
	{
		return Edges{ rect }.holds(circle);
	}

	bool Contains_Rect_Ellipse(const Rect& rect, const Ellipse& ellipse) noexcept
	{
		return Edges{ rect }.holds(ellipse);
	}

	bool Contains_RectF_Ellipse(const RectF& rect, const Ellipse& ellipse) noexcept
	{
		return Edges{ rect }.holds(ellipse);
	}

	bool Contains_Rect_Line(const Rect& rect, const Line& line) noexcept
	{
		return Edges{ rect }.holdsAll(line.begin, line.end);
	}

	bool Contains_RectF_Line(const RectF& rect, const Line& line) noexcept
	{
		return Edges{ rect }.holdsAll(line.begin, line.end);
	}

	bool Contains_Rect_Triangle(const Rect& rect, const Triangle& triangle) noexcept
	{
		return Edges{ rect }.holdsAll(triangle.p0, triangle.p1, triangle.p2);
	}

	bool Contains_RectF_Triangle(const RectF& rect, const Triangle& triangle) noexcept
	{
		return Edges{ rect }.holdsAll(triangle.p0, triangle.p1, triangle.p2);
	}

	bool Contains_Rect_Quad(const Rect& rect, const Quad& quad) noexcept
	{
		return Edges{ rect }.holdsAll(quad.p0, quad.p1, quad.p2, quad.p3);
	}

	bool Contains_RectF_Quad(const RectF& rect, const Quad& quad) noexcept
	{
		return Edges{ rect }.holdsAll(quad.p0, quad.p1, quad.p2, quad.p3);
	}

	bool Contains_Rect_RectF(const Rect& rect, const RectF& other) noexcept
	{
		return Edges{ rect }.holds(other);
	}

	RectF BoundingRect_Points(const Vec2* points, const size_t count) noexcept
	{
		return detail::BoundingRectOf(points, count);
	}

	bool Intersects_RectF_Circle(const RectF& rect, const Circle& circle) noexcept
	{
		const double hw = (rect.w * 0.5);
		const double hh = (rect.h * 0.5);
		return BoxCircle(std::abs(circle.x - (rect.x + hw)), std::abs(circle.y - (rect.y + hh)), hw, hh, circle.r);
	}

	// The y axis scaled by a / b turns the ellipse into a circle of radius a and the rectangle into a box of height
	// h a / b, which the box-and-disc test answers exactly.
	bool Intersects_RectF_Ellipse(const RectF& rect, const Ellipse& ellipse) noexcept
	{
		const double k = (ellipse.a / ellipse.b);
		const double hw = (rect.w / 2.0);
		const double hh = ((rect.h * k) / 2.0);
		const double dx = std::abs((ellipse.x - rect.x) - hw);
		const double dy = std::abs(((ellipse.y - rect.y) * k) - hh);
		return BoxCircle(dx, dy, hw, hh, ellipse.a);
	}

	bool Intersects_RectF_LineString(const RectF& rect, const LineString& lineString) noexcept
	{
		for (size_t i = 1; i < lineString.size(); ++i)
		{
			if (Intersects_Line_RectF(Line{ lineString[i - 1], lineString[i] }, rect))
			{
				return true;
			}
		}

		return false;
	}

	bool Intersects_RectF_Polygon(const RectF& rect, const Polygon& polygon) noexcept
	{
		return polygon.intersects(rect);
	}

	bool Intersects_RectF_Quad(const RectF& rect, const Quad& quad) noexcept
	{
		return (Intersects_RectF_Triangle(rect, Triangle{ quad.p0, quad.p1, quad.p3 }) ||
			Intersects_RectF_Triangle(rect, Triangle{ quad.p3, quad.p1, quad.p2 }));
	}

	bool Intersects_RectF_RoundRect(const RectF& rect, const RoundRect& roundRect) noexcept
	{
		return RoundRectPartsIntersectsRectF(DecomposeRoundRect(roundRect), rect);
	}

	bool Intersects_RectF_Triangle(const RectF& rect, const Triangle& triangle) noexcept
	{
		return (Intersects_Triangle_Triangle(Triangle{ rect.tl(), rect.tr(), rect.bl() }, triangle) ||
			Intersects_Triangle_Triangle(Triangle{ rect.bl(), rect.tr(), rect.br() }, triangle));
	}

	bool Intersects_Rect_Polygon(const Rect& rect, const Polygon& polygon) noexcept
	{
		return polygon.intersects(RectF{ rect });
	}

	bool Intersects_Rect_Quad(const Rect& rect, const Quad& quad) noexcept
	{
		return Intersects_RectF_Quad(RectF{ rect }, quad);
	}

	bool Intersects_Rect_RoundRect(const Rect& rect, const RoundRect& roundRect) noexcept
	{
		return RoundRectPartsIntersectsRectF(DecomposeRoundRect(roundRect), RectF{ rect });
	}

	bool Intersects_Rect_Triangle(const Rect& rect, const Triangle& triangle) noexcept
	{
		return Intersects_RectF_Triangle(RectF{ rect }, triangle);
	}

	bool Contains_Rect_LineString(const Rect& rect, const LineString& lineString) noexcept
	{
		return InsideHalfOpen(RectF{ rect }, lineString);
	}

	bool Contains_RectF_LineString(const RectF& rect, const LineString& lineString) noexcept
	{
		return InsideHalfOpen(rect, lineString);
	}

	bool Contains_Rect_Polygon(const Rect& rect, const Polygon& polygon) noexcept
	{
		return Contains_RectF_Polygon(RectF{ rect }, polygon);
	}

	bool Contains_RectF_Polygon(const RectF& rect, const Polygon& polygon) noexcept
	{
		if (polygon.isEmpty())
		{
			return false;
		}

		const RectF& box = polygon.boundingRect();

		if (not detail::RectsOverlapOpen(rect, box))
		{
			return false;
		}

		if ((rect.x <= box.x) && (rect.y <= box.y) && ((box.x + box.w) <= (rect.x + rect.w)) &&
			((box.y + box.h) <= (rect.y + rect.h)))
		{
			return true;
		}

		for (const Vec2& p : polygon.outer())
		{
			if (not rect.intersects(p))
			{
				return false;
			}
		}

		return true;
	}
}
