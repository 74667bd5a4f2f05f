/*
 * Tests Triangle: construction from corners or as an equilateral shape around a centre, movement,
 * scaling, rotation, measures, outline, polygon conversion, equality and hashing. Coordinates have
 * y pointing down, so a positive turn is clockwise on screen, and several results depend on the
 * order of the corners. In-place methods are checked to return the object itself and to agree with
 * their copying counterparts. Exact equality is used where both sides should take the same
 * arithmetic path, and a tolerance where rounding may differ.
 */
#include <cmath>
#include <limits>
#include <utility>
#include <gtest/gtest.h>
#include "GeometryTestSupport.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"

using namespace vlk;

using test::Inf;
using test::Pi;

namespace
{
	void ExpectTriangleNear(const Vec2 actual, const Vec2 expected)
	{
		test::ExpectNear(actual, expected, 1e-9);
	}
}

TEST(Triangle, Equilateral)
{
	// With side 100 the corners lie 100 / sqrt(3) = 57.735 from the origin. The first points up,
	// to negative y, and the others follow clockwise.
	const Triangle t{ 100, 0 };
	ExpectTriangleNear(t.p0, { 0, -57.73502691896257 });
	ExpectTriangleNear(t.p1, { 50, 28.867513459481287 });
	ExpectTriangleNear(t.p2, { -50, 28.867513459481287 });
	EXPECT_NEAR(t.p0.distanceFrom(t.p1), 100, 1e-9);
	EXPECT_NEAR(t.p1.distanceFrom(t.p2), 100, 1e-9);
	EXPECT_NEAR(t.p2.distanceFrom(t.p0), 100, 1e-9);

	const Circle inscribed = t.getInscribedCircle();
	EXPECT_NEAR(inscribed.x, 0, 1e-9);
	EXPECT_NEAR(inscribed.y, 0, 1e-9);
	// The inscribed radius of an equilateral triangle is side / (2 * sqrt(3)), here about 28.87,
	// half the distance to a corner.
	EXPECT_NEAR(inscribed.r, (100 / (2 * std::sqrt(3.0))), 1e-9);

	// The angle turns the whole triangle.
	ExpectTriangleNear((Triangle{ 100, Pi / 2 }).p0, { 57.73502691896257, 0 });
}

TEST(Triangle, PointInsideDependsOnWinding)
{
	const Triangle clockwise{ 0, 0, 10, 0, 0, 10 };
	// Swapping the last two corners keeps the shape and changes only the winding.
	const Triangle reversed{ 0, 0, 0, 10, 10, 0 };
	struct Case
	{
		Vec2 point;
		bool inClockwise;
		bool inReversed;
	};
	const Case cases[] = {
		{ { 1, 1 }, true, true },
		{ { 6, 6 }, false, false },
		// Points on the edges and corners count only for clockwise corners.
		{ { 5, 0 }, true, false },
		{ { 0, 5 }, true, false },
		{ { 5, 5 }, true, false },
		{ { 0, 0 }, true, false },
		{ { -1, 1 }, false, false },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(ShapeMath::Intersects_Vec2_Triangle(c.point, clockwise), c.inClockwise)
			<< c.point.x << ", " << c.point.y;
		EXPECT_EQ(ShapeMath::Intersects_Vec2_Triangle(c.point, reversed), c.inReversed)
			<< c.point.x << ", " << c.point.y;
		// This overload takes whole-number coordinates; the sample points are whole already, so
		// the conversion changes none of them.
		EXPECT_EQ(detail::PointInTriangle(c.point.asPoint(), clockwise), c.inClockwise);
	}
}

