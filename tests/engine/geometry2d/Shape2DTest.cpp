/*
 * Tests the 2D figure builders by the vertices and triangle indices they return. Small figures are
 * compared point by point with coordinates worked out by hand, while a table of further figures is
 * checked for vertex count, triangle count, valid indices and winding. Invalid sizes, NaN
 * coordinates and figures with too many vertices for 16-bit indices must come back with both
 * arrays empty. The last test converts a figure to a polygon and expects the same vertices and
 * triangles. The local helpers wrap the shared comparison functions with a default tolerance.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <gtest/gtest.h>
#include "GeometryTestSupport.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Shape2D.hpp"

using namespace vlk;

namespace
{
	using test::Pi;
	using vlk::test::NaN;

	void ExpectFloat2Near(const Float2 actual, const Vec2 expected)
	{
		test::ExpectNear(actual, expected, 1e-4);
	}

	void ExpectVertices(const Shape2D& shape, std::initializer_list<Vec2> expected, const double tolerance = 1e-4)
	{
		test::ExpectPoints(shape.vertices(), expected, tolerance);
	}

	/// Every index addresses a vertex and every triangle turns clockwise on screen (y down).
	void ExpectWellFormed(const Shape2D& shape, const std::string& name)
	{
		const auto& v = shape.vertices();

		for (size_t i = 0; i < shape.indices().size(); ++i)
		{
			const TriangleIndex t = shape.indices()[i];
			// The indices are asserted before they are used to read the vertices below. A failed
			// assertion leaves only this helper, so the calling test goes on with its next figure.
			ASSERT_LT(t.i0, v.size()) << name;
			ASSERT_LT(t.i1, v.size()) << name;
			ASSERT_LT(t.i2, v.size()) << name;
			const Vec2 a{ v[t.i0] }, b{ v[t.i1] }, c{ v[t.i2] };
			// The comparison is strict, so a triangle whose corners give a turn of exactly zero
			// fails as well.
			EXPECT_GT(test::ScreenTurn(a, b, c), 0.0) << name << " triangle " << i;
		}
	}
}

TEST(Shape2D, Arrow)
{
	const Shape2D arrow = Shape2D::Arrow(Vec2{ 0, 0 }, Vec2{ 100, 0 }, 10, Vec2{ 20, 30 });
	// The shaft is 10 wide, so its edges lie at y = -5 and 5. The head is 30 long and starts at x
	// = 100 - 30 = 70. Its width of 20 is added to the shaft's, which puts its corners at 5 + 20 /
	// 2 = 15 from the axis.
	ExpectVertices(arrow, { { 0, -5 }, { 70, -5 }, { 70, -15 }, { 100, 0 }, { 70, 15 }, { 70, 5 }, { 0, 5 } });
	ASSERT_EQ(arrow.indices().size(), 3u);
	EXPECT_EQ(arrow.indices()[0], (TriangleIndex{ 1, 5, 0 }));
	EXPECT_EQ(arrow.indices()[2], (TriangleIndex{ 3, 4, 2 }));

	// Shorter than its head, the head is scaled by 20 / 30.
	const Shape2D shortArrow = Shape2D::Arrow(Vec2{ 0, 0 }, Vec2{ 20, 0 }, 10, Vec2{ 20, 30 });
	// The scaled head is 20 long and takes up the whole arrow, so the shaft has no length and its
	// corners coincide at x = 0. The overhang shrinks from 10 to about 6.67, which puts the head's
	// corners at about 11.67 from the axis.
	ExpectVertices(shortArrow,
		{ { 0, -5 }, { 0, -5 }, { 0, -5 - (20.0 * 20 / 30 / 2) }, { 20, 0 }, { 0, 5 + (20.0 * 20 / 30 / 2) }, { 0, 5 },
			{ 0, 5 } });

	EXPECT_EQ(Shape2D::Arrow(Line{ 0, 0, 100, 0 }, 10, Vec2{ 20, 30 }).vertices(), arrow.vertices());
}

TEST(Shape2D, DoubleHeadedArrow)
{
	const Shape2D arrow = Shape2D::DoubleHeadedArrow(Vec2{ 0, 0 }, Vec2{ 100, 0 }, 10, Vec2{ 20, 30 });
	ExpectVertices(arrow,
		{ { 30, -5 }, { 70, -5 }, { 70, -15 }, { 100, 0 }, { 70, 15 }, { 70, 5 }, { 30, 5 }, { 30, 15 }, { 0, 0 },
			{ 30, -15 } });
	EXPECT_EQ(arrow.indices().size(), 4u);
	// Both heads share a length shorter than the two heads.
	const Shape2D shortArrow = Shape2D::DoubleHeadedArrow(Line{ 0, 0, 30, 0 }, 10, Vec2{ 20, 30 });
	// Two heads of 30 need 60 but only 30 is there, so both are halved. Each is 15 long and
	// overhangs the shaft by 5 instead of 10, which gives the corner at y = -10.
	ExpectFloat2Near(shortArrow.vertices()[0], { 15, -5 });
	ExpectFloat2Near(shortArrow.vertices()[2], { 15, -5 - 5 });
}

TEST(Shape2D, Builders)
{
	struct Case
	{
		std::string name;
		Shape2D shape;
		size_t vertices;
		size_t triangles;
	};
	// Triangle counts need not be the vertex count less two. An arrow has 7 vertices but 3
	// triangles, two for the shaft and one for the head, because two shaft corners lie on the base
	// of the head. The heart gains vertices with its size, and the squircle's 30 points are
	// rounded up to 32, a multiple of eight.
	const Case cases[] = {
		{ "Arrow", Shape2D::Arrow(Vec2{ 3, 4 }, Vec2{ -50, 70 }, 6, Vec2{ 12, 9 }), 7, 3 },
		{ "DoubleHeadedArrow", Shape2D::DoubleHeadedArrow(Vec2{ 3, 4 }, Vec2{ -50, 70 }, 6, Vec2{ 12, 9 }), 10, 4 },
		{ "Plus", Shape2D::Plus(10, 2, Vec2{ 5, 5 }, 0.3), 12, 6 },
		{ "Cross", Shape2D::Cross(10, 2), 12, 6 },
		{ "Ngon", Shape2D::Ngon(7, 10, Vec2{ 1, 2 }, 0.5), 7, 5 },
		{ "Pentagon", Shape2D::Pentagon(10), 5, 3 },
		{ "Hexagon", Shape2D::Hexagon(10), 6, 4 },
		{ "NStar", Shape2D::NStar(7, 20, 8, Vec2{ 1, 1 }, 1.0), 14, 12 },
		{ "NStar2", Shape2D::NStar(2, 20, 8), 4, 2 },
		{ "Star", Shape2D::Star(10), 10, 8 },
		{ "Heart10", Shape2D::Heart(10), 20, 18 },
		{ "Heart14", Shape2D::Heart(14), 22, 20 },
		{ "Heart10000", Shape2D::Heart(10000, Vec2{ 3, 3 }, 0.7), 120, 118 },
		{ "Rhombus", Shape2D::Rhombus(20, 10, Vec2{ 0, 0 }, 0.2), 4, 2 },
		{ "BalloonRight", Shape2D::RectBalloon(RectF{ 0, 0, 100, 50 }, Vec2{ 150, 40 }), 7, 3 },
		{ "BalloonBottom", Shape2D::RectBalloon(RectF{ 0, 0, 100, 50 }, Vec2{ 70, 120 }), 7, 3 },
		{ "BalloonLeft", Shape2D::RectBalloon(RectF{ 0, 0, 100, 50 }, Vec2{ -50, 10 }), 7, 3 },
		{ "BalloonTop", Shape2D::RectBalloon(RectF{ 0, 0, 100, 50 }, Vec2{ 20, -80 }), 7, 3 },
		{ "StairsUp", Shape2D::Stairs(Vec2{ 0, 0 }, 30, 30, 3), 8, 6 },
		{ "StairsDown", Shape2D::Stairs(Vec2{ 0, 0 }, 30, 30, 3, false), 8, 6 },
		{ "Squircle", Shape2D::Squircle(10, Vec2{ 0, 0 }, 30), 32, 30 },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(c.shape.vertices().size(), c.vertices) << c.name;
		EXPECT_EQ(c.shape.indices().size(), c.triangles) << c.name;
		ExpectWellFormed(c.shape, c.name);
	}
}

TEST(Shape2D, RegularShapes)
{
	// The first vertex is at the top, since y points down, and the others follow clockwise on
	// screen.
	ExpectVertices(Shape2D::Ngon(4, 10), { { 0, -10 }, { 10, 0 }, { 0, 10 }, { -10, 0 } });
	EXPECT_EQ(Shape2D::Pentagon(10, Vec2{ 1, 2 }, 0.3).vertices(), Shape2D::Ngon(5, 10, Vec2{ 1, 2 }, 0.3).vertices());
	EXPECT_EQ(Shape2D::Hexagon(10, Vec2{ 1, 2 }, 0.3).vertices(), Shape2D::Ngon(6, 10, Vec2{ 1, 2 }, 0.3).vertices());
	EXPECT_EQ(Shape2D::Cross(10, 2, Vec2{ 1, 2 }, 0.3).vertices(),
		Shape2D::Plus(10, 2, Vec2{ 1, 2 }, 0.3 + (Pi / 4)).vertices());

	const Shape2D plus = Shape2D::Plus(10, 2);
	ExpectFloat2Near(plus.vertices().front(), { 10, 1 });
	ExpectFloat2Near(plus.vertices().back(), { 10, -1 });

	const Shape2D star = Shape2D::Star(10);
	ExpectFloat2Near(star.vertices()[0], { 0, -10 });
	// The inner radius is the outer one times (3 - sqrt(5)) / 2, the ratio of a regular pentagram.
	// The first inner vertex lies a tenth of a turn clockwise from the top.
	ExpectFloat2Near(star.vertices()[1],
		{ (10 * 0.38196601125010515 * std::sin(Pi / 5)), -(10 * 0.38196601125010515 * std::cos(Pi / 5)) });

	ExpectVertices(Shape2D::Rhombus(20, 10), { { 0, -5 }, { 10, 0 }, { 0, 5 }, { -10, 0 } });
}

TEST(Shape2D, HeartPlacement)
{
	// The bottom tip lies r below the centre, turned with the shape.
	const Shape2D heart = Shape2D::Heart(20, Vec2{ 100, 100 });
	ExpectFloat2Near(heart.vertices()[0], { 100, 120 });
	const Shape2D turned = Shape2D::Heart(20, Vec2{ 100, 100 }, (Pi / 2));
	// A quarter turn clockwise on screen moves the tip's offset from (0, 20) to (-20, 0).
	ExpectFloat2Near(turned.vertices()[0], { 80, 100 });

	// The right half mirrors the left one about the vertical axis.
	const auto& v = heart.vertices();
	// Vertex i is paired with vertex size - i. The tip at index 0 has no partner, and starting
	// there would read one past the end.
	for (size_t i = 1; i < v.size(); ++i)
	{
		EXPECT_NEAR((v[i].x - 100), -(v[v.size() - i].x - 100), 1e-4) << i;
		EXPECT_NEAR(v[i].y, v[v.size() - i].y, 1e-4) << i;
	}
}

TEST(Shape2D, StairsAndSquircle)
{
	// Three steps in a 30 by 30 box are 10 wide and 10 high. The outline needs two vertices for
	// each step and two more, so 2 * 3 + 2 = 8.
	ExpectVertices(Shape2D::Stairs(Vec2{ 0, 0 }, 30, 30, 3),
		{ { 0, 0 }, { -30, 0 }, { -30, -10 }, { -20, -10 }, { -20, -20 }, { -10, -20 }, { -10, -30 }, { 0, -30 } });
	ExpectVertices(Shape2D::Stairs(Vec2{ 0, 0 }, 30, 30, 3, false),
		{ { 0, 0 }, { 30, 0 }, { 30, -10 }, { 20, -10 }, { 20, -20 }, { 10, -20 }, { 10, -30 }, { 0, -30 } });

	// On the diagonal x equals y, so 2 * d^4 = 1 and d is about 0.841.
	const double d = std::pow(2.0, -0.25);
	ExpectVertices(Shape2D::Squircle(1, Vec2{ 0, 0 }, 1),
		{ { 0, -1 }, { d, -d }, { 1, 0 }, { d, d }, { 0, 1 }, { -d, d }, { -1, 0 }, { -d, -d } }, 1e-6);
	EXPECT_EQ(Shape2D::Squircle(1, Vec2{ 0, 0 }, 8).vertices(), Shape2D::Squircle(1, Vec2{ 0, 0 }, 1).vertices());

	// Every squircle point lies on x^4 + y^4 = 1.
	const Shape2D squircle = Shape2D::Squircle(1, Vec2{ 0, 0 }, 64);

	for (const Float2 p : squircle.vertices())
	{
		EXPECT_NEAR((std::pow(p.x, 4) + std::pow(p.y, 4)), 1.0, 1e-5);
	}
}

TEST(Shape2D, RectBalloonPointer)
{
	const Shape2D balloon = Shape2D::RectBalloon(RectF{ 0, 0, 100, 50 }, Vec2{ 150, 40 });
	// The target is right of the box and below the middle of that side, so the pointer stands on
	// the lower half, from y = 25 to 50. Its base leaves out a quarter of that half at each end:
	// 25 + 6.25 = 31.25 and 50 - 6.25 = 43.75.
	ExpectVertices(
		balloon, { { 100, 31.25 }, { 150, 40 }, { 100, 43.75 }, { 100, 50 }, { 0, 50 }, { 0, 0 }, { 100, 0 } });
	EXPECT_EQ(balloon.indices()[0], (TriangleIndex{ 0, 1, 2 }));

	// Below and to the left of the bottom's middle: the left half of the bottom.
	const Shape2D bottom = Shape2D::RectBalloon(RectF{ 0, 0, 100, 50 }, Vec2{ 30, 200 });
	ExpectVertices(bottom, { { 100, 50 }, { 37.5, 50 }, { 30, 200 }, { 12.5, 50 }, { 0, 50 }, { 0, 0 }, { 100, 0 } });
}

TEST(Shape2D, EmptyForMissingOrTooLargeFigures)
{
	// The counts just past the limit are 65537 corners, 2 * 32769 = 65538 star vertices and 2 *
	// 32768 + 2 = 65538 stair vertices. The largest uint32 is tried as well, because rounding it
	// up to a multiple of eight does not fit into 32 bits.
	const Shape2D empties[] = {
		Shape2D::Arrow(Vec2{ 1, 1 }, Vec2{ 1, 1 }, 5, Vec2{ 5, 5 }),
		Shape2D::Arrow(Vec2{ 0, 0 }, Vec2{ 10, 0 }, 0, Vec2{ 5, 5 }),
		Shape2D::Arrow(Vec2{ 0, 0 }, Vec2{ 10, 0 }, 5, Vec2{ 0, 5 }),
		Shape2D::Arrow(Vec2{ 0, 0 }, Vec2{ 10, 0 }, 5, Vec2{ 5, -1 }),
		Shape2D::Arrow(Vec2{ 0, NaN }, Vec2{ 10, 0 }, 5, Vec2{ 5, 5 }),
		Shape2D::DoubleHeadedArrow(Vec2{ 1, 1 }, Vec2{ 1, 1 }, 5, Vec2{ 5, 5 }),
		Shape2D::Plus(0, 2),
		Shape2D::Plus(10, 0),
		Shape2D::Plus(NaN, 2),
		Shape2D::Ngon(2, 10),
		Shape2D::Ngon(5, 0),
		Shape2D::Ngon(65537, 10),
		Shape2D::Ngon(5, 10, Vec2{ NaN, 0 }),
		Shape2D::NStar(1, 10, 5),
		Shape2D::NStar(32769, 10, 5),
		Shape2D::NStar(5, 0, 5),
		Shape2D::Star(-1),
		Shape2D::Heart(0),
		Shape2D::Heart(std::numeric_limits<double>::infinity()),
		Shape2D::Rhombus(0, 10),
		Shape2D::Rhombus(10, -1),
		Shape2D::RectBalloon(RectF{ 0, 0, NaN, 50 }, Vec2{ 150, 40 }),
		Shape2D::Stairs(Vec2{ 0, 0 }, 30, 30, 0),
		Shape2D::Stairs(Vec2{ 0, 0 }, 0, 30, 3),
		Shape2D::Stairs(Vec2{ 0, 0 }, 30, 30, 32768),
		Shape2D::Squircle(0, Vec2{ 0, 0 }, 8),
		Shape2D::Squircle(1, Vec2{ 0, 0 }, 0),
		Shape2D::Squircle(1, Vec2{ 0, 0 }, 65537),
		Shape2D::Squircle(1, Vec2{ 0, 0 }, std::numeric_limits<uint32>::max()),
	};

	for (size_t i = 0; i < std::size(empties); ++i)
	{
		EXPECT_TRUE(empties[i].vertices().isEmpty()) << "case " << i;
		EXPECT_TRUE(empties[i].indices().isEmpty()) << "case " << i;
	}

	// The largest counts that 16-bit indices still address.
	EXPECT_EQ(Shape2D::Ngon(65536, 10).vertices().size(), 65536u);
	EXPECT_EQ(Shape2D::NStar(32768, 10, 5).vertices().size(), 65536u);
	EXPECT_EQ(Shape2D::Stairs(Vec2{ 0, 0 }, 30, 30, 32767).vertices().size(), 65536u);
	// 65530 is rounded up to 65536 points, whose highest index, 65535, still fits.
	EXPECT_EQ(Shape2D::Squircle(1, Vec2{ 0, 0 }, 65530).vertices().size(), 65536u);
}

TEST(Shape2D, AsPolygonKeepsTheTriangles)
{
	const Shape2D star = Shape2D::Star(10, Vec2{ 5, 5 });
	const Polygon p = star.asPolygon();
	ASSERT_TRUE(p);
	EXPECT_EQ(p.vertices(), star.vertices());
	EXPECT_EQ(p.indices(), star.indices());
	EXPECT_FALSE(Shape2D{}.asPolygon());
}
