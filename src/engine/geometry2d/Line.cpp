/*
 * Answers geometric questions about a segment: its box, its normal, its nearest point to another
 * point, longer or shorter copies, and where it meets a second segment. Most methods start from
 * vector() and scale it, so those that divide by its length first deal with a length of 0. Apart
 * from the mutable p(), which hands out a reference to an end, nothing here changes the line.
 */
#include "engine/geometry2d/Line.hpp"
#include <cmath>
#include <limits>
#include <utility>
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/ScalarMath.hpp"
#include "engine/geometry2d/detail/IndexedPoint.hpp"
#include "engine/text/Hash.hpp"

namespace vlk
{
	RectF Line::boundingRect() const noexcept
	{
		// The smaller coordinate becomes the corner and the absolute difference the size, so the
		// direction of the line does not matter: (5, 1) to (2, 3) gives x 2, y 1, width 3, height
		// 2.
		return { ((end.x < begin.x) ? end.x : begin.x), ((end.y < begin.y) ? end.y : begin.y),
			std::abs(end.x - begin.x), std::abs(end.y - begin.y) };
	}

	Line Line::stretched(const double length) const noexcept
	{
		const Vec2 d = vector();
		const double l = d.length();

		if (l == 0.0)
		{
			return *this;
		}

		const Vec2 u = (d / l);
		// A negative length of more than half the line makes the ends pass each other: length 10
		// with -6 puts begin at 6 and end at 4.
		return Line{ (begin - (u * length)), (end + (u * length)) };
	}

	Line Line::stretched(const double lengthBegin, const double lengthEnd) const noexcept
	{
		const Vec2 d = vector();
		const double lengthSquared = d.lengthSq();
		// A zero-length line keeps u = d = (0, 0) and so stays unchanged.
		const Vec2 u = ((lengthSquared == 0.0) ? d : (d / std::sqrt(lengthSquared)));
		return Line{ (begin - (u * lengthBegin)), (end + (u * lengthEnd)) };
	}

	Vec2 Line::normal() const noexcept
	{
		const Vec2 n{ vector().y, -vector().x };

		if (n.lengthSq() == 0.0)
		{
			return { 0.0, 0.0 };
		}

		return n.normalized();
	}

	Vec2& Line::p(const size_t index)
	{
		// The cast is valid because this overload runs on a non-const line, and the reference
		// leads to its own begin or end.
		return const_cast<Vec2&>(std::as_const(*this).p(index));
	}

	const Vec2& Line::p(const size_t index) const
	{
		return detail::IndexedPoint<2>({ &begin, &end }, index, "Line::point() index out of range");
	}

	Vec2 Line::point(const size_t index) const
	{
		return p(index);
	}

	uint64 Line::hash() const noexcept
	{
		// Reads the raw bytes of the object, so any member added to Line would enter the hash.
		return Hash::FNV1a(this, sizeof(*this));
	}

	Vec2 Line::closest(const Vec2 p) const noexcept
	{
		const Vec2 d = vector();
		const double len = d.length();

		if (len == 0.0)
		{
			return begin;
		}

		const Vec2 u = (d * (1.0 / len));
		// u has length 1, so t is a distance along the line and is compared with len, not with 1.
		// For (0, 0) to (10, 0) and p = (3, 4), t is 3 and the result (3, 0).
		const double t = (p - begin).dot(u);

		if (t < 0.0)
		{
			return begin;
		}

		if (t > len)
		{
			return end;
		}

		return (begin + (u * t));
	}

	Line Line::extractLine(double t, const double length) const noexcept
	{
		// Moves t back so that adding the absolute length below ends at the original t: t = 0.75
		// with length -0.5 gives 0.25 to 0.75. Each end is clamped separately, so a range wholly
		// outside 0 to 1 shrinks to a single end point.
		if (length <= 0.0)
		{
			t += length;
		}

		const Vec2 d = vector();
		const Vec2 newBegin = (begin + (d * Math::Clamp(t, 0.0, 1.0)));
		t += std::abs(length);
		const Vec2 newEnd = (begin + (d * Math::Clamp(t, 0.0, 1.0)));
		return { newBegin, newEnd };
	}

	Optional<Vec2> Line::intersectsAt(const Line& other) const noexcept
	{
		// Applied to the raw cross and dot products, not to normalised ones.
		constexpr double Epsilon = 1e-10;
		constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

		const Vec2 p = begin;
		const Vec2 r = vector();
		const Vec2 q = other.begin;
		const Vec2 s = other.vector();
		const Vec2 qp = (q - p);
		const double d = r.cross(s);

		// Written so that a NaN anywhere takes this branch and finds no point.
		if (not(std::abs(d) < Epsilon))
		{
			// Solves p + r t = q + s u. For (0, 0) to (4, 0) and (1, -1) to (1, 3), d is 16 and
			// both cross products are 4, so t = u = 0.25 and the point is (1, 0).
			const double t = (qp.cross(s) / d);
			const double u = (qp.cross(r) / d);

			if ((0.0 <= t) && (t <= 1.0) && (0.0 <= u) && (u <= 1.0))
			{
				return (p + (r * t));
			}

			return none;
		}

		// Parallel but on different lines. Both products are needed, since a zero-length segment
		// makes its own product 0 whatever the distance.
		if ((std::abs(qp.cross(r)) >= Epsilon) || (std::abs(qp.cross(s)) >= Epsilon))
		{
			return none;
		}

		// Collinear.
		const double a = r.lengthSq();
		const double b = s.lengthSq();
		const bool thisDegenerate = (a < Epsilon);
		const bool otherDegenerate = (b < Epsilon);
		const auto within = [](const double v, const double max) { return ((0.0 <= v) && (v <= max)); };

		if (not thisDegenerate)
		{
			if (within(qp.dot(r), a) || within((other.end - p).dot(r), a))
			{
				return (otherDegenerate ? q : Vec2{ NaN, NaN });
			}

			if (otherDegenerate)
			{
				return none;
			}
		}

		if (not otherDegenerate)
		{
			// Reached also when the other segment covers this one entirely, where neither of its
			// ends falls inside this one and the test above misses the overlap.
			if ((not within((p - q).dot(s), b)) && (not within((end - q).dot(s), b)))
			{
				return none;
			}

			return (thisDegenerate ? p : Vec2{ NaN, NaN });
		}

		if (qp.lengthSq() < Epsilon)
		{
			return p;
		}

		return none;
	}
}
