#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include "GeometryTestSupport.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"

using namespace vlk;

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
	EXPECT_NEAR(inscribed.r, (100 / (2 * std::sqrt(3.0))), 1e-9);

	// The angle turns the whole triangle.
	ExpectTriangleNear((Triangle{ 100, Pi / 2 }).p0, { 57.73502691896257, 0 });
}

TEST(Triangle, PointInsideDependsOnWinding)
{
	const Triangle clockwise{ 0, 0, 10, 0, 0, 10 };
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
	EXPECT_NEAR(grown.r, (t.getInscribedCircle().r + 5), 1e-9);
	EXPECT_NEAR(grown.x, 0, 1e-9);
	EXPECT_NEAR(grown.y, 0, 1e-9);
	EXPECT_NEAR(t.stretched(-5).getInscribedCircle().r, (t.getInscribedCircle().r - 5), 1e-9);

	// With the other winding the edges move inwards.
	const Triangle reversed{ t.p0, t.p2, t.p1 };
	EXPECT_NEAR(reversed.stretched(5).getInscribedCircle().r, (t.getInscribedCircle().r - 5), 1e-9);

	// Parallel edges have no corner: non-finite, never a crash.
	const Triangle flat{ 0, 0, 10, 0, 20, 0 };
	const Triangle broken = flat.stretched(1);
	EXPECT_FALSE(std::isfinite(broken.p0.x) && std::isfinite(broken.p0.y) && std::isfinite(broken.p1.x) &&
		std::isfinite(broken.p1.y));
}

TEST(Triangle, RotatedAt)
{
	const Triangle t{ 0, 0, 10, 0, 0, 10 };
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
	ASSERT_EQ(ring.size(), 4u);
	EXPECT_EQ(ring.back(), t.p0);
	EXPECT_EQ(t.outline().size(), 3u);

	// Perimeter 30 + 50 + 40: from 20 along the first edge, 20 on, passing p1.
	const LineString piece = t.outline(20, 20);
	ASSERT_EQ(piece.size(), 3u);
	ExpectTriangleNear(piece[0], { 20, 0 });
	ExpectTriangleNear(piece[1], { 30, 0 });
	ExpectTriangleNear(piece[2], { 24, 8 });
	// Backwards from the start: the end of the last edge.
	const LineString back = t.outline(0, -10);
	ASSERT_EQ(back.size(), 2u);
	ExpectTriangleNear(back[0], { 0, 10 });
	ExpectTriangleNear(back[1], { 0, 0 });

	const Polygon p = t.asPolygon();
	ASSERT_TRUE(p);
	EXPECT_EQ(p.num_triangles(), 1u);
	EXPECT_EQ(p.indices()[0], (TriangleIndex{ 0, 1, 2 }));
	EXPECT_EQ(p.boundingRect(), (RectF{ 0, 0, 30, 40 }));
	EXPECT_EQ(t.boundingRect(), (RectF{ 0, 0, 30, 40 }));
	// A degenerate triangle is not rejected.
	EXPECT_TRUE((Triangle{ 0, 0, 10, 0, 20, 0 }).asPolygon());
	EXPECT_FALSE((Triangle{ 0, 0, 10, 0, 20, std::numeric_limits<double>::quiet_NaN() }).asPolygon());
}
