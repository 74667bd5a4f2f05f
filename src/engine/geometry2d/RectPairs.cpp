// Rect's and RectF's intersects() and contains(). The Rect pairs with a Rect are written here in int32, as open
// intervals for overlap (rectangles that only share an edge do not meet) and closed for containment; every other pair
// goes to the ShapeMath kernel (ShapeMathRect.cpp, or the file of the other shape).
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"

namespace vlk
{
	// Rect

	bool Rect::intersects(const Line& other) const noexcept
	{
		// The kernel takes the line first and the rectangle second, the reverse of the call here;
		// the Bezier2 pair does the same.
		return ShapeMath::Intersects_Line_Rect(other, *this);
	}

	// Not noexcept, unlike the line and area pairs: an exception from the kernel can reach the
	// caller, while one escaping a noexcept overload would end the program through std::terminate.
	bool Rect::intersects(const Bezier2& other) const
	{
		return ShapeMath::Intersects_Bezier2_Rect(other, *this);
	}

	bool Rect::intersects(const Rect& other) const noexcept
	{
		// The strict comparisons drop shared edges: (0, 0, 10, 10) and (10, 0, 5, 5) fail at 10 <
		// 10. A zero-sized rectangle strictly inside still counts, as (5, 5, 0, 0) in (0, 0, 10,
		// 10) passes all four tests.
		return ((x < other.rightX()) && (other.x < rightX()) && (y < other.bottomY()) && (other.y < bottomY()));
	}

	bool Rect::intersects(const RectF& other) const noexcept
	{
		// Overlap is symmetric, so the operands can be swapped to reach RectF's inline test
		// against a Rect, which compares in double.
		return other.intersects(*this);
	}

	bool Rect::intersects(const Circle& other) const noexcept
	{
		// Converting first lets Rect and RectF share one kernel function, so equal rectangles get
		// the same answer. The fields convert exactly, and later sums of them are formed in double
		// instead of wrapping in int32.
		return ShapeMath::Intersects_RectF_Circle(RectF{ *this }, other);
	}

	bool Rect::intersects(const Ellipse& other) const noexcept
	{
		return ShapeMath::Intersects_Rect_Ellipse(*this, other);
	}

	bool Rect::intersects(const Triangle& other) const noexcept
	{
		return ShapeMath::Intersects_Rect_Triangle(*this, other);
	}

	bool Rect::intersects(const Quad& other) const noexcept
	{
		return ShapeMath::Intersects_Rect_Quad(*this, other);
	}

	bool Rect::intersects(const RoundRect& other) const noexcept
	{
		return ShapeMath::Intersects_Rect_RoundRect(*this, other);
	}

	bool Rect::intersects(const Polygon& other) const noexcept
	{
		return ShapeMath::Intersects_Rect_Polygon(*this, other);
	}

	bool Rect::intersects(const LineString& other) const noexcept
	{
		// Converted for the same reason as the circle pair: one kernel function serves both
		// rectangle types.
		return ShapeMath::Intersects_RectF_LineString(RectF{ *this }, other);
	}

	bool Rect::contains(const Line& other) const noexcept
	{
		return ShapeMath::Contains_Rect_Line(*this, other);
	}

	bool Rect::contains(const Rect& other) const noexcept
	{
		// The comparisons are closed, so a rectangle contains itself. Containment does not imply
		// overlap: (0, 0, 10, 10) contains (10, 10, 0, 0), yet intersects() is false for that pair
		// because 10 < 10 fails.
		return ((other.x >= x) && (other.y >= y) && (other.rightX() <= rightX()) && (other.bottomY() <= bottomY()));
	}

	bool Rect::contains(const RectF& other) const noexcept
	{
		// Containment has a direction, so the operands cannot be swapped here as they are in
		// intersects().
		return ShapeMath::Contains_Rect_RectF(*this, other);
	}

	bool Rect::contains(const Circle& other) const noexcept
	{
		return ShapeMath::Contains_Rect_Circle(*this, other);
	}

