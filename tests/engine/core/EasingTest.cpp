/*
 * Checks the easing curves, which map a time from 0 to 1 to a progress that starts at 0 and ends
 * at 1. Each family has an in, an out and an in-out form, and the Shapes table lets the laws that
 * tie these together be tested for all families in the same loops. Those laws would accept any
 * consistent set of curves, so a table of known values then pins down the individual formulas. The
 * last tests cover overshoot and times outside 0 to 1.
 */
#include <gtest/gtest.h>
#include <bit>
#include <cmath>
#include <numbers>
#include "engine/core/Easing.hpp"

using namespace vlk;

namespace easing_test
{
	using Curve = double (*)(double) noexcept;

	// One family of curves in its three forms; the name identifies it in failure messages.
	struct Shape
	{
		const char* name;
		Curve in;
		Curve out;
		Curve inOut;
	};

	// Curve points to a noexcept function, and that is part of the type, so a curve declared
	// without noexcept would not compile here.
	constexpr Shape Shapes[] = {
		{ "Linear", &EaseInLinear, &EaseOutLinear, &EaseInOutLinear },
		{ "Sine", &EaseInSine, &EaseOutSine, &EaseInOutSine },
		{ "Quad", &EaseInQuad, &EaseOutQuad, &EaseInOutQuad },
		{ "Cubic", &EaseInCubic, &EaseOutCubic, &EaseInOutCubic },
		{ "Quart", &EaseInQuart, &EaseOutQuart, &EaseInOutQuart },
		{ "Quint", &EaseInQuint, &EaseOutQuint, &EaseInOutQuint },
		{ "Expo", &EaseInExpo, &EaseOutExpo, &EaseInOutExpo },
		{ "Circ", &EaseInCirc, &EaseOutCirc, &EaseInOutCirc },
		{ "Back", &EaseInBack, &EaseOutBack, &EaseInOutBack },
		{ "Elastic", &EaseInElastic, &EaseOutElastic, &EaseInOutElastic },
		{ "Bounce", &EaseInBounce, &EaseOutBounce, &EaseInOutBounce },
	};
}

TEST(Easing, EveryCurveRunsFromZeroToOne)
{
	for (const easing_test::Shape& shape : easing_test::Shapes)
	{
		for (const easing_test::Curve curve : { shape.in, shape.out, shape.inOut })
		{
			// Sine's cos(pi / 2) and Back's coefficients leave a rounding step at one end.
			EXPECT_NEAR(curve(0.0), 0.0, 1e-15) << shape.name;
			EXPECT_NEAR(curve(1.0), 1.0, 1e-15) << shape.name;
		}
	}
	// Where the ends are exact by construction they are exact to the bit.
	for (const easing_test::Curve curve : { &EaseInBounce, &EaseOutBounce, &EaseInExpo, &EaseOutExpo, &EaseInElastic,
			 &EaseOutElastic, &EaseInCirc, &EaseInOutCubic })
	{
		// Comparing bits also rejects -0.0, which an ordinary comparison with 0.0 would accept.
		EXPECT_EQ(std::bit_cast<uint64>(curve(0.0)), 0u);
		EXPECT_EQ(curve(1.0), 1.0);
	}
}

TEST(Easing, OutMirrorsInAndInOutIsPointSymmetric)
{
	for (const easing_test::Shape& shape : easing_test::Shapes)
	{
		for (int i = 0; i <= 64; ++i)
		{
			// Sixty-fourths are exact in binary, and so are 1 - t and 2t, so any deviation comes
			// from the curves themselves.
			const double t = i / 64.0;
			// The out form is the in form turned about the centre. For Quad at 0.25 that is 1 -
			// 0.75^2 = 0.4375.
			EXPECT_NEAR(shape.out(t), 1.0 - shape.in(1.0 - t), 1e-15) << shape.name << " at " << t;
			EXPECT_NEAR(shape.inOut(t) + shape.inOut(1.0 - t), 1.0, 1e-12) << shape.name << " at " << t;
			if (t < 0.5)
			{
				// The first half is the in form at double speed and half height. For Quad at 0.25
				// that is 0.5^2 / 2 = 0.125.
				EXPECT_NEAR(shape.inOut(t), shape.in(2.0 * t) / 2.0, 1e-15) << shape.name << " at " << t;
			}
		}
		EXPECT_NEAR(shape.inOut(0.5), 0.5, 1e-15) << shape.name;
	}
}

