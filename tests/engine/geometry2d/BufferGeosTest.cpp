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
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonValidation.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "BufferTestSupport.hpp"
#include "engine/geometry2d/detail/Buffer.hpp"

using namespace vlk;
using namespace vlk::test;
using detail::PolygonRings;

namespace
{
	// Reads a count and then that many x y pairs, leaving the stream just behind them, so several
	// point lists can follow each other on one line.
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
			// A closed line has one side more, from the last point back to the first, which the
			// modulo below provides. An open line of one point has no side; the loop still runs
			// once and measures to the segment from that point to itself.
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
		// Only the outline is measured, not the holes.
		for (const Array<Vec2>* ring : { &rings.outer })
		{
			for (const Vec2 p : *ring)
			{
				// The absolute value covers shrinking, where the distance is negative. With a
				// distance of 2, a tip may reach 10 from the nearest input side.
				ASSERT_LE(DistanceToSides(p, input, closed), ((5 * std::abs(d)) + 1e-9)) << p.x << ", " << p.y;
			}
		}
	}

	/// The public member that stands for the case.
	Polygon LineBuffer(
		const LineString& points, const double distance, const int32 quality, const bool closed, const bool round)
	{
		if (round)
		{
			return (closed ? points.calculateRoundBufferClosed(distance, quality)
						   : points.calculateRoundBuffer(distance, quality));
		}

		return (closed ? points.calculateBufferClosed(distance, quality) : points.calculateBuffer(distance, quality));
	}

	// A failed ASSERT leaves only this helper: the calling test carries on with the empty polygon
	// and may report more failures for the same case.
	void ExpectValid(const Polygon& polygon)
	{
		ASSERT_FALSE(polygon.isEmpty());
		EXPECT_EQ(detail::ValidatePolygonRings(polygon.outer().data(), polygon.outer().size(), polygon.holes()),
			PolygonValidationResult::Valid);
	}

	/// The ring clockwise on screen (an outline) or counter-clockwise (a hole).
	Array<Vec2> Oriented(const Array<Vec2>& ring, const bool clockwise)
	{
		if (detail::IsClockwise(ring.data(), ring.size()) == clockwise)
		{
			return ring;
		}

		// The reversed ring starts at the former last point; it has the same corners and area.
		return Array<Vec2>(ring.rbegin(), ring.rend());
	}

	Array<Array<Vec2>> Oriented(const Array<Array<Vec2>>& holes)
	{
		Array<Array<Vec2>> oriented;

		for (const Array<Vec2>& hole : holes)
		{
			oriented.push_back(Oriented(hole, false));
		}

		return oriented;
	}

	// Lets the polygon of a public member go through the same tip check as the rings of the detail
	// functions.
	PolygonRings RingsOf(const Polygon& polygon)
	{
		return { polygon.outer(), polygon.holes() };
	}

	// Cases seen of each kind, compared with fixed totals at the end of the test.
	struct Counts
	{
		int line = 0, cross = 0, poly = 0, corners = 0, simplify = 0;
	};
}

