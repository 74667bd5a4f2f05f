// Circular and OffsetCircular: the angle convention (0 up, clockwise), the polar form of a vector, the fast
// conversions and the hash.
#include <cmath>
#include <gtest/gtest.h>
#include "engine/geometry2d/Circular.hpp"
#include "engine/geometry2d/FastSinCos.hpp"
#include "GeometryTestSupport.hpp"

using namespace vlk;

namespace
{
	using vlk::test::Pi;

	/// Equal or the next double either way.
	[[nodiscard]] bool WithinOneUlp(const double actual, const double expected)
	{
		// nextafter moves one double towards its second argument, so 1e300 and -1e300 only give
		// the direction. A NaN fails all three comparisons.
		return ((actual == expected) || (actual == std::nextafter(expected, 1e300)) ||
			(actual == std::nextafter(expected, -1e300)));
	}
}

// With y growing downwards, the expected position is (r sin theta, -r cos theta): r = 10 and theta
// = pi / 2 give (10, 0), to the right of the origin.
TEST(Circular, PositionIsClockwiseFromUp)
{
	struct Case
	{
		double theta;
		Vec2 position;
	};
	const Case cases[] = {
		{ 0.0, { 0, -10 } },
		{ (Pi / 2), { 10, 0 } },
		{ Pi, { 0, 10 } },
		{ (-Pi / 2), { -10, 0 } },
	};

	for (const Case& c : cases)
	{
		const Circular circular{ 10, c.theta };
		// The tolerance is needed because Pi is a rounded double: 10 cos(Pi / 2) comes out near
		// 6e-16, not 0. The conversions below must agree with each other exactly.
		vlk::test::ExpectNear(circular.toVec2(), c.position, 1e-14);
		EXPECT_EQ(circular.toPosition(), circular.toVec2());
		EXPECT_EQ(Vec2{ circular }, circular.toVec2());
		EXPECT_EQ(circular.toFloat2(), Float2{ circular.toVec2() });
	}

	// The C library's sine and cosine: Python's math gives these values.
	EXPECT_TRUE(WithinOneUlp((Circular{ 3, 1.25 }).toVec2().x, 2.8469538580667586));
	EXPECT_TRUE(WithinOneUlp((Circular{ 3, 1.25 }).toVec2().y, -0.945967087185806));
	// The tiny x is the expected result, since the sine of the rounded Pi is about 1.22e-16 and
	// not 0. Snapping it to 0 would fail here.
	EXPECT_TRUE(WithinOneUlp((Circular{ 10, Pi }).toVec2().x, 1.2246467991473533e-15));
	EXPECT_EQ((Circular{ 10, 0 }).toVec2(), (Vec2{ 0, -10 }));
}

TEST(Circular, PolarFormOfAVector)
{
	struct Case
	{
		Vec2 v;
		double r;
		double theta;
	};
	// The angle follows atan2(x, -y), which puts 0 at up: (3, -4) gives atan2(3, 4) and r = 5.
	const Case cases[] = {
		{ { 0, -5 }, 5, 0.0 },
		{ { 5, 0 }, 5, (Pi / 2) },
		{ { 0, 5 }, 5, Pi },
		{ { -5, 0 }, 5, (-Pi / 2) },
		{ { 3, -4 }, 5, std::atan2(3.0, 4.0) },
		// atan2(+0, -0) is pi; atan2(-0, -5) is -pi, moved to pi so that theta stays in (-pi, pi].
		{ { 0, 0 }, 0, Pi },
		{ { -0.0, 5 }, 5, Pi },
	};

	for (const Case& c : cases)
	{
		const Circular circular{ c.v };
		EXPECT_EQ(circular.r, c.r) << c.v.x << ", " << c.v.y;
		EXPECT_EQ(circular.theta, c.theta) << c.v.x << ", " << c.v.y;
	}
}

