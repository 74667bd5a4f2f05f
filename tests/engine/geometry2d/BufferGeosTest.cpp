// The buffers and the simplification against GEOS, whose answers the build writes with Shapely
// (make_buffer_cases.py). Boost and GEOS place their arc and mitre points differently, so round buffers compare
// by area and holes, unlimited mitres by area, and limited mitres only by how far their tips reach.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <gtest/gtest.h>
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "BufferTestSupport.hpp"
#include "engine/geometry2d/detail/Buffer.hpp"

using namespace vlk;
using namespace vlk::test;
using detail::PolygonRings;

namespace
{
	Array<Vec2> ReadPoints(std::istream& in)
	{
		size_t n = 0;
		in >> n;
		Array<Vec2> points(n);

		for (Vec2& p : points)
		{
			in >> p.x >> p.y;
		}

		return points;
	}

	/// Distance from the point to the nearest side of the polylines.
	double DistanceToSides(const Vec2 p, const Array<Array<Vec2>>& lines, const bool closed)
	{
		double best = INFINITY;

		for (const Array<Vec2>& line : lines)
		{
			const size_t sides = (closed ? line.size() : (line.size() - 1));

			for (size_t i = 0; i < std::max<size_t>(sides, 1); ++i)
			{
				const Line side{ line[i], line[(i + 1) % line.size()] };
				best = std::min(best, side.closest(p).distanceFrom(p));
			}
		}

		return best;
	}

	/// No point of the result reaches farther from the input than the mitre limit allows.
	void ExpectTipsCut(const PolygonRings& rings, const Array<Array<Vec2>>& input, const bool closed, const double d)
	{
		for (const Array<Vec2>* ring : { &rings.outer })
		{
			for (const Vec2 p : *ring)
			{
				ASSERT_LE(DistanceToSides(p, input, closed), ((5 * std::abs(d)) + 1e-9)) << p.x << ", " << p.y;
			}
		}
	}

	struct Counts
	{
		int line = 0, poly = 0, corners = 0, simplify = 0;
	};
}

TEST(BufferAgainstGeos, EveryCase)
{
	std::ifstream file{ VELKOR_BUFFER_CASES_FILE };
	ASSERT_TRUE(file) << VELKOR_BUFFER_CASES_FILE;
	std::string text;
	Counts counts;
	int number = 0;

	while (std::getline(file, text))
	{
		SCOPED_TRACE(::testing::Message() << "case " << ++number << ": " << text.substr(0, 60));
		std::istringstream in{ text };
		std::string kind;
		in >> kind;

		if (kind == "line")
		{
			int round = 0, closed = 0, quality = 0, holes = 0;
			double distance = 0, area = 0;
			in >> round >> closed >> distance >> quality >> area >> holes;
			const LineString points{ ReadPoints(in) };
			const PolygonRings rings = detail::BufferLineString(points, distance, quality, closed, round);
			ASSERT_FALSE(rings.outer.isEmpty());

			if (round)
			{
				EXPECT_NEAR(Area(rings), area, (area * 1e-3));
				EXPECT_EQ(rings.holes.size(), static_cast<size_t>(holes));
			}
			else
			{
				ExpectTipsCut(rings, { points }, closed, distance);
			}

			++counts.line;
		}
		else if (kind == "poly")
		{
			int round = 0, holes = 0, ringCount = 0;
			double distance = 0, area = 0;
			in >> round >> distance >> area >> holes >> ringCount;
			Array<Array<Vec2>> rings;

			for (int i = 0; i < ringCount; ++i)
			{
				rings.push_back(ReadPoints(in));
			}

			const Array<Array<Vec2>> inner(rings.begin() + 1, rings.end());
			const PolygonRings result = detail::BufferPolygon(rings[0], inner, distance, round);
			ASSERT_FALSE(result.outer.isEmpty());
			EXPECT_EQ(result.holes.size(), static_cast<size_t>(holes));

			if (round)
			{
				EXPECT_NEAR(Area(result), area, (area * 1e-3));
			}
			else
			{
				ExpectTipsCut(result, rings, true, distance);
			}

			++counts.poly;
		}
		else if (kind == "corners")
		{
			double distance = 0, area = 0;
			in >> distance >> area;
			const Array<Vec2> corners = ReadPoints(in);
			const PolygonRings result = detail::BufferCorners(corners.data(), corners.size(), distance, false);
			EXPECT_NEAR(Area(result), area, (area * 1e-6));
			EXPECT_TRUE(result.holes.isEmpty());
			++counts.corners;
		}
		else if (kind == "simplify")
		{
			double distance = 0;
			in >> distance;
			const LineString points{ ReadPoints(in) };
			const LineString expected{ ReadPoints(in) };
			EXPECT_EQ(points.simplified(distance), expected);
			++counts.simplify;
		}
		else
		{
			FAIL() << "unknown case " << kind;
		}
	}

	// The generator's counts: a short file would pass on nothing.
	EXPECT_EQ(counts.line, 240);
	EXPECT_EQ(counts.poly, 160);
	EXPECT_EQ(counts.corners, 80);
	EXPECT_EQ(counts.simplify, 200);
}
