/*
 * Checks the random vector functions in three ways. The first counts the words each form takes
 * from the default generator, the second reseeds and repeats the draws one by one to fix their
 * order and formulas, and the third draws thousands of points and compares the share in a known
 * region with its exact value. Fixed seeds make the statistical tests repeatable, so a change in
 * the number or order of draws also changes their samples. In the range forms a Vec2 stands for an
 * interval, x being its lower and y its upper end.
 */
#include <gtest/gtest.h>
#include <cfloat>
#include <cmath>
#include <functional>
#include <numbers>
#include "engine/core/Random.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RandomVector.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "support/DefaultWords.hpp"

using namespace vlk;

namespace random_vector_test
{
	/// Twice the signed area of (a, b, c): positive when c lies left of a -> b.
	double Cross(const Vec2& a, const Vec2& b, const Vec2& c)
	{
		return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
	}

	// A point is outside when it lies clearly left of one side and clearly right of another, so
	// either winding of a, b, c works. The slack applies to doubled areas, not distances, and lets
	// points on a side pass despite rounding.
	bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c)
	{
		constexpr double Slack = 1e-9;
		const double d1 = Cross(a, b, p);
		const double d2 = Cross(b, c, p);
		const double d3 = Cross(c, a, p);
		const bool negative = (d1 < -Slack) || (d2 < -Slack) || (d3 < -Slack);
		const bool positive = (d1 > Slack) || (d2 > Slack) || (d3 > Slack);
		return !(negative && positive);
	}
}

TEST(RandomVector, WordsTakenByEachForm)
{
	const Vec2 r{ 1.0, 2.0 };
	const Vec2 reversed{ 2.0, 1.0 };
	// Each call is wrapped so that DefaultWordsTaken can run it; the void casts discard the
	// vector, as only the word count matters.
	struct Case
	{
		const char* name;
		std::function<void()> call;
		std::size_t words;
	};
	const Case cases[] = {
		{ "Vec2()", [] { static_cast<void>(RandomVec2()); }, 1 },
		{ "Vec2(length)", [] { static_cast<void>(RandomVec2(2.5)); }, 1 },
		{ "Vec2(x, range)", [&] { static_cast<void>(RandomVec2(2.5, r)); }, 1 },
		{ "Vec2(range, y)", [&] { static_cast<void>(RandomVec2(r, 2.5)); }, 1 },
		{ "Vec2(range, range)", [&] { static_cast<void>(RandomVec2(r, r)); }, 2 },
		{ "Vec2(reversed, range)", [&] { static_cast<void>(RandomVec2(reversed, r)); }, 1 },
		{ "Vec2(xMax, yMax)", [] { static_cast<void>(RandomVec2(1.0, 2.0)); }, 2 },
		{ "Vec2(negative xMax, yMax)", [] { static_cast<void>(RandomVec2(-1.0, 2.0)); }, 1 },
		{ "Vec2(Line)",
			[] {
				static_cast<void>(RandomVec2(Line{ 0, 0, 4, 4 }));
			},
			1 },
		{ "Vec2(Circle)",
			[] {
				static_cast<void>(RandomVec2(Circle{ 0, 0, 3 }));
			},
			2 },
		{ "Vec2(RectF)",
			[] {
				static_cast<void>(RandomVec2(RectF{ 0, 0, 3, 4 }));
			},
			2 },
		{ "Vec2(Triangle)",
			[] {
				static_cast<void>(RandomVec2(Triangle{ 0, 0, 1, 0, 0, 1 }));
			},
			2 },
		{ "Vec3()", [] { static_cast<void>(RandomVec3()); }, 2 },
		{ "Vec3OnUnitSphere", [] { static_cast<void>(RandomVec3OnUnitSphere()); }, 2 },
		{ "Vec3(length)", [] { static_cast<void>(RandomVec3(2.5)); }, 2 },
		{ "Vec3(x, y, range)", [&] { static_cast<void>(RandomVec3(1.0, 2.0, r)); }, 1 },
		{ "Vec3(x, range, range)", [&] { static_cast<void>(RandomVec3(1.0, r, r)); }, 2 },
		{ "Vec3(range, range, range)", [&] { static_cast<void>(RandomVec3(r, r, r)); }, 3 },
		{ "Vec3(xMax, yMax, zMax)", [] { static_cast<void>(RandomVec3(1.0, 2.0, 3.0)); }, 3 },
		{ "Vec4(ranges)", [&] { static_cast<void>(RandomVec4(r, r, r, r)); }, 4 },
		{ "Vec4(maxima)", [] { static_cast<void>(RandomVec4(1.0, 2.0, 3.0, 4.0)); }, 4 },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(DefaultWordsTaken(c.call), c.words) << c.name;
	}
	// Three unit draws per try, until one lies inside the ball.
	EXPECT_EQ(DefaultWordsTaken([] { return RandomVec3InsideUnitSphere(); }) % 3, 0u);
}

