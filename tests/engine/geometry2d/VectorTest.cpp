/*
 * Exercises the 2D points, the vectors, the 3x2 matrix and the scalar helpers with small inputs
 * whose results can be worked out by hand. The tests share no state, so they can run in any order.
 * Equality is exact where the arithmetic is exact or where a particular rounding or bit pattern is
 * itself the rule; results that pass through a sine or cosine get a tolerance. Angles follow the
 * screen, where y points down: 0 is up and positive angles turn clockwise, for vectors and
 * matrices alike.
 */
#include <bit>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/ScalarMath.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "GeometryTestSupport.hpp"

using namespace vlk;

namespace
{
	using vlk::test::Pi;
	using vlk::test::Inf;
	using vlk::test::NaN;
}

TEST(Point, IntegerArithmeticTruncatesAndWraps)
{
	// Integer division drops the fraction towards zero: -3.5 becomes -3, where a floor would give
	// -4.
	EXPECT_EQ((Point{ -7, 7 } / 2), (Point{ -3, 3 }));
	EXPECT_EQ((Point{ 7, -9 } / 4), (Point{ 1, -2 }));
	EXPECT_EQ((Point{ 3, 4 } + Point{ -5, 10 }), (Point{ -2, 14 }));
	EXPECT_EQ((Point{ 3, 4 } - Point{ 5, -10 }), (Point{ -2, 14 }));
	EXPECT_EQ((Point{ 3, -4 } * 3), (Point{ 9, -12 }));

	// int32 overflow wraps as two's complement instead of being undefined.
	constexpr int32 Max = std::numeric_limits<int32>::max();
	constexpr int32 Min = std::numeric_limits<int32>::min();
	EXPECT_EQ((Point{ Max, 0 } + Point{ 1, 0 }).x, Min);
	// The true quotient 2147483648 does not fit an int32, and plain integer division would be
	// undefined here; the wrapped result is Min again.
	EXPECT_EQ((Point{ Min, 0 } / -1).x, Min);
	// 2 * 2147483647 = 4294967294, and taking away 2^32 leaves -2.
	EXPECT_EQ((Point{ Max, 0 } * 2).x, -2);

	Point p{ 1, 2 };
	Point& same = (p += Point{ 10, 20 });
	EXPECT_EQ(&same, &p);
	EXPECT_EQ(p, (Point{ 11, 22 }));
}

TEST(Point, MixedWithDoublesGivesVec2)
{
	// A double operand selects the Vec2 result, so 3 / 2.0 keeps its half, while the integer
	// division above would drop it.
	const Vec2 half = (Point{ 3, 4 } / 2.0);
	EXPECT_EQ(half, (Vec2{ 1.5, 2.0 }));
	EXPECT_EQ((Point{ 3, 4 } * 0.5), (Vec2{ 1.5, 2.0 }));
	EXPECT_EQ((Point{ 3, 4 } + Vec2{ 0.25, -0.5 }), (Vec2{ 3.25, 3.5 }));
	EXPECT_EQ((Point{ 3, 4 } - Vec2{ 0.25, -0.5 }), (Vec2{ 2.75, 4.5 }));
	// Every int32 is exact as a double. The minimum is written as a subtraction because the
	// literal 2147483648 does not fit an int.
	EXPECT_EQ(Vec2(Point(-2147483647 - 1, 2147483647)), (Vec2{ -2147483648.0, 2147483647.0 }));
}

TEST(Vec2, DivisionMultipliesByTheReciprocal)
{
	const Vec2 byZero = (Vec2{ 1, 2 } / 0.0);
	EXPECT_EQ(byZero.x, Inf);
	EXPECT_EQ(byZero.y, Inf);
	EXPECT_EQ((Vec2{ 1, 2 } / Vec2{ 2, 4 }), (Vec2{ 0.5, 0.5 }));

	// x * (1 / 3) is not x / 3 in every case; the reciprocal form is the one used.
	const Vec2 v = (Vec2{ 5.0, 7.0 } / 3.0);
	EXPECT_EQ(v.x, (5.0 * (1.0 / 3.0)));
	EXPECT_EQ(v.y, (7.0 * (1.0 / 3.0)));
}

