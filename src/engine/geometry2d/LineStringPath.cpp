// LineString's walks along its points for applications and scripts: the segments, the length, the point at a
// distance, the piece between two distances, Catmull-Rom smoothing and the normals. An index past the end, or the
// point along an empty line, throws std::out_of_range; fewer than 2 points otherwise give a zero length, an empty
// piece, the line itself or the signalling-NaN normals instead of an error.
#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/detail/PointLimit.hpp"

namespace vlk
{
	namespace
	{
		/// The signalling-NaN pattern the normals return for too few points.
		const double NormalNaN = std::bit_cast<double>(uint64{ 0x7FF0000000000001 });

		constexpr double TwoPi = 6.283185307179586;

		constexpr double HalfPi = 1.5707963267948966;

		/// Start point plus the segment vector rescaled to the given length along it; a zero-length segment gives its
		/// start point.
		[[nodiscard]] Vec2 PointAlong(const Vec2 from, const Vec2 to, const double length, const double segmentLength)
		{
			if (segmentLength == 0.0)
			{
				return from;
			}

			return (from + ((to - from) * (length / segmentLength)));
		}

		/// 0 up, growing clockwise on screen; NaN for the zero vector.
		[[nodiscard]] double Angle(const Vec2 v) noexcept
		{
			if (v.isZero())
			{
				return NormalNaN;
			}

			return std::atan2(v.x, -v.y);
		}

		[[nodiscard]] size_t SegmentCount(const size_t n, const CloseRing closeRing) noexcept
		{
			if (n < 2)
			{
				return 0;
			}

			return (closeRing ? n : (n - 1));
		}
	}

	size_t LineString::num_lines(const CloseRing closeRing) const noexcept
	{
		return SegmentCount(size(), closeRing);
	}

	Line LineString::line(const size_t index, const CloseRing closeRing) const
	{
		if (index >= num_lines(closeRing))
		{
			throw std::out_of_range{ "LineString::line() index out of range" };
		}

		const size_t next = (((index + 1) == size()) ? 0 : (index + 1));
		return Line{ (*this)[index], (*this)[next] };
	}

	double LineString::calculateLength(const CloseRing closeRing) const noexcept
	{
		const size_t n = size();

		if (n < 2)
		{
			return 0.0;
		}

		double length = 0.0;

		for (size_t i = 0; (i + 1) < n; ++i)
		{
			length += (*this)[i].distanceFrom((*this)[i + 1]);
		}

		if (closeRing)
		{
			length += back().distanceFrom(front());
		}

		return length;
	}

	Vec2 LineString::calculatePointFromOrigin(const double distance, const CloseRing closeRing) const
	{
		if (isEmpty())
		{
			throw std::out_of_range{ "LineString::calculatePointFromOrigin() line is empty" };
		}

		if (distance <= 0.0)
		{
			return front();
		}

		double walked = 0.0;

		for (size_t i = 0; (i + 1) < size(); ++i)
		{
			const Vec2 from = (*this)[i];
			const Vec2 to = (*this)[i + 1];
			const double segmentLength = from.distanceFrom(to);
			const double end = (walked + segmentLength);

			if (distance <= end)
			{
				return PointAlong(from, to, (distance - walked), segmentLength);
			}

			walked = end;
		}

		if (not closeRing)
		{
			return back();
		}

		const double segmentLength = back().distanceFrom(front());

		if (distance <= (walked + segmentLength))
		{
			return PointAlong(back(), front(), (distance - walked), segmentLength);
		}

		return front();
	}

	// On a closed ring both ends are taken modulo the length and the walk may run over the segments twice, so a piece
	// that passes the first point carries on round it; an open line clamps both ends to [0, length]. A negative length
	// gives the piece that ends at the distance. Points at the piece's ends are interpolated on their segments; the
	// corners in between are copied as they are.
	LineString LineString::extractLineString(
		const double distanceFromOrigin, const double length, const CloseRing closeRing) const
	{
		const size_t n = size();

		if (n < 2)
		{
			return {};
		}

		const size_t segments = SegmentCount(n, closeRing);
		Array<double> lengths(segments);
		double total = 0.0;

		for (size_t i = 0; i < segments; ++i)
		{
			lengths[i] = (*this)[i].distanceFrom((*this)[(i + 1) % n]);
			total += lengths[i];
		}

		double start = ((length < 0.0) ? (distanceFromOrigin + length) : distanceFromOrigin);
		double end = ((length < 0.0) ? distanceFromOrigin : (distanceFromOrigin + length));
		size_t steps = segments;

		if (closeRing)
		{
			// A total of 0 makes both ends NaN, so nothing is emitted below.
			start = std::fmod(start, total);
			start = ((start < 0.0) ? (start + total) : start);
			end = std::fmod(end, total);
			end = ((end < 0.0) ? (end + total) : end);
			end = ((end < start) ? (end + total) : end);
			steps = (2 * segments);
		}
		else
		{
			start = std::clamp(start, 0.0, total);
			end = std::clamp(end, 0.0, total);
		}

		LineString piece;
		bool started = false;
		double walked = 0.0;

		for (size_t j = 0; j < steps; ++j)
		{
			const size_t i = (j % segments);
			const Vec2 from = (*this)[i];
			const Vec2 to = (*this)[(i + 1) % n];
			const double segmentEnd = (walked + lengths[i]);

			if (not started)
			{
				if (start <= segmentEnd)
				{
					const Vec2 first = PointAlong(from, to, (start - walked), lengths[i]);
					piece.push_back(first);
					started = true;

					if (end <= segmentEnd)
					{
						piece.push_back(PointAlong(from, to, (end - walked), lengths[i]));
						return piece;
					}

					if (to != first)
					{
						piece.push_back(to);
					}
				}
			}
			else if (end <= segmentEnd)
			{
				piece.push_back(PointAlong(from, to, (end - walked), lengths[i]));
				return piece;
			}
			else
			{
				piece.push_back(to);
			}

			walked = segmentEnd;
		}

		return piece;
	}

