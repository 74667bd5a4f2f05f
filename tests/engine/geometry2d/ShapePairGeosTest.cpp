// The pair tests that rest on the geometry library (containment of polygons, quads, triangles and rectangles in a
// polygon, and the polygon's rectangle and polygon intersection) against GEOS's answers, written at build time.
#include <fstream>
#include <sstream>
#include <string>
#include <gtest/gtest.h>
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"

using namespace vlk;

namespace
{
	Array<Vec2> ReadPoints(std::istream& in, const size_t n)
	{
		Array<Vec2> points;

		for (size_t i = 0; i < n; ++i)
		{
			Vec2 p;
			in >> p.x >> p.y;
			points.push_back(p);
		}

		return points;
	}

	Polygon ReadPolygon(std::istream& in)
	{
		// The layout is a count, that many points, then a second count and the points of a single
		// hole.
		size_t n = 0, m = 0;
		in >> n;
		const Array<Vec2> outer = ReadPoints(in, n);
		in >> m;
		Array<Array<Vec2>> holes;

		// A count of 0 means no hole, and the list stays empty instead of holding an empty ring.
		if (m != 0)
		{
			holes.push_back(ReadPoints(in, m));
		}

		return Polygon{ outer, holes };
	}
}

TEST(ShapePairsOracle, LibraryBackedPairsAgreeWithGeos)
{
	// If the file cannot be opened the loop never runs, and the count check at the end fails the
	// test.
	std::ifstream file{ VELKOR_PAIR_CASES_FILE };
	std::string text;
	size_t cases = 0;

	while (std::getline(file, text))
	{
		std::istringstream line{ text };
		std::string kind;
		int contains = 0, intersects = 0;
		// The fields must be read in file order: kind, the two expected answers, polygon a, then
		// the second shape.
		line >> kind >> contains >> intersects;
		const Polygon a = ReadPolygon(line);
		// Stops the whole test and prints the raw line, since the case label is not built yet.
		ASSERT_FALSE(a.isEmpty()) << text;
		const std::string where = (kind + " case " + std::to_string(cases));

		if (kind == "rect")
		{
			// Whole-number coordinates let one case check both the Rect and the RectF overloads
			// against the same answer.
			int x = 0, y = 0, w = 0, h = 0;
			line >> x >> y >> w >> h;
			const Rect rect{ x, y, w, h };
			EXPECT_EQ(ShapeMath::Contains_Polygon_Rect(a, rect), (contains != 0)) << where;
			EXPECT_EQ(ShapeMath::Contains_Polygon_RectF(a, RectF{ rect }), (contains != 0)) << where;
			EXPECT_EQ(a.intersects(RectF{ rect }), (intersects != 0)) << where;
			EXPECT_EQ(a.intersects(rect), (intersects != 0)) << where;
		}
		else if (kind == "tri")
		{
			const Array<Vec2> p = ReadPoints(line, 3);
			const Triangle t{ p[0], p[1], p[2] };
			EXPECT_EQ(ShapeMath::Contains_Polygon_Triangle(a, t), (contains != 0)) << where;
			// The polygon comes first in the containment call but second in the intersection call.
			EXPECT_EQ(ShapeMath::Intersects_Triangle_Polygon(t, a), (intersects != 0)) << where;
		}
		else if (kind == "quad")
		{
			const Array<Vec2> p = ReadPoints(line, 4);
			const Quad q{ p[0], p[1], p[2], p[3] };
			EXPECT_EQ(ShapeMath::Contains_Polygon_Quad(a, q), (contains != 0)) << where;
			EXPECT_EQ(ShapeMath::Intersects_Quad_Polygon(q, a), (intersects != 0)) << where;
		}
		else
		{
			// Any other kind word ends up here and is read as a second polygon.
			const Polygon b = ReadPolygon(line);
			ASSERT_FALSE(b.isEmpty()) << text;
			EXPECT_EQ(ShapeMath::Contains_Polygon_Polygon(a, b), (contains != 0)) << where;
			EXPECT_EQ(a.intersects(b), (intersects != 0)) << where;
			// Intersection has to hold both ways round; containment is checked only for b in a.
			EXPECT_EQ(b.intersects(a), (intersects != 0)) << where;
		}

		++cases;
	}

	// Catches a case file that is absent or cut short, which would otherwise pass with few or no
	// checks.
	EXPECT_GE(cases, 1600u);
}
