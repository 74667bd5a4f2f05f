/*
 * Checks the numbers the quadratic and cubic curves produce: sampled points, unit tangents and the
 * quadratic's bounding rectangle. The expected values follow by hand from small control points,
 * and the tests share no state.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <gtest/gtest.h>
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/RectF.hpp"

using namespace vlk;

TEST(Bezier, SamplingNeverBelowTwoSegments)
{
	const Bezier2 b{ { 0, 0 }, { 5, 10 }, { 10, 0 } };
	// Quality counts segments, so there is one point more; anything below 2 is raised to 2, giving
	// 3 points.
	EXPECT_EQ(b.getLineString(0, 1, 1).size(), 3u);
	EXPECT_EQ(b.getLineString(0, 1, 2).size(), 3u);
	EXPECT_EQ(b.getLineString(0, 1, -7).size(), 3u);

	const LineString points = b.getLineString(24);
	ASSERT_EQ(points.size(), 25u);
	EXPECT_EQ(points.front(), b.p0);
	EXPECT_EQ(points.back(), b.p2);
	// Index 12 of 24 is t = 0.5: half of (5, 10) plus a quarter of (10, 0) gives (5, 5).
	EXPECT_EQ(points[12], (Vec2{ 5, 5 }));

	const Bezier3 c{ { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } };
	const LineString cubic = c.getLineString(0, 1, 4);
	ASSERT_EQ(cubic.size(), 5u);
	EXPECT_EQ(cubic.front(), c.p0);
	EXPECT_EQ(cubic.back(), c.p3);
	EXPECT_EQ(cubic[2], (Vec2{ 5, 7.5 }));
}

TEST(Bezier, SamplingExtrapolatesOutsideTheCurve)
{
	const Bezier2 b{ { 0, 0 }, { 5, 10 }, { 10, 0 } };
	// Three steps from -1 to 2 sample t = -1, 0, 1, 2. At t = 2 the weights are 1, -4 and 4, hence
	// (20, -40).
	const LineString points = b.getLineString(-1, 2, 3);
	ASSERT_EQ(points.size(), 4u);
	EXPECT_EQ(points[0], b.getPos(-1));
	EXPECT_EQ(points[3], b.getPos(2));
	EXPECT_EQ(points[3], (Vec2{ 20, -40 }));
}

TEST(Bezier, LargestQualityIsRefusedByTheArray)
{
	const Bezier2 b{ { 0, 0 }, { 5, 10 }, { 10, 0 } };
	// One point more than segments would be 2147483648, past the range of int32; the count must
	// not wrap to a negative size.
	EXPECT_THROW((void)b.getLineString(std::numeric_limits<int32>::max()), std::length_error);
	EXPECT_THROW((void)Bezier3{}.getLineString(std::numeric_limits<int32>::max()), std::length_error);
}

TEST(Bezier, Tangents)
{
	const Bezier2 b{ { 0, 0 }, { 5, 10 }, { 10, 0 } };
	const Vec2 mid = b.getTangent(0.5);
	EXPECT_NEAR(mid.x, 1, 1e-15);
	EXPECT_NEAR(mid.y, 0, 1e-15);
	EXPECT_NEAR(b.getTangent(0).length(), 1, 1e-15);
	EXPECT_NEAR(b.getTangent(0).x, (1 / std::sqrt(5.0)), 1e-15);

	// Where the derivative vanishes there is no direction.
	EXPECT_EQ((Bezier2{ { 0, 0 }, { 0, 0 }, { 10, 0 } }).getTangent(0), (Vec2{ 0, 0 }));
	// A zero vector is expected, not the NaN that dividing by a zero length would give.
	EXPECT_EQ((Bezier3{ { 1, 1 }, { 1, 1 }, { 5, 0 }, { 9, 9 } }).getTangent(0), (Vec2{ 0, 0 }));

	const Bezier3 c{ { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } };
	EXPECT_NEAR(c.getTangent(0).y, 1, 1e-15);
	EXPECT_NEAR(c.getTangent(0.5).x, 1, 1e-15);
	EXPECT_NEAR(c.getTangent(1).y, -1, 1e-15);
}

TEST(Bezier, QuadraticBoundingRect)
{
	struct Case
	{
		Bezier2 curve;
		RectF bounds;
	};
	// An axis has its extreme at t = (p0 - p1) / (p0 - 2 p1 + p2). For 0, 15, 10 that is 0.75,
	// where x = 11.25; for 0, 2, 10 it is -1/3. Straight, evenly spaced points make the divisor 0.
	const Case cases[] = {
		{ { { 0, 0 }, { 5, 10 }, { 10, 0 } }, { 0, 0, 10, 5 } },
		{ { { 0, 0 }, { 20, 5 }, { 0, 10 } }, { 0, 0, 10, 10 } },
		{ { { 0, 0 }, { 5, 5 }, { 10, 10 } }, { 0, 0, 10, 10 } },
		// A control point beyond the end pulls the curve past it.
		{ { { 0, 0 }, { 15, 0 }, { 10, 0 } }, { 0, 0, 11.25, 0 } },
		{ { { 0, 0 }, { 30, 0 }, { 10, 0 } }, { 0, 0, 18, 0 } },
		// The extreme of this axis lies at t < 0 and does not count.
		{ { { 0, 0 }, { 2, 0 }, { 10, 0 } }, { 0, 0, 10, 0 } },
		{ { { 4, 4 }, { 4, 4 }, { 4, 4 } }, { 4, 4, 0, 0 } },
	};

	for (const auto& c : cases)
	{
		const RectF r = c.curve.boundingRect();
		EXPECT_DOUBLE_EQ(r.x, c.bounds.x);
		EXPECT_DOUBLE_EQ(r.y, c.bounds.y);
		EXPECT_DOUBLE_EQ(r.w, c.bounds.w);
		EXPECT_DOUBLE_EQ(r.h, c.bounds.h);
	}
}
