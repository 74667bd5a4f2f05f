#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <gtest/gtest.h>
#include "GeometryTestSupport.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonValidation.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Spline2D.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "BufferTestSupport.hpp"
#include "engine/geometry2d/detail/Buffer.hpp"
#include "engine/geometry2d/detail/GeometryRings.hpp"

using namespace vlk;
using namespace vlk::test;
using detail::PolygonRings;

namespace
{
	/// Open, no point twice in a row, no closing repeat: what the polygon constructor accepts.
	void ExpectOpenRings(const PolygonRings& rings)
	{
		ASSERT_GE(rings.outer.size(), 3u);

		for (const Array<Vec2>* ring : { &rings.outer })
		{
			EXPECT_NE(ring->front(), ring->back());
			EXPECT_EQ(std::adjacent_find(ring->begin(), ring->end()), ring->end());
		}

		for (const Array<Vec2>& hole : rings.holes)
		{
			ASSERT_GE(hole.size(), 3u);
			EXPECT_NE(hole.front(), hole.back());
			EXPECT_EQ(std::adjacent_find(hole.begin(), hole.end()), hole.end());
		}
	}

	double MinX(const Array<Vec2>& ring)
	{
		return std::min_element(ring.begin(), ring.end(), [](Vec2 a, Vec2 b) { return (a.x < b.x); })->x;
	}

	const Array<Vec2> SquareRing{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 10 } };

	/// The 10-degree triangle, clockwise on screen.
	const Array<Vec2> Sliver{ Vec2{ 0, 0 }, Vec2{ 100, 0 },
		Vec2{ (100 * std::cos(10 * Pi / 180)), (100 * std::sin(10 * Pi / 180)) } };

	/// Two 10 x 10 squares joined by a neck 2 wide.
	const Array<Vec2> Dumbbell{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 4 }, Vec2{ 20, 4 }, Vec2{ 20, 0 }, Vec2{ 30, 0 },
		Vec2{ 30, 10 }, Vec2{ 20, 10 }, Vec2{ 20, 6 }, Vec2{ 10, 6 }, Vec2{ 10, 10 }, Vec2{ 0, 10 } };
}

TEST(LineStringSimplify, DouglasPeucker)
{
	const LineString bump{ Vec2{ 0, 0 }, Vec2{ 5, 0.5 }, Vec2{ 10, 0 } };
	EXPECT_EQ(bump.simplified(2.0), (LineString{ Vec2{ 0, 0 }, Vec2{ 10, 0 } }));
	EXPECT_EQ(bump.simplified(0.4), bump);
	EXPECT_EQ(bump.simplified(-1), bump);
	EXPECT_EQ((LineString{ Vec2{ 1, 1 } }.simplified()), (LineString{ Vec2{ 1, 1 } }));
	// Two equal points that remain become one.
	EXPECT_EQ((LineString{ Vec2{ 1, 1 }, Vec2{ 1, 1.5 }, Vec2{ 1, 1 } }.simplified(2)), (LineString{ Vec2{ 1, 1 } }));

	// Closed: the side back to the first point takes part, and the ring comes back open.
	const LineString ring{ Vec2{ 0, 0 }, Vec2{ 5, 0.1 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 10 } };
	EXPECT_EQ(
		ring.simplified(1, CloseRing::Yes), (LineString{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 10 } }));
	// A corner that only the closing side makes straight: (0, 5) lies on the side (0, 10) -> (0, 0).
	const LineString open{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 10 }, Vec2{ 0, 5 } };
	EXPECT_EQ(open.simplified(1).size(), 5u);
	EXPECT_EQ(open.simplified(1, CloseRing::Yes).size(), 4u);
}

TEST(LineStringBuffer, RingsFromTheLibraryAreOpened)
{
	const Vec2 a{ 0, 0 }, b{ 4, 0 }, c{ 4, 4 };

	struct Case
	{
		Array<Vec2> ring;
		Array<Vec2> expected;
	};

	const Case cases[] = {
		{ { a, b, c, a }, { a, b, c } },
		// The closing point repeated: taken apart in the other order, a closed ring would remain.
		{ { a, b, c, a, a }, { a, b, c } },
		{ { a, a, b, b, c, c, a }, { a, b, c } },
		{ { a, b, a }, { a, b } },
		{ { a, b }, { a, b } },
		{ { a, a }, { a } },
		{ {}, {} },
	};

	for (const Case& entry : cases)
	{
		Array<Vec2> ring = entry.ring;
		detail::OpenRing(ring);
		EXPECT_EQ(ring, entry.expected);
	}
}

