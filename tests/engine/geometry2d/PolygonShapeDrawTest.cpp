#include <cmath>
#include <gtest/gtest.h>
#include "DrawTestSupport.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/geometry2d/Triangle.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	using TriangleDraw = ShapeDraw;
	using QuadDraw = ShapeDraw;
	using RoundRectDraw = ShapeDraw;
	using Shape2DDraw = ShapeDraw;

	/// The closed addLineString of the given corners with the default style and no offset.
	RenderCall ClosedOutline(
		std::initializer_list<Vec2> corners, const float thickness, const bool keepSharpCorners, const Float4& color)
	{
		RenderArgs args;
		args << DefaultStyle << corners.size();
		for (const Vec2& p : corners)
		{
			args << p;
		}
		return Call(25, args << Optional<Float2>{} << thickness << keepSharpCorners << color << true);
	}

	const double Root2 = std::sqrt(2.0);
}

TEST_F(TriangleDraw, Fills)
{
	const Triangle t{ 0, 0, 10, 0, 0, 10 };
	EXPECT_EQ(&t.draw(), &t);
	EXPECT_EQ(&t.draw(RedF, BlueF, GreenF), &t);
	const Float2 p[3] = { { 0, 0 }, { 10, 0 }, { 0, 10 } };
	expect({
		Call(6, RenderArgs{} << p << White),
		Call(5, RenderArgs{} << p << Red << Blue << Green),
	});
}

TEST_F(TriangleDraw, Frames)
{
	// Corners clockwise on screen, so a negative stretch moves every edge inwards.
	const Triangle t{ 0, 0, 10, 0, 0, 10 };
	EXPECT_EQ(&t.drawFrame(3), &t);
	EXPECT_EQ(&t.drawFrame(2, 0, RedF), &t);
	t.drawFrame(1, 3, BlueF);
	t.drawFrame(2, 2, BlueF);
	expect(
		{
			// One thickness: the triangle itself, the corner flag clear.
			ClosedOutline({ { 0, 0 }, { 10, 0 }, { 0, 10 } }, 3, false, White),
			// Inner only: shrunk by 1 with thickness 2, sharp outer corners kept.
			ClosedOutline({ { 1, 1 }, { 9 - Root2, 1 }, { 1, 9 - Root2 } }, 2, true, Red),
			ClosedOutline({ { -1, -1 }, { 11 + Root2, -1 }, { -1, 11 + Root2 } }, 4, false, Blue),
			ClosedOutline({ { 0, 0 }, { 10, 0 }, { 0, 10 } }, 4, false, Blue),
		},
		1e-5f);
}

TEST_F(QuadDraw, Fills)
{
	const Quad q{ RectF{ 0, 0, 10, 20 } };
	EXPECT_EQ(&q.draw(RedF), &q);
	EXPECT_EQ(&q.draw(RedF, BlueF, GreenF, GrayF), &q);
	const FloatQuad corners{ { 0, 0 }, { 10, 0 }, { 10, 20 }, { 0, 20 } };
	expect({
		Call(19, RenderArgs{} << corners << Red),
		Call(18, RenderArgs{} << corners << Red << Blue << Green << Gray),
	});
}

TEST_F(QuadDraw, Frames)
{
	const Quad q{ RectF{ 0, 0, 10, 20 } };
	EXPECT_EQ(&q.drawFrame(), &q);
	EXPECT_EQ(&q.drawFrame(2, 0, RedF), &q);
	q.drawFrame(0, 4, BlueF);
	// Zero thicknesses are handed on: the renderer draws nothing for them.
	q.drawFrame(0, 0);
	expect(
		{
			ClosedOutline({ { 0, 0 }, { 10, 0 }, { 10, 20 }, { 0, 20 } }, 1, false, White),
			ClosedOutline({ { 1, 1 }, { 9, 1 }, { 9, 19 }, { 1, 19 } }, 2, true, Red),
			ClosedOutline({ { -2, -2 }, { 12, -2 }, { 12, 22 }, { -2, 22 } }, 4, false, Blue),
			ClosedOutline({ { 0, 0 }, { 10, 0 }, { 10, 20 }, { 0, 20 } }, 0, true, White),
		},
		1e-5f);

	// The other winding moves the band the other way.
	Quad{ { 0, 0 }, { 0, 20 }, { 10, 20 }, { 10, 0 } }.drawFrame(2, 0, RedF);
	expect({ ClosedOutline({ { -1, -1 }, { -1, 21 }, { 11, 21 }, { 11, -1 } }, 2, true, Red) }, 1e-5f);
}

