/*
 * Checks the geometry of Circle and Ellipse: conversion to polygons, setters, measures,
 * interpolation, containment, hashing and the handling of NaN and infinity. The polygon tests look
 * at vertex positions, vertex and triangle counts and winding, with two helpers doing the repeated
 * comparisons. Angles start at the top and grow clockwise on a screen whose y axis points down,
 * and the expected points depend on that. Values that follow from plain arithmetic are compared
 * exactly, while points found through angles get a tolerance.
 */
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include "GeometryTestSupport.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/RectF.hpp"

using namespace vlk;

namespace
{
	using test::Inf;
	using test::Pi;
	using vlk::test::NaN;

	// The default tolerance suits polygon vertices; the closing points of a full ring pass a wider
	// one.
	void ExpectEllipseNear(const Vec2 actual, const Vec2 expected, const double tolerance = 1e-5)
	{
		test::ExpectNear(actual, expected, tolerance);
	}

	/// Every triangle of the polygon turns clockwise on screen (y down) and indexes an existing vertex.
	void ExpectClockwiseTriangles(const Polygon& polygon)
	{
		// The indices are checked with ASSERT before they are used, since a bad one would read
		// past the end of the ring. A failed ASSERT leaves only this helper, and the calling test
		// carries on.
		for (size_t i = 0; i < polygon.num_triangles(); ++i)
		{
			const TriangleIndex t = polygon.indices()[i];
			ASSERT_LT(t.i0, polygon.vertices().size());
			ASSERT_LT(t.i1, polygon.vertices().size());
			ASSERT_LT(t.i2, polygon.vertices().size());
			// Indices into vertices() are used on outer() here, which works for polygons without
			// holes, where both list the same points.
			const Vec2 a = polygon.outer()[t.i0], b = polygon.outer()[t.i1], c = polygon.outer()[t.i2];
			// A turn of zero is accepted, so a triangle with no area does not fail the check.
			EXPECT_GE(test::ScreenTurn(a, b, c), 0.0) << "triangle " << i;
		}
	}
}

TEST(Circle, FieldsAndCenterView)
{
	Circle c{ 1, 2, 3 };
	EXPECT_EQ(c.center, (Vec2{ 1, 2 }));
	// Assigning the centre must change x and y together and leave the radius at 3.
	c.center = Vec2{ 4, 5 };
	EXPECT_EQ(c, (Circle{ 4, 5, 3 }));
	EXPECT_EQ((Point{ 3, 4 }).asCircle(2), (Circle{ 3, 4, 2 }));
	EXPECT_EQ(Ellipse{ c }, (Ellipse{ 4, 5, 3, 3 }));
}

TEST(Circle, WholePolygon)
{
	// A quality below 3 is raised to 3, the fewest points that enclose an area.
	const Polygon three = (Circle{ 0, 0, 10 }).asPolygon(0);
	ASSERT_EQ(three.outer().size(), 3u);
	ExpectEllipseNear(three.outer()[0], { 0, -10 });
	EXPECT_EQ(three.num_triangles(), 1u);

	const Polygon p = (Circle{ 5, 7, 10 }).asPolygon();
	ASSERT_EQ(p.outer().size(), 24u);
	// A convex ring of n points splits into n - 2 triangles, here 24 - 2 = 22.
	EXPECT_EQ(p.num_triangles(), 22u);
	ExpectEllipseNear(p.outer()[0], { 5, -3 });
	// A quarter of the way round, clockwise on screen: the right-hand point.
	ExpectEllipseNear(p.outer()[6], { 15, 7 });
	ExpectClockwiseTriangles(p);
	EXPECT_NEAR(p.boundingRect().x, -5, 1e-5);
	EXPECT_NEAR(p.boundingRect().w, 20, 1e-5);
	// The float vertices must be the double outline converted point by point, in the same order.
	EXPECT_EQ(p.vertices()[6], Float2{ p.outer()[6] });

	// 65,536 vertices still fit 16-bit indices, one more does not.
	EXPECT_EQ((Circle{ 0, 0, 10 }).asPolygon(65536).outer().size(), 65536u);
	// The highest 16-bit index is 65,535, so 65,537 points cannot be addressed and the result is
	// an empty polygon, which tests as false.
	EXPECT_FALSE((Circle{ 0, 0, 10 }).asPolygon(65537));
	EXPECT_FALSE((Circle{ 0, 0, 0 }).asPolygon());
	EXPECT_FALSE((Circle{ NaN, 0, 10 }).asPolygon());
	EXPECT_FALSE((Circle{ 0, 0, std::numeric_limits<double>::infinity() }).asPolygon());
}