TEST(LineStringBuffer, OpenAndClosedShapes)
{
	const LineString segment{ Vec2{ 0, 0 }, Vec2{ 100, 0 } };

	// Flat ends: a 100 x 2 band, with mitre joins that ignore the quality.
	const PolygonRings flat = detail::BufferLineString(segment, 1, 24, false, false);
	ExpectOpenRings(flat);
	EXPECT_NEAR(Area(flat), 200, 1e-9);
	EXPECT_EQ(detail::BufferLineString(segment, 1, 1, false, false).outer,
		detail::BufferLineString(segment, 1, 100, false, false).outer);

	// Round ends add a polygonal disc of q points.
	const PolygonRings round = detail::BufferLineString(segment, 1, 24, false, true);
	ExpectOpenRings(round);
	EXPECT_NEAR(Area(round), (200 + (12 * std::sin(2 * Pi / 24))), 1e-9);
	// Quality 0 joins and caps with 4 points per full circle.
	EXPECT_EQ(detail::BufferLineString(segment, 1, 0, false, true).outer,
		detail::BufferLineString(segment, 1, 4, false, true).outer);
	// A line that ends where it starts gets flat ends.
	const LineString there{ Vec2{ 0, 0 }, Vec2{ 100, 0 }, Vec2{ 0, 0 } };
	EXPECT_NEAR(Area(detail::BufferLineString(there, 1, 24, false, true)), 200, 1e-9);
	const LineString almost{ Vec2{ 0, 0 }, Vec2{ 100, 0 }, Vec2{ 0, 1e-9 } };
	EXPECT_NEAR(Area(detail::BufferLineString(almost, 1, 24, false, true)), (200 + (12 * std::sin(2 * Pi / 24))), 1e-6);

	// The closed square outline keeps its inside as a hole.
	const LineString square{ SquareRing };

	for (const bool roundJoins : { false, true })
	{
		const PolygonRings frame = detail::BufferLineString(square, 1, 24, true, roundJoins);
		ExpectOpenRings(frame);
		ASSERT_EQ(frame.holes.size(), 1u);
		EXPECT_NEAR(Area(frame.holes[0]), 64, 1e-9);
		EXPECT_NEAR(Area(frame.outer), (roundJoins ? (140 + (12 * std::sin(2 * Pi / 24))) : 144), 1e-9);
	}

	// Empty input, non-finite values and distances the library cannot take give no polygon, and nothing throws.
	const double nan = std::nan("");
	EXPECT_TRUE(detail::BufferLineString(LineString{}, 1, 24, false, true).outer.isEmpty());
	EXPECT_TRUE(detail::BufferLineString(segment, nan, 24, false, false).outer.isEmpty());
	EXPECT_TRUE(
		detail::BufferLineString(LineString{ Vec2{ 0, 0 }, Vec2{ nan, 1 } }, 1, 24, false, true).outer.isEmpty());
	EXPECT_NO_THROW({
		EXPECT_TRUE(detail::BufferLineString(segment, 1e308, 24, false, false).outer.isEmpty());
		EXPECT_TRUE(detail::BufferLineString(segment, 1e308, 24, true, true).outer.isEmpty());
	});
}

TEST(LineStringBuffer, PointsBecomeSquaresOrDiscs)
{
	const LineString dot{ Vec2{ 5, 5 } };
	EXPECT_NEAR(Area(detail::BufferLineString(dot, 2, 24, false, false)), 16, 1e-9);
	const PolygonRings disc = detail::BufferLineString(dot, 2, 24, false, true);
	EXPECT_EQ(disc.outer.size(), 24u);
	EXPECT_NEAR(Area(disc), (0.5 * 24 * 4 * std::sin(2 * Pi / 24)), 1e-9);
	// A circle has at least 3 points.
	EXPECT_EQ(detail::BufferLineString(dot, 2, 1, false, true).outer.size(), 3u);
}

