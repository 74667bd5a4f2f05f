/*
 * Checks the geometry of Rect and RectF: corner accessors and views, stretching, overlap,
 * rotation, outlines and polygon conversion. Rect does its edge arithmetic in wrapping int32 while
 * centres are doubles, and several tests run the same call on both types to hold them to one
 * result. Rotated corners and outline points go through the two helpers with a fixed tolerance,
 * and the other values are compared exactly. The tests share no state and can run in any order.
 */
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include "GeometryTestSupport.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Triangle.hpp"

using namespace vlk;

using test::Pi;

namespace
{
	// Rotation goes through sine and cosine, and Pi / 2 is itself rounded, so the corners come out
	// a few units in the last place off. The tolerance of 1e-12 suits coordinates of this size,
	// not much larger ones.
	void ExpectRectNear(const Vec2 actual, const Vec2 expected)
	{
		test::ExpectNear(actual, expected, 1e-12);
	}

	void ExpectRectPoints(const LineString& actual, std::initializer_list<Vec2> expected)
	{
		test::ExpectPoints(actual, expected, 1e-12);
	}
}

TEST(Rect, AccessorsAndViews)
{
	Rect r{ 10, 20, 30, 40 };
	EXPECT_EQ(r.tl(), (Point{ 10, 20 }));
	EXPECT_EQ(r.tr(), (Point{ 40, 20 }));
	EXPECT_EQ(r.br(), (Point{ 40, 60 }));
	EXPECT_EQ(r.bl(), (Point{ 10, 60 }));
	EXPECT_EQ(r.center(), (Vec2{ 25, 40 }));
	EXPECT_EQ((Rect{ 0, 0, 3, 5 }).center(), (Vec2{ 1.5, 2.5 }));

	// pos and size view the same fields.
	r.pos = Point{ 1, 2 };
	// Writing through the view changes w alone; h keeps its 40.
	r.size.x = 7;
	EXPECT_EQ(r, (Rect{ 1, 2, 7, 40 }));
	EXPECT_EQ(r.size, (Point{ 7, 40 }));

	// Right and bottom wrap in int32.
	const Rect far{ std::numeric_limits<int32>::max(), 0, 1, 1 };
	// Int32Max + 1 comes round to Int32Min, so the right edge can lie to the left of x. The centre
	// on the next line is formed in double and does not suffer from this.
	EXPECT_EQ(far.rightX(), std::numeric_limits<int32>::min());
	EXPECT_EQ(far.center().x, 2147483647.5);
	EXPECT_EQ(Rect::Empty(), (Rect{ 0, 0, 0, 0 }));
	// The amount applies to both ends of an axis, so the position moves by 1 and the size grows by
	// 2.
	EXPECT_EQ((Rect{ 1, 2, 3, 4 }).stretched(1), (Rect{ 0, 1, 5, 6 }));
	// The components act per axis: x grows by 1 at both ends, while y shrinks by 1 at both ends,
	// from 2..6 to 3..5.
	EXPECT_EQ((Rect{ 1, 2, 3, 4 }).stretched(Point{ 1, -1 }), (Rect{ 0, 3, 5, 2 }));
}

TEST(RectF, EmptyOnlyForZeroSize)
{
	EXPECT_TRUE((RectF{ 0, 0, 0, 5 }).isEmpty());
	EXPECT_TRUE((RectF{ 0, 0, 5, 0 }).isEmpty());
	EXPECT_FALSE((RectF{ 0, 0, -1, 5 }).isEmpty());
	EXPECT_EQ(RectF::Empty(), (RectF{ 0, 0, 0, 0 }));
}

