/*
 * Cuts holes in the form of simple shapes by turning each shape into a ring of points for
 * addHoleRing(), whose answer is returned. Shapes with straight sides list their corners, circles
 * and ellipses are sampled by RoundRing(), and a rounded rectangle reverses the ring from
 * detail::RoundRectRing(). The curved overloads return false for an empty polygon before any ring
 * is built.
 */
#include <algorithm>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/FastSinCos.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/RoundRectOutline.hpp"
#include "engine/geometry2d/Triangle.hpp"

namespace vlk
{
	// Each shape's ring runs against its own corner order, counter-clockwise on screen as a hole must.

	bool Polygon::addHole(const RectF& r)
	{
		return addHoleRing(
			{ Vec2{ r.x, r.y }, Vec2{ r.x, (r.y + r.h) }, Vec2{ (r.x + r.w), (r.y + r.h) }, Vec2{ (r.x + r.w), r.y } });
	}

	bool Polygon::addHole(const Triangle& t)
	{
		return addHoleRing({ t.p0, t.p2, t.p1 });
	}

	bool Polygon::addHole(const Quad& q)
	{
		return addHoleRing({ q.p0, q.p3, q.p2, q.p1 });
	}

	namespace
	{
		/// max(quality, 3) points, each set to the centre and then moved by offset(sin, cos) of i (-2pi / n).
		template <class Offset>
		[[nodiscard]] Array<Vec2> RoundRing(const Vec2 center, const uint32 quality, Offset&& offset)
		{
			const uint32 n = std::max(quality, 3u);
			const double step = (-6.283185307179586 / n);
			Array<Vec2> ring(n, center);

			for (uint32 i = 0; i < n; ++i)
			{
				const auto [s, c] = detail::FastSinCos(i * step);
				ring[i] += offset(static_cast<double>(s), static_cast<double>(c));
			}

			return ring;
		}
	}

	bool Polygon::addHole(const Circle& circle, const uint32 quality)
	{
		// Starts at the top of the circle: with quality 4 the offsets are (0, -r), (-r, 0), (0, r)
		// and (r, 0), or top, left, bottom, right.
		return (isEmpty() ? false : addHoleRing(RoundRing(circle.center, quality, [&](const double s, const double c) {
			return Vec2{ (circle.r * s), -(circle.r * c) };
		})));
	}

	bool Polygon::addHole(const Ellipse& ellipse, const uint32 quality)
	{
		// Starts at the right end instead: with quality 4 the offsets are (a, 0), (0, -b), (-a, 0)
		// and (0, b).
		return (isEmpty() ? false : addHoleRing(RoundRing(ellipse.center, quality, [&](const double s, const double c) {
			return Vec2{ (ellipse.a * c), (ellipse.b * s) };
		})));
	}

	bool Polygon::addHole(const RoundRect& roundRect, const uint32 quality)
	{
		if (isEmpty())
		{
			return false;
		}

		Array<Vec2> ring = detail::RoundRectRing(roundRect, quality);
		std::reverse(ring.begin(), ring.end());
		return addHoleRing(std::move(ring));
	}
}
