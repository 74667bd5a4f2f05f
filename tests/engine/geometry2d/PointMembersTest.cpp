// Point's members beyond the plain arithmetic: mixed-type operators, wrapping int32 results, metrics, angles,
// swizzles, constants, hash and the point tests against every shape.
#include <bit>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "GeometryTestSupport.hpp"

using namespace vlk;

namespace
{
	using vlk::test::Pi;

	using vlk::test::Int32Max;
	using vlk::test::Int32Min;
}

TEST(PointMembers, DivisionTruncatesTowardsZero)
{
	struct Case
	{
		Point p;
		int32 n;
		Point expected;
	};
	// Truncation makes -7 / 2 equal -3, where flooring would give -4. In the last row -Int32Min
	// does not fit into int32, and the built-in division would be undefined, so the operator has
	// to handle a divisor of -1 itself and wrap back to Int32Min.
	const Case cases[] = {
		{ { 7, 3 }, 2, { 3, 1 } },
		{ { -7, 3 }, 2, { -3, 1 } },
		{ { 7, -3 }, -2, { -3, 1 } },
		{ { Int32Min, Int32Max }, -1, { Int32Min, -Int32Max } },
	};

	for (const Case& c : cases)
	{
		EXPECT_EQ((c.p / c.n), c.expected) << c.p.x << ", " << c.p.y << " / " << c.n;
		Point q = c.p;
		// Comparing addresses shows that the operator returns the object itself and not a copy,
		// which is what makes chaining work.
		EXPECT_EQ(&(q /= c.n), &q);
		EXPECT_EQ(q, c.expected);
	}

	EXPECT_EQ((Point{ 7, -9 } / Point{ 2, 4 }), (Point{ 3, -2 }));
	// Each component has its own divisor, so the wrapping case must be handled per component: x
	// wraps while y is simply 5 / -5 = -1.
	EXPECT_EQ((Point{ Int32Min, 5 } / Point{ -1, -5 }), (Point{ Int32Min, -1 }));
	// Division by a double or float is true division into the twin type.
	EXPECT_EQ((Point{ 7, 3 } / 2.0), (Vec2{ 3.5, 1.5 }));
	EXPECT_EQ((Point{ 7, 3 } / 2.0f), (Float2{ 3.5f, 1.5f }));
	EXPECT_EQ((Point{ 7, 3 } / Vec2{ 2, 4 }), (Vec2{ 3.5, 0.75 }));
	EXPECT_EQ((Point{ 7, 3 } / Float2{ 2, 4 }), (Float2{ 3.5f, 0.75f }));
}

TEST(PointMembers, MixedOperatorsGiveTheOperandsPrecision)
{
	// x is 2^24 + 1, the first positive integer that float cannot represent; converting it gives
	// 16777216, while double keeps it. The result type thus reveals which precision was used.
	const Point p{ 16777217, -3 };
	// In float the x coordinate rounds first; in double it stays exact.
	EXPECT_EQ((p + Float2{ 0.0f, 0.5f }), (Float2{ 16777216.0f, -2.5f }));
	EXPECT_EQ((p + Vec2{ 0.0, 0.5 }), (Vec2{ 16777217.0, -2.5 }));
	EXPECT_EQ((p - Float2{ 1.0f, 1.0f }), (Float2{ 16777215.0f, -4.0f }));
	EXPECT_EQ((p * 1.0f), (Float2{ 16777216.0f, -3.0f }));
	EXPECT_EQ((p * 1.0), (Vec2{ 16777217.0, -3.0 }));
	EXPECT_EQ((p.movedBy(Float2{ 0.0f, 1.0f })), (p + Float2{ 0.0f, 1.0f }));
	EXPECT_EQ((p.movedBy(Vec2{ 0.5, 1.0 })), (Vec2{ 16777217.5, -2.0 }));

	EXPECT_EQ((Point{ 3, -4 } * Point{ 5, 6 }), (Point{ 15, -24 }));
	EXPECT_EQ((Point{ 3, -4 } * Vec2{ 0.5, 0.25 }), (Vec2{ 1.5, -1.0 }));
	EXPECT_EQ((Point{ 3, -4 } * Float2{ 0.5f, 0.25f }), (Float2{ 1.5f, -1.0f }));
	// The type of the scalar selects the result: an int keeps a Point, a double gives a Vec2 and a
	// float gives a Float2, also with the scalar on the left.
	EXPECT_EQ((2 * Point{ 3, -4 }), (Point{ 6, -8 }));
	EXPECT_EQ((0.5 * Point{ 3, -4 }), (Vec2{ 1.5, -2.0 }));
	EXPECT_EQ((0.5f * Point{ 3, -4 }), (Float2{ 1.5f, -2.0f }));

	Point q{ 3, 4 };
	EXPECT_EQ(&(q *= -2), &q);
	EXPECT_EQ(q, (Point{ -6, -8 }));
}