TEST(RectF, StretchedAndViews)
{
	const RectF r{ 10, 20, 30, 40 };
	EXPECT_EQ(r.stretched(2), (RectF{ 8, 18, 34, 44 }));
	EXPECT_EQ(r.stretched(2, -3), (RectF{ 8, 23, 34, 34 }));
	EXPECT_EQ(r.stretched(Vec2{ 2, -3 }), (RectF{ 8, 23, 34, 34 }));
	EXPECT_EQ(r.pos, (Vec2{ 10, 20 }));
	EXPECT_EQ(r.size, (Vec2{ 30, 40 }));
	EXPECT_EQ(r.br(), (Vec2{ 40, 60 }));
	EXPECT_EQ((RectF{ Rect{ 1, 2, 3, 4 } }), (RectF{ 1, 2, 3, 4 }));
	// Conversion cuts towards zero instead of rounding down: -1.9 becomes -1 and -4.5 becomes -4.
	EXPECT_EQ((RectF{ -1.9, 2.9, 3.5, -4.5 }).asRect(), (Rect{ -1, 2, 3, -4 }));
	// FloatRect holds edges, not a size: the right is 0.5 + 2 = 2.5 and the bottom 1 + 3 = 4.
	EXPECT_EQ((RectF{ 0.5, 1, 2, 3 }).asFloatRect(), (FloatRect{ 0.5f, 1, 2.5f, 4 }));
}

TEST(RectF, Overlap)
{
	struct Case
	{
		RectF other;
		RectF overlap;
	};
	const RectF base{ 0, 0, 10, 10 };
	const Case cases[] = {
		{ { 5, 5, 10, 10 }, { 5, 5, 5, 5 } },
		{ { 2, 3, 4, 5 }, { 2, 3, 4, 5 } },
		// Touching rectangles meet in a zero-width rectangle on the shared edge.
		{ { 10, 0, 5, 5 }, { 10, 0, 0, 5 } },
		{ { 0, 10, 5, 5 }, { 0, 10, 5, 0 } },
		{ { 11, 0, 5, 5 }, { 0, 0, 0, 0 } },
		{ { 0, -6, 5, 5 }, { 0, 0, 0, 0 } },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(base.getOverlap(c.other), c.overlap) << c.other.x << ", " << c.other.y;
		// The overlap must not depend on which rectangle is asked, so the same row is checked both
		// ways round.
		EXPECT_EQ(c.other.getOverlap(base), c.overlap) << c.other.x << ", " << c.other.y;
	}
}

TEST(RectF, IntersectsPointIsHalfOpen)
{
	const RectF r{ 0, 0, 10, 10 };
	EXPECT_TRUE(r.intersects(Vec2{ 0, 0 }));
	EXPECT_TRUE(r.intersects(Vec2{ 9.999, 5 }));
	EXPECT_FALSE(r.intersects(Vec2{ 10, 5 }));
	EXPECT_FALSE(r.intersects(Vec2{ 5, 10 }));
	EXPECT_FALSE(r.intersects(Vec2{ -0.001, 5 }));
}

TEST(RectF, RotationMakesAQuad)
{
	// The turn is about the centre (5, 10) and clockwise on screen. The top-left corner lies at
	// (-5, -10) from it, which turns into (10, -5) and so lands on (15, 5). The corners keep their
	// numbering and are not sorted again.
	const Quad q = (RectF{ 0, 0, 10, 20 }).rotated(Pi / 2);
	ExpectRectNear(q.p0, { 15, 5 });
	ExpectRectNear(q.p1, { 15, 15 });
	ExpectRectNear(q.p2, { -5, 15 });
	ExpectRectNear(q.p3, { -5, 5 });

	// About a corner, the corner stays.
	const Quad a = (RectF{ 0, 0, 10, 20 }).rotatedAt(Vec2{ 0, 0 }, (Pi / 2));
	ExpectRectNear(a.p0, { 0, 0 });
	ExpectRectNear(a.p1, { 0, 10 });
	ExpectRectNear(a.p2, { -20, 10 });
	// Exact equality works here because both overloads have to reach the same arithmetic with the
	// same numbers.
	EXPECT_EQ((RectF{ 0, 0, 10, 20 }).rotatedAt(3, 4, 0.5), (RectF{ 0, 0, 10, 20 }).rotatedAt(Vec2{ 3, 4 }, 0.5));

	// The integer rectangle turns the same way.
	EXPECT_EQ((Rect{ 0, 0, 10, 20 }).rotated(0.3), (RectF{ 0, 0, 10, 20 }).rotated(0.3));
	EXPECT_EQ((Rect{ 0, 0, 10, 20 }).rotatedAt(1, 2, 0.3), (RectF{ 0, 0, 10, 20 }).rotatedAt(1, 2, 0.3));
}

