// The matrix operations beyond translate, scale and rotate: shears, screen matrices, products, the inverse, the
// point transforms of each precision and the hash.
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include "engine/geometry2d/Mat3x2.hpp"
#include "GeometryTestSupport.hpp"

using namespace vlk;

namespace
{
	using vlk::test::Pi;

	// Compares bit patterns, which is stricter than ==: 0.0f and -0.0f count as different, and
	// NaNs with equal bits count as the same. The formula tests need this, since a changed order
	// of float operations may show up in nothing but the last bit or the sign of a zero.
	[[nodiscard]] bool SameBits(const Mat3x2& a, const Mat3x2& b)
	{
		return ((std::bit_cast<uint32>(a._11) == std::bit_cast<uint32>(b._11)) &&
			(std::bit_cast<uint32>(a._12) == std::bit_cast<uint32>(b._12)) &&
			(std::bit_cast<uint32>(a._21) == std::bit_cast<uint32>(b._21)) &&
			(std::bit_cast<uint32>(a._22) == std::bit_cast<uint32>(b._22)) &&
			(std::bit_cast<uint32>(a._31) == std::bit_cast<uint32>(b._31)) &&
			(std::bit_cast<uint32>(a._32) == std::bit_cast<uint32>(b._32)));
	}

	// No field is 0 or 1 and no two are equal, so a swapped or dropped term changes the result.
	// Float holds each value exactly, which lets the tests repeat them as double literals.
	const Mat3x2 Skewed{ 1.5f, 0.25f, -0.5f, 2.0f, 3.0f, -4.0f };
}

TEST(Mat3x2Members, TransformsMapPointsAsDocumented)
{
	struct Case
	{
		const char* what;
		Mat3x2 m;
		Float2 from;
		Float2 to;
	};
	// Points are row vectors, so the left factor of a product acts first: (1 + 10) * 2 = 22 and (1
	// + 20) * 2 = 42 in the first row. Screen maps the width to -1..1 from left to right and flips
	// the y axis, so the top edge lands on 1.
	const Case cases[] = {
		{ "translate then scale", (Mat3x2::Translate(10, 20) * Mat3x2::Scale(2)), { 1, 1 }, { 22, 42 } },
		{ "shear x", Mat3x2::ShearX(1), { 0, 1 }, { -1, 1 } },
		{ "shear y", Mat3x2::ShearY(1), { 1, 0 }, { 1, 1 } },
		{ "screen centre", Mat3x2::Screen(800, 600), { 400, 300 }, { 0, 0 } },
		{ "screen top-left", Mat3x2::Screen(800, 600), { 0, 0 }, { -1, 1 } },
		{ "screen bottom-right", Mat3x2::Screen(Float2{ 800, 600 }), { 800, 600 }, { 1, -1 } },
		{ "scale about a centre keeps it", Mat3x2::Scale(2, Float2{ 100, 100 }), { 100, 100 }, { 100, 100 } },
		{ "scale about a centre", Mat3x2::Scale(2, Float2{ 100, 100 }), { 110, 100 }, { 120, 100 } },
		{ "scale x and y", Mat3x2::Scale(2, 3, Float2{ 1, 1 }), { 2, 2 }, { 3, 4 } },
		{ "scale by a Float2", Mat3x2::Scale(Float2{ 2, 3 }, Float2{ 1, 1 }), { 2, 2 }, { 3, 4 } },
		{ "identity", Mat3x2::Identity(), { 7.5f, -2 }, { 7.5f, -2 } },
	};

	for (const Case& c : cases)
	{
		EXPECT_EQ(c.m.transformPoint(c.from), c.to) << c.what;
	}

	// The cosine of a rounded Pi / 2 is not exactly 0, so the quarter turn is compared with a
	// tolerance.
	const Float2 turned = Mat3x2::Rotate(Pi / 2).transformPoint(Float2{ 1, 0 });
	EXPECT_NEAR(turned.x, 0.0f, 1e-7f);
	EXPECT_NEAR(turned.y, 1.0f, 1e-7f);
}

