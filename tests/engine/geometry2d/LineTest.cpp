/*
 * Checks segment geometry and line style flags against tables of expected results. The line tests
 * build their segments in place, call one query for each row and compare the answer, so they share
 * no state and may run in any order. Tolerant comparison is used where fractions may round, plain
 * equality where the numbers come out exact. The style tests read the cap and dot queries of the
 * predefined styles, then look at the stored flags after an offset has been applied.
 */
#include <cmath>
#include <limits>
#include <utility>
#include <gtest/gtest.h>
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "GeometryTestSupport.hpp"

using namespace vlk;

namespace
{
	using vlk::test::NaN;
}

TEST(Line, BoundingRectAndClosest)
{
	EXPECT_EQ((Line{ 10, 0, 0, 5 }).boundingRect(), (RectF{ 0, 0, 10, 5 }));
	// The ends may come in either order, so the rectangle starts at the smaller coordinate on each
	// axis: x from -1 and y from -2, with size 3 - (-1) = 4 by 7 - (-2) = 9.
	EXPECT_EQ((Line{ -1, 7, 3, -2 }).boundingRect(), (RectF{ -1, -2, 4, 9 }));

	const Line line{ 0, 0, 10, 0 };
	// Past an end the nearest point is that end, not the foot of the perpendicular on the infinite
	// line: x = 20 stops at 10 and x = -1 at 0, while x = 4 projects straight to (4, 0).
	EXPECT_EQ(line.closest(Vec2{ 20, 3 }), (Vec2{ 10, 0 }));
	EXPECT_EQ(line.closest(Vec2{ -1, 3 }), (Vec2{ 0, 0 }));
	EXPECT_EQ(line.closest(Vec2{ 4, -3 }), (Vec2{ 4, 0 }));
	// A zero-length line has no direction to project on, so the shared end point must come back
	// instead of the result of a division by zero.
	EXPECT_EQ((Line{ 2, 3, 2, 3 }).closest(Vec2{ 9, 9 }), (Vec2{ 2, 3 }));
}

TEST(Line, ExtractLine)
{
	// Both numbers are fractions of the segment, and length may be negative. The ends t and t +
	// length come out in ascending order and are clamped to 0..1 after the sum: 0.5 with -0.25
	// gives 25 to 50, 0.8 with 0.5 stops at 100, and -0.5 with 0.75 ends at 25, not 75.
	struct Case
	{
		double t;
		double length;
		Line expected;
	};
	const Line line{ 0, 0, 100, 0 };
	const Case cases[] = {
		{ 0.25, 0.5, { 25, 0, 75, 0 } },
		{ 0.5, -0.25, { 25, 0, 50, 0 } },
		{ 0.8, 0.5, { 80, 0, 100, 0 } },
		{ -0.5, 0.75, { 0, 0, 25, 0 } },
		{ 0.3, 0.0, { 30, 0, 30, 0 } },
	};

	for (const auto& c : cases)
	{
		const Line result = line.extractLine(c.t, c.length);
		EXPECT_DOUBLE_EQ(result.begin.x, c.expected.begin.x) << c.t << " " << c.length;
		EXPECT_DOUBLE_EQ(result.end.x, c.expected.end.x) << c.t << " " << c.length;
	}
}

