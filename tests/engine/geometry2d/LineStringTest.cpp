/*
 * Checks LineString both as a path, with lengths, pieces, curves and normals, and as a growable
 * sequence of points. Much of the path side takes a CloseRing argument, which adds a side from the
 * last point back to the first, so those tests cover the open and the closed reading of the same
 * points. Square and Elbow are shared constants; tests that change points build their own lines or
 * copy one first. Results that involve rounding go through the tolerance helpers, and refused
 * indexes go through ExpectOutOfRange, which also pins the message.
 */
#include <bit>
#include <cmath>
#include <stdexcept>
#include <vector>
#include <gtest/gtest.h>
#include "GeometryTestSupport.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Spline2D.hpp"
#include "engine/text/Format.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	// The first point is not repeated, so the fourth side exists only with CloseRing::Yes. Its
	// corners then lie at distances 0, 10, 20 and 30 on a ring 40 long.
	const LineString Square{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 10 } };

	/// (0, 0) -> (3, 0) -> (3, 4): lengths 3 and 4.
	const LineString Elbow{ Vec2{ 0, 0 }, Vec2{ 3, 0 }, Vec2{ 3, 4 } };

	// Fails when nothing is thrown or when the text differs. An exception of another type is not
	// caught here and leaves the helper.
	template <class Function>
	void ExpectOutOfRange(Function&& function, const char* text)
	{
		try
		{
			function();
			ADD_FAILURE() << "no exception, expected " << text;
		}
		catch (const std::out_of_range& e)
		{
			EXPECT_STREQ(e.what(), text);
		}
	}

	// Compares bits because NaN is unequal to everything, itself included. The pattern has only
	// the lowest mantissa bit set, so the usual quiet NaN, which has the highest one set, would
	// not match.
	void ExpectNormalNaN(const Vec2 v)
	{
		EXPECT_EQ(std::bit_cast<uint64>(v.x), 0x7FF0000000000001u);
		EXPECT_EQ(std::bit_cast<uint64>(v.y), 0x7FF0000000000001u);
	}
}

TEST(LineStringMeasure, LengthsOpenAndClosed)
{
	EXPECT_EQ(Elbow.calculateLength(), 7.0);
	// The closing side from (3, 4) to (0, 0) adds 5 to the open length of 7.
	EXPECT_EQ(Elbow.calculateLength(CloseRing::Yes), 12.0);
	EXPECT_EQ(Square.calculateLength(CloseRing::Yes), 40.0);

	for (const LineString& shortLine : { LineString{}, LineString{ Vec2{ 5, 5 } } })
	{
		EXPECT_EQ(shortLine.calculateLength(), 0.0);
		EXPECT_EQ(shortLine.calculateLength(CloseRing::Yes), 0.0);
	}
}

TEST(LineStringMeasure, PointFromOrigin)
{
	struct Case
	{
		double distance;
		CloseRing closeRing;
		Vec2 expected;
	};

	// Distances outside the line are clamped, not wrapped: 100 on the closed elbow stops at point
	// 0, although 100 modulo 12 would be 4. For 9.5 the open part uses up 7, and the remaining 2.5
	// is half of the closing side, hence (1.5, 2).
	const Case cases[] = {
		{ -1, CloseRing::No, { 0, 0 } },
		{ 0, CloseRing::No, { 0, 0 } },
		{ 1.5, CloseRing::No, { 1.5, 0 } },
		{ 3, CloseRing::No, { 3, 0 } },
		{ 5, CloseRing::No, { 3, 2 } },
		{ 7, CloseRing::No, { 3, 4 } },
		{ 100, CloseRing::No, { 3, 4 } },
		// The closing side (3, 4) -> (0, 0) is 5 long.
		{ 9.5, CloseRing::Yes, { 1.5, 2 } },
		{ 12, CloseRing::Yes, { 0, 0 } },
		{ 100, CloseRing::Yes, { 0, 0 } },
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.distance);
		ExpectNear(Elbow.calculatePointFromOrigin(c.distance, c.closeRing), c.expected, 1e-12);
	}

	// A zero-length segment gives its start point rather than dividing by zero.
	const LineString stutter{ Vec2{ 1, 1 }, Vec2{ 1, 1 }, Vec2{ 4, 1 } };
	// The first segment uses up none of the distance, so all of 2 is spent from x = 1 on the
	// second segment.
	ExpectNear(stutter.calculatePointFromOrigin(2), { 3, 1 }, 1e-12);
	EXPECT_EQ((LineString{ Vec2{ 2, 2 } }.calculatePointFromOrigin(5)), (Vec2{ 2, 2 }));

	// A single point can answer for any distance, but an empty line has no point to return and
	// throws instead.
	ExpectOutOfRange(
		[] { (void)LineString{}.calculatePointFromOrigin(1); }, "LineString::calculatePointFromOrigin() line is empty");
}

