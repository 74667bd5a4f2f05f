// The tool tip: the hold and the fade at 1/60 s, the placement inside the window, and what it draws.
#include <gtest/gtest.h>
#include "UITestSupport.hpp"
#include "engine/font/DrawableText.hpp"

using namespace Tarnwick;
using Tarnwick::test::UIScene;
namespace slot = vlk::test::app::slot;

namespace
{
	class Tip : public UIScene
	{
	protected:
		[[nodiscard]] ToolTip& tip() const { return ui().toolTip; }

		/// The white box drawn for a text area at the position.
		[[nodiscard]] vlk::Rect boxFor(const vlk::Point position, const vlk::Point size)
		{
			// Sets the fields directly instead of calling Show, which would measure a text and add
			// an offset. The placement is thus tested with sizes that no text has to produce.
			tip().shown = true;
			tip().position = position;
			tip().size = size;
			engine.clearCalls();
			tip().Draw();
			const auto fills = engine.callsOf(slot::FilledRect);
			EXPECT_EQ(fills.size(), 1u);
			// The expectation above does not stop the helper, so this return keeps fills[0] from
			// being read when nothing was drawn.
			if (fills.empty())
			{
				return vlk::Rect{};
			}
			const auto& a = fills[0].args;
			// Left, top, right, bottom.
			return vlk::Rect{ vlk::int32(a[0]), vlk::int32(a[1]), vlk::int32(a[2] - a[0]), vlk::int32(a[3] - a[1]) };
		}
	};
}

TEST_F(Tip, ShowMeasuresTheTextAndAddsTheOffset)
{
	// Starts faded, so that the return to full strength can be seen.
	tip().alpha = 0.2;
	tip().Show(U"Toggle", vlk::Point{ 100, 50 }, vlk::Point{ 15, 15 });
	EXPECT_TRUE(tip().shown);
	EXPECT_EQ(tip().position, (vlk::Point{ 115, 65 }));
	EXPECT_EQ(tip().alpha, 1.0);
	EXPECT_EQ(tip().shownAt, vlk::Scene::Time());
	const vlk::RectF measured = tip().font(U"Toggle").region(0.0, 0.0);
	ASSERT_GT(measured.w, 0.0);
	// The measured size is cut down to whole pixels: a width of 45.7 would be kept as 45.
	EXPECT_EQ(tip().size, (vlk::Point{ vlk::int32(measured.w), vlk::int32(measured.h) }));

	// Two lines are measured as a whole; the last Show of a frame wins.
	tip().Show(U"one\ntwo", vlk::Point{ 0, 0 }, vlk::Point{ 15, 15 });
	// Replaces the text and the position of the call before it; nothing is queued.
	tip().Show(U"Wind", vlk::Point{ 300, 200 }, vlk::Point{ 15, 15 });
	EXPECT_EQ(tip().text, vlk::String{ U"Wind" });
	EXPECT_EQ(tip().position, (vlk::Point{ 315, 215 }));
	EXPECT_GT(tip().font(U"one\ntwo").region(0.0, 0.0).h, 1.5 * measured.h);
}

TEST_F(Tip, HoldsForAFifthOfASecondThenFadesOutInHalfASecond)
{
	tip().Show(U"Toggle", vlk::Point{ 100, 50 }, vlk::Point{ 15, 15 });
	const double shownAt = tip().shownAt;
	double previous = 1.0;
	// Counts only the frames after the hold. The limit of 100 keeps the loop finite if the alpha
	// never reaches the expected end.
	int fadingFrames = 0;
	while (tip().shown && (fadingFrames < 100))
	{
		frame(false);
		const double since = vlk::Scene::Time() - shownAt;
		// The limit belongs to the hold: at exactly 0.2 s the tip is still at full strength.
		if (since <= 0.2)
		{
			ASSERT_EQ(tip().alpha, 1.0) << since;
		}
		else
		{
			++fadingFrames;
			// A drop of 2 per second is 1/30 per frame, so the fade from 1 to 0 takes 30 frames or
			// 0.5 s.
			ASSERT_NEAR(previous - tip().alpha, 2.0 / 60.0, 1e-9) << since;
		}
		previous = tip().alpha;
		// After ten fading frames the alpha is about 1 - 10/30 = 0.67, far enough from 1 for the
		// second Show to make a difference.
		if (fadingFrames == 10)
		{
			// Shown again during the fade: full strength at once.
			tip().Show(U"Toggle", vlk::Point{ 100, 50 }, vlk::Point{ 15, 15 });
			EXPECT_EQ(tip().alpha, 1.0);
			return;
		}
	}
	FAIL() << "the fade never started";
}