// A pie stores the centre first and then the rim points clockwise. A zero sweep, a zero radius or
// a NaN angle gives an empty polygon. In the count formula below, a size of 20 gives int((20 *
// 0.225 + 18) * 0.5) = 11 rim points, which with the centre makes the 12 expected for quality 48.
TEST(Circle, PiePolygon)
{
	const Circle c{ 0, 0, 10 };
	EXPECT_FALSE(c.pieAsPolygon(0, 0));
	EXPECT_FALSE((Circle{ 0, 0, 0 }).pieAsPolygon(0, 1));
	EXPECT_FALSE(c.pieAsPolygon(NaN, 1));

	// A negative sweep covers [start + angle, start], still walked clockwise: from the left point to the top.
	const Polygon pie = c.pieAsPolygon(0, -Pi / 2);
	// Makes sure there are points to index before the checks below read them.
	ASSERT_GE(pie.outer().size(), 4u);
	ExpectEllipseNear(pie.outer()[0], { 0, 0 });
	ExpectEllipseNear(pie.outer()[1], { -10, 0 });
	ExpectEllipseNear(pie.outer().back(), { 0, -10 });
	// Segments of a quarter sweep at size 10: int(min(255, 10 * 0.225 + 18) * 0.5) = 10 points after the centre.
	EXPECT_EQ(pie.outer().size(), 11u);
	// Ten rim points form nine neighbouring pairs, and each pair makes one triangle with the
	// centre.
	EXPECT_EQ(pie.num_triangles(), 9u);
	ExpectClockwiseTriangles(pie);
	EXPECT_NEAR(pie.boundingRect().x, -10, 1e-5);
	EXPECT_NEAR(pie.boundingRect().y, -10, 1e-5);

	// The quality scales the size the count is taken for.
	EXPECT_EQ(c.pieAsPolygon(0, Pi / 2, 48).outer().size(), 12u);
	EXPECT_EQ(c.pieAsPolygon(0, Pi / 2, 2).outer().size(), c.pieAsPolygon(0, Pi / 2, 3).outer().size());

	// More than a turn is clamped to one turn.
	EXPECT_EQ(c.pieAsPolygon(0, 100).outer().size(), c.pieAsPolygon(0, 2 * Pi).outer().size());
}

TEST(Circle, ArcPolygon)
{
	// Five inwards and five outwards from radius 50 put the two edges at radii 45 and 55.
	const Polygon ring = (Circle{ 0, 0, 50 }).arcAsPolygon(0, 2 * Pi, 5, 5);
	const size_t count = ring.outer().size();
	ASSERT_GE(count, 8u);
	// Both edges must have the same number of points, or halving the count would not find where
	// the inner edge starts.
	ASSERT_EQ((count % 2), 0u);
	const size_t n = (count / 2);
	// The outer edge runs forwards from the top and closes on the top again; the inner edge is stored backwards.
	ExpectEllipseNear(ring.outer()[0], { 0, -55 });
	ExpectEllipseNear(ring.outer()[n - 1], { 0, -55 }, 1e-4);
	ExpectEllipseNear(ring.outer()[count - 1], { 0, -45 });
	ExpectEllipseNear(ring.outer()[n], { 0, -45 }, 1e-4);
	// The n points of each edge bound n - 1 strips, and each strip is two triangles.
	EXPECT_EQ(ring.num_triangles(), (2 * (n - 1)));
	ExpectClockwiseTriangles(ring);
	EXPECT_FALSE((Circle{ 0, 0, 50 }).arcAsPolygon(0, 0, 5, 5));
	EXPECT_FALSE((Circle{ 0, 0, 50 }).arcAsPolygon(0, 1, NaN, 5));
}

