/*
 * Checks RoundRect from construction to point tests, together with the helpers that turn it into
 * points. Two ring builders are covered: RoundRectRing, which has to match asPolygon(), and
 * BuildRoundRectOutline, which also takes an offset and a scale. Both place four corner arcs
 * clockwise from the right end of the top side, so the tests can name points by index. The stored
 * radius is kept as given, and it is limited only where a shape is decomposed into bands and
 * circles.
 */
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include "GeometryTestSupport.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/RoundRectOutline.hpp"
#include "engine/geometry2d/SegmentCount.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/text/Hash.hpp"

using namespace vlk;

namespace
{
	using test::Pi;
	using vlk::test::NaN;

	/// Signed area by the shoelace rule; positive for a ring clockwise on screen (y down).
	double ScreenArea(const Array<Vec2>& ring)
	{
		double sum = 0.0;

		for (size_t i = 0; i < ring.size(); ++i)
		{
			// The modulo pairs the last point with the first to close the ring. An empty ring
			// skips the loop, so there is no division by zero and the area is 0. For a 10 x 10
			// square from the origin the products are 0, 100, 100 and 0, which halve to 100.
			sum += ring[i].cross(ring[(i + 1) % ring.size()]);
		}

		return (sum / 2);
	}
}

TEST(RoundRect, ConstructorsAndSetters)
{
	const RoundRect expected{ 1, 2, 3, 4, 5 };
	EXPECT_EQ((RoundRect{ Vec2{ 1, 2 }, 3, 4, 5 }), expected);
	EXPECT_EQ((RoundRect{ 1, 2, Vec2{ 3, 4 }, 5 }), expected);
	EXPECT_EQ((RoundRect{ Vec2{ 1, 2 }, Vec2{ 3, 4 }, 5 }), expected);
	EXPECT_EQ((RoundRect{ RectF{ 1, 2, 3, 4 }, 5 }), expected);
	// With three arguments the middle one is the side of a square and the last one the radius.
	EXPECT_EQ((RoundRect{ Vec2{ 1, 2 }, 3, 5 }), (RoundRect{ 1, 2, 3, 3, 5 }));
	EXPECT_EQ(expected.rect, (RectF{ 1, 2, 3, 4 }));

	// One object is carried through the setters, so each expected value builds on the line before:
	// setPos and setSize leave the radius of 9 in place.
	RoundRect r;
	EXPECT_EQ(&r.set(1, 2, 3, 4, 5), &r);
	EXPECT_EQ(r, expected);
	EXPECT_EQ(r.set(Vec2{ 0, 0 }, 3, 4, 5), (RoundRect{ 0, 0, 3, 4, 5 }));
	EXPECT_EQ(r.set(7, 8, Vec2{ 3, 4 }, 1), (RoundRect{ 7, 8, 3, 4, 1 }));
	EXPECT_EQ(r.set(Vec2{ 1, 1 }, Vec2{ 2, 2 }, 3), (RoundRect{ 1, 1, 2, 2, 3 }));
	EXPECT_EQ(r.set(RectF{ 1, 2, 3, 4 }, 5), expected);
	EXPECT_EQ(r.set(RoundRect{ 9, 9, 9, 9, 9 }), (RoundRect{ 9, 9, 9, 9, 9 }));
	EXPECT_EQ(r.setPos(1, 2), (RoundRect{ 1, 2, 9, 9, 9 }));
	EXPECT_EQ(r.setPos(Vec2{ 3, 4 }), (RoundRect{ 3, 4, 9, 9, 9 }));
	EXPECT_EQ(r.setSize(10, 20), (RoundRect{ 3, 4, 10, 20, 9 }));
	EXPECT_EQ(r.setSize(Vec2{ 2, 4 }), (RoundRect{ 3, 4, 2, 4, 9 }));
	EXPECT_EQ(r.setCenter(0, 0), (RoundRect{ -1, -2, 2, 4, 9 }));
	EXPECT_EQ(r.setCenter(Vec2{ 1, 2 }), (RoundRect{ 0, 0, 2, 4, 9 }));

	// The rectangle view writes x, y, w, h and leaves r.
	r.rect = RectF{ 5, 6, 7, 8 };
	EXPECT_EQ(r, (RoundRect{ 5, 6, 7, 8, 9 }));
}