TEST(RandomVector, ComponentsAreDrawnInOrderFromClosedRanges)
{
	Reseed(3);
	const Vec2 box = RandomVec2(Vec2{ 0.0, 1.0 }, Vec2{ 1.0, 2.0 });
	const Vec3 mixed = RandomVec3(Vec2{ -1.0, 1.0 }, 5.0, Vec2{ 2.0, 4.0 });
	const Vec4 four = RandomVec4(Vec2{ 0.0, 1.0 }, Vec2{ 1.0, 2.0 }, Vec2{ 2.0, 3.0 }, Vec2{ 3.0, 4.0 });
	const Vec3 maxima = RandomVec3(1.0, 2.0, 3.0);
	// Repeats the sequence from the start. The draws below must stay in the same order as the four
	// calls above, since each one takes up where the last stopped.
	Reseed(3);
	const double bx = RandomClosed(0.0, 1.0);
	const double by = RandomClosed(1.0, 2.0);
	EXPECT_EQ(box, (Vec2{ bx, by }));
	const double mx = RandomClosed(-1.0, 1.0);
	// The fixed 5.0 takes no draw, so z comes directly after x.
	const double mz = RandomClosed(2.0, 4.0);
	EXPECT_EQ(mixed, (Vec3{ mx, 5.0, mz }));
	const double fx = RandomClosed(0.0, 1.0);
	const double fy = RandomClosed(1.0, 2.0);
	const double fz = RandomClosed(2.0, 3.0);
	const double fw = RandomClosed(3.0, 4.0);
	EXPECT_EQ(four, (Vec4{ fx, fy, fz, fw }));
	const double ux = RandomClosed(0.0, 1.0);
	const double uy = RandomClosed(0.0, 2.0);
	const double uz = RandomClosed(0.0, 3.0);
	EXPECT_EQ(maxima, (Vec3{ ux, uy, uz }));

	// Angles: theta before phi, and RandomVec3() is the sphere form.
	Reseed(42);
	const Vec3 sphere = RandomVec3();
	Reseed(42);
	// theta is the angle from the z axis and phi the turn around it; swapping the two draws would
	// give a different vector for the same seed.
	const double theta = Random(0.0, std::numbers::pi);
	const double phi = Random(0.0, 2.0 * std::numbers::pi);
	EXPECT_DOUBLE_EQ(sphere.x, std::cos(phi) * std::sin(theta));
	EXPECT_DOUBLE_EQ(sphere.y, std::sin(phi) * std::sin(theta));
	EXPECT_DOUBLE_EQ(sphere.z, std::cos(theta));
	Reseed(42);
	EXPECT_EQ(RandomVec3OnUnitSphere(), sphere);

	// A segment's point is begin + (end - begin) t with one closed draw of t.
	const Line line{ 1.5, -2.0, 9.25, 4.0 };
	Reseed(11);
	const Vec2 onLine = RandomVec2(line);
	Reseed(11);
	const double t = RandomClosed(0.0, 1.0);
	// 7.75 is 9.25 - 1.5 and 6 is 4 - (-2), the extent of the segment in x and y.
	EXPECT_DOUBLE_EQ(onLine.x, 1.5 + 7.75 * t);
	EXPECT_DOUBLE_EQ(onLine.y, -2.0 + 6.0 * t);
}

