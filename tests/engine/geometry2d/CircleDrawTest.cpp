/*
 * Draws circles and ellipses and checks which render calls come out, in order, with their exact
 * arguments. A test calls the draw methods, and the fixture's renderer records a call id, an
 * argument block and sometimes a texture for each primitive. Then expect compares the recorded
 * list with the one written out in the test. It also leaves the list empty, so a test can go on
 * with a second batch. The arguments are streamed as floats in the order the renderer gets them,
 * so both type and order matter.
 */
#include <gtest/gtest.h>
#include "DrawTestSupport.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	using CircleDraw = ShapeDraw;
	using EllipseDraw = ShapeDraw;

	// The centre shared by the frame, pie and arc checks, as floats because that is how it reaches
	// the renderer.
	const Float2 C{ 3, 4 };
}

TEST_F(CircleDraw, Discs)
{
	const Circle c{ 3, 4, 10 };
	// Comparing addresses proves that draw returns the circle itself and not a copy, so calls can
	// be chained.
	EXPECT_EQ(&c.draw(), &c);
	c.draw(RedF);
	EXPECT_EQ(&c.draw(RedF, BlueF), &c);
	// Nothing is checked before the call.
	Circle{ 3, 4, -2 }.draw(RedF);
	expect({
		Call(11, RenderArgs{} << C << 10.0f << White << White),
		Call(11, RenderArgs{} << C << 10.0f << Red << Red),
		Call(11, RenderArgs{} << C << 10.0f << Red << Blue),
		Call(11, RenderArgs{} << C << -2.0f << Red << Red),
	});
}

// The inner radius is r less the inward part, and the thickness is the sum of both parts. A single
// value is split in half: 4 gives 10 - 2 = 8 and thickness 4, while (1, 3) gives 10 - 1 = 9 and
// the same thickness.
TEST_F(CircleDraw, RingsGetTheInnerRadiusAndAThicknessOutwards)
{
	const Circle c{ 3, 4, 10 };
	EXPECT_EQ(&c.drawFrame(4), &c);
	c.drawFrame(4, RedF, BlueF);
	EXPECT_EQ(&c.drawFrame(1, 3, RedF), &c);
	c.drawFrame(1, 3, RedF, BlueF);
	c.drawFrame(0, 2.5);
	c.drawFrame();
	expect({
		Call(12, RenderArgs{} << C << 8.0f << 4.0f << White << White),
		Call(12, RenderArgs{} << C << 8.0f << 4.0f << Red << Blue),
		Call(12, RenderArgs{} << C << 9.0f << 4.0f << Red << Red),
		Call(12, RenderArgs{} << C << 9.0f << 4.0f << Red << Blue),
		Call(12, RenderArgs{} << C << 10.0f << 2.5f << White << White),
		Call(12, RenderArgs{} << C << 9.5f << 1.0f << White << White),
	});
}

// Angles go through unchanged, including a negative sweep. An arc of 2 inwards and 3 outwards
// becomes radius 10 - 2 = 8 with thickness 5.
TEST_F(CircleDraw, PiesAndArcs)
{
	const Circle c{ 3, 4, 10 };
	EXPECT_EQ(&c.drawPie(0.5, -1.5), &c);
	c.drawPie(0.5, 1.5, RedF, BlueF);
	EXPECT_EQ(&c.drawArc(0.5, 1.5), &c);
	c.drawArc(0.5, 1.5, 2, 3, RedF);
	c.drawArc(0.5, 1.5, 2, 3, RedF, BlueF);
	EXPECT_EQ(&c.drawArc(LineStyle::RoundCap, 0, 2), &c);
	c.drawArc(LineStyle::RoundDot.offset(1.5), 0, 2, 0, 4, RedF, BlueF);

	// Both are made into LineStyle objects first, so that the expected block is streamed from a
	// LineStyle.
	const LineStyle roundCap{ LineStyle::RoundCap };
	const LineStyle offsetDots{ LineStyle::RoundDot.offset(1.5) };
	expect({
		Call(13, RenderArgs{} << C << 10.0f << 0.5f << -1.5f << White << White),
		Call(13, RenderArgs{} << C << 10.0f << 0.5f << 1.5f << Red << Blue),
		// The default arc is 1 inwards and 0 outwards, square-capped.
		Call(14, RenderArgs{} << DefaultStyle << C << 9.0f << 0.5f << 1.5f << 1.0f << White << White),
		Call(14, RenderArgs{} << DefaultStyle << C << 8.0f << 0.5f << 1.5f << 5.0f << Red << Red),
		Call(14, RenderArgs{} << DefaultStyle << C << 8.0f << 0.5f << 1.5f << 5.0f << Red << Blue),
		Call(14, RenderArgs{} << roundCap << C << 9.0f << 0.0f << 2.0f << 1.0f << White << White),
		Call(14, RenderArgs{} << offsetDots << C << 10.0f << 0.0f << 2.0f << 4.0f << Red << Blue),
	});
}

