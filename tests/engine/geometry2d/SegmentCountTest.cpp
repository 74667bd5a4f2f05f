/*
 * Checks numeric helpers against known answers. The sine and cosine tests call the float and the
 * double form of one function and compare both with the standard library, over a dense sweep, at
 * one large angle and close to the quarter-turn boundaries. The remaining tests are tables of
 * input and exact expected output, run by a loop that prints the input when a row fails. Their
 * rows include NaN, negative and very large inputs, because the helpers must return a usable count
 * or integer for those too.
 */
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include "engine/geometry2d/FastSinCos.hpp"
#include "engine/geometry2d/SaturatingCast.hpp"
#include "engine/geometry2d/SegmentCount.hpp"
#include "GeometryTestSupport.hpp"

using namespace vlk;

namespace
{
	using vlk::test::Pi;
	constexpr double TwoPi = 6.283185307179586;
}

TEST(FastSinCos, BothFormsFollowTheLibraryOverSeveralTurns)
{
	double worstFloat = 0.0;
	double worstDouble = 0.0;
	// The loop includes both ends, so 200001 angles are tried, about 0.00025 radians apart.
	constexpr int Steps = 200000;

	for (int i = 0; i <= Steps; ++i)
	{
		// Step 0 gives -8 Pi, step 100000 gives zero and step 200000 gives 8 Pi, which is four
		// turns to either side.
		const double angle = (-8 * Pi) + ((16 * Pi) * i / Steps);

		// The float form is compared with the angle it actually sees.
		const float angleF = static_cast<float>(angle);
		const auto [sf, cf] = detail::FastSinCos(angleF);
		worstFloat = std::fmax(worstFloat, std::fabs(sf - std::sin(static_cast<double>(angleF))));
		worstFloat = std::fmax(worstFloat, std::fabs(cf - std::cos(static_cast<double>(angleF))));

		const auto [sd, cd] = detail::FastSinCos(angle);
		worstDouble = std::fmax(worstDouble, std::fabs(sd - std::sin(angle)));
		worstDouble = std::fmax(worstDouble, std::fabs(cd - std::cos(angle)));
	}

	EXPECT_LT(worstFloat, 1e-6);
	EXPECT_LT(worstDouble, 1e-6);
}

TEST(FastSinCos, LargeAnglesReduceInTheirOwnPrecision)
{
	const auto [sd, cd] = detail::FastSinCos(1e6);
	EXPECT_NEAR(sd, std::sin(1e6), 1e-6);
	EXPECT_NEAR(cd, std::cos(1e6), 1e-6);

	// Reduced in float the remainder is coarse, but the values stay on the unit circle's range.
	const auto [sf, cf] = detail::FastSinCos(1e6f);
	EXPECT_TRUE(std::isfinite(sf) && (sf >= -1.0f) && (sf <= 1.0f));
	EXPECT_TRUE(std::isfinite(cf) && (cf >= -1.0f) && (cf <= 1.0f));
}

TEST(FastSinCos, FoldsWithTheRightCosineSign)
{
	// The offset is far larger than the rounding of these angles to float (below 1e-6), so the
	// cast cannot carry one across the boundary where the sign changes.
	const double delta = 1e-4;
	const double angles[] = { (Pi / 2 - delta), (Pi / 2 + delta), (-Pi / 2 - delta), (-Pi / 2 + delta), (Pi - delta),
		(Pi + delta), (-Pi - delta), (-Pi + delta), (3 * Pi / 2 + delta), (TwoPi - delta) };

	for (const double angle : angles)
	{
		const auto [sd, cd] = detail::FastSinCos(angle);
		EXPECT_NEAR(sd, std::sin(angle), 1e-6) << angle;
		EXPECT_NEAR(cd, std::cos(angle), 1e-6) << angle;
		EXPECT_EQ(std::signbit(cd), std::signbit(std::cos(angle))) << angle;

		const auto [sf, cf] = detail::FastSinCos(static_cast<float>(angle));
		EXPECT_EQ(std::signbit(cf), std::signbit(std::cos(static_cast<double>(static_cast<float>(angle))))) << angle;
		EXPECT_EQ(std::signbit(sf), std::signbit(std::sin(static_cast<double>(static_cast<float>(angle))))) << angle;
	}
}

