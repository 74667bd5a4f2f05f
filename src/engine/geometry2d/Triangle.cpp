// Triangle's out-of-line members: the equilateral constructors with an angle, transforms, corner and side access,
// measures, the incircle, the outline walk and the polygon. The pair tests are in TrianglePairs.cpp over ShapeMath,
// drawing in TriangleDraw.cpp. Members that take an index check it and throw std::out_of_range.
#include "engine/geometry2d/Triangle.hpp"
#include <cmath>
#include <stdexcept>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonBuilder.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/ShapeOutline.hpp"
#include "engine/text/Hash.hpp"

namespace vlk
{
	// Places the corners on the circumscribed circle around the origin, whose radius is the side
	// over the square root of 3, at steps of a third of a turn. Angle 0 puts p0 at negative y,
	// which is up when y points down: sides 3 gives about (0, -1.73), (1.5, 0.87) and (-1.5,
	// 0.87).
	Triangle::Triangle(const double sides, const double angle) noexcept
	{
		const double radius = (sides * 0.5773502691896257);
		const double t0 = angle;
		const double t1 = (angle + 2.0943951023931957);
		const double t2 = (angle + 4.188790204786391);
		p0 = { (radius * std::sin(t0)), (-radius * std::cos(t0)) };
		p1 = { (radius * std::sin(t1)), (-radius * std::cos(t1)) };
		p2 = { (radius * std::sin(t2)), (-radius * std::cos(t2)) };
	}

	Triangle::Triangle(const double x, const double y, const double sides, const double angle) noexcept
		: Triangle{ sides, angle }
	{
		// The corners were built around the origin, so after the move (x, y) is the centroid.
		moveBy(x, y);
	}

	Triangle::Triangle(const Vec2 pos, const double sides, const double angle) noexcept
		: Triangle{ pos.x, pos.y, sides, angle }
	{}

	Triangle Triangle::rotated(const double angle) const noexcept
	{
		// Turning about the centroid keeps the triangle in place; rotatedAt takes any other pivot.
		return rotatedAt(centroid(), angle);
	}

	Triangle Triangle::scaled(const double s) const noexcept
	{
		return scaled(s, s);
	}

	// Scales about the origin, not the centroid, so the position changes with the size: by 2, the
	// corner (2, 3) goes to (4, 6).
	Triangle Triangle::scaled(const double sx, const double sy) const noexcept
	{
		const auto scale = [&](const Vec2 v) { return Vec2{ (v.x * sx), (v.y * sy) }; };
		return { scale(p0), scale(p1), scale(p2) };
	}

	Triangle Triangle::scaled(const Vec2 s) const noexcept
	{
		return scaled(s.x, s.y);
	}

	Triangle& Triangle::scale(const double s) noexcept
	{
		// The scaled copy is complete before it is assigned, so no corner is computed from one
		// already changed. The other in-place forms work the same way.
		return (*this = scaled(s));
	}

	Triangle& Triangle::scale(const double sx, const double sy) noexcept
	{
		return (*this = scaled(sx, sy));
	}

	Triangle& Triangle::scale(const Vec2 s) noexcept
	{
		return (*this = scaled(s));
	}

	Triangle Triangle::scaledAt(const Vec2 pos, const double s) const noexcept
	{
		return scaledAt(pos, s, s);
	}

	Triangle Triangle::scaledAt(const Vec2 pos, const double sx, const double sy) const noexcept
	{
		const auto scale = [&](const Vec2 v) {
			// The offset from pos is scaled and pos added back, so pos itself stays fixed: with
			// pos.x 2 and sx 3, an x of 5 becomes 11.
			return Vec2{ (((v.x - pos.x) * sx) + pos.x), (((v.y - pos.y) * sy) + pos.y) };
		};
		return { scale(p0), scale(p1), scale(p2) };
	}

	Triangle Triangle::scaledAt(const Vec2 pos, const Vec2 s) const noexcept
	{
		return scaledAt(pos, s.x, s.y);
	}

	Triangle& Triangle::scaleAt(const Vec2 pos, const double s) noexcept
	{
		return (*this = scaledAt(pos, s));
	}

	Triangle& Triangle::scaleAt(const Vec2 pos, const double sx, const double sy) noexcept
	{
		return (*this = scaledAt(pos, sx, sy));
	}

	Triangle& Triangle::scaleAt(const Vec2 pos, const Vec2 s) noexcept
	{
		return (*this = scaledAt(pos, s));
	}

	Vec2& Triangle::p(const size_t index)
	{
		// Shares the const overload's range check. Casting const away is valid because this
		// overload runs on a non-const object.
		return const_cast<Vec2&>(static_cast<const Triangle&>(*this).p(index));
	}

	// Checked although callers are meant to stay below 3: a script can reach this with any index.
	const Vec2& Triangle::p(const size_t index) const
	{
		switch (index)
		{
		case 0:
			return p0;
		case 1:
			return p1;
		case 2:
			return p2;
		default:
			throw std::out_of_range{ "Triangle::p() index out of range" };
		}
	}

	Vec2 Triangle::point(const size_t index) const
	{
		// Tested here, ahead of p(), so that the exception names the function that was called.
		if (index > 2)
		{
			throw std::out_of_range{ "Triangle::point() index out of range" };
		}

		return p(index);
	}