TEST_F(CircleDraw, SmallBlurGoesToTheCircleShadow)
{
	// Offset and spread make the shadow circle (105, 45, 12); a blur below its diameter is a circle shadow.
	const Circle c{ 100, 50, 10 };
	EXPECT_EQ(&c.drawShadow({ 5, -5 }, 10, 2, RedF), &c);
	// The blur of 19.5 stays just below the diameter of 20, and leaving out the colour gives
	// Shadow.
	Circle{ 0, 0, 10 }.drawShadow({ 0, 0 }, 19.5);
	expect({
		Call(38, RenderArgs{} << Circle{ 105, 45, 12 } << 10.0f << Red),
		Call(38, RenderArgs{} << Circle{ 0, 0, 10 } << 19.5f << Shadow),
	});

	// A negative blur must record nothing. The check relies on the expect above having emptied the
	// list.
	c.drawShadow({ 0, 0 }, -1);
	EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(CircleDraw, LargeBlurDrawsTheBoxShadowTextureOverASquare)
{
	// Blur 30 on r = 10: a square of side 30 + 20 around the centre, the whole texture, tinted.
	Circle{ 0, 0, 10 }.drawShadow({ 0, 0 }, 30);
	// Half of the side of 50 is 25, with the corners running clockwise on screen from the top
	// left.
	const FloatQuad square{ { -25, -25 }, { 25, -25 }, { 25, 25 }, { -25, 25 } };
	expect({
		Call(71, {}, RecordingRenderer2D::BoxShadowTextureID),
		Call(34, RenderArgs{} << square << FloatRect{ 0, 0, 1, 1 } << Shadow, RecordingRenderer2D::BoxShadowTextureID),
	});

	// A blur of exactly the diameter is already the square; offset and spread move and grow it.
	Circle{ 100, 50, 8 }.drawShadow({ 10, 0 }, 20, 2, BlueF);
	// The centre moves to (110, 50) and the radius grows to 10, so the side is 20 + 20 = 40 and
	// the corners lie 20 from the centre.
	const FloatQuad moved{ { 90, 30 }, { 130, 30 }, { 130, 70 }, { 90, 70 } };
	expect({
		Call(71, {}, RecordingRenderer2D::BoxShadowTextureID),
		Call(34, RenderArgs{} << moved << FloatRect{ 0, 0, 1, 1 } << Blue, RecordingRenderer2D::BoxShadowTextureID),
	});
}

TEST_F(EllipseDraw, FillsAndFrames)
{
	const Ellipse e{ 3, 4, 20, 10 };
	EXPECT_EQ(&e.draw(), &e);
	e.draw(RedF, BlueF);
	EXPECT_EQ(&e.drawFrame(4), &e);
	e.drawFrame(4, RedF);
	EXPECT_EQ(&e.drawFrame(1, 3, RedF), &e);
	// With nothing inwards, the inner ellipse is the outline itself and the whole thickness lies
	// outside.
	e.drawFrame(0, 2);
	expect({
		Call(16, RenderArgs{} << C << 20.0f << 10.0f << White << White),
		Call(16, RenderArgs{} << C << 20.0f << 10.0f << Red << Blue),
		// The inner ellipse has the semi-axes a - 2 and b - 2 and the ring reaches 4 outwards from it.
		Call(17, RenderArgs{} << C << 18.0f << 8.0f << 4.0f << White << White),
		Call(17, RenderArgs{} << C << 18.0f << 8.0f << 4.0f << Red << Red),
		Call(17, RenderArgs{} << C << 19.0f << 9.0f << 4.0f << Red << Red),
		Call(17, RenderArgs{} << C << 20.0f << 10.0f << 2.0f << White << White),
	});
}

TEST_F(EllipseDraw, OneThicknessIsHalfInsideHalfOutside)
{
	const Ellipse e{ 3, 4, 20, 10 };
	e.drawFrame(4, RedF);
	// Copied before the list is cleared, so that the second form can be compared with it call for
	// call.
	const std::vector<RenderCall> one = renderer.calls;
	renderer.calls.clear();
	e.drawFrame(2, 2, RedF);
	EXPECT_EQ(renderer.calls, one);
	renderer.calls.clear();

	// The defaults: a band 1 wide from half a unit inside the outline.
	e.drawFrame();
	expect({ Call(17, RenderArgs{} << C << 19.5f << 9.5f << 1.0f << White << White) });
}