TEST_F(RoundRectDraw, Fill)
{
	const RoundRect rr{ 10, 20, 30, 40, 5 };
	EXPECT_EQ(&rr.draw(RedF), &rr);
	// The radius is not clamped here.
	RoundRect{ 0, 0, 10, 10, 50 }.draw();
	expect({
		Call(21, RenderArgs{} << FloatRect{ 10, 20, 40, 60 } << 30.0f << 40.0f << 5.0f << Red),
		Call(21, RenderArgs{} << FloatRect{ 0, 0, 10, 10 } << 10.0f << 10.0f << 50.0f << White),
	});
}

TEST_F(RoundRectDraw, FrameBands)
{
	const RoundRect rr{ 0, 0, 100, 50, 10 };
	EXPECT_EQ(&rr.drawFrame(1, 1, RedF), &rr);
	// Inner 12 leaves a negative inner radius, which becomes 0.
	rr.drawFrame(12, 0, RedF);
	// Inner 2 on a radius too big for the inner rectangle: the inner radius is half its smaller side.
	RoundRect{ 0, 0, 100, 20, 30 }.drawFrame(2, 0, BlueF);
	// The outer radius is r + outer, but at most half the grown rectangle's smaller side.
	RoundRect{ 0, 0, 100, 20, 30 }.drawFrame(0, 5, BlueF);
	expect({
		Call(23, RenderArgs{} << RoundRect{ -1, -1, 102, 52, 11 } << RoundRect{ 1, 1, 98, 48, 9 } << Red),
		Call(23, RenderArgs{} << RoundRect{ 0, 0, 100, 50, 10 } << RoundRect{ 12, 12, 76, 26, 0 } << Red),
		Call(23, RenderArgs{} << RoundRect{ 0, 0, 100, 20, 10 } << RoundRect{ 2, 2, 96, 16, 8 } << Blue),
		Call(23, RenderArgs{} << RoundRect{ -5, -5, 110, 30, 15 } << RoundRect{ 0, 0, 100, 20, 10 } << Blue),
	});

	// One thickness is split evenly.
	rr.drawFrame(2, RedF);
	const std::vector<RenderCall> single = renderer.calls;
	renderer.calls.clear();
	rr.drawFrame(1, 1, RedF);
	EXPECT_EQ(single, renderer.calls);
	EXPECT_EQ(single.size(), 1u);
	renderer.calls.clear();
}

TEST_F(RoundRectDraw, FrameSpecialCases)
{
	const RoundRect narrow{ 0, 0, 8, 20, 3 };
	narrow.drawFrame(0, 0);
	narrow.drawFrame(-1, 2);
	narrow.drawFrame(1, -2);
	RoundRect{ 0, 0, 0, 20, 3 }.drawFrame(1, 1);
	RoundRect{ 0, 0, 8, -1, 3 }.drawFrame(1, 1);
	EXPECT_TRUE(renderer.calls.empty());

	// Inner 5 leaves an inner width of -2: the outer rounded rectangle is filled instead.
	narrow.drawFrame(5, 0, RedF);
	narrow.drawFrame(5, 5, RedF);
	expect({
		Call(21, RenderArgs{} << FloatRect{ 0, 0, 8, 20 } << 8.0f << 20.0f << 3.0f << Red),
		Call(21, RenderArgs{} << FloatRect{ -5, -5, 13, 25 } << 18.0f << 30.0f << 8.0f << Red),
	});

	// A radius of 0 or below draws the plain rectangle frame.
	RoundRect{ 0, 0, 100, 50, 0 }.drawFrame(2, 2, RedF);
	RoundRect{ 0, 0, 100, 50, -4 }.drawFrame(30, 1, RedF);
	expect({
		Call(9, RenderArgs{} << FloatRect{ 2, 2, 98, 48 } << 4.0f << Red << Red),
		Call(8, RenderArgs{} << FloatRect{ -1, -1, 101, 51 } << Red),
	});
}