TEST(Easing, KnownValues)
{
	struct Case
	{
		const char* name;
		easing_test::Curve curve;
		double t;
		double expected;
	};
	// InExpo is 2^(10(t - 1)) away from its zero start: 2^-5 at 0.5 and 2^-1 at 0.9. InBack is t^2
	// (2.70158 t - 1.70158), about -0.088 at 0.5. An in-out value in the second half is 1 - in(2 -
	// 2t) / 2, so InOutQuart at 0.75 is 1 - 0.0625 / 2 = 31/32.
	const Case cases[] = {
		{ "InLinear", &EaseInLinear, 0.3, 0.3 },
		{ "InSine", &EaseInSine, 0.5, 1.0 - std::numbers::sqrt2 / 2.0 },
		{ "InSine", &EaseInSine, 0.25, 1.0 - std::cos(std::numbers::pi / 8.0) },
		{ "OutSine", &EaseOutSine, 0.5, std::numbers::sqrt2 / 2.0 },
		{ "InOutSine", &EaseInOutSine, 0.25, (1.0 - std::numbers::sqrt2 / 2.0) / 2.0 },
		{ "InQuad", &EaseInQuad, 0.5, 0.25 },
		{ "OutQuad", &EaseOutQuad, 0.5, 0.75 },
		{ "InOutQuad", &EaseInOutQuad, 0.25, 0.125 },
		{ "InOutQuad", &EaseInOutQuad, 0.75, 0.875 },
		{ "InCubic", &EaseInCubic, 0.5, 0.125 },
		{ "OutCubic", &EaseOutCubic, 0.5, 0.875 },
		{ "InOutCubic", &EaseInOutCubic, 0.25, 0.0625 },
		{ "InOutCubic", &EaseInOutCubic, 0.75, 0.9375 },
		{ "InQuart", &EaseInQuart, 0.5, 0.0625 },
		{ "OutQuart", &EaseOutQuart, 0.5, 0.9375 },
		{ "InOutQuart", &EaseInOutQuart, 0.75, 31.0 / 32.0 },
		{ "InQuint", &EaseInQuint, 0.5, 1.0 / 32.0 },
		{ "OutQuint", &EaseOutQuint, 0.5, 31.0 / 32.0 },
		{ "InOutQuint", &EaseInOutQuint, 0.25, 1.0 / 64.0 },
		{ "InExpo", &EaseInExpo, 0.5, 1.0 / 32.0 },
		{ "InExpo", &EaseInExpo, 0.9, 0.5 },
		{ "OutExpo", &EaseOutExpo, 0.5, 31.0 / 32.0 },
		{ "InOutExpo", &EaseInOutExpo, 0.25, 1.0 / 64.0 },
		{ "InCirc", &EaseInCirc, 0.5, 1.0 - std::sqrt(0.75) },
		{ "OutCirc", &EaseOutCirc, 0.5, std::sqrt(0.75) },
		{ "InOutCirc", &EaseInOutCirc, 0.25, (1.0 - std::sqrt(0.75)) / 2.0 },
		{ "InBack", &EaseInBack, 0.5, (2.70158 * 0.5 - 1.70158) * 0.25 },
		{ "OutBack", &EaseOutBack, 0.5, 1.0 - (2.70158 * 0.5 - 1.70158) * 0.25 },
		{ "InOutBack", &EaseInOutBack, 0.25, (2.70158 * 0.5 - 1.70158) * 0.125 },
		// The period 0.3 puts the sine's argument at -pi / 6 and pi / 6 here, where it is -1/2 and 1/2.
		{ "InElastic", &EaseInElastic, 0.5, -0.5 / 32.0 },
		{ "InElastic", &EaseInElastic, 0.75, 0.5 * std::pow(2.0, -2.5) },
		{ "OutElastic", &EaseOutElastic, 0.5, 1.0 + 0.5 / 32.0 },
		{ "InOutElastic", &EaseInOutElastic, 0.25, -0.25 / 32.0 },
		// The second bounce's parabola: 7.5625 (t - 1.5 / 2.75)^2 + 0.75.
		{ "InBounce", &EaseInBounce, 0.5, 0.234375 },
		{ "OutBounce", &EaseOutBounce, 0.5, 0.765625 },
		{ "OutBounce", &EaseOutBounce, 0.25, 7.5625 * 0.0625 },
		{ "InBounce", &EaseInBounce, 0.75, 1.0 - 7.5625 * 0.0625 },
		{ "InOutBounce", &EaseInOutBounce, 0.25, 0.234375 / 2.0 },
	};
	for (const Case& c : cases)
	{
		EXPECT_NEAR(c.curve(c.t), c.expected, 1e-12) << c.name << " at " << c.t;
	}
}