TEST(Ellipse, Polygon)
{
	// Four points fall exactly on the ends of the axes, so a swapped a and b would show at once.
	const Polygon p = (Ellipse{ 0, 0, 20, 10 }).asPolygon(4);
	ASSERT_EQ(p.outer().size(), 4u);
	ExpectEllipseNear(p.outer()[0], { 0, -10 });
	ExpectEllipseNear(p.outer()[1], { 20, 0 });
	ExpectEllipseNear(p.outer()[2], { 0, 10 });
	ExpectEllipseNear(p.outer()[3], { -20, 0 });
	EXPECT_EQ(p.num_triangles(), 2u);
	EXPECT_EQ(p.boundingRect().y, -10.0);
	EXPECT_NEAR(p.boundingRect().x, -20, 1e-5);
	EXPECT_NEAR(p.boundingRect().w, 40, 1e-5);
	EXPECT_NEAR(p.boundingRect().h, 20, 1e-5);
	ExpectClockwiseTriangles(p);

	// One zero axis is enough to give an empty polygon, and so is a NaN centre or an infinite
	// axis.
	EXPECT_FALSE((Ellipse{ 0, 0, 10, 0 }).asPolygon());
	EXPECT_FALSE((Ellipse{ 0, 0, 0, 10 }).asPolygon());
	EXPECT_FALSE((Ellipse{ 0, NaN, 10, 10 }).asPolygon());
	EXPECT_FALSE((Ellipse{ 0, 0, 10, std::numeric_limits<double>::infinity() }).asPolygon());
	EXPECT_FALSE((Ellipse{ 0, 0, 10, 10 }).asPolygon(65537));
	EXPECT_EQ((Ellipse{ 0, 0, 10, 10 }).asPolygon(1).outer().size(), 3u);
}

TEST(Circle, SettersAndMoves)
{
	// The same circle is carried through all the setters, so each expected value also shows what
	// the setter left alone: the radius 9 from set(Circle) survives every later move of the
	// centre.
	Circle c{ 5.0 };
	EXPECT_EQ(c, (Circle{ 0, 0, 5 }));
	EXPECT_EQ(&c.set(1, 2, 3), &c);
	EXPECT_EQ(c, (Circle{ 1, 2, 3 }));
	EXPECT_EQ(c.set(Vec2{ 4, 5 }, 6), (Circle{ 4, 5, 6 }));
	EXPECT_EQ(c.set(Circle{ 7, 8, 9 }), (Circle{ 7, 8, 9 }));
	EXPECT_EQ(c.setCenter(1, 1), (Circle{ 1, 1, 9 }));
	EXPECT_EQ(c.setCenter(Vec2{ 2, 2 }), (Circle{ 2, 2, 9 }));
	EXPECT_EQ(c.setPos(3, 3), (Circle{ 3, 3, 9 }));
	EXPECT_EQ(c.setPos(Vec2{ 4, 4 }), (Circle{ 4, 4, 9 }));
	EXPECT_EQ(&c.setR(-2), &c);
	// A negative radius is stored as given, neither clamped nor made positive.
	EXPECT_EQ(c.r, -2.0);

	const Circle m{ 10, 20, 5 };
	EXPECT_EQ(m.movedBy(1, -2), (Circle{ 11, 18, 5 }));
	EXPECT_EQ(m.movedBy(Vec2{ 1, -2 }), (Circle{ 11, 18, 5 }));
	Circle moving = m;
	EXPECT_EQ(&moving.moveBy(1, -2), &moving);
	// This move starts from the result of the one before, so the offset has been applied twice: 10
	// + 2 = 12 and 20 - 4 = 16.
	EXPECT_EQ(moving.moveBy(Vec2{ 1, -2 }), (Circle{ 12, 16, 5 }));
}

