/*
 * Answers whether a triangle meets or encloses another shape, keeping no state of its own. The
 * intersects overloads forward to the ShapeMath function for the pair, except for Point, which
 * goes to detail::PointInTriangle. The contains overloads reuse the same two point tests on the
 * other shape's corners, so a change to a point test changes both families.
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
	// A point has no extent, so this and contains(Point) are the same test and must stay in step.
	bool Triangle::intersects(const Point& other) const
	{
		return detail::PointInTriangle(other, *this);
	}

	bool Triangle::intersects(const Vec2& other) const
	{
		return ShapeMath::Intersects_Vec2_Triangle(other, *this);
	}

	bool Triangle::intersects(const Line& other) const
	{
		return ShapeMath::Intersects_Line_Triangle(other, *this);
	}

	bool Triangle::intersects(const Bezier2& other) const
	{
		return ShapeMath::Intersects_Bezier2_Triangle(other, *this);
	}

	bool Triangle::intersects(const Rect& other) const
	{
		return ShapeMath::Intersects_Rect_Triangle(other, *this);
	}

	bool Triangle::intersects(const RectF& other) const
	{
		return ShapeMath::Intersects_RectF_Triangle(other, *this);
	}

	bool Triangle::intersects(const Circle& other) const
	{
		return ShapeMath::Intersects_Circle_Triangle(other, *this);
	}

	bool Triangle::intersects(const Ellipse& other) const
	{
		return ShapeMath::Intersects_Ellipse_Triangle(other, *this);
	}

	// From here on the triangle is the first argument, matching the order of the shapes in the
	// ShapeMath name; the overloads above pass it second.
	bool Triangle::intersects(const Triangle& other) const
	{
		return ShapeMath::Intersects_Triangle_Triangle(*this, other);
	}

	bool Triangle::intersects(const Quad& other) const
	{
		return ShapeMath::Intersects_Triangle_Quad(*this, other);
	}

	bool Triangle::intersects(const RoundRect& other) const
	{
		return ShapeMath::Intersects_Triangle_RoundRect(*this, other);
	}

	bool Triangle::intersects(const Polygon& other) const
	{
		return ShapeMath::Intersects_Triangle_Polygon(*this, other);
	}

	bool Triangle::intersects(const LineString& other) const
	{
		return ShapeMath::Intersects_Triangle_LineString(*this, other);
	}

	bool Triangle::contains(const Point& other) const
	{
		return detail::PointInTriangle(other, *this);
	}

	bool Triangle::contains(const Vec2& other) const
	{
		return ShapeMath::Intersects_Vec2_Triangle(other, *this);
	}

	// A triangle is convex, so two ends inside put the whole segment inside and no edge crossing
	// has to be tested.
	bool Triangle::contains(const Line& other) const
	{
		return (ShapeMath::Intersects_Vec2_Triangle(other.begin, *this) &&
			ShapeMath::Intersects_Vec2_Triangle(other.end, *this));
	}

	bool Triangle::contains(const Rect& other) const
	{
		// The corners in the order tl, tr, bl, br, the sums formed in int32.
		return (detail::PointInTriangle(other.tl(), *this) && detail::PointInTriangle(other.tr(), *this) &&
			detail::PointInTriangle(other.bl(), *this) && detail::PointInTriangle(other.br(), *this));
	}

	bool Triangle::contains(const RectF& other) const
	{
		return (ShapeMath::Intersects_Vec2_Triangle(other.tl(), *this) &&
			ShapeMath::Intersects_Vec2_Triangle(other.tr(), *this) &&
			ShapeMath::Intersects_Vec2_Triangle(other.bl(), *this) &&
			ShapeMath::Intersects_Vec2_Triangle(other.br(), *this));
	}

	// Corners on an edge follow the point test's rule, so a clockwise triangle contains itself,
	// while a counter-clockwise one does not.
	bool Triangle::contains(const Triangle& other) const
	{
		return (ShapeMath::Intersects_Vec2_Triangle(other.p0, *this) &&
			ShapeMath::Intersects_Vec2_Triangle(other.p1, *this) &&
			ShapeMath::Intersects_Vec2_Triangle(other.p2, *this));
	}

	// Four corners are enough even for a concave quad, because its sides run between points of a
	// convex shape.
	bool Triangle::contains(const Quad& other) const
	{
		return (ShapeMath::Intersects_Vec2_Triangle(other.p0, *this) &&
			ShapeMath::Intersects_Vec2_Triangle(other.p1, *this) &&
			ShapeMath::Intersects_Vec2_Triangle(other.p2, *this) &&
			ShapeMath::Intersects_Vec2_Triangle(other.p3, *this));
	}
}
