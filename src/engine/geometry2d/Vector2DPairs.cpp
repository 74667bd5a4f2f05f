// The intersects() members of Vec2, Point and Float2 against the shapes, for applications and scripts. A point meets
// another point (two Points only when equal), a segment or a curve when closer than 1 unit, and a circle with its rim
// included; every other shape answers through its own test or ShapeMath, so both sides of a pair keep one rule.
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	namespace
	{
		/// Closer than 1.
		[[nodiscard]] bool Near(const Vec2 a, const Vec2 b) noexcept
		{
			// Comparing squares saves a square root, and the strict < leaves out a distance of
			// exactly 1: (0, 0) and (0.6, 0.6) give 0.72 and meet, (0, 0) and (1, 0) give 1.0 and
			// don't.
			return (a.distanceFromSq(b) < 1.0);
		}

		[[nodiscard]] bool InCircle(const Vec2 p, const Circle& c) noexcept
		{
			// With centre (0, 0) and r = 5, the point (3, 4) gives 25 <= 25 and counts as inside.
			// A radius of 0 still matches the centre itself.
			return (p.distanceFromSq(c.center) <= (c.r * c.r));
		}
	}

	// Vec2

	bool Vec2::intersects(const Point& other) const noexcept
	{
		// A Vec2 at (0.5, 0) meets both Point (0, 0) and Point (1, 0), since each is 0.25 away
		// squared.
		return Near(*this, Vec2{ other });
	}

	bool Vec2::intersects(const Vec2& other) const noexcept
	{
		return Near(*this, other);
	}

	bool Vec2::intersects(const Line& other) const noexcept
	{
		// The distance is to the segment, so the reach extends past its ends: for (0, 0) to (10,
		// 0), (10.9, 0) hits and (11, 0) misses.
		return (ShapeMath::SegmentPointDistanceSq(other, *this) < 1.0);
	}

	// The curve overloads lack noexcept, so an exception from the curve test can reach the caller;
	// adding it would turn that into std::terminate.
	bool Vec2::intersects(const Bezier2& other) const
	{
		return ShapeMath::Intersects_Vec2_Bezier2(*this, other);
	}

	bool Vec2::intersects(const Rect& other) const noexcept
	{
		// Rect has to decide this itself. If its Vec2 overload called back here, the two would
		// recurse without end; the same goes for RectF and Ellipse below.
		return other.intersects(*this);
	}

	bool Vec2::intersects(const RectF& other) const noexcept
	{
		return other.intersects(*this);
	}

	bool Vec2::intersects(const Circle& other) const noexcept
	{
		return InCircle(*this, other);
	}

	bool Vec2::intersects(const Ellipse& other) const noexcept
	{
		return other.intersects(*this);
	}

	bool Vec2::intersects(const Triangle& other) const noexcept
	{
		return ShapeMath::Intersects_Vec2_Triangle(*this, other);
	}

	bool Vec2::intersects(const Quad& other) const noexcept
	{
		return ShapeMath::Intersects_Vec2_Quad(*this, other);
	}

	bool Vec2::intersects(const RoundRect& other) const noexcept
	{
		return ShapeMath::Intersects_Vec2_RoundRect(*this, other);
	}

	bool Vec2::intersects(const Polygon& other) const noexcept
	{
		return ShapeMath::Intersects_Vec2_Polygon(*this, other);
	}

	// Point: the Vec2 tests on its coordinates as doubles, except against a Point (equality) and a Rect (in int32).

	bool Point::intersects(const Point& other) const noexcept
	{
		// Distinct integer points are at least 1 apart, so equality gives the same answer as
		// Near() without the conversion.
		return (*this == other);
	}

	bool Point::intersects(const Vec2& other) const noexcept
	{
		// Widening comes before any subtraction, so the difference of two far-apart coordinates
		// can't overflow an integer.
		return Vec2{ *this }.intersects(other);
	}

	bool Point::intersects(const Line& other) const noexcept
	{
		return Vec2{ *this }.intersects(other);
	}

	bool Point::intersects(const Bezier2& other) const
	{
		// This bypasses Vec2::intersects(Bezier2), so an edit to that member's body doesn't reach
		// Points. Triangle and Quad below bypass theirs too.
		return ShapeMath::Intersects_Point_Bezier2(*this, other);
	}

	bool Point::intersects(const Rect& other) const noexcept
	{
		// Passing *this unwrapped selects Rect's Point overload; wrapping it in Vec2 would move
		// the test to doubles.
		return other.intersects(*this);
	}

	bool Point::intersects(const RectF& other) const noexcept
	{
		return Vec2{ *this }.intersects(other);
	}

	bool Point::intersects(const Circle& other) const noexcept
	{
		return Vec2{ *this }.intersects(other);
	}

	bool Point::intersects(const Ellipse& other) const noexcept
	{
		return Vec2{ *this }.intersects(other);
	}

	bool Point::intersects(const Triangle& other) const noexcept
	{
		return detail::PointInTriangle(*this, other);
	}

	bool Point::intersects(const Quad& other) const noexcept
	{
		return ShapeMath::Intersects_Point_Quad(*this, other);
	}

	bool Point::intersects(const RoundRect& other) const noexcept
	{
		return Vec2{ *this }.intersects(other);
	}

	bool Point::intersects(const Polygon& other) const noexcept
	{
		return Vec2{ *this }.intersects(other);
	}

	// Float2: the Vec2 tests on its components widened.

	bool Float2::intersects(const Point& other) const noexcept
	{
		return Vec2{ *this }.intersects(other);
	}

	bool Float2::intersects(const Vec2& other) const noexcept
	{
		return Vec2{ *this }.intersects(other);
	}

	bool Float2::intersects(const Line& other) const noexcept
	{
		return Vec2{ *this }.intersects(other);
	}

	bool Float2::intersects(const Bezier2& other) const
	{
		return Vec2{ *this }.intersects(other);
	}

	bool Float2::intersects(const Rect& other) const noexcept
	{
		// The Float2 arrives at Rect as a Vec2, so its fraction takes part in the test.
		return Vec2{ *this }.intersects(other);
	}

	bool Float2::intersects(const RectF& other) const noexcept
	{
		return Vec2{ *this }.intersects(other);
	}

	bool Float2::intersects(const Circle& other) const noexcept
	{
		// Widening keeps the float's rounding: 0.1f becomes about 0.1000000015, just outside a
		// circle of radius 0.1 around the origin.
		return Vec2{ *this }.intersects(other);
	}

	bool Float2::intersects(const Ellipse& other) const noexcept
	{
		return Vec2{ *this }.intersects(other);
	}

	bool Float2::intersects(const Triangle& other) const noexcept
	{
		return Vec2{ *this }.intersects(other);
	}

	bool Float2::intersects(const Quad& other) const noexcept
	{
		return Vec2{ *this }.intersects(other);
	}

	bool Float2::intersects(const RoundRect& other) const noexcept
	{
		return Vec2{ *this }.intersects(other);
	}

	bool Float2::intersects(const Polygon& other) const noexcept
	{
		// No Float2 overload calls ShapeMath or a shape directly, so a rule changed in the Vec2
		// member carries over here.
		return Vec2{ *this }.intersects(other);
	}
}