TEST(LineStringMeasure, ExtractedPieces)
{
	// The corner lies at distance 4 and the end at 10, and x equals the distance, so the expected
	// points can be read off directly.
	const LineString straight{ Vec2{ 0, 0 }, Vec2{ 4, 0 }, Vec2{ 10, 0 } };

	// A negative length runs backwards from the distance, but the piece keeps the line's direction.
	ExpectPoints(straight.extractLineString(5, -3), { { 2, 0 }, { 4, 0 }, { 5, 0 } }, 0);
	// The same piece as above, given forwards from 2 to 5.
	ExpectPoints(straight.extractLineString(2, 3), { { 2, 0 }, { 4, 0 }, { 5, 0 } }, 0);
	// Open ranges clamp to the line.
	ExpectPoints(straight.extractLineString(-5, 7), { { 0, 0 }, { 2, 0 } }, 0);
	// The range 8 to 58 is cut to 8 to 10.
	ExpectPoints(straight.extractLineString(8, 50), { { 8, 0 }, { 10, 0 } }, 0);
	// A range without length still gives both of its ends, so the point appears twice.
	ExpectPoints(straight.extractLineString(0, 0), { { 0, 0 }, { 0, 0 } }, 0);
	// A start on a corner does not repeat the corner.
	ExpectPoints(straight.extractLineString(4, 2), { { 4, 0 }, { 6, 0 } }, 0);

	// Closed ranges wrap round the ring and may cross point 0.
	ExpectPoints(Square.extractLineString(35, 10, CloseRing::Yes), { { 0, 5 }, { 0, 0 }, { 5, 0 } }, 1e-12);
	// On a ring 40 long, -5 is the same place as 35. The range ends at 45, which wraps to 5, so
	// point 0 falls inside the piece.
	ExpectPoints(Square.extractLineString(-5, 10, CloseRing::Yes), { { 0, 5 }, { 0, 0 }, { 5, 0 } }, 1e-12);
	// Both ends are taken modulo the ring's length.
	ExpectPoints(Square.extractLineString(5, 50, CloseRing::Yes), { { 5, 0 }, { 10, 0 }, { 10, 5 } }, 1e-12);
	// 85 becomes 5 and the end at 95 becomes 15, which is (10, 5). In the case before it, 5 + 50 =
	// 55 also becomes 15, so a length beyond one round does not repeat the ring.
	ExpectPoints(Square.extractLineString(85, 10, CloseRing::Yes), { { 5, 0 }, { 10, 0 }, { 10, 5 } }, 1e-12);

	// Degenerate rings: length 0 closed is empty, open is point 0 twice.
	const LineString dot{ Vec2{ 3, 3 }, Vec2{ 3, 3 } };
	EXPECT_TRUE(dot.extractLineString(0, 1, CloseRing::Yes).isEmpty());
	ExpectPoints(dot.extractLineString(0, 1), { { 3, 3 }, { 3, 3 } }, 0);
	// With fewer than two points there is no segment to cut, so even the open form gives an empty
	// line.
	EXPECT_TRUE((LineString{ Vec2{ 1, 1 } }.extractLineString(0, 1)).isEmpty());
}

