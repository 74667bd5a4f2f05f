/*
 * Checks which renderer calls the draw methods of lines, line strings and Bezier curves leave in
 * the log, and with which arguments. The line tests compare whole calls with lists built in the
 * order the arguments are logged. The line string and curve tests unpack the flat float list of a
 * slot 25 call through Decode and look at single fields. Because renderer.calls is read by index,
 * the log has to be empty before each new group of draws, which is done by clear() or by an
 * earlier expect().
 */
#include <cmath>
#include <gtest/gtest.h>
#include "DrawTestSupport.hpp"
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	using LineDraw = ShapeDraw;
	using LineStringDraw = ShapeDraw;
	using BezierDraw = ShapeDraw;

	/// The logged addLineString arguments: style (5), point count, points, offset flag, thickness, corner flag,
	/// colour (4), closed flag.
	struct LineStringArgs
	{
		// Read from the log and then used to size the loop over the points, so after Decode it
		// equals points.size().
		size_t count = 0;
		std::vector<Vec2> points;
		float thickness = 0;
		bool keepSharpCorners = false;
		bool closed = false;
		// Decode takes this as a single float and reads the thickness straight after it, so the
		// layout fits calls logged without offset coordinates.
		bool hasOffset = false;
		LineStyle style;
		Float4 color;
	};

	// Walks the float list with fixed indexes up to the points and a running index behind them.
	// The tail after the points is 8 floats: offset flag, thickness, corner flag, four colour
	// channels and closed flag.
	LineStringArgs Decode(const RenderCall& call)
	{
		EXPECT_EQ(call.slot, 25);
		const std::vector<float>& a = call.args;
		LineStringArgs out;
		out.style = LineStyleParameters{ a[0], (a[1] != 0), (a[2] != 0), (a[3] != 0), (a[4] != 0) };
		out.count = static_cast<size_t>(a[5]);
		for (size_t i = 0; i < out.count; ++i)
		{
			out.points.push_back({ a[6 + (2 * i)], a[7 + (2 * i)] });
		}
		// The point data starts at index 6 and takes two floats a point, so with 3 points the tail
		// starts at 12.
		size_t k = (6 + (2 * out.count));
		out.hasOffset = (a[k++] != 0);
		out.thickness = a[k++];
		out.keepSharpCorners = (a[k++] != 0);
		out.color = { a[k], a[k + 1], a[k + 2], a[k + 3] };
		k += 4;
		out.closed = (a[k++] != 0);
		// The index must stop exactly at the end: 20 floats for 3 points, 14 for none. An argument
		// added to or dropped from the call shows up here even if the fields before it still look
		// right.
		EXPECT_EQ(k, a.size());
		return out;
	}
}

TEST_F(LineDraw, EveryFormIsOneLineCall)
{
	const Line line{ 1, 2, 30, 40 };
	const LineStyle roundCap{ LineStyle::RoundCap };
	const LineStyle dots{ LineStyle::SquareDot.offset(2) };
	// Comparing addresses proves that draw() returns the line itself and not a copy, so calls can
	// be chained.
	EXPECT_EQ(&line.draw(), &line);
	line.draw(RedF, BlueF);
	line.draw(3, RedF);
	line.draw(3, RedF, BlueF);
	EXPECT_EQ(&line.draw(roundCap, 2, GreenF), &line);
	line.draw(dots, 2, RedF, BlueF);
	// A zero thickness is handed on; the renderer draws nothing for it.
	line.draw(0.0, RedF);

	const Float2 b{ 1, 2 };
	const Float2 e{ 30, 40 };
	// One row for each draw above, in the same order. A form without a thickness sends 1, a form
	// without a colour sends White, and a single colour is sent twice, once for each end.
	expect({
		Call(4, RenderArgs{} << DefaultStyle << b << e << 1.0f << White << White),
		Call(4, RenderArgs{} << DefaultStyle << b << e << 1.0f << Red << Blue),
		Call(4, RenderArgs{} << DefaultStyle << b << e << 3.0f << Red << Red),
		Call(4, RenderArgs{} << DefaultStyle << b << e << 3.0f << Red << Blue),
		Call(4, RenderArgs{} << roundCap << b << e << 2.0f << Green << Green),
		Call(4, RenderArgs{} << dots << b << e << 2.0f << Red << Blue),
		Call(4, RenderArgs{} << DefaultStyle << b << e << 0.0f << Red << Red),
	});
}