TEST(RandomVector, ClosedRangesReachTheirUpperEnds)
{
	// A closed range of two neighbouring values gives both of them, never anything else.
	Reseed(1);
	for (int i = 0; i < 20000; ++i)
	{
		// No double lies between 1.0 and its neighbour, so any other result would be a rounding
		// error outside the range. The y range has equal ends and can only give -3.
		const Vec2 v = RandomVec2(Vec2{ 1.0, std::nextafter(1.0, 2.0) }, Vec2{ -3.0, -3.0 });
		ASSERT_TRUE((v.x == 1.0) || (v.x == std::nextafter(1.0, 2.0))) << v.x;
		ASSERT_EQ(v.y, -3.0);
	}
	// The largest double as a maximum draws below it instead of failing on an infinite span.
	Reseed(2);
	const Vec2 huge = RandomVec2(DBL_MAX, 0.0);
	EXPECT_TRUE(std::isfinite(huge.x) && (huge.x >= 0.0)) << huge.x;
	EXPECT_EQ(huge.y, 0.0);
	// A reversed or NaN range gives its first bound.
	EXPECT_EQ(RandomVec2(Vec2{ 2.0, 1.0 }, Vec2{ NAN, 1.0 }).x, 2.0);
	// The first bound is itself NaN here, and it is passed on as it is.
	EXPECT_TRUE(std::isnan(RandomVec2(Vec2{ 2.0, 1.0 }, Vec2{ NAN, 1.0 }).y));
	// Maxima stand for ranges that start at 0, so a negative one is reversed and gives 0.
	EXPECT_EQ(RandomVec2(-1.0, -2.0), (Vec2{ 0.0, 0.0 }));
}

TEST(RandomVector, PointsSpreadEvenlyOverTheShapes)
{
	Reseed(20260105);
	constexpr int Draws = 40000;

	const Circle circle{ 3.0, -4.0, 12.5 };
	int innerDisc = 0;
	int upperHalf = 0;
	for (int i = 0; i < Draws; ++i)
	{
		const Vec2 p = RandomVec2(circle);
		const double distance = std::hypot(p.x - circle.x, p.y - circle.y);
		// The small factor allows for rounding in the point and in hypot at the very rim.
		ASSERT_LE(distance, circle.r * (1.0 + 1e-12));
		innerDisc += (distance < circle.r / 2.0);
		upperHalf += (p.y > circle.y);
	}
	// Uniform over the area: the inner disc of half the radius holds a quarter.
	EXPECT_NEAR(innerDisc / double(Draws), 0.25, 0.01);
	EXPECT_NEAR(upperHalf / double(Draws), 0.5, 0.01);

	const Triangle triangle{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 2, 8 } };
	Vec2 sum{ 0, 0 };
	for (int i = 0; i < Draws; ++i)
	{
		const Vec2 p = RandomVec2(triangle);
		ASSERT_TRUE(random_vector_test::InTriangle(p, triangle.p0, triangle.p1, triangle.p2)) << p.x << ", " << p.y;
		sum.x += p.x;
		sum.y += p.y;
	}
	// The mean of evenly spread points tends to the mean of the corners: (0 + 10 + 2) / 3 = 4, and
	// (0 + 0 + 8) / 3 for y.
	EXPECT_NEAR(sum.x / Draws, 4.0, 0.05); // the centroid
	EXPECT_NEAR(sum.y / Draws, 8.0 / 3.0, 0.05);

	// Split along p1-p3: (p0, p1, p3) has area 15.5, (p3, p1, p2) 30.
	const Quad quad{ Vec2{ 0, 0 }, Vec2{ 6, 1 }, Vec2{ 7, 9 }, Vec2{ -1, 5 } };
	int inFirst = 0;
	for (int i = 0; i < Draws; ++i)
	{
		const Vec2 p = RandomVec2(quad);
		const bool first = random_vector_test::InTriangle(p, quad.p0, quad.p1, quad.p3);
		// Points on the shared diagonal count for the first triangle; anything in neither triangle
		// is outside the quad.
		ASSERT_TRUE(first || random_vector_test::InTriangle(p, quad.p3, quad.p1, quad.p2)) << p.x << ", " << p.y;
		inFirst += first;
	}
	// About 0.341. Choosing the triangle with equal chances instead of by area would give 0.5.
	EXPECT_NEAR(inFirst / double(Draws), 15.5 / 45.5, 0.01);

	const RectF rect{ -1.0, 2.0, 30.5, 8.25 };
	for (int i = 0; i < Draws; ++i)
	{
		const Vec2 p = RandomVec2(rect);
		// The left and top edges are included, the right one at -1 + 30.5 = 29.5 and the bottom
		// one at 2 + 8.25 = 10.25 are not.
		ASSERT_TRUE((-1.0 <= p.x) && (p.x < 29.5) && (2.0 <= p.y) && (p.y < 10.25)) << p.x << ", " << p.y;
	}
}

