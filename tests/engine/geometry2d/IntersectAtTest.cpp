/*
 * Checks the crossing points of pairs of outlines, first on hand-worked cases and then on random
 * pairs whose crossings are counted by dense sampling. The intersection functions have three
 * outcomes: no value when the shapes do not meet, an empty list when one lies inside the other
 * without a crossing, and otherwise the points. The tests therefore check for a value before they
 * look into the list. In the random test CountSignChanges supplies the expected count or declines
 * a near-tangent pair, with EllipseValue as the implicit function of an ellipse.
 */
#include <cmath>
#include <random>
#include <gtest/gtest.h>
#include "GeometryTestSupport.hpp"
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/IntersectAt.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"

using namespace vlk;
using namespace vlk::ShapeMath;

namespace
{
	// The value is 1 on the outline, below 1 inside and above 1 outside. Subtract 1 before
	// counting sign changes. Both half axes must be nonzero.
	[[nodiscard]] double EllipseValue(const Ellipse& e, const Vec2& p)
	{
		const double dx = (p.x - e.x), dy = (p.y - e.y);
		return (((dx * dx) / (e.a * e.a)) + ((dy * dy) / (e.b * e.b)));
	}

	/// Sign changes of f over n + 1 samples of [0, 1]; false when f comes within the tangency margin of zero at a
	/// local extreme without changing sign (a near-tangent case that no sampling count can decide).
	template <class F>
	[[nodiscard]] bool CountSignChanges(const F& f, const int n, const double margin, size_t& count)
	{
		count = 0;
		// Starting both history values at f(0) lets the first step test the start of the range as
		// a local extreme too.
		double previous2 = f(0.0);
		double previous = previous2;

		for (int i = 1; i <= n; ++i)
		{
			const double v = f(static_cast<double>(i) / n);

			// Zero counts as positive here, so a sample that falls exactly on the outline cannot
			// be counted as two changes.
			if ((v < 0.0) != (previous < 0.0))
			{
				++count;
			}
			else if ((std::abs(previous) <= std::abs(previous2)) && (std::abs(previous) <= std::abs(v)) &&
				(std::abs(previous) < margin))
			{
				// The count is only partial at this point, so callers must not use it after false.
				// A sample that lands within the margin just after a real crossing is declined as
				// well, which drops the case but cannot miscount it.
				return false;
			}

			// The older value has to be shifted first, or both would hold v and the local extreme
			// would be lost.
			previous2 = previous;
			previous = v;
		}

		return true;
	}
}

TEST(IntersectAt, SegmentWithQuadraticCurve)
{
	// x(t) = 10t, y(t) = 20t(1 - t): the vertical x = 2 crosses at t = 0.2, (2, 3.2).
	const Bezier2 curve{ { 0, 0 }, { 5, 10 }, { 10, 0 } };
	const auto once = IntersectAt_Line_Bezier2(Line{ 2, -5, 2, 10 }, curve);
	ASSERT_TRUE(once.has_value());
	ASSERT_EQ(once->size(), 1u);
	test::ExpectNear((*once)[0], Vec2{ 2, 3.2 }, 1e-12);

	// A crossing within one unit beyond the segment's end is kept, 1.5 units beyond is not.
	EXPECT_TRUE(IntersectAt_Line_Bezier2(Line{ 2, -5, 2, 2.7 }, curve).has_value());
	// The crossing is at y = 3.2. An end at 2.7 is 0.5 short of it and is accepted, but an end at
	// 1.7 is 1.5 short.
	EXPECT_FALSE(IntersectAt_Line_Bezier2(Line{ 2, -5, 2, 1.7 }, curve).has_value());

	// 20t(1 - t) = 1.8 has the roots t = 0.1 and t = 0.9, so the crossings are at x = 1 and x = 9.
	// The curve peaks at y = 5, which is why the line y = 6 below misses it.
	const auto twice = IntersectAt_Line_Bezier2(Line{ -1, 1.8, 11, 1.8 }, curve);
	ASSERT_TRUE(twice.has_value());
	EXPECT_EQ(twice->size(), 2u);
	EXPECT_FALSE(IntersectAt_Line_Bezier2(Line{ -1, 6, 11, 6 }, curve).has_value());
}