// One case per line of the file: a word for the kind, its parameters, the expected values, then
// the points. Most kinds run both the detail function, whose rings are measured directly, and the
// public member that builds a checked polygon. An ASSERT that fails in this body ends the whole
// test, so later lines and the totals are not looked at.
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
			// The rings come straight from the buffer code, so a failure here and not on the
			// polygon below, or the reverse, tells which layer is wrong.
			const PolygonRings rings = detail::BufferLineString(points, distance, quality, closed, round);
			ASSERT_FALSE(rings.outer.isEmpty());
			const Polygon polygon = LineBuffer(points, distance, quality, closed, round);
			ExpectValid(polygon);

			if (round)
			{
				// The tolerance is relative, as arc points are placed differently: an area of 200
				// may be off by 0.2.
				EXPECT_NEAR(Area(rings), area, (area * 1e-3));
				EXPECT_EQ(rings.holes.size(), static_cast<size_t>(holes));
				EXPECT_NEAR(polygon.area(), area, (area * 1e-3));
				EXPECT_EQ(polygon.num_holes(), static_cast<size_t>(holes));
			}
			else
			{
				// The area and hole count read above are not used for mitre joins; only the reach
				// of the tips is checked.
				ExpectTipsCut(rings, { points }, closed, distance);
				ExpectTipsCut(RingsOf(polygon), { points }, closed, distance);
			}

			++counts.line;
		}
		else if (kind == "cross")
		{
			int round = 0, closed = 0, quality = 0, holes = 0;
			double distance = 0, area = 0;
			in >> round >> closed >> distance >> quality >> area >> holes;
			const LineString points{ ReadPoints(in) };
			const Polygon polygon = LineBuffer(points, distance, quality, closed, round);
			ExpectValid(polygon);
			// The triangulation sums in single precision.
			EXPECT_NEAR(polygon.area(), area, (area * 0.01));
			// Compared for both kinds of join here, unlike in the "line" cases.
			EXPECT_EQ(polygon.num_holes(), static_cast<size_t>(holes));
			++counts.cross;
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

			// The first ring is the outline and the rest are holes, so a case needs at least one
			// ring.
			const Array<Array<Vec2>> inner(rings.begin() + 1, rings.end());
			const PolygonRings result = detail::BufferPolygon(rings[0], inner, distance, round);
			ASSERT_FALSE(result.outer.isEmpty());
			EXPECT_EQ(result.holes.size(), static_cast<size_t>(holes));
			// The generator's rings are valid for GEOS, which takes either orientation; ours wants it fixed.
			const Polygon input{ Oriented(rings[0], true), Oriented(inner) };
			// Stops when the input itself was refused, which would otherwise look like a failure
			// of the buffer.
			ASSERT_FALSE(input.isEmpty());
			const Polygon polygon = (round ? input.calculateRoundBuffer(distance) : input.calculateBuffer(distance));
			ExpectValid(polygon);
			EXPECT_EQ(polygon.num_holes(), static_cast<size_t>(holes));

			if (round)
			{
				EXPECT_NEAR(Area(result), area, (area * 1e-3));
				EXPECT_NEAR(polygon.area(), area, (area * 1e-3));
			}
			else
			{
				// `rings` holds the outline and the holes, so a point is measured to the nearest
				// side of either.
				ExpectTipsCut(result, rings, true, distance);
				ExpectTipsCut(RingsOf(polygon), rings, true, distance);
			}

			++counts.poly;
		}
		else if (kind == "corners")
		{
			double distance = 0, area = 0;
			in >> distance >> area;
			const Array<Vec2> corners = ReadPoints(in);
			const PolygonRings result = detail::BufferCorners(corners.data(), corners.size(), distance, false);
			// No arcs are involved, so the area has to agree far more closely than in the round
			// cases.
			EXPECT_NEAR(Area(result), area, (area * 1e-6));
			EXPECT_TRUE(result.holes.isEmpty());
			// Three corners make a triangle; any other count is read as a quad and needs four.
			const Polygon polygon = ((corners.size() == 3)
					? Triangle{ corners[0], corners[1], corners[2] }.calculateBuffer(distance)
					: Quad{ corners[0], corners[1], corners[2], corners[3] }.calculateBuffer(distance));
			ExpectValid(polygon);
			// The triangulation sums in single precision.
			EXPECT_NEAR(polygon.area(), area, (area * 1e-5));
			EXPECT_EQ(polygon.num_holes(), 0u);
			++counts.corners;
		}
		else if (kind == "simplify")
		{
			double distance = 0;
			in >> distance;
			const LineString points{ ReadPoints(in) };
			const LineString expected{ ReadPoints(in) };
			// Simplifying only drops points and computes no new coordinates, so the result can be
			// compared exactly.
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
	// The five totals add up to 886 cases; a change to the generator's counts has to be repeated
	// here.
	EXPECT_EQ(counts.cross, 206);
	EXPECT_EQ(counts.poly, 160);
	EXPECT_EQ(counts.corners, 80);
	EXPECT_EQ(counts.simplify, 200);
}