TEST(Mat3x2Members, FormulasInFloat)
{
	// Scale by a Float2 forms the translation as c - s c, the double forms as (1 - s) c.
	EXPECT_TRUE(SameBits(Mat3x2::Scale(Float2{ 0.1f, 3 }, Float2{ 7, 9 }),
		Mat3x2{ 0.1f, 0, 0, 3, (7.0f - (0.1f * 7.0f)), (9.0f - (3.0f * 9.0f)) }));
	// The double arguments are narrowed to float before the arithmetic, as the 0.1f in the
	// expected translation shows. Computing in double and narrowing at the end could give other
	// bits.
	EXPECT_TRUE(SameBits(Mat3x2::Scale(0.1, 3.0, Float2{ 7, 9 }),
		Mat3x2{ 0.1f, 0, 0, 3, ((1.0f - 0.1f) * 7.0f), ((1.0f - 3.0f) * 9.0f) }));
	// The shear amount is stored negated in _21, so x becomes x - 0.1 y, whereas ShearY below
	// stores it with its own sign.
	EXPECT_TRUE(SameBits(Mat3x2::ShearX(0.1), Mat3x2{ 1, 0, -0.1f, 1, 0, 0 }));
	EXPECT_TRUE(SameBits(Mat3x2::ShearY(0.1), Mat3x2{ 1, 0.1f, 0, 1, 0, 0 }));
	EXPECT_TRUE(SameBits(Mat3x2::Screen(3, 7), Mat3x2{ (2.0f / 3.0f), 0, 0, (-2.0f / 7.0f), -1, 1 }));
	EXPECT_TRUE(SameBits(Skewed.translated(0.1, 0.2), Skewed.translated(Float2{ 0.1f, 0.2f })));

	// The derived matrices are the matrix times the namespace transform.
	EXPECT_TRUE(SameBits(Skewed.shearedX(0.3), Mat3x2{ (1.5f - (0.3f * 0.25f)), 0.25f, (-0.5f - (0.3f * 2.0f)), 2.0f,
		(3.0f - (0.3f * -4.0f)), -4.0f }));
	EXPECT_TRUE(SameBits(Skewed.shearedY(0.3), Mat3x2{ 1.5f, (0.25f + (0.3f * 1.5f)), -0.5f, (2.0f + (0.3f * -0.5f)), 3.0f,
		(-4.0f + (0.3f * 3.0f)) }));
	// The old translation is scaled about the centre too: with factor 0.3, x becomes 0.7 * 5 + 0.3
	// * 3 = 4.4 and y becomes 0.7 * 6 + 0.3 * -4 = 3.
	EXPECT_TRUE(SameBits(Skewed.scaled(0.3, Float2{ 5, 6 }), Mat3x2{ (1.5f * 0.3f), (0.25f * 0.3f), (-0.5f * 0.3f),
		(2.0f * 0.3f), (((1.0f - 0.3f) * 5.0f) + (0.3f * 3.0f)), (((1.0f - 0.3f) * 6.0f) + (0.3f * -4.0f)) }));
	// Float represents 2 and 0.5 exactly, so the double and the Float2 overload have to agree to
	// the bit here.
	EXPECT_TRUE(SameBits(Skewed.scaled(2.0, 0.5, Float2{ 5, 6 }), Skewed.scaled(Float2{ 2, 0.5f }, Float2{ 5, 6 })));
	EXPECT_TRUE(SameBits(Skewed.rotated(0.7, Float2{ 5, 6 }), (Skewed * Mat3x2::Rotate(0.7, Float2{ 5, 6 }))));
	for (const Float2 p : { Float2{ 0, 0 }, Float2{ 10, -3 } })
	{
		const Float2 sheared = Skewed.shearedX(0.3).transformPoint(p);
		// The shear acts on the point that Skewed has already moved. Two transforms round more
		// often than one combined matrix, hence the tolerance.
		const Float2 twice = Mat3x2::ShearX(0.3).transformPoint(Skewed.transformPoint(p));
		EXPECT_NEAR(sheared.x, twice.x, 1e-5f);
		EXPECT_NEAR(sheared.y, twice.y, 1e-5f);
	}
}

