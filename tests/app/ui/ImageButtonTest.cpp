// The picture button over scripted frames at 1/60 s: when the action runs, which presses count, the bounce and
// the blinking frame, the hover report and the hand cursor.
#include <cmath>
#include <numbers>
#include <vector>
#include <gtest/gtest.h>
#include "UITestSupport.hpp"
#include "app/ui/ImageButton.hpp"

using namespace Tarnwick;
using Tarnwick::test::RectFrameSlot;
using Tarnwick::test::UIScene;

namespace
{
	// The centre of the button's rect, 100 + 48 / 2, so a reported position of 124, 124 fits both
	// the cursor and the rect.
	constexpr vlk::Vec2 Inside{ 124.0, 124.0 };
	constexpr vlk::Vec2 Outside{ 400.0, 400.0 };

	// Holds one button and keeps what its callbacks report. A test moves the cursor, calls step()
	// and then reads the button's state, the stored reports and the calls recorded for that step.
	class Button : public UIScene
	{
	protected:
		// Picture() runs in the initialiser list and needs engine, which belongs to the base class
		// and so exists before button is built.
		Button()
			: button{ ui().context, TextId::MenuQuit, Picture(), 4 }
		{
			button.rect = vlk::Rect{ 100, 100, 48, 48 };
			button.showFrame = true;
			button.animated = true;
			button.onAction = [this](UIActionArgs a) {
				// The time is that of the frame that runs the action, so a test can measure the
				// delay from the press.
				actions.push_back(vlk::Scene::Time());
				lastAction = a;
			};
			button.onHover = [this](UIActionArgs a) {
				++hovers;
				lastHover = a;
			};
			engine.cursor().setRaw(Outside);
		}

		vlk::Texture Picture()
		{
			return vlk::Texture{ vlk::detail::AssetIDTag{}, engine.textures().add({ 180, 180 }) };
		}

		/// One frame of the button alone: the clock moves on, then Update and Draw; a click goes down in it.
		void step(const bool click = false)
		{
			// The clock moves first, so the time a test reads after step() is the time Update and
			// Draw saw. Recorded calls and style requests are dropped here and so describe one
			// step; the mouse list is emptied before and after, so a click lasts a single frame.
			engine.endFrame();
			engine.clearCalls();
			engine.cursor().styleRequests.clear();
			engine.mouse().wentDown.clear();
			if (click)
			{
				engine.mouse().wentDown = { 0 };
			}
			button.Update(1.0 / 60.0);
			button.Draw();
			engine.mouse().wentDown.clear();
		}

		/// The frames drawn in the last step.
		[[nodiscard]] std::vector<vlk::test::RenderCall> frames() const { return engine.callsOf(RectFrameSlot); }

		ImageButton button;
		std::vector<double> actions;
		UIActionArgs lastAction;
		UIActionArgs lastHover;
		int hovers = 0;
	};
}