TEST(Line, IntersectsAt)
{
	struct Case
	{
		Line a;
		Line b;
		// The point is compared just when this is true, so rows that expect a miss leave it empty.
		bool engaged;
		Vec2 point;
	};
	const Case cases[] = {
		// Crossing.
		{ { 0, 0, 10, 0 }, { 5, -5, 5, 5 }, true, { 5, 0 } },
		{ { 0, 0, 10, 10 }, { 0, 10, 10, 0 }, true, { 5, 5 } },
		{ { 0, 0, 10, 0 }, { 11, -5, 11, 5 }, false, {} },
		// Touching at an end point.
		{ { 0, 0, 10, 0 }, { 10, 0, 10, 10 }, true, { 10, 0 } },
		// Collinear: apart, parallel.
		{ { 0, 0, 10, 0 }, { 11, 0, 15, 0 }, false, {} },
		{ { 0, 0, 10, 0 }, { 0, 1, 10, 1 }, false, {} },
		// Zero-length lines: on the segment from either side, equal, different, off the line.
		{ { 3, 0, 3, 0 }, { 0, 0, 10, 0 }, true, { 3, 0 } },
		{ { 0, 0, 10, 0 }, { 3, 0, 3, 0 }, true, { 3, 0 } },
		{ { 2, 2, 2, 2 }, { 2, 2, 2, 2 }, true, { 2, 2 } },
		{ { 2, 2, 2, 2 }, { 2, 3, 2, 3 }, false, {} },
		{ { 0, 0, 10, 0 }, { 3, 1, 3, 1 }, false, {} },
		{ { 0, 0, 10, 0 }, { 12, 0, 12, 0 }, false, {} },
		// A NaN anywhere finds nothing.
		{ { 0, 0, NaN, 0 }, { 5, -5, 5, 5 }, false, {} },
	};

	for (const auto& c : cases)
	{
		const Optional<Vec2> at = c.a.intersectsAt(c.b);
		// ASSERT leaves the test on a mismatch, because the reads through at below need an engaged
		// Optional.
		ASSERT_EQ(at.has_value(), c.engaged)
			<< c.a.begin.x << "," << c.a.begin.y << " / " << c.b.begin.x << "," << c.b.begin.y;

		if (c.engaged)
		{
			EXPECT_DOUBLE_EQ(at->x, c.point.x);
			EXPECT_DOUBLE_EQ(at->y, c.point.y);
		}
	}

	// Overlapping collinear segments meet in infinitely many points: an engaged pair of NaNs, from both sides.
	for (const auto& [a, b] :
		{ std::pair{ Line{ 0, 0, 10, 0 }, Line{ 5, 0, 15, 0 } }, std::pair{ Line{ 5, 0, 15, 0 }, Line{ 0, 0, 10, 0 } },
			std::pair{ Line{ 0, 0, 10, 0 }, Line{ 2, 0, 8, 0 } },
			std::pair{ Line{ 2, 0, 8, 0 }, Line{ 0, 0, 10, 0 } } })
	{
		const Optional<Vec2> at = a.intersectsAt(b);
		ASSERT_TRUE(at.has_value());
		// NaN is unequal even to itself, so this needs isnan; comparing with a pair of NaNs would
		// fail.
		EXPECT_TRUE(std::isnan(at->x) && std::isnan(at->y));
	}
}

TEST(LineStyle, ConstantsAndQueries)
{
	// No style may answer true to more than one of the five queries. A default LineStyle has
	// square caps, while default LineStyleParameters give an uncapped style, so the two empty
	// forms are not interchangeable.
	struct Case
	{
		LineStyle style;
		bool squareCap, roundCap, noCap, squareDot, roundDot;
	};
	const Case cases[] = {
		{ LineStyle::SquareCap, true, false, false, false, false },
		{ LineStyle::RoundCap, false, true, false, false, false },
		{ LineStyle::Uncapped, false, false, true, false, false },
		{ LineStyle::SquareDot, false, false, false, true, false },
		{ LineStyle::RoundDot, false, false, false, false, true },
		{ LineStyle::Default, true, false, false, false, false },
		{ LineStyle{}, true, false, false, false, false },
		{ LineStyleParameters{}, false, false, true, false, false },
		// A combination outside the five answers no query.
		{ LineStyleParameters{ 0.0, false, true, false, false }, false, false, false, false, false },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(c.style.hasSquareCap(), c.squareCap);
		EXPECT_EQ(c.style.hasRoundCap(), c.roundCap);
		EXPECT_EQ(c.style.hasNoCap(), c.noCap);
		EXPECT_EQ(c.style.hasSquareDot(), c.squareDot);
		EXPECT_EQ(c.style.hasRoundDot(), c.roundDot);
	}

	EXPECT_EQ(LineStyle{ LineStyle::Default }, LineStyle{ LineStyle::SquareCap });
	EXPECT_TRUE(LineStyle{ LineStyle::RoundDot }.hasAlignedDot);
}

TEST(LineStyle, OffsetClearsTheFit)
{
	// Applying an offset clears the alignment flag but keeps the cap, round and dotted flags, so
	// hasRoundDot() must not depend on the alignment.
	const LineStyle shifted = LineStyle::RoundDot.offset(2);
	EXPECT_EQ(shifted.dotOffset, 2.0);
	EXPECT_TRUE(shifted.hasCap && shifted.isRound && shifted.isDotted);
	EXPECT_FALSE(shifted.hasAlignedDot);
	EXPECT_TRUE(shifted.hasRoundDot());
	EXPECT_EQ(LineStyle::RoundDot(2.5), LineStyle::RoundDot.offset(2.5));

	const LineStyle squares = LineStyle::SquareDot.offset(1.0);
	EXPECT_TRUE(squares.isDotted);
	EXPECT_EQ(squares.dotOffset, 1.0);
}
