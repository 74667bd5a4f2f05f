// Vec2's and Float2's members beyond the plain arithmetic, each twin in its own precision.
#include <bit>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "GeometryTestSupport.hpp"

using namespace vlk;

namespace
{
	using vlk::test::Inf;
	using vlk::test::NaN;
	using vlk::test::Pi;

	// Comparing bit patterns tells -0.0 from 0.0, which == treats as equal, and lets no rounding
	// difference through.
	[[nodiscard]] bool SameBits(const Vec2 a, const Vec2 b)
	{
		return ((std::bit_cast<uint64>(a.x) == std::bit_cast<uint64>(b.x)) &&
			(std::bit_cast<uint64>(a.y) == std::bit_cast<uint64>(b.y)));
	}

	[[nodiscard]] bool SameBits(const Float2 a, const Float2 b)
	{
		return ((std::bit_cast<uint32>(a.x) == std::bit_cast<uint32>(b.x)) &&
			(std::bit_cast<uint32>(a.y) == std::bit_cast<uint32>(b.y)));
	}
}

TEST(Vec2Members, DivisionByAScalarUsesTheReciprocal)
{
	// Dividing by a scalar multiplies by 1 / 10, which is already rounded, so the last digit
	// differs from the true quotient 0.3 that the component-wise division on the next line gives.
	EXPECT_EQ((Vec2{ 3, 0 } / 10).x, 0.30000000000000004);
	EXPECT_EQ((Vec2{ 3, 0 } / Vec2{ 10, 1 }).x, 0.3);
	Vec2 v{ 3, 0 };
	EXPECT_EQ(&(v /= Vec2{ 10, 2 }), &v);
	EXPECT_EQ(v, (Vec2{ 0.3, 0.0 }));
	EXPECT_EQ(&(v *= Vec2{ 10, 2 }), &v);
	EXPECT_EQ(v.x, 3.0);
	EXPECT_EQ((Vec2{ 2, 3 } * Vec2{ -1, 4 }), (Vec2{ -2, 12 }));

	// Float2 multiplies by the float reciprocal too: 3 * (1/7) in float is not 3 / 7 in float.
	EXPECT_EQ((Float2{ 3, 0 } / 7.0f).x, (3.0f * (1.0f / 7.0f)));
	// Guards the check above: if the two expressions were equal for these numbers, it could not
	// tell multiplication from division.
	EXPECT_NE((3.0f * (1.0f / 7.0f)), (3.0f / 7.0f));
	Float2 f{ 3, 4 };
	EXPECT_EQ(&(f /= 10.0f), &f);
	EXPECT_EQ(f, (Float2{ (3.0f * (1.0f / 10.0f)), (4.0f * (1.0f / 10.0f)) }));
	// Division by another vector is a true division per component, in float as well.
	EXPECT_EQ((Float2{ 3, 4 } / Float2{ 10, 4 }), (Float2{ 0.3f, 1.0f }));
}