TEST_F(LineDraw, ArrowsAreFilledShapes)
{
	// Lying on the x axis, the line makes x the distance along the arrow and y the distance from
	// its middle.
	const Line line{ 0, 0, 100, 0 };
	EXPECT_EQ(&line.drawArrow(10, { 20, 30 }, RedF), &line);
	ASSERT_EQ(renderer.calls.size(), 1u);
	expect({ Call(27,
			   RenderArgs{} << size_t{ 7 } << Float2{ 0, -5 } << Float2{ 70, -5 } << Float2{ 70, -15 }
							<< Float2{ 100, 0 } << Float2{ 70, 15 } << Float2{ 70, 5 } << Float2{ 0, 5 } << size_t{ 3 }
							<< TriangleIndex{ 1, 5, 0 } << TriangleIndex{ 0, 5, 6 } << TriangleIndex{ 3, 4, 2 }
							<< Optional<Float2>{} << Red) },
		1e-4f);

	// The log must hold one call again after this draw, which relies on expect() having emptied
	// it.
	EXPECT_EQ(&line.drawDoubleHeadedArrow(10, { 20, 30 }, BlueF), &line);
	ASSERT_EQ(renderer.calls.size(), 1u);
	const std::vector<float>& a = renderer.calls[0].args;
	// One float for the vertex count, 10 vertices of two floats, one for the triangle count, 4
	// triangles of three indexes, one for the absent offset and four for the colour make 39. The
	// fixed indexes below depend on this size.
	ASSERT_EQ(a.size(), (1 + (10 * 2) + 1 + (4 * 3) + 1 + 4));
	EXPECT_EQ(a[0], 10.0f);
	// Vertex 3 is the tip at the end, vertex 8 the tip at the beginning.
	EXPECT_EQ((Float2{ a[7], a[8] }), (Float2{ 100, 0 }));
	// Vertex n starts at float 1 + 2 * n, so vertex 3 is at 7 and vertex 8 at 17.
	EXPECT_EQ((Float2{ a[17], a[18] }), (Float2{ 0, 0 }));
	// The indexes start after the vertex count, 20 coordinates and the triangle count, at 1 + 20 +
	// 1 = 22, and run for 12 floats.
	const std::vector<float> triangles(a.begin() + 22, a.begin() + 34);
	// The first triangle is the head at the beginning, the next two split the shaft, and the last
	// is the head at the end, with the same indexes as in the single arrow.
	EXPECT_EQ(triangles, (std::vector<float>{ 8, 9, 7, 0, 1, 6, 6, 1, 5, 3, 4, 2 }));
	renderer.calls.clear();

	// The defaults: width 1, head 5 x 5.
	Line{ 0, 0, 0, 50 }.drawArrow();
	ASSERT_EQ(renderer.calls.size(), 1u);
	// Floats 5 and 6 are vertex 2, a back corner of the head. The head width is added to the shaft
	// width, so it lies 0.5 + 2.5 = 3 from the middle, and 50 - 5 = 45 along the line.
	EXPECT_EQ((Float2{ renderer.calls[0].args[5], renderer.calls[0].args[6] }), (Float2{ 3, 45 }));
	renderer.calls.clear();

	// A zero-length arrow is the empty shape, still one call with no vertices.
	Line{ 5, 5, 5, 5 }.drawArrow(4, { 8, 8 });
	expect({ Call(27, RenderArgs{} << size_t{ 0 } << size_t{ 0 } << Optional<Float2>{} << White) });
}

TEST_F(LineStringDraw, OpenChainsHandOverEveryPoint)
{
	const LineString chain{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 } };
	EXPECT_EQ(&chain.draw(), &chain);
	chain.draw(2.5, RedF);
	chain.draw(LineStyle::RoundCap, 3, BlueF);
	LineString{ Vec2{ 1, 1 } }.draw();
	LineString{}.draw();
	ASSERT_EQ(renderer.calls.size(), 5u);

	const LineStringArgs a = Decode(renderer.calls[0]);
	EXPECT_EQ(a.style, DefaultStyle);
	EXPECT_EQ(a.points, (std::vector<Vec2>{ { 0, 0 }, { 10, 0 }, { 10, 10 } }));
	EXPECT_FALSE(a.hasOffset);
	EXPECT_EQ(a.thickness, 1.0f);
	EXPECT_FALSE(a.keepSharpCorners);
	EXPECT_EQ(a.color, White);
	EXPECT_FALSE(a.closed);

	EXPECT_EQ(Decode(renderer.calls[1]).thickness, 2.5f);
	EXPECT_EQ(Decode(renderer.calls[1]).color, Red);
	EXPECT_EQ(Decode(renderer.calls[2]).style, LineStyle{ LineStyle::RoundCap });
	EXPECT_EQ(Decode(renderer.calls[2]).color, Blue);
	// Short chains are the renderer's to refuse.
	EXPECT_EQ(Decode(renderer.calls[3]).count, 1u);
	EXPECT_EQ(Decode(renderer.calls[4]).count, 0u);
}

