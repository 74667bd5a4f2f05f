#include "engine/geometry2d/Triangle.hpp"
#include <cmath>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonBuilder.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/ShapeOutline.hpp"

namespace vlk
{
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

	Circle Triangle::getInscribedCircle() const noexcept
	{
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
			points.push_back(p0);
		}

		return points;
	}

	LineString Triangle::outline(const double distanceFromOrigin, const double length) const
	{
		const Vec2 corners[3] = { p0, p1, p2 };
		const double edgeLengths[3] = { p0.distanceFrom(p1), p1.distanceFrom(p2), p2.distanceFrom(p0) };
		return detail::WalkPerimeter(corners, edgeLengths, 3, distanceFromOrigin, length, detail::WalkStart::SetLength);
	}

	Polygon Triangle::asPolygon() const
	{
		if (not detail::AllFinite(p0.x, p0.y, p1.x, p1.y, p2.x) || (not detail::AllFinite(p2.y)))
		{
			return {};
		}

		const Array<Vec2> outer = { p0, p1, p2 };
		const Array<TriangleIndex> indices = { { 0, 1, 2 } };
		return { outer, indices, boundingRect(), SkipValidation::Yes };
	}
}
