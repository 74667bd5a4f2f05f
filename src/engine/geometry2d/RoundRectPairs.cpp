/*
 * Answers whether a rounded rectangle meets another shape by forwarding each overload to the
 * ShapeMath function for that pair. No geometry is computed here and no state is kept, so a change
 * to a result belongs in ShapeMath.
 */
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
	bool RoundRect::intersects(const Line& other) const
	{
		// The argument order follows the function name: from Line to Quad the other shape comes
		// first and this one second.
		return ShapeMath::Intersects_Line_RoundRect(other, *this);
	}

	bool RoundRect::intersects(const Rect& other) const
	{
		return ShapeMath::Intersects_Rect_RoundRect(other, *this);
	}

	bool RoundRect::intersects(const RectF& other) const
	{
		return ShapeMath::Intersects_RectF_RoundRect(other, *this);
	}

	bool RoundRect::intersects(const Circle& other) const
	{
		return ShapeMath::Intersects_Circle_RoundRect(other, *this);
	}

	bool RoundRect::intersects(const Ellipse& other) const
	{
		return ShapeMath::Intersects_Ellipse_RoundRect(other, *this);
	}

	bool RoundRect::intersects(const Triangle& other) const
	{
		return ShapeMath::Intersects_Triangle_RoundRect(other, *this);
	}

	bool RoundRect::intersects(const Quad& other) const
	{
		return ShapeMath::Intersects_Quad_RoundRect(other, *this);
	}

	bool RoundRect::intersects(const RoundRect& other) const
	{
		// Both arguments have the same type, so the compiler would not notice a swap; this shape
		// goes first.
		return ShapeMath::Intersects_RoundRect_RoundRect(*this, other);
	}

	bool RoundRect::intersects(const Polygon& other) const
	{
		// For Polygon and LineString the order turns round, with the rounded rectangle first.
		return ShapeMath::Intersects_RoundRect_Polygon(*this, other);
	}

	bool RoundRect::intersects(const LineString& other) const
	{
		return ShapeMath::Intersects_RoundRect_LineString(*this, other);
	}
}
