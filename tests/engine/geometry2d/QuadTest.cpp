/*
 * Pins down Quad, four corners p0 to p3 joined in that order, by comparing its results with
 * hand-worked corners. Most tests start from one shared upright rectangle and copy it before
 * changing anything. Much of the behaviour depends on the order of the corners: the opposite
 * winding turns growing into shrinking and excludes points on the border, and renumbering a dart
 * changes its area and what it contains. Other tests cover the conversion to a polygon, walking
 * along the outline, index errors and the byte-based hash.
 */
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include "GeometryTestSupport.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/text/Hash.hpp"

using namespace vlk;

namespace
{
	using test::Pi;

	void ExpectPoints(const LineString& actual, std::initializer_list<Vec2> expected)
	{
		test::ExpectPoints(actual, expected, 1e-12);
	}

	// Corners run (0, 0), (10, 0), (10, 20), (0, 20), which is clockwise with y pointing down. The
	// expected values in the tests rely on this order, not just on the shape.
	const Quad FromRect{ RectF{ 0, 0, 10, 20 } };
}

TEST(Quad, FromRectangles)
{
	EXPECT_EQ(FromRect, (Quad{ 0, 0, 10, 0, 10, 20, 0, 20 }));
	EXPECT_EQ(FromRect.area(), 200.0);
	EXPECT_EQ(FromRect.perimeter(), 60.0);
	EXPECT_EQ(FromRect.boundingRect(), (RectF{ 0, 0, 10, 20 }));
	EXPECT_EQ(Quad{ Rect(0, 0, 10, 20) }, FromRect);

	// The integer sums wrap before they become doubles.
	const Quad wrapped{ Rect{ std::numeric_limits<int32>::max(), 0, 1, 1 } };
	EXPECT_EQ(wrapped.p1.x, -2147483648.0);
}

TEST(Quad, Stretched)
{
	// Each side moves outward by the distance, and the new corners are where neighbouring moved
	// sides meet.
	EXPECT_EQ(FromRect.stretched(1), (Quad{ -1, -1, 11, -1, 11, 21, -1, 21 }));
	EXPECT_EQ(FromRect.stretched(-1), (Quad{ 1, 1, 9, 1, 9, 19, 1, 19 }));

	// The other winding shrinks.
	const Quad reversed{ 0, 0, 0, 20, 10, 20, 10, 0 };
	EXPECT_EQ(reversed.stretched(1), (Quad{ 1, 1, 1, 19, 9, 19, 9, 1 }));

	// Parallel neighbouring sides give non-finite corners.
	const Quad flat{ 0, 0, 5, 0, 10, 0, 5, 0 };
	// All four corners lie on y = 0, so neighbouring sides have no single meeting point. One
	// non-finite coordinate is enough to pass.
	EXPECT_FALSE(std::isfinite(flat.stretched(1).p1.x) && std::isfinite(flat.stretched(1).p1.y));
}

TEST(Quad, Transforms)
{
	const Quad q = FromRect;
	EXPECT_EQ(q.movedBy(1, 2), (Quad{ 1, 2, 11, 2, 11, 22, 1, 22 }));
	EXPECT_EQ(q.movedBy(Vec2{ 1, 2 }), q.movedBy(1, 2));
	EXPECT_EQ(q.scaled(2), (Quad{ 0, 0, 20, 0, 20, 40, 0, 40 }));
	EXPECT_EQ(q.scaled(2, 3), (Quad{ 0, 0, 20, 0, 20, 60, 0, 60 }));
	EXPECT_EQ(q.scaled(Vec2{ 2, 3 }), q.scaled(2, 3));
	EXPECT_EQ(q.scaledAt(Vec2{ 10, 20 }, 0.5), (Quad{ 5, 10, 10, 10, 10, 20, 5, 20 }));
	// Each corner becomes anchor + (corner - anchor) * factor: (0, 0) goes to x = 10 - 10 * 0.5 =
	// 5 and y = 20 - 20 * 2 = -20, while the corner on the anchor stays.
	EXPECT_EQ(q.scaledAt(Vec2{ 10, 20 }, 0.5, 2), (Quad{ 5, -20, 10, -20, 10, 20, 5, 20 }));
	EXPECT_EQ(q.scaledAt(Vec2{ 10, 20 }, Vec2{ 0.5, 2 }), q.scaledAt(Vec2{ 10, 20 }, 0.5, 2));
	EXPECT_EQ(q.lerp(q.movedBy(10, -10), 0.5), q.movedBy(5, -5));
	// The factor is not clamped to 1: 2.0 goes on past the other quad to twice the offset.
	EXPECT_EQ(q.lerp(q.movedBy(10, -10), 2.0), q.movedBy(20, -20));

	Quad m = q;
	// The changing forms return the object itself, so calls can be chained; the address comparison
	// rules out a returned copy.
	EXPECT_EQ(&m.moveBy(1, 2), &m);
	EXPECT_EQ(m, q.movedBy(1, 2));
	EXPECT_EQ(&m.scale(2), &m);
	EXPECT_EQ(&m.scaleAt(Vec2{ 0, 0 }, 0.5), &m);
	// Doubling and halving about the origin are exact in binary floating point, so the corners
	// come back bit for bit.
	EXPECT_EQ(m, q.movedBy(1, 2));
	EXPECT_EQ(&m.set(q), &m);
	EXPECT_EQ(m, q);
	m.set(1, 2, 3, 4, 5, 6, 7, 8);
	EXPECT_EQ(m, (Quad{ 1, 2, 3, 4, 5, 6, 7, 8 }));
	m.set(Vec2{ 0, 0 }, Vec2{ 1, 0 }, Vec2{ 1, 1 }, Vec2{ 0, 1 });
	EXPECT_EQ(m.p3, (Vec2{ 0, 1 }));

	const Quad turned = q.rotatedAt(Vec2{ 0, 0 }, (Pi / 2));
	// A positive angle takes +x towards +y, so (10, 0) lands on (0, 10). The tolerance is needed
	// because cos(Pi / 2) is not exactly 0 in doubles.
	EXPECT_NEAR(turned.p1.x, 0, 1e-12);
	EXPECT_NEAR(turned.p1.y, 10, 1e-12);
	EXPECT_EQ(q.rotatedAt(1, 2, 0.5), q.rotatedAt(Vec2{ 1, 2 }, 0.5));
	EXPECT_EQ((RectF{ 0, 0, 10, 20 }).rotatedAt(Vec2{ 3, 4 }, 0.5), q.rotatedAt(Vec2{ 3, 4 }, 0.5));
}

