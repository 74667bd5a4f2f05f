/*
 * Feeds broken and valid rings to ShapeMath's repair functions and checks the polygons that come
 * back. The table test compares piece count, hole counts and summed area, and runs each piece
 * through the ring validator again, so a result must be valid as well as the right size. Later
 * tests cover input that yields nothing, the choice of one piece among several, and the grouping
 * of loose rings into outlines and holes by their winding.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "GeometryTestSupport.hpp"
#include "engine/geometry2d/PolygonRepair.hpp"
#include "engine/geometry2d/PolygonValidation.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	using Ring = Array<Vec2>;

	// With y growing downwards, top left, top right, bottom right, bottom left is clockwise on
	// screen. The reversed ring therefore starts at (x0, y1), which matters where tests compare
	// front().
	Ring Box(const double x0, const double y0, const double x1, const double y1, const bool clockwise = true)
	{
		Ring r{ { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
		return (clockwise ? r : Ring(r.rbegin(), r.rend()));
	}

	/// The five points of a regular star visited two apart, clockwise on screen.
	Ring Pentagram(const double radius)
	{
		Ring r;
		for (int k = 0; k < 5; ++k)
		{
			// A step of 144 degrees is twice the spacing of five even points, so each edge skips a
			// neighbour and the ring crosses itself.
			const double t = ((4 * Pi * k) / 5);
			r.push_back({ (radius * std::sin(t)), (-radius * std::cos(t)) });
		}
		return r;
	}

	void ExpectRepairedValid(const Polygon& p)
	{
		EXPECT_EQ(detail::ValidatePolygonRings(p.outer().data(), p.outer().size(), p.holes()),
			PolygonValidationResult::Valid);
	}

	struct RepairCase
	{
		std::string name;

		Ring outer;

		Array<Ring> holes;

		/// Area and hole count of each piece, in order.
		std::vector<std::pair<double, size_t>> pieces;
	};
}

TEST(PolygonRepair, BuildCorrectedPolygons)
{
	// Areas follow from the shapes: 100 - 36 = 64 with the hole, and two lobes of 10 * 5 / 2 = 25
	// for the bow tie, which crosses at (5, 5). The star's 112.257 includes its central pentagon.
	// The protruding hole cuts 5 * 6 from the square, leaving 70, and its part beyond x = 10
	// becomes a piece of 30.
	const std::vector<RepairCase> cases = {
		{ "valid with a hole", Box(0, 0, 10, 10), { Box(2, 2, 8, 8, false) }, { { 64, 1 } } },
		{ "counter-clockwise outline", Box(0, 0, 10, 10, false), {}, { { 100, 0 } } },
		{ "clockwise hole", Box(0, 0, 10, 10), { Box(2, 2, 8, 8) }, { { 64, 1 } } },
		{ "closing point repeated", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, 0 } }, {}, { { 100, 0 } } },
		{ "bow tie", { { 0, 0 }, { 10, 0 }, { 0, 10 }, { 10, 10 } }, {}, { { 25, 0 }, { 25, 0 } } },
		{ "pentagram", Pentagram(10), {}, { { 112.257, 0 } } },
		{ "protruding hole", Box(0, 0, 10, 10), { Box(5, 2, 15, 8, false) }, { { 70, 0 }, { 30, 0 } } },
		{ "spike", { { 0, 0 }, { 10, 0 }, { 20, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, {}, { { 100, 0 } } },
	};

	for (const RepairCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		const Array<Polygon> result = ShapeMath::BuildCorrectedPolygons(c.outer, c.holes);
		// Must stop the test on a mismatch, since the loop below indexes c.pieces by result
		// position.
		ASSERT_EQ(result.size(), c.pieces.size());
		double total = 0, expectedTotal = 0;

		for (size_t i = 0; i < result.size(); ++i)
		{
			ExpectRepairedValid(result[i]);
			EXPECT_EQ(result[i].num_holes(), c.pieces[i].second) << "piece " << i;
			total += result[i].area();
			expectedTotal += c.pieces[i].first;
		}

		// Summing makes the check independent of piece order; the tolerance allows for the star's
		// area being given to three decimals.
		EXPECT_NEAR(total, expectedTotal, 1e-3);

		// A two-piece row must list its larger area first. Together with the total, this check
		// fixes both areas.
		if (result.size() == 2)
		{
			// Pieces of different size come largest first here; equal ones in any order.
			EXPECT_NEAR(std::max(result[0].area(), result[1].area()), c.pieces[0].first, 1e-3);
		}
	}

	// Five tips plus five crossings: the crossings become corners of one outline.
	EXPECT_EQ(ShapeMath::BuildCorrectedPolygons(Pentagram(10), {})[0].outer().size(), 10u);
}

TEST(PolygonRepair, UnrepairableInputGivesNothing)
{
	using vlk::test::NaN;
	using vlk::test::Inf;
	// The NaN ring still has four finite points, yet nothing comes back: a bad coordinate refuses
	// the input instead of being left out. The collinear and equal points enclose no area.
	const std::vector<std::pair<std::string, Ring>> cases = {
		{ "NaN", { { 0, 0 }, { 10, 0 }, { NaN, 10 }, { 0, 10 }, { 5, 5 } } },
		{ "infinity", { { 0, 0 }, { Inf, 0 }, { 10, 10 } } },
		{ "collinear", { { 0, 0 }, { 5, 0 }, { 10, 0 } } },
		{ "equal points", Ring(5, Vec2{ 1, 2 }) },
		{ "two points", { { 0, 0 }, { 10, 0 } } },
		{ "empty", {} },
	};

	for (const auto& [name, ring] : cases)
	{
		EXPECT_TRUE(ShapeMath::BuildCorrectedPolygons(ring, {}).isEmpty()) << name;
		EXPECT_TRUE(ShapeMath::CorrectToLargestPolygon(ring, {}).isEmpty()) << name;
	}

	// A bad coordinate in a hole also refuses the input, although the outline alone would be
	// valid.
	EXPECT_TRUE(ShapeMath::BuildCorrectedPolygons(Box(0, 0, 10, 10), { { { 1, 1 }, { NaN, 2 }, { 2, 1 } } }).isEmpty());
}

TEST(PolygonRepair, LargestPieceFirstOfEqual)
{
	const Ring bowTie = { { 0, 0 }, { 10, 0 }, { 0, 10 }, { 10, 10 } };
	const Array<Polygon> pieces = ShapeMath::BuildCorrectedPolygons(bowTie, {});
	ASSERT_EQ(pieces.size(), 2u);
	const Polygon largest = ShapeMath::CorrectToLargestPolygon(bowTie, {});
	// Both lobes measure 25, so the tie goes to the piece that BuildCorrectedPolygons lists first.
	EXPECT_EQ(largest.outer(), pieces[0].outer());

	const Polygon notched = ShapeMath::CorrectToLargestPolygon(Box(0, 0, 10, 10), { Box(5, 2, 15, 8, false) });
	EXPECT_NEAR(notched.area(), 70, 1e-9);
}

TEST(PolygonRepair, RingsToPolygons)
{
	const Ring o1 = Box(0, 0, 10, 10);
	const Ring c1 = Box(3, 3, 7, 7, false);
	const Ring o2 = Box(20, 0, 30, 10);
	const Ring c2 = Box(23, 3, 27, 7, false);

	{
		const Array<Polygon> letter = ShapeMath::RingsToPolygons({ o1, c1 });
		ASSERT_EQ(letter.size(), 1u);
		EXPECT_EQ(letter[0].num_holes(), 1u);
		// 10 * 10 less the 4 * 4 counter.
		EXPECT_DOUBLE_EQ(letter[0].area(), 84);
	}
	{
		// Each counter goes to its own outline, whatever the order of the rings.
		const Array<Polygon> two = ShapeMath::RingsToPolygons({ c2, o1, c1, o2 });
		// Polygons follow the order of the outlines, so o1 comes first although c2 leads the
		// input. As c2 also precedes its own outline, a counter can't be matched while the rings
		// are first read in order.
		ASSERT_EQ(two.size(), 2u);
		EXPECT_EQ(two[0].num_holes(), 1u);
		EXPECT_EQ(two[1].num_holes(), 1u);
		EXPECT_EQ(two[0].holes()[0].front(), c1.front());
		EXPECT_EQ(two[1].holes()[0].front(), c2.front());
	}
	{
		// A counter in no outline is dropped; an outline inside an outline stays a polygon of its own.
		const Array<Polygon> loose = ShapeMath::RingsToPolygons({ o1, Box(40, 40, 50, 50, false) });
		ASSERT_EQ(loose.size(), 1u);
		EXPECT_FALSE(loose[0].hasHoles());
		// The inner box is clockwise here, and winding alone makes it an outline instead of a
		// hole.
		const Array<Polygon> nested = ShapeMath::RingsToPolygons({ o1, Box(3, 3, 7, 7) });
		ASSERT_EQ(nested.size(), 2u);
		EXPECT_FALSE(nested[0].hasHoles());
		EXPECT_FALSE(nested[1].hasHoles());
	}
	{
		// The nearest containing outline wins: a counter inside the inner of two nested outlines.
		const Array<Polygon> nearest = ShapeMath::RingsToPolygons({ Box(-10, -10, 20, 20), o1, c1 });
		ASSERT_EQ(nearest.size(), 2u);
		EXPECT_FALSE(nearest[0].hasHoles());
		EXPECT_EQ(nearest[1].num_holes(), 1u);
	}
	EXPECT_TRUE(ShapeMath::RingsToPolygons({}).isEmpty());
}