// These overflow in int32 and must wrap without undefined behaviour (also run under the sanitizers).
TEST(PointMembers, IntegerResultsWrap)
{
	// 2147483647 * 2 = 4294967294, which is -2 modulo 2^32. In the next line the product is 2^31,
	// one more than int32 holds, so it wraps to Int32Min.
	EXPECT_EQ((Point{ Int32Max, 2 }).area(), -2);
	EXPECT_EQ((Point{ Int32Min, -1 }).area(), Int32Min);

	Point p{ 1, 0 };
	EXPECT_EQ(&p.moveBy(Int32Max, 0), &p);
	EXPECT_EQ(p, (Point{ Int32Min, 0 }));
	EXPECT_EQ((Point{ Int32Max, Int32Max }).movedBy(Point{ 1, 2 }), (Point{ Int32Min, (Int32Min + 1) }));

	// The magnitude of Int32Min does not fit into int32 and wraps back to Int32Min, so callers
	// cannot rely on a Manhattan length being non-negative.
	EXPECT_EQ((Point{ Int32Min, 0 }).manhattanLength(), Int32Min);
	EXPECT_EQ((Point{ -3, 4 }).manhattanLength(), 7);
	// The true distance is 4294967295, which wraps to -1. Taking the absolute value of an already
	// wrapped difference would give 1 instead, so the order of these steps matters.
	EXPECT_EQ((Point{ Int32Max, 0 }).manhattanDistanceFrom(Int32Min, 0), -1);
	EXPECT_EQ((Point{ 2, -5 }).manhattanDistanceFrom(Point{ -1, 3 }), 11);

	// Clockwise maps (x, y) to (-y, x) and counterclockwise to (y, -x). Negating Int32Min in the
	// second form must wrap to itself.
	EXPECT_EQ((Point{ Int32Min, 3 }).getPerpendicularCW(), (Point{ -3, Int32Min }));
	EXPECT_EQ((Point{ Int32Min, 3 }).getPerpendicularCCW(), (Point{ 3, Int32Min }));
	EXPECT_EQ((Point{ 0, -1 }).getPerpendicularCW(), (Point{ 1, 0 }));
	EXPECT_EQ((Point{ Int32Max, Int32Min } * Point{ 2, -1 }), (Point{ -2, Int32Min }));
	// Left negates its argument, so Int32Min comes back unchanged, as in the other negations.
	EXPECT_EQ(Point::Left(Int32Min), (Point{ Int32Min, 0 }));
	EXPECT_EQ(Point::Up(3), (Point{ 0, -3 }));

	// The difference wraps in int32 before it is scaled.
	EXPECT_EQ((Point{ Int32Max, 0 }).lerp(Point{ Int32Min, 0 }, 1.0).x, 2147483648.0);
	// Int32Max - (-2) wraps to Int32Min + 1, so the result is -1073741825.5, to the left of both
	// points. Midpoints are meaningful just while the coordinate differences fit into int32.
	EXPECT_EQ((Point{ -2, 0 }).getMidpoint(Point{ Int32Max, 0 }).x, (-2 + (static_cast<double>(Int32Min + 1) * 0.5)));
	// The components become double before they are squared, so this result is large instead of
	// wrapped.
	EXPECT_EQ((Point{ Int32Max, Int32Max }).lengthSq(), (2.0 * Int32Max * static_cast<double>(Int32Max)));
}