TEST(Quad, CornersSidesTriangles)
{
	Quad q = FromRect;
	// Side i runs from corner i to the next one, and the last side returns to p0.
	EXPECT_EQ(q.side(3), (Line{ q.p3, q.p0 }));
	// The two triangles share the diagonal p1-p3. Polygon indices and containment tests below rest
	// on the same split.
	EXPECT_EQ(q.triangle(0), (Triangle{ q.p0, q.p1, q.p3 }));
	EXPECT_EQ(q.triangle(1), (Triangle{ q.p3, q.p1, q.p2 }));
	EXPECT_EQ(q.point(2), q.p2);
	// p() gives a reference that can be assigned through, so this changes the quad itself.
	q.p(2) = Vec2{ 7, 7 };
	EXPECT_EQ(q.p2, (Vec2{ 7, 7 }));

	const Quad before = q;
	test::ExpectOutOfRange([&] { (void)q.point(4); }, "Quad::point() index out of range");
	test::ExpectOutOfRange([&] { (void)q.side(4); }, "Quad::side() index out of range");
	test::ExpectOutOfRange([&] { (void)q.triangle(2); }, "Quad::triangle() index out of range");
	test::ExpectOutOfRange([&] { (void)q.p(4); }, "Quad::p() index out of range");
	// The cast selects the const overload, which has to check its index as well.
	test::ExpectOutOfRange([&] { (void)static_cast<const Quad&>(q).p(99); }, "Quad::p() index out of range");
	EXPECT_EQ(q, before);
}

TEST(Quad, Outline)
{
	// Arguments are a start distance from p0 and a length, both along the outline. From 5 to 15
	// the path passes the corner at distance 10 and ends 5 down the second side.
	ExpectPoints(FromRect.outline(5, 10), { { 5, 0 }, { 10, 0 }, { 10, 5 } });
	// A negative start wraps round the perimeter of 60: -5 is 55, which is 15 along the last side,
	// at (0, 5).
	ExpectPoints(FromRect.outline(-5, 10), { { 0, 5 }, { 0, 0 }, { 5, 0 } });
	// A negative length covers the stretch from -5 to 5, and its points are still listed in the
	// forward direction.
	ExpectPoints(FromRect.outline(5, -10), { { 0, 5 }, { 0, 0 }, { 5, 0 } });
	// The length is capped at one full turn, and the start point is repeated at the end.
	ExpectPoints(FromRect.outline(0, 1000), { { 0, 0 }, { 10, 0 }, { 10, 20 }, { 0, 20 }, { 0, 0 } });
	ExpectPoints(FromRect.outline(CloseRing::Yes), { { 0, 0 }, { 10, 0 }, { 10, 20 }, { 0, 20 }, { 0, 0 } });
	EXPECT_EQ(FromRect.outline().size(), 4u);

	// A zero perimeter or a NaN distance gives nothing.
	EXPECT_TRUE((Quad{ 1, 1, 1, 1, 1, 1, 1, 1 }).outline(0, 5).isEmpty());
	EXPECT_TRUE(FromRect.outline(std::numeric_limits<double>::quiet_NaN(), 5).isEmpty());
}