TEST(Triangle, Stretched)
{
	const Triangle t{ 100, 0 };
	const Triangle same = t.stretched(0);
	ExpectTriangleNear(same.p0, t.p0);
	ExpectTriangleNear(same.p1, t.p1);
	ExpectTriangleNear(same.p2, t.p2);

	// Moving every edge out by d grows the inscribed radius by d and keeps the centre.
	const Circle grown = t.stretched(5).getInscribedCircle();
	// The inscribed circle touches all three edges, so its radius and centre show at once whether
	// each edge moved by the same distance.
	EXPECT_NEAR(grown.r, (t.getInscribedCircle().r + 5), 1e-9);
	EXPECT_NEAR(grown.x, 0, 1e-9);
	EXPECT_NEAR(grown.y, 0, 1e-9);
	EXPECT_NEAR(t.stretched(-5).getInscribedCircle().r, (t.getInscribedCircle().r - 5), 1e-9);

	// With the other winding the edges move inwards.
	const Triangle reversed{ t.p0, t.p2, t.p1 };
	// The winding is not corrected first: the same 5 that enlarged t now reduces the radius from
	// about 28.87 to 23.87.
	EXPECT_NEAR(reversed.stretched(5).getInscribedCircle().r, (t.getInscribedCircle().r - 5), 1e-9);

	// Parallel edges have no corner: non-finite, never a crash.
	const Triangle flat{ 0, 0, 10, 0, 20, 0 };
	const Triangle broken = flat.stretched(1);
	// One non-finite coordinate among the first two corners is enough; which one it is stays open.
	EXPECT_FALSE(std::isfinite(broken.p0.x) && std::isfinite(broken.p0.y) && std::isfinite(broken.p1.x) &&
		std::isfinite(broken.p1.y));
}

TEST(Triangle, RotatedAt)
{
	const Triangle t{ 0, 0, 10, 0, 0, 10 };
	// A quarter turn about the origin maps (x, y) to (-y, x), so (10, 0) goes to (0, 10).
	const Triangle r = t.rotatedAt(Vec2{ 0, 0 }, (Pi / 2));
	ExpectTriangleNear(r.p0, { 0, 0 });
	ExpectTriangleNear(r.p1, { 0, 10 });
	ExpectTriangleNear(r.p2, { -10, 0 });
	EXPECT_EQ(t.rotatedAt(3, 4, 1.0), t.rotatedAt(Vec2{ 3, 4 }, 1.0));
}

TEST(Triangle, OutlineAndPolygon)
{
	const Triangle t{ 0, 0, 30, 0, 0, 40 };
	const LineString ring = t.outline(CloseRing::Yes);
	// The closed outline repeats the first corner at its end; the default form leaves it out.
	ASSERT_EQ(ring.size(), 4u);
	EXPECT_EQ(ring.back(), t.p0);
	EXPECT_EQ(t.outline().size(), 3u);

	// Perimeter 30 + 50 + 40: from 20 along the first edge, 20 on, passing p1.
	const LineString piece = t.outline(20, 20);
	// 10 units reach p1, and the other 10 run along the edge of length 50 in direction (-0.6,
	// 0.8), ending at (30 - 6, 0 + 8) = (24, 8).
	ASSERT_EQ(piece.size(), 3u);
	ExpectTriangleNear(piece[0], { 20, 0 });
	ExpectTriangleNear(piece[1], { 30, 0 });
	ExpectTriangleNear(piece[2], { 24, 8 });
	// Backwards from the start: the end of the last edge.
	const LineString back = t.outline(0, -10);
	// The walk covers the distances 110 to 120 of the perimeter. The piece still runs forwards, so
	// the point further back, (0, 10), comes first.
	ASSERT_EQ(back.size(), 2u);
	ExpectTriangleNear(back[0], { 0, 10 });
	ExpectTriangleNear(back[1], { 0, 0 });

	const Polygon p = t.asPolygon();
	ASSERT_TRUE(p);
	EXPECT_EQ(p.num_triangles(), 1u);
	// The corner order is carried over unchanged into the polygon's single triangle.
	EXPECT_EQ(p.indices()[0], (TriangleIndex{ 0, 1, 2 }));
	EXPECT_EQ(p.boundingRect(), (RectF{ 0, 0, 30, 40 }));
	EXPECT_EQ(t.boundingRect(), (RectF{ 0, 0, 30, 40 }));
	// A degenerate triangle is not rejected.
	EXPECT_TRUE((Triangle{ 0, 0, 10, 0, 20, 0 }).asPolygon());
	// A NaN coordinate, unlike a lack of area, gives an empty polygon.
	EXPECT_FALSE((Triangle{ 0, 0, 10, 0, 20, std::numeric_limits<double>::quiet_NaN() }).asPolygon());
}

namespace
{
	/// Within one unit in the last place.
	void ExpectWithinUlp(const double actual, const double expected)
	{
		// nextafter gives the neighbouring double on either side. Both bounds are inclusive, and a
		// NaN fails both.
		EXPECT_GE(actual, std::nextafter(expected, -Inf)) << "expected " << expected;
		EXPECT_LE(actual, std::nextafter(expected, Inf)) << "expected " << expected;
	}

