/*
 * Checks the triangles that Polygon builds from an outline and its holes. CheckTriangles lines up
 * the ring points in index order, verifies the indices and adds up the areas. For valid rings the
 * count and the covered area must match values worked out from the input; for rings accepted
 * unchecked, the main demand is a non-empty polygon whose indices stay in range.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "GeometryTestSupport.hpp"
#include "PolygonTestRings.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonValidation.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	/// Indices in range, and the area the triangles cover; clockwise triangles only when asked.
	double CheckTriangles(const Polygon& p, const bool clockwise)
	{
		// The areas from the rings' doubles, not from the float vertices.
		Array<Vec2> points = p.outer();

		// Indices count the outline's points first, then each hole's in turn, so this order must
		// match. In the square with a hole, index 4 is (2, 2).
		for (const Array<Vec2>& hole : p.holes())
		{
			points.insert(points.end(), hole.begin(), hole.end());
		}

		const size_t total = points.size();

		EXPECT_EQ(p.vertices().size(), total);
		double area = 0.0;

		for (const TriangleIndex& t : p.indices())
		{
			EXPECT_LT(t.i0, total);
			EXPECT_LT(t.i1, total);
			EXPECT_LT(t.i2, total);

			// EXPECT_LT records a failure but carries on, so this return is what prevents a read
			// past the end of points.
			if ((t.i0 >= total) || (t.i1 >= total) || (t.i2 >= total))
			{
				return 0.0;
			}

			const Vec2 a = points[t.i0], b = points[t.i1], c = points[t.i2];
			const double turn = ScreenTurn(a, b, c);

			if (clockwise)
			{
				EXPECT_GT(turn, 0.0) << "triangle " << t.i0 << ", " << t.i1 << ", " << t.i2;
			}

			// The turn is twice the signed area. Taking the absolute value lets triangles of
			// either winding add up, and an overlap shows as too large a sum.
			area += (std::abs(turn) * 0.5);
		}

		return area;
	}

	struct TriangulationCase
	{
		std::string name;

		Array<Vec2> outer;

		Array<Array<Vec2>> holes;
	};
}

TEST(PolygonTriangulation, ValidPolygonsAreCoveredExactly)
{
	const std::vector<TriangulationCase> cases = {
		{ "square", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, {} },
		{ "square with hole", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } },
			{ { { 2, 2 }, { 2, 8 }, { 8, 8 }, { 8, 2 } } } },
		{ "comb",
			{ { 0, 0 }, { 2, 0 }, { 2, 8 }, { 4, 8 }, { 4, 0 }, { 6, 0 }, { 6, 8 }, { 8, 8 }, { 8, 0 }, { 10, 0 },
				{ 10, 10 }, { 0, 10 } },
			{} },
		{ "two holes side by side", { { 0, 0 }, { 20, 0 }, { 20, 10 }, { 0, 10 } },
			{ { { 2, 2 }, { 2, 8 }, { 8, 8 }, { 8, 2 } }, { { 12, 2 }, { 12, 8 }, { 18, 5 } } } },
		{ "star 200 with 3 holes", StarRing(200, 100, 60, { 0, 0 }), CircleHoles(3, 8, 30, 6) },
		{ "star 10,000 with 8 holes", StarRing(10000, 1000, 900, { 0, 0 }), CircleHoles(8, 16, 400, 40) },
	};

	for (const TriangulationCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		const Polygon p{ c.outer, c.holes };
		ASSERT_TRUE(p);
		const size_t v = p.vertices().size();
		const size_t h = p.num_holes();
		// A simple ring of v points gives v - 2 triangles, and joining in a hole adds two more.
		// The star of 200 with three 8-point holes gives 224 + 6 - 2 = 228.
		EXPECT_EQ(p.num_triangles(), (v + (2 * h) - 2));
		const double expected = RingsArea(c.outer, c.holes);
		// The tolerance scales with the area, because the cases range from 100 to millions of
		// square units.
		EXPECT_NEAR(CheckTriangles(p, true), expected, (expected * 1e-9));
	}
}

TEST(PolygonTriangulation, SquareWithHoleKeepsEveryPoint)
{
	const Polygon p{ { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, { { { 2, 2 }, { 2, 8 }, { 8, 8 }, { 8, 2 } } } };
	ASSERT_TRUE(p);
	ExpectPoints(
		p.vertices(), { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 2, 2 }, { 2, 8 }, { 8, 8 }, { 8, 2 } }, 0);
	EXPECT_EQ(p.num_triangles(), 8u);
	EXPECT_EQ(p.boundingRect(), (RectF{ 0, 0, 10, 10 }));
	EXPECT_EQ(p._detail().m_polygon.inners().size(), 1u);
	// The hole is held both in holes() and in the inner rings of m_polygon, and the two must
	// agree.
	EXPECT_EQ(p.holes()[0], p._detail().m_polygon.inners()[0]);
}

TEST(PolygonTriangulation, UncheckedRingsEndWithIndicesInRange)
{
	using vlk::test::NaN;
	using vlk::test::Inf;
	// These rows break the rules on winding, crossing, position or finite coordinates. Building
	// them must still come to an end.
	const std::vector<TriangulationCase> cases = {
		{ "bow tie", { { 0, 0 }, { 10, 0 }, { 0, 10 }, { 10, 10 } }, {} },
		{ "equal points", Array<Vec2>(7, Vec2{ 3, 3 }), {} },
		{ "NaN", { { 0, 0 }, { 10, 0 }, { NaN, 5 }, { 10, 10 }, { 0, 10 } }, {} },
		{ "infinity", { { 0, 0 }, { Inf, 0 }, { 10, 10 }, { -Inf, NaN } }, { { { 1, 1 }, { NaN, 2 }, { 2, 1 } } } },
		{ "counter-clockwise with clockwise hole", { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } },
			{ { { 2, 2 }, { 8, 2 }, { 8, 8 }, { 2, 8 } } } },
		{ "hole outside", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, { { { 20, 2 }, { 20, 8 }, { 28, 8 } } } },
		{ "self-crossing star 500", StarRing(500, 100, 60, { 0, 0 }, 7), CircleHoles(2, 5, 200, 30) },
	};

	for (const TriangulationCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		const Polygon p{ c.outer, c.holes, SkipValidation::Yes };
		ASSERT_TRUE(p);
		// The area is ignored, as it has no dependable value for such rings, and either winding is
		// accepted.
		CheckTriangles(p, false);
	}

	// The bow tie's two lobes are still found.
	const Polygon bowTie{ { { 0, 0 }, { 10, 0 }, { 0, 10 }, { 10, 10 } }, {}, SkipValidation::Yes };
	EXPECT_NEAR(CheckTriangles(bowTie, false), 50.0, 1e-9);
}