TEST(Circle, Measures)
{
	const Circle c{ 10, 20, 5 };
	// With y pointing down, the top is the centre's y less the radius: 20 - 5 = 15.
	EXPECT_EQ(c.top(), (Vec2{ 10, 15 }));
	EXPECT_EQ(c.right(), (Vec2{ 15, 20 }));
	EXPECT_EQ(c.bottom(), (Vec2{ 10, 25 }));
	EXPECT_EQ(c.left(), (Vec2{ 5, 20 }));
	EXPECT_EQ(c.horizontalDiameter(), (Line{ 5, 20, 15, 20 }));
	EXPECT_EQ(c.verticalDiameter(), (Line{ 10, 15, 10, 25 }));
	EXPECT_EQ(c.boundingRect(), (RectF{ 5, 15, 10, 10 }));

	EXPECT_DOUBLE_EQ((Circle{ 2.0 }).area(), (4 * Pi));
	EXPECT_DOUBLE_EQ((Circle{ 2.0 }).perimeter(), (4 * Pi));
	// A negative radius is used as stored: squared for the area, as it is for the perimeter.
	EXPECT_DOUBLE_EQ((Circle{ -2.0 }).area(), (4 * Pi));
	// The perimeter is linear in r, so it keeps the sign: 2 * Pi * -2 = -4 * Pi.
	EXPECT_DOUBLE_EQ((Circle{ -2.0 }).perimeter(), (-4 * Pi));

	// Angle 0 is the top and the angle grows clockwise on screen.
	EXPECT_EQ(c.getPointByAngle(0), c.top());
	// Pi is rounded in a double, so the sine and cosine at these angles miss 0 slightly and need a
	// tolerance. Angle 0 above is exact.
	test::ExpectNear(c.getPointByAngle(Pi / 2), c.right(), 1e-12);
	test::ExpectNear(c.getPointByAngle(Pi), c.bottom(), 1e-12);
	test::ExpectNear(c.getPointByAngle(-Pi / 2), c.left(), 1e-12);
}

TEST(Circle, StretchedAndScaled)
{
	const Circle c{ 3, 4, 5 };
	// Stretching adds to the radius, 5 - 5 = 0, whereas scaling multiplies it. Both leave the
	// centre in place.
	EXPECT_EQ(c.stretched(-5), (Circle{ 3, 4, 0 }));
	EXPECT_EQ(c.stretched(1), (Circle{ 3, 4, 6 }));
	// Separate amounts for x and y return an Ellipse, because the two axes may then differ: 5 + 1
	// = 6 and 5 - 1 = 4.
	EXPECT_EQ(c.stretched(1, -1), (Ellipse{ 3, 4, 6, 4 }));
	EXPECT_EQ(c.scaled(2), (Circle{ 3, 4, 10 }));
	EXPECT_EQ(c.scaled(2, 3), (Ellipse{ 3, 4, 10, 15 }));
	EXPECT_EQ((Circle{ 0, 0, 1 }).scaled(2, 3), (Ellipse{ 0, 0, 2, 3 }));
}

TEST(Circle, Lerp)
{
	const Circle a{ 0, 10, 2 };
	const Circle b{ 10, 0, 4 };
	EXPECT_EQ(a.lerp(b, 0), a);
	EXPECT_EQ(a.lerp(b, 1), b);
	EXPECT_EQ(a.lerp(b, 0.5), (Circle{ 5, 5, 3 }));
	// t is not clamped.
	EXPECT_EQ(a.lerp(b, 2), (Circle{ 20, -10, 6 }));
	// Going backwards shrinks the radius too: 2 + (4 - 2) * -1 = 0.
	EXPECT_EQ(a.lerp(b, -1), (Circle{ -10, 20, 0 }));
}

TEST(Circle, TouchingAndNestedCircles)
{
	const Circle c{ 0, 0, 5 };
	// Touching counts as intersecting: the centres are 8 apart and the radii add up to 5 + 3 = 8.
	EXPECT_TRUE(c.intersects(Circle{ 8, 0, 3 }));
	EXPECT_FALSE(c.intersects(Circle{ 8.000001, 0, 3 }));
	// The boundary is inclusive, so a circle contains itself.
	EXPECT_TRUE(c.contains(c));
	EXPECT_TRUE(c.contains(Circle{ 0, 0, 2 }));
	EXPECT_FALSE(c.contains(Circle{ 0, 0, 6 }));
	// The point lies exactly on the rim, as 3 * 3 + 4 * 4 = 5 * 5.
	EXPECT_TRUE(c.intersects(Vec2{ 3, 4 }));
	EXPECT_TRUE(c.contains(Vec2{ 3, 4 }));
}