TEST(Vec2, LengthAndSetLength)
{
	EXPECT_EQ((Vec2{ 3, 4 }).length(), 5.0);
	EXPECT_EQ((Vec2{ 3, 4 }).lengthSq(), 25.0);

	// A zero vector has no direction to scale, so it stays zero instead of turning into NaN.
	Vec2 zero{ 0, 0 };
	EXPECT_EQ(zero.setLength(5), (Vec2{ 0, 0 }));
	Vec2 v{ 3, 4 };
	Vec2& same = v.setLength(10);
	EXPECT_EQ(&same, &v);
	EXPECT_DOUBLE_EQ(v.x, 6.0);
	EXPECT_DOUBLE_EQ(v.y, 8.0);

	EXPECT_TRUE((Vec2{ 0.0, -0.0 }).isZero());
	EXPECT_FALSE((Vec2{ NaN, 0.0 }).isZero());
}

TEST(Vec2, GetAngleIsZeroUpAndClockwise)
{
	struct Case
	{
		Vec2 v;
		double angle;
	};
	// Up is 0, right is pi/2 and down is pi; left comes out as -pi/2 and not as 3pi/2.
	const Case cases[] = {
		{ { 0, -1 }, 0.0 },
		{ { 1, 0 }, (Pi / 2) },
		{ { 0, 1 }, Pi },
		{ { -1, 0 }, (-Pi / 2) },
		{ { 1, -1 }, (Pi / 4) },
	};

	for (const auto& c : cases)
	{
		EXPECT_DOUBLE_EQ(c.v.getAngle(), c.angle) << c.v.x << ", " << c.v.y;
	}

	// The zero vector has no angle: exactly the signalling-NaN pattern.
	EXPECT_EQ(std::bit_cast<uint64>((Vec2{ 0, 0 }).getAngle()), 0x7FF0000000000001ull);
	// A negative zero must take the same path. The bits are compared because a NaN is not equal
	// even to itself.
	EXPECT_EQ(std::bit_cast<uint64>((Vec2{ -0.0, 0 }).getAngle()), 0x7FF0000000000001ull);
}

TEST(Vec2, RotationTurnsClockwiseOnScreen)
{
	// A quarter turn takes up to right. Pi / 2 is rounded, so its cosine is not quite 0 and the
	// result needs a tolerance.
	const Vec2 r = (Vec2{ 0, -1 }).rotated(Pi / 2);
	EXPECT_NEAR(r.x, 1.0, 1e-15);
	EXPECT_NEAR(r.y, 0.0, 1e-15);

	Vec2 v{ 2, 0 };
	Vec2& same = v.rotate(Pi);
	EXPECT_EQ(&same, &v);
	EXPECT_NEAR(v.x, -2.0, 1e-15);
	EXPECT_NEAR(v.y, 0.0, 1e-15);

	// Rotation keeps the angle convention: turning by a adds a to getAngle.
	EXPECT_NEAR((Vec2{ 0, -3 }).rotated(0.4).getAngle(), 0.4, 1e-15);
}

TEST(Vec2, AsPointTruncatesAndSaturates)
{
	struct Case
	{
		Vec2 v;
		Point p;
	};
	// Fractions are cut towards zero, NaN becomes 0, and values outside the int32 range stop at
	// its nearest end. A plain cast would be undefined for NaN and for the values out of range.
	const Case cases[] = {
		{ { -1.7, 2.9 }, { -1, 2 } },
		{ { 0.999, -0.999 }, { 0, 0 } },
		{ { NaN, 3e9 }, { 0, std::numeric_limits<int32>::max() } },
		{ { -Inf, -3e9 }, { std::numeric_limits<int32>::min(), std::numeric_limits<int32>::min() } },
		{ { 2147483646.9, -2147483648.9 }, { 2147483646, std::numeric_limits<int32>::min() } },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(c.v.asPoint(), c.p) << c.v.x << ", " << c.v.y;
	}
}