TEST(LineStringCurve, CatmullRomCounts)
{
	const LineString two{ Vec2{ 0, 0 }, Vec2{ 10, 5 } };
	const LineString three{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 5, 8 } };

	const LineString open = two.catmullRom(24);
	// Each segment gives as many points as there are steps, and the final point is added once: 1 *
	// 24 + 1.
	ASSERT_EQ(open.size(), 25u);
	EXPECT_EQ(open.front(), two.front());
	EXPECT_EQ(open.back(), two.back());

	const LineString ring = three.catmullRom(CloseRing::Yes, 24);
	// The ring has three segments, so 3 * 24 + 1 = 73, the last point lying on the first again.
	ASSERT_EQ(ring.size(), 73u);
	ExpectNear(ring.back(), three.front(), 1e-12);
	EXPECT_EQ(three.catmullRom(CloseRing::No, 4).size(), 9u);

	// Too few points or steps give a plain copy.
	EXPECT_EQ(three.catmullRom(1), three);
	EXPECT_EQ(three.catmullRom(CloseRing::Yes, -3), three);
	EXPECT_EQ((LineString{ Vec2{ 1, 2 } }.catmullRom(24)), (LineString{ Vec2{ 1, 2 } }));
}

TEST(LineStringCurve, CatmullRomPassesSmoothlyThroughEveryPoint)
{
	const LineString points{ Vec2{ 0, 0 }, Vec2{ 10, 3 }, Vec2{ 14, 12 }, Vec2{ 4, 15 }, Vec2{ -3, 7 } };
	// The step has to be this fine because the difference formulas below have an error that
	// shrinks with its square.
	constexpr int32 k = 10000;

	for (const CloseRing closeRing : { CloseRing::No, CloseRing::Yes })
	{
		SCOPED_TRACE(closeRing.getBool());
		const LineString curve = points.catmullRom(closeRing, k);

		for (size_t i = 0; i < points.size(); ++i)
		{
			// Each segment contributes k points, so given point i is found at index i * k; point
			// 2, for example, at 20000.
			const size_t at = (i * k);
			ExpectNear(curve[at], points[i], 1e-12);

			// Second-order one-sided differences on either side of the joint agree: the tangent is continuous.
			if ((at < 2) || ((at + 2) >= curve.size()))
			{
				// The differences need two curve points on each side, so the joints at the very
				// start and end of the curve are checked for position only.
				continue;
			}

			// The backward difference (3 * f0 - 4 * f1 + f2) / (2 * h) with h = 1 / k, where f1
			// and f2 lie one and two steps back. Dividing by 2 * h is the same as multiplying by k
			// / 2.
			const Vec2 before = (((curve[at] * 3) - (curve[at - 1] * 4)) + curve[at - 2]) * (k / 2.0);
			// The mirrored forward formula, so a kink at the joint would leave the two vectors
			// clearly apart.
			const Vec2 after = (((curve[at + 1] * 4) - (curve[at] * 3)) - curve[at + 2]) * (k / 2.0);
			ExpectNear(before, after, 1e-4);
		}
	}

	// Equally spaced collinear points: the inner windows subdivide uniformly, exactly.
	const LineString ruler{ Vec2{ 0, 0 }, Vec2{ 2, 0 }, Vec2{ 4, 0 }, Vec2{ 6, 0 }, Vec2{ 8, 0 } };
	const LineString fine = ruler.catmullRom(8);

	// Indexes 8 to 24 are the two middle segments, from x = 2 to x = 6, with steps of 2 / 8 =
	// 0.25. The outer segments are left out because they lack a neighbour on one side.
	for (size_t j = 8; j <= 24; ++j)
	{
		EXPECT_EQ(fine[j], (Vec2{ (j * 0.25), 0 })) << j;
	}
}

