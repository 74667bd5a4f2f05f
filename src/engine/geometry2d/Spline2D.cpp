// Spline2D's pieces and their measures. The constructor turns each pair of neighbouring points p1, p2 into one cubic
// Bezier piece whose inner control points are the cardinal spline's p1 + c (p2 - p0) and p2 - c (p3 - p1), with
// c = (1 - tension) / 6. A ring is built over its points padded with their wrap-round neighbours, so every visible
// piece has its true neighbours; the two pieces at the padding's ends stay stored but hidden. The measures work on
// one piece's control values and allocate nothing; only asLineString() builds an array.
#include "engine/geometry2d/Spline2D.hpp"
#include <algorithm>
#include <cmath>
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/detail/PointLimit.hpp"

namespace vlk
{
	namespace
	{
		using Segment = Spline2D::Segment;

		/// Deeper than this the estimate is taken as it is, so a bound of 0, below 0 or NaN still ends.
		constexpr int32 MaxLengthDepth = 20;

		[[nodiscard]] double Position(const double* b, const double t) noexcept
		{
			const double s = (1.0 - t);
			return ((s * s * s * b[0]) + (3 * s * s * t * b[1]) + (3 * s * t * t * b[2]) + (t * t * t * b[3]));
		}

		[[nodiscard]] double Velocity(const double* b, const double t) noexcept
		{
			return ((((6 * t) - 3 - (3 * t * t)) * b[0]) + ((3 - (12 * t) + (9 * t * t)) * b[1]) +
				(((6 * t) - (9 * t * t)) * b[2]) + ((3 * t * t) * b[3]));
		}

		[[nodiscard]] double Acceleration(const double* b, const double t) noexcept
		{
			return (((6 - (6 * t)) * b[0]) + (((18 * t) - 12) * b[1]) + ((6 - (18 * t)) * b[2]) + ((6 * t) * b[3]));
		}

		/// [min, max] of the piece on one axis: the end values, then the interior extremes, where the derivative of the
		/// power form b0 + g t + f t^2 + h t^3 is 0 (a quadratic in t; a linear one when h is 0).
		void AxisRange(const double* b, double& min, double& max) noexcept
		{
			min = std::min(b[0], b[3]);
			max = std::max(b[0], b[3]);
			const double g = ((3 * b[1]) - (3 * b[0]));
			const double f = (((3 * b[0]) - (6 * b[1])) + (3 * b[2]));
			const double h = ((((3 * b[1]) - b[0]) - (3 * b[2])) + b[3]);
			const double q = ((f * f) - (3 * g * h));

			if (q < 0.0)
			{
				return;
			}

			const auto consider = [&](const double t) {
				if ((0.0 < t) && (t < 1.0))
				{
					const double v = Position(b, t);

					if (v < min)
					{
						min = v;
					}
					else if (max < v)
					{
						max = v;
					}
				}
			};

			if (h == 0.0)
			{
				// A quadratic piece still has its one turning point.
				if (f != 0.0)
				{
					consider(-g / (2 * f));
				}

				return;
			}

			const double root = std::sqrt(q);
			consider((-f + root) / (3 * h));
			consider((-f - root) / (3 * h));
		}

		/// The two halves of a de Casteljau split at t, on one axis.
		void Split(const double* b, const double t, double* left, double* right) noexcept
		{
			const double s = (1.0 - t);
			const double ab = ((s * b[0]) + (t * b[1]));
			const double bc = ((s * b[1]) + (t * b[2]));
			const double cd = ((s * b[2]) + (t * b[3]));
			const double abc = ((s * ab) + (t * bc));
			const double bcd = ((s * bc) + (t * cd));
			const double m = ((s * abc) + (t * bcd));
			left[0] = b[0];
			left[1] = ab;
			left[2] = abc;
			left[3] = m;
			right[0] = m;
			right[1] = bcd;
			right[2] = cd;
			right[3] = b[3];
		}

		void Split(const Segment& s, const double t, Segment& left, Segment& right) noexcept
		{
			Split(s.x, t, left.x, right.x);
			Split(s.y, t, left.y, right.y);
		}

		[[nodiscard]] double Distance(const Segment& s, const int a, const int b) noexcept
		{
			return std::hypot((s.x[b] - s.x[a]), (s.y[b] - s.y[a]));
		}

		/// Gravesen's estimate: the arc length lies between the chord and the control polygon's length, so their mean
		/// is taken once half their difference is within maxError; otherwise the piece is halved by de Casteljau and
		/// both halves measured.
		[[nodiscard]] double Length(const Segment& s, const double maxError, const int32 depth) noexcept
		{
			const double chord = Distance(s, 0, 3);
			const double polygon = (Distance(s, 0, 1) + Distance(s, 1, 2) + Distance(s, 2, 3));
			const double estimate = ((polygon + chord) / 2);
			const double error = ((polygon - chord) / 2);

			if ((error <= maxError) || (depth >= MaxLengthDepth))
			{
				return estimate;
			}

			Segment left, right;
			Split(s, 0.5, left, right);
			return (Length(left, maxError, (depth + 1)) + Length(right, maxError, (depth + 1)));
		}

		/// Segment k of the working list from w[k] to w[k + 1]; the neighbours past either end repeat the end.
		[[nodiscard]] Segment MakeSegment(const Array<Vec2>& w, const size_t k, const double c) noexcept
		{
			const size_t m = w.size();
			const Vec2 before = w[(k == 0) ? 0 : (k - 1)];
			const Vec2 from = w[k];
			const Vec2 to = w[k + 1];
			const Vec2 after = w[((k + 2) < m) ? (k + 2) : (m - 1)];
			const Vec2 b1 = (from + ((to - before) * c));
			const Vec2 b2 = (to - ((after - from) * c));
			return { { from.x, b1.x, b2.x, to.x }, { from.y, b1.y, b2.y, to.y } };
		}
	}