TEST(Vec2, LerpAndMathLerp)
{
	EXPECT_EQ((Vec2{ 0, 10 }).lerp(Vec2{ 10, 20 }, 0.25), (Vec2{ 2.5, 12.5 }));
	// A factor above 1 extrapolates: 0 + 10 * 1.5 = 15 and 10 + 10 * 1.5 = 25.
	EXPECT_EQ(Math::Lerp(Vec2{ 0, 10 }, Vec2{ 10, 20 }, 1.5), (Vec2{ 15, 25 }));
	EXPECT_EQ(Vec2::One(), (Vec2{ 1, 1 }));
	EXPECT_EQ(Vec2::Zero(), (Vec2{ 0, 0 }));
}

TEST(Float2, NormalizeKeepsZero)
{
	Float2 v{ 3.0f, -4.0f };
	Float2& same = v.normalize();
	EXPECT_EQ(&same, &v);
	EXPECT_FLOAT_EQ(v.x, 0.6f);
	EXPECT_FLOAT_EQ(v.y, -0.8f);

	Float2 zero{ 0.0f, 0.0f };
	EXPECT_EQ(zero.normalize(), (Float2{ 0.0f, 0.0f }));

	// Double to float rounds to nearest.
	EXPECT_EQ((Float2{ Vec2{ 0.1, -2.5 } }), (Float2{ 0.1f, -2.5f }));
}

TEST(Vec3, ArithmeticAndLength)
{
	Vec3 v{ 1, 2, 2 };
	EXPECT_EQ(v.length(), 3.0);
	EXPECT_EQ(v.lengthSq(), 9.0);
	EXPECT_EQ((v * Vec3{ 2, 3, 4 }), (Vec3{ 2, 6, 8 }));
	EXPECT_EQ((v + Vec3{ 1, 1, 1 }), (Vec3{ 2, 3, 3 }));
	EXPECT_EQ((v - Vec3{ 1, 1, 1 }), (Vec3{ 0, 1, 1 }));
	EXPECT_EQ(v.xy(), (Vec2{ 1, 2 }));

	// The reciprocal 0.25 is exact, so these results can be compared without a tolerance.
	v /= 4.0;
	EXPECT_EQ(v, (Vec3{ 0.25, 0.5, 0.5 }));
	v *= Vec3{ 4, 2, 2 };
	EXPECT_EQ(v, (Vec3{ 1, 1, 1 }));
	EXPECT_EQ(Vec3::Zero(), (Vec3{ 0, 0, 0 }));
}

TEST(Vec3, LimitAndSetLength)
{
	// A vector shorter than the limit is returned as it is, never stretched.
	EXPECT_EQ((Vec3{ 0, 3, 4 }).limitLength(10), (Vec3{ 0, 3, 4 }));
	const Vec3 limited = (Vec3{ 0, 3, 4 }).limitLength(2.5);
	EXPECT_DOUBLE_EQ(limited.y, 1.5);
	EXPECT_DOUBLE_EQ(limited.z, 2.0);

	const Float3 limitedF = (Float3{ 0.0f, 3.0f, 4.0f }).limitLength(2.5f);
	EXPECT_FLOAT_EQ(limitedF.z, 2.0f);

	Vec3 zero{};
	EXPECT_EQ(zero.setLength(3), (Vec3{}));
	Vec3 v{ 0, 3, 4 };
	EXPECT_DOUBLE_EQ(v.setLength(10).z, 8.0);
}

TEST(Mat3x2, RowVectorMaps)
{
	// Right turns to down, which is clockwise on screen.
	const Mat3x2 r = Mat3x2::Rotate(Pi / 2, Float2{ 0, 0 });
	const Float2 p = r.transformPoint(Float2{ 1.0f, 0.0f });
	EXPECT_NEAR(p.x, 0.0f, 1e-7f);
	EXPECT_NEAR(p.y, 1.0f, 1e-7f);

	EXPECT_EQ(Mat3x2::Identity(), (Mat3x2{ 1, 0, 0, 1, 0, 0 }));
	EXPECT_EQ(Mat3x2::Identity().translated(Float2{ 3, 4 }), (Mat3x2{ 1, 0, 0, 1, 3, 4 }));
	// The translation keeps the centre fixed, c - 2c: 10 - 20 = -10 and 20 - 40 = -20.
	EXPECT_EQ(Mat3x2::Scale(2.0, Float2{ 10, 20 }), (Mat3x2{ 2, 0, 0, 2, -10, -20 }));
}

