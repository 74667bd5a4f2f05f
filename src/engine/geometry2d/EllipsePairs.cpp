/*
 * Answers whether an ellipse meets or contains another shape. The Vec2 overload of intersects()
 * evaluates the ellipse equation, and contains() reuses it for points and for the ends or corners
 * of straight-sided shapes. The remaining pairs go to ShapeMath, where the order of the shapes in
 * the function's name is the order of the arguments.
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
	// The boundary counts as inside, and a zero axis rejects every point, even the centre. With a
	// = 5 and b = 3 round the origin, (3, 2) gives 0.36 + 0.44 = 0.80 and is inside, while (4, 2)
	// gives 0.64 + 0.44 = 1.08 and is not.
	bool Ellipse::intersects(const Vec2& p) const noexcept
	{
		if ((a == 0.0) || (b == 0.0))
		{
			return false;
		}

		const double dx = (p.x - x);
		const double dy = (p.y - y);
		return ((((dx * dx) / (a * a)) + ((dy * dy) / (b * b))) <= 1.0);
	}

	bool Ellipse::intersects(const Point& other) const
	{
		return intersects(Vec2{ other });
	}

	bool Ellipse::intersects(const Line& other) const
	{
		return ShapeMath::Intersects_Line_Ellipse(other, *this);
	}

	bool Ellipse::intersects(const Bezier2& other) const
	{
		return ShapeMath::Intersects_Bezier2_Ellipse(other, *this);
	}

	bool Ellipse::intersects(const Bezier3& other) const
	{
		return ShapeMath::Intersects_Bezier3_Ellipse(other, *this);
	}

	bool Ellipse::intersects(const Rect& other) const
	{
		return ShapeMath::Intersects_Ellipse_Rect(*this, other);
	}

	bool Ellipse::intersects(const RectF& other) const
	{
		return ShapeMath::Intersects_RectF_Ellipse(other, *this);
	}

	bool Ellipse::intersects(const Circle& other) const
	{
		return ShapeMath::Intersects_Circle_Ellipse(other, *this);
	}

	bool Ellipse::intersects(const Ellipse& other) const
	{
		return ShapeMath::Intersects_Ellipse_Ellipse(*this, other);
	}

	bool Ellipse::intersects(const Triangle& other) const
	{
		return ShapeMath::Intersects_Ellipse_Triangle(*this, other);
	}

	bool Ellipse::intersects(const Quad& other) const
	{
		return ShapeMath::Intersects_Ellipse_Quad(*this, other);
	}

	bool Ellipse::intersects(const RoundRect& other) const
	{
		return ShapeMath::Intersects_Ellipse_RoundRect(*this, other);
	}

	bool Ellipse::intersects(const Polygon& other) const
	{
		return ShapeMath::Intersects_Ellipse_Polygon(*this, other);
	}

	bool Ellipse::intersects(const LineString& other) const
	{
		return ShapeMath::Intersects_Ellipse_LineString(*this, other);
	}

	bool Ellipse::contains(const Point& other) const
	{
		return intersects(Vec2{ other });
	}

	bool Ellipse::contains(const Vec2& other) const
	{
		return intersects(other);
	}

	bool Ellipse::contains(const Line& other) const
	{
		// An ellipse is convex, so once both ends are inside, the whole segment between them is
		// too.
		return (intersects(other.begin) && intersects(other.end));
	}

	bool Ellipse::contains(const Rect& other) const
	{
		return (intersects(Vec2{ other.tl() }) && intersects(Vec2{ other.tr() }) && intersects(Vec2{ other.bl() }) &&
			intersects(Vec2{ other.br() }));
	}

	bool Ellipse::contains(const RectF& other) const
	{
		return (intersects(other.tl()) && intersects(other.tr()) && intersects(other.bl()) && intersects(other.br()));
	}

	bool Ellipse::contains(const Circle& other) const
	{
		// A circle has no corners that could stand for its whole outline, so the point test is not
		// enough here.
		return ShapeMath::Contains_Ellipse_Circle(*this, other);
	}

	bool Ellipse::contains(const Ellipse& other) const
	{
		return ShapeMath::Contains_Ellipse_Ellipse(*this, other);
	}

	bool Ellipse::contains(const Triangle& other) const
	{
		return (intersects(other.p0) && intersects(other.p1) && intersects(other.p2));
	}

	bool Ellipse::contains(const Quad& other) const
	{
		// Four corners suffice even for a concave quad: its area lies within their convex hull,
		// which the ellipse then contains.
		return (intersects(other.p0) && intersects(other.p1) && intersects(other.p2) && intersects(other.p3));
	}
}