TEST(Circular, ArithmeticAndCopies)
{
	const Circular c{ 10, 0 };
	// Negation works on the position and gives a vector: (10, 0) stands at (0, -10), so its
	// negative is (0, 10).
	vlk::test::ExpectNear(-c, Vec2{ 0, 10 }, 1e-14);
	vlk::test::ExpectNear(-Circular{ 2, (Pi / 2) }, Vec2{ -2, 0 }, 1e-15);
	EXPECT_EQ((c + Vec2{ 1, 1 }), (Vec2{ 1, -9 }));
	EXPECT_EQ((c - Vec2{ 1, 1 }), (Vec2{ -1, -11 }));
	// The with functions return changed copies; c is const and keeps r = 10 for the next line.
	EXPECT_EQ(c.withR(3), (Circular{ 3, 0 }));
	EXPECT_EQ(c.withTheta(2), (Circular{ 10, 2 }));

	// Angles are never wrapped.
	Circular turning{ 1, 3 };
	EXPECT_EQ(&turning.rotate(4), &turning);
	EXPECT_EQ(turning.theta, 7.0);
	// The rotated copy is not wrapped either: 3 - 10 stays -7, although -7 lies outside (-pi, pi].
	EXPECT_EQ((Circular{ 1, 3 }).rotated(-10).theta, -7.0);
}

TEST(Circular, FastConversionsUseTheEngineSineAndCosine)
{
	// The angles include negative ones and ones beyond a full turn, so the fast path has to cope
	// with unreduced input.
	for (const double theta : { -7.5, -1.0, 0.0, 0.3, 2.0, 100.0 })
	{
		const Circular c{ 2.5, theta };
		const auto [s, co] = detail::FastSinCos(theta);
		const Vec2 fast = c.fastToVec2();
		// The comparison is exact, so the sine and cosine must be widened to double before they
		// are multiplied by r; multiplying in float could round differently.
		EXPECT_EQ(fast, (Vec2{ (2.5 * static_cast<double>(s)), (-2.5 * static_cast<double>(co)) })) << theta;
		EXPECT_EQ(c.fastToFloat2(), Float2{ fast });
		vlk::test::ExpectNear(fast, c.toVec2(), 1e-5);

		// Floats near 1e8 are 8 apart, so an offset of at most 2.5 vanishes from the float x,
		// while the double result still holds it.
		const OffsetCircular o{ Vec2{ 1e8, -3 }, 2.5, theta };
		EXPECT_EQ(o.fastToVec2(), (Vec2{ 1e8, -3 } + fast));
		// The centre is added in double, before the rounding to float.
		EXPECT_EQ(o.fastToFloat2(), (Float2{ Vec2{ 1e8, -3 } + fast }));
		EXPECT_EQ(o.toFloat2(), (Float2{ Vec2{ 1e8, -3 } + c.toVec2() }));
	}
}

TEST(OffsetCircular, PositionAboutTheCentre)
{
	OffsetCircular o{ Vec2{ 100, 100 }, 10, 0 };
	EXPECT_EQ(o.toVec2(), (Vec2{ 100, 90 }));
	EXPECT_EQ(Vec2{ o }, (Vec2{ 100, 90 }));
	EXPECT_EQ(o.toPosition(), (Vec2{ 100, 90 }));
	EXPECT_EQ((o + Vec2{ 1, 2 }), (Vec2{ 101, 92 }));
	EXPECT_EQ((o - Vec2{ 1, 2 }), (Vec2{ 99, 88 }));

	// setTarget keeps the centre and derives r and theta from target minus centre: (110, 100) -
	// (100, 100) = (10, 0), hence r = 10 and theta = pi / 2.
	EXPECT_EQ(&o.setTarget(110, 100), &o);
	EXPECT_EQ(o.center, (Vec2{ 100, 100 }));
	EXPECT_EQ(o.r, 10.0);
	EXPECT_EQ(o.theta, (Pi / 2));
	EXPECT_EQ(o.setTarget(Vec2{ 100, 120 }).theta, Pi);
	EXPECT_EQ(o.r, 20.0);

	// Two points mean centre and target, so the offset is (-5, 0).
	const OffsetCircular aimed{ Vec2{ 1, 1 }, Vec2{ -4, 1 } };
	EXPECT_EQ(aimed.center, (Vec2{ 1, 1 }));
	EXPECT_EQ(aimed.r, 5.0);
	EXPECT_EQ(aimed.theta, (-Pi / 2));
	// A centre alone gives theta 0, unlike the polar form of a zero vector, whose theta is pi.
	EXPECT_EQ((OffsetCircular{ Vec2{ 4, 5 } }), (OffsetCircular{ Vec2{ 4, 5 }, 0, 0 }));
}

