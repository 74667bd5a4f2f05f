#include <limits>
#include <gtest/gtest.h>
#include "DrawTestSupport.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	using RectFDraw = ShapeDraw;
	using RectDraw = ShapeDraw;
}

TEST_F(RectFDraw, FillsAndGradients)
{
	const RectF r{ 10, 20, 30.5, 40 };
	EXPECT_EQ(&r.draw(), &r);
	r.draw(RedF);
	r.draw(RedF, BlueF);
	expect({
		Call(8, RenderArgs{} << FloatRect{ 10, 20, 40.5f, 60 } << White),
		Call(8, RenderArgs{} << FloatRect{ 10, 20, 40.5f, 60 } << Red),
		// Top corners in the top colour, bottom corners in the bottom colour.
		Call(7, RenderArgs{} << FloatRect{ 10, 20, 40.5f, 60 } << Red << Red << Blue << Blue),
	});
}

TEST_F(RectFDraw, RightAndBottomAreSummedInDoubleBeforeRounding)
{
	// 2^24 + 1 is not a float; (2^24 + 1) + 1 is, and only the double sum reaches it.
	const double big = 16777217.0;
	RectF{ big, 0, 1, 1 }.draw();
	expect({ Call(8, RenderArgs{} << FloatRect{ static_cast<float>(big), 0, 16777218.0f, 1 } << White) });
}

TEST_F(RectFDraw, FramesCentredOnTheEdge)
{
	const RectF r{ 0, 0, 100, 50 };
	EXPECT_EQ(&r.drawFrame(4), &r);
	r.drawFrame(4, RedF, BlueF);
	expect({
		Call(9, RenderArgs{} << FloatRect{ 2, 2, 98, 48 } << 4.0f << White << White),
		Call(9, RenderArgs{} << FloatRect{ 2, 2, 98, 48 } << 4.0f << Red << Blue),
	});
}

TEST_F(RectFDraw, GuardedFrame)
{
	const RectF r{ 0, 0, 10, 30 };

	// Inner 6 reaches past the middle of the width: the rectangle grown by the outer thickness is filled.
	r.drawFrame(6, 2, RedF);
	expect({ Call(8, RenderArgs{} << FloatRect{ -2, -2, 12, 32 } << Red) });

	// Exactly half the width closes it too; just below it is a frame.
	r.drawFrame(5, 1, RedF);
	r.drawFrame(4.5, 1, RedF);
	expect({
		Call(8, RenderArgs{} << FloatRect{ -1, -1, 11, 31 } << Red),
		Call(9, RenderArgs{} << FloatRect{ 4.5f, 4.5f, 5.5f, 25.5f } << 5.5f << Red << Red),
	});

	// Inner 0 with an outer band is drawn from the edge outwards.
	r.drawFrame(0, 3);
	expect({ Call(9, RenderArgs{} << FloatRect{ 0, 0, 10, 30 } << 3.0f << White << White) });
}

