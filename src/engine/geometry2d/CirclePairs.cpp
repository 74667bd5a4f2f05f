/*
 * Answers whether a circle overlaps or wholly holds another shape. Points, circles and shapes
 * bounded by straight edges between a few corners are settled here for containment by comparing
 * squared distances, which avoids a square root. Overlaps with other shapes, and containment of
 * ellipses, polygons and line strings, are passed to ShapeMath. The tests done here count the rim
 * as inside.
 */
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] bool Inside(const Circle& c, const Vec2& p) noexcept
		{
			// Both sides are squares, so no root is taken and the sign of r drops out. A circle of
			// radius 0 still holds its own centre, since 0 <= 0, and a NaN in either operand makes
			// the test false.
			return (p.distanceFromSq(c.center) <= (c.r * c.r));
		}
	}

	bool Circle::intersects(const Point& other) const
	{
		return Inside(*this, Vec2{ other });
	}

	bool Circle::intersects(const Vec2& other) const
	{
		return Inside(*this, other);
	}

	bool Circle::intersects(const Line& other) const
	{
		// The argument order follows the routine's name: line, curve and rectangle routines take
		// the circle second, while the Circle_ routines further down take it first.
		return ShapeMath::Intersects_Line_Circle(other, *this);
	}

	bool Circle::intersects(const Bezier2& other) const
	{
		return ShapeMath::Intersects_Bezier2_Circle(other, *this);
	}

	bool Circle::intersects(const Bezier3& other) const
	{
		return ShapeMath::Intersects_Bezier3_Circle(other, *this);
	}

	bool Circle::intersects(const Rect& other) const
	{
		// Widened to RectF so that both rectangle types share one routine.
		return ShapeMath::Intersects_RectF_Circle(RectF{ other }, *this);
	}

	bool Circle::intersects(const RectF& other) const
	{
		return ShapeMath::Intersects_RectF_Circle(other, *this);
	}

	bool Circle::intersects(const Circle& other) const
	{
		// Two discs meet when their centres are no further apart than the sum of the radii. Radii
		// 3 and 2 with centres 5 apart give 25 <= 25, so touching from outside counts.
		const double reach = (r + other.r);
		return (center.distanceFromSq(other.center) <= (reach * reach));
	}

	bool Circle::intersects(const Ellipse& other) const
	{
		return ShapeMath::Intersects_Circle_Ellipse(*this, other);
	}

	bool Circle::intersects(const Triangle& other) const
	{
		return ShapeMath::Intersects_Circle_Triangle(*this, other);
	}

	bool Circle::intersects(const Quad& other) const
	{
		return ShapeMath::Intersects_Circle_Quad(*this, other);
	}

	bool Circle::intersects(const RoundRect& other) const
	{
		return ShapeMath::Intersects_Circle_RoundRect(*this, other);
	}

	bool Circle::intersects(const Polygon& other) const
	{
		return ShapeMath::Intersects_Circle_Polygon(*this, other);
	}

	bool Circle::intersects(const LineString& other) const
	{
		return ShapeMath::Intersects_Circle_LineString(*this, other);
	}

	bool Circle::contains(const Point& other) const
	{
		return Inside(*this, Vec2{ other });
	}

	bool Circle::contains(const Vec2& other) const
	{
		return Inside(*this, other);
	}

	bool Circle::contains(const Line& other) const
	{
		// A disc is convex, so a segment whose two ends are inside lies inside as a whole. The
		// rectangle, triangle and quad overloads rest on the same fact and test just their
		// corners.
		return (Inside(*this, other.begin) && Inside(*this, other.end));
	}

	bool Circle::contains(const Rect& other) const
	{
		return (Inside(*this, Vec2{ other.tl() }) && Inside(*this, Vec2{ other.tr() }) &&
			Inside(*this, Vec2{ other.bl() }) && Inside(*this, Vec2{ other.br() }));
	}

	bool Circle::contains(const RectF& other) const
	{
		return (Inside(*this, other.tl()) && Inside(*this, other.tr()) && Inside(*this, other.bl()) &&
			Inside(*this, other.br()));
	}

	bool Circle::contains(const Circle& other) const
	{
		const double room = (r - other.r);
		// The radius test must stay because squaring room loses its sign. With r 3, other.r 5 and
		// a shared centre, room is -2 and 0 <= 4 would hold, although the larger disc cannot fit.
		// Equal radii pass only when the centres coincide.
		return ((other.r <= r) && (center.distanceFromSq(other.center) <= (room * room)));
	}

	bool Circle::contains(const Ellipse& other) const
	{
		return ShapeMath::Contains_Circle_Ellipse(*this, other);
	}

	bool Circle::contains(const Triangle& other) const
	{
		return (Inside(*this, other.p0) && Inside(*this, other.p1) && Inside(*this, other.p2));
	}

	bool Circle::contains(const Quad& other) const
	{
		return (
			Inside(*this, other.p0) && Inside(*this, other.p1) && Inside(*this, other.p2) && Inside(*this, other.p3));
	}

	bool Circle::contains(const Polygon& other) const
	{
		return ShapeMath::Contains_Circle_Polygon(*this, other);
	}

	bool Circle::contains(const LineString& other) const
	{
		return ShapeMath::Contains_Circle_LineString(*this, other);
	}
}