TEST_F(RoundRectDraw, Shadows)
{
	const RoundRect rr{ 0, 0, 100, 50, 10 };
	EXPECT_EQ(&rr.drawShadow({ 1, 1 }, -1), &rr);
	EXPECT_TRUE(renderer.calls.empty());

	rr.drawShadow({ 1, 1 }, 100, 2);
	rr.drawShadow({ 0, 0 }, 8, 0, RedF, false);
	// Only a radius of exactly 0 is the rectangle shadow; a negative one stays a rounded shadow.
	RoundRect{ 0, 0, 100, 50, 0 }.drawShadow({ 1, 1 }, 100, 2, BlueF, false);
	RoundRect{ 0, 0, 100, 50, -3 }.drawShadow({ 0, 0 }, 4);
	// The radius is at most half the shadow's smaller side.
	RoundRect{ 0, 0, 100, 20, 30 }.drawShadow({ 0, 0 }, 4, 1);
	expect({
		Call(39, RenderArgs{} << RoundRect{ -1, -1, 104, 54, 12 } << 54.0f << Shadow << true),
		Call(39, RenderArgs{} << RoundRect{ 0, 0, 100, 50, 10 } << 8.0f << Red << false),
		Call(37, RenderArgs{} << FloatRect{ -1, -1, 103, 53 } << 54.0f << Blue << false),
		Call(39, RenderArgs{} << RoundRect{ 0, 0, 100, 50, -3 } << 4.0f << Shadow << true),
		Call(39, RenderArgs{} << RoundRect{ -1, -1, 102, 22, 11 } << 4.0f << Shadow << true),
	});
}

TEST_F(Shape2DDraw, FillAndFrame)
{
	const Shape2D shape = Shape2D::Ngon(4, 10);
	EXPECT_EQ(&shape.draw(RedF), &shape);
	EXPECT_EQ(&shape.drawFrame(2, BlueF), &shape);
	ASSERT_EQ(renderer.calls.size(), 2u);

	RenderArgs fill;
	fill << shape.vertices() << shape.indices() << Optional<Float2>{} << Red;
	RenderArgs frame;
	frame.elements(shape.vertices().data(), 4);
	frame << 2.0f << Blue;
	expect({ Call(27, std::move(fill)), Call(29, std::move(frame)) });
}

TEST_F(Shape2DDraw, WireframeOutlinesEveryTriangle)
{
	const Shape2D hexagon = Shape2D::Hexagon(10, { 50, 50 });
	ASSERT_EQ(hexagon.indices().size(), 4u);
	EXPECT_EQ(&hexagon.drawWireframe(1.5, RedF), &hexagon);
	ASSERT_EQ(renderer.calls.size(), 4u);

	for (size_t i = 0; i < 4; ++i)
	{
		const TriangleIndex& t = hexagon.indices()[i];
		const Float2 points[3] = { hexagon.vertices()[t.i0], hexagon.vertices()[t.i1], hexagon.vertices()[t.i2] };
		RenderArgs args;
		args.elements(points, 3);
		ExpectCalls({ renderer.calls[i] }, { Call(29, args << 1.5f << Red) });
	}
	renderer.calls.clear();

	// A triangle naming a vertex that the shape does not have is skipped.
	const Shape2D handMade{ { { 0, 0 }, { 10, 0 }, { 0, 10 } }, { { 0, 1, 2 }, { 0, 1, 3 }, { 2, 1, 0 } } };
	handMade.drawWireframe();
	ASSERT_EQ(renderer.calls.size(), 2u);
	EXPECT_EQ(renderer.calls[1].args, (std::vector<float>{ 3, 0, 10, 10, 0, 0, 0, 1, 1, 1, 1, 1 }));
}
