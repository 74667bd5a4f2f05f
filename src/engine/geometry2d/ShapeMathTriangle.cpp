// The ShapeMath pair tests whose first shape is a triangle, by the separating axis theorem: two convex shapes are
// apart exactly when the normal of one of their edges separates their projections. Quads, rectangles and polygons
// meet a triangle through their own triangles, a rounded rectangle through its bands and discs.
#include <algorithm>
#include <cmath>
#include <limits>
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"

namespace vlk::ShapeMath
{
	namespace
	{
		/// True when an edge of a (1 -> 2, 2 -> 0, 0 -> 1) gives an axis on which the triangles' projections neither
		/// overlap nor touch.
		[[nodiscard]] bool SeparatedByEdgeOf(const Triangle& a, const Triangle& b) noexcept
		{
			const Vec2 pa[] = { a.p0, a.p1, a.p2 };
			const Vec2 pb[] = { b.p0, b.p1, b.p2 };

			for (size_t i = 0; i < 3; ++i)
			{
				const Vec2 start = pa[(i + 1) % 3];
				const Vec2 end = pa[(i + 2) % 3];
				const Vec2 opposite = pa[i];
				Vec2 d = (end - start);
				const double length = d.length();

				if (length != 0.0)
				{
					d = (d / length);
				}

				const Vec2 n{ d.y, -d.x };
				const double s0 = n.dot(start);
				const double s1 = n.dot(opposite);
				const double minA = std::fmin(s0, s1);
				const double maxA = std::fmax(s0, s1);
				double minB = n.dot(pb[0]);
				double maxB = minB;

				for (size_t k = 1; k < 3; ++k)
				{
					const double s = n.dot(pb[k]);
					minB = std::fmin(minB, s);
					maxB = std::fmax(maxB, s);
				}

				if ((maxA < minB) || (maxB < minA))
				{
					return true;
				}
			}

			return false;
		}

		enum class Separation
		{
			Apart,
			Overlapping,
			Unsure,
		};

		/// The same test on unnormalised axes, without the square roots and divisions. Scaling an axis keeps the
		/// order of the projections; the rounding of both forms is bounded by `slack` times the axis's size, so a
		/// gap or overlap larger than that gives the normalised test's answer, and anything closer is Unsure.
		[[nodiscard]] Separation SeparatedByEdgeOfUnnormalised(
			const Triangle& a, const Triangle& b, const double slack) noexcept
		{
			const Vec2 pa[] = { a.p0, a.p1, a.p2 };
			bool unsure = false;

			for (size_t i = 0; i < 3; ++i)
			{
				const Vec2 start = pa[(i + 1) % 3];
				const Vec2 d = (pa[(i + 2) % 3] - start);
				const Vec2 n{ d.y, -d.x };
				const double s0 = n.dot(start);
				const double s1 = n.dot(pa[i]);
				const double minA = ((s1 < s0) ? s1 : s0);
				const double maxA = ((s1 < s0) ? s0 : s1);
				const double t0 = n.dot(b.p0), t1 = n.dot(b.p1), t2 = n.dot(b.p2);
				const double minB = std::min({ t0, t1, t2 });
				const double maxB = std::max({ t0, t1, t2 });
				const double gap = std::max((minB - maxA), (minA - maxB));
				const double tolerance = (slack * (std::abs(n.x) + std::abs(n.y)));

				if (tolerance < gap)
				{
					return Separation::Apart;
				}

				unsure = (unsure || (-tolerance <= gap));
			}

			return (unsure ? Separation::Unsure : Separation::Overlapping);
		}
	}

	// The unnormalised axes decide wherever the gap or overlap clears their rounding bound; the normalised test runs
	// only where they are unsure or the bound does not hold, so the answers stay those of the normalised test.
	bool Intersects_Triangle_Triangle(const Triangle& a, const Triangle& b) noexcept
	{
		// The largest coordinate magnitude bounds every projection's rounding. Non-finite input (where fmin's and
		// fmax's handling of NaN decides) and magnitudes near overflow or underflow go to the normalised test alone.
		const double m = std::max({ std::abs(a.p0.x), std::abs(a.p0.y), std::abs(a.p1.x), std::abs(a.p1.y),
			std::abs(a.p2.x), std::abs(a.p2.y), std::abs(b.p0.x), std::abs(b.p0.y), std::abs(b.p1.x),
			std::abs(b.p1.y), std::abs(b.p2.x), std::abs(b.p2.y) });

		if ((1e-100 < m) && (m < 1e100))
		{
			const double slack = (64.0 * std::numeric_limits<double>::epsilon() * m);
			const Separation ab = SeparatedByEdgeOfUnnormalised(a, b, slack);

			if (ab == Separation::Apart)
			{
				return false;
			}

			const Separation ba = SeparatedByEdgeOfUnnormalised(b, a, slack);

			if (ba == Separation::Apart)
			{
				return false;
			}

			if ((ab == Separation::Overlapping) && (ba == Separation::Overlapping))
			{
				return true;
			}
		}

		return ((not SeparatedByEdgeOf(a, b)) && (not SeparatedByEdgeOf(b, a)));
	}

	bool Intersects_Triangle_Quad(const Triangle& triangle, const Quad& quad) noexcept
	{
		return (Intersects_Triangle_Triangle(triangle, Triangle{ quad.p0, quad.p1, quad.p3 }) ||
			Intersects_Triangle_Triangle(triangle, Triangle{ quad.p3, quad.p1, quad.p2 }));
	}

	bool Intersects_Triangle_RoundRect(const Triangle& triangle, const RoundRect& roundRect) noexcept
	{
		return RoundRectPartsIntersectsTriangle(DecomposeRoundRect(roundRect), triangle);
	}

	bool Intersects_Triangle_LineString(const Triangle& triangle, const LineString& lineString) noexcept
	{
		for (size_t i = 1; i < lineString.size(); ++i)
		{
			if (Intersects_Line_Triangle(Line{ lineString[i - 1], lineString[i] }, triangle))
			{
				return true;
			}
		}

		return false;
	}

	bool Intersects_Triangle_Polygon(const Triangle& triangle, const Polygon& polygon) noexcept
	{
		if (polygon.isEmpty() || (not Intersects_RectF_Triangle(polygon.boundingRect(), triangle)))
		{
			return false;
		}

		const PolygonDetail& detail = polygon._detail();
		const Array<Float2>& v = detail.m_vertices;

		for (const TriangleIndex& t : detail.m_indices)
		{
			if (Intersects_Triangle_Triangle(triangle, Triangle{ Vec2{ v[t.i0] }, Vec2{ v[t.i1] }, Vec2{ v[t.i2] } }))
			{
				return true;
			}
		}

		return false;
	}
}