TEST(Ellipse, Constructors)
{
	struct Case
	{
		// Printed on failure, since the loop reports the same source line for every row.
		const char* name;
		Ellipse actual;
		Ellipse expected;
	};
	// A single number sets both axes, a lone centre leaves them at zero, and a rectangle gives its
	// middle and half its sides: (10 + 40 / 2, 20 + 20 / 2) = (30, 30) with axes 20 and 10.
	const Case cases[] = {
		{ "r", Ellipse{ 5.0 }, Ellipse{ 0, 0, 5, 5 } },
		{ "a, b", Ellipse{ 5.0, 6.0 }, Ellipse{ 0, 0, 5, 6 } },
		{ "x, y, r", Ellipse{ 1.0, 2.0, 5.0 }, Ellipse{ 1, 2, 5, 5 } },
		{ "center", Ellipse{ Vec2{ 1, 2 } }, Ellipse{ 1, 2, 0, 0 } },
		{ "center, r", Ellipse{ Vec2{ 1, 2 }, 5.0 }, Ellipse{ 1, 2, 5, 5 } },
		{ "center, a, b", Ellipse{ Vec2{ 1, 2 }, 5.0, 6.0 }, Ellipse{ 1, 2, 5, 6 } },
		{ "x, y, axis", Ellipse{ 1.0, 2.0, Vec2{ 5, 6 } }, Ellipse{ 1, 2, 5, 6 } },
		{ "center, axis", Ellipse{ Vec2{ 1, 2 }, Vec2{ 5, 6 } }, Ellipse{ 1, 2, 5, 6 } },
		{ "circle", Ellipse{ Circle{ 1, 2, 5 } }, Ellipse{ 1, 2, 5, 5 } },
		{ "rect", Ellipse{ RectF{ 10, 20, 40, 20 } }, Ellipse{ 30, 30, 20, 10 } },
	};

	for (const Case& c : cases)
	{
		EXPECT_EQ(c.actual, c.expected) << c.name;
	}

	// The ellipse inscribed in a rectangle has that rectangle as its bounds.
	EXPECT_EQ((Ellipse{ RectF{ 10, 20, 40, 20 } }).boundingRect(), (RectF{ 10, 20, 40, 20 }));
}

TEST(Ellipse, Setters)
{
	// One ellipse runs through the whole test, so the order of the steps matters: the centre
	// setters must keep the axes of 1 set just before them, and the axis setters must keep the
	// last centre, (9, 10).
	Ellipse e;
	EXPECT_EQ(&e.set(1, 2, 3, 4), &e);
	EXPECT_EQ(e, (Ellipse{ 1, 2, 3, 4 }));
	EXPECT_EQ(e.set(Vec2{ 5, 6 }, 7), (Ellipse{ 5, 6, 7, 7 }));
	EXPECT_EQ(e.set(Vec2{ 5, 6 }, 7, 8), (Ellipse{ 5, 6, 7, 8 }));
	EXPECT_EQ(e.set(1, 2, Vec2{ 3, 4 }), (Ellipse{ 1, 2, 3, 4 }));
	EXPECT_EQ(e.set(Vec2{ 1, 2 }, Vec2{ 4, 3 }), (Ellipse{ 1, 2, 4, 3 }));
	EXPECT_EQ(&e.set(Circle{ 9, 8, 7 }), &e);
	EXPECT_EQ(e, (Ellipse{ 9, 8, 7, 7 }));
	// The 10 by 4 rectangle at the origin gives the centre (5, 2) and the semi-axes 5 and 2.
	EXPECT_EQ(&e.set(RectF{ 0, 0, 10, 4 }), &e);
	EXPECT_EQ(e, (Ellipse{ 5, 2, 5, 2 }));
	EXPECT_EQ(e.set(Ellipse{ 1, 1, 1, 1 }), (Ellipse{ 1, 1, 1, 1 }));

	EXPECT_EQ(e.setCenter(3, 4), (Ellipse{ 3, 4, 1, 1 }));
	EXPECT_EQ(e.setCenter(Vec2{ 5, 6 }), (Ellipse{ 5, 6, 1, 1 }));
	EXPECT_EQ(e.setPos(7, 8), (Ellipse{ 7, 8, 1, 1 }));
	EXPECT_EQ(e.setPos(Vec2{ 9, 10 }), (Ellipse{ 9, 10, 1, 1 }));
	EXPECT_EQ(e.setAxes(4), (Ellipse{ 9, 10, 4, 4 }));
	EXPECT_EQ(e.setAxes(2, 3), (Ellipse{ 9, 10, 2, 3 }));
	EXPECT_EQ(e.setAxes(Vec2{ 5, 6 }), (Ellipse{ 9, 10, 5, 6 }));
}