TEST(Vec2Members, TestsAndComponents)
{
	struct Case
	{
		// The condition is reduced to a bool before the loop sees it, so this label is the only
		// hint to which case failed.
		const char* what;
		bool actual;
		bool expected;
	};
	// A difference equal to epsilon passes, as |1 - 1.5| = 0.5 in the last row shows, while NaN
	// fails even with an infinite epsilon. Perpendicular vectors have a dot product of 0 and count
	// as neither the same nor the opposite direction.
	const Case cases[] = {
		{ "epsilon inside", (Vec2{ 1, 2 }).epsilonEquals(Vec2{ 1.1, 1.9 }, 0.11), true },
		{ "epsilon outside", (Vec2{ 1, 2 }).epsilonEquals(Vec2{ 1.1, 1.9 }, 0.09), false },
		{ "epsilon NaN", (Vec2{ NaN, 2 }).epsilonEquals(Vec2{ NaN, 2 }, Inf), false },
		{ "same direction", (Vec2{ 1, 1 }).hasSameDirection(Vec2{ 1, 0 }), true },
		{ "perpendicular is not the same direction", (Vec2{ 1, 0 }).hasSameDirection(Vec2{ 0, 1 }), false },
		{ "perpendicular is not opposite", (Vec2{ 1, 0 }).hasOppositeDirection(Vec2{ 0, 1 }), false },
		{ "zero is not opposite", (Vec2{ 0, 0 }).hasOppositeDirection(Vec2{ -1, 0 }), false },
		{ "opposite", (Vec2{ 1, 0 }).hasOppositeDirection(Vec2{ -1, 0.5 }), true },
		{ "-0 is zero", (Vec2{ -0.0, 0 }).isZero(), true },
		{ "NaN", (Vec2{ NaN, 0 }).hasNaN(), true },
		{ "NaN is not zero", (Vec2{ NaN, 0 }).isZero(), false },
		{ "no NaN", (Vec2{ Inf, 0 }).hasNaN(), false },
		{ "Float2 NaN", (Float2{ 0, std::numeric_limits<float>::quiet_NaN() }).hasNaN(), true },
		{ "Float2 epsilon", (Float2{ 1, 2 }).epsilonEquals(Float2{ 1.5f, 2 }, 0.5f), true },
	};

	for (const Case& c : cases)
	{
		EXPECT_EQ(c.actual, c.expected) << c.what;
	}

	const Vec2 v{ 7, -2 };
	EXPECT_EQ(v.elem(0), 7.0);
	EXPECT_EQ(v.elem(1), -2.0);
	// An index past the last component gives 0 and does not throw, unlike Triangle's accessors.
	EXPECT_EQ(v.elem(2), 0.0);
	EXPECT_EQ((Float2{ 7, -2 }).elem(5), 0.0f);
	EXPECT_EQ(v.minComponent(), -2.0);
	EXPECT_EQ(v.maxComponent(), 7.0);
	EXPECT_EQ(v.withX(1), (Vec2{ 1, -2 }));
	EXPECT_EQ(v.withY(1), (Vec2{ 7, 1 }));
	EXPECT_EQ(v.movedBy(1, 2), (Vec2{ 8, 0 }));
	EXPECT_EQ(v.movedBy(Vec2{ 1, 2 }), (Vec2{ 8, 0 }));
	EXPECT_EQ(v.xx(), (Vec2{ 7, 7 }));
	EXPECT_EQ(v.yx(), (Vec2{ -2, 7 }));
	EXPECT_EQ(v.yy(), (Vec2{ -2, -2 }));
	EXPECT_EQ(v.x0(), (Vec2{ 7, 0 }));
	EXPECT_EQ(v.y0(), (Vec2{ -2, 0 }));
	// Appends a zero as the third component; the twin does the same and stays in float.
	EXPECT_EQ(v.xy0(), (Vec3{ 7, -2, 0 }));
	EXPECT_EQ((Float2{ 7, -2 }).xy0(), (Float3{ 7, -2, 0 }));

	Vec2 w = v;
	EXPECT_EQ(&w.set(1, 2), &w);
	EXPECT_EQ(&w.moveBy(1, 1), &w);
	EXPECT_EQ(&w.moveBy(Vec2{ 1, 1 }), &w);
	// The calls add up: (1, 2) set, then (1, 1) added twice.
	EXPECT_EQ(w, (Vec2{ 3, 4 }));
	w.clear();
	EXPECT_EQ(w, (Vec2{ 0, 0 }));
}

TEST(Vec2Members, Metrics)
{
	EXPECT_EQ((Vec2{ 3, -4 }).manhattanLength(), 7.0);
	// |3 - (-1)| + |-4 - 1| = 4 + 5 = 9.
	EXPECT_EQ((Vec2{ 3, -4 }).manhattanDistanceFrom(-1, 1), 9.0);
	EXPECT_EQ((Vec2{ 3, -4 }).manhattanDistanceFrom(Vec2{ 5, -5 }), 3.0);
	EXPECT_EQ((Vec2{ 3, 4 }).distanceFrom(0, 0), 5.0);
	// The squared distance is 2 * 2 + 3 * 3 = 13, with no root taken.
	EXPECT_EQ((Vec2{ 3, 4 }).distanceFromSq(1, 1), 13.0);
	EXPECT_EQ((Vec2{ 3, 4 }).invLength(), 0.2);
	// A zero vector gives infinity, not an error. Multiplying the vector by that would give NaN,
	// so callers have to test for zero first.
	EXPECT_EQ((Vec2{ 0, 0 }).invLength(), Inf);
	EXPECT_EQ((Float2{ 0, 0 }).invLength(), std::numeric_limits<float>::infinity());
	EXPECT_EQ((Float2{ 3, -4 }).manhattanDistanceFrom(Float2{ 5, -5 }), 3.0f);
	EXPECT_EQ((Float2{ 3, 4 }).distanceFrom(Float2{ 0, 0 }), 5.0f);
}

