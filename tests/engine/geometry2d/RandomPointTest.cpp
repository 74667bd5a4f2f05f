/*
 * Checks RandomPoint for rectangles, pairs of ranges and maxima. It tests that all cells come up
 * equally often, that x is drawn before y, and how empty or reversed sides behave. Reseeding the
 * default generator makes the draws repeatable, and DefaultWordsTaken counts how many words a call
 * consumes, since a changed count would shift all later draws.
 */
#include <gtest/gtest.h>
#include <array>
#include <limits>
#include "engine/core/Random.hpp"
#include "engine/geometry2d/RandomPoint.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "support/DefaultWords.hpp"

using namespace vlk;

TEST(RandomPoint, EveryCellOfARectangleIsEquallyLikely)
{
	const Rect rect{ -5, 3, 3, 2 };
	Reseed(20260104);
	constexpr int Draws = 60000;
	std::array<int, 6> counts{};
	for (int i = 0; i < Draws; ++i)
	{
		const Point p = RandomPoint(rect);
		ASSERT_TRUE((-5 <= p.x) && (p.x <= -3)) << p.x;
		ASSERT_TRUE((3 <= p.y) && (p.y <= 4)) << p.y;
		// Numbers the 3 x 2 cells row by row: (-4, 4) gives 1 * 3 + 1 = 4. The assertions above
		// keep the index within 0 to 5.
		++counts[static_cast<std::size_t>((p.y - 3) * 3 + (p.x + 5))];
	}
	double chiSquare = 0.0;
	for (const int count : counts)
	{
		const double expected = Draws / 6.0;
		// 10000 draws are expected per cell; a count of 10100 adds 100^2 / 10000 = 1.
		chiSquare += (count - expected) * (count - expected) / expected;
	}
	EXPECT_LT(chiSquare, 20.52); // 0.1 % point, 5 degrees of freedom
}

TEST(RandomPoint, XIsDrawnBeforeY)
{
	Reseed(5);
	const Point between = RandomPoint(Point{ -100, 100 }, Point{ 0, 1000000 });
	const Point inRect = RandomPoint(Rect{ 10, 20, 30, 40 });
	const Point upTo = RandomPoint(640, 480);
	// The same seed replays the sequence, so each x and y must match the single draws below in
	// this order.
	Reseed(5);
	const int32 x1 = Random(-100, 100);
	const int32 y1 = Random(0, 1000000);
	const int32 x2 = Random(10, 39);
	const int32 y2 = Random(20, 59);
	const int32 x3 = Random(640);
	const int32 y3 = Random(480);
	EXPECT_EQ(between, (Point{ x1, y1 }));
	EXPECT_EQ(inRect, (Point{ x2, y2 }));
	EXPECT_EQ(upTo, (Point{ x3, y3 }));
}

TEST(RandomPoint, EmptyReversedAndWrappingSides)
{
	constexpr int32 Max = std::numeric_limits<int32>::max();
	struct Case
	{
		const char* name;
		Rect rect;
		Point expected;
		// Zero means the start point is returned without drawing; a single cell still costs one
		// word per coordinate.
		std::size_t words;
	};
	const Case cases[] = {
		{ "empty", Rect{ 4, 7, 0, 0 }, Point{ 4, 7 }, 0 },
		{ "negative sides", Rect{ 4, 7, -3, -1 }, Point{ 4, 7 }, 0 },
		{ "one cell", Rect{ -2, 9, 1, 1 }, Point{ -2, 9 }, 2 },
		// The last cell of a side from the top wraps below its start.
		{ "past the top", Rect{ Max, Max, 2, 2 }, Point{ Max, Max }, 0 },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(RandomPoint(c.rect), c.expected) << c.name;
		EXPECT_EQ(DefaultWordsTaken([&] { return RandomPoint(c.rect); }), c.words) << c.name;
	}
	Reseed(3);
	for (int i = 0; i < 100; ++i)
	{
		// The last cell is exactly Max, so nothing wraps and both columns stay reachable.
		const Point p = RandomPoint(Rect{ Max - 1, 0, 2, 1 });
		ASSERT_TRUE((p.x == Max - 1) || (p.x == Max)) << p.x;
	}

	// The first Point is the x range 9 to 3, the second the y range 5 to -5. Both are reversed, so
	// each gives its first bound.
	EXPECT_EQ(RandomPoint(Point{ 9, 3 }, Point{ 5, -5 }), (Point{ 9, 5 }));
	EXPECT_EQ(DefaultWordsTaken([] { return RandomPoint(Point{ 9, 3 }, Point{ 5, -5 }); }), 0u);
	EXPECT_EQ(RandomPoint(-1, -7), (Point{ 0, 0 }));
	// The script goldens count one word for a negative x maximum and a drawn y.
	EXPECT_EQ(DefaultWordsTaken([] { return RandomPoint(-1, 5); }), 1u);
}