TEST(SegmentCount, CircleArc)
{
	struct Case
	{
		float size;
		double angle;
		uint32 count;
	};
	// The sign of the sweep is ignored and the count is not proportional to it: at size 100 a
	// quarter turn gives 20 and a full turn 40. A tiny sweep stays at 3 even for size 1e30.
	const Case cases[] = {
		{ 1.0f, TwoPi, 4 },
		{ 6.0f, TwoPi, 7 },
		{ 8.0f, TwoPi, 11 },
		{ 8.5f, TwoPi, 19 },
		{ 2000.0f, TwoPi, 255 },
		{ 100.0f, (Pi / 2), 20 },
		{ 100.0f, -(Pi / 2), 20 },
		// A sweep of half a turn or more counts as a full circle.
		{ 100.0f, Pi, 40 },
		{ 100.0f, (3 * TwoPi), 40 },
		{ 0.5f, 0.01, 3 },
		{ 2000.0f, 0.01, 3 },
		{ 1e30f, 0.01, 3 },
		{ -5.0f, TwoPi, 4 },
		// A NaN size or angle gives the smallest count.
		{ std::numeric_limits<float>::quiet_NaN(), TwoPi, 3 },
		{ 100.0f, std::numeric_limits<double>::quiet_NaN(), 3 },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(detail::CircleArcSegmentCount(c.size, static_cast<float>(c.angle)), c.count)
			<< c.size << " " << c.angle;
	}
}

TEST(SegmentCount, CornerPoints)
{
	struct Case
	{
		double q;
		uint32 count;
	};
	// The count rises in steps, and a limit belongs to the lower step: 1.0 gives 3 but 1.0001
	// gives 5, and 6.0 gives 5 but 6.0001 gives 8. Results stay between 3 and 64.
	const Case cases[] = {
		{ 1.0, 3 },
		{ 6.0, 5 },
		{ 12.0, 8 },
		{ 12.5, 8 },
		{ 15.0, 9 },
		{ 290.0, 64 },
		{ 1000.0, 64 },
		{ 0.0, 3 },
		{ -20.0, 3 },
		{ 1.0001, 5 },
		{ 6.0001, 8 },
		{ std::numeric_limits<double>::quiet_NaN(), 3 },
		{ std::numeric_limits<double>::infinity(), 64 },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(detail::CornerPointCount(c.q), c.count) << c.q;
	}
}

TEST(SegmentCount, SaturatingInt32)
{
	struct Case
	{
		double v;
		int32 i;
	};
	constexpr int32 Max = std::numeric_limits<int32>::max();
	constexpr int32 Min = std::numeric_limits<int32>::min();
	// Fractions are cut towards zero, values out of range stop at the nearest limit and NaN
	// becomes 0. A plain cast of such values to int32 is undefined behaviour in C++.
	const Case cases[] = {
		{ 2.9, 2 },
		{ -2.9, -2 },
		{ 0.0, 0 },
		{ std::numeric_limits<double>::quiet_NaN(), 0 },
		{ 2147483647.0, Max },
		{ 2147483648.0, Max },
		{ 1e300, Max },
		{ std::numeric_limits<double>::infinity(), Max },
		{ -2147483648.0, Min },
		{ -2147483649.0, Min },
		{ -std::numeric_limits<double>::infinity(), Min },
		{ 2147483646.5, 2147483646 },
		{ -2147483647.5, -2147483647 },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(detail::SaturatingInt32(c.v), c.i) << c.v;
	}
}
