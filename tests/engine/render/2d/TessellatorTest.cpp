/*
 * Checks the 2D shape builders by having them write into a fake vertex batch and reading back the
 * vertices, colours, texture coordinates and indices. A builder asks the batch for room, fills it
 * and returns the number of indices written, or 0 when it draws nothing. Expected counts are
 * therefore built from triangles, and positions are addressed by request number and then by vertex
 * within that request. The request number counts across a whole test, so adding or removing a
 * drawing call shifts the numbers used after it. The last tests look at the shared circle
 * directions and at batches that have no room.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>
#include <vector>
#include "engine/core/Error.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/SegmentCount.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/2d/ShapeTessellator2D.hpp"
#include "engine/render/2d/ShapeTessellator2DCommon.hpp"
#include "support/FakeVertexBatch.hpp"

using namespace vlk;

namespace
{
	constexpr float Pi = std::numbers::pi_v<float>;

	const Float4 Red{ 1, 0, 0, 1 };
	const Float4 Green{ 0, 1, 0, 1 };
	const Float4 Blue{ 0, 0, 1, 1 };
	const Float4 White{ 1, 1, 1, 1 };

	::testing::AssertionResult Near(const Float2 a, const Float2 b, const float eps = 1e-3f)
	{
		// The tolerance applies to x and y separately. A coordinate that is not a number fails,
		// because comparisons with NaN are false.
		if ((std::fabs(a.x - b.x) <= eps) && (std::fabs(a.y - b.y) <= eps))
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
	}

	// The builder is constructed from the batch, so the batch has to be declared before it.
	// GoogleTest makes a new fixture for each test, which is why request numbers start again at 0.
	// The scratch array is handed to the builders that take a work buffer and is reused between
	// calls within a test.
	class Builders : public ::testing::Test
	{
	protected:
		test::FakeVertexBatch batch;
		ShapeTessellator2D t{ batch };
		Array<Float2> scratch;

		// An index past the last request makes at() throw, so a missing request shows up as a
		// failed test instead of a bad read.
		const test::FakeVertexBatch::Request& req(size_t i = 0) const { return batch.requests().at(i); }

		Float2 pos(size_t r, size_t i) const { return batch.vertex(r, i).pos; }

		// Runs the batch's own check after each test that uses this fixture, in addition to what
		// the test asserted itself.
		void TearDown() override { EXPECT_TRUE(batch.check()); }
	};
}

TEST_F(Builders, RectanglesTrianglesAndQuads)
{
	EXPECT_EQ(t.BuildRect_Colors4({ 0, 0, 10, 20 }, { Red, Green, Blue, White }), 6);
	// Colours are passed around the outline but vertices are stored row by row. The fourth colour,
	// White, therefore lands on vertex 2 at the bottom left, and the third, Blue, on vertex 3 at
	// the bottom right.
	EXPECT_EQ(batch.vertex(0, 2).color, White);
	EXPECT_EQ(batch.vertex(0, 3).color, Blue);
	EXPECT_EQ(pos(0, 2), Float2(0, 20));
	EXPECT_EQ(pos(0, 3), Float2(10, 20));
	EXPECT_TRUE(test::FakeVertexBatch::TexUntouched(batch.vertex(0, 0)));
	for (uint32 i = 0; i < 6; ++i)
	{
		EXPECT_EQ(batch.localIndex(0, i), detail::QuadIndices[i]);
	}

	// A mirrored rectangle is written as given.
	EXPECT_EQ(t.BuildRect({ 10, 10, 0, 0 }, Red), 6);
	EXPECT_EQ(pos(1, 0), Float2(10, 10));
	// The second request's indices are shifted by the first one's vertex count.
	EXPECT_EQ(req(1).indexOffset, 4);

	EXPECT_EQ(t.BuildTriangle_Colors3({ { 0, 0 }, { 1, 0 }, { 0, 1 } }, { Red, Green, Blue }), 3);
	EXPECT_EQ(batch.vertex(2, 2).color, Blue);

	// Quads: p0, p1, p3, p2.
	EXPECT_EQ(t.BuildQuad_Colors4({ { 0, 0 }, { 4, 0 }, { 4, 4 }, { 0, 4 } }, { Red, Green, Blue, White }), 6);
	EXPECT_EQ(pos(3, 2), Float2(0, 4));
	EXPECT_EQ(batch.vertex(3, 2).color, White);
	EXPECT_EQ(pos(3, 3), Float2(4, 4));

	// The earlier requests used 4 + 4 + 3 + 4 = 15 vertices. A new batch counts its indices from 0
	// again, so the next triangle gets offset 0 and not 15, while its request number still goes on
	// to 4.
	batch.startNewBatch();
	EXPECT_EQ(t.BuildTriangle({ { 0, 0 }, { 1, 0 }, { 0, 1 } }, Red), 3);
	EXPECT_EQ(req(4).indexOffset, 0);
}

TEST_F(Builders, RectangleFrames)
{
	// A frame is four sides of two triangles, 4 * 6 = 24 indices over 8 vertices. Thickness 0
	// keeps these counts and only makes the outer corner coincide with the rectangle's.
	EXPECT_EQ(t.BuildRectFrame({ 0, 0, 10, 10 }, 0.0f, Red, Blue), 24);
	EXPECT_EQ(req().vertexCount, 8u);
	EXPECT_EQ(pos(0, 0), Float2(0, 0));

	EXPECT_EQ(t.BuildRectFrame({ 0, 0, 10, 10 }, 2.0f, Red, Blue), 24);
	// The frame grows outwards: thickness 2 moves the outer corner to (-2, -2), while the inner
	// corner stays at (10, 10). The first colour belongs to the inner edge and the second to the
	// outer one.
	EXPECT_EQ(pos(1, 0), Float2(-2, -2));
	EXPECT_EQ(batch.vertex(1, 0).color, Blue);
	EXPECT_EQ(pos(1, 7), Float2(10, 10));
	EXPECT_EQ(batch.vertex(1, 7).color, Red);
	for (uint32 i = 0; i < 24; ++i)
	{
		EXPECT_EQ(batch.localIndex(1, i), detail::RectFrameIndices[i]);
	}

	// Gradient by height: the outer corners extrapolate (k = -0.1 and 1.1).
	EXPECT_EQ(
		t.BuildRectFrame_VerticalGradient({ 0, 0, 50, 100 }, 10.0f, Float4{ 0, 0, 0, 1 }, Float4{ 1, 1, 1, 1 }), 24);
	// The factor is the distance from the inner top divided by the inner height: -10 / 100 = -0.1
	// above and 110 / 100 = 1.1 below. The colour is not clamped to the range 0 to 1.
	EXPECT_NEAR(batch.vertex(2, 0).color.x, -0.1f, 1e-6f);
	EXPECT_NEAR(batch.vertex(2, 2).color.x, 1.1f, 1e-6f);
	EXPECT_NEAR(batch.vertex(2, 1).color.x, 0.0f, 1e-6f);
	// Zero inner height takes the top colour.
	EXPECT_EQ(t.BuildRectFrame_VerticalGradient({ 0, 5, 50, 5 }, 1.0f, Red, Blue), 24);
	EXPECT_EQ(batch.vertex(3, 6).color, Red);
}

TEST_F(Builders, CircleSegmentCounts)
{
	struct Case
	{
		float r, scale;
		uint32 segments;
	};
	// The segment count grows with radius and scale: radius 10 takes 20 segments at scale 1 and 33
	// at scale 4. Radius 0 still gives 6, and -10 counts like 10. The position in this list is
	// also the request number used below, so new cases belong at the end.
	const Case cases[] = { { 10, 1, 20 }, { 10, 4, 33 }, { 0, 1, 6 }, { 2, 1, 10 }, { -10, 1, 20 }, { 1000, 1, 255 } };
	size_t r = 0;
	for (const auto& c : cases)
	{
		EXPECT_EQ(t.BuildCircle({ 0, 0 }, c.r, Red, Blue, c.scale), 3 * c.segments) << c.r << " at " << c.scale;
		// One vertex per segment plus the centre, which is vertex 0. The rim has no duplicate
		// point because the last triangle goes back to vertex 1.
		EXPECT_EQ(req(r).vertexCount, c.segments + 1);
		++r;
	}
	// Vertex 1 at 3 o'clock, then counter-clockwise on screen (y down): vertex 2 lies above the x axis.
	EXPECT_TRUE(Near(pos(0, 1), { 10, 0 }));
	EXPECT_LT(pos(0, 2).y, 0.0f);
	EXPECT_EQ(batch.vertex(0, 0).color, Red);
	EXPECT_EQ(batch.vertex(0, 5).color, Blue);
	// Large counts use the polynomial instead of the table, with the same points.
	EXPECT_TRUE(Near(pos(5, 1), { 1000, 0 }, 0.01f));
	// The integer division 255 / 4 gives 63, so this is rim point 63, at about 89 degrees and
	// close to the top. Its y is negative because y points down.
	EXPECT_TRUE(
		Near(pos(5, 1 + 255 / 4), { 1000 * std::cos(2 * Pi * 63 / 255), -1000 * std::sin(2 * Pi * 63 / 255) }, 0.05f));
	// The closing triangle (n, 0, 1).
	EXPECT_EQ(batch.localIndex(0, 57), 20u);
	EXPECT_EQ(batch.localIndex(0, 58), 0u);
	EXPECT_EQ(batch.localIndex(0, 59), 1u);
}

TEST_F(Builders, RingsAndEllipses)
{
	// The band lies outside the given radius: 9 is the inner edge and 9 + 2 = 11 the outer. The 17
	// segments need 17 * 6 = 102 indices and 17 * 2 = 34 vertices, with outer points at even
	// positions and inner ones at odd positions.
	EXPECT_EQ(t.BuildCircleFrame({ 0, 0 }, 9, 2, Red, Blue, 1), 102);
	EXPECT_EQ(req().vertexCount, 34u);
	EXPECT_TRUE(Near(pos(0, 0), { 11, 0 }));
	EXPECT_TRUE(Near(pos(0, 1), { 9, 0 }));
	// The last quad closes the ring.
	EXPECT_EQ(batch.localIndex(0, 101), 1u);

	// Radii of 0 still produce a fan, with 18 segments: 18 * 3 = 54 indices and 18 + 1 = 19
	// vertices.
	EXPECT_EQ(t.BuildEllipse({ 0, 0 }, 0, 0, Red, Blue, 1), 54);
	EXPECT_EQ(req(1).vertexCount, 19u);
	EXPECT_EQ(t.BuildEllipse({ 0, 0 }, 40, 10, Red, Blue, 1), 3 * 27);
	EXPECT_TRUE(Near(pos(2, 1), { 40, 0 }));
	// The count depends on the larger outer radius, 40 + 2 = 42. (42 - 8) / 2.2 + 16 is about
	// 31.45, cut to 31 by the cast, which makes 6 * 31 = 186 indices. The cast must come before
	// the multiplication by 6.
	EXPECT_EQ(t.BuildEllipseFrame({ 0, 0 }, 40, 10, 2, Red, Blue, 1), 6 * uint32((42 - 8) / 2.2f + 16));
}

TEST_F(Builders, PiesAndSegments)
{
	// Angle 0 is 12 o'clock and positive sweeps run clockwise, so a quarter ends at 3 o'clock. An
	// open fan of n rim points has n - 1 triangles: 14 points give 13 * 3 = 39 indices and, with
	// the centre, 15 vertices.
	EXPECT_EQ(t.BuildCirclePie({ 0, 0 }, 50, 0, Pi / 2, Red, Blue, 1), 39);
	EXPECT_EQ(req().vertexCount, 15u);
	EXPECT_TRUE(Near(pos(0, 1), { 0, -50 }));
	EXPECT_TRUE(Near(pos(0, 14), { 50, 0 }));

	// A negative sweep: the quarter from 9 to 12 o'clock, clockwise.
	EXPECT_EQ(t.BuildCirclePie({ 0, 0 }, 50, 0, -Pi / 2, Red, Blue, 1), 39);
	EXPECT_TRUE(Near(pos(1, 1), { -50, 0 }));
	EXPECT_TRUE(Near(pos(1, 14), { 0, -50 }));
	EXPECT_LT(pos(1, 2).y, 0.0f);

	// 3 pi is a full disc.
	EXPECT_EQ(t.BuildCirclePie({ 0, 0 }, 50, 0, 3 * Pi, Red, Blue, 1), 3 * 29 - 3);
	// Unlike a closed circle, the pie stores its end point even when it meets the start, so rim
	// points 1 and 29 coincide. The 29 points make 28 triangles.
	EXPECT_TRUE(Near(pos(2, 1), pos(2, 29), 0.01f));

	// A sweep of 0 returns before room is requested, so the request count stays at 3.
	EXPECT_EQ(t.BuildCirclePie({ 0, 0 }, 50, 0, 0, Red, Blue, 1), 0);
	EXPECT_EQ(batch.requests().size(), 3u);

	EXPECT_EQ(t.BuildCircleSegment({ 0, 0 }, 10, 0, Pi, Green, 1), 3 * 20 - 3);
	EXPECT_TRUE(Near(pos(3, 0), { 0, 0 }));
	EXPECT_EQ(batch.vertex(3, 0).color, Green);
}

TEST_F(Builders, ArcsAndTheirCaps)
{
	// An arc of n points has n - 1 quads, hence 6n - 6 indices. The count is taken at the outer
	// radius, 8 + 2 = 10. Here the inner point of a pair comes first, the reverse of the full
	// ring.
	const uint32 body = (6 * detail::CircleArcSegmentCount(10.0f, Pi) - 6);
	EXPECT_EQ(t.BuildCircleArc(LineStyle::SquareCap, { 0, 0 }, 8, 0, Pi, 2, Red, Blue, 1), body);
	EXPECT_EQ(batch.requests().size(), 1u);
	EXPECT_TRUE(Near(pos(0, 0), { 0, -8 }));
	EXPECT_TRUE(Near(pos(0, 1), { 0, -10 }));

	// Round caps: the body and two half discs of radius 1 (4 points each).
	EXPECT_EQ(t.BuildCircleArc(LineStyle::RoundCap, { 0, 0 }, 8, 0, Pi, 2, Red, Blue, 1), body + 2 * (3 * 4 - 6));
	EXPECT_EQ(batch.requests().size(), 4u);
	// The cap's end points take the inner and outer colours of the band. The second cap runs the
	// other way across the band and so starts with Blue.
	EXPECT_EQ(batch.vertex(2, 0).color, Red);
	EXPECT_EQ(batch.vertex(2, 3).color, Blue);
	EXPECT_EQ(batch.vertex(3, 0).color, Blue);

	// A sweep of 0 draws no body but both caps, a dot as wide as the thickness.
	EXPECT_EQ(t.BuildCircleArc(LineStyle::RoundCap, { 0, 0 }, 8, 0, 0, 2, Red, Blue, 1), 2 * (3 * 4 - 6));
	EXPECT_EQ(batch.requests().size(), 6u);
	EXPECT_TRUE(Near(pos(4, 0), pos(5, 3)));
	EXPECT_TRUE(Near(pos(4, 3), pos(5, 0)));

	// A failed cap request still returns the body and the other cap.
	batch.failRequestAfterNext();
	EXPECT_EQ(t.BuildCircleArc(LineStyle::RoundCap, { 0, 0 }, 8, 0, Pi, 2, Red, Blue, 1), body + (3 * 4 - 6));
}

TEST_F(Builders, SingleLines)
{
	EXPECT_EQ(t.BuildLine(LineStyle::SquareCap, { 0, 0 }, { 100, 0 }, 4, { Red, Blue }, 1), 6);
	// Half the thickness is 2. The square cap moves both ends outwards by that much, so x runs
	// from -2 to 102, and the sides lie at y = 2 and y = -2. Vertices 0 and 1 take the start
	// colour, 2 and 3 the end colour.
	EXPECT_EQ(pos(0, 0), Float2(-2, 2));
	EXPECT_EQ(pos(0, 1), Float2(-2, -2));
	EXPECT_EQ(pos(0, 2), Float2(102, 2));
	EXPECT_EQ(pos(0, 3), Float2(102, -2));
	EXPECT_EQ(batch.vertex(0, 1).color, Red);
	EXPECT_EQ(batch.vertex(0, 2).color, Blue);

	EXPECT_EQ(t.BuildLine(LineStyle::Uncapped, { 0, 0 }, { 100, 0 }, 4, { Red, Blue }, 1), 6);
	EXPECT_EQ(pos(1, 0), Float2(0, 2));

	// Thickness 0, and round or dotted without a cap, draw nothing.
	EXPECT_EQ(t.BuildLine(LineStyle::SquareCap, { 0, 0 }, { 100, 0 }, 0, { Red, Blue }, 1), 0);
	LineStyleParameters roundNoCap = LineStyle::Uncapped;
	roundNoCap.isRound = true;
	EXPECT_EQ(t.BuildLine(roundNoCap, { 0, 0 }, { 100, 0 }, 4, { Red, Blue }, 1), 0);
	EXPECT_EQ(batch.requests().size(), 2u);

	EXPECT_EQ(t.BuildLine(LineStyle::SquareDot, { 0, 0 }, { 12, 0 }, 2, { Red, Red }, 1), 6);
	// For square dots, tex.x measures the line in units of its thickness: 12 / 2 = 6, from 3 at
	// the start to 9 at the end.
	EXPECT_FLOAT_EQ(batch.vertex(2, 0).tex.x, 3.0f);
	EXPECT_FLOAT_EQ(batch.vertex(2, 3).tex.x, 9.0f);
	EXPECT_FLOAT_EQ(batch.vertex(2, 1).tex.y, 0.5f);

	EXPECT_EQ(t.BuildLine(LineStyle::RoundDot, { 0, 0 }, { 10, 0 }, 2, { Red, Red }, 1), 6);
	EXPECT_FLOAT_EQ(batch.vertex(3, 0).tex.x, 0.5f);
	EXPECT_FLOAT_EQ(batch.vertex(3, 2).tex.x, 7.5f);
	EXPECT_FLOAT_EQ(batch.vertex(3, 1).tex.y, -1.0f);

	// Round caps: quad plus two half discs; a zero-length line is a full dot.
	const uint32 capN = detail::CircleArcSegmentCount(2.0f, Pi);
	// These caps are fans around a centre, so capN rim points give 3 * capN - 3 indices, where the
	// arc's caps above have 3n - 6. The quad still counts 6 indices although the line has no
	// length. The two half discs meet at their ends, as the next check shows.
	EXPECT_EQ(t.BuildLine(LineStyle::RoundCap, { 5, 5 }, { 5, 5 }, 4, { Red, Red }, 1), 6 + 2 * (3 * capN - 3));
	EXPECT_TRUE(Near(pos(5, 1), pos(6, capN)));
}

TEST_F(Builders, LineStringCleaningAndCorners)
{
	const Optional<Float2> none_;
	// The second point is only 0.05 from the first and is dropped, which leaves one segment. At
	// 0.2, in the next array, it is kept and two segments are drawn.
	const Vec2 close[] = { { 0, 0 }, { 0.05, 0 }, { 10, 0 } };
	EXPECT_EQ(t.BuildLineString(scratch, LineStyle::Uncapped, close, 3, none_, 2, false, Red, false, 1), 6);
	const Vec2 kept[] = { { 0, 0 }, { 0.2, 0 }, { 10, 0 } };
	EXPECT_EQ(t.BuildLineString(scratch, LineStyle::Uncapped, kept, 3, none_, 2, false, Red, false, 1), 12);

	const Vec2 two[] = { { 0, 0 }, { 10, 0 } };
	EXPECT_EQ(t.BuildLineString(scratch, LineStyle::SquareCap, two, 2, Float2{ 1, 1 }, 2, false, Red, false, 1), 6);
	// The offset moves the start to (1, 1) and the end to (11, 1). The cap then adds 1 along x at
	// both ends, and half the thickness gives y = 2 and y = 0.
	EXPECT_EQ(pos(2, 0), Float2(0, 2));
	EXPECT_EQ(pos(2, 3), Float2(12, 0));

	// Closed equilateral triangle: 60-degree corners get no extra point.
	const double s3 = std::sqrt(3.0);
	const Vec2 tri[] = { { 0, 0 }, { 10, 0 }, { 5, 5 * s3 } };
	// Closing adds a segment from the last point to the first: 3 * 6 = 18 indices, with two
	// vertices per corner.
	EXPECT_EQ(t.BuildLineString(scratch, LineStyle::Default, tri, 3, none_, 1, false, Red, true, 1), 18);
	EXPECT_EQ(req(3).vertexCount, 6u);

	// A 30-degree corner gets one extra point unless the sharp corners are kept.
	const double a = 15.0 * std::numbers::pi / 180.0;
	// The first point is the 30-degree tip and the other two corners are 75 degrees. Only the tip
	// gets the extra point, which costs one more quad: 18 + 6 = 24.
	const Vec2 sharp[] = { { 0, 0 }, { 100 * std::cos(a), -100 * std::sin(a) },
		{ 100 * std::cos(a), 100 * std::sin(a) } };
	EXPECT_EQ(t.BuildLineString(scratch, LineStyle::Default, sharp, 3, none_, 1, false, Red, true, 1), 24);
	EXPECT_EQ(t.BuildLineString(scratch, LineStyle::Default, sharp, 3, none_, 1, true, Red, true, 1), 18);

	// A densely sampled curve keeps its shape: points 0.05 apart are compared with the last kept one.
	Array<Vec2> dense;
	for (int i = 0; i <= 200; ++i)
	{
		const double x = i * 0.05;
		dense.push_back({ x, 0.1 * x * x });
	}
	const auto count =
		t.BuildLineString(scratch, LineStyle::Uncapped, dense.data(), dense.size(), none_, 1, false, Red, false, 1);
	// If each point were compared with its direct neighbour, the close ones near the start would
	// all be dropped and the curve would lose its shape there. More than 50 segments have to
	// remain.
	EXPECT_GT(count, 6 * 50);

	// Dotted open strings are refused with an error and write nothing.
	const size_t before = batch.requests().size();
	EXPECT_THROW((void)t.BuildLineString(scratch, LineStyle::SquareDot, two, 2, none_, 2, false, Red, false, 1),
		NotImplementedError);
	try
	{
		(void)t.BuildLineString(scratch, LineStyle::RoundDot, two, 2, none_, 2, false, Red, false, 1);
	}
	catch (const NotImplementedError& e)
	{
		EXPECT_EQ(String(e.what()), String(U"LineString does not support dotted line style yet"));
	}
	EXPECT_EQ(batch.requests().size(), before);
	// Closed, the same style draws a plain band.
	EXPECT_EQ(t.BuildLineString(scratch, LineStyle::SquareDot, tri, 3, none_, 1, false, Red, true, 1), 18);

	// Nothing to draw.
	EXPECT_EQ(t.BuildLineString(scratch, LineStyle::Default, two, 1, none_, 1, false, Red, false, 1), 0);
	EXPECT_EQ(t.BuildLineString(scratch, LineStyle::Default, two, 2, none_, 0, false, Red, false, 1), 0);
	EXPECT_EQ(t.BuildLineString(scratch, LineStyle::Default, nullptr, 2, none_, 1, false, Red, false, 1), 0);
	// Two equal points are cleaned down to one, which leaves no segment to draw.
	const Vec2 same[] = { { 1, 1 }, { 1, 1 } };
	EXPECT_EQ(t.BuildLineString(scratch, LineStyle::Default, same, 2, none_, 1, false, Red, false, 1), 0);
}

TEST_F(Builders, LineStringColoursPerPoint)
{
	const Vec2 pts[] = { { 0, 0 }, { 10, 0 }, { 20, 0 } };
	const ColorF cols[] = { ColorF(1, 0, 0), ColorF(0, 1, 0), ColorF(0, 0, 1) };
	EXPECT_EQ(t.BuildLineStringFromPoints(pts, cols, 3, none, 2, false, false, 1), 12);
	// Each point owns two vertices of the same colour, so point i starts at vertex 2i: Green at
	// vertex 2, and Blue on vertices 4 and 5.
	EXPECT_EQ(batch.vertex(0, 2).color, Green);
	EXPECT_EQ(batch.vertex(0, 5).color, Blue);
	// Open ends are square-capped.
	EXPECT_EQ(pos(0, 0), Float2(-1, 1));
	// Closed, the two ends are full turns back and get their extra points.
	EXPECT_EQ(t.BuildLineStringFromPoints(pts, cols, 3, none, 2, false, true, 1), 30);
	EXPECT_EQ(t.BuildLineStringFromPoints(pts, cols, 3, none, 2, true, true, 1), 18);
}

TEST_F(Builders, RoundedRectangles)
{
	// Each corner has 8 points, so the outline has 32 vertices, and a fan without a centre needs 3
	// * 32 - 6 = 90 indices. The outline starts where the top edge meets the top right corner and
	// goes clockwise.
	EXPECT_EQ(t.BuildRoundRect(scratch, { 0, 0, 100, 50 }, 100, 50, 10, Red, 1), 90);
	EXPECT_EQ(req(0).vertexCount, 32u);
	EXPECT_TRUE(Near(pos(0, 0), { 90, 0 }));
	EXPECT_TRUE(Near(pos(0, 7), { 100, 10 }));

	// Radius 40 is limited to half the shorter side, 25, with 11 points per corner. Corners then
	// meet in the middle of the short sides and share a point there, leaving 4 * 11 - 2 = 42. In
	// the 20 by 20 square all four joints are shared, hence 4 * 8 - 4. A negative radius counts as
	// 0 and puts three equal points on each corner.
	const uint32 n25 = 11;
	EXPECT_EQ(t.BuildRoundRect(scratch, { 0, 0, 100, 50 }, 100, 50, 40, Red, 1), 3 * (4 * n25 - 2) - 6);
	EXPECT_EQ(t.BuildRoundRect(scratch, { 0, 0, 20, 20 }, 20, 20, 10, Red, 1), 3 * (4 * 8 - 4) - 6);
	EXPECT_EQ(t.BuildRoundRect(scratch, { 0, 0, 100, 50 }, 100, 50, -5, Red, 1), 30);
	EXPECT_EQ(pos(3, 0), pos(3, 1));
	EXPECT_EQ(pos(3, 1), pos(3, 2));
	EXPECT_EQ(pos(3, 0), Float2(100, 0));

	// Textured: a planar mapping over the bounding rectangle.
	EXPECT_EQ(t.BuildTexturedRoundRect(scratch, { 0, 0, 100, 50 }, 100, 50, 10, { 0, 0, 1, 1 }, Red, 1), 90);
	// The first vertex is at x = 90 of 100, giving 0.9, and vertex 7 at y = 10 of 50, giving 0.2.
	EXPECT_NEAR(batch.vertex(4, 0).tex.x, 0.9f, 1e-6f);
	EXPECT_NEAR(batch.vertex(4, 7).tex.y, 0.2f, 1e-6f);

	EXPECT_EQ(t.BuildRoundRectFrame(scratch, RoundRect(0, 0, 100, 50, 10), RoundRect(5, 5, 90, 40, 5), Red, 1), 24 * 8);
	// The outer ring fills vertices 0 to 31 and the inner ring 32 to 63. Both need the same number
	// of points, since quads join them pair by pair. Vertex 32 is the inner start: 5 + 90 - 5 = 90
	// across and 5 down.
	EXPECT_EQ(req(5).vertexCount, 64u);
	EXPECT_TRUE(Near(pos(5, 32), { 90, 5 }));
	// Outer radius 0: the inner ring is scaled by 0.
	EXPECT_EQ(t.BuildRoundRectFrame(scratch, RoundRect(0, 0, 100, 50, 0), RoundRect(5, 5, 90, 40, 5), Red, 1), 24 * 3);
}

TEST_F(Builders, PolygonsAndRawVertices)
{
	const Array<Float2> verts{ { 0, 0 }, { 10, 0 }, { 0, 10 }, { 10, 10 } };
	const Array<TriangleIndex> tris{ { 0, 1, 2 }, { 2, 1, 3 } };
	EXPECT_EQ(t.BuildPolygon(verts, tris, Float2{ 5, 5 }, Red), 6);
	EXPECT_EQ(pos(0, 3), Float2(15, 15));
	EXPECT_EQ(t.BuildPolygon(verts, {}, none, Red), 0);
	// The two numbers after the triangles are the sine and the cosine. With 1 and 0 the point (1,
	// 0) turns to (0, 1), and the offset (3, 4) is added afterwards, giving (3, 5).
	EXPECT_EQ(t.BuildPolygonTransformed({ { 1, 0 } }, { { 0, 0, 0 } }, 1, 0, { 3, 4 }, Red), 3);
	EXPECT_EQ(pos(1, 0), Float2(3, 5));
	// An index past the vertex count is refused.
	EXPECT_EQ(t.BuildPolygon(verts, { { 0, 1, 4 } }, none, Red), 0);

	const Vertex2D raw[3] = { { { 0, 0 }, { 0, 0 }, Red }, { { 1, 0 }, { 1, 0 }, Red }, { { 0, 1 }, { 0, 1 }, Red } };
	const TriangleIndex rawTris[1] = { { 0, 1, 2 } };
	EXPECT_EQ(t.BuildVertices(raw, 3, rawTris, 1), 3);
	EXPECT_EQ(batch.vertex(2, 1).tex, Float2(1, 0));
	const TriangleIndex bad[1] = { { 0, 1, 3 } };
	EXPECT_EQ(t.BuildVertices(raw, 3, bad, 1), 0);
	EXPECT_EQ(t.BuildVertices(nullptr, 3, rawTris, 1), 0);
	// Only the three successful calls made a request. An empty triangle list, an index out of
	// range and a null pointer are turned away before that.
	EXPECT_EQ(batch.requests().size(), 3u);

	const Float2 ring[] = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
	EXPECT_EQ(t.BuildPolygonFrame(scratch, ring, 4, 2, Red, 1), 24);
	EXPECT_EQ(t.BuildPolygonFrame(scratch, ring, 2, 2, Red, 1), 0);
}

TEST_F(Builders, ShadowsTexturedShapesAndParticles)
{
	// The shadow is a grid of 4 by 4 vertices and 9 quads, 54 indices. A blur of 10 reaches half
	// its width, 5, beyond the rectangle.
	EXPECT_EQ(t.BuildRectShadow({ 0, 0, 100, 50 }, 10, Red, false), 54);
	EXPECT_EQ(req().vertexCount, 16u);
	EXPECT_EQ(pos(0, 0), Float2(-5, -5));
	EXPECT_EQ(batch.vertex(0, 5).tex, Float2(0.5f, 0.5f));
	EXPECT_EQ(batch.vertex(0, 15).tex, Float2(1, 1));
	// Without a filled middle, the centre quad's six indices all name vertex 5, so it covers no
	// area. The index count is therefore the same in both modes.
	for (uint32 i = 24; i < 30; ++i)
	{
		EXPECT_EQ(batch.localIndex(0, i), 5u);
	}
	EXPECT_EQ(t.BuildRectShadow({ 0, 0, 100, 50 }, 10, Red, true), 54);
	EXPECT_EQ(batch.localIndex(1, 24), 5u);
	EXPECT_EQ(batch.localIndex(1, 26), 9u);

	// The rings lie half the blur outside and inside the edge, at 25 and 15. A ring quad and a
	// centre triangle per segment make 9 indices, and the centre follows the two rings of 27 as
	// vertex 54.
	EXPECT_EQ(t.BuildCircleShadow(Circle(0, 0, 20), 10, Red, 1), 9 * 27);
	EXPECT_TRUE(Near(pos(2, 0), { 25, 0 }));
	EXPECT_TRUE(Near(pos(2, 27), { 15, 0 }));
	EXPECT_EQ(batch.vertex(2, 0).tex, Float2(0, 0.5f));
	EXPECT_EQ(batch.vertex(2, 54).tex, Float2(0.5f, 0.5f));

	EXPECT_EQ(t.BuildRoundRectShadow(RoundRect(0, 0, 100, 50, 10), 4, Red, 1, true), 36 * 8 + 18);
	EXPECT_EQ(req(3).vertexCount, 8u * 8 + 4);
	EXPECT_TRUE(Near(pos(3, 0), { -2, 10 }));

	EXPECT_EQ(t.BuildTexturedCircle(Circle(0, 0, 10), { 0, 0, 1, 1 }, Red, 1), 60);
	EXPECT_TRUE(Near(batch.vertex(4, 1).tex, { 1.0f, 0.5f }, 1e-6f));
	EXPECT_EQ(batch.vertex(4, 0).tex, Float2(0.5f, 0.5f));

	EXPECT_EQ(t.BuildTexturedRect({ 0, 0, 8, 8 }, { 0.25f, 0.5f, 0.75f, 1.0f }, Red), 6);
	EXPECT_EQ(batch.vertex(5, 1).tex, Float2(0.75f, 0.5f));
	EXPECT_EQ(t.BuildTexturedQuad({ { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }, { 0, 0, 1, 1 }, Red), 6);
	EXPECT_EQ(batch.vertex(6, 3).tex, Float2(1, 1));
	EXPECT_EQ(pos(6, 3), Float2(1, 1));

	Array<Particle2D> particles(2);
	particles[0].startSize = 10;
	particles[1].pos = { 100, 0 };
	// A size that is not a number must not reach the positions. The particle keeps its place in
	// the output, so the total is still 2 * 6 = 12 indices.
	particles[1].startSize = std::nanf("");
	const ParticleSizeFunction size = [](float s, float, float) { return s; };
	const ParticleColorFunction color = [](const Float4& c, float, float) { return Float4{ c.x, c.y, c.z, 0.5f }; };
	EXPECT_EQ(t.BuildTexturedParticles(particles, size, color), 12);
	EXPECT_TRUE(Near(pos(7, 0), { -5, -5 }));
	EXPECT_TRUE(Near(pos(7, 1), { 5, -5 }));
	EXPECT_TRUE(Near(pos(7, 2), { -5, 5 }));
	EXPECT_TRUE(Near(pos(7, 3), { 5, 5 }));
	EXPECT_EQ(batch.vertex(7, 2).tex, Float2(0, 1));
	EXPECT_EQ(batch.vertex(7, 0).color.w, 0.5f);
	// The particle whose size is not a number becomes an empty quad.
	EXPECT_EQ(pos(7, 4), pos(7, 7));
	EXPECT_EQ(batch.localIndex(7, 6), 4u);
}

TEST_F(Builders, FailedRequestsWriteNothing)
{
	// Failure is armed for one request only, so it is set again before the second shape. Neither
	// shape may use up vertices or indices.
	batch.failNextRequest();
	EXPECT_EQ(t.BuildCircle({ 0, 0 }, 10, Red, Red, 1), 0);
	batch.failNextRequest();
	EXPECT_EQ(t.BuildRoundRect(scratch, { 0, 0, 10, 10 }, 10, 10, 2, Red, 1), 0);
	EXPECT_EQ(batch.vertexUsed(), 0u);
	EXPECT_EQ(batch.indexUsed(), 0u);
}

TEST(UnitCircleTable, BlocksForSixToFortySegments)
{
	const auto& table = detail::UnitCircleTable();
	// One block for each count from 6 to 40 gives 6 + 7 + ... + 40 = 805 points. A block starts
	// where the smaller counts end, so the one for 7 starts at 6.
	EXPECT_EQ(table.size(), 805u);
	EXPECT_EQ(detail::UnitCircleBlockStart(6), 0u);
	EXPECT_EQ(detail::UnitCircleBlockStart(7), 6u);
	EXPECT_EQ(detail::UnitCircleBlockStart(40) + 40, 805u);
	for (uint32 n = 6; n <= 40; ++n)
	{
		const size_t start = detail::UnitCircleBlockStart(n);
		EXPECT_EQ(table[start], Float2(1, -0.0f)) << n;
		// The comparison is exact, so the angle has to be computed in float and in this order,
		// with the step 2 pi / n rounded before the multiplication.
		const float theta = float(n - 1) * (6.2831855f / float(n));
		EXPECT_EQ(table[start + n - 1], Float2(std::cos(theta), -std::sin(theta))) << n;
	}
	// Counter-clockwise on screen: the second point of every block lies above the x axis.
	EXPECT_LT(table[detail::UnitCircleBlockStart(12) + 1].y, 0.0f);
}

TEST(CircleDirectionCache, SizesDrawnInTurnKeepTheirPoints)
{
	// Six large counts cycle through a cache that keeps fewer; every circle must still get its own directions,
	// and a size drawn again after others must get the same points as the first time.
	const float radii[] = { 100, 150, 200, 300, 400, 500 };
	std::vector<std::vector<Float2>> first;
	for (int round = 0; round < 2; ++round)
	{
		for (size_t k = 0; k < std::size(radii); ++k)
		{
			test::FakeVertexBatch batch;
			const ShapeTessellator2D t{ batch };
			const uint32 n = (t.BuildCircle({ 0, 0 }, radii[k], Red, Red, 1) / 3);
			// Counts up to 40 have blocks in the fixed table, so smaller circles would not
			// exercise the cache.
			ASSERT_GT(n, 40u);
			std::vector<Float2> rim;
			for (uint32 j = 0; j < n; ++j)
			{
				const Float2 p = batch.vertex(0, j + 1).pos;
				ASSERT_NEAR(std::hypot(p.x, p.y), radii[k], radii[k] * 1e-4f) << radii[k] << " point " << j;
				const Float2 d = detail::CircleDirection(j, n);
				// Compared exactly: around a centre of (0, 0), a rim vertex has to be the radius
				// times its shared direction, with no rounding added in between.
				ASSERT_EQ(p, Float2(radii[k] * d.x, radii[k] * d.y)) << radii[k] << " point " << j;
				rim.push_back(p);
			}
			// The first round stores the points. The second compares them after the other sizes
			// have passed through the cache.
			if (round == 0)
			{
				first.push_back(rim);
			}
			else
			{
				EXPECT_EQ(rim, first[k]) << radii[k];
			}
		}
	}
}

TEST(BufferRequest, NoBatchOrAnEmptyOneHandsOutNoRoomAndTwoBuildersShareOneBatch)
{
	EXPECT_EQ(ShapeTessellator2D{}.BuildRect({ 0, 0, 10, 10 }, Red), 0) << "nothing is written without a batch";

	Renderer2DCommandRecorder recorder{ Renderer2DCommandRecorder::ResetOrder::OpenGL };
	VertexBatch2D noRoom{ recorder, 0 };
	EXPECT_EQ(noRoom.requestBuffer(4, 6).pVertex, nullptr);
	EXPECT_EQ(ShapeTessellator2D{ noRoom }.BuildRect({ 0, 0, 10, 10 }, Red), 0);
	// A refused request leaves the batch's counters as they were.
	EXPECT_EQ(noRoom.batches().front().vertexCount, 0u);

	test::FakeVertexBatch batch;
	const ShapeTessellator2D first{ batch };
	const ShapeTessellator2D second{ batch };
	EXPECT_EQ(first.BuildRect({ 0, 0, 10, 10 }, Red), 6);
	EXPECT_EQ(second.BuildTriangle({ Float2{ 0, 0 }, Float2{ 1, 0 }, Float2{ 0, 1 } }, Red), 3);
	ASSERT_EQ(batch.requests().size(), 2u);
	EXPECT_EQ(batch.requests()[1].vertexStart, 4u) << "the second builder continues the same batch";
	EXPECT_EQ(batch.requests()[1].indexOffset, 4u);
	EXPECT_TRUE(batch.check());
}
