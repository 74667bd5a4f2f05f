/*
 * Forwards the overlap tests between a quad and another shape to the ShapeMath function for that
 * pair, and does no geometry of its own.
 */
#include "engine/geometry2d/Bezier.hpp"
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
	bool Quad::intersects(const Line& other) const
	{
		// The function's name gives the argument order. From Line to Triangle the other shape
		// comes first, so this quad is passed second.
		return ShapeMath::Intersects_Line_Quad(other, *this);
	}

	bool Quad::intersects(const Bezier2& other) const
	{
		return ShapeMath::Intersects_Bezier2_Quad(other, *this);
	}

	bool Quad::intersects(const Rect& other) const
	{
		return ShapeMath::Intersects_Rect_Quad(other, *this);
	}

	bool Quad::intersects(const RectF& other) const
	{
		return ShapeMath::Intersects_RectF_Quad(other, *this);
	}

	bool Quad::intersects(const Circle& other) const
	{
		return ShapeMath::Intersects_Circle_Quad(other, *this);
	}

	bool Quad::intersects(const Ellipse& other) const
	{
		return ShapeMath::Intersects_Ellipse_Quad(other, *this);
	}

	bool Quad::intersects(const Triangle& other) const
	{
		return ShapeMath::Intersects_Triangle_Quad(other, *this);
	}

	bool Quad::intersects(const Quad& other) const
	{
		// Both arguments have the same type, so the compiler would not notice a swap here.
		return ShapeMath::Intersects_Quad_Quad(*this, other);
	}

	bool Quad::intersects(const RoundRect& other) const
	{
		// From here on Quad comes first in the name, and this quad is the first argument.
		return ShapeMath::Intersects_Quad_RoundRect(*this, other);
	}

	bool Quad::intersects(const Polygon& other) const
	{
		return ShapeMath::Intersects_Quad_Polygon(*this, other);
	}

	bool Quad::intersects(const LineString& other) const
	{
		return ShapeMath::Intersects_Quad_LineString(*this, other);
	}
}