TEST(Quad, AsPolygon)
{
	const Polygon p = FromRect.asPolygon();
	ASSERT_TRUE(p);
	EXPECT_EQ(p.outer().size(), 4u);
	EXPECT_EQ(p.outer()[3], FromRect.p3);
	ASSERT_EQ(p.num_triangles(), 2u);
	EXPECT_EQ(p.indices()[0], (TriangleIndex{ 0, 1, 3 }));
	EXPECT_EQ(p.indices()[1], (TriangleIndex{ 3, 1, 2 }));
	EXPECT_EQ(p.boundingRect(), FromRect.boundingRect());

	// A self-crossing quad passes unchanged.
	const Quad bowTie{ 0, 0, 10, 10, 10, 0, 0, 10 };
	EXPECT_EQ(bowTie.asPolygon().outer()[1], (Vec2{ 10, 10 }));

	// A non-finite corner coordinate, wherever it is, gives the empty polygon.
	for (size_t i = 0; i < 8; ++i)
	{
		for (const double bad : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
		{
			Quad q = FromRect;
			// i / 2 picks the corner and i % 2 the coordinate: i = 5 is p2.y.
			Vec2& corner = q.p(i / 2);
			(((i % 2) == 0) ? corner.x : corner.y) = bad;
			EXPECT_FALSE(q.asPolygon()) << "coordinate " << i << " = " << bad;
		}
	}
}

TEST(Quad, DartAreaAndCornerContainment)
{
	// The reflex corner is p0, so the diagonal p0-p2 lies inside and the triangles on its two
	// sides add up to 50 + 50. The point (0, 5) is in the notch, but the triangle (p0, p1, p3)
	// covers it.
	const Quad dart{ 0, 0, -10, 10, 0, -10, 10, 10 };
	EXPECT_EQ(dart.area(), 100.0);
	EXPECT_TRUE(dart.contains(Vec2{ 0, 5 }));

	const Quad renumbered{ -10, 10, 0, -10, 10, 10, 0, 0 };
	// The same dart numbered from another corner: the diagonal p0-p2 now runs outside the shape,
	// and the unsigned areas 200 and 100 are added. The split along p1-p3 now lies inside, so the
	// notch is no longer covered.
	EXPECT_EQ(renumbered.area(), 300.0);
	EXPECT_FALSE(renumbered.contains(Vec2{ 0, 5 }));
}

TEST(Quad, SidePointsCountOnlyForClockwiseCorners)
{
	const Quad reversed{ 0, 0, 0, 20, 10, 20, 10, 0 };

	// A corner, a point on a side, and the centre. The centre lies on the diagonal p1-p3, a side
	// of both triangles, so the reversed quad misses it although it is well inside; (5, 9.9) below
	// is just off that diagonal.
	for (const Vec2 p : { Vec2{ 0, 0 }, Vec2{ 5, 0 }, Vec2{ 5, 10 } })
	{
		EXPECT_TRUE(FromRect.contains(p)) << p.x << ", " << p.y;
		EXPECT_FALSE(reversed.contains(p)) << p.x << ", " << p.y;
	}

	EXPECT_TRUE(reversed.contains(Vec2{ 5, 9.9 }));
	EXPECT_TRUE(FromRect.intersects(Point{ 10, 20 }));
	EXPECT_FALSE(reversed.intersects(Point{ 10, 20 }));
	EXPECT_TRUE(FromRect.contains(Point{ 3, 3 }));
}

// For a convex quad, corners inside mean that the whole straight-sided shape is inside.
TEST(Quad, ContainsTestsTheCornersOnly)
{
	const Quad q = FromRect;
	EXPECT_TRUE(q.contains(Line{ 1, 1, 9, 19 }));
	EXPECT_FALSE(q.contains(Line{ 1, 1, 11, 19 }));
	EXPECT_TRUE(q.contains(Rect{ 0, 0, 10, 20 }));
	EXPECT_FALSE(q.contains(Rect{ 0, 0, 11, 20 }));
	EXPECT_TRUE(q.contains(RectF{ 1, 1, 8, 18 }));
	// The lower edge is at 1 + 19.5 = 20.5, half a unit too far.
	EXPECT_FALSE(q.contains(RectF{ 1, 1, 8, 19.5 }));
	EXPECT_TRUE(q.contains(Triangle{ 1, 1, 9, 1, 1, 19 }));
	EXPECT_FALSE(q.contains(Triangle{ 1, 1, 9, 1, 1, 21 }));
	EXPECT_TRUE(q.contains(q.stretched(-1)));
	EXPECT_FALSE(q.contains(q.stretched(1)));
}

TEST(Quad, HashIsFnv1aOfTheBytes)
{
	const Quad q = FromRect;
	// Hashing the raw bytes works as long as Quad holds nothing but its coordinates, with no
	// padding.
	EXPECT_EQ(q.hash(), Hash::FNV1a(&q, sizeof(Quad)));
	EXPECT_EQ(q.hash(), Quad{ q }.hash());

	Quad negativeZero = q;
	negativeZero.p0.x = -0.0;
	EXPECT_EQ(negativeZero, q);
	// 0.0 and -0.0 compare equal but differ in their sign bit, so equal quads need not have equal
	// hashes.
	EXPECT_NE(negativeZero.hash(), q.hash());

	Quad withNaN = q;
	withNaN.p3.y = std::numeric_limits<double>::quiet_NaN();
	EXPECT_FALSE(withNaN == withNaN);
}