TEST(IntersectAt, SegmentWithCubicCurve)
{
	// Here y(t) = 30t(1 - t)(1 - 2t), with roots at 0, 0.5 and 1. The middle one gives x = 5, and
	// the check on index 1 relies on the points coming in order along the curve.
	const Bezier3 curve{ { 0, 0 }, { 0, 10 }, { 10, -10 }, { 10, 0 } };
	const auto points = IntersectAt_Line_Bezier3(Line{ -1, 0, 11, 0 }, curve);
	ASSERT_TRUE(points.has_value());
	ASSERT_EQ(points->size(), 3u);
	test::ExpectNear((*points)[1], Vec2{ 5, 0 }, 1e-9);

	// A cubic whose control points are collinear in the line's normal falls back to the quadratic.
	const Bezier3 flat{ { 0, 0 }, { 3, 3 }, { 6, 3 }, { 9, 0 } };
	// The control heights 0, 3, 3, 0 cancel the cubic term and leave y = 9t(1 - t), which peaks at
	// 2.25: the line y = 1 crosses it and y = 5 does not. Solving it as a cubic would divide by a
	// zero leading coefficient.
	EXPECT_TRUE(IntersectAt_Line_Bezier3(Line{ 0, 1, 9, 1 }, flat).has_value());
	EXPECT_FALSE(IntersectAt_Line_Bezier3(Line{ 0, 5, 9, 5 }, flat).has_value());
}

TEST(IntersectAt, SegmentWithEllipse)
{
	const Ellipse e{ 0, 0, 10, 5 };
	const auto through = IntersectAt_Line_Ellipse(Line{ -20, 0, 20, 0 }, e);
	ASSERT_TRUE(through.has_value());
	ASSERT_EQ(through->size(), 2u);
	test::ExpectNear((*through)[0], Vec2{ -10, 0 }, 1e-12);
	test::ExpectNear((*through)[1], Vec2{ 10, 0 }, 1e-12);

	// The roots at x = -10 and x = 10 lie on opposite sides of the segment, which is how a segment
	// inside is told from one that misses.
	const auto inside = IntersectAt_Line_Ellipse(Line{ -1, 0, 1, 0 }, e);
	ASSERT_TRUE(inside.has_value());
	EXPECT_TRUE(inside->isEmpty()) << "a segment inside gives an empty list";
	EXPECT_FALSE(IntersectAt_Line_Ellipse(Line{ 11, 0, 20, 0 }, e).has_value()) << "both roots behind the start";
	EXPECT_FALSE(IntersectAt_Line_Ellipse(Line{ 20, 0, 11, 0 }, e).has_value()) << "both roots beyond the end";
	// A segment of length 0 has no direction to solve along, so it gives no value even though its
	// point is the ellipse's centre.
	EXPECT_FALSE(IntersectAt_Line_Ellipse(Line{ 0, 0, 0, 0 }, e).has_value()) << "length 0";

	// At a tangent the two roots coincide, and the touching point is reported once.
	const auto tangent = IntersectAt_Line_Ellipse(Line{ -20, 5, 20, 5 }, e);
	ASSERT_TRUE(tangent.has_value());
	ASSERT_EQ(tangent->size(), 1u);
	test::ExpectNear((*tangent)[0], Vec2{ 0, 5 }, 1e-12);

	// This segment starts at the centre, so only the root where it leaves the ellipse lies on it.
	const auto half = IntersectAt_Line_Ellipse(Line{ 0, 0, 20, 0 }, e);
	ASSERT_TRUE(half.has_value());
	ASSERT_EQ(half->size(), 1u);
	test::ExpectNear((*half)[0], Vec2{ 10, 0 }, 1e-12);
}