TEST_F(Button, ActsOnceATenthAfterThePressAndTakesANewPressOnlyAfterFourTenths)
{
	engine.cursor().setRaw(Inside);
	step(true);
	const double t0 = vlk::Scene::Time();
	ASSERT_EQ(button.state, ImageButton::Pressed);
	ASSERT_EQ(button.pressedAt, t0);
	bool secondPressed = false;
	// 40 frames are about 0.67 s, enough for the second press at 0.45 s and its action just after
	// 0.55 s.
	for (int n = 1; n <= 40; ++n)
	{
		const std::size_t before = actions.size();
		// A click at 0.2 s is ignored; the one at 0.45 s starts a second press.
		const double ahead = vlk::Scene::Time() + 1.0 / 60.0 - t0;
		// ahead is the time the coming frame will have. The window of 0.005 s to either side is
		// narrower than half a frame (0.0083 s), so neither click can fall in two frames.
		const bool click = (std::abs(ahead - 0.2) < 0.005) || (std::abs(ahead - 0.45) < 0.005);
		step(click);
		const double e = vlk::Scene::Time() - t0;
		SCOPED_TRACE(e);
		if ((std::abs(e - 0.45) < 0.005))
		{
			secondPressed = true;
			EXPECT_EQ(button.state, ImageButton::Pressed);
			EXPECT_EQ(button.pressedAt, vlk::Scene::Time());
		}
		if (!secondPressed)
		{
			EXPECT_EQ(button.pressedAt, t0) << "no press taken while one runs";
			// True in one frame alone: its time is past 0.1 s while the frame before, 1/60 s
			// earlier, was not.
			const bool due = (e > 0.1) && (e - 1.0 / 60.0 <= 0.1);
			EXPECT_EQ(actions.size() - before, due ? 1u : 0u);
			const vlk::int32 state = (e < 0.4) ? ImageButton::Pressed
				: (e - 1.0 / 60.0 < 0.4)	   ? ImageButton::Idle
											   : ImageButton::Hovered;
			EXPECT_EQ(button.state, state) << "idle in the frame the press ends, hovered again from the next";
		}
	}
	ASSERT_TRUE(secondPressed);
	ASSERT_EQ(actions.size(), 2u);
	EXPECT_GT(actions[0] - t0, 0.1);
	EXPECT_LE(actions[0] - t0, 0.1 + 1.0 / 60.0 + 1e-9);
	// The second press starts at 0.45 s, so its action is due after 0.45 + 0.1 = 0.55 s and at
	// most one frame late; 1e-9 absorbs rounding.
	EXPECT_GT(actions[1] - t0, 0.55);
	EXPECT_LE(actions[1] - t0, 0.55 + 1.0 / 60.0 + 1e-9);
	EXPECT_EQ(lastAction.id, 4);
	EXPECT_EQ(lastAction.text, vlk::String{ U"Quit" }) << "the quit text";
	EXPECT_EQ(lastAction.position, (vlk::Point{ 124, 124 }));
}

TEST_F(Button, LeavingDuringThePressKeepsItAndTheActionStillRuns)
{
	engine.cursor().setRaw(Inside);
	step(true);
	engine.cursor().setRaw(Outside);
	// Read after the press, because the cursor was still inside in that frame.
	const int hoversBefore = hovers;
	// 20 frames are 0.33 s: past the action at 0.1 s, short of the end of the press at 0.4 s. The
	// ten further down bring it to 0.5 s, where the button is idle.
	for (int n = 0; n < 20; ++n)
	{
		step();
		ASSERT_EQ(button.state, ImageButton::Pressed) << n;
		EXPECT_TRUE(engine.cursor().styleRequests.empty()) << "no hand away from the button";
	}
	EXPECT_EQ(hovers, hoversBefore) << "no hover report away from the button";
	EXPECT_EQ(actions.size(), 1u);
	for (int n = 0; n < 10; ++n)
	{
		step();
	}
	EXPECT_EQ(button.state, ImageButton::Idle);
}

// The rect (100, 100, 48, 48) grows by 4 on the left and right and by 20 above and below: x from
// 96, 48 + 8 = 56 wide, y from 80, 48 + 40 = 88 high. The left and top edges count as inside; x =
// 152 and y = 168 do not.
TEST_F(Button, TheHitAreaIsTheRectGrownByTheMarginAndReportsEveryFrame)
{
	struct Case
	{
		vlk::Vec2 at;
		bool over;
	};
	// Hit area (96, 80, 56, 88): half open.
	for (const Case c : { Case{ { 96.0, 80.0 }, true }, Case{ { 151.9, 167.9 }, true }, Case{ { 95.9, 120.0 }, false },
			 Case{ { 152.0, 120.0 }, false }, Case{ { 120.0, 79.9 }, false }, Case{ { 120.0, 168.0 }, false } })
	{
		SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
		engine.cursor().setRaw(c.at);
		const int before = hovers;
		step();
		EXPECT_EQ(hovers - before, c.over ? 1 : 0);
		EXPECT_EQ(engine.cursor().styleRequests,
			c.over ? std::vector<vlk::CursorStyle>{ vlk::CursorStyle::Hand } : std::vector<vlk::CursorStyle>{});
		EXPECT_EQ(button.state, c.over ? ImageButton::Hovered : ImageButton::Idle);
	}
	engine.cursor().setRaw(Inside);
	step();
	EXPECT_EQ(lastHover.text, vlk::String{ U"Quit" });
	EXPECT_EQ(lastHover.position, (vlk::Point{ 124, 124 }));
	EXPECT_EQ(lastHover.id, 4);
	// The button already exists when the language changes, so its text has to be looked up again
	// for the next report.
	ui().language = Language::Japanese;
	step();
	EXPECT_EQ(lastHover.text, vlk::String{ U"終了" }) << "in the UI language of the frame";
}