TEST(Vec2Members, LengthChanges)
{
	// A vector exactly as long as the limit is left alone; one of length 10 is halved.
	EXPECT_EQ((Vec2{ 3, 4 }).limitLength(5), (Vec2{ 3, 4 }));
	EXPECT_EQ((Vec2{ 6, 8 }).limitLength(5), (Vec2{ 3, 4 }));
	Vec2 v{ 6, 8 };
	EXPECT_EQ(&v.limitLengthSelf(5), &v);
	EXPECT_EQ(v, (Vec2{ 3, 4 }));
	EXPECT_EQ((Vec2{ 3, 4 }).withLength(10), (Vec2{ 6, 8 }));
	// A zero vector has no direction to stretch, so it stays zero instead of turning into NaN.
	EXPECT_EQ((Vec2{ 0, 0 }).withLength(10), (Vec2{ 0, 0 }));
	// The reciprocal of the length is applied here too: 3 * 0.2 gives 0.6000000000000001, not 0.6.
	EXPECT_EQ((Vec2{ 3, 4 }).normalized(), (Vec2{ 0.6000000000000001, 0.8 }));
	EXPECT_EQ((Float2{ 6, 8 }).limitLength(5), (Float2{ 3, 4 }));
	EXPECT_EQ((Float2{ 3, 4 }).withLength(10), (Float2{ 6, 8 }));

	// The squared length of (1e-200, 0) underflows to 0: normalized leaves it, normalize clears it.
	const Vec2 tiny{ 1e-200, 0.0 };
	// The square would be 1e-400, below the smallest positive double, so the vector looks like
	// zero to a test on lengthSq().
	EXPECT_EQ(tiny.lengthSq(), 0.0);
	EXPECT_TRUE(SameBits(tiny.normalized(), tiny));
	Vec2 cleared = tiny;
	EXPECT_EQ(&cleared.normalize(), &cleared);
	EXPECT_TRUE(SameBits(cleared, Vec2{ 0.0, 0.0 }));

	// The two forms differ even for zero: normalized() hands back the negative zero, while
	// normalize() writes a positive one. Only a bit comparison can show this.
	EXPECT_TRUE(SameBits((Vec2{ -0.0, 0.0 }).normalized(), Vec2{ -0.0, 0.0 }));
	Vec2 negativeZero{ -0.0, 0.0 };
	EXPECT_TRUE(SameBits(negativeZero.normalize(), Vec2{ 0.0, 0.0 }));

	// 1e-30 squared underflows in float but not in double, so this fails if the length is computed
	// in the wider type.
	const Float2 tinyF{ 1e-30f, 0.0f };
	EXPECT_TRUE(SameBits(tinyF.normalized(), tinyF));
	Float2 clearedF = tinyF;
	EXPECT_TRUE(SameBits(clearedF.normalize(), Float2{ 0.0f, 0.0f }));
	// Times the reciprocal of the length, in float.
	const float inverse = (1.0f / std::sqrt(25.0f));
	EXPECT_TRUE(SameBits((Float2{ 3, -4 }).normalized(), Float2{ (3.0f * inverse), (-4.0f * inverse) }));
}