TEST(RoundRect, ValueOperations)
{
	const RoundRect r{ 10, 10, 100, 50, 5 };
	EXPECT_EQ(r.stretched(1, 2, 3, 4), (RoundRect{ 6, 9, 106, 54, 5 }));
	EXPECT_EQ(r.stretched(2), (RoundRect{ 8, 8, 104, 54, 5 }));
	EXPECT_EQ(r.stretched(2, -1), (RoundRect{ 8, 11, 104, 48, 5 }));
	EXPECT_EQ(r.stretched(Vec2{ 2, -1 }), r.stretched(2, -1));
	EXPECT_EQ(r.movedBy(1, -1), (RoundRect{ 11, 9, 100, 50, 5 }));
	EXPECT_EQ(r.movedBy(Vec2{ 1, -1 }), r.movedBy(1, -1));
	// moveBy changes its object, so it works on a copy and r keeps its values for the checks
	// below.
	RoundRect m = r;
	EXPECT_EQ(m.moveBy(Vec2{ 1, -1 }), r.movedBy(1, -1));

	EXPECT_EQ(r.topCenter(), (Vec2{ 60, 10 }));
	EXPECT_EQ(r.rightCenter(), (Vec2{ 110, 35 }));
	EXPECT_EQ(r.bottomCenter(), (Vec2{ 60, 60 }));
	EXPECT_EQ(r.leftCenter(), (Vec2{ 10, 35 }));
	EXPECT_EQ(r.center(), (Vec2{ 60, 35 }));
	// The radius is blended like the other fields: halfway between 5 and 15 is 10.
	EXPECT_EQ(r.lerp(RoundRect{ 20, 20, 200, 100, 15 }, 0.5), (RoundRect{ 15, 15, 150, 75, 10 }));

	// A radius of half the side turns the square into a circle, so the area is 25 Pi and the
	// perimeter 10 Pi.
	EXPECT_NEAR((RoundRect{ 0, 0, 10, 10, 5 }).area(), (25 * Pi), 1e-12);
	EXPECT_NEAR((RoundRect{ 0, 0, 10, 10, 5 }).perimeter(), (10 * Pi), 1e-12);
	EXPECT_EQ((RoundRect{ 0, 0, 10, 10, 0 }).area(), 100.0);
	EXPECT_EQ((RoundRect{ 0, 0, 10, 10, 0 }).perimeter(), 40.0);
	// The area uses the radius as it stands. The four corners take away (4 - Pi) * 400, about 343,
	// from 100, which leaves a negative number.
	EXPECT_LT((RoundRect{ 0, 0, 10, 10, 20 }).area(), 0.0);
}

TEST(RoundRect, PolygonRing)
{
	const Polygon p = (RoundRect{ 0, 0, 100, 50, 10 }).asPolygon();
	// Four arcs of eight points make 32, and a ring of n points without holes splits into n - 2
	// triangles, hence 30.
	ASSERT_EQ(p.outer().size(), 32u);
	EXPECT_EQ(p.num_triangles(), 30u);
	EXPECT_EQ(p.outer()[0], (Vec2{ 90, 0 }));
	EXPECT_GT(ScreenArea(p.outer()), 0.0);
	EXPECT_EQ(p.boundingRect(), (RectF{ 0, 0, 100, 50 }));

	// Each arc ends on the straight side where the next one starts.
	EXPECT_NEAR(p.outer()[7].x, 100, 1e-5);
	EXPECT_NEAR(p.outer()[7].y, 10, 1e-5);
	// Point 7 ends the top-right arc at (100, 10) and point 8 starts the next arc at (100, 40);
	// the straight side between them needs no points of its own.
	EXPECT_NEAR(p.outer()[8].y, 40, 1e-5);

	for (const Vec2 v : p.outer())
	{
		EXPECT_TRUE((v.x >= -1e-9) && (v.x <= 100 + 1e-9) && (v.y >= -1e-9) && (v.y <= 50 + 1e-9));
	}

	// Sides of length 0 drop the repeated points.
	EXPECT_EQ((RoundRect{ 0, 0, 100, 20, 10 }).asPolygon().outer().size(), 30u);
	// All four sides have length 0 here, so four points are dropped from 32; the 100 x 20 shape
	// above loses only the two on its vertical sides.
	EXPECT_EQ((RoundRect{ 0, 0, 20, 20, 10 }).asPolygon().outer().size(), 28u);

	// The quality scales the corner rule by max(quality, 3) / 24.
	const RoundRect r{ 0, 0, 100, 50, 10 };
	// Quality 2 is raised to 3, so both calls must give the same points and the same triangles.
	EXPECT_EQ(r.asPolygon(2).outer(), r.asPolygon(3).outer());
	EXPECT_EQ(r.asPolygon(2).indices(), r.asPolygon(3).indices());
	// Quality 48 doubles the scale, yet an arc only goes from 8 to 10 points: the count grows more
	// slowly than the quality.
	EXPECT_EQ(r.asPolygon(48).outer().size(), 40u);
	EXPECT_EQ(detail::RoundRectRing(r, 24), p.outer());
}

TEST(RoundRect, EmptyPolygons)
{
	for (const RoundRect& r :
		{ RoundRect{ 0, 0, 100, 50, 0 }, RoundRect{ 0, 0, 100, 50, -3 }, RoundRect{ 0, 0, 0, 50, 10 },
			RoundRect{ 0, 0, 100, -1, 10 }, RoundRect{ NaN, 0, 100, 50, 10 }, RoundRect{ 0, 0, 100, 50, NaN } })
	{
		EXPECT_FALSE(r.asPolygon());
		// The ring builder has to reject the same input on its own: a zero or negative radius or
		// size, and NaN in the position or the radius.
		EXPECT_TRUE(detail::RoundRectRing(r, 24).isEmpty());
	}
}