	bool Rect::contains(const Ellipse& other) const noexcept
	{
		return ShapeMath::Contains_Rect_Ellipse(*this, other);
	}

	bool Rect::contains(const Triangle& other) const noexcept
	{
		return ShapeMath::Contains_Rect_Triangle(*this, other);
	}

	bool Rect::contains(const Quad& other) const noexcept
	{
		return ShapeMath::Contains_Rect_Quad(*this, other);
	}

	bool Rect::contains(const RoundRect& other) const noexcept
	{
		// The corner radius plays no part. Rounding only cuts into the corners of other.rect, so a
		// rectangle that holds other.rect holds the rounded shape as well.
		return ShapeMath::Contains_Rect_RectF(*this, other.rect);
	}

	bool Rect::contains(const Polygon& other) const noexcept
	{
		return ShapeMath::Contains_Rect_Polygon(*this, other);
	}

	bool Rect::contains(const LineString& other) const noexcept
	{
		return ShapeMath::Contains_Rect_LineString(*this, other);
	}

	// RectF

	bool RectF::intersects(const Line& other) const noexcept
	{
		return ShapeMath::Intersects_Line_RectF(other, *this);
	}

	bool RectF::intersects(const Bezier2& other) const
	{
		return ShapeMath::Intersects_Bezier2_RectF(other, *this);
	}

	bool RectF::intersects(const Circle& other) const noexcept
	{
		// The same kernel function that Rect reaches after its conversion; a change to it affects
		// both types.
		return ShapeMath::Intersects_RectF_Circle(*this, other);
	}

	bool RectF::intersects(const Ellipse& other) const noexcept
	{
		// Rect calls a different kernel function for this pair, so check both when the rule for
		// overlap changes. The triangle, quad, round rectangle and polygon pairs are split in the
		// same way.
		return ShapeMath::Intersects_RectF_Ellipse(*this, other);
	}

	bool RectF::intersects(const Triangle& other) const noexcept
	{
		return ShapeMath::Intersects_RectF_Triangle(*this, other);
	}

	bool RectF::intersects(const Quad& other) const noexcept
	{
		return ShapeMath::Intersects_RectF_Quad(*this, other);
	}

	bool RectF::intersects(const RoundRect& other) const noexcept
	{
		return ShapeMath::Intersects_RectF_RoundRect(*this, other);
	}

	bool RectF::intersects(const Polygon& other) const noexcept
	{
		return ShapeMath::Intersects_RectF_Polygon(*this, other);
	}

	bool RectF::intersects(const LineString& other) const noexcept
	{
		return ShapeMath::Intersects_RectF_LineString(*this, other);
	}

	bool RectF::contains(const Line& other) const noexcept
	{
		// Rect has its own kernel function for this test, and likewise for the circle, ellipse,
		// triangle, quad, polygon and line string below. The two sets have to agree on whether a
		// shape touching the edge is contained.
		return ShapeMath::Contains_RectF_Line(*this, other);
	}

	bool RectF::contains(const Circle& other) const noexcept
	{
		return ShapeMath::Contains_RectF_Circle(*this, other);
	}

	bool RectF::contains(const Ellipse& other) const noexcept
	{
		return ShapeMath::Contains_RectF_Ellipse(*this, other);
	}

	bool RectF::contains(const Triangle& other) const noexcept
	{
		return ShapeMath::Contains_RectF_Triangle(*this, other);
	}

	bool RectF::contains(const Quad& other) const noexcept
	{
		return ShapeMath::Contains_RectF_Quad(*this, other);
	}

	bool RectF::contains(const RoundRect& other) const noexcept
	{
		// Resolves to the inline RectF overload, with closed comparisons in double and no kernel
		// call. As with Rect, the radius is ignored because the rounded shape never leaves its
		// rectangle.
		return contains(other.rect);
	}

	bool RectF::contains(const Polygon& other) const noexcept
	{
		return ShapeMath::Contains_RectF_Polygon(*this, other);
	}

	bool RectF::contains(const LineString& other) const noexcept
	{
		return ShapeMath::Contains_RectF_LineString(*this, other);
	}
}