TEST(Vec2Members, ClampedIsClosedAndTestsTheFarEdgeFirst)
{
	const RectF r{ 0, 0, 10, 10 };
	// x = 15 lies beyond the far edge and becomes 10; y = -5 lies before the near edge and becomes
	// 0.
	EXPECT_EQ((Vec2{ 15, -5 }).clamped(r), (Vec2{ 10, 0 }));
	// The far edge belongs to the allowed range, unlike in the rectangle hit tests further down.
	EXPECT_EQ((Vec2{ 10, 10 }).clamped(r), (Vec2{ 10, 10 }));
	EXPECT_EQ((Vec2{ 4, 5 }).clamped(r), (Vec2{ 4, 5 }));
	// A negative width: values beyond the right end go to it, all others to the left end.
	EXPECT_EQ((Vec2{ 5, 5 }).clamped(RectF{ 10, 0, -10, 10 }), (Vec2{ 0, 5 }));
	// Here the left end is 10 and the right end 0. -5 is not beyond the right end, so it is then
	// compared with the left end and raised to 10.
	EXPECT_EQ((Vec2{ -5, 5 }).clamped(RectF{ 10, 0, -10, 10 }), (Vec2{ 10, 5 }));
	Vec2 v{ 15, -5 };
	EXPECT_EQ(&v.clamp(r), &v);
	EXPECT_EQ(v, (Vec2{ 10, 0 }));

	// Float2 rounds the edges from double.
	EXPECT_EQ((Float2{ 15, -5 }).clamped(RectF{ 0.1, 0.1, 0.2, 10 }), (Float2{ static_cast<float>(0.1 + 0.2), 0.1f }));
	// The in-place form must return the object itself and give the same values as the copying one.
	Float2 f{ 15, -5 };
	EXPECT_EQ(&f.clamp(r), &f);
	EXPECT_EQ(f, (Float2{ 10, 0 }));
}

TEST(Vec2Members, RotationAnglesAndProjection)
{
	// (2, 1) turned a quarter about (1, 1) points down from the centre.
	vlk::test::ExpectNear((Vec2{ 2, 1 }).rotatedAt(Vec2{ 1, 1 }, Pi / 2), Vec2{ 1, 2 }, 1e-15);
	// The offset from the centre is (4, -3). The expected sums keep a fixed grouping, because
	// adding the same terms in another order may change the last bit.
	const double s = std::sin(0.3), c = std::cos(0.3);
	EXPECT_TRUE(SameBits((Vec2{ 5, -2 }).rotatedAt(Vec2{ 1, 1 }, 0.3),
		Vec2{ ((1.0 + (4.0 * c)) - (-3.0 * s)), ((1.0 + (4.0 * s)) + (-3.0 * c)) }));
	Vec2 v{ 2, 1 };
	EXPECT_EQ(&v.rotateAt(Vec2{ 1, 1 }, 0.3), &v);

	// The angle runs from this vector to the argument, positive for clockwise on screen: from up
	// to right is a quarter turn, and the reverse is negative.
	EXPECT_EQ((Vec2{ 0, -1 }).getAngle(Vec2{ 1, 0 }), (Pi / 2));
	EXPECT_EQ((Vec2{ 1, 0 }).getAngle(Vec2{ 0, -1 }), (-Pi / 2));
	// A zero vector on either side has no angle, which is reported as NaN rather than 0.
	EXPECT_TRUE(std::isnan((Vec2{ 1, 0 }).getAngle(Vec2{ 0, 0 })));
	EXPECT_TRUE(std::isnan((Float2{ 0, 0 }).getAngle()));
	// Without an argument the angle is measured from straight up, as atan2(x, -y), so pointing
	// right gives a quarter turn.
	EXPECT_EQ((Float2{ 1, 0 }).getAngle(), std::atan2(1.0f, -0.0f));

	EXPECT_EQ((Vec2{ 0, -1 }).getPerpendicularCW(), (Vec2{ 1, 0 }));
	EXPECT_EQ((Vec2{ 0, -1 }).getPerpendicularCCW(), (Vec2{ -1, 0 }));
	EXPECT_EQ((Vec2{ 1, 3 }).getMidpoint(Vec2{ 2, -3 }), (Vec2{ 1.5, 0 }));

	EXPECT_EQ((Vec2{ 2, 3 }).projection(Vec2{ 1, 0 }), (Vec2{ 2, 0 }));
	// The dot product 14 over the squared length 4 gives 3.5, and 3.5 * (0, 2) = (0, 7); the
	// length of the target vector cancels out.
	EXPECT_EQ((Vec2{ 5, 7 }).projection(Vec2{ 0, 2 }), (Vec2{ 0, 7 }));
	// Projecting onto a zero vector gives zero, where the plain formula would divide 0 by 0.
	EXPECT_EQ((Vec2{ 5, 7 }).projection(Vec2{ 0, 0 }), (Vec2{ 0, 0 }));
	EXPECT_EQ((Float2{ 5, 7 }).projection(Float2{ 0, 2 }), (Float2{ 0, 7 }));

	// Angle 0 points up the screen, so a distance of 5 takes y from 1 to -4.
	EXPECT_EQ((Vec2{ 1, 1 }).getPointByAngleAndDistance(0.0, 5.0), (Vec2{ 1, -4 }));
	EXPECT_EQ((Float2{ 1, 1 }).getPointByAngleAndDistance(0.0f, 5.0f), (Float2{ 1, -4 }));
	const Float2 turned = (Float2{ 0, -1 }).rotated(static_cast<float>(Pi / 2));
	// A quarter turn has no exact float value, so the rotated components are only close to 1 and
	// 0.
	EXPECT_NEAR(turned.x, 1.0f, 1e-7f);
	EXPECT_NEAR(turned.y, 0.0f, 1e-7f);
	EXPECT_EQ((Float2{ 0, 10 }).lerp(Float2{ 10, 20 }, 0.25f), (Float2{ 2.5f, 12.5f }));
}

