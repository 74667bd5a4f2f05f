/*
 * Checks the random colour functions against plain Random calls: reseeding with the same value and
 * repeating the draws by hand must give the same channels. Other tests count the generator words
 * each form consumes and examine the spread of many draws. The seeds are fixed, so the statistical
 * checks give the same outcome on each run.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <functional>
#include "engine/core/Random.hpp"
#include "engine/core/RandomColor.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "support/DefaultWords.hpp"

using namespace vlk;

TEST(RandomColor, RangedFormsDrawBlueThenGreenThenRed)
{
	const Point r{ 10, 20 };
	const Point g{ 100, 200 };
	const Point b{ 0, 255 };
	Reseed(5);
	const Color color = RandomColor(r, g, b);
	Reseed(5);
	// One statement per draw fixes the order, blue first. Written as arguments of a single call,
	// the draws could be evaluated in another order.
	const uint32 blue = Random(uint32{ 0 }, uint32{ 255 });
	const uint32 green = Random(uint32{ 100 }, uint32{ 200 });
	const uint32 red = Random(uint32{ 10 }, uint32{ 20 });
	EXPECT_EQ(color, (Color{ static_cast<uint8>(red), static_cast<uint8>(green), static_cast<uint8>(blue), 255 }));

	Reseed(9);
	const ColorF colorF = RandomColorF(Vec2{ 0.0, 1.0 }, Vec2{ 10.0, 20.0 }, Vec2{ 100.0, 200.0 });
	Reseed(9);
	const double blueF = Random(100.0, 200.0);
	const double greenF = Random(10.0, 20.0);
	const double redF = Random(0.0, 1.0);
	EXPECT_EQ(colorF.r, redF);
	EXPECT_EQ(colorF.g, greenF);
	EXPECT_EQ(colorF.b, blueF);
	EXPECT_EQ(colorF.a, 1.0);

	Reseed(9);
	const HSV hsv = RandomHSV(Vec2{ 0.0, 360.0 }, Vec2{ 0.5, 1.0 }, Vec2{ 2.0, 3.0 });
	Reseed(9);
	const double v = Random(2.0, 3.0);
	const double s = Random(0.5, 1.0);
	const double h = Random(0.0, 360.0);
	EXPECT_EQ(hsv.h, h);
	EXPECT_EQ(hsv.s, s);
	EXPECT_EQ(hsv.v, v);
	EXPECT_EQ(hsv.a, 1.0);
}

TEST(RandomColor, WordsTakenByEachForm)
{
	const Point channel{ 0, 255 };
	// The first bound is above the second, so nothing is drawn and the count for this form is 0
	// words.
	const Point reversed{ 9, 3 };
	const Vec2 range{ 0.0, 1.0 };
	struct Case
	{
		const char* name;
		std::function<void()> call;
		std::size_t words;
	};
	const Case cases[] = {
		{ "Color", [] { static_cast<void>(RandomColor()); }, 1 },
		{ "ColorF", [] { static_cast<void>(RandomColorF()); }, 1 },
		{ "HSV", [] { static_cast<void>(RandomHSV()); }, 1 },
		{ "Color ranges", [&] { static_cast<void>(RandomColor(channel, channel, channel)); }, 3 },
		{ "Color reversed ranges", [&] { static_cast<void>(RandomColor(reversed, reversed, reversed)); }, 0 },
		{ "ColorF ranges", [&] { static_cast<void>(RandomColorF(range, range, range)); }, 3 },
		{ "HSV ranges", [&] { static_cast<void>(RandomHSV(range, range, range)); }, 3 },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(DefaultWordsTaken(c.call), c.words) << c.name;
	}
	// A reversed range gives its first bound, kept to 8 bits.
	EXPECT_EQ(RandomColor(Point{ 9, 3 }, Point{ 300, 0 }, Point{ 7, 7 }), (Color{ 9, 300 & 0xFF, 7, 255 }));
}

TEST(RandomColor, ChannelsAreUniformOverTheirClosedRange)
{
	Reseed(20260102);
	constexpr int Draws = 60000;
	std::array<int, 6> counts{};
	for (int i = 0; i < Draws; ++i)
	{
		const Color c = RandomColor(Point{ 250, 255 }, Point{ 0, 0 }, Point{ 40, 41 });
		// Also guards the index below: c.r - 250 must lie between 0 and 5.
		ASSERT_TRUE((250 <= c.r) && (c.r <= 255)) << int(c.r);
		ASSERT_EQ(c.g, 0);
		ASSERT_TRUE((c.b == 40) || (c.b == 41)) << int(c.b);
		++counts[static_cast<std::size_t>(c.r - 250)];
	}
	double chiSquare = 0.0;
	for (const int count : counts)
	{
		// 60000 draws over 6 values give 10000 expected hits each.
		const double expected = Draws / 6.0;
		chiSquare += (count - expected) * (count - expected) / expected;
	}
	// The 0.1 % point of the chi-square distribution with 5 degrees of freedom.
	EXPECT_LT(chiSquare, 20.52);
}

TEST(RandomColor, HueFormsAreFullySaturatedWithTheHueSpreadEvenly)
{
	Reseed(20260103);
	constexpr int Draws = 30000;
	std::array<int, 3> strongest{};
	double hueSum = 0.0;
	for (int i = 0; i < Draws; ++i)
	{
		const Color c = RandomColor();
		const uint8 high = std::max({ c.r, c.g, c.b });
		const uint8 low = std::min({ c.r, c.g, c.b });
		ASSERT_EQ(high, 255);
		ASSERT_EQ(low, 0);
		ASSERT_EQ(c.a, 255);
		// A tie goes to the earlier channel, so yellow (255, 255, 0) counts as red.
		++strongest[(c.r == 255) ? 0 : ((c.g == 255) ? 1 : 2)];

		const ColorF f = RandomColorF();
		ASSERT_DOUBLE_EQ(std::max({ f.r, f.g, f.b }), 1.0);
		ASSERT_DOUBLE_EQ(std::min({ f.r, f.g, f.b }), 0.0);

		const HSV hsv = RandomHSV();
		ASSERT_TRUE((0.0 <= hsv.h) && (hsv.h < 360.0)) << hsv.h;
		ASSERT_EQ(hsv.s, 1.0);
		ASSERT_EQ(hsv.v, 1.0);
		hueSum += hsv.h;
	}
	// Each primary is the strongest over a third of the circle (ties at the sector edges are rare).
	for (const int count : strongest)
	{
		// Allows 9400 to 10600 of the 30000 draws per primary.
		EXPECT_NEAR(count / double(Draws), 1.0 / 3.0, 0.02);
	}
	// The mean of 30000 uniform hues has a standard error of about 0.6 degrees, so the tolerance
	// is roughly five of them.
	EXPECT_NEAR(hueSum / Draws, 180.0, 3.0);

	// The hue is the one draw: the same seed gives the colour of Random(0, 360).
	Reseed(77);
	const Color drawn = RandomColor();
	Reseed(77);
	EXPECT_EQ(drawn, HueToColor(Random(0.0, 360.0)));
}
