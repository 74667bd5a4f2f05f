/*
 * Probes where the tessellator refuses a primitive: one request may hold up to 65,535 indices, and
 * non-finite or out-of-range input is dropped whole. A refused build returns 0 and must leave the
 * batch untouched, while an accepted one returns its index count and makes one request. The two
 * helpers look at everything the batch has received so far, so within a test the refused builds
 * must come before an accepted one.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/render/2d/ShapeTessellator2D.hpp"
#include "support/FakeVertexBatch.hpp"

using namespace vlk;

namespace
{
	const Float4 Red{ 1, 0, 0, 1 };

	class Limits : public ::testing::Test
	{
	protected:
		test::FakeVertexBatch batch;
		// Built from batch and therefore declared after it, since members are initialized in
		// declaration order.
		ShapeTessellator2D t{ batch };
		Array<Float2> scratch;

		// The returned 0 alone would not be enough: room reserved before the refusal would still
		// show up in the requests or the used vertices.
		void expectNothing(const uint32 result, const char* what)
		{
			EXPECT_EQ(result, 0u) << what;
			EXPECT_TRUE(batch.requests().empty()) << what;
			EXPECT_EQ(batch.vertexUsed(), 0u) << what;
		}

		void expectWritten(const uint32 result, const uint32 indices, const char* what)
		{
			EXPECT_EQ(result, indices) << what;
			ASSERT_EQ(batch.requests().size(), 1u) << what;
			EXPECT_EQ(batch.requests()[0].indexCount, indices) << what;
		}

		// Runs after each test of this fixture, so the batch's own check also covers the tests
		// that expect nothing to be written.
		void TearDown() override { EXPECT_TRUE(batch.check()); }
	};

	// Points on one straight line have no corners that could add vertices, so n points give
	// exactly n - 1 segments of 6 indices.
	Array<Vec2> Straight(size_t n)
	{
		Array<Vec2> points;
		for (size_t i = 0; i < n; ++i)
		{
			points.push_back({ double(i), 0.0 });
		}
		return points;
	}

	// Alternating heights: every point is a sharp corner and gets an extra point.
	Array<Vec2> ZigZagRing(size_t n)
	{
		Array<Vec2> points;
		for (size_t i = 0; i < n; ++i)
		{
			points.push_back({ double(i), (i % 2) ? 100.0 : 0.0 });
		}
		return points;
	}
}

TEST_F(Limits, OpenLineStringJustFits)
{
	// 10,922 segments * 6 = 65,532 indices, and one more segment would not fit.
	const auto points = Straight(10923);
	expectWritten(
		t.BuildLineString(scratch, LineStyle::SquareCap, points.data(), points.size(), none, 2, false, Red, false, 1),
		6 * 10922, "10,923 points");
	EXPECT_EQ(batch.requests()[0].vertexCount, 2u * 10923);
}

TEST_F(Limits, OpenLineStringOneTooMany)
{
	// 10,923 segments * 6 = 65,538 indices, three past the limit.
	const auto points = Straight(10924);
	expectNothing(
		t.BuildLineString(scratch, LineStyle::SquareCap, points.data(), points.size(), none, 2, false, Red, false, 1),
		"10,924 points");
}

TEST_F(Limits, RoundCapsPushTheSumPastTheLimit)
{
	// The line itself fits with 65,532 indices, which leaves room for a single triangle. The caps
	// must therefore be counted before the decision, not added afterwards.
	const auto points = Straight(10923);
	expectNothing(
		t.BuildLineString(scratch, LineStyle::RoundCap, points.data(), points.size(), none, 2, false, Red, false, 1),
		"caps past 65,535");
}

TEST_F(Limits, ClosedRingWithExtraCornerPoints)
{
	// With an extra point at each corner there are 4 vertices per point: 5,400 points give 21,600
	// vertices and 64,800 indices, which fits, while 5,470 would need 65,640.
	const auto small = ZigZagRing(5400);
	const uint32 count =
		t.BuildLineString(scratch, LineStyle::Default, small.data(), small.size(), none, 1, false, Red, true, 1);
	ASSERT_EQ(batch.requests().size(), 1u);
	EXPECT_GT(batch.requests()[0].vertexCount, 2u * 5400);
	// In a closed ring each pair of vertices starts one segment of 6 indices, hence 3 indices per
	// vertex.
	EXPECT_EQ(count, 3 * batch.requests()[0].vertexCount);

	test::FakeVertexBatch other;
	const ShapeTessellator2D t2{ other };
	const auto big = ZigZagRing(5470);
	EXPECT_EQ(
		t2.BuildLineString(scratch, LineStyle::Default, big.data(), big.size(), none, 1, false, Red, true, 1), 0u);
	EXPECT_TRUE(other.requests().empty());
	// Kept sharp, the same ring fits.
	EXPECT_EQ(t2.BuildLineString(scratch, LineStyle::Default, big.data(), big.size(), none, 1, true, Red, true, 1),
		6u * 5470);
}

TEST_F(Limits, PolygonTriangleCount)
{
	const Array<Float2> vertices{ { 0, 0 }, { 1, 0 }, { 0, 1 } };
	// 21,846 * 3 = 65,538 indices is refused, while 21,845 * 3 hits 65,535 exactly and is
	// accepted, so the limit is inclusive.
	expectNothing(
		t.BuildPolygon(vertices, Array<TriangleIndex>(21846, TriangleIndex{ 0, 1, 2 }), none, Red), "21,846 triangles");
	expectWritten(t.BuildPolygon(vertices, Array<TriangleIndex>(21845, TriangleIndex{ 0, 1, 2 }), none, Red), 65535,
		"21,845 triangles");
}

TEST_F(Limits, NonFiniteInputDropsThePrimitive)
{
	const float nan = std::nanf("");
	const float inf = INFINITY;
	expectNothing(t.BuildCircle({ 0, 0 }, nan, Red, Red, 1), "NaN radius");
	// The scaling is checked like the geometry, although it affects just how finely the curve is
	// divided.
	expectNothing(t.BuildCircle({ 0, 0 }, 10, Red, Red, nan), "NaN scaling");
	expectNothing(t.BuildCircleFrame({ 0, 0 }, 10, inf, Red, Red, 1), "infinite thickness");
	expectNothing(t.BuildCirclePie({ 0, 0 }, 10, nan, 1, Red, Red, 1), "NaN angle");
	expectNothing(t.BuildRect({ 0, inf, 1, 1 }, Red), "infinite rectangle");
	expectNothing(t.BuildTexturedCircle(Circle(0, 0, std::nan("")), { 0, 0, 1, 1 }, Red, 1), "NaN textured circle");
	expectNothing(t.BuildPolygon({ { 0, 0 }, { nan, 0 }, { 0, 1 } }, { { 0, 1, 2 } }, none, Red), "NaN polygon vertex");
	// Three vertices allow the indices 0 to 2, so an index of 3 drops the whole polygon, not just
	// that triangle.
	expectNothing(
		t.BuildPolygon({ { 0, 0 }, { 1, 0 }, { 0, 1 } }, { { 0, 1, 3 } }, none, Red), "index past the vertices");
	// One bad point in the middle drops the complete line string; the finite points around it are
	// not drawn as a shorter line.
	const Vec2 line[] = { { 0, 0 }, { std::nan(""), 1 }, { 2, 2 } };
	expectNothing(t.BuildLineString(scratch, LineStyle::Default, line, 3, none, 1, false, Red, false, 1),
		"NaN line string point");
	expectNothing(t.BuildLine(LineStyle::RoundCap, { 0, 0 }, { 1, 1 }, 1, { Red, Red }, nan), "NaN line scaling");
	Vertex2D raw[3] = { { { 0, 0 }, {}, Red }, { { nan, 0 }, {}, Red }, { { 0, 1 }, {}, Red } };
	const TriangleIndex tri[1] = { { 0, 1, 2 } };
	expectNothing(t.BuildVertices(raw, 3, tri, 1), "NaN raw vertex");
	// The array holds three vertices, so a count of 70,000 has to be refused without walking that
	// far.
	expectNothing(t.BuildVertices(raw, 70000, tri, 1), "too many raw vertices");
}