TEST(RoundRect, OutlineBuilder)
{
	const RoundRect r{ 0, 0, 100, 50, 10 };

	// The scale multiplies the corner radius for the point rule: under scaling 2 the count of q = 2R.
	EXPECT_EQ(detail::BuildRoundRectOutline(r, 0, 2.0f).size(), (4 * detail::CornerPointCount(20)));
	EXPECT_EQ(detail::BuildRoundRectOutline(r, 0, 1.0f).size(), (4 * detail::CornerPointCount(10)));

	// An offset pushes the outline out around the same corner centres.
	const Array<Vec2> pushed = detail::BuildRoundRectOutline(r, 5, 1.0f);
	EXPECT_EQ(pushed.size(), (4 * detail::CornerPointCount(15)));
	// The centre of the first arc stays at (90, 10) while its radius grows to 10 + 5 = 15, so the
	// arc starts at y = 10 - 15 = -5.
	EXPECT_EQ(pushed[0], (Vec2{ 90, -5 }));

	for (const Vec2 v : pushed)
	{
		EXPECT_TRUE((v.x >= -5 - 1e-9) && (v.x <= 105 + 1e-9) && (v.y >= -5 - 1e-9) && (v.y <= 55 + 1e-9));
	}

	// A negative radius counts as 0: the four corners, each repeated by its three-point arc of radius 0.
	const Array<Vec2> square = detail::BuildRoundRectOutline(RoundRect{ 0, 0, 10, 10, -4 }, 0, 1.0f);
	// Stops before square[0] is read if the count is wrong. Repeated points are kept here, whereas
	// RoundRectRing drops them.
	ASSERT_EQ(square.size(), 12u);
	EXPECT_EQ(square[0], (Vec2{ 10, 0 }));
}

TEST(RoundRect, PointTest)
{
	const RoundRect r{ 0, 0, 100, 50, 10 };
	EXPECT_TRUE(r.intersects(Vec2{ 50, 25 }));
	EXPECT_TRUE(r.intersects(Vec2{ 50, 0 }));
	EXPECT_TRUE(r.intersects(Vec2{ 0, 25 }));
	// The corner outside the arc is out; on the arc is in.
	EXPECT_FALSE(r.intersects(Vec2{ 1, 1 }));
	// The arc crosses the diagonal at 10 - 10 / sqrt(2), about 2.93. The extra 0.01 puts the point
	// just inside, so rounding cannot decide the result.
	EXPECT_TRUE(r.intersects(Vec2{ 10 - (10 / std::sqrt(2.0)) + 0.01, 10 - (10 / std::sqrt(2.0)) + 0.01 }));
	// Half-open: the right and bottom edges are out.
	EXPECT_FALSE(r.intersects(Vec2{ 100, 25 }));
	EXPECT_FALSE(r.intersects(Vec2{ 50, 50 }));
	EXPECT_TRUE(r.intersects(Point{ 3, 25 }));
	EXPECT_FALSE(r.intersects(Point{ 0, 0 }));

	// The shape splits into two crossing bands and four corner circles. The horizontal band leaves
	// out the radius at the top and bottom, y = 10 to 40, and the vertical one at the left and
	// right, x = 10 to 90.
	const RoundRectParts parts = ShapeMath::DecomposeRoundRect(r);
	EXPECT_EQ(parts.horizontalBand, (RectF{ 0, 10, 100, 30 }));
	EXPECT_EQ(parts.verticalBand, (RectF{ 10, 0, 80, 50 }));
	EXPECT_EQ(parts.bottomRight, (Circle{ 90, 40, 10 }));
	// The radius is limited by half the smaller side.
	EXPECT_EQ(ShapeMath::DecomposeRoundRect(RoundRect{ 0, 0, 100, 50, 40 }).topLeft, (Circle{ 25, 25, 25 }));
}

TEST(RoundRect, HashAndEquality)
{
	const RoundRect r{ 1, 2, 3, 4, 5 };
	// The hash covers the whole object as raw bytes, so a new field or padding in RoundRect would
	// change it.
	EXPECT_EQ(r.hash(), Hash::FNV1a(&r, sizeof(RoundRect)));
	RoundRect z{ 0.0, 2, 3, 4, 5 };
	RoundRect nz{ -0.0, 2, 3, 4, 5 };
	EXPECT_EQ(z, nz);
	// Equal values with different sign bits hash differently, so equality does not imply the same
	// hash.
	EXPECT_NE(z.hash(), nz.hash());
	const RoundRect n{ 1, 2, 3, 4, NaN };
	EXPECT_FALSE(n == n);
}