TEST(OffsetCircular, MovingTheCentreMovesThePosition)
{
	OffsetCircular o{ Vec2{ 100, 100 }, 10, 0 };
	// The compound operators move the centre and return the object itself, whereas binary + and -
	// above give a plain position.
	EXPECT_EQ(&(o += Vec2{ 1, 2 }), &o);
	EXPECT_EQ(o.center, (Vec2{ 101, 102 }));
	EXPECT_EQ(o.r, 10.0);
	EXPECT_EQ(&(o -= Vec2{ 1, 2 }), &o);
	EXPECT_EQ(o.center, (Vec2{ 100, 100 }));

	const Vec2 before = o.toVec2();
	EXPECT_EQ(&o.setCenter(130, 80), &o);
	// r and theta stay as they were, so the position shifts by exactly as much as the centre:
	// (100, 90) becomes (130, 70).
	EXPECT_EQ(o.toVec2(), (before + Vec2{ 30, -20 }));
	EXPECT_EQ(o.setCenter(Vec2{ 0, 0 }).toVec2(), (Vec2{ 0, -10 }));
	EXPECT_EQ(&o.moveBy(1, 2), &o);
	EXPECT_EQ(&o.moveBy(Vec2{ 1, 2 }), &o);
	EXPECT_EQ(o.center, (Vec2{ 2, 4 }));

	// movedBy leaves o alone, which is why the checks below still start from the centre (2, 4).
	EXPECT_EQ(o.movedBy(1, 1).center, (Vec2{ 3, 5 }));
	EXPECT_EQ(o.movedBy(Vec2{ -2, -4 }).center, (Vec2{ 0, 0 }));
	EXPECT_EQ(o.withCenter(7, 8), (OffsetCircular{ Vec2{ 7, 8 }, 10, 0 }));
	EXPECT_EQ(o.withCenter(Vec2{ 7, 8 }).r, 10.0);
	EXPECT_EQ(o.withR(3), (OffsetCircular{ Vec2{ 2, 4 }, 3, 0 }));
	EXPECT_EQ(o.withTheta(3), (OffsetCircular{ Vec2{ 2, 4 }, 10, 3 }));
	EXPECT_EQ(o.rotated(1.5).theta, 1.5);
	EXPECT_EQ(o.rotate(4).rotate(4).theta, 8.0);
}

TEST(Circular, HashReadsTheBytes)
{
	EXPECT_EQ((Circular{ 1, 2 }).hash(), (Circular{ 1, 2 }).hash());
	EXPECT_NE((Circular{ 1, 2 }).hash(), (Circular{ 2, 1 }).hash());
	// 0.0 and -0.0 compare equal but differ in the sign bit, so a hash of the bytes tells them
	// apart.
	EXPECT_NE((Circular{ 0.0, 0 }).hash(), (Circular{ -0.0, 0 }).hash());
	// The same 16 bytes as a Vec2 with those fields.
	EXPECT_EQ((Circular{ 0, 0 }).hash(), 0x88201fb960ff6465ull);
	EXPECT_EQ((OffsetCircular{ Vec2{ 1, 2 }, 3, 4 }).hash(), (OffsetCircular{ Vec2{ 1, 2 }, 3, 4 }).hash());
	EXPECT_NE((OffsetCircular{ Vec2{ 1, 2 }, 3, 4 }).hash(), (OffsetCircular{ Vec2{ 1, 2 }, 4, 3 }).hash());
}