	LineString LineString::catmullRom(const int32 interpolation) const
	{
		return catmullRom(CloseRing::No, interpolation);
	}

	// Uniform Catmull-Rom in cubic Hermite form: the segment p1 p2 gets the tangents (p2 - p0) / 2 and (p3 - p1) / 2
	// from its neighbours, so the curve passes through every point with a continuous direction. An open line repeats
	// each end point as its missing neighbour, a ring wraps round. Each segment gives interpolation points and the
	// last segment one more, so no shared point is repeated.
	LineString LineString::catmullRom(const CloseRing closeRing, const int32 interpolation) const
	{
		const size_t n = size();

		if ((n < 2) || (interpolation < 2))
		{
			return *this;
		}

		Array<Vec2> q;
		q.reserve(n + 3);

		if (closeRing)
		{
			q.push_back(back());
			q.insert(q.end(), begin(), end());
			q.push_back((*this)[0]);
			q.push_back((*this)[1]);
		}
		else
		{
			q.push_back(front());
			q.insert(q.end(), begin(), end());
			q.push_back(back());
		}

		const size_t windows = (q.size() - 3);
		LineString result;
		result.reserve(detail::CheckedPointCount((static_cast<double>(interpolation) * windows) + 1.0));

		for (size_t i = 1; i <= windows; ++i)
		{
			const Vec2 p0 = q[i - 1];
			const Vec2 p1 = q[i];
			const Vec2 p2 = q[i + 1];
			const Vec2 p3 = q[i + 2];
			const Vec2 m1 = (((p1 - p0) * 0.5) + ((p2 - p1) * 0.5));
			const Vec2 m2 = (((p3 - p2) * 0.5) + ((p2 - p1) * 0.5));
			const int32 last = ((i == windows) ? interpolation : (interpolation - 1));

			for (int32 j = 0; j <= last; ++j)
			{
				const double t = (static_cast<double>(j) / interpolation);
				const double t2 = (t * t);
				const double t3 = (t2 * t);
				const double h00 = (((2 * t3) - (3 * t2)) + 1);
				const double h10 = ((t3 - (2 * t2)) + t);
				const double h01 = ((3 * t2) - (2 * t3));
				const double h11 = (t3 - t2);
				result.push_back({ ((h00 * p1.x) + (h10 * m1.x) + (h01 * p2.x) + (h11 * m2.x)),
					((h00 * p1.y) + (h10 * m1.y) + (h01 * p2.y) + (h11 * m2.y)) });
			}
		}

		return result;
	}

	Vec2 LineString::normalAtLine(const size_t index, const CloseRing closeRing) const
	{
		const size_t n = size();

		if (n < 2)
		{
			return { NormalNaN, NormalNaN };
		}

		if (index >= SegmentCount(n, closeRing))
		{
			throw std::out_of_range{ "LineString::normalAtLine() index out of range" };
		}

		Vec2 d = ((*this)[(index + 1) % n] - (*this)[index]);
		const double length = d.length();

		if (length != 0.0)
		{
			d = (d / length);
		}

		return { d.y, -d.x };
	}

	// The segment normal of normalAtLine turned by half the turn between the segment in and the segment out: a1 and a2
	// are their angles, f the turn, and fmod(2 f, 2 pi) - f folds the turn into [-pi, pi] first, so that the bisector
	// is taken on the side of the smaller angle. An end of an open line is its own neighbour, without an angle: NaN.
	Vec2 LineString::normalAtPoint(const size_t index, const CloseRing closeRing) const
	{
		const size_t n = size();

		if (n < 2)
		{
			return { NormalNaN, NormalNaN };
		}

		if (index >= n)
		{
			throw std::out_of_range{ "LineString::normalAtPoint() index out of range" };
		}

		const Vec2 point = (*this)[index];
		const Vec2 previous = ((index == 0) ? (closeRing ? back() : point) : (*this)[index - 1]);
		const Vec2 next = (((index + 1) == n) ? (closeRing ? front() : point) : (*this)[index + 1]);
		const double a1 = Angle(point - previous);
		const double a2 = Angle(next - point);
		const double f = std::fmod((a2 - a1), TwoPi);
		const double h = ((a1 - HalfPi) + ((std::fmod((2 * f), TwoPi) - f) / 2));
		return { std::sin(h), -std::cos(h) };
	}
}