	Line Triangle::side(const size_t index) const
	{
		if (index > 2)
		{
			throw std::out_of_range{ "Triangle::side() index out of range" };
		}

		// Runs from corner index to the next; the remainder wraps side 2 round to go from p2 to
		// p0.
		return { p(index), p((index + 1) % 3) };
	}

	double Triangle::area() const noexcept
	{
		// Half the cross product of two sides; the absolute value makes the corner order
		// irrelevant. For (0, 0), (4, 0), (0, 3) the product is 12 and the area 6.
		return (std::abs(((p0.x - p2.x) * (p1.y - p0.y)) - ((p0.x - p1.x) * (p2.y - p0.y))) * 0.5);
	}

	double Triangle::perimeter() const noexcept
	{
		return (p0.distanceFrom(p1) + p1.distanceFrom(p2) + p2.distanceFrom(p0));
	}

	Triangle Triangle::lerp(const Triangle& other, const double t) const noexcept
	{
		return { p0.lerp(other.p0, t), p1.lerp(other.p1, t), p2.lerp(other.p2, t) };
	}

	size_t Triangle::hash() const noexcept
	{
		// The hash reads raw bytes, so the object must be exactly its six doubles: padding bytes
		// could differ between equal triangles. Corner order counts as well.
		static_assert(sizeof(Triangle) == (sizeof(double) * 6));
		return Hash::FNV1a(this, sizeof(Triangle));
	}

	// The incentre is the corners weighted by the lengths of the sides opposite them; the radius is twice the area
	// over the perimeter.
	Circle Triangle::getInscribedCircle() const noexcept
	{
		// Each length is named for the corner it faces: a lies opposite p0, b opposite p1, c
		// opposite p2. For (0, 0), (4, 0), (0, 3) they are 5, 3 and 4, the perimeter is 12, and
		// the circle has centre (1, 1) and radius 12 / 12 = 1.
		const double a = p1.distanceFrom(p2);
		const double b = p0.distanceFrom(p2);
		const double c = p0.distanceFrom(p1);
		const double perimeter = (a + b + c);
		const Vec2 center = (((p0 * a) + (p1 * b) + (p2 * c)) * (1.0 / perimeter));
		const double twiceArea = std::abs(((p1.y - p0.y) * (p0.x - p2.x)) - ((p2.y - p0.y) * (p0.x - p1.x)));
		return { center, (twiceArea / perimeter) };
	}

	Triangle Triangle::rotatedAt(const Vec2 pos, const double angle) const noexcept
	{
		const double s = std::sin(angle);
		const double c = std::cos(angle);
		// A positive angle turns +x towards +y, which is clockwise when y points down: a quarter
		// turn about the origin takes (1, 0) to (0, 1).
		const auto turn = [&](const Vec2 v) {
			const Vec2 d = (v - pos);
			return (pos + Vec2{ ((d.x * c) - (d.y * s)), ((d.y * c) + (d.x * s)) });
		};
		return { turn(p0), turn(p1), turn(p2) };
	}

	Triangle Triangle::rotatedAt(const double x, const double y, const double angle) const noexcept
	{
		return rotatedAt(Vec2{ x, y }, angle);
	}

	Triangle Triangle::stretched(const double d) const noexcept
	{
		// The corners are separate members, so they are copied into an array for the ring helper,
		// which gets a second array for its results.
		const Vec2 corners[3] = { p0, p1, p2 };
		Vec2 result[3];
		detail::StretchRing(corners, 3, d, result);
		return { result[0], result[1], result[2] };
	}

	RectF Triangle::boundingRect() const noexcept
	{
		const Vec2 corners[3] = { p0, p1, p2 };
		return detail::BoundingRectOf(corners, 3);
	}

	LineString Triangle::outline(const CloseRing closeRing) const
	{
		LineString points{ p0, p1, p2 };

		if (closeRing)
		{
			// Closed, the outline has four points and ends where it began; open, it has three and
			// the side from p2 to p0 is left implied.
			points.push_back(p0);
		}

		return points;
	}

	LineString Triangle::outline(const double distanceFromOrigin, const double length) const
	{
		const Vec2 corners[3] = { p0, p1, p2 };
		// Entry i must be the length from corner i to the next, the last one wrapping to p0, to
		// match the order of corners.
		const double edgeLengths[3] = { p0.distanceFrom(p1), p1.distanceFrom(p2), p2.distanceFrom(p0) };
		return detail::WalkPerimeter(corners, edgeLengths, 3, distanceFromOrigin, length, detail::WalkStart::SetLength);
	}

	Polygon Triangle::asPolygon() const
	{
		// One NaN or infinite coordinate among the six gives the empty polygon.
		if (not detail::AllFinite(p0.x, p0.y, p1.x, p1.y, p2.x) || (not detail::AllFinite(p2.y)))
		{
			return {};
		}

		const Array<Vec2> outer = { p0, p1, p2 };
		// The outer ring is already a single triangle, so its index list is written out directly
		// with no triangulation step.
		const Array<TriangleIndex> indices = { { 0, 1, 2 } };
		return { outer, indices, boundingRect(), SkipValidation::Yes };
	}
}