TEST(Ellipse, ValueOperations)
{
	const Ellipse e{ 10, 20, 4, 2 };
	EXPECT_EQ(e.movedBy(1, -1), (Ellipse{ 11, 19, 4, 2 }));
	EXPECT_EQ(e.movedBy(Vec2{ 1, -1 }), (Ellipse{ 11, 19, 4, 2 }));
	Ellipse m = e;
	EXPECT_EQ(&m.moveBy(1, -1), &m);
	EXPECT_EQ(m.moveBy(Vec2{ 1, -1 }), (Ellipse{ 12, 18, 4, 2 }));

	EXPECT_EQ(e.stretched(1), (Ellipse{ 10, 20, 5, 3 }));
	EXPECT_EQ(e.stretched(-1), (Ellipse{ 10, 20, 3, 1 }));
	// Each axis gets its own amount: 4 + 1 = 5 and 2 - 2 = 0.
	EXPECT_EQ(e.stretched(1, -2), (Ellipse{ 10, 20, 5, 0 }));
	EXPECT_EQ(e.scaled(2), (Ellipse{ 10, 20, 8, 4 }));
	EXPECT_EQ(e.scaled(2, 3), (Ellipse{ 10, 20, 8, 6 }));

	EXPECT_EQ(e.top(), (Vec2{ 10, 18 }));
	EXPECT_EQ(e.right(), (Vec2{ 14, 20 }));
	EXPECT_EQ(e.bottom(), (Vec2{ 10, 22 }));
	EXPECT_EQ(e.left(), (Vec2{ 6, 20 }));
	EXPECT_EQ(e.horizontalDiameter(), (Line{ 6, 20, 14, 20 }));
	EXPECT_EQ(e.verticalDiameter(), (Line{ 10, 18, 10, 22 }));
	// Pi * a * b with a = 4 and b = 2.
	EXPECT_DOUBLE_EQ(e.area(), (8 * Pi));
	EXPECT_EQ(e.boundingRect(), (RectF{ 6, 18, 8, 4 }));

	const Ellipse other{ 0, 0, 8, 6 };
	EXPECT_EQ(e.lerp(other, 0), e);
	EXPECT_EQ(e.lerp(other, 0.5), (Ellipse{ 5, 10, 6, 4 }));
	// Past t = 1 every field runs on along its line: x is 10 + (0 - 10) * 2 = -10 and a is 4 + (8
	// - 4) * 2 = 12.
	EXPECT_EQ(e.lerp(other, 2), (Ellipse{ -10, -20, 12, 10 }));
}

TEST(Ellipse, DiameterEndsAreOnTheRim)
{
	const Ellipse e{ 10, 20, 4, 2 };
	const Line h = e.horizontalDiameter();
	const Line v = e.verticalDiameter();
	EXPECT_TRUE(e.contains(h.begin));
	EXPECT_TRUE(e.contains(h.end));
	EXPECT_TRUE(e.contains(v.begin));
	EXPECT_TRUE(e.contains(v.end));
	// The next double beyond the rim must already be outside, so the containment test is inclusive
	// at the end of the diameter with no slack added.
	EXPECT_FALSE(e.contains(Vec2{ std::nextafter(h.end.x, 100.0), 20 }));
	EXPECT_FALSE(e.contains(Vec2{ 10, std::nextafter(v.end.y, 100.0) }));
}

