// Line's setters, measures, checked point access, hash and the shape tests.
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <gtest/gtest.h>
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "GeometryTestSupport.hpp"

using namespace vlk;

namespace
{
	using vlk::test::NaN;
}

// Every value compared with == here is chosen so that the arithmetic is exact or repeats the same
// operation, which is why no tolerance is needed.
TEST(LineMembers, SettersAndMeasures)
{
	Line l;
	EXPECT_EQ(&l.set(1, 2, 3, 4), &l);
	EXPECT_EQ(l, (Line{ 1, 2, 3, 4 }));
	EXPECT_EQ(l.set(Vec2{ 5, 6 }, 7, 8), (Line{ 5, 6, 7, 8 }));
	EXPECT_EQ(l.set(1, 1, Vec2{ 2, 2 }), (Line{ 1, 1, 2, 2 }));
	EXPECT_EQ(l.set(Vec2{ 0, 0 }, Vec2{ 8, 4 }), (Line{ 0, 0, 8, 4 }));
	EXPECT_EQ(l.set(Line{ 9, 9, 9, 9 }), (Line{ 9, 9, 9, 9 }));
	EXPECT_EQ((Line{ Vec2{ 1, 2 }, 3, 4 }), (Line{ 1, 2, 3, 4 }));
	EXPECT_EQ((Line{ 1, 2, Vec2{ 3, 4 } }), (Line{ 1, 2, 3, 4 }));

	const Line d{ 0, 0, 8, 4 };
	// The parameter is a fraction of the way from begin to end and is not clamped: 0.25 of (8, 4)
	// is (2, 1), and -1 goes a full length back past the beginning.
	EXPECT_EQ(d.position(0.25), (Vec2{ 2, 1 }));
	EXPECT_EQ(d.position(-1), (Vec2{ -8, -4 }));
	EXPECT_EQ(d.center(), (Vec2{ 4, 2 }));
	EXPECT_EQ(d.lengthSq(), 80.0);
	EXPECT_EQ(d.length(), std::sqrt(80.0));
	EXPECT_EQ(d.reversed(), (Line{ 8, 4, 0, 0 }));
	Line r = d;
	EXPECT_EQ(&r.reverse(), &r);
	EXPECT_EQ(r, d.reversed());
	EXPECT_EQ(d.movedBy(1, 2), (Line{ 1, 2, 9, 6 }));
	EXPECT_EQ(d.movedBy(Vec2{ 1, 2 }), (Line{ 1, 2, 9, 6 }));
	EXPECT_EQ(r.moveBy(1, 1).moveBy(Vec2{ -1, -1 }), d.reversed());
	// Begin and end are blended separately: halfway from (0, 0) to (2, 2), and halfway from (8, 4)
	// to (0, 0).
	EXPECT_EQ(d.lerp(Line{ 2, 2, 0, 0 }, 0.5), (Line{ 1, 1, 4, 2 }));

	EXPECT_FALSE((Line{ 1, 2, 1, 2 }).hasLength());
	EXPECT_TRUE((Line{ 1, 2, 1, 3 }).hasLength());
	// NaN does not equal itself, so two ends written alike still count as different.
	EXPECT_TRUE((Line{ NaN, 2, NaN, 2 }).hasLength());

	// The normal is the unit direction (dx, dy) turned into (dy, -dx). A line without length has
	// no direction and gives the zero vector rather than NaN.
	EXPECT_EQ((Line{ 0, 0, 10, 0 }).normal(), (Vec2{ 0, -1 }));
	EXPECT_EQ((Line{ 0, 0, 0, 10 }).normal(), (Vec2{ 1, 0 }));
	EXPECT_EQ((Line{ 3, 3, 3, 3 }).normal(), (Vec2{ 0, 0 }));

	// The first amount moves the beginning and the second the end, both outwards along the line;
	// negative amounts shorten it.
	EXPECT_EQ((Line{ 0, 0, 10, 0 }).stretched(1.0, 2.0), (Line{ -1, 0, 12, 0 }));
	EXPECT_EQ((Line{ 0, 0, 10, 0 }).stretched(-1.0, -2.0), (Line{ 1, 0, 8, 0 }));
	EXPECT_EQ((Line{ 3, 3, 3, 3 }).stretched(1.0, 2.0), (Line{ 3, 3, 3, 3 }));
	EXPECT_EQ((Line{ 0, 0, 0, 4 }).stretched(1.0), (Line{ 0, 0, 0, 4 }).stretched(1.0, 1.0));
}