TEST(Easing, ShapesOfTheOvershootingCurves)
{
	EXPECT_LT(EaseInBack(0.5), 0.0);
	EXPECT_GT(EaseOutBack(0.5), 1.0);
	// Back's lowest point is at t = 2 * 1.70158 / (3 * 2.70158).
	const double lowest = 2.0 * 1.70158 / (3.0 * 2.70158);
	// The point is about 0.42. The curve is flat there, so a step of 1e-4 raises it by only about
	// 1.7e-8, which is still far above the rounding of a double.
	EXPECT_LT(EaseInBack(lowest), EaseInBack(lowest - 1e-4));
	EXPECT_LT(EaseInBack(lowest), EaseInBack(lowest + 1e-4));
	// OutBounce reaches 1 where its arcs meet.
	EXPECT_NEAR(EaseOutBounce(1.0 / 2.75), 1.0, 1e-12);
	EXPECT_NEAR(EaseOutBounce(2.0 / 2.75), 1.0, 1e-12);
	for (int i = 0; i < 1000; ++i)
	{
		const double t = i / 1000.0;
		ASSERT_GE(EaseInBounce(t), 0.0) << t;
		// The arcs touch 1 where they meet, so rounding may carry a value slightly over it.
		ASSERT_LE(EaseOutBounce(t), 1.0 + 1e-15) << t;
		// The plain powers rise steadily.
		ASSERT_LE(EaseInQuad(t), EaseInQuad(t + 1e-3));
		ASSERT_LE(EaseOutCirc(t), EaseOutCirc(t + 1e-3));
	}
}

TEST(Easing, ArgumentsAreNotClamped)
{
	EXPECT_EQ(EaseInLinear(-3.0), -3.0);
	EXPECT_EQ(EaseInQuad(-2.0), 4.0);
	EXPECT_EQ(EaseInQuint(2.0), 32.0);
	// 1 - (1 - 2)^2 = 0: the parabola comes back down after t = 1.
	EXPECT_EQ(EaseOutQuad(2.0), 0.0);
	EXPECT_EQ(EaseInOutCubic(2.0), 5.0); // 0.5 * (1 - (-2)^3) + 0.5
	// Below 0.5 the first half's formula simply continues: (-2)^3 / 2 = -4.
	EXPECT_EQ(EaseInOutCubic(-1.0), -4.0);
	EXPECT_EQ(EaseInExpo(2.0), 1024.0);
	// The root of 1 - t^2 has a negative argument beyond 1, here -3, so the result is not a
	// number.
	EXPECT_TRUE(std::isnan(EaseInCirc(2.0)));
}