	Spline2D::Spline2D(const Array<Vec2>& points, const double tension)
		: Spline2D{ points, CloseRing::No, tension }
	{}

	Spline2D::Spline2D(const Array<Vec2>& points, const CloseRing closeRing, const double tension)
	{
		const size_t n = points.size();

		if (n < 2)
		{
			return;
		}

		// A NaN tension stays NaN and gives NaN control points, as any NaN input does.
		const double clamped = ((tension < -1.0) ? -1.0 : ((1.0 < tension) ? 1.0 : tension));
		const double c = ((1.0 - clamped) / 6);
		Array<Vec2> ring;

		if (closeRing)
		{
			ring.reserve(n + 3);
			ring.push_back(points.back());
			ring.insert(ring.end(), points.begin(), points.end());
			ring.push_back(points[0]);
			ring.push_back(points[1]);
		}

		const Array<Vec2>& w = (closeRing ? ring : points);
		m_segments.reserve(w.size() - 1);

		for (size_t k = 0; (k + 1) < w.size(); ++k)
		{
			m_segments.push_back(MakeSegment(w, k, c));
		}

		m_first = (closeRing ? 1 : 0);
		m_count = (closeRing ? n : (n - 1));
		m_ring = closeRing.getBool();
	}

	Spline2D& Spline2D::operator=(const Spline2D& other)
	{
		if (this != &other)
		{
			m_segments.assign(other.m_segments.begin(), other.m_segments.end());
			m_first = other.m_first;
			m_count = other.m_count;
			m_ring = other.m_ring;
		}

		return *this;
	}

	void Spline2D::clear() noexcept
	{
		m_segments.clear();
		m_first = 0;
		m_count = 0;
		m_ring = false;
	}

	void Spline2D::swap(Spline2D& other) noexcept
	{
		m_segments.swap(other.m_segments);
		std::swap(m_first, other.m_first);
		std::swap(m_count, other.m_count);
		std::swap(m_ring, other.m_ring);
	}

	Vec2 Spline2D::position(const size_t i, const double t) const noexcept
	{
		const Segment& s = visible(i);
		return { Position(s.x, t), Position(s.y, t) };
	}

	Vec2 Spline2D::velocity(const size_t i, const double t) const noexcept
	{
		const Segment& s = visible(i);
		return { Velocity(s.x, t), Velocity(s.y, t) };
	}

	Vec2 Spline2D::acceleration(const size_t i, const double t) const noexcept
	{
		const Segment& s = visible(i);
		return { Acceleration(s.x, t), Acceleration(s.y, t) };
	}

	double Spline2D::curvature(const size_t i, const double t) const noexcept
	{
		const Vec2 v = velocity(i, t);
		const Vec2 a = acceleration(i, t);
		const double speed = v.length();

		if (speed == 0.0)
		{
			return 1e10;
		}

		return (std::abs((a.y * v.x) - (a.x * v.y)) / (speed * speed * speed));
	}

	RectF Spline2D::fastBoundingRect(const size_t i) const noexcept
	{
		const Segment& s = visible(i);
		const auto [minX, maxX] = std::minmax({ s.x[0], s.x[1], s.x[2], s.x[3] });
		const auto [minY, maxY] = std::minmax({ s.y[0], s.y[1], s.y[2], s.y[3] });
		return { minX, minY, (maxX - minX), (maxY - minY) };
	}

	RectF Spline2D::boundingRect(const size_t i) const noexcept
	{
		const Segment& s = visible(i);
		double minX, maxX, minY, maxY;
		AxisRange(s.x, minX, maxX);
		AxisRange(s.y, minY, maxY);
		return { minX, minY, (maxX - minX), (maxY - minY) };
	}

	double Spline2D::length(const size_t i, const double maxError) const noexcept
	{
		return Length(visible(i), maxError, 0);
	}

	double Spline2D::length(const size_t i, const double t0, const double t1, const double maxError) const noexcept
	{
		const Segment& whole = visible(i);
		Segment left, right;

		if (t0 == 0.0)
		{
			if (t1 == 1.0)
			{
				return Length(whole, maxError, 0);
			}

			Split(whole, t1, left, right);
			return Length(left, maxError, 0);
		}

		Split(whole, t0, left, right);

		if (t1 == 1.0)
		{
			return Length(right, maxError, 0);
		}

		const Segment tail = right;
		Split(tail, ((t1 - t0) / (1.0 - t0)), left, right);
		return Length(left, maxError, 0);
	}

	LineString Spline2D::asLineString(const int32 quality) const
	{
		if (isEmpty())
		{
			return {};
		}

		const int32 q = ((quality < 3) ? 2 : quality);
		LineString points;
		points.reserve(detail::CheckedPointCount((static_cast<double>(m_count) * q) + 1.0));

		for (size_t i = 0; i < m_count; ++i)
		{
			const Segment& s = visible(i);
			points.push_back({ s.x[0], s.y[0] });

			for (int32 j = 1; j < q; ++j)
			{
				points.push_back(position(i, (static_cast<double>(j) / q)));
			}
		}

		const Segment& last = visible(m_count - 1);
		points.push_back({ last.x[3], last.y[3] });
		return points;
	}
}