	// Corners are compared index by index, so the same shape starting from another corner does not
	// pass.
	void ExpectSameCorners(const Triangle& actual, const Triangle& expected, const double tolerance)
	{
		test::ExpectNear(actual.p0, expected.p0, tolerance);
		test::ExpectNear(actual.p1, expected.p1, tolerance);
		test::ExpectNear(actual.p2, expected.p2, tolerance);
	}

	// The three sides differ in length and no corner lies at the origin, so mixed-up corners or a
	// skipped offset change the results.
	const Triangle Scalene{ 1, 2, 7, 3, 2, 9 };
}

TEST(Triangle, EquilateralWithoutAngleIsExact)
{
	const double sqrt3 = 1.7320508075688772;
	// The side is 2 * sqrt(3), which puts the top corner 2 above the centre, the base 1 below it
	// and the base corners sqrt(3) to each side.
	const Triangle t{ 3.4641016151377544 };
	EXPECT_EQ(t.p0.x, 0.0);
	ExpectWithinUlp(t.p0.y, -2);
	ExpectWithinUlp(t.p1.x, sqrt3);
	ExpectWithinUlp(t.p1.y, 1);
	ExpectWithinUlp(t.p2.x, -sqrt3);
	// The base must be exactly level, so no rounding step is allowed between these two.
	EXPECT_EQ(t.p1.y, t.p2.y);
	test::ExpectNear(t.centroid(), { 0, 0 }, 1e-15);

	// The angle form agrees up to rounding.
	ExpectSameCorners(t, Triangle{ 3.4641016151377544, 0.0 }, 1e-15);

	// The positioned forms are the same corners moved by the position, without trigonometry.
	const Triangle at{ 10.0, 20.0, 3.4641016151377544 };
	// The factor is 1 / sqrt(3), the ratio of corner distance to side: 20 - 2 = 18 up to rounding.
	EXPECT_EQ(at.p0, (Vec2{ 10, (20 - (3.4641016151377544 * 0.5773502691896257)) }));
	EXPECT_EQ(at.p1, (t.p1 + Vec2{ 10, 20 }));
	EXPECT_EQ(at.p2, (t.p2 + Vec2{ 10, 20 }));
	EXPECT_EQ((Triangle{ Vec2{ 10, 20 }, 3.4641016151377544 }), at);
	test::ExpectNear(at.centroid(), { 10, 20 }, 1e-14);
}

TEST(Triangle, EquilateralWithAngleAndPosition)
{
	const Triangle turned{ 100, (Pi / 3) };
	const Triangle at{ 10, 20, 100, (Pi / 3) };
	EXPECT_EQ(at, turned.movedBy(10, 20));
	EXPECT_EQ((Triangle{ Vec2{ 10, 20 }, 100, (Pi / 3) }), at);
	test::ExpectNear(at.centroid(), { 10, 20 }, 1e-12);
	// A third of a turn maps the corners onto each other.
	ExpectSameCorners(Triangle{ 100, (2 * Pi / 3) },
		Triangle{ Triangle{ 100.0 }.p1, Triangle{ 100.0 }.p2, Triangle{ 100.0 }.p0 }, 1e-12);
}

TEST(Triangle, SettersAndMoves)
{
	Triangle t;
	EXPECT_EQ(&t.set(1, 2, 3, 4, 5, 6), &t);
	EXPECT_EQ(t, (Triangle{ 1, 2, 3, 4, 5, 6 }));
	EXPECT_EQ(t.set(Vec2{ 6, 5 }, Vec2{ 4, 3 }, Vec2{ 2, 1 }), (Triangle{ 6, 5, 4, 3, 2, 1 }));
	EXPECT_EQ(t.set(Scalene), Scalene);

	EXPECT_EQ(Scalene.movedBy(1, -1), (Triangle{ 2, 1, 8, 2, 3, 8 }));
	EXPECT_EQ(Scalene.movedBy(Vec2{ 1, -1 }), Scalene.movedBy(1, -1));
	EXPECT_EQ(&t.moveBy(1, -1), &t);
	// t was already moved once in the line above, so the two moves add up to (2, -2).
	EXPECT_EQ(t.moveBy(Vec2{ 1, -1 }), Scalene.movedBy(2, -2));
}