TEST(Vec2Members, ConstantsAndAnchors)
{
	EXPECT_EQ(Vec2::All(), (Vec2{ 1, 1 }));
	EXPECT_EQ(Vec2::All(2.5), (Vec2{ 2.5, 2.5 }));
	EXPECT_EQ(Vec2::UnitX(), (Vec2{ 1, 0 }));
	EXPECT_EQ(Vec2::UnitY(), (Vec2{ 0, 1 }));
	// The argument is a length along the named direction, so Left(2) has a negative x.
	EXPECT_EQ(Vec2::Left(2), (Vec2{ -2, 0 }));
	EXPECT_EQ(Vec2::Right(), (Vec2{ 1, 0 }));
	// Screen up is negative y (unlike Vec3::Up).
	EXPECT_EQ(Vec2::Up(), (Vec2{ 0, -1 }));
	EXPECT_EQ(Vec2::Down(3), (Vec2{ 0, 3 }));

	struct Case
	{
		Vec2 anchor;
		Float2 anchorF;
		Vec2 expected;
	};
	// Anchors are fractions of a box: x runs from 0 at the left to 1 at the right, y from 0 at the
	// top to 1 at the bottom.
	const Case anchors[] = {
		{ Vec2::AnchorCenter(), Float2::AnchorCenter(), { 0.5, 0.5 } },
		{ Vec2::AnchorTopLeft(), Float2::AnchorTopLeft(), { 0, 0 } },
		{ Vec2::AnchorTopCenter(), Float2::AnchorTopCenter(), { 0.5, 0 } },
		{ Vec2::AnchorTopRight(), Float2::AnchorTopRight(), { 1, 0 } },
		{ Vec2::AnchorRightCenter(), Float2::AnchorRightCenter(), { 1, 0.5 } },
		{ Vec2::AnchorBottomRight(), Float2::AnchorBottomRight(), { 1, 1 } },
		{ Vec2::AnchorBottomCenter(), Float2::AnchorBottomCenter(), { 0.5, 1 } },
		{ Vec2::AnchorBottomLeft(), Float2::AnchorBottomLeft(), { 0, 1 } },
		{ Vec2::AnchorLeftCenter(), Float2::AnchorLeftCenter(), { 0, 0.5 } },
	};

	for (const Case& c : anchors)
	{
		EXPECT_EQ(c.anchor, c.expected);
		// 0, 0.5 and 1 are exact in float, so widening must reproduce them without a tolerance.
		EXPECT_EQ(Vec2{ c.anchorF }, c.expected);
	}

	EXPECT_EQ(Float2::Up(2), (Float2{ 0, -2 }));
	EXPECT_EQ(Float2::Left(), (Float2{ -1, 0 }));
	EXPECT_EQ(Float2::All(3), (Float2{ 3, 3 }));
	EXPECT_EQ(Float2::Zero(), (Float2{ 0, 0 }));
	EXPECT_EQ(Float2::One(), (Float2{ 1, 1 }));
}