TEST(IntersectAt, CurveWithEllipse)
{
	const Ellipse e{ 5, 2, 20, 10 };
	const Bezier2 small{ { 0, 0 }, { 5, 4 }, { 10, 0 } };
	const auto inside = IntersectAt_Bezier2_Ellipse(small, e);
	ASSERT_TRUE(inside.has_value());
	EXPECT_TRUE(inside->isEmpty());
	EXPECT_FALSE(IntersectAt_Bezier2_Ellipse(small, Ellipse{ 100, 100, 5, 5 }).has_value());
	EXPECT_FALSE(IntersectAt_Bezier2_Ellipse(small, Ellipse{ 5, 8, 2, 2 }).has_value()) << "boxes meet, outlines not";

	// The curve runs level through the ellipse's centre, so the crossings are at 5 - 20 = -15 and
	// 5 + 20 = 25. Taking min and max keeps the check independent of their order.
	const Bezier2 across{ { -30, 2 }, { 5, 2 }, { 40, 2 } };
	const auto two = IntersectAt_Bezier2_Ellipse(across, e);
	ASSERT_TRUE(two.has_value());
	ASSERT_EQ(two->size(), 2u);
	EXPECT_NEAR(std::min((*two)[0].x, (*two)[1].x), -15.0, 1e-9);
	EXPECT_NEAR(std::max((*two)[0].x, (*two)[1].x), 25.0, 1e-9);

	const Bezier3 cubic{ { -30, 2 }, { -10, 2 }, { 20, 2 }, { 40, 2 } };
	const auto sextic = IntersectAt_Bezier3_Ellipse(cubic, e);
	ASSERT_TRUE(sextic.has_value());
	ASSERT_EQ(sextic->size(), 2u);
	// Unlike the quadratic case, this check fixes the order of the points and allows a larger
	// error, 1e-5 instead of 1e-9.
	EXPECT_NEAR((*sextic)[0].x, -15.0, 1e-5);
	EXPECT_NEAR((*sextic)[1].x, 25.0, 1e-5);
	const auto cubicInside = IntersectAt_Bezier3_Ellipse(Bezier3{ { 0, 0 }, { 1, 3 }, { 4, -3 }, { 6, 0 } }, e);
	ASSERT_TRUE(cubicInside.has_value());
	EXPECT_TRUE(cubicInside->isEmpty());
}

TEST(IntersectAt, EllipsePairs)
{
	// Equal ellipses share their whole outline, so there are no separate points to list; the
	// result is a value with an empty list.
	const auto equal = IntersectAt_Ellipse_Ellipse(Ellipse{ 1, 2, 3, 4 }, Ellipse{ 1, 2, 3, 4 });
	ASSERT_TRUE(equal.has_value());
	EXPECT_TRUE(equal->isEmpty());

	for (const auto& [e1, e2] : { std::pair{ Ellipse{ 0, 0, 1, 1 }, Ellipse{ 0, 0, 2, 2 } },
			 std::pair{ Ellipse{ 0, 0, 2, 2 }, Ellipse{ 0, 0, 1, 1 } } })
	{
		const auto concentric = IntersectAt_Ellipse_Ellipse(e1, e2);
		ASSERT_TRUE(concentric.has_value());
		EXPECT_TRUE(concentric->isEmpty()) << "containment either way";
	}

	// Unit circles whose centres are 2 apart touch at (1, 0), and that point is listed twice. Code
	// that counts distinct contacts has to allow for this.
	const auto touching = IntersectAt_Ellipse_Ellipse(Ellipse{ 0, 0, 1, 1 }, Ellipse{ 2, 0, 1, 1 });
	ASSERT_TRUE(touching.has_value());
	ASSERT_EQ(touching->size(), 2u) << "both square-root signs at s = 1";
	test::ExpectNear((*touching)[0], Vec2{ 1, 0 }, 1e-12);
	test::ExpectNear((*touching)[1], Vec2{ 1, 0 }, 1e-12);

	EXPECT_FALSE(IntersectAt_Ellipse_Ellipse(Ellipse{ 0, 0, 1, 1 }, Ellipse{ 3, 0, 1, 1 }).has_value());

	const auto cross = IntersectAt_Ellipse_Ellipse(Ellipse{ 0, 0, 10, 4 }, Ellipse{ 0, 0, 4, 10 });
	ASSERT_TRUE(cross.has_value());
	EXPECT_EQ(cross->size(), 4u);

	// Swapping the axes mirrors one ellipse into the other across the diagonals, so the four
	// crossings lie on them, at |x| = |y| of about 3.71.
	for (const Vec2& p : *cross)
	{
		EXPECT_NEAR(std::abs(p.x), std::abs(p.y), 1e-9);
	}
}