TEST_F(Button, BouncesOnThePressAndEasesTowardTheHoverAndIdleSizes)
{
	engine.cursor().setRaw(Inside);
	step(true);
	const double t0 = vlk::Scene::Time();
	for (int n = 1; n < 24; ++n)
	{
		step();
		const double e = vlk::Scene::Time() - t0;
		SCOPED_TRACE(e);
		// Half a sine wave over 0.25 s: the bounce rises from -0.05 to 0.1 - 0.05 = 0.05 at 0.125
		// s, falls back to -0.05, and is then 0 for the rest of the press.
		const double expected = (e < 0.25) ? (std::sin(e * 4.0 * std::numbers::pi) * 0.1 - 0.05) : 0.0;
		EXPECT_DOUBLE_EQ(button.bounce, expected);
	}
	// The press is over with the cursor on it: hovered, swelling by 15 % of the way to 0.1 per frame.
	for (int n = 0; (n < 5) && (button.state != ImageButton::Hovered); ++n)
	{
		step();
	}
	ASSERT_EQ(button.state, ImageButton::Hovered);
	double previous = button.bounce;
	for (int n = 0; n < 5; ++n)
	{
		step();
		EXPECT_DOUBLE_EQ(button.bounce, previous + (0.1 - previous) * 0.15);
		previous = button.bounce;
	}
	// Five eases from 0 give 0.1 * (1 - 0.85^5), about 0.056, so there is a clear swelling left to
	// shrink.
	ASSERT_GT(previous, 0.03);
	engine.cursor().setRaw(Outside);
	for (int n = 0; n < 5; ++n)
	{
		step();
		// Idle uses the same 15 % ease with 0 as its goal, which leaves 85 % of the bounce after
		// each frame.
		EXPECT_DOUBLE_EQ(button.bounce, previous * 0.85);
		previous = button.bounce;
	}
	// The picture is drawn at scale + bounce: 180 px at 0.27 + bounce, centred on the rect.
	const auto quads = engine.callsOf(vlk::test::app::slot::TexturedRect);
	ASSERT_EQ(quads.size(), 1u);
	// args[0] and args[2] are the left and right edges. With no bounce, half the width would be
	// 180 * 0.27 / 2 = 24.3.
	const double half = 180.0 * (0.27 + button.bounce) * 0.5;
	EXPECT_NEAR(quads[0].args[0], 124.0 - half, 1e-3);
	EXPECT_NEAR(quads[0].args[2], 124.0 + half, 1e-3);
}

TEST_F(Button, AnUnanimatedButtonNeverSwellsButStillSettles)
{
	button.animated = false;
	// A value set by hand shows that hovering and pressing leave the bounce alone; both would
	// change it on an animated button.
	button.bounce = 0.08;
	engine.cursor().setRaw(Inside);
	step();
	EXPECT_DOUBLE_EQ(button.bounce, 0.08) << "hovered: no easing";
	step(true);
	step();
	EXPECT_DOUBLE_EQ(button.bounce, 0.08) << "pressed: no bounce";
	engine.cursor().setRaw(Outside);
	// The press takes 0.4 s, 24 frames, so only about the last seven of these 30 are idle. That
	// still covers the five eases the limit below asks for.
	for (int n = 0; n < 30; ++n)
	{
		step();
	}
	EXPECT_LT(button.bounce, 0.08 * std::pow(0.85, 5)) << "idle: back to the plain size";
}