TEST(PointMembers, ComponentsSettersAndConstants)
{
	const Point p{ 4, -9 };
	EXPECT_EQ(p.elem(0), 4);
	EXPECT_EQ(p.elem(1), -9);
	// An index past 1 is allowed and yields 0, up to the largest size_t, so callers get no error
	// for a wrong index.
	EXPECT_EQ(p.elem(2), 0);
	EXPECT_EQ(p.elem(std::numeric_limits<size_t>::max()), 0);
	EXPECT_EQ(p.minComponent(), -9);
	EXPECT_EQ(p.maxComponent(), 4);
	EXPECT_EQ(p.withX(1), (Point{ 1, -9 }));
	EXPECT_EQ(p.withY(1), (Point{ 4, 1 }));

	EXPECT_EQ(p.xx(), (Point{ 4, 4 }));
	EXPECT_EQ(p.xy(), p);
	EXPECT_EQ(p.yx(), (Point{ -9, 4 }));
	EXPECT_EQ(p.yy(), (Point{ -9, -9 }));
	// The 0 in these names puts a literal zero into the second component.
	EXPECT_EQ(p.x0(), (Point{ 4, 0 }));
	EXPECT_EQ(p.y0(), (Point{ -9, 0 }));

	Point q = p;
	EXPECT_EQ(&q.set(1, 2), &q);
	EXPECT_EQ(q, (Point{ 1, 2 }));
	EXPECT_EQ(&q.set(p), &q);
	EXPECT_EQ(q, p);
	q.clear();
	EXPECT_TRUE(q.isZero());
	EXPECT_EQ(&q.moveBy(Point{ 2, 3 }), &q);
	EXPECT_EQ(q, (Point{ 2, 3 }));

	EXPECT_EQ(Point::All(), (Point{ 1, 1 }));
	EXPECT_EQ(Point::All(-4), (Point{ -4, -4 }));
	EXPECT_EQ(Point::UnitX(), (Point{ 1, 0 }));
	EXPECT_EQ(Point::UnitY(), (Point{ 0, 1 }));
	EXPECT_EQ(Point::Left(), (Point{ -1, 0 }));
	EXPECT_EQ(Point::Right(2), (Point{ 2, 0 }));
	// The y axis points down, so Up has a negative y and Down a positive one.
	EXPECT_EQ(Point::Up(), (Point{ 0, -1 }));
	EXPECT_EQ(Point::Down(5), (Point{ 0, 5 }));
}