TEST(Vec2Members, ConversionsBetweenTheTwins)
{
	// Narrowing rounds each component by itself; 1e300 is beyond the range of float and is
	// expected to become infinity.
	const Float2 narrow{ Vec2{ 0.1, 1e300 } };
	EXPECT_EQ(narrow.x, 0.1f);
	EXPECT_EQ(narrow.y, std::numeric_limits<float>::infinity());
	// Widening is exact and does not bring back the lost digits: the result is the float nearest
	// to 0.1.
	EXPECT_EQ(Vec2{ narrow }.x, 0.100000001490116119384765625);
	// Fractions are cut off towards zero, so -1.7 becomes -1, where rounding down would give -2.
	EXPECT_EQ((Float2{ -1.7f, 2.7f }).asPoint(), (Point{ -1, 2 }));
	EXPECT_EQ((Vec2{ 1.5, -2 }).asCircle(3), (Circle{ 1.5, -2, 3 }));
	EXPECT_EQ((Float2{ 1.5f, -2 }).asCircle(3), (Circle{ 1.5, -2, 3 }));
}

TEST(Vec2Members, HashReadsTheBytes)
{
	EXPECT_EQ((Vec2{ 0.0, 0.0 }).hash(), 0x88201fb960ff6465ull);
	// The sign bit of -0.0 changes the hash, although the two vectors compare equal.
	EXPECT_EQ((Vec2{ -0.0, 0.0 }).hash(), 0xd2f570ef13845ae5ull);
	EXPECT_EQ((Vec2{ 1.25, -3 }).hash(), (Vec2{ 1.25, -3 }).hash());
	EXPECT_NE((Float2{ 0.0f, 0.0f }).hash(), (Float2{ -0.0f, 0.0f }).hash());
	// The type does not enter the hash, so values of different types with the same bytes collide.
	EXPECT_EQ((Float2{ 0.0f, 0.0f }).hash(), (Point{ 0, 0 }).hash());
}

TEST(Vec2Members, PointTests)
{
	struct Case
	{
		const char* what;
		bool actual;
		bool expected;
	};
	const Vec2 v{ 10, 5 };
	const Float2 f{ 10, 5 };
	// Limits are tested from both sides. A Vec2 at distance exactly 1 misses, while one at 0.5 and
	// a segment at 0.99 hit. Rectangles include their left edge but not the right or bottom one,
	// and a circle includes its rim: distance 5 hits radius 5 but not 4.9.
	const Case cases[] = {
		{ "point 1 away", v.intersects(Point{ 10, 6 }), false },
		{ "point at 0.5", (Vec2{ 10, 5.5 }).intersects(Point{ 10, 6 }), true },
		{ "Vec2 at distance 1", v.intersects(Vec2{ 11, 5 }), false },
		{ "segment", v.intersects(Line{ 0, 5.99, 20, 5.99 }), true },
		{ "curve", v.intersects(Bezier2{ { 0, 5 }, { 10, 5 }, { 20, 5 } }), true },
		{ "rect right edge", v.intersects(Rect{ 0, 0, 10, 10 }), false },
		{ "rect left edge", v.intersects(Rect{ 10, 0, 10, 10 }), true },
		{ "rectf bottom edge", v.intersects(RectF{ 0, 0, 20, 5 }), false },
		{ "circle rim", v.intersects(Circle{ 10, 0, 5 }), true },
		{ "ellipse", v.intersects(Ellipse{ 10, 5, 1, 1 }), true },
		{ "triangle", v.intersects(Triangle{ { 0, 0 }, { 20, 0 }, { 10, 20 } }), true },
		{ "quad", v.intersects(Quad{ { 0, 0 }, { 20, 0 }, { 20, 4 }, { 0, 4 } }), false },
		{ "Float2 rect left edge", f.intersects(Rect{ 10, 0, 10, 10 }), true },
		{ "Float2 circle", f.intersects(Circle{ 10, 0, 4.9 }), false },
		{ "Float2 segment", f.intersects(Line{ 0, 5.99, 20, 5.99 }), true },
		{ "Float2 Vec2", f.intersects(Vec2{ 10.5, 5 }), true },
	};

	for (const Case& c : cases)
	{
		EXPECT_EQ(c.actual, c.expected) << c.what;
	}
}