TEST_F(RectFDraw, GuardedFrameDrawsNothing)
{
	struct Case
	{
		RectF rect;
		double inner;
		double outer;
	};

	const Case cases[] = {
		{ { 0, 0, 10, 30 }, 0, 0 },
		{ { 0, 0, 10, 30 }, -1, 2 },
		{ { 0, 0, 10, 30 }, 2, -0.5 },
		{ { 0, 0, 0, 30 }, 1, 1 },
		{ { 0, 0, 10, -5 }, 1, 1 },
		{ { 0, 0, -10, 30 }, 1, 1 },
	};

	for (const Case& c : cases)
	{
		c.rect.drawFrame(c.inner, c.outer);
		EXPECT_TRUE(renderer.calls.empty()) << c.rect.w << " x " << c.rect.h << ", " << c.inner << " / " << c.outer;
		renderer.calls.clear();
	}

	// The one-thickness form goes through the same guard.
	RectF{ 0, 0, 10, 30 }.drawFrame(0.0);
	RectF{ 0, 0, 10, 30 }.drawFrame(-2.0);
	EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(RectFDraw, ShadedFramesAreNotChecked)
{
	// A thickness far past the middle and a negative one are handed on as they are.
	RectF{ 0, 0, 10, 10 }.drawFrame(30, RedF, BlueF);
	RectF{ 0, 0, 100, 50 }.drawFrame(1, 3, RedF, BlueF);
	RectF{ 0, 0, 100, 50 }.drawFrame(-1, 0, RedF, BlueF);
	expect({
		Call(9, RenderArgs{} << FloatRect{ 15, 15, -5, -5 } << 30.0f << Red << Blue),
		Call(9, RenderArgs{} << FloatRect{ 1, 1, 99, 49 } << 4.0f << Red << Blue),
		Call(9, RenderArgs{} << FloatRect{ -1, -1, 101, 51 } << -1.0f << Red << Blue),
	});
}

TEST_F(RectFDraw, Shadows)
{
	const RectF r{ 0, 0, 10, 4 };
	EXPECT_EQ(&r.drawShadow({ 0, 0 }, -1), &r);
	EXPECT_TRUE(renderer.calls.empty());

	// Spread 5 makes the shadow 20 x 14; the blur is cut to its smaller side.
	r.drawShadow({ 0, 0 }, 100, 5);
	r.drawShadow({ 3, 4 }, 2, 0, RedF, false);
	r.drawShadow({ 0, 0 }, 0);
	expect({
		Call(37, RenderArgs{} << FloatRect{ -5, -5, 15, 9 } << 14.0f << Shadow << true),
		Call(37, RenderArgs{} << FloatRect{ 3, 4, 13, 8 } << 2.0f << Red << false),
		Call(37, RenderArgs{} << FloatRect{ 0, 0, 10, 4 } << 0.0f << Shadow << true),
	});
}

TEST_F(RectDraw, FillsSumTheEdgesInInt32)
{
	const Rect r{ 1, 2, 30, 40 };
	EXPECT_EQ(&r.draw(RedF), &r);
	r.draw(RedF, BlueF);

	// The right edge wraps like the int32 sum instead of overflowing.
	const int32 max = std::numeric_limits<int32>::max();
	Rect{ (max - 1), 0, 10, 10 }.draw();
	expect({
		Call(8, RenderArgs{} << FloatRect{ 1, 2, 31, 42 } << Red),
		Call(7, RenderArgs{} << FloatRect{ 1, 2, 31, 42 } << Red << Red << Blue << Blue),
		Call(8,
			RenderArgs{} << FloatRect{ static_cast<float>(max - 1), 0,
								static_cast<float>(std::numeric_limits<int32>::min() + 8), 10 }
						 << White),
	});
}

TEST_F(RectDraw, FramesAndShadowsAreFormedInDouble)
{
	const Rect r{ 0, 0, 100, 50 };
	EXPECT_EQ(&r.drawFrame(4), &r);
	EXPECT_EQ(&r.drawFrame(6, 2, RedF), &r);
	r.drawFrame(1.5, RedF, BlueF);
	r.drawFrame(1, 3, RedF, BlueF);
	r.drawFrame(0, 0);
	EXPECT_EQ(&r.drawShadow({ 1, 1 }, 500, 2, BlueF, false), &r);
	r.drawShadow({ 1, 1 }, -1);
	expect({
		Call(9, RenderArgs{} << FloatRect{ 2, 2, 98, 48 } << 4.0f << White << White),
		Call(9, RenderArgs{} << FloatRect{ 6, 6, 94, 44 } << 8.0f << Red << Red),
		Call(9, RenderArgs{} << FloatRect{ 0.75f, 0.75f, 99.25f, 49.25f } << 1.5f << Red << Blue),
		Call(9, RenderArgs{} << FloatRect{ 1, 1, 99, 49 } << 4.0f << Red << Blue),
		Call(37, RenderArgs{} << FloatRect{ -1, -1, 103, 53 } << 54.0f << Blue << false),
	});

	// A frame near the int32 end does not wrap: its edges are double sums.
	const int32 max = std::numeric_limits<int32>::max();
	Rect{ (max - 10), 0, 100, 50 }.drawFrame(1, 1, RedF, RedF);
	expect({ Call(9,
		RenderArgs{} << FloatRect{ static_cast<float>(max - 9.0), 1, static_cast<float>(max + 89.0), 49 } << 2.0f << Red
					 << Red) });
}