TEST(LineStringBuffer, UnionOfSidesAndJoinsStandsInForAWrongResult)
{
	// An L with a mitre at the corner: the rectangle [0, 11] x [-1, 1] and [9, 11] x [1, 10], exactly.
	const LineString ell{ { 0, 0 }, { 10, 0 }, { 10, 10 } };
	PolygonRings rings = detail::UnionOfSegmentBuffers(ell, false, 1.0, 0, 0);
	ExpectOpenRings(rings);
	EXPECT_NEAR(Area(rings), 40.0, 1e-9);
	EXPECT_TRUE(rings.holes.empty());
	EXPECT_NEAR(Area(rings), Area(detail::BufferLineString(ell, 1.0, 24, false, false)), 1e-9);
	// Round joins and ends of 64 points: the two rectangles less their overlap, 39, a quarter circle at the corner
	// and a half circle at each end, less what the chords cut off.
	rings = detail::UnionOfSegmentBuffers(ell, false, 1.0, 64, 64);
	EXPECT_NEAR(Area(rings), (39.0 + 1.25 * Pi), 0.02);

	// A closed square ring: the 12 x 12 square less the 8 x 8 hole.
	const LineString square{ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
	rings = detail::UnionOfSegmentBuffers(square, true, 1.0, 0, 0);
	EXPECT_NEAR(Area(rings), 80.0, 1e-9);
	ASSERT_EQ(rings.holes.size(), 1u);
	EXPECT_NEAR(Area(rings.holes[0]), 64.0, 1e-9);

	// The check takes the right rings and refuses the three faults of the library's overlay: the hole kept as the
	// outline, a hole invented inside the area, and an area too small for the longest side.
	EXPECT_TRUE(detail::LooksLikeLineBuffer(rings, square, true, 1.0, 0, false));
	const PolygonRings holeForOutline{ rings.holes[0], {} };
	EXPECT_FALSE(detail::LooksLikeLineBuffer(holeForOutline, square, true, 1.0, 0, false));
	PolygonRings inventedHole = rings;
	inventedHole.holes.push_back(Array<Vec2>{ { 5, 0.2 }, { 5.5, 0.2 }, { 5.5, -0.2 }, { 5, -0.2 } });
	EXPECT_FALSE(detail::LooksLikeLineBuffer(inventedHole, square, true, 1.0, 0, false));
	const PolygonRings sliver{ Array<Vec2>{ { 4, -1 }, { 6, -1 }, { 6, 1 }, { 4, 1 } }, {} };
	EXPECT_FALSE(detail::LooksLikeLineBuffer(sliver, square, true, 1.0, 0, false));

	// Holes far below the distance squared are slivers; a real one stays.
	PolygonRings slivers = rings;
	slivers.holes.push_back(Array<Vec2>{ { 20, 20 }, { 20.0001, 20 }, { 20, 20.0001 } });
	detail::DropSliverHoles(slivers, 1.0);
	EXPECT_EQ(slivers.holes.size(), 1u);
}

TEST(PolygonBuffer, RingsAsStored)
{
	// Distance 0 gives the rings back unchanged.
	const Array<Array<Vec2>> hole{ Array<Vec2>{ Vec2{ 3, 3 }, Vec2{ 3, 7 }, Vec2{ 7, 7 }, Vec2{ 7, 3 } } };
	const PolygonRings same = detail::BufferPolygon(SquareRing, hole, 0, false);
	EXPECT_EQ(same.outer, SquareRing);
	EXPECT_EQ(same.holes, hole);

	// Grown and shrunk without reversing the rings first; the hole shrinks as the outline grows.
	const PolygonRings grown = detail::BufferPolygon(SquareRing, hole, 1, false);
	ExpectOpenRings(grown);
	ASSERT_EQ(grown.holes.size(), 1u);
	EXPECT_NEAR(Area(grown.outer), 144, 1e-9);
	EXPECT_NEAR(Area(grown.holes[0]), 4, 1e-9);
	const PolygonRings shrunk = detail::BufferPolygon(SquareRing, hole, -1, true);
	ExpectOpenRings(shrunk);
	ASSERT_EQ(shrunk.holes.size(), 1u);
	EXPECT_NEAR(Area(shrunk.outer), 64, 1e-9);
	// The hole grows by a rounded band.
	EXPECT_NEAR(Area(shrunk.holes[0]), (16 + 16 + Pi), 0.05);

	// The mitre limit 5 cuts the tip of the 10-degree corner, which stays within 5 times the distance.
	const PolygonRings sliver = detail::BufferPolygon(Sliver, {}, 5, false);
	ExpectOpenRings(sliver);
	EXPECT_GT(MinX(sliver.outer), -25.0);
	EXPECT_LT(MinX(sliver.outer), -24.0);

	// Shrinking the dumbbell cuts its neck: two pieces, so no polygon.
	EXPECT_TRUE(detail::BufferPolygon(Dumbbell, {}, -1.5, false).outer.isEmpty());
	EXPECT_FALSE(detail::BufferPolygon(Dumbbell, {}, -0.5, false).outer.isEmpty());

	EXPECT_TRUE(detail::BufferPolygon({}, {}, 1, true).outer.isEmpty());
	EXPECT_NO_THROW(EXPECT_TRUE(detail::BufferPolygon(SquareRing, {}, 1e308, true).outer.isEmpty()));
	EXPECT_TRUE(detail::BufferPolygon(SquareRing, {}, std::nan(""), true).outer.isEmpty());
}

TEST(PolygonBuffer, QuadsAndTrianglesFromTheirOwnCorners)
{
	const Array<Vec2> reversed(SquareRing.rbegin(), SquareRing.rend());

	for (const Array<Vec2>* corners : { &SquareRing, &reversed })
	{
		const PolygonRings grown = detail::BufferCorners(corners->data(), 4, 1, false);
		ExpectOpenRings(grown);
		EXPECT_NEAR(Area(grown), 144, 1e-9);
		EXPECT_NEAR(Area(detail::BufferCorners(corners->data(), 4, -1, false)), 64, 1e-9);
		EXPECT_NEAR(Area(detail::BufferCorners(corners->data(), 4, -1, true)), 64, 1e-9);
		// Round joins by division, 4 levels: each corner an arc of 16 steps.
		EXPECT_NEAR(Area(detail::BufferCorners(corners->data(), 4, 1, true)), (140 + (64 * std::sin(Pi / 64))), 1e-9);
	}

	// The unlimited mitre keeps the full tip of the 10-degree corner.
	const PolygonRings tip = detail::BufferCorners(Sliver.data(), 3, 5, false);
	ExpectOpenRings(tip);
	EXPECT_TRUE(tip.holes.isEmpty());
	EXPECT_NEAR(MinX(tip.outer), (-5 / std::tan(5 * Pi / 180)), 1e-9);
	EXPECT_NEAR(MinX(tip.outer), -57.150, 5e-4);
	EXPECT_NEAR(Area(tip), 2295.71, 5e-3);

	const Vec2 bad[3] = { { 0, 0 }, { std::nan(""), 0 }, { 0, 5 } };
	EXPECT_TRUE(detail::BufferCorners(bad, 3, 1, false).outer.isEmpty());
}

TEST(PolygonSimplify, EveryRingLosesItsStraightPoints)
{
	const Array<Vec2> notched{ Vec2{ 0, 0 }, Vec2{ 5, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 10 } };
	const Array<Array<Vec2>> hole{ Array<Vec2>{
		Vec2{ 3, 3 }, Vec2{ 3, 5 }, Vec2{ 3, 7 }, Vec2{ 7, 7 }, Vec2{ 7, 3 } } };
	const PolygonRings rings = detail::SimplifyPolygon(notched, hole, 2.0);
	EXPECT_EQ(rings.outer, SquareRing);
	ASSERT_EQ(rings.holes.size(), 1u);
	EXPECT_EQ(rings.holes[0], (Array<Vec2>{ Vec2{ 3, 3 }, Vec2{ 3, 7 }, Vec2{ 7, 7 }, Vec2{ 7, 3 } }));

	for (const double copy : { 0.0, -1.0 })
	{
		EXPECT_EQ(detail::SimplifyPolygon(notched, hole, copy).outer, notched);
	}

	EXPECT_TRUE(detail::SimplifyPolygon({}, {}, 2).outer.isEmpty());
}

namespace
{
	/// What the public members return: a polygon that passes the check, with the rings the buffer produced.
	void ExpectBuiltFrom(const Polygon& polygon, const PolygonRings& rings)
	{
		ASSERT_FALSE(polygon.isEmpty());
		EXPECT_EQ(detail::ValidatePolygonRings(polygon.outer().data(), polygon.outer().size(), polygon.holes()),
			PolygonValidationResult::Valid);
		EXPECT_EQ(polygon.outer(), rings.outer);
		EXPECT_EQ(polygon.holes(), rings.holes);
	}

	void ExpectSame(const Polygon& actual, const Polygon& expected)
	{
		EXPECT_EQ(actual.outer(), expected.outer());
		EXPECT_EQ(actual.holes(), expected.holes());
		EXPECT_EQ(actual.indices(), expected.indices());
	}

	const Array<Vec2> SquareHole{ Vec2{ 3, 3 }, Vec2{ 3, 7 }, Vec2{ 7, 7 }, Vec2{ 7, 3 } };
}

TEST(PublicBuffers, LineStringMembersGiveCheckedPolygons)
{
	struct Member
	{
		Polygon (LineString::*call)(double, int32) const;
		bool closed, round;
	};

	const Member members[] = {
		{ &LineString::calculateBuffer, false, false },
		{ &LineString::calculateBufferClosed, true, false },
		{ &LineString::calculateRoundBuffer, false, true },
		{ &LineString::calculateRoundBufferClosed, true, true },
	};
	const LineString shapes[] = {
		LineString{ Vec2{ 0, 0 }, Vec2{ 100, 0 } },
		LineString{ SquareRing },
		LineString{ Vec2{ 5, 5 } },
		LineString{ Vec2{ 0, 0 }, Vec2{ 100, 0 }, Vec2{ 0, 0 } },
		LineString{ Vec2{ 0, 0 }, Vec2{ 40, 0 }, Vec2{ 40, 30 }, Vec2{ 10, 30 }, Vec2{ 10, -10 } },
	};

	for (const Member& member : members)
	{
		for (const LineString& shape : shapes)
		{
			SCOPED_TRACE(::testing::Message()
				<< shape.size() << " points, closed " << member.closed << ", round " << member.round);

			for (const int32 quality : { 0, 24 })
			{
				ExpectBuiltFrom((shape.*member.call)(2, quality),
					detail::BufferLineString(shape, 2, quality, member.closed, member.round));
			}

			EXPECT_TRUE((shape.*member.call)(std::nan(""), 24).isEmpty());
			EXPECT_NO_THROW(EXPECT_TRUE((shape.*member.call)(1e308, 24).isEmpty()));
		}

		EXPECT_TRUE((LineString{}.*member.call)(1, 24).isEmpty());
	}

	// The closed square outline: one hole; the open one has none.
	const LineString square{ SquareRing };
	EXPECT_EQ(square.calculateBufferClosed(1).num_holes(), 1u);
	EXPECT_NEAR(square.calculateBufferClosed(1).area(), (144 - 64), 1e-4);
	EXPECT_EQ(square.calculateRoundBufferClosed(1).num_holes(), 1u);
	EXPECT_EQ(square.calculateBuffer(1).num_holes(), 0u);
	// The mitre forms ignore the quality.
	EXPECT_EQ(square.calculateBuffer(1, 1).outer(), square.calculateBuffer(1, 100).outer());
}

TEST(PublicBuffers, SplineRoundBufferGoesThroughItsLineString)
{
	const Array<Vec2> points{ Vec2{ 0, 0 }, Vec2{ 60, 0 }, Vec2{ 60, 40 }, Vec2{ 0, 40 } };
	const Spline2D open{ points };
	const Spline2D ring{ points, CloseRing::Yes };

	ExpectBuiltFrom(
		open.calculateRoundBuffer(3, 8, 16), detail::BufferLineString(open.asLineString(8), 3, 16, false, true));
	EXPECT_EQ(open.calculateRoundBuffer(3).num_holes(), 0u);

	// The ring's line string ends on its first point; buffered closed without it, the inside stays a hole.
	LineString ringPoints = ring.asLineString(8);
	ASSERT_EQ(ringPoints.front(), ringPoints.back());
	ringPoints.pop_front();
	const Polygon band = ring.calculateRoundBuffer(3, 8, 16);
	ExpectBuiltFrom(band, detail::BufferLineString(ringPoints, 3, 16, true, true));
	EXPECT_EQ(band.num_holes(), 1u);

	EXPECT_TRUE(Spline2D{}.calculateRoundBuffer(3).isEmpty());
	EXPECT_TRUE((Spline2D{ Array<Vec2>{ Vec2{ 1, 1 } } }.calculateRoundBuffer(3).isEmpty()));
}

TEST(PublicBuffers, PolygonMembers)
{
	const Polygon framed{ SquareRing, { SquareHole } };
	ASSERT_FALSE(framed.isEmpty());

	// Distance 0 and a simplification distance of 0 or below give copies.
	ExpectSame(framed.calculateBuffer(0), framed);
	ExpectSame(framed.calculateRoundBuffer(0), framed);
	ExpectSame(framed.simplified(0), framed);
	ExpectSame(framed.simplified(-1), framed);

	// The outline grows as the hole shrinks, and the other way round.
	const Polygon grown = framed.calculateBuffer(1);
	ASSERT_EQ(grown.num_holes(), 1u);
	EXPECT_NEAR(grown.area(), (144 - 4), 1e-4);
	const Polygon shrunk = framed.calculateRoundBuffer(-1);
	ASSERT_EQ(shrunk.num_holes(), 1u);
	EXPECT_NEAR(shrunk.area(), (64 - (16 + 16 + Pi)), 0.05);

	// Limit 5 cuts the sliver's tip; the triangle's own buffer keeps it.
	const Polygon cut = Polygon{ Sliver }.calculateBuffer(5);
	ASSERT_FALSE(cut.isEmpty());
	EXPECT_GT(MinX(cut.outer()), -25.0);
	EXPECT_LT(MinX(cut.outer()), -24.0);

	// Shrinking the dumbbell cuts it in two: no polygon.
	const Polygon dumbbell{ Dumbbell };
	ASSERT_FALSE(dumbbell.isEmpty());
	EXPECT_TRUE(dumbbell.calculateBuffer(-1.5).isEmpty());
	EXPECT_FALSE(dumbbell.calculateBuffer(-0.5).isEmpty());

	EXPECT_NO_THROW(EXPECT_TRUE(framed.calculateBuffer(1e308).isEmpty()));
	EXPECT_TRUE(framed.calculateRoundBuffer(std::nan("")).isEmpty());
	EXPECT_TRUE(Polygon{}.calculateBuffer(1).isEmpty());
	EXPECT_TRUE(Polygon{}.calculateRoundBuffer(-1).isEmpty());

	// Simplified: the straight points of every ring go, and the result is checked again.
	const Polygon notched{ Array<Vec2>{ Vec2{ 0, 0 }, Vec2{ 5, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 10 } },
		{ Array<Vec2>{ Vec2{ 3, 3 }, Vec2{ 3, 5 }, Vec2{ 3, 7 }, Vec2{ 7, 7 }, Vec2{ 7, 3 } } } };
	ASSERT_FALSE(notched.isEmpty());
	const Polygon simple = notched.simplified(2.0);
	EXPECT_EQ(simple.outer(), SquareRing);
	ASSERT_EQ(simple.num_holes(), 1u);
	EXPECT_EQ(simple.holes()[0], SquareHole);
	EXPECT_NEAR(simple.area(), (100 - 16), 1e-4);
	EXPECT_TRUE(Polygon{}.simplified(2).isEmpty());
}

TEST(PublicBuffers, QuadsAndTriangles)
{
	const Quad quad{ SquareRing[0], SquareRing[1], SquareRing[2], SquareRing[3] };
	const Quad reversed{ SquareRing[3], SquareRing[2], SquareRing[1], SquareRing[0] };

	for (const Quad& shape : { quad, reversed })
	{
		EXPECT_NEAR(shape.calculateBuffer(1).area(), 144, 1e-4);
		EXPECT_NEAR(shape.calculateBuffer(-1).area(), 64, 1e-4);
		EXPECT_NEAR(shape.calculateRoundBuffer(1).area(), (140 + (64 * std::sin(Pi / 64))), 1e-4);
		EXPECT_EQ(shape.calculateRoundBuffer(1).num_holes(), 0u);
		const Vec2 corners[] = { shape.p0, shape.p1, shape.p2, shape.p3 };
		ExpectBuiltFrom(shape.calculateBuffer(1), detail::BufferCorners(corners, 4, 1, false));
		ExpectSame(shape.calculateBuffer(0), shape.asPolygon());
		ExpectSame(shape.calculateRoundBuffer(0), shape.asPolygon());
	}

	const Triangle sliver{ Sliver[0], Sliver[1], Sliver[2] };
	const Polygon tip = sliver.calculateBuffer(5);
	ASSERT_FALSE(tip.isEmpty());
	EXPECT_NEAR(MinX(tip.outer()), -57.150, 5e-4);
	EXPECT_NEAR(tip.area(), 2295.71, 5e-3);
	EXPECT_FALSE(sliver.calculateRoundBuffer(-1).isEmpty());
	ExpectSame(sliver.calculateBuffer(0), sliver.asPolygon());
	ExpectSame(sliver.calculateRoundBuffer(0), sliver.asPolygon());

	// Shrunk to nothing, or a corner that is not a number: the empty polygon.
	EXPECT_TRUE(sliver.calculateBuffer(-50).isEmpty());
	EXPECT_TRUE((Triangle{ Vec2{ 0, 0 }, Vec2{ std::nan(""), 0 }, Vec2{ 0, 5 } }.calculateRoundBuffer(1).isEmpty()));
}