TEST(IntersectAt, EllipseWithRoundRectKeepsOnlyEachCornersSquare)
{
	const RoundRect rr{ 0, 0, 100, 100, 20 };
	// Centred on the top edge near the top-left corner: it crosses the top edge at (30, 0) and the corner arc
	// twice, once left of x = 20 (in the corner's square) and once right of it (inside the rectangle).
	const Ellipse e{ 20, 0, 10, 10 };
	// The full corner circle about (20, 20) meets e at y = 2.5, at x of about 10.3 and 29.7. Only
	// the first belongs to the rounded corner. The top edge is straight from x = 20 to x = 80, so
	// (30, 0) counts and (10, 0) does not.
	const auto found = IntersectAt_Ellipse_RoundRect(e, rr);
	ASSERT_TRUE(found.has_value());
	ASSERT_EQ(found->size(), 2u);
	bool edgePoint = false, arcPoint = false;

	// The points are told apart by their height, so the test does not depend on whether edges or
	// corners come first.
	for (const Vec2& p : *found)
	{
		EXPECT_NEAR(EllipseValue(e, p), 1.0, 1e-8);

		if (std::abs(p.y) < 1e-9)
		{
			edgePoint = true;
			EXPECT_NEAR(p.x, 30.0, 1e-9);
		}
		else
		{
			arcPoint = true;
			EXPECT_LT(p.x, 20.0);
			EXPECT_GE(p.x, 0.0);
			EXPECT_NEAR(p.distanceFrom(Vec2{ 20, 20 }), 20.0, 1e-8);
		}
	}

	EXPECT_TRUE(edgePoint && arcPoint);

	const auto inside = IntersectAt_Ellipse_RoundRect(Ellipse{ 50, 50, 10, 20 }, rr);
	ASSERT_TRUE(inside.has_value());
	EXPECT_TRUE(inside->isEmpty()) << "an ellipse inside the rounded rectangle";
	const auto around = IntersectAt_Ellipse_RoundRect(Ellipse{ 50, 50, 200, 200 }, rr);
	ASSERT_TRUE(around.has_value());
	EXPECT_TRUE(around->isEmpty()) << "the rounded rectangle inside the ellipse";
	EXPECT_FALSE(IntersectAt_Ellipse_RoundRect(Ellipse{ 300, 50, 10, 10 }, rr).has_value());
	// In the cut-off corner: beyond the arc, inside the bounding square.
	EXPECT_FALSE(IntersectAt_Ellipse_RoundRect(Ellipse{ 2, 2, 1, 1 }, rr).has_value());
}

TEST(IntersectAt, LineStringWithCurves)
{
	const Bezier2 curve{ { 0, 0 }, { 5, 10 }, { 10, 0 } };
	// The zigzag's middle vertex lies on the curve's line y = 1.8 crossing: shared points come once.
	const LineString zigzag{ Vec2{ -1, 1.8 }, Vec2{ 5, 1.8 }, Vec2{ 11, 1.8 } };
	// Each of the two segments finds one crossing, at x = 1 and x = 9. The other segment's
	// crossing is 4 units past its end, too far to be kept.
	const auto points = IntersectAt_LineString_Bezier2(curve, zigzag);
	ASSERT_TRUE(points.has_value());
	EXPECT_EQ(points->size(), 2u);
	EXPECT_FALSE(IntersectAt_LineString_Bezier2(curve, LineString{}).has_value());
	// One vertex makes no segment, so there is no value although (2, 3.2) lies on the curve.
	EXPECT_FALSE(IntersectAt_LineString_Bezier2(curve, LineString{ Vec2{ 2, 3.2 } }).has_value());
	EXPECT_FALSE(IntersectAt_LineString_Bezier2(curve, LineString{ Vec2{ 0, 20 }, Vec2{ 10, 20 } }).has_value());

	const Bezier3 cubic{ { 0, 0 }, { 0, 10 }, { 10, -10 }, { 10, 0 } };
	// The crossings are at x = 0, 5 and 10. The one at x = 5 is the vertex where the segments
	// join, so without removal of repeats it would be listed twice.
	const auto three = IntersectAt_LineString_Bezier3(cubic, LineString{ Vec2{ -1, 0 }, Vec2{ 5, 0 }, Vec2{ 11, 0 } });
	ASSERT_TRUE(three.has_value());
	EXPECT_EQ(three->size(), 3u) << "the crossing on the shared vertex is found by both segments once";
}