TEST_F(LineStringDraw, ClosedRings)
{
	// The last point repeats the first exactly, which is what drawClosed() looks for.
	const LineString ring{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 0 } };
	EXPECT_EQ(&ring.drawClosed(), &ring);
	ring.drawClosed(2, RedF);
	ring.drawClosed(LineStyle::SquareDot, 3, BlueF);
	ASSERT_EQ(renderer.calls.size(), 3u);

	// The repeated first point is not handed on.
	const LineStringArgs a = Decode(renderer.calls[0]);
	EXPECT_EQ(a.points, (std::vector<Vec2>{ { 0, 0 }, { 10, 0 }, { 10, 10 } }));
	EXPECT_TRUE(a.closed);
	EXPECT_FALSE(a.keepSharpCorners);
	EXPECT_EQ(a.thickness, 1.0f);
	EXPECT_EQ(Decode(renderer.calls[1]).thickness, 2.0f);
	EXPECT_EQ(Decode(renderer.calls[1]).color, Red);
	EXPECT_EQ(Decode(renderer.calls[2]).style, LineStyle{ LineStyle::SquareDot });
	renderer.calls.clear();

	// A last point that only comes close to the first stays; two points make a ring; one point draws nothing.
	LineString{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 1e-9 } }.drawClosed();
	LineString{ Vec2{ 0, 0 }, Vec2{ 10, 0 } }.drawClosed();
	LineString{ Vec2{ 0, 0 } }.drawClosed();
	LineString{}.drawClosed(2, RedF);
	// Unlike draw(), which logs a call even for an empty chain, drawClosed() drops the last two
	// lines itself, so four draws leave two calls.
	ASSERT_EQ(renderer.calls.size(), 2u);
	EXPECT_EQ(Decode(renderer.calls[0]).count, 4u);
	EXPECT_EQ(Decode(renderer.calls[1]).count, 2u);
}

TEST_F(BezierDraw, CurvesAreDrawnAsOpenLineStrings)
{
	const Bezier2 b2{ { 0, 0 }, { 5, 10 }, { 10, 0 } };
	EXPECT_EQ(&b2.draw(), &b2);
	b2.draw(2, RedF, 1);
	EXPECT_EQ(&b2.draw(LineStyle::RoundCap, 3, BlueF, 4), &b2);
	ASSERT_EQ(renderer.calls.size(), 3u);

	const LineStringArgs a = Decode(renderer.calls[0]);
	// The default gives 24 segments and so 25 points. The check must stop the test on failure
	// because points[12] is read below.
	ASSERT_EQ(a.count, 25u);
	EXPECT_EQ(a.points.front(), (Vec2{ 0, 0 }));
	// Point 12 of 24 steps is t = 0.5: a quarter of each end plus half of the control point gives
	// x = 2.5 + 2.5 and y = 5.
	EXPECT_EQ(a.points[12], (Vec2{ 5, 5 }));
	EXPECT_EQ(a.points.back(), (Vec2{ 10, 0 }));
	EXPECT_EQ(a.style, DefaultStyle);
	EXPECT_EQ(a.thickness, 1.0f);
	EXPECT_FALSE(a.closed);

	// A quality below 3 still gives two segments.
	EXPECT_EQ(Decode(renderer.calls[1]).count, 3u);
	EXPECT_EQ(Decode(renderer.calls[1]).thickness, 2.0f);
	// A quality of 4 gives 4 segments, hence 5 points.
	EXPECT_EQ(Decode(renderer.calls[2]).count, 5u);
	EXPECT_EQ(Decode(renderer.calls[2]).style, LineStyle{ LineStyle::RoundCap });
	renderer.calls.clear();

	const Bezier3 b3{ { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } };
	// After a colour the number is the quality, whereas the lone 1.5 in the next draw is the
	// thickness.
	EXPECT_EQ(&b3.draw(RedF, 2), &b3);
	b3.draw(1.5);
	b3.draw(LineStyle::SquareCap, 1, GreenF, 8);
	ASSERT_EQ(renderer.calls.size(), 3u);
	const LineStringArgs c = Decode(renderer.calls[0]);
	// At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8, so x = 3.75 + 1.25 = 5 and y = 3.75
	// + 3.75 = 7.5.
	EXPECT_EQ(c.points, (std::vector<Vec2>{ { 0, 0 }, { 5, 7.5 }, { 10, 0 } }));
	EXPECT_EQ(c.color, Red);
	EXPECT_EQ(Decode(renderer.calls[1]).count, 25u);
	EXPECT_EQ(Decode(renderer.calls[1]).thickness, 1.5f);
	EXPECT_EQ(Decode(renderer.calls[2]).count, 9u);
	EXPECT_EQ(Decode(renderer.calls[2]).color, Green);
}