TEST(RectF, OutlineRing)
{
	const RectF r{ 0, 0, 10, 20 };
	ExpectRectPoints(r.outline(), { { 0, 0 }, { 10, 0 }, { 10, 20 }, { 0, 20 } });
	const LineString closed = r.outline(CloseRing::Yes);
	// Stops the test before front() and back() are used on a ring of the wrong length. Closing
	// adds the first point once more, giving five.
	ASSERT_EQ(closed.size(), 5u);
	EXPECT_EQ(closed.back(), closed.front());
	ExpectRectPoints(
		(Rect{ 0, 0, 10, 20 }).outline(CloseRing::Yes), { { 0, 0 }, { 10, 0 }, { 10, 20 }, { 0, 20 }, { 0, 0 } });
}

TEST(RectF, PerimeterWalk)
{
	// Distances run clockwise from the top-left corner over a perimeter of 40: the top is 0 to 10,
	// the right 10 to 20, the bottom 20 to 30 and the left 30 to 40.
	const RectF square{ 0, 0, 10, 10 };

	// A negative length runs backwards: 35 units along the perimeter up to the top-left corner.
	ExpectRectPoints(square.outline(0, -5), { { 0, 5 }, { 0, 0 } });
	ExpectRectPoints(square.outline(5, 10), { { 5, 0 }, { 10, 0 }, { 10, 5 } });
	// Beyond one lap the walk is cut to one lap and passes every corner.
	ExpectRectPoints(square.outline(5, 100), { { 5, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, 0 }, { 5, 0 } });
	// A start on a corner repeats that corner.
	ExpectRectPoints(square.outline(10, 5), { { 10, 0 }, { 10, 0 }, { 10, 5 } });
	// A zero length gives the point twice.
	ExpectRectPoints(square.outline(12, 0), { { 10, 2 }, { 10, 2 } });
	// A distance beyond the perimeter wraps round; a negative one counts back from the end.
	ExpectRectPoints(square.outline(45, 2), { { 5, 0 }, { 7, 0 } });
	// -5 counts as 35, which is (0, 5) on the left side; walking 2 further goes up to (0, 3).
	ExpectRectPoints(square.outline(-5, 2), { { 0, 5 }, { 0, 3 } });

	// A zero perimeter has no start point.
	EXPECT_TRUE((RectF{ 3, 3, 0, 0 }).outline(0, 5).isEmpty());
	// A NaN distance has no place on the perimeter either and gives an empty line string.
	EXPECT_TRUE(square.outline(std::numeric_limits<double>::quiet_NaN(), 5).isEmpty());

	ExpectRectPoints((Rect{ 0, 0, 10, 10 }).outline(0, -5), { { 0, 5 }, { 0, 0 } });
}

TEST(RectF, AsPolygon)
{
	const Polygon p = (RectF{ 1, 2, 10, 20 }).asPolygon();
	ASSERT_TRUE(p);
	EXPECT_EQ(p.outer().size(), 4u);
	EXPECT_EQ(p.outer()[0], (Vec2{ 1, 2 }));
	EXPECT_EQ(p.outer()[2], (Vec2{ 11, 22 }));
	EXPECT_EQ(p.boundingRect(), (RectF{ 1, 2, 10, 20 }));
	ASSERT_EQ(p.num_triangles(), 2u);
	// Index 2, the bottom-right corner, appears only in the second triangle; both share the
	// diagonal from 1 to 3, the same split that triangle() uses.
	EXPECT_EQ(p.indices()[0], (TriangleIndex{ 0, 1, 3 }));
	EXPECT_EQ(p.indices()[1], (TriangleIndex{ 3, 1, 2 }));
	// The first fixed triangle is top-left, top-right, bottom-left.
	EXPECT_EQ(p.triangle(0), (Triangle{ 1, 2, 11, 2, 1, 22 }));

	for (const RectF& empty :
		{ RectF{ 0, 0, 0, 5 }, RectF{ 0, 0, 5, -1 }, RectF{ 0, 0, std::numeric_limits<double>::quiet_NaN(), 5 } })
	{
		// Any size that is not greater than zero, NaN included, gives an empty polygon. This is
		// stricter than isEmpty(), which accepts negative sizes.
		EXPECT_FALSE(empty.asPolygon());
	}

	EXPECT_EQ((Rect{ 1, 2, 10, 20 }).asPolygon().outer(), p.outer());
	EXPECT_FALSE((Rect{ 1, 2, -10, 20 }).asPolygon());
}