TEST_F(Button, TheFrameBlinksWhitePressedPulsesHoveredAndIsGreyIdle)
{
	// The cursor is still outside, so this is the idle look. The nine arguments are two corners,
	// the thickness and the colour.
	step();
	auto drawn = frames();
	ASSERT_EQ(drawn.size(), 1u);
	// Inside the hit area: inner rect (97, 81) - (151, 167), thickness 1.
	EXPECT_EQ((std::vector<float>(drawn[0].args.begin(), drawn[0].args.begin() + 9)),
		(std::vector<float>{ 97, 81, 151, 167, 1, 100.0f / 255, 100.0f / 255, 100.0f / 255, 1 }));

	engine.cursor().setRaw(Inside);
	step();
	const double hoveredAt = button.hoveredAt;
	for (int n = 0; n < 10; ++n)
	{
		step();
		drawn = frames();
		ASSERT_EQ(drawn.size(), 1u);
		// The sine is mapped to 0 to 0.4 and taken from 1, so the grey swings between 0.6 and 1.0
		// once a second. At hoveredAt itself it is 1 - (sin(-0.4) + 1) * 0.2, about 0.88.
		const double g =
			1.0 - (std::sin((vlk::Scene::Time() - hoveredAt) * 2.0 * std::numbers::pi - 0.4) + 1.0) * 0.5 * 0.4;
		EXPECT_NEAR(drawn[0].args[5], g, 1e-6);
		EXPECT_GE(drawn[0].args[5], 0.6f - 1e-6f);
		EXPECT_LE(drawn[0].args[5], 1.0f + 1e-6f);
	}

	step(true);
	const double t0 = vlk::Scene::Time();
	int white = 0, absent = 0;
	// Each phase lasts 1/15 s, four frames, so 23 frames give about 12 white and 11 absent ones
	// and end before 0.4 s. The drawing is read before step(), so the first look is at the press
	// frame.
	for (int n = 0; n < 23; ++n)
	{
		drawn = frames();
		const double e = vlk::Scene::Time() - t0;
		SCOPED_TRACE(e);
		if ((vlk::int64(std::floor(e * 15.0)) % 2) == 0)
		{
			ASSERT_EQ(drawn.size(), 1u);
			EXPECT_EQ((std::vector<float>(drawn[0].args.begin() + 5, drawn[0].args.begin() + 9)),
				(std::vector<float>{ 1, 1, 1, 1 }));
			++white;
		}
		else
		{
			EXPECT_TRUE(drawn.empty());
			++absent;
		}
		step();
	}
	EXPECT_GT(white, 8);
	EXPECT_GT(absent, 8);

	// Without a frame: only the picture.
	button.showFrame = false;
	step();
	EXPECT_TRUE(frames().empty());
	EXPECT_EQ(engine.callsOf(vlk::test::app::slot::TexturedRect).size(), 1u);
}

TEST_F(Button, AMissingPictureDrawsNothingButTheButtonStillWorks)
{
	// Stepped by hand below, since step() drives the fixture's own button.
	ImageButton blank{ ui().context, TextId::MenuBodySettings, vlk::Texture{}, 0 };
	blank.rect = vlk::Rect{ 100, 100, 48, 48 };
	int acted = 0;
	blank.onAction = [&](UIActionArgs) { ++acted; };
	engine.cursor().setRaw(Inside);
	for (int n = 0; n < 12; ++n)
	{
		engine.endFrame();
		engine.mouse().wentDown = { 0 };
		// The click is down in the first frame alone. The 11 frames after it last about 0.18 s:
		// enough for the action at 0.1 s, too short for the press to end.
		if (n > 0)
		{
			engine.mouse().wentDown.clear();
		}
		engine.clearCalls();
		blank.Update(1.0 / 60.0);
		blank.Draw();
		EXPECT_TRUE(engine.renderer2D().calls.empty()) << "no placeholder, no frame";
	}
	engine.mouse().wentDown.clear();
	EXPECT_EQ(acted, 1);
}
