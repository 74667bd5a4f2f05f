// Element access of the curves (checked), the cubic's evaluation order, the hash and the intersection members.
#include <bit>
#include <stdexcept>
#include <string>
#include <utility>
#include <gtest/gtest.h>
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "GeometryTestSupport.hpp"

using namespace vlk;

namespace
{
	using vlk::test::OutOfRangeText;
}

// p(i) has to refer to the member itself, for const and non-const curves alike, so that a write
// through it changes the curve. Both accessors report a bad index under the name point().
TEST(BezierMembers, IndexAccessIsChecked)
{
	Bezier2 q{ { 0, 0 }, { 5, 10 }, { 10, 0 } };
	EXPECT_EQ(q.point(2), (Vec2{ 10, 0 }));
	EXPECT_EQ(&q.p(1), &q.p1);
	q.p(1) = Vec2{ 6, 11 };
	EXPECT_EQ(q.p1, (Vec2{ 6, 11 }));
	const Bezier2& cq = q;
	EXPECT_EQ(&cq.p(0), &q.p0);
	EXPECT_EQ(&cq.p(2), &q.p2);
	EXPECT_EQ(OutOfRangeText([&] { return q.point(3); }), "Bezier2::point() index out of range");
	EXPECT_EQ(OutOfRangeText([&] { return q.p(3); }), "Bezier2::point() index out of range");
	EXPECT_EQ(OutOfRangeText([&] { return cq.p(100); }), "Bezier2::point() index out of range");

	Bezier3 c{ { 0, 0 }, { 1, 2 }, { 3, 4 }, { 5, 6 } };
	EXPECT_EQ(c.point(3), (Vec2{ 5, 6 }));
	EXPECT_EQ(&c.p(3), &c.p3);
	c.p(0).x = -1;
	EXPECT_EQ(c.p0.x, -1.0);
	EXPECT_EQ(OutOfRangeText([&] { return c.point(4); }), "Bezier3::point() index out of range");
	EXPECT_EQ(OutOfRangeText([&] { return std::as_const(c).p(4); }), "Bezier3::point() index out of range");
}

TEST(BezierMembers, CubicEvaluation)
{
	const Bezier3 c{ { 8, -16 }, { 24, 40 }, { -8, 0 }, { 64, 8 } };
	// At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, which gives x = (8 + 72 - 24 + 64) / 8 =
	// 15 and y = (-16 + 120 + 0 + 8) / 8 = 14. These values are exact in binary, so the bits must
	// match whatever the order of the sum.
	const Vec2 mid = c.getPos(0.5);
	const Vec2 expected = ((c.p0 + (c.p1 * 3.0) + (c.p2 * 3.0) + c.p3) / 8.0);
	EXPECT_EQ(std::bit_cast<uint64>(mid.x), std::bit_cast<uint64>(expected.x));
	EXPECT_EQ(std::bit_cast<uint64>(mid.y), std::bit_cast<uint64>(expected.y));
	EXPECT_EQ(c.getPos(0.0), c.p0);
	EXPECT_EQ(c.getPos(1.0), c.p3);

	// The Bernstein weights in the documented order: p1 ((k e) t) + p0 ((e e) e) + p2 ((k t) t) + p3 ((t t) t).
	const Bezier3 r{ { 0.1, 0.7 }, { -1.3, 2.9 }, { 3.7, -0.3 }, { 1.1, 1.9 } };
	// With t = 0.3 the products round, so a different grouping can change the last bit. Rewriting
	// getPos in an algebraically equal form may therefore fail here.
	const double t = 0.3, e = (1.0 - t), k = (3.0 * e);
	const double x = ((((r.p1.x * ((k * e) * t)) + (r.p0.x * ((e * e) * e))) + (r.p2.x * ((k * t) * t))) +
		(r.p3.x * ((t * t) * t)));
	EXPECT_EQ(std::bit_cast<uint64>(r.getPos(t).x), std::bit_cast<uint64>(x));
}

TEST(BezierMembers, HashReadsTheBytes)
{
	const Bezier2 a{ { 1, 2 }, { 3, 4 }, { 5, 6 } };
	EXPECT_EQ(a.hash(), Bezier2(a).hash());
	EXPECT_NE(a.hash(), (Bezier2{ { 1, 2 }, { 3, 4 }, { 5, -6 } }).hash());
	// -0.0 equals 0.0 when compared, yet differs in its sign bit, so curves that compare equal may
	// hash differently.
	EXPECT_NE((Bezier3{}).hash(), (Bezier3{ {}, {}, {}, { -0.0, 0 } }).hash());
}

TEST(BezierMembers, Intersections)
{
	// Here x = 20t and y = (x - 10)² / 10, so the top on screen is (10, 0).
	const Bezier2 arch{ { 0, 10 }, { 10, -10 }, { 20, 10 } };
	struct Case
	{
		const char* what;
		bool actual;
		bool expected;
	};
	// The curve counts as a line, not as a filled area: over x from 8 to 12 it stays at y <= 0.4,
	// so the rect starting at y = 4 lies inside the arch without touching it. The circle around
	// (10, 5) is 5 away from the curve, more than its radius 2.
	const Case cases[] = {
		{ "its start point", arch.intersects(Vec2{ 0, 10 }), true },
		{ "2 away from every point", arch.intersects(Vec2{ 10, 2 }), false },
		{ "integer point on the top", arch.intersects(Point{ 10, 0 }), true },
		{ "segment across", arch.intersects(Line{ 10, -5, 10, 5 }), true },
		{ "segment below", arch.intersects(Line{ 0, 12, 20, 12 }), false },
		{ "rect through the middle", arch.intersects(Rect{ 8, -2, 4, 4 }), true },
		{ "rect inside the arch", arch.intersects(Rect{ 8, 4, 4, 4 }), false },
		{ "rectf around the start", arch.intersects(RectF{ -1, 9, 2, 2 }), true },
		{ "circle on the top", arch.intersects(Circle{ 10, -1, 1.5 }), true },
		{ "circle under the top", arch.intersects(Circle{ 10, 5, 2 }), false },
		{ "ellipse on the end", arch.intersects(Ellipse{ 20, 10, 3, 1 }), true },
		{ "triangle holding the start", arch.intersects(Triangle{ { -2, 8 }, { 2, 8 }, { 0, 12 } }), true },
		{ "quad away", arch.intersects(Quad{ { 30, 0 }, { 40, 0 }, { 40, 10 }, { 30, 10 } }), false },
	};

	for (const Case& c : cases)
	{
		EXPECT_EQ(c.actual, c.expected) << c.what;
	}

	// An S with x = 30t and y = 60t(1 - t)(2t - 1). It crosses (15, 0) and stays within about 5.8
	// of the x axis, which is why the shapes at y = 20 and beyond miss it.
	const Bezier3 s{ { 0, 0 }, { 10, -20 }, { 20, 20 }, { 30, 0 } };
	EXPECT_TRUE(s.intersects(Line{ 15, -10, 15, 10 }));
	EXPECT_FALSE(s.intersects(Line{ 0, 20, 30, 20 }));
	EXPECT_TRUE(s.intersects(Circle{ 30, 0, 0.5 }));
	EXPECT_FALSE(s.intersects(Circle{ 15, 30, 5 }));
	EXPECT_TRUE(s.intersects(Ellipse{ 0, 0, 2, 1 }));
	EXPECT_FALSE(s.intersects(Ellipse{ 0, 30, 2, 1 }));
}