TEST(LineStringCurve, HugeInterpolationIsRefusedBeforeAllocating)
{
	const LineString two{ Vec2{ 0, 0 }, Vec2{ 1, 1 } };
	// Both requests would stay far below max_size(), so the exception comes from a limit on the
	// interpolation itself and not from the array running out of range.
	EXPECT_THROW((void)two.catmullRom(2'000'000'000), std::length_error);
	EXPECT_THROW((void)two.catmullRom(CloseRing::Yes, 9'000'000), std::length_error);
}

TEST(LineStringCurve, Normals)
{
	const LineString flat{ Vec2{ 0, 0 }, Vec2{ 10, 0 } };
	EXPECT_EQ(flat.normalAtLine(0), (Vec2{ 0, -1 }));
	// Direction (0, 1) turns into (1, 0) by the rule (dy, -dx). The closing side below has
	// direction (-0.6, -0.8) and so gives (-0.8, 0.6).
	ExpectNear(Elbow.normalAtLine(1), { 1, 0 }, 0);
	// The closing side (3, 4) -> (0, 0).
	ExpectNear(Elbow.normalAtLine(2, CloseRing::Yes), { -0.8, 0.6 }, 1e-15);

	// At the corner of the elbow the normal bisects the two sides.
	const double r = std::sqrt(0.5);
	// The sides have normals (0, -1) and (1, 0); their sum scaled to length 1 is (r, -r).
	ExpectNear(Elbow.normalAtPoint(1), { r, -r }, 1e-15);
	// Point 0 of the ring takes the closing side as its incoming side, with normal (-1, 0), next
	// to (0, -1) for the first side.
	ExpectNear(Square.normalAtPoint(0, CloseRing::Yes), { -r, -r }, 1e-15);
	ExpectNear(Square.normalAtPoint(3, CloseRing::Yes), { -r, r }, 1e-15);
	// Open ends have themselves as a neighbour, whose angle is undefined.
	EXPECT_TRUE(std::isnan(Elbow.normalAtPoint(0).x));
	EXPECT_TRUE(std::isnan(Elbow.normalAtPoint(2).y));

	for (const LineString& shortLine : { LineString{}, LineString{ Vec2{ 1, 1 } } })
	{
		ExpectNormalNaN(shortLine.normalAtLine(0));
		// Index 7 is far outside the line, yet nothing is thrown: a line with fewer than two
		// points gives NaN whatever the index.
		ExpectNormalNaN(shortLine.normalAtPoint(7, CloseRing::Yes));
	}

	ExpectOutOfRange([] { (void)Elbow.normalAtLine(2); }, "LineString::normalAtLine() index out of range");
	ExpectOutOfRange(
		[] { (void)Elbow.normalAtLine(3, CloseRing::Yes); }, "LineString::normalAtLine() index out of range");
	// Closing the ring adds a side but no point, so the limit for points stays 3, whereas
	// normalAtLine() accepts index 2 only when closed.
	ExpectOutOfRange(
		[] { (void)Elbow.normalAtPoint(3, CloseRing::Yes); }, "LineString::normalAtPoint() index out of range");
}

TEST(LineStringMembers, LinesAndTheirCount)
{
	const Vec2 a{ 1, 2 }, b{ 3, 4 }, c{ 5, 7 };
	const LineString abc{ a, b, c };
	EXPECT_EQ(abc.num_lines(), 2u);
	EXPECT_EQ(abc.num_lines(CloseRing::Yes), 3u);
	EXPECT_EQ(abc.line(1), (Line{ b, c }));
	EXPECT_EQ(abc.line(2, CloseRing::Yes), (Line{ c, a }));
	ExpectOutOfRange([&] { (void)abc.line(2); }, "LineString::line() index out of range");

	const LineString single{ a };
	// One point has no closing side either, so the count is 0 and not 1, and line(0) is refused.
	EXPECT_EQ(single.num_lines(CloseRing::Yes), 0u);
	ExpectOutOfRange([&] { (void)single.line(0, CloseRing::Yes); }, "LineString::line() index out of range");
}

TEST(LineStringMembers, TransformsInPlaceAndAsCopies)
{
	const LineString base{ Vec2{ 1, 2 }, Vec2{ -3, 4 } };
	const Vec2 pos{ 1, 1 };

	struct Case
	{
		const char* name;
		LineString copy;
		std::vector<Vec2> expected;
	};

	// The rows are read again by index below (0, 3, 6 and 7), so a new row belongs at the end.
	// Scaling at a position keeps that position fixed: (-3, 4) is (-4, 3) away from (1, 1),
	// doubled (-8, 6), which lands on (-7, 7). A factor of 0 collapses that coordinate onto the
	// position.
	const Case cases[] = {
		{ "movedBy(x, y)", base.movedBy(10, 20), { { 11, 22 }, { 7, 24 } } },
		{ "movedBy(v)", base.movedBy(Vec2{ -1, 1 }), { { 0, 3 }, { -4, 5 } } },
		{ "scaled(s)", base.scaled(2), { { 2, 4 }, { -6, 8 } } },
		{ "scaled(sx, sy)", base.scaled(2, -1), { { 2, -2 }, { -6, -4 } } },
		{ "scaled(v)", base.scaled(Vec2{ 0.5, 3 }), { { 0.5, 6 }, { -1.5, 12 } } },
		{ "scaledAt(pos, s)", base.scaledAt(pos, 2), { { 1, 3 }, { -7, 7 } } },
		{ "scaledAt(pos, sx, sy)", base.scaledAt(pos, 3, 0), { { 1, 1 }, { -11, 1 } } },
		{ "scaledAt(pos, v)", base.scaledAt(pos, Vec2{ -1, 2 }), { { 1, 3 }, { 5, 7 } } },
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.copy.asVector(), c.expected);
	}

	// Run after all the copies were made, this shows that none of them touched the source.
	EXPECT_EQ(base, (LineString{ Vec2{ 1, 2 }, Vec2{ -3, 4 } }));

	// The in-place forms return the line itself and give the same points.
	LineString line = base;
	EXPECT_EQ(&line.moveBy(10, 20), &line);
	EXPECT_EQ(line, cases[0].copy);
	// Moving back by whole numbers restores the base points exactly, so the scaling can be
	// compared with the row made from base.
	EXPECT_EQ(&line.moveBy(Vec2{ -10, -20 }).scaleAt(pos, Vec2{ -1, 2 }), &line);
	EXPECT_EQ(line, cases[7].copy);
	line = base;
	EXPECT_EQ(line.scale(2, -1), cases[3].copy);
	line = base;
	EXPECT_EQ(line.scaleAt(pos, 3, 0), cases[6].copy);
	// fill() overwrites the existing points and keeps their number, here two.
	EXPECT_EQ(&line.fill({ 7, 8 }), &line);
	EXPECT_EQ(line, (LineString{ Vec2{ 7, 8 }, Vec2{ 7, 8 } }));
}

TEST(LineStringMembers, ReverseDeduplicateAppend)
{
	LineString line{ Vec2{ 1, 1 }, Vec2{ 1, 1 }, Vec2{ 2, 2 }, Vec2{ 1, 1 }, Vec2{ 2, 2 }, Vec2{ 2, 2 },
		Vec2{ 2, 2 + 1e-12 } };
	// Only neighbours are compared, so the second run of (1, 1) stays, and the comparison is
	// exact, so a difference of 1e-12 is kept. Seven points become five.
	EXPECT_EQ(&line.removeConsecutiveDuplicates(), &line);
	ExpectPoints(line, { { 1, 1 }, { 2, 2 }, { 1, 1 }, { 2, 2 }, { 2, 2 + 1e-12 } }, 0);

	// 0 and -0 compare equal; a NaN point never does, so it stays each time.
	const double nan = std::nan("");
	LineString signs{ Vec2{ 0.0, 0.0 }, Vec2{ -0.0, 0.0 }, Vec2{ nan, 0 }, Vec2{ nan, 0 } };
	// The -0 point is dropped as a repeat of the first, while both NaN points remain, which leaves
	// three.
	EXPECT_EQ(signs.removeConsecutiveDuplicates().size(), 3u);

	LineString abc{ Vec2{ 1, 0 }, Vec2{ 2, 0 }, Vec2{ 3, 0 } };
	EXPECT_EQ(abc.reverse(), (LineString{ Vec2{ 3, 0 }, Vec2{ 2, 0 }, Vec2{ 1, 0 } }));
	EXPECT_EQ(abc.append(Array<Vec2>{ Vec2{ 9, 9 } }).size(), 4u);
	// Appending the line to itself doubles it.
	EXPECT_EQ(abc.append(abc).size(), 8u);
	// Before doubling, the line was (3, 0), (2, 0), (1, 0), (9, 9). Index 4 is therefore the first
	// point of the second copy and index 7 its last.
	EXPECT_EQ(abc[4], (Vec2{ 3, 0 }));
	EXPECT_EQ(abc[7], (Vec2{ 9, 9 }));
}

TEST(LineStringMembers, BoundingRectSplineAndText)
{
	EXPECT_EQ(Elbow.computeBoundingRect(), (RectF{ 0, 0, 3, 4 }));
	// The rectangle is given as position and size: from the smallest corner (-1, -2), the width is
	// 4 + 1 = 5 and the height 5 + 2 = 7.
	EXPECT_EQ((LineString{ Vec2{ -1, 5 }, Vec2{ 4, -2 } }.computeBoundingRect()), (RectF{ -1, -2, 5, 7 }));
	EXPECT_EQ(LineString{}.computeBoundingRect(), (RectF{ 0, 0, 0, 0 }));

	const Spline2D open = Elbow.asSpline();
	// The size of a spline counts segments, not points: two for three open points, three once the
	// ring is closed.
	EXPECT_EQ(open.size(), 2u);
	EXPECT_FALSE(open.isRing());
	const Spline2D ring = Elbow.asSpline(CloseRing::Yes);
	EXPECT_EQ(ring.size(), 3u);
	EXPECT_TRUE(ring.isRing());
	// Tension 0: the control point leaves the start towards the next point by a sixth of the neighbours' span.
	EXPECT_DOUBLE_EQ(open.segments()[0].x[1], 0.5);

	FormatBuffer buffer;
	FormatValueInto(buffer, LineString{ Vec2{ 1.5, -2 }, Vec2{ 1.0 / 3, 0 } });
	// The default keeps five decimals and drops trailing zeros, so 1/3 is cut to 0.33333 while 1.5
	// and 0 stay short.
	EXPECT_EQ(buffer.text, U"{(1.5, -2), (0.33333, 0)}");
	// A new buffer with one decimal: 0.26 rounds to 0.3, and 4 gets no decimal point.
	buffer = FormatBuffer{ U"", 1 };
	FormatValueInto(buffer, LineString{ Vec2{ 0.26, 4 } });
	EXPECT_EQ(buffer.text, U"{(0.3, 4)}");
	buffer = FormatBuffer{};
	FormatValueInto(buffer, LineString{});
	EXPECT_EQ(buffer.text, U"{}");
}

TEST(LineStringSequence, MembersOfTheArray)
{
	// This is 2^60 - 1, the largest number of 16-byte points whose total size in bytes still fits
	// in 64 bits.
	EXPECT_EQ(LineString::max_size(), 1152921504606846975u);
	EXPECT_EQ(LineString(3).asVector(), (std::vector<Vec2>(3, Vec2{ 0, 0 })));
	EXPECT_EQ(LineString(2, Vec2{ 1, 2 }).asVector(), (std::vector<Vec2>(2, Vec2{ 1, 2 })));

	LineString line;
	EXPECT_FALSE(static_cast<bool>(line));
	line = Array<Point>{ Point{ 1, 2 }, Point{ -3, 4 } };
	ExpectPoints(line, { { 1.0, 2.0 }, { -3.0, 4.0 } }, 0);
	EXPECT_TRUE(static_cast<bool>(line));

	// Assigning from points reuses the storage when it is large enough.
	line.reserve(16);
	const Vec2* storage = line.data();
	line.assign(Array<Point>{ Point{ 5, 6 } });
	// An unchanged address proves that the 16 reserved places were reused; a new allocation would
	// also make pointers held by callers invalid.
	EXPECT_EQ(line.data(), storage);
	ExpectPoints(line, { { 5, 6 } }, 0);
	line = Array<Vec2>{ Vec2{ 0.5, 0.5 }, Vec2{ 1, 1 } };
	EXPECT_EQ(line.size(), 2u);

	EXPECT_EQ(&(line << Vec2{ 2, 2 } << Vec2{ 3, 3 }), &line);
	EXPECT_EQ(line.size(), 4u);
	EXPECT_EQ(line.at(3), (Vec2{ 3, 3 }));
	ExpectOutOfRange([&] { (void)line.at(4); }, "invalid vector subscript");

	LineString other{ Vec2{ 9, 9 } };
	const Vec2* mine = line.data();
	line.swap(other);
	// swap() exchanges the storage and does not copy points, so the old address now belongs to the
	// other line.
	EXPECT_EQ(other.data(), mine);
	EXPECT_EQ(line.size(), 1u);

	// pop_front_N moves the rest down in order; more than there are empties the line.
	other.pop_front_N(1);
	// Before the call the line held (0.5, 0.5) in front of these three points.
	ExpectPoints(other, { { 1, 1 }, { 2, 2 }, { 3, 3 } }, 0);
	other.pop_front_N(10);
	EXPECT_TRUE(other.isEmpty());
	EXPECT_TRUE(other.empty());
	line.pop_back_N(0);
	EXPECT_EQ(line.size(), 1u);
	line.push_front({ 8, 8 });
	EXPECT_EQ(line.front(), (Vec2{ 8, 8 }));
	EXPECT_EQ(line.back(), (Vec2{ 9, 9 }));

	line.reserve(32);
	line.shrink_to_fit();
	// The line holds two points by now, so the 32 reserved places shrink to exactly 2.
	EXPECT_EQ(line.capacity(), 2u);
	const size_t capacity = line.capacity();
	line.clear();
	// clear() removes the points but keeps the storage for reuse, while release() below gives it
	// back.
	EXPECT_EQ(line.capacity(), capacity);
	line.release();
	EXPECT_EQ(line.capacity(), 0u);

	// Growth past the limit leaves the points as they were.
	LineString kept{ Vec2{ 1, 1 } };
	// The first count is just past the limit. The second is the largest size_t, whose size in
	// bytes would wrap round if it were multiplied before being checked.
	for (const size_t count : { (LineString::max_size() + 1), size_t(-1) })
	{
		EXPECT_THROW(kept.reserve(count), std::length_error);
		EXPECT_THROW(kept.resize(count), std::length_error);
	}
	EXPECT_EQ(kept, (LineString{ Vec2{ 1, 1 } }));

	try
	{
		// The loop above has already proved that this throws, so only the text is checked here.
		kept.reserve(LineString::max_size() + 1);
	}
	catch (const std::length_error& e)
	{
		EXPECT_STREQ(e.what(), "vector too long");
	}
}
