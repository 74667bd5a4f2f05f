// The pair tests that decide on a cheaper form first (cubic curves with ellipses on the sextic's Bernstein form,
// triangles on unnormalised axes) must answer exactly as the full rule does, above all at and near contact.
#include <cmath>
#include <random>
#include <gtest/gtest.h>
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/IntersectAt.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"

using namespace vlk;
using namespace vlk::ShapeMath;

TEST(ShapePairShortcuts, CubicWithEllipseAnswersAsItsIntersectionPoints)
{
	std::mt19937_64 rng{ 20261217 };
	const auto uniform = [&](const double lo, const double hi) {
		return std::uniform_real_distribution<double>{ lo, hi }(rng);
	};
	int meeting = 0;

	for (int round = 0; round < 3000; ++round)
	{
		const Ellipse e{ uniform(-20, 20), uniform(-20, 20), uniform(3, 40), uniform(3, 40) };
		const Vec2 c{ uniform(-40, 40), uniform(-40, 40) };
		const auto near = [&] { return Vec2{ (c.x + uniform(-50, 50)), (c.y + uniform(-50, 50)) }; };
		const Bezier3 curve{ near(), near(), near(), near() };
		const bool expected = IntersectAt_Bezier3_Ellipse(curve, e).has_value();
		ASSERT_EQ(Intersects_Bezier3_Ellipse(curve, e), expected) << "round " << round;
		meeting += expected;
	}

	EXPECT_GT(meeting, 600);
	EXPECT_LT(meeting, 2400);

	// A straight cubic along y = b + offset over the ellipse's top, and the same below a circle's bottom: apart,
	// tangent or crossing by a hair.
	for (const double offset : { -1.0, -1e-3, -1e-6, -1e-9, -1e-12, 0.0, 1e-12, 1e-9, 1e-6, 1e-3, 1.0 })
	{
		const Ellipse e{ 3, -2, 24, 10 };
		const double y = (e.y + e.b + offset);
		const Bezier3 top{ { -60, y }, { -20, y }, { 20, y }, { 60, y } };
		EXPECT_EQ(Intersects_Bezier3_Ellipse(top, e), IntersectAt_Bezier3_Ellipse(top, e).has_value()) << offset;

		const Circle circle{ 5, 7, 16 };
		const double below = (circle.y - circle.r - offset);
		const Bezier3 bottom{ { -40, below }, { -10, below }, { 20, below }, { 50, below } };
		EXPECT_EQ(Intersects_Bezier3_Circle(bottom, circle),
			IntersectAt_Bezier3_Ellipse(bottom, Ellipse{ circle.center, circle.r, circle.r }).has_value())
			<< offset;

		if (1e-3 <= std::abs(offset))
		{
			EXPECT_EQ(Intersects_Bezier3_Ellipse(top, e), (offset < 0.0)) << offset;
			EXPECT_EQ(Intersects_Bezier3_Circle(bottom, circle), (offset < 0.0)) << offset;
		}
	}

	// Degenerate and non-finite input answers as the full rule.
	const Bezier3 line{ { -10, 0 }, { -5, 0 }, { 5, 0 }, { 10, 0 } };

	for (const Ellipse& e : { Ellipse{ 0, 0, 0, 5 }, Ellipse{ 0, 0, 5, 0 }, Ellipse{ 0, 0, NAN, 5 },
			 Ellipse{ 0, 0, INFINITY, 5 } })
	{
		EXPECT_EQ(Intersects_Bezier3_Ellipse(line, e), IntersectAt_Bezier3_Ellipse(line, e).has_value());
	}
}

TEST(ShapePairShortcuts, TrianglesTouchingOrAHairApart)
{
	const Triangle base{ { 0, 0 }, { 8, 0 }, { 0, 8 } };
	struct Case
	{
		Triangle other;
		bool meets;
	};
	const double hair = 1e-9;
	const Case cases[] = {
		{ Triangle{ { 8, 0 }, { 16, 0 }, { 12, 4 } }, true },                           // a shared corner
		{ Triangle{ { 8, 0 }, { 0, 8 }, { 8, 8 } }, true },                             // a shared slanted edge
		{ Triangle{ { 4, 4 }, { 12, 4 }, { 4, 12 } }, true },                           // a corner on the edge
		{ Triangle{ { (8 + hair), 0 }, { 16, 0 }, { 12, 4 } }, false },                 // a hair right of the corner
		{ Triangle{ { (4 + hair), (4 + hair) }, { 12, 4 }, { 4, 12 } }, false },        // a hair off the edge
		{ Triangle{ { (4 - hair), (4 - hair) }, { 12, 4 }, { 4, 12 } }, true },         // a hair across it
		{ Triangle{ { -1e-300, -1e-300 }, { -1, 0 }, { 0, -1 } }, false },              // a tiny gap
		{ Triangle{ { 1e200, 1e200 }, { 2e200, 1e200 }, { 1e200, 2e200 } }, false },    // huge coordinates
		{ Triangle{ { NAN, 0 }, { 1, 1 }, { 2, 0 } }, true },                           // NaN compares false
		{ Triangle{ { 2, 2 }, { 2, 2 }, { 2, 2 } }, true },                             // a point inside
		{ Triangle{ { 9, 9 }, { 9, 9 }, { 9, 9 } }, false },                            // a point outside
	};

	for (const Case& c : cases)
	{
		EXPECT_EQ(Intersects_Triangle_Triangle(base, c.other), c.meets) << c.other.p0.x << ", " << c.other.p0.y;
		EXPECT_EQ(Intersects_Triangle_Triangle(c.other, base), c.meets) << c.other.p0.x << ", " << c.other.p0.y;
		const Quad asQuad{ c.other.p0, c.other.p1, c.other.p2, c.other.p2 };
		EXPECT_EQ(Intersects_Triangle_Quad(base, asQuad), c.meets) << c.other.p0.x << ", " << c.other.p0.y;
	}
}
