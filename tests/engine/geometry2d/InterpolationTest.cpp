/*
 * Checks the interpolation functions against hand-worked numbers, from plain doubles and angles to
 * integer colours, vectors and shapes. The tests share no state and can run in any order.
 * Fractions outside [0, 1] extrapolate, and the integer colour then limits its channels to 0..255.
 * Compound values are expected to follow the scalar formula number by number.
 */
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/ScalarMath.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"
#include "GeometryTestSupport.hpp"

using namespace vlk;

namespace
{
	using vlk::test::Pi;

	TEST(Interpolation, ScalarFormsFollowTheirFormulas)
	{
		struct Case
		{
			double got;
			double expected;
		};
		// Lerp is a + (b - a)f, so 10 + 10 * 1.5 = 25. InvLerp is its inverse, (5 - 10) / 10 =
		// -0.5, and Remap chains the two. Eerp is a^(1 - f) * b^f: 2^-0.5 * 8^1.5 = 16.
		const Case cases[] = {
			{ Math::Lerp(10.0, 20.0, 0.25), 12.5 },
			{ Math::Lerp(10.0, 20.0, 1.5), 25.0 },
			{ Math::InvLerp(10, 20, 15), 0.5 },
			{ Math::InvLerp(10, 20, 5), -0.5 },
			{ Math::Remap(5, 0, 10, 100, 200), 150.0 },
			{ Math::Remap(15, 10, 20, 1, -1), 0.0 },
			{ Math::Eerp(1, 100, 0.5), 10.0 },
			{ Math::Eerp(2, 8, 1.5), 16.0 },
		};
		for (const Case& c : cases)
		{
			EXPECT_NEAR(c.got, c.expected, 1e-12);
		}
		// An empty range is not guarded: 0 / 0 gives NaN and 1 / 0 gives infinity, which callers
		// have to expect.
		EXPECT_TRUE(std::isnan(Math::InvLerp(3, 3, 3)));
		EXPECT_TRUE(std::isinf(Math::InvLerp(3, 3, 4)));
	}

	TEST(Interpolation, LerpAngleTurnsTheShortWay)
	{
		// 1.5 pi points the same way as -pi / 2, so half of the short way is -pi / 4.
		EXPECT_NEAR(Math::LerpAngle(0, 1.5 * Pi, 0.5), -Pi / 4, 1e-12);
		EXPECT_NEAR(Math::LerpAngle(0, -1.5 * Pi, 1), Pi / 2, 1e-12);
		EXPECT_NEAR(Math::LerpAngle(0.25, 0.75, 0.5), 0.5, 1e-12);
		// Whole turns between the ends count for nothing, and the result is not normalised.
		EXPECT_NEAR(Math::LerpAngle(10 * Pi, 10 * Pi + 4 * Pi + 0.5, 1), 10 * Pi + 0.5, 1e-9);
	}

	TEST(Interpolation, ColorChannelsTruncateAndSaturate)
	{
		const Color black{ 0, 0, 0, 0 };
		const Color white{ 255, 255, 255, 255 };
		// 127.5 is truncated to 127 from either end; rounding to nearest would give 128.
		EXPECT_EQ(Math::Lerp(black, white, 0.5), (Color{ 127, 127, 127, 127 }));
		EXPECT_EQ(Math::Lerp(black, white, 0.0), black);
		EXPECT_EQ(Math::Lerp(black, white, 1.0), white);
		EXPECT_EQ(Math::Lerp(white, black, 0.5), (Color{ 127, 127, 127, 127 }));
		// Saturation is per channel: red reaches 10 + 10 * 2 = 30, while green reaches 200 - 100 *
		// 2 = 0.
		EXPECT_EQ(Math::Lerp(Color{ 10, 200, 0, 255 }, Color{ 20, 100, 0, 255 }, 2.0), (Color{ 30, 0, 0, 255 }));
		EXPECT_EQ(Math::Lerp(black, white, 2.0), white);
		EXPECT_EQ(Math::Lerp(black, white, -1.0), black);
		// A NaN fraction must give 0 in each channel; C++ leaves the conversion of NaN to an
		// integer undefined.
		EXPECT_EQ(Math::Lerp(black, white, std::numeric_limits<double>::quiet_NaN()), black);
	}

	TEST(Interpolation, CompoundValuesInterpolateEveryNumber)
	{
		// Exact comparison works because these quarters and halves have exact binary forms.
		EXPECT_EQ(Math::Lerp(Vec3{ 0, 2, 4 }, Vec3{ 4, 2, 0 }, 0.25), (Vec3{ 1, 2, 3 }));
		EXPECT_EQ(Math::Lerp(Vec4{ 0, 0, 0, 0 }, Vec4{ 4, 8, -4, 2 }, 1.5), (Vec4{ 6, 12, -6, 3 }));
		const ColorF c = Math::Lerp(ColorF{ 0, 1, 0.5, 1 }, ColorF{ 1, 0, 0.5, 0 }, 0.25);
		EXPECT_EQ((ColorF{ c.r, c.g, c.b, c.a }), (ColorF{ 0.25, 0.75, 0.5, 0.75 }));
		// The hue is a plain number: 350 to 10 passes 180, not 0.
		const HSV h = Math::Lerp(HSV{ 350, 1, 1, 1 }, HSV{ 10, 0, 0.5, 0 }, 0.5);
		EXPECT_EQ(h.h, 180.0);
		EXPECT_EQ(h.s, 0.5);
		EXPECT_EQ(h.v, 0.75);
		EXPECT_EQ(h.a, 0.5);
		EXPECT_EQ(Math::Lerp(Line{ 0, 0, 4, 8 }, Line{ 4, 8, 0, 0 }, 0.25), (Line{ 1, 2, 3, 6 }));
		EXPECT_EQ(Math::Lerp(RectF{ 0, 0, 10, 20 }, RectF{ 10, 10, 20, 0 }, 0.5), (RectF{ 5, 5, 15, 10 }));
		EXPECT_EQ(Math::Lerp(Circle{ 0, 0, 1 }, Circle{ 8, 4, 3 }, 0.5), (Circle{ 4, 2, 2 }));
		EXPECT_EQ(Math::Lerp(Ellipse{ 0, 0, 1, 2 }, Ellipse{ 8, 4, 3, 6 }, 0.5), (Ellipse{ 4, 2, 2, 4 }));
		EXPECT_EQ(Math::Lerp(Triangle{ 0, 0, 2, 0, 0, 2 }, Triangle{ 2, 2, 4, 2, 2, 4 }, 0.5),
			(Triangle{ 1, 1, 3, 1, 1, 3 }));
		// At f = -1 a coordinate of 2 heading for 4 goes back to 0, so the quad collapses to a
		// point.
		const Quad q = Math::Lerp(Quad{ 0, 0, 2, 0, 2, 2, 0, 2 }, Quad{ 0, 0, 4, 0, 4, 4, 0, 4 }, -1);
		EXPECT_EQ(q, (Quad{ 0, 0, 0, 0, 0, 0, 0, 0 }));
		EXPECT_EQ(Math::Remap(5, 0, 10, Vec2{ 0, 100 }, Vec2{ 10, 200 }), (Vec2{ 5, 150 }));
		EXPECT_EQ(Math::Remap(5, 0, 10, Vec3{ 0, 100, 2 }, Vec3{ 10, 200, 4 }), (Vec3{ 5, 150, 3 }));
		EXPECT_EQ(Math::Remap(5, 0, 10, Vec4{ 0, 100, 2, -2 }, Vec4{ 10, 200, 4, -4 }), (Vec4{ 5, 150, 3, -3 }));
	}
}