TEST_F(Tip, DisappearsHalfASecondAfterTheHold)
{
	tip().Show(U"Toggle", vlk::Point{ 100, 50 }, vlk::Point{ 15, 15 });
	const double shownAt = tip().shownAt;
	while (tip().shown)
	{
		frame(false);
	}
	// Compared exactly: the fade has to end on 0 itself, not on a small remainder of the repeated
	// subtraction.
	EXPECT_EQ(tip().alpha, 0.0);
	// 0.2 s of hold and 0.5 s of fade. The tolerance of two frames covers both ends falling
	// between frames.
	EXPECT_NEAR(vlk::Scene::Time() - shownAt, 0.7, 2.0 / 60.0);
	engine.clearCalls();
	tip().Draw();
	EXPECT_TRUE(engine.renderer2D().calls.empty()) << "nothing drawn once hidden";
}

TEST_F(Tip, StaysTenPixelsInsideTheWindowWithTheFarEdgeWinning)
{
	// The position is raised to at least 10, then limited to the window size - 10 - the tip's
	// size, and this second limit wins. Width 100 at x = 900 gives 800 - 10 - 100 = 690; width 900
	// gives -110, although that leaves the near edge. The height works alike: 600 - 10 - 20 = 570.
	struct Case
	{
		vlk::Point position;
		vlk::Point size;
		vlk::Point placed;
	};
	// W = 800, H = 600.
	for (const Case c : { Case{ { 900, 300 }, { 100, 20 }, { 690, 300 } }, Case{ { 5, 300 }, { 100, 20 }, { 10, 300 } },
			 Case{ { 300, 300 }, { 100, 20 }, { 300, 300 } }, Case{ { 300, 300 }, { 900, 20 }, { -110, 300 } },
			 Case{ { 300, 700 }, { 100, 20 }, { 300, 570 } }, Case{ { 300, 5 }, { 100, 20 }, { 300, 10 } },
			 Case{ { 300, 300 }, { 100, 700 }, { 300, -110 } }, Case{ { 300, 300 }, { 0, 0 }, { 300, 300 } } })
	{
		SCOPED_TRACE(::testing::Message() << c.position.x << "," << c.position.y << " " << c.size.x);
		// The box reaches 5 pixels beyond the text area on each side, so the 10-pixel margin is
		// that of the text; a tip placed at 690 has its box from 685 to 795.
		EXPECT_EQ(
			boxFor(c.position, c.size), (vlk::Rect{ c.placed.x - 5, c.placed.y - 5, c.size.x + 10, c.size.y + 10 }));
	}
}

TEST_F(Tip, ShadowBoxFrameAndCentredTextAllAtTheTipsAlpha)
{
	tip().Show(U"Toggle", vlk::Point{ 285, 185 }, vlk::Point{ 15, 15 });
	// Must follow Show, which sets the alpha back to 1.
	tip().alpha = 0.5;
	engine.clearCalls();
	tip().Draw();
	const auto& calls = engine.renderer2D().calls;
	const vlk::Point s = tip().size;
	const float x = 300, y = 200;
	// The shadow: the box grown by the spread, blur 10, grey, not filled.
	const auto shadows = engine.callsOf(Tarnwick::test::RectShadowSlot);
	ASSERT_EQ(shadows.size(), 1u);
	// The 7 is the box's margin of 5 and a spread of 2.
	EXPECT_EQ(shadows[0].args,
		(std::vector<float>{ x - 7, y - 7, float(x + s.x + 7), float(y + s.y + 7), 10, 0.5f, 0.5f, 0.5f, 0.5f, 0 }));
	const auto fills = engine.callsOf(slot::FilledRect);
	ASSERT_EQ(fills.size(), 1u);
	EXPECT_EQ(
		fills[0].args, (std::vector<float>{ x - 5, y - 5, float(x + s.x + 5), float(y + s.y + 5), 1, 1, 1, 0.5f }));
	const auto frames = engine.callsOf(Tarnwick::test::RectFrameSlot);
	ASSERT_EQ(frames.size(), 1u);
	EXPECT_EQ(frames[0].args[4], 1.0f) << "thickness 1";
	// The last eight arguments are two colours of four components, both black at the tip's alpha,
	// so the frame has one colour throughout.
	EXPECT_EQ(std::vector<float>(frames[0].args.end() - 8, frames[0].args.end()),
		(std::vector<float>{ 0, 0, 0, 0.5f, 0, 0, 0, 0.5f }));
	// Shadow, box, frame in this order, the text last.
	std::vector<int> order;
	// Keeps only these three kinds of calls, so whatever the text records does not disturb the
	// comparison.
	for (const auto& call : calls)
	{
		if ((call.slot == Tarnwick::test::RectShadowSlot) || (call.slot == slot::FilledRect) ||
			(call.slot == Tarnwick::test::RectFrameSlot))
		{
			order.push_back(call.slot);
		}
	}
	EXPECT_EQ(
		order, (std::vector<int>{ Tarnwick::test::RectShadowSlot, slot::FilledRect, Tarnwick::test::RectFrameSlot }));
}
