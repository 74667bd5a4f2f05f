/*
 * Compares polygon validation, measures, triangulation, union and repair with results stored in a
 * case file. Cases parses that file once, and each test walks the shared list and picks the kind
 * it handles. Ring cases check validity first and go on to the measures and the union only when
 * the ring is valid. Repair cases compare the number and total area of the pieces. Counts at the
 * end of the loops keep a test from passing because few or no cases reached it.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonRepair.hpp"
#include "engine/geometry2d/PolygonValidation.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"

using namespace vlk;

namespace
{
	/// One case of the file the GEOS script writes (see polygon/make_cases.py for the format).
	struct OracleCase
	{
		std::string kind;

		int id = 0;

		Array<Vec2> outer;

		Array<Array<Vec2>> holes;

		bool valid = false;

		bool hasMeasures = false;

		double area = 0, cx = 0, cy = 0, length = 0, hullArea = 0;

		RectF rect;

		// A value of 1 means that the outer ring with its holes and the rectangle join into one
		// polygon, the condition for append to succeed.
		int unionPieces = 0;

		double unionArea = 0;

		int pieces = 0;

		double piecesArea = 0;
	};

	Array<Vec2> ReadRing(std::istringstream& line)
	{
		size_t n = 0;
		line >> n;
		Array<Vec2> ring(n);

		for (Vec2& p : ring)
		{
			line >> p.x >> p.y;
		}

		return ring;
	}

	const std::vector<OracleCase>& Cases()
	{
		// Built on the first call and kept for the whole run, so the returned reference stays
		// valid across tests. A file that cannot be opened gives an empty list, which the size
		// check in CasesWereWritten catches.
		static const std::vector<OracleCase> cases = [] {
			std::vector<OracleCase> all;
			std::ifstream file{ VELKOR_POLYGON_CASES_FILE };
			std::string text;
			OracleCase current;

			while (std::getline(file, text))
			{
				std::istringstream line{ text };
				std::string tag;
				line >> tag;

				if (tag == "case")
				{
					// Starts from a blank case, since holes are appended and would otherwise carry
					// over from the one before.
					current = OracleCase{};
					line >> current.kind >> current.id;
				}
				else if (tag == "outer")
				{
					current.outer = ReadRing(line);
				}
				else if (tag == "hole")
				{
					current.holes.push_back(ReadRing(line));
				}
				else if (tag == "valid")
				{
					int v = 0;
					line >> v;
					current.valid = (v != 0);
				}
				else if (tag == "measures")
				{
					current.hasMeasures = true;
					line >> current.area >> current.cx >> current.cy >> current.length >> current.hullArea;
				}
				else if (tag == "union")
				{
					line >> current.rect.x >> current.rect.y >> current.rect.w >> current.rect.h >>
						current.unionPieces >> current.unionArea;
				}
				else if (tag == "pieces")
				{
					line >> current.pieces >> current.piecesArea;
				}
				else if (tag == "end")
				{
					all.push_back(current);
				}
			}

			return all;
		}();
		return cases;
	}

	[[nodiscard]] bool Near(const double a, const double b, const double relative)
	{
		// The floor of 1 makes the tolerance absolute for small values: with 1e-5, values near
		// 2000 may differ by about 0.02, but values near 0 by 0.00001.
		return (std::abs(a - b) <= (relative * std::max({ 1.0, std::abs(a), std::abs(b) })));
	}

	/// The triangles' area from the rings' doubles, and whether every triangle's centroid lies in the polygon.
	std::pair<double, bool> TriangleArea(const Polygon& p)
	{
		// Outer ring first, then the holes in order, which is the numbering the triangle indices
		// use.
		Array<Vec2> points = p.outer();

		for (const Array<Vec2>& hole : p.holes())
		{
			points.insert(points.end(), hole.begin(), hole.end());
		}

		double area = 0.0;
		bool centroidsInside = true;

		for (const TriangleIndex& t : p.indices())
		{
			const Vec2 a = points[t.i0], b = points[t.i1], c = points[t.i2];
			// Taking the absolute value per triangle stops a flipped one from cancelling another's
			// area.
			area += (std::abs((b - a).cross(c - a)) * 0.5);
			const Vec2 centroid = ((a + b + c) / 3.0);

			// Inside the outer ring and outside every hole, by an even-odd count over all rings.
			bool inside = false;
			// All rings toggle the same flag: a point within a hole crosses both outlines an odd
			// number of times and ends up outside.
			const auto crossRing = [&](const Array<Vec2>& ring) {
				for (size_t i = 0, j = (ring.size() - 1); i < ring.size(); j = i++)
				{
					// The two ends must lie on different sides of the centroid's height, so a
					// level edge is skipped and the division below never has a zero divisor.
					if (((ring[i].y > centroid.y) != (ring[j].y > centroid.y)) &&
						(centroid.x <
							((((ring[j].x - ring[i].x) * (centroid.y - ring[i].y)) / (ring[j].y - ring[i].y)) +
								ring[i].x)))
					{
						inside = (not inside);
					}
				}
			};
			crossRing(p.outer());

			for (const Array<Vec2>& hole : p.holes())
			{
				crossRing(hole);
			}

			centroidsInside = (centroidsInside && inside);
		}

		return { area, centroidsInside };
	}
}

TEST(PolygonOracle, CasesWereWritten)
{
	ASSERT_GE(Cases().size(), 2300u);
	const auto valid = std::count_if(Cases().begin(), Cases().end(), [](const OracleCase& c) { return c.valid; });
	// Bounds on both sides make sure the file holds plenty of valid rings as well as invalid ones.
	EXPECT_GT(valid, 1000);
	EXPECT_LT(valid, 1800);
}

TEST(PolygonOracle, ValidityAndMeasuresAgreeWithGeos)
{
	int unions = 0;

	for (const OracleCase& c : Cases())
	{
		if (c.kind != "ring")
		{
			continue;
		}

		SCOPED_TRACE(::testing::Message() << "ring case " << c.id);
		const PolygonValidationResult result = detail::ValidatePolygonRings(c.outer.data(), c.outer.size(), c.holes);
		ASSERT_EQ((result == PolygonValidationResult::Valid), c.valid) << "result " << static_cast<int>(result);

		if (not c.valid)
		{
			continue;
		}

		Polygon p{ c.outer, c.holes };
		ASSERT_TRUE(p);
		const auto [triangleArea, centroidsInside] = TriangleArea(p);
		// This area is rebuilt from the rings' doubles, so it is held to 1e-9, while area() gets
		// 1e-5 below.
		EXPECT_TRUE(Near(triangleArea, c.area, 1e-9)) << triangleArea << " against " << c.area;
		EXPECT_TRUE(centroidsInside);
		EXPECT_TRUE(Near(p.area(), c.area, 1e-5)) << p.area() << " against " << c.area;
		EXPECT_TRUE(Near(p.centroid().x, c.cx, 1e-9) && Near(p.centroid().y, c.cy, 1e-9));
		EXPECT_TRUE(Near(p.perimeter(), c.length, 1e-9)) << p.perimeter() << " against " << c.length;
		EXPECT_TRUE(Near(p.computeConvexHull().area(), c.hullArea, 1e-5));

		// Changes the polygon on success, so the measures above have to be read before it.
		const bool united = p.append(c.rect);
		EXPECT_EQ(united, (c.unionPieces == 1));

		if (united)
		{
			++unions;
			EXPECT_TRUE(Near(p.area(), c.unionArea, 1e-5)) << p.area() << " against " << c.unionArea;
		}
	}

	EXPECT_GT(unions, 100);
}

TEST(PolygonOracle, RepairMatchesTheUnionOfWoundFaces)
{
	int cases = 0;

	for (const OracleCase& c : Cases())
	{
		if (c.kind != "repair")
		{
			continue;
		}

		SCOPED_TRACE(::testing::Message() << "repair case " << c.id);
		++cases;
		// The ring may break the validity rules and can fall into several polygons, so the count
		// is compared as well as the summed area.
		const Array<Polygon> pieces = ShapeMath::BuildCorrectedPolygons(c.outer, {});
		EXPECT_EQ(pieces.size(), static_cast<size_t>(c.pieces));
		double area = 0.0;

		for (const Polygon& piece : pieces)
		{
			area += piece.area();
			EXPECT_EQ(detail::ValidatePolygonRings(piece.outer().data(), piece.outer().size(), piece.holes()),
				PolygonValidationResult::Valid);
		}

		EXPECT_TRUE(Near(area, c.piecesArea, 1e-5)) << area << " against " << c.piecesArea;
	}

	EXPECT_EQ(cases, 300);
}
