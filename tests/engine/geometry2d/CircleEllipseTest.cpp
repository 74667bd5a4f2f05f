#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include "GeometryTestSupport.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Polygon.hpp"

using namespace vlk;

namespace
{
	using test::Pi;
	using vlk::test::NaN;

	void ExpectEllipseNear(const Vec2 actual, const Vec2 expected, const double tolerance = 1e-5)
	{
		test::ExpectNear(actual, expected, tolerance);
	}

	/// Every triangle of the polygon turns clockwise on screen (y down) and indexes an existing vertex.
	void ExpectClockwiseTriangles(const Polygon& polygon)
	{
		for (size_t i = 0; i < polygon.num_triangles(); ++i)
		{
			const TriangleIndex t = polygon.indices()[i];
			ASSERT_LT(t.i0, polygon.vertices().size());
			ASSERT_LT(t.i1, polygon.vertices().size());
			ASSERT_LT(t.i2, polygon.vertices().size());
			const Vec2 a = polygon.outer()[t.i0], b = polygon.outer()[t.i1], c = polygon.outer()[t.i2];
			EXPECT_GE(test::ScreenTurn(a, b, c), 0.0) << "triangle " << i;
		}
	}
}

TEST(Circle, FieldsAndCenterView)
{
	Circle c{ 1, 2, 3 };
	EXPECT_EQ(c.center, (Vec2{ 1, 2 }));
	c.center = Vec2{ 4, 5 };
	EXPECT_EQ(c, (Circle{ 4, 5, 3 }));
	EXPECT_EQ((Point{ 3, 4 }).asCircle(2), (Circle{ 3, 4, 2 }));
	EXPECT_EQ(Ellipse{ c }, (Ellipse{ 4, 5, 3, 3 }));
}

TEST(Circle, WholePolygon)
{
	const Polygon three = (Circle{ 0, 0, 10 }).asPolygon(0);
	ASSERT_EQ(three.outer().size(), 3u);
	ExpectEllipseNear(three.outer()[0], { 0, -10 });
	EXPECT_EQ(three.num_triangles(), 1u);

	const Polygon p = (Circle{ 5, 7, 10 }).asPolygon();
	ASSERT_EQ(p.outer().size(), 24u);
	EXPECT_EQ(p.num_triangles(), 22u);
	ExpectEllipseNear(p.outer()[0], { 5, -3 });
	// A quarter of the way round, clockwise on screen: the right-hand point.
	ExpectEllipseNear(p.outer()[6], { 15, 7 });
	ExpectClockwiseTriangles(p);
	EXPECT_NEAR(p.boundingRect().x, -5, 1e-5);
	EXPECT_NEAR(p.boundingRect().w, 20, 1e-5);
	EXPECT_EQ(p.vertices()[6], Float2{ p.outer()[6] });

	// 65,536 vertices still fit 16-bit indices, one more does not.
	EXPECT_EQ((Circle{ 0, 0, 10 }).asPolygon(65536).outer().size(), 65536u);
	EXPECT_FALSE((Circle{ 0, 0, 10 }).asPolygon(65537));
	EXPECT_FALSE((Circle{ 0, 0, 0 }).asPolygon());
	EXPECT_FALSE((Circle{ NaN, 0, 10 }).asPolygon());
	EXPECT_FALSE((Circle{ 0, 0, std::numeric_limits<double>::infinity() }).asPolygon());
}

TEST(Circle, PiePolygon)
{
	const Circle c{ 0, 0, 10 };
	EXPECT_FALSE(c.pieAsPolygon(0, 0));
	EXPECT_FALSE((Circle{ 0, 0, 0 }).pieAsPolygon(0, 1));
	EXPECT_FALSE(c.pieAsPolygon(NaN, 1));

	// A negative sweep covers [start + angle, start], still walked clockwise: from the left point to the top.
	const Polygon pie = c.pieAsPolygon(0, -Pi / 2);
	ASSERT_GE(pie.outer().size(), 4u);
	ExpectEllipseNear(pie.outer()[0], { 0, 0 });
	ExpectEllipseNear(pie.outer()[1], { -10, 0 });
	ExpectEllipseNear(pie.outer().back(), { 0, -10 });
	// Segments of a quarter sweep at size 10: int(min(255, 10 * 0.225 + 18) * 0.5) = 10 points after the centre.
	EXPECT_EQ(pie.outer().size(), 11u);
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
	const Polygon ring = (Circle{ 0, 0, 50 }).arcAsPolygon(0, 2 * Pi, 5, 5);
	const size_t count = ring.outer().size();
	ASSERT_GE(count, 8u);
	ASSERT_EQ((count % 2), 0u);
	const size_t n = (count / 2);
	// The outer edge runs forwards from the top and closes on the top again; the inner edge is stored backwards.
	ExpectEllipseNear(ring.outer()[0], { 0, -55 });
	ExpectEllipseNear(ring.outer()[n - 1], { 0, -55 }, 1e-4);
	ExpectEllipseNear(ring.outer()[count - 1], { 0, -45 });
	ExpectEllipseNear(ring.outer()[n], { 0, -45 }, 1e-4);
	EXPECT_EQ(ring.num_triangles(), (2 * (n - 1)));
	ExpectClockwiseTriangles(ring);
	EXPECT_FALSE((Circle{ 0, 0, 50 }).arcAsPolygon(0, 0, 5, 5));
	EXPECT_FALSE((Circle{ 0, 0, 50 }).arcAsPolygon(0, 1, NaN, 5));
}

TEST(Ellipse, Polygon)
{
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

	EXPECT_FALSE((Ellipse{ 0, 0, 10, 0 }).asPolygon());
	EXPECT_FALSE((Ellipse{ 0, 0, 0, 10 }).asPolygon());
	EXPECT_FALSE((Ellipse{ 0, 0, 10, 10 }).asPolygon(65537));
	EXPECT_EQ((Ellipse{ 0, 0, 10, 10 }).asPolygon(1).outer().size(), 3u);
}