TEST(Mat3x2, RotateAndScaleKeepTheirCentre)
{
	const Float2 centers[] = { { 0, 0 }, { 100, -50 }, { -3.5f, 7.25f } };

	for (const Float2 c : centers)
	{
		for (const double angle : { -2.0, 0.3, 1.0, 3.0 })
		{
			const Float2 p = Mat3x2::Rotate(angle, c).transformPoint(c);
			EXPECT_NEAR(p.x, c.x, 1e-4f);
			EXPECT_NEAR(p.y, c.y, 1e-4f);
		}

		// A factor of -1 mirrors through the centre, which must still stay in place.
		for (const double s : { 0.5, 2.0, -1.0 })
		{
			const Float2 p = Mat3x2::Scale(s, c).transformPoint(c);
			EXPECT_NEAR(p.x, c.x, 1e-4f);
			EXPECT_NEAR(p.y, c.y, 1e-4f);
		}
	}
}

TEST(Mat3x2, ProductAppliesTheLeftMatrixFirst)
{
	const Mat3x2 scale = Mat3x2::Scale(2.0);
	const Mat3x2 move = Mat3x2::Translate(10, 0);
	// Scaling first takes (1, 1) to (2, 2) and then to (12, 2). Moving first gives (11, 1) and
	// then (22, 2).
	EXPECT_EQ((scale * move).transformPoint(Float2{ 1, 1 }), (Float2{ 12, 2 }));
	EXPECT_EQ((move * scale).transformPoint(Float2{ 1, 1 }), (Float2{ 22, 2 }));

	// rotated() is the product with a rotation about the centre.
	const Mat3x2 m{ 1.5f, 0.25f, -0.5f, 2.0f, 3.0f, -4.0f };
	const Mat3x2 a = m.rotated(0.7, Float2{ 5, 6 });
	const Mat3x2 b = (m * Mat3x2::Rotate(0.7, Float2{ 5, 6 }));
	// The origin tests the translation part alone; the second point brings in the other four
	// entries.
	for (const Float2 p : { Float2{ 0, 0 }, Float2{ 10, -3 } })
	{
		EXPECT_NEAR(a.transformPoint(p).x, b.transformPoint(p).x, 1e-5f);
		EXPECT_NEAR(a.transformPoint(p).y, b.transformPoint(p).y, 1e-5f);
	}
}

TEST(Math, ClampTestsTheUpperBoundFirst)
{
	// The bounds are crossed here, lower 10 and upper 3: 5 exceeds 3 and gives 3 at once, while 1
	// passes that test and is raised to 10.
	EXPECT_EQ(Math::Clamp(5, 10, 3), 3);
	EXPECT_EQ(Math::Clamp(1, 10, 3), 10);
	EXPECT_EQ(Math::Clamp(0.5, 0.0, 1.0), 0.5);
	EXPECT_EQ(Math::Clamp(-0.5, 0.0, 1.0), 0.0);
	EXPECT_EQ(Math::Clamp(1.5, 0.0, 1.0), 1.0);
}

TEST(Math, ScalarHelpers)
{
	// Abs leaves the sign of a negative zero, which std::fabs would clear; signbit is needed to
	// see it.
	EXPECT_TRUE(std::signbit(Math::Abs(-0.0)));
	EXPECT_EQ(Math::Abs(-2.5), 2.5);
	EXPECT_EQ(Math::ToRadians(180.0), (180.0 * 0.017453292519943295));
	// Floor goes towards minus infinity, where truncation would give -1.
	EXPECT_EQ(Math::Floor(-1.5), -2.0);
}
