// The quadratic and cubic Bezier curves' sampling, tangents and exact bounding boxes. A box takes the curve's ends and
// its extremes inside [0, 1], where the derivative on an axis vanishes; the control points' box only bounds it. The
// curves' crossing points are in IntersectAt.cpp, their pair tests in BezierPairs.cpp and ShapeMath.
#include "engine/geometry2d/Bezier.hpp"
#include <cmath>
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polynomial.hpp"
#include "engine/geometry2d/RectF.hpp"

namespace vlk
{
	namespace
	{
		template <class Curve>
		[[nodiscard]] LineString SampleCurve(
			const Curve& curve, const double start, const double end, const int32 quality)
		{
			const int32 segments = ((quality < 3) ? 2 : quality);
			// Counted in int32 like the quality itself: the largest quality wraps and is refused by the array.
			const int32 count = static_cast<int32>(static_cast<uint32>(segments) + 1u);
			LineString points;
			points.reserve(static_cast<size_t>(static_cast<int64>(count)));
			const double step = ((end - start) / segments);

			for (int32 i = 0; i <= segments; ++i)
			{
				points.push_back(curve.getPos(start + (i * step)));
			}

			return points;
		}

		[[nodiscard]] Vec2 UnitOrZero(const Vec2 d) noexcept
		{
			const double lenSq = d.lengthSq();

			if (lenSq == 0.0)
			{
				return {};
			}

			return (d * (1.0 / std::sqrt(lenSq)));
		}

		/// Widens [lo, hi] by the curve's extreme on one axis, where it lies inside the curve.
		void WidenByExtreme(const double c0, const double c1, const double c2, double& lo, double& hi) noexcept
		{
			const double a = ((c0 - (2 * c1)) + c2);

			if (a == 0.0)
			{
				return;
			}

			const double t = ((c0 - c1) / a);

			if ((0.0 <= t) && (t <= 1.0))
			{
				const double b = (2 * (c1 - c0));
				const double v = std::fma(std::fma(a, t, b), t, c0);
				lo = ((v < lo) ? v : lo);
				hi = ((hi < v) ? v : hi);
			}
		}
	}

	LineString Bezier2::getLineString(const double start, const double end, const int32 quality) const
	{
		return SampleCurve(*this, start, end, quality);
	}

	LineString Bezier2::getLineString(const int32 quality) const
	{
		return getLineString(0.0, 1.0, quality);
	}

	Vec2 Bezier2::getTangent(const double t) const noexcept
	{
		return UnitOrZero(((p1 - p0) * (2 * (1.0 - t))) + ((p2 - p1) * (2 * t)));
	}

	RectF Bezier2::boundingRect() const noexcept
	{
		double loX = ((p2.x < p0.x) ? p2.x : p0.x), hiX = ((p0.x < p2.x) ? p2.x : p0.x);
		double loY = ((p2.y < p0.y) ? p2.y : p0.y), hiY = ((p0.y < p2.y) ? p2.y : p0.y);
		WidenByExtreme(p0.x, p1.x, p2.x, loX, hiX);
		WidenByExtreme(p0.y, p1.y, p2.y, loY, hiY);
		return { loX, loY, (hiX - loX), (hiY - loY) };
	}

	LineString Bezier3::getLineString(const double start, const double end, const int32 quality) const
	{
		return SampleCurve(*this, start, end, quality);
	}

	LineString Bezier3::getLineString(const int32 quality) const
	{
		return getLineString(0.0, 1.0, quality);
	}

	Vec2 Bezier3::getTangent(const double t) const noexcept
	{
		const double s = (1.0 - t);
		return UnitOrZero((p0 * (-3 * s * s)) + (p1 * ((3 * s * s) - (6 * s * t))) +
			(p2 * ((6 * s * t) - (3 * t * t))) + (p3 * (3 * t * t)));
	}

	RectF Bezier3::boundingRect() const noexcept
	{
		// The extremes lie at the ends or where the derivative 3D t^2 + 2E t + G vanishes.
		const Vec2 d = ((((-p0) + (p1 * 3.0)) - (p2 * 3.0)) + p3);
		const Vec2 e = (((p0 * 3.0) - (p1 * 6.0)) + (p2 * 3.0));
		const Vec2 g = ((p1 - p0) * 3.0);
		double lo[2] = { std::fmin(p0.x, p3.x), std::fmin(p0.y, p3.y) };
		double hi[2] = { std::fmax(p0.x, p3.x), std::fmax(p0.y, p3.y) };
		const double dc[2] = { d.x, d.y }, ec[2] = { e.x, e.y }, gc[2] = { g.x, g.y }, start[2] = { p0.x, p0.y };

		for (int axis = 0; axis < 2; ++axis)
		{
			const Optional<Array<double>> roots = detail::SolveQuadratic((3.0 * dc[axis]), (2.0 * ec[axis]), gc[axis]);

			if (not roots)
			{
				continue;
			}

			for (const double t : *roots)
			{
				if ((0.0 <= t) && (t <= 1.0))
				{
					const double v = std::fma(std::fma(std::fma(dc[axis], t, ec[axis]), t, gc[axis]), t, start[axis]);
					lo[axis] = std::fmin(lo[axis], v);
					hi[axis] = std::fmax(hi[axis], v);
				}
			}
		}

		return { lo[0], lo[1], (hi[0] - lo[0]), (hi[1] - lo[1]) };
	}
}