TEST(Ellipse, BoundingCircle)
{
	struct Case
	{
		double a;
		double b;
		double r;
	};
	// The larger stored value wins and signs are not dropped: for -8 and 2 the radius is 2, not 8.
	const Case cases[] = { { 3, 7, 7 }, { 7, 3, 7 }, { 5, 5, 5 }, { -8, 2, 2 } };

	for (const Case& c : cases)
	{
		EXPECT_EQ((Ellipse{ 1, 2, c.a, c.b }).boundingCircle(), (Circle{ 1, 2, c.r })) << c.a << ", " << c.b;
	}

	// Unless b is greater, the radius is a: a NaN b gives a, a NaN a stays NaN.
	EXPECT_EQ((Ellipse{ 1, 2, 3, NaN }).boundingCircle().r, 3.0);
	EXPECT_TRUE(std::isnan((Ellipse{ 1, 2, NaN, 3 }).boundingCircle().r));
}

TEST(Ellipse, ZeroAxesContainNothing)
{
	// Covers both axes zero and each axis zero alone. Even the centre must be rejected, whether it
	// comes as a Vec2 or as an integer Point.
	for (const Ellipse& e : { Ellipse{ Vec2{ 1, 2 } }, Ellipse{ 1, 2, 5, 0 }, Ellipse{ 1, 2, 0, 5 } })
	{
		EXPECT_FALSE(e.contains(Vec2{ 1, 2 })) << e.a << ", " << e.b;
		EXPECT_FALSE(e.intersects(Vec2{ 1, 2 })) << e.a << ", " << e.b;
		EXPECT_FALSE(e.contains(Point{ 1, 2 })) << e.a << ", " << e.b;
	}
}

TEST(CircleAndEllipse, EqualityAndHash)
{
	// The bytes of 0, 0, 1 and of -0.0, 0, 1 as little-endian doubles, hashed with FNV-1a by an outside tool.
	const Circle zero{ 0, 0, 1 };
	const Circle negativeZero{ -0.0, 0, 1 };
	// Equality compares numbers and the hash covers the stored bytes. So 0.0 and -0.0 are equal
	// here yet hash differently, and different hashes do not prove that two circles are unequal.
	EXPECT_EQ(zero, negativeZero);
	EXPECT_EQ(zero.hash(), 0x8208b0d7006a7278ull);
	EXPECT_EQ(negativeZero.hash(), 0x1300b4a0916c0ff8ull);
	EXPECT_EQ((Ellipse{ 1, 2, 3, 4 }).hash(), 0x93b2be02cd2882a0ull);
	// An ellipse made from a circle hashes like one built from the same four values.
	EXPECT_EQ((Ellipse{ zero }).hash(), (Ellipse{ 0, 0, 1, 1 }).hash());

	for (const Circle& c : { Circle{ NaN, 0, 1 }, Circle{ 0, NaN, 1 }, Circle{ 0, 0, NaN } })
	{
		// NaN differs from itself, so a circle holding one is not even equal to itself, while its
		// copy still has the same hash.
		EXPECT_FALSE(c == c);
		EXPECT_EQ(c.hash(), Circle{ c }.hash());
	}

	// A NaN in either the centre or an axis is enough to break equality.
	for (const Ellipse& e : { Ellipse{ NaN, 0, 1, 1 }, Ellipse{ 0, 0, 1, NaN } })
	{
		EXPECT_FALSE(e == e);
	}
}

TEST(CircleAndEllipse, NonFiniteValuesPassThrough)
{
	// Nothing is rejected or replaced: x is NaN and r is infinite, and the results follow
	// floating-point rules. The left edge of the bounds, for example, is NaN less infinity, which
	// is NaN.
	const Circle c{ NaN, 0, Inf };
	EXPECT_TRUE(std::isnan(c.movedBy(1, 1).x));
	EXPECT_TRUE(std::isinf(c.stretched(1).r));
	EXPECT_TRUE(std::isinf(c.scaled(2, 3).b));
	EXPECT_TRUE(std::isnan(c.boundingRect().x));
	EXPECT_TRUE(std::isinf(c.area()));

	// The infinite y and the NaN axis are kept apart, so each check shows that one field passes
	// through by itself.
	const Ellipse e{ 0, Inf, NaN, 1 };
	EXPECT_TRUE(std::isinf(e.movedBy(1, 1).y));
	EXPECT_TRUE(std::isnan(e.stretched(1).a));
	EXPECT_TRUE(std::isnan(e.area()));
}