TEST(LineMembers, PointAccessIsChecked)
{
	Line l{ 1, 2, 3, 4 };
	// p() hands out references to the members, so the assignment through p(1) below changes the
	// end itself.
	EXPECT_EQ(&l.p(0), &l.begin);
	EXPECT_EQ(&l.p(1), &l.end);
	l.p(1) = Vec2{ 5, 6 };
	EXPECT_EQ(l.end, (Vec2{ 5, 6 }));
	EXPECT_EQ(l.point(0), (Vec2{ 1, 2 }));
	EXPECT_EQ(l.point(1), (Vec2{ 5, 6 }));

	// 2 is the first index past the end, and the largest size_t covers the far limit of the range.
	for (const size_t index : { size_t{ 2 }, std::numeric_limits<size_t>::max() })
	{
		EXPECT_THROW((void)l.point(index), std::out_of_range);
		EXPECT_THROW((void)l.p(index), std::out_of_range);
		// std::as_const selects the const overload, which has to do the check as well.
		EXPECT_THROW((void)std::as_const(l).p(index), std::out_of_range);
	}

	try
	{
		(void)l.p(2);
	}
	catch (const std::out_of_range& e)
	{
		// The loop above has already proved that p(2) throws, so this block only pins the text,
		// which names point() for p() too.
		EXPECT_EQ(std::string{ e.what() }, "Line::point() index out of range");
	}
}

TEST(LineMembers, ShapeTests)
{
	struct Case
	{
		const char* what;
		bool actual;
		bool expected;
	};
	const Line l{ 0, 0, 10, 0 };
	// Points count as hit when they are less than 1 away, so (-0.5, 0.5), at about 0.71 from the
	// beginning, hits and a distance of exactly 1 does not. Areas get no such margin: the ellipse
	// comes down to y = 3 - 2.9 = 0.1 and misses, while the circle reaches y = 0 and hits. The
	// quadratic curve also just reaches y = 0, at its middle.
	const Case cases[] = {
		{ "Vec2 0.99 away", l.intersects(Vec2{ 5, 0.99 }), true },
		{ "Vec2 exactly 1 away", l.intersects(Vec2{ 5, 1 }), false },
		{ "Vec2 near the begin point", l.intersects(Vec2{ -0.5, 0.5 }), true },
		{ "Point 1 beyond the end", l.intersects(Point{ 11, 0 }), false },
		{ "crossing line", l.intersects(Line{ 5, -5, 5, 5 }), true },
		{ "parallel line", l.intersects(Line{ 0, 1, 10, 1 }), false },
		{ "curve across", l.intersects(Bezier2{ { 2, -5 }, { 5, 5 }, { 8, -5 } }), true },
		{ "cubic above", l.intersects(Bezier3{ { 0, -5 }, { 3, -9 }, { 6, -9 }, { 10, -5 } }), false },
		{ "rect across", l.intersects(Rect{ 4, -1, 2, 2 }), true },
		{ "rectf below", l.intersects(RectF{ 4, 1, 2, 2 }), false },
		{ "circle touching", l.intersects(Circle{ 5, 3, 3 }), true },
		{ "ellipse beside", l.intersects(Ellipse{ 5, 3, 8, 2.9 }), false },
		{ "triangle around the end", l.intersects(Triangle{ { 9, -1 }, { 11, -1 }, { 10, 1 } }), true },
		{ "quad above", l.intersects(Quad{ { 0, -3 }, { 10, -3 }, { 10, -1 }, { 0, -1 } }), false },
		{ "round rect across", l.intersects(RoundRect{ 2, -2, 4, 4, 1 }), true },
		{ "polygon around", l.intersects(Polygon{ Array<Vec2>{ { -5, -5 }, { 15, -5 }, { 15, 5 }, { -5, 5 } } }), true },
		{ "line string crossing", l.intersects(LineString{ Vec2{ 3, -3 }, Vec2{ 3, 3 }, Vec2{ 20, 20 } }), true },
	};

	for (const Case& c : cases)
	{
		// The results were computed while the table was built, so a failed row is named and the
		// remaining rows are still compared.
		EXPECT_EQ(c.actual, c.expected) << c.what;
	}
}

TEST(LineMembers, IntersectsAtKeepsItsConventions)
{
	const Optional<Vec2> crossing = (Line{ 0, 0, 10, 10 }).intersectsAt(Line{ 0, 10, 10, 0 });
	ASSERT_TRUE(crossing.has_value());
	EXPECT_EQ(*crossing, (Vec2{ 5, 5 }));
	EXPECT_FALSE((Line{ 0, 0, 10, 0 }).intersectsAt(Line{ 0, 1, 10, 1 }).has_value());
	// Overlapping collinear segments meet, with no single point.
	const Optional<Vec2> overlap = (Line{ 0, 0, 10, 0 }).intersectsAt(Line{ 5, 0, 15, 0 });
	// An engaged result therefore does not guarantee usable coordinates: callers who need a point
	// must also check it for NaN.
	ASSERT_TRUE(overlap.has_value());
	EXPECT_TRUE(std::isnan(overlap->x));
	EXPECT_TRUE(std::isnan(overlap->y));
}

TEST(LineMembers, HashReadsTheBytes)
{
	EXPECT_EQ((Line{ 1, 2, 3, 4 }).hash(), (Line{ 1, 2, 3, 4 }).hash());
	// The same two ends in the other order hash differently, so direction counts.
	EXPECT_NE((Line{ 1, 2, 3, 4 }).hash(), (Line{ 3, 4, 1, 2 }).hash());
	// 0.0 and -0.0 are equal as numbers but differ in the sign bit, and the hash sees that bit.
	EXPECT_NE((Line{ 0, 0, 0, 0 }).hash(), (Line{ 0, 0, 0, -0.0 }).hash());
}