TEST(Triangle, Centroid)
{
	EXPECT_EQ(Scalene.centroid(), (Vec2{ (10.0 / 3), (14.0 / 3) }));

	// The offset is taken once, so the side vectors stay as they were.
	Triangle t = Scalene;
	EXPECT_EQ(&t.setCentroid(5, 5), &t);
	test::ExpectNear(t.centroid(), { 5, 5 }, 1e-14);
	// A common shift cancels out of each side vector. Taking the centroid again after moving one
	// corner would shift the others differently and show up here.
	for (size_t i = 0; i < 3; ++i)
	{
		test::ExpectNear(t.side(i).vector(), Scalene.side(i).vector(), 1e-14);
	}

	// setCentroid changes its object, so each call works on a temporary copy of the constant.
	EXPECT_EQ(Triangle{ Scalene }.setCentroid(Vec2{ -1, 2 }), Triangle{ Scalene }.setCentroid(-1, 2));
}

TEST(Triangle, RotatedKeepsTheCentroid)
{
	for (const double angle : { 0.5, -2.0, Pi })
	{
		const Triangle r = Scalene.rotated(angle);
		test::ExpectNear(r.centroid(), Scalene.centroid(), 1e-12);
		EXPECT_NEAR(r.area(), Scalene.area(), 1e-12);
		// The comparison is exact: rotated() has to give the same bits of arithmetic as
		// rotatedAt() about the centroid.
		EXPECT_EQ(r, Scalene.rotatedAt(Scalene.centroid(), angle));
	}
}

TEST(Triangle, Scaling)
{
	const Triangle t{ 1, 2, 3, 4, 5, 6 };
	EXPECT_EQ(t.scaled(2), (Triangle{ 2, 4, 6, 8, 10, 12 }));
	EXPECT_EQ(t.scaled(2, -1), (Triangle{ 2, -2, 6, -4, 10, -6 }));
	EXPECT_EQ(t.scaled(Vec2{ 2, -1 }), t.scaled(2, -1));

	const Vec2 pos{ 1, 2 };
	// Each corner becomes pos + (corner - pos) * factor: (3, 4) gives (1 + 2 * 2, 2 + 2 * 2) = (5,
	// 6), and the corner at pos stays put.
	EXPECT_EQ(t.scaledAt(pos, 2), (Triangle{ 1, 2, 5, 6, 9, 10 }));
	// A factor of 0 is accepted and flattens the triangle onto the line y = 2.
	EXPECT_EQ(t.scaledAt(pos, 2, 0), (Triangle{ 1, 2, 5, 2, 9, 2 }));
	EXPECT_EQ(t.scaledAt(pos, Vec2{ 2, 0 }), t.scaledAt(pos, 2, 0));

	struct InPlace
	{
		// A plain function pointer is enough because the lambdas in the table capture nothing.
		Triangle& (*apply)(Triangle&);
		Triangle expected;
	};
	const InPlace cases[] = {
		{ [](Triangle& x) -> Triangle& { return x.scale(2); }, t.scaled(2) },
		{ [](Triangle& x) -> Triangle& { return x.scale(2, -1); }, t.scaled(2, -1) },
		{ [](Triangle& x) -> Triangle& {
			 return x.scale(Vec2{ 2, -1 });
		 },
			t.scaled(2, -1) },
		{ [](Triangle& x) -> Triangle& {
			 return x.scaleAt(Vec2{ 1, 2 }, 2);
		 },
			t.scaledAt(pos, 2) },
		{ [](Triangle& x) -> Triangle& {
			 return x.scaleAt(Vec2{ 1, 2 }, 2, 0);
		 },
			t.scaledAt(pos, 2, 0) },
		{ [](Triangle& x) -> Triangle& {
			 return x.scaleAt(Vec2{ 1, 2 }, Vec2{ 2, 0 });
		 },
			t.scaledAt(pos, 2, 0) },
	};

	for (const InPlace& c : cases)
	{
		// A fresh copy for each case keeps one operation from building on the result of another.
		Triangle x = t;
		EXPECT_EQ(&c.apply(x), &x);
		EXPECT_EQ(x, c.expected);
	}
}

