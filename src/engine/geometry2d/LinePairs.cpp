/*
 * Tells whether a segment meets another shape. Each overload passes this line and the other shape
 * to ShapeMath, with the line as the first argument, and the integer point goes through the Vec2
 * overload so that both kinds of point share one tolerance.
 */
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/ShapeMath.hpp"

namespace vlk
{
	bool Line::intersects(const Point& other) const noexcept
	{
		return intersects(Vec2{ other });
	}

	bool Line::intersects(const Vec2& other) const noexcept
	{
		// Compares squared values, which spares a square root and works because the limit is 1.
		// The test is strict: for (0, 0) to (10, 0), the point (5, 0.5) gives 0.25 and counts,
		// while (5, 1) gives 1 and does not.
		return (ShapeMath::SegmentPointDistanceSq(*this, other) < 1.0);
	}

	bool Line::intersects(const Line& other) const noexcept
	{
		return ShapeMath::Intersects_Line_Line(*this, other);
	}

	bool Line::intersects(const Bezier2& other) const
	{
		return ShapeMath::Intersects_Line_Bezier2(*this, other);
	}

	bool Line::intersects(const Bezier3& other) const
	{
		return ShapeMath::Intersects_Line_Bezier3(*this, other);
	}

	bool Line::intersects(const Rect& other) const noexcept
	{
		return ShapeMath::Intersects_Line_Rect(*this, other);
	}

	bool Line::intersects(const RectF& other) const noexcept
	{
		return ShapeMath::Intersects_Line_RectF(*this, other);
	}

	bool Line::intersects(const Circle& other) const noexcept
	{
		return ShapeMath::Intersects_Line_Circle(*this, other);
	}

	bool Line::intersects(const Ellipse& other) const noexcept
	{
		return ShapeMath::Intersects_Line_Ellipse(*this, other);
	}

	bool Line::intersects(const Triangle& other) const noexcept
	{
		return ShapeMath::Intersects_Line_Triangle(*this, other);
	}

	bool Line::intersects(const Quad& other) const noexcept
	{
		return ShapeMath::Intersects_Line_Quad(*this, other);
	}

	bool Line::intersects(const RoundRect& other) const noexcept
	{
		return ShapeMath::Intersects_Line_RoundRect(*this, other);
	}

	bool Line::intersects(const Polygon& other) const noexcept
	{
		return ShapeMath::Intersects_Line_Polygon(*this, other);
	}

	bool Line::intersects(const LineString& other) const noexcept
	{
		return ShapeMath::Intersects_Line_LineString(*this, other);
	}
}