TEST(PointMembers, MetricsAndInterpolation)
{
	const Point p{ 3, 4 };
	EXPECT_EQ(p.length(), 5.0);
	EXPECT_EQ(p.lengthSq(), 25.0);
	EXPECT_EQ(p.distanceFrom(0.0, 0.0), 5.0);
	EXPECT_EQ(p.distanceFrom(Point{ 6, 8 }), 5.0);
	EXPECT_EQ(p.distanceFrom(Float2{ 0.5f, 4.0f }), 2.5);
	EXPECT_EQ(p.distanceFrom(Vec2{ 3.0, 4.5 }), 0.5);
	// The squared distance is 2 * 2 + 3 * 3 = 13. The four overloads must agree exactly, which
	// works because float holds these inputs without rounding.
	EXPECT_EQ(p.distanceFromSq(1.0, 1.0), 13.0);
	EXPECT_EQ(p.distanceFromSq(Point{ 1, 1 }), 13.0);
	EXPECT_EQ(p.distanceFromSq(Float2{ 1, 1 }), 13.0);
	EXPECT_EQ(p.distanceFromSq(Vec2{ 1, 1 }), 13.0);

	// lerp with t = 0.5 is the midpoint.
	EXPECT_EQ(p.getMidpoint(Point{ 4, 9 }), (Vec2{ 3.5, 6.5 }));
	EXPECT_EQ(p.lerp(Point{ 4, 9 }, 0.5), p.getMidpoint(Point{ 4, 9 }));
	EXPECT_EQ(p.getMidpoint(Vec2{ 4, 9 }), (Vec2{ 3.5, 6.5 }));
	EXPECT_EQ(p.getMidpoint(Float2{ 4, 9 }), (Float2{ 3.5f, 6.5f }));
	EXPECT_EQ(p.lerp(Vec2{ 5, 0 }, 0.25), (Vec2{ 3.5, 3.0 }));
	// The Float2 form subtracts in float: 0.1f - 3 is rounded before it is scaled in double.
	const float dx = (0.1f - 3.0f);
	EXPECT_EQ(p.lerp(Float2{ 0.1f, 4.0f }, 0.3).x, static_cast<float>((dx * 0.3) + 3.0));

	const Vec2 reached = (Point{ 1, 1 }).getPointByAngleAndDistance(0.0, 5.0);
	// Angle 0 points up, so a distance of 5 takes y from 1 to -4. The quarter turn below leads to
	// the right and needs a tolerance, because Pi / 2 is itself rounded.
	EXPECT_EQ(reached, (Vec2{ 1.0, -4.0 }));
	vlk::test::ExpectNear((Point{ 1, 1 }).getPointByAngleAndDistance(Pi / 2, 2.0), Vec2{ 3.0, 1.0 }, 1e-15);
}

TEST(PointMembers, AnglesAreClockwiseFromUp)
{
	struct Case
	{
		Point p;
		double angle;
	};
	// The angles fit atan2(x, -y): left gives -Pi / 2 rather than 3 Pi / 2, and straight down
	// gives +Pi rather than -Pi.
	const Case cases[] = {
		{ { 0, -1 }, 0.0 },
		{ { 1, 0 }, (Pi / 2) },
		{ { 0, 1 }, Pi },
		{ { -1, 0 }, (-Pi / 2) },
	};

	for (const Case& c : cases)
	{
		EXPECT_EQ(c.p.getAngle(), c.angle) << c.p.x << ", " << c.p.y;
	}

	// A zero vector has no direction. NaN is returned whichever of the two vectors is zero, so
	// callers must test for it before using the angle.
	EXPECT_TRUE(std::isnan((Point{ 0, 0 }).getAngle()));
	EXPECT_TRUE(std::isnan((Point{ 1, 0 }).getAngle(Vec2{ 0, 0 })));
	EXPECT_TRUE(std::isnan((Point{ 0, 0 }).getAngle(Float2{ 1, 0 })));
	// From up to right is a quarter turn clockwise; the float form computes in float.
	EXPECT_EQ((Point{ 0, -1 }).getAngle(Vec2{ 1, 0 }), (Pi / 2));
	EXPECT_EQ((Point{ 0, -1 }).getAngle(Float2{ 1, 0 }), std::atan2(1.0f, 0.0f));
	// The angle between two vectors is signed: from right to up is a quarter turn
	// counterclockwise, hence negative.
	EXPECT_EQ((Point{ 1, 0 }).getAngle(Vec2{ 0, -1 }), (-Pi / 2));
}

TEST(PointMembers, HashReadsTheBytes)
{
	// Literal hashes pin the result itself, so a change to the algorithm or to the order of the
	// hashed bytes fails here even if equal points still hash alike.
	EXPECT_EQ((Point{ 1, 0 }).hash(), 0x89cd31291d2aefa4ull);
	EXPECT_EQ((Point{ 0, 1 }).hash(), 0x08cd4c29d1e47d34ull);
	EXPECT_EQ((Point{ -5, 7 }).hash(), (Point{ -5, 7 }).hash());
	EXPECT_NE((Point{ -5, 7 }).hash(), (Point{ 7, -5 }).hash());
}