TEST(Triangle, CornersAndSides)
{
	Triangle t = Scalene;
	EXPECT_EQ(t.point(0), t.p0);
	EXPECT_EQ(t.point(2), t.p2);
	// Comparing addresses shows that p() gives access to the stored corner, in the const form too,
	// not to a copy.
	EXPECT_EQ(&t.p(1), &t.p1);
	EXPECT_EQ(&std::as_const(t).p(2), &t.p2);
	t.p(0) = Vec2{ -1, -1 };
	EXPECT_EQ(t.p0, (Vec2{ -1, -1 }));

	// Sides run in corner order and the last leads back to p0; the direction counts, since Line
	// compares its begin and end.
	EXPECT_EQ(Scalene.side(0), (Line{ Scalene.p0, Scalene.p1 }));
	EXPECT_EQ(Scalene.side(1), (Line{ Scalene.p1, Scalene.p2 }));
	EXPECT_EQ(Scalene.side(2), (Line{ Scalene.p2, Scalene.p0 }));

	// Every accessor refuses index 3 and leaves the triangle alone.
	const Triangle before = t;
	test::ExpectOutOfRange([&] { (void)t.point(3); }, "Triangle::point() index out of range");
	test::ExpectOutOfRange([&] { (void)t.side(3); }, "Triangle::side() index out of range");
	test::ExpectOutOfRange([&] { (void)t.p(3); }, "Triangle::p() index out of range");
	// size_t(-1) is the largest index, so it would slip past a check that computes index + 1 or
	// converts to a signed type.
	test::ExpectOutOfRange([&] { (void)std::as_const(t).p(size_t(-1)); }, "Triangle::p() index out of range");
	EXPECT_EQ(t, before);
}

TEST(Triangle, AreaAndPerimeter)
{
	struct Case
	{
		Triangle t;
		double area;
		double perimeter;
	};
	const Case cases[] = {
		{ { 0, 0, 30, 0, 0, 40 }, 600, 120 },
		// The other winding has the same area.
		{ { 0, 0, 0, 40, 30, 0 }, 600, 120 },
		// Collinear and coinciding corners.
		{ { 0, 0, 10, 0, 20, 0 }, 0, 40 },
		{ { 3, 4, 3, 4, 3, 4 }, 0, 0 },
	};

	for (const Case& c : cases)
	{
		// The sides are whole numbers (30, 40 and 50 in the first case), so the results can be
		// compared exactly.
		EXPECT_EQ(c.t.area(), c.area) << c.t.p1.x << ", " << c.t.p1.y;
		EXPECT_EQ(c.t.perimeter(), c.perimeter) << c.t.p1.x << ", " << c.t.p1.y;
	}

	EXPECT_EQ((Triangle{ 3, 4, 3, 4, 3, 4 }).boundingRect(), (RectF{ 3, 4, 0, 0 }));
	EXPECT_NEAR((Triangle{ 2.0 }).area(), std::sqrt(3.0), 1e-15);
}

TEST(Triangle, Lerp)
{
	const Triangle a{ 0, 0, 10, 0, 0, 10 };
	const Triangle b{ 10, 10, 30, 10, 10, 20 };
	EXPECT_EQ(a.lerp(b, 0), a);
	// p1 moves halfway from (10, 0) to (30, 10), to (20, 5).
	EXPECT_EQ(a.lerp(b, 0.5), (Triangle{ 5, 5, 20, 5, 5, 15 }));
	// A factor beyond 1 extrapolates instead of being clamped: p1.x = 10 + 20 * 2 = 50.
	EXPECT_EQ(a.lerp(b, 2), (Triangle{ 20, 20, 50, 20, 20, 30 }));
}

TEST(Triangle, EqualityAndHash)
{
	// The six doubles' little-endian bytes hashed with FNV-1a by an outside tool.
	EXPECT_EQ((Triangle{ 0, 0, 10, 0, 0, 10 }).hash(), 0x3377b065d3155ca5ull);

	// -0.0 equals 0.0 but has a different sign bit. Equal triangles can therefore have different
	// hashes, which matters if they serve as keys.
	const Triangle negativeZero{ -0.0, 0, 10, 0, 0, 10 };
	EXPECT_EQ(negativeZero, (Triangle{ 0, 0, 10, 0, 0, 10 }));
	EXPECT_NE(negativeZero.hash(), (Triangle{ 0, 0, 10, 0, 0, 10 }).hash());

	const Triangle withNaN{ 0, 0, 10, 0, 0, test::NaN };
	EXPECT_FALSE(withNaN == withNaN);
}