TEST(RandomVector, DegenerateQuadsGiveTheirPoint)
{
	Reseed(8);
	const Vec2 point{ 3.5, -1.25 };
	// Both triangles have area 0, so weighing them by area gives no ratio to choose by; the result
	// must still be the point and not NaN.
	EXPECT_EQ(RandomVec2(Quad{ point, point, point, point }), point);
	// On a line the points stay on it.
	for (int i = 0; i < 1000; ++i)
	{
		const Vec2 p = RandomVec2(Quad{ Vec2{ 0, 0 }, Vec2{ 1, 1 }, Vec2{ 2, 2 }, Vec2{ 3, 3 } });
		ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y));
		// All four corners lie on y = x, so x and y may differ only by rounding.
		ASSERT_NEAR(p.x, p.y, 1e-12);
	}
}

TEST(RandomVector, DirectionsAndBalls)
{
	Reseed(20260106);
	constexpr int Draws = 40000;
	int upper = 0;
	int capAbove = 0;
	int innerBall = 0;
	for (int i = 0; i < Draws; ++i)
	{
		const Vec2 d = RandomVec2();
		ASSERT_NEAR(std::hypot(d.x, d.y), 1.0, 1e-15);
		upper += (d.y > 0.0);
		const Vec2 scaled = RandomVec2(2.5);
		// The tolerance is wider than for unit length because the rounding error grows with the
		// length.
		ASSERT_NEAR(std::hypot(scaled.x, scaled.y), 2.5, 1e-14);

		const Vec3 s = RandomVec3OnUnitSphere();
		ASSERT_NEAR(std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z), 1.0, 1e-15);
		capAbove += (s.z > 0.5);
		const Vec3 l = RandomVec3(4.0);
		ASSERT_NEAR(std::sqrt(l.x * l.x + l.y * l.y + l.z * l.z), 4.0, 1e-14);

		const Vec3 b = RandomVec3InsideUnitSphere();
		const double r = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
		// Strictly below 1: points on the sphere itself do not count as inside.
		ASSERT_LT(r, 1.0);
		innerBall += (r < 0.5);
	}
	EXPECT_NEAR(upper / double(Draws), 0.5, 0.01);
	// Uniform in the polar angle, not over the area: z > 1/2 is theta < pi / 3, a third (a quarter by area).
	EXPECT_NEAR(capAbove / double(Draws), 1.0 / 3.0, 0.01);
	// Uniform over the volume: the ball of half the radius holds an eighth.
	EXPECT_NEAR(innerBall / double(Draws), 0.125, 0.01);
}