TEST(Mat3x2Members, DeterminantInverseAndProducts)
{
	// A shear keeps areas: one off-diagonal field stays 0, so the determinant is exactly 1 for
	// either amount.
	EXPECT_EQ(Mat3x2::ShearX(2.5).determinant(), 1.0f);
	EXPECT_EQ(Mat3x2::ShearY(-4).determinant(), 1.0f);
	EXPECT_EQ(Skewed.determinant(), ((1.5f * 2.0f) - (0.25f * -0.5f)));

	const Mat3x2 product = (Skewed * Skewed.inverse());
	const Mat3x2 identity = Mat3x2::Identity();
	for (const float* pair : { &product._11, &product._12, &product._21, &product._22, &product._31, &product._32 })
	{
		// The distance from _11 serves as the field index, which relies on the six floats lying
		// one after another in declaration order.
		const size_t i = static_cast<size_t>(pair - &product._11);
		EXPECT_NEAR(*pair, (&identity._11)[i], 1e-6f) << "field " << i;
	}

	// A singular matrix is not detected: infinities or NaNs, and no trap.
	const Mat3x2 zeroInverse = Mat3x2{}.inverse();
	for (const float v : { zeroInverse._11, zeroInverse._12, zeroInverse._21, zeroInverse._22, zeroInverse._31,
			 zeroInverse._32 })
	{
		EXPECT_FALSE(std::isfinite(v));
	}
	// The width is a divisor (2 / width), so a zero width yields infinity instead of being
	// rejected.
	EXPECT_FALSE(std::isfinite(Mat3x2::Screen(0, 600)._11));

	// setProduct stores the whole product, so the target may be an operand.
	Mat3x2 m = Skewed;
	const Mat3x2 b = Mat3x2::Rotate(0.4, Float2{ 2, 3 });
	m.setProduct(m, b);
	EXPECT_TRUE(SameBits(m, (Skewed * b)));
	m = Skewed;
	// The product is not commutative, so aliasing is tried in the second position as well. Storing
	// a field before the last read of the operands would spoil the fields computed after it.
	m.setProduct(b, m);
	EXPECT_TRUE(SameBits(m, (b * Skewed)));
	Mat3x2 target{};
	target.setProduct(Skewed, Skewed);
	EXPECT_TRUE(SameBits(target, (Skewed * Skewed)));
	// Bit equality holds here because Skewed has no zero field; adding 0.0f to a -0.0f would lose
	// the sign.
	EXPECT_TRUE(SameBits((Mat3x2::Identity() * Skewed), Skewed));
	EXPECT_TRUE(SameBits((Skewed * Mat3x2::Identity()), Skewed));
}

// The argument type selects the precision of the result: a Vec2 gives a Vec2, while a Float2 or a
// Point gives a Float2. 16777217 is 2^24 + 1, the first positive integer that float cannot hold,
// so it becomes 16777216.
TEST(Mat3x2Members, PointTransformsByPrecision)
{
	// A Vec2 keeps double precision; only the matrix is float.
	EXPECT_EQ(Mat3x2::Identity().transformPoint(Vec2{ 0.1, 0.2 }), (Vec2{ 0.1, 0.2 }));
	EXPECT_EQ(Mat3x2::Identity().transformPoint(Float2{ Vec2{ 0.1, 0.2 } }), (Float2{ 0.1f, 0.2f }));
	// A Point is rounded to float first.
	EXPECT_EQ(Mat3x2::Identity().transformPoint(Point{ 16777217, 3 }), (Float2{ 16777216.0f, 3.0f }));
	EXPECT_EQ(Skewed.transformPoint(Point{ 2, -1 }), Skewed.transformPoint(Float2{ 2, -1 }));
	const Vec2 v = Skewed.transformPoint(Vec2{ 0.1, 0.2 });
	// Plain equality works because the expected sum adds its terms in the same order, x, then y,
	// then the translation; another order could round differently.
	EXPECT_EQ(v.x, ((0.1 * 1.5) + (0.2 * -0.5) + 3.0));
	EXPECT_EQ(v.y, ((0.1 * 0.25) + (0.2 * 2.0) + -4.0));
}

TEST(Mat3x2Members, HashReadsTheBytes)
{
	EXPECT_EQ(Skewed.hash(), Mat3x2(Skewed).hash());
	EXPECT_NE(Mat3x2::Identity().hash(), Mat3x2::Scale(-1).hash());
	// 0.0f and -0.0f are equal under == but differ in their bytes, so matrices whose fields
	// compare equal may still hash differently.
	EXPECT_NE((Mat3x2{ 0, 0, 0, 0, 0, 0 }).hash(), (Mat3x2{ 0, 0, 0, 0, 0, -0.0f }).hash());
}
