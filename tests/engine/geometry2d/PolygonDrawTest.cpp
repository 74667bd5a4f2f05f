/*
 * Draws polygons and compares the recorded renderer calls, argument by argument and in order, with
 * lists built by hand. Two helpers pack the expected arguments for a closed ring and for a single
 * triangle outline. Each expect covers just the calls made since the one before it, so a test can
 * draw, check and draw again.
 */
#include <initializer_list>
#include <gtest/gtest.h>
#include "DrawTestSupport.hpp"
#include "engine/geometry2d/FastSinCos.hpp"
#include "engine/geometry2d/Polygon.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	using PolygonDraw = ShapeDraw;

	using Ring = Array<Vec2>;

	const Ring DrawSquare = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };

	RenderCall ClosedRing(const Ring& ring, const Optional<Float2>& offset, const float thickness, const Float4& color)
	{
		RenderArgs args;
		args << DefaultStyle << ring;
		return Call(25, args << offset << thickness << false << color << true);
	}

	RenderCall TriangleFrame(std::initializer_list<Float2> corners, const float thickness, const Float4& color)
	{
		RenderArgs args;
		// The corner count goes in ahead of the corners, so the expected arguments have the shape
		// of a counted point list.
		args << corners.size();
		for (const Float2& p : corners)
		{
			args << p;
		}
		return Call(29, args << thickness << color);
	}
}

TEST_F(PolygonDraw, FillsHandTheTriangulationOver)
{
	const Polygon p{ DrawSquare };
	EXPECT_EQ(&p.draw(RedF), &p);
	p.draw(Vec2{ 1.5, -2 });
	p.draw(3, 4, BlueF);
	p.drawTransformed(1, 0, Vec2{ 5, 6 }, GreenF);
	p.drawTransformed(1.5707963267948966, Vec2{ 7, 8 });
	// The quarter turn's sine and cosine come from this helper instead of being written as 1 and
	// 0, so any rounding in it appears on both sides of the comparison.
	const auto [s, c] = detail::FastSinCos(1.5707963267948966);
	const Array<Float2>& v = p.vertices();
	const Array<TriangleIndex>& t = p.indices();
	expect({
		Call(27, RenderArgs{} << v << t << Optional<Float2>{} << Red),
		Call(27, RenderArgs{} << v << t << Optional<Float2>{ Float2{ 1.5f, -2 } } << White),
		Call(27, RenderArgs{} << v << t << Optional<Float2>{ Float2{ 3, 4 } } << Blue),
		Call(28, RenderArgs{} << v << t << 1.0f << 0.0f << Float2{ 5, 6 } << Green),
		Call(28, RenderArgs{} << v << t << s << c << Float2{ 7, 8 } << White),
	});

	// The empty polygon still hands its (empty) arrays over.
	Polygon{}.draw();
	expect({ Call(27, RenderArgs{} << Array<Float2>{} << Array<TriangleIndex>{} << Optional<Float2>{} << White) });
}

TEST_F(PolygonDraw, FramesDrawEveryRingClosed)
{
	const Ring hole1 = { { 2, 2 }, { 2, 4 }, { 4, 4 }, { 4, 2 } };
	const Ring hole2 = { { 6, 6 }, { 6, 8 }, { 8, 8 } };
	const Polygon p{ DrawSquare, { hole1, hole2 } };
	ASSERT_TRUE(p);
	EXPECT_EQ(&p.drawFrame(2, RedF), &p);
	p.drawFrame(Vec2{ 1, 1 });
	expect({
		ClosedRing(DrawSquare, {}, 2, Red),
		ClosedRing(hole1, {}, 2, Red),
		ClosedRing(hole2, {}, 2, Red),
		ClosedRing(DrawSquare, Float2{ 1, 1 }, 1, White),
		ClosedRing(hole1, Float2{ 1, 1 }, 1, White),
		ClosedRing(hole2, Float2{ 1, 1 }, 1, White),
	});

	// Unlike the fill, which still makes a call for an empty polygon, the two outline draws must
	// record nothing here.
	Polygon{}.drawFrame();
	Polygon{}.drawWireframe(3, 4);
	expect({});
}

TEST_F(PolygonDraw, WireframeDrawsEachTriangle)
{
	const Polygon p{ DrawSquare };
	// Stops the test before indices 0 and 1 are read below if the square was not split in two.
	ASSERT_EQ(p.num_triangles(), 2u);
	EXPECT_EQ(&p.drawWireframe(), &p);
	p.drawWireframe(0.5, 1, 3, BlueF);
	const Array<Float2>& v = p.vertices();
	const TriangleIndex a = p.indices()[0], b = p.indices()[1];
	const Float2 o{ 0.5f, 1 };
	expect({
		TriangleFrame({ v[a.i0], v[a.i1], v[a.i2] }, 1, White),
		TriangleFrame({ v[b.i0], v[b.i1], v[b.i2] }, 1, White),
		TriangleFrame({ (v[a.i0] + o), (v[a.i1] + o), (v[a.i2] + o) }, 3, Blue),
		TriangleFrame({ (v[b.i0] + o), (v[b.i1] + o), (v[b.i2] + o) }, 3, Blue),
	});
}