// Neighbouring repeats collapse, and the list is treated as a ring, so a last point equal to the
// first goes too: a, b, c, a, a becomes a, b, c. Repeats further apart stay, as in a, b, a, c, and
// a lone point must survive the closing check.
TEST(IntersectAt, RemoveRepeatedPoints)
{
	const Vec2 a{ 1, 1 }, b{ 2, 2 }, c{ 3, 3 };
	const struct
	{
		Array<Vec2> in;
		Array<Vec2> out;
	} cases[] = {
		{ {}, {} },
		{ { a }, { a } },
		{ { a, a }, { a } },
		{ { a, a, b, b, c }, { a, b, c } },
		{ { a, b, a, c }, { a, b, a, c } },
		{ { a, b, a }, { a, b } },
		{ { a, b, c, a, a }, { a, b, c } },
	};

	for (const auto& [in, out] : cases)
	{
		EXPECT_EQ(RemoveRepeatedPoints(in), out) << in.size() << " points";
	}
}

TEST(IntersectAt, Bezier3BoundingRectIsTight)
{
	const Bezier3 curves[] = {
		{ { 0, 0 }, { -10, 10 }, { 20, 10 }, { 10, 0 } },
		{ { 0, 0 }, { 10, 0 }, { 20, 0 }, { 30, 0 } },
		{ { 5, 5 }, { 5, 5 }, { 5, 5 }, { 5, 5 } },
		{ { 0, 0 }, { 30, -20 }, { -20, 30 }, { 10, 10 } },
	};

	for (const Bezier3& curve : curves)
	{
		const RectF box = curve.boundingRect();
		double minX = curve.p0.x, maxX = minX, minY = curve.p0.y, maxY = minY;

		// Both ends of the curve are sampled. Near an extreme the sampling error shrinks with the
		// square of the step, so 20000 steps keep it within the 1e-6 allowed below.
		for (int i = 0; i <= 20000; ++i)
		{
			const Vec2 p = curve.getPos(i / 20000.0);
			minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
			minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
		}

		EXPECT_NEAR(box.x, minX, 1e-6);
		EXPECT_NEAR(box.y, minY, 1e-6);
		EXPECT_NEAR(box.x + box.w, maxX, 1e-6);
		EXPECT_NEAR(box.y + box.h, maxY, 1e-6);
	}

	// Control points overshoot: the control box is (-10, 0, 30, 10), the curve reaches only y = 7.5.
	const RectF overshoot = curves[0].boundingRect();
	EXPECT_GT(overshoot.x, -10.0);
	// The control heights 0, 10, 10, 0 give y = 30t(1 - t), which is 7.5 at t = 0.5.
	EXPECT_NEAR(overshoot.h, 7.5, 1e-12);
}