TEST(PointMembers, PointTests)
{
	struct Case
	{
		const char* what;
		// Already computed while the table is built, so the loop below does nothing but compare
		// and name the failing row.
		bool actual;
		bool expected;
	};
	const Point p{ 10, 5 };
	// Worked rows: the circle rim has 3 * 3 + 4 * 4 = 5 * 5, and the ellipse rim lies 3 above the
	// centre with a vertical axis of 3. The cut corner is 18 in squared distance from the corner
	// centre (13, 8), more than 3 * 3 = 9. The collinear triangle lies on y = x / 2, as does (10,
	// 5), so its three edge products are all zero and the point counts as inside although it is
	// far beyond the corners.
	const Case cases[] = {
		{ "equal point", p.intersects(Point{ 10, 5 }), true },
		{ "other point", p.intersects(Point{ 10, 6 }), false },
		{ "Vec2 closer than 1", p.intersects(Vec2{ 10.5, 5.5 }), true },
		{ "Vec2 exactly 1 away", p.intersects(Vec2{ 11.0, 5.0 }), false },
		{ "segment within 1", p.intersects(Line{ 0, 4.01, 20, 4.01 }), true },
		{ "segment 1 away", p.intersects(Line{ 0, 4, 20, 4 }), false },
		{ "segment end counts", p.intersects(Line{ 10.5, 5.5, 30, 30 }), true },
		{ "curve through the point", p.intersects(Bezier2{ { 0, 5 }, { 10, 5 }, { 20, 5 } }), true },
		{ "curve 2 away", p.intersects(Bezier2{ { 0, 7 }, { 10, 7 }, { 20, 7 } }), false },
		{ "rect left edge", p.intersects(Rect{ 10, 0, 5, 10 }), true },
		{ "rect right edge", p.intersects(Rect{ 0, 0, 10, 10 }), false },
		{ "rect bottom edge", p.intersects(Rect{ 0, 0, 20, 5 }), false },
		{ "rectf top edge", p.intersects(RectF{ 0, 5, 20, 5 }), true },
		{ "rectf right edge", p.intersects(RectF{ 0, 0, 10, 10 }), false },
		{ "circle rim", p.intersects(Circle{ 13, 9, 5 }), true },
		{ "circle outside", p.intersects(Circle{ 13, 9, 4.99 }), false },
		{ "ellipse rim", p.intersects(Ellipse{ 10, 8, 1, 3 }), true },
		{ "ellipse with a zero axis", p.intersects(Ellipse{ 10, 5, 0, 3 }), false },
		{ "triangle edge (clockwise)", p.intersects(Triangle{ { 0, 5 }, { 20, 5 }, { 10, 15 } }), true },
		{ "triangle edge (reversed)", p.intersects(Triangle{ { 10, 15 }, { 20, 5 }, { 0, 5 } }), false },
		{ "collinear triangle, beyond its segment", p.intersects(Triangle{ { 0, 0 }, { 2, 1 }, { 4, 2 } }), true },
		{ "quad inside", p.intersects(Quad{ { 5, 0 }, { 15, 0 }, { 15, 10 }, { 5, 10 } }), true },
		{ "quad outside", p.intersects(Quad{ { 11, 0 }, { 15, 0 }, { 15, 10 }, { 11, 10 } }), false },
		{ "round rect corner cut", p.intersects(RoundRect{ 10, 5, 10, 10, 3 }), false },
		{ "round rect inside", p.intersects(RoundRect{ 8, 3, 10, 10, 3 }), true },
		{ "polygon inside", p.intersects(Polygon{ Array<Vec2>{ { 0, 0 }, { 20, 0 }, { 20, 20 }, { 0, 20 } } }), true },
		{ "empty polygon", p.intersects(Polygon{}), false },
	};

	for (const Case& c : cases)
	{
		EXPECT_EQ(c.actual, c.expected) << c.what;
	}
}