// Every returned point lies on both outlines, and the count is the number of sign changes of the other outline's
// implicit function along the first, sampled finely.
TEST(IntersectAt, RandomPairsAgreeWithSampledOutlines)
{
	// The fixed seed makes runs repeatable with the same standard library, though the
	// distributions may give other numbers elsewhere. Adding or reordering a draw changes the
	// later cases.
	std::mt19937_64 rng{ 20261217 };
	std::uniform_real_distribution<double> coord{ -50.0, 50.0 };
	std::uniform_real_distribution<double> axis{ 5.0, 40.0 };
	const auto point = [&] { return Vec2{ coord(rng), coord(rng) }; };
	const auto ellipse = [&] { return Ellipse{ point(), axis(rng), axis(rng) }; };
	constexpr int Steps = 100000;
	size_t checked[4] = {};

	for (int round = 0; round < 150; ++round)
	{
		// Segment with curve: the line's value along the curve; long segments so that the distance rule never
		// decides.
		const Vec2 a = point(), dir = (point() - a);
		const Line line{ (a - (dir * 20.0)), (a + (dir * 20.0)) };
		// n is normal to the line, and k makes n.dot(p) + k zero on it. Divided by the length of n
		// this is the signed distance, so the 1e-6 margin is in units of length.
		const Vec2 n{ (line.begin.y - line.end.y), (line.end.x - line.begin.x) };
		const double k = ((line.begin.x * line.end.y) - (line.begin.y * line.end.x));
		const Bezier2 q{ point(), point(), point() };
		const Bezier3 c{ point(), point(), point(), point() };
		size_t expected = 0;

		if (CountSignChanges([&](double t) { return (n.dot(q.getPos(t)) + k) / n.length(); }, Steps, 1e-6, expected))
		{
			const auto got = IntersectAt_Line_Bezier2(line, q);
			EXPECT_EQ((got ? got->size() : 0u), expected) << "round " << round;
			++checked[0];
		}

		if (CountSignChanges([&](double t) { return (n.dot(c.getPos(t)) + k) / n.length(); }, Steps, 1e-6, expected))
		{
			const auto got = IntersectAt_Line_Bezier3(line, c);
			EXPECT_EQ((got ? got->size() : 0u), expected) << "round " << round;

			for (const Vec2& p : got.value_or(Array<Vec2>{}))
			{
				EXPECT_LT(std::abs(n.dot(p) + k) / n.length(), 1e-7);
			}

			++checked[1];
		}

		// Curves with an ellipse.
		const Ellipse e = ellipse();

		if (CountSignChanges([&](double t) { return (EllipseValue(e, q.getPos(t)) - 1.0); }, Steps, 1e-6, expected))
		{
			const auto got = IntersectAt_Bezier2_Ellipse(q, e);
			// An empty list means containment, which is zero crossings, so it is counted the same
			// as no value.
			const size_t count = ((got && (not got->isEmpty())) ? got->size() : 0u);
			EXPECT_EQ(count, expected) << "round " << round;

			for (const Vec2& p : got.value_or(Array<Vec2>{}))
			{
				// The count alone could hide misplaced points, so each one is also checked against
				// both outlines.
				EXPECT_NEAR(EllipseValue(e, p), 1.0, 1e-8);
				EXPECT_LT(PointBezier2Distance(p, q), 1e-9);
			}

			++checked[2];
		}

		if (CountSignChanges([&](double t) { return (EllipseValue(e, c.getPos(t)) - 1.0); }, Steps, 1e-6, expected))
		{
			const auto got = IntersectAt_Bezier3_Ellipse(c, e);
			const size_t count = ((got && (not got->isEmpty())) ? got->size() : 0u);
			EXPECT_EQ(count, expected) << "round " << round;

			for (const Vec2& p : got.value_or(Array<Vec2>{}))
			{
				EXPECT_NEAR(EllipseValue(e, p), 1.0, 1e-6);
			}
		}

		// Two ellipses: e2's value along e1's outline, once around.
		const Ellipse e1 = ellipse();
		const Ellipse e2 = ellipse();
		// t from 0 to 1 goes once around e1 and ends where it began, so a crossing into e2 is
		// matched by one out of it.
		const auto onE1 = [&](double t) {
			const double angle = (2.0 * test::Pi * t);
			return (
				EllipseValue(e2, Vec2{ (e1.x + (e1.a * std::cos(angle))), (e1.y + (e1.b * std::sin(angle))) }) - 1.0);
		};

		if (CountSignChanges(onE1, Steps, 1e-6, expected))
		{
			const auto got = IntersectAt_Ellipse_Ellipse(e1, e2);
			const size_t count = ((got && (not got->isEmpty())) ? got->size() : 0u);
			EXPECT_EQ(count, expected) << "round " << round;

			for (const Vec2& p : got.value_or(Array<Vec2>{}))
			{
				EXPECT_NEAR(EllipseValue(e1, p), 1.0, 1e-8);
				EXPECT_NEAR(EllipseValue(e2, p), 1.0, 1e-8);
			}

			++checked[3];
		}
	}

	for (const size_t n : checked)
	{
		// At least 120 of the 150 rounds must be decided for each counter; otherwise declined
		// cases could let the test pass with little compared.
		EXPECT_GE(n, 120u);
	}
}
