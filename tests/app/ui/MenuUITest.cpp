// The slide step and the layout of a docked panel, against the scene size of the headless harness.
#include <cmath>
#include <vector>
#include <gtest/gtest.h>
#include "app/ui/MenuUI.hpp"
#include "support/app/SceneHarness.hpp"

using namespace Tarnwick;
using vlk::test::app::SceneTestEngine;

namespace
{
	// The smallest concrete panel: it hands stepping and layout to MenuUI and counts the OnMoved
	// calls, so tests can tell a step that reported from one that did not happen.
	class Panel final : public MenuUI
	{
	public:
		explicit Panel(RootContext<UI>& context)
			: MenuUI{ context }
		{}

		void OnMoved() override { ++moved; }

		void Initialize() override {}

		void Update(const double dt) override { MenuUI::Update(dt); }

		void Draw() override {}

		void OnResize(const vlk::Rect& window) override { Layout(window); }

		void OnLanguageChanged() override {}

		int moved = 0;
	};

	/// The coordinate a panel slides along.
	vlk::int32 Moving(const Panel& panel)
	{
		// Directions 0 and 1 slide vertically; other values are read along x, including unknown
		// ones.
		return ((panel.direction == 0) || (panel.direction == 1)) ? panel.region.y : panel.region.x;
	}

	/// The rule without the mend for sub-pixel steps: truncation toward zero, arrival from the side the panel
	/// was on.
	vlk::int32 PlainStep(const vlk::int32 c, const vlk::int32 target, const double step, bool& arrived)
	{
		// A panel already at its target gets the negative sign. It steps past the target, counts
		// as arrived and is put back on it in the same step.
		const double sign = (c < target) ? 1.0 : -1.0;
		// The cast truncates toward zero, so the pixels covered depend on the side of zero: with a
		// step of 3.89, -70 goes to -66, a move of 4, but -38 goes out to -41, a move of 3.
		const vlk::int32 next = vlk::int32(double(c) + step * sign);
		arrived = (c < target) ? (next >= target) : (next <= target);
		return arrived ? target : next;
	}

	class Slide : public ::testing::Test
	{
	protected:
		// Declared before root, so the engine exists when root is built and is destroyed after it.
		SceneTestEngine engine;
		RootContext<UI> root;
	};
}

TEST_F(Slide, ALeftStripSlidesInByTruncatedStepsAndStopsExactlyAtZero)
{
	Panel panel{ root };
	panel.preferredWidth = 70.0;
	panel.OnResize(vlk::Rect{ 0, 0, 800, 600 });
	ASSERT_EQ(panel.region.x, -70);
	ASSERT_DOUBLE_EQ(panel.slideSpeed, 70.0 / 0.3);
	// The layout itself reports a move, so the counter is reset to count steps alone.
	panel.moved = 0;
	panel.Show();
	std::vector<vlk::int32> positions;
	while (panel.animating && (positions.size() < 100))
	{
		panel.Update(1.0 / 60.0);
		positions.push_back(panel.region.x);
	}
	std::vector<vlk::int32> expected;
	// At 70 / 0.3 px/s a frame covers 3.89 px, which truncation below zero turns into 4. That
	// makes 17 positions from -66 to -2; the next step would reach 1.89 and is stopped at 0, the
	// 18th step and 0.3 s.
	for (vlk::int32 x = -66; x <= -2; x += 4)
	{
		expected.push_back(x);
	}
	expected.push_back(0);
	EXPECT_EQ(positions, expected);
	EXPECT_EQ(panel.moved, int(positions.size())) << "OnMoved on every animating step";
	panel.Update(1.0 / 60.0);
	EXPECT_EQ(panel.moved, int(positions.size())) << "at rest: no step, no OnMoved";
}

TEST_F(Slide, HideHalfwayReversesAndShowInPlaceSnapsBack)
{
	Panel panel{ root };
	panel.preferredWidth = 70.0;
	panel.OnResize(vlk::Rect{ 0, 0, 800, 600 });
	panel.Show();
	for (int i = 0; i < 8; ++i)
	{
		panel.Update(1.0 / 60.0);
	}
	// Eight steps of 4 px from -70.
	ASSERT_EQ(panel.region.x, -38);
	panel.Hide();
	panel.Update(1.0 / 60.0);
	EXPECT_EQ(panel.region.x, -41) << "back out from where it was: -38 - 3.89 toward zero";
	while (panel.animating)
	{
		panel.Update(1.0 / 60.0);
		ASSERT_GE(panel.region.x, -70) << "never past the target";
	}
	EXPECT_EQ(panel.region.x, -70);

	// In place and shown again: one step of -s, snapped back at once.
	panel.hidden = false;
	panel.OnResize(vlk::Rect{ 0, 0, 800, 600 });
	panel.Show();
	panel.moved = 0;
	panel.Update(1.0 / 60.0);
	EXPECT_EQ(panel.region.x, 0);
	EXPECT_FALSE(panel.animating);
	EXPECT_EQ(panel.moved, 1);
}

TEST_F(Slide, AnEmptyPanelAndAnUnknownDirectionMoveNothingButReportEveryStep)
{
	struct Case
	{
		vlk::int32 direction;
		bool resized;
	};
	// The first case has no layout, so its extent and speed are 0 and it cannot get nearer to its
	// target. The other two have a size but a direction without a sliding axis.
	for (const Case c : { Case{ 3, false }, Case{ 7, true }, Case{ -1, true } })
	{
		SCOPED_TRACE(c.direction);
		Panel panel{ root };
		panel.direction = c.direction;
		if (c.resized)
		{
			panel.OnResize(vlk::Rect{ 0, 0, 800, 600 });
		}
		else
		{
			panel.SetSlideTime(0.3);
			EXPECT_EQ(panel.slideSpeed, 0.0) << "extent 0";
		}
		const vlk::Rect before = panel.region;
		panel.moved = 0;
		panel.Show();
		// A fixed count is needed here: these panels keep animating set, so a loop that waits for
		// arrival would not end.
		for (int i = 0; i < 30; ++i)
		{
			panel.Update(1.0 / 60.0);
		}
		EXPECT_TRUE(panel.animating);
		EXPECT_EQ(panel.region, before);
		EXPECT_EQ(panel.moved, 30);
	}
}

TEST_F(Slide, SubPixelStepsStillArriveAndSixtyHertzKeepsThePlainRule)
{
	struct Case
	{
		vlk::int32 direction;
		double preferred;
		bool hide;
		double rate;
	};
	// The 40-px bar, the 100-px strip, the 270-px meter and a 70-px strip, in both directions.
	for (const Case c : { Case{ 1, 40.0, true, 144.0 }, Case{ 1, 40.0, false, 144.0 }, Case{ 1, 40.0, true, 60.0 },
			 Case{ 0, 100.0, true, 60.0 }, Case{ 0, 100.0, false, 60.0 }, Case{ 3, 200.0, false, 60.0 },
			 Case{ 3, 200.0, true, 60.0 }, Case{ 2, 70.0, true, 60.0 } })
	{
		SCOPED_TRACE(::testing::Message() << c.direction << " " << c.preferred << " " << c.hide << " " << c.rate);
		Panel panel{ root };
		panel.direction = c.direction;
		// The size across the slide axis is given, and -1 leaves the other one at the window's.
		panel.preferredWidth = ((c.direction >= 2) ? c.preferred : -1.0);
		panel.preferredHeight = ((c.direction < 2) ? c.preferred : -1.0);
		// The panel begins at the end opposite to its target, so that Hide or Show has the full
		// extent to cover.
		panel.hidden = !c.hide;
		panel.OnResize(vlk::Rect{ 0, 0, 800, 600 });
		if (c.hide)
		{
			panel.Hide();
		}
		else
		{
			panel.Show();
		}
		// Any target: read from the layout that the other state would give.
		Panel at{ root };
		at.direction = c.direction;
		at.preferredWidth = panel.preferredWidth;
		at.preferredHeight = panel.preferredHeight;
		at.hidden = c.hide;
		at.OnResize(vlk::Rect{ 0, 0, 800, 600 });
		const vlk::int32 target = Moving(at);

		const double dt = 1.0 / c.rate;
		vlk::int32 plain = Moving(panel);
		bool plainArrived = false;
		int steps = 0;
		while (panel.animating && (steps < 1000))
		{
			panel.Update(dt);
			++steps;
			// The plain rule is the reference at 60 Hz alone; at 144 Hz the mended steps may
			// differ from it.
			if (c.rate == 60.0)
			{
				plain = PlainStep(plain, target, panel.slideSpeed * dt, plainArrived);
				ASSERT_EQ(Moving(panel), plain) << "step " << steps;
				ASSERT_EQ(panel.animating, !plainArrived) << "step " << steps;
			}
		}
		EXPECT_EQ(Moving(panel), target);
		// The limit lies above the nominal 0.3 s because truncation can shorten steps: the 100 px
		// strip goes out by 5 px instead of 5.56 and needs 20 steps, or 0.33 s.
		EXPECT_LE(steps * dt, 0.4) << "arrives within 0.4 s";
	}
}

TEST_F(Slide, AZeroOrNegativeSlideTimeArrivesOnTheNextStep)
{
	for (const double t : { 0.0, -1.0 })
	{
		Panel panel{ root };
		// Set before OnResize, because the layout derives the slide speed from it.
		panel.slideTime = t;
		panel.OnResize(vlk::Rect{ 0, 0, 800, 600 });
		panel.Show();
		panel.Update(1.0 / 60.0);
		EXPECT_EQ(panel.region.x, 0);
		EXPECT_FALSE(panel.animating);
	}
}

TEST_F(Slide, TheTargetsAreReadFromTheSceneSizeAtTheStep)
{
	Panel panel{ root };
	panel.direction = 3;
	panel.preferredWidth = 200.0;
	panel.OnResize(vlk::Rect{ 0, 0, 800, 600 });
	// The scene grows without a new layout, so the panel still waits at x = 800. The step aims at
	// 1280 - 200 = 1080, and showing moves it to the right.
	engine.setSceneSize(vlk::Point{ 1280, 720 });
	panel.Show();
	while (panel.animating)
	{
		panel.Update(1.0 / 60.0);
	}
	EXPECT_EQ(panel.region.x, 1080);
}

TEST(Layout, EveryDirectionHiddenAndShownForTwoWindows)
{
	SceneTestEngine engine;
	RootContext<UI> root;
	struct Case
	{
		vlk::int32 direction;
		bool hidden;
		vlk::Rect window;
		vlk::Rect region;
	};
	// A 60 x 40 preferred size.
	const Case cases[] = {
		{ 0, true, { 0, 0, 800, 600 }, { 0, -40, 60, 40 } },
		{ 0, false, { 0, 0, 800, 600 }, { 0, 0, 60, 40 } },
		{ 1, true, { 0, 0, 800, 600 }, { 0, 600, 60, 40 } },
		{ 1, false, { 0, 0, 800, 600 }, { 0, 560, 60, 40 } },
		{ 2, true, { 0, 0, 800, 600 }, { -60, 0, 60, 40 } },
		{ 2, false, { 0, 0, 800, 600 }, { 0, 0, 60, 40 } },
		{ 3, true, { 0, 0, 800, 600 }, { 800, 0, 60, 40 } },
		{ 3, false, { 0, 0, 800, 600 }, { 740, 0, 60, 40 } },
		{ 0, true, { 0, 0, 1280, 720 }, { 0, -40, 60, 40 } },
		{ 1, true, { 0, 0, 1280, 720 }, { 0, 720, 60, 40 } },
		{ 1, false, { 0, 0, 1280, 720 }, { 0, 680, 60, 40 } },
		{ 2, false, { 0, 0, 1280, 720 }, { 0, 0, 60, 40 } },
		{ 3, true, { 0, 0, 1280, 720 }, { 1280, 0, 60, 40 } },
		{ 3, false, { 0, 0, 1280, 720 }, { 1220, 0, 60, 40 } },
		// The other coordinate stays the window's.
		{ 3, false, { 5, 7, 800, 600 }, { 740, 7, 60, 40 } },
		{ 7, false, { 5, 7, 800, 600 }, { 5, 7, 60, 40 } },
		{ 2, false, { 0, 0, 0, 0 }, { 0, 0, 60, 40 } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.direction << " " << c.hidden << " " << c.window.w);
		Panel panel{ root };
		panel.direction = c.direction;
		panel.hidden = c.hidden;
		// The height alone is set; the width of 60 in the table is the panel's default.
		panel.preferredHeight = 40.0;
		// The engine's scene size is not changed for the larger windows: layout works from the
		// rectangle it is given, unlike the slide step, which reads the scene.
		panel.OnResize(c.window);
		EXPECT_EQ(panel.region, c.region);
		EXPECT_EQ(panel.moved, 1);
		// The extent is the size along the slide axis, so vertical panels run at 40 / 0.3 and the
		// others, the unknown direction included, at 60 / 0.3 px/s.
		const double extent = ((c.direction == 0) || (c.direction == 1)) ? 40.0 : 60.0;
		EXPECT_DOUBLE_EQ(panel.slideSpeed, extent / 0.3) << "the speed follows the extent";
	}
}

TEST(Layout, NonPositivePreferredSizesKeepTheWindowsAndAnEmptyWindowGivesSpeedZero)
{
	SceneTestEngine engine;
	RootContext<UI> root;
	for (const double preferred : { -1.0, 0.0 })
	{
		Panel panel{ root };
		panel.preferredWidth = preferred;
		panel.preferredHeight = preferred;
		panel.hidden = false;
		panel.OnResize(vlk::Rect{ 0, 0, 1280, 720 });
		EXPECT_EQ(panel.region, (vlk::Rect{ 0, 0, 1280, 720 }));
		EXPECT_DOUBLE_EQ(panel.slideSpeed, 1280 / 0.3);
		// With no preferred size to fall back on, an empty window leaves an extent of 0 and
		// therefore a speed of 0.
		panel.OnResize(vlk::Rect{ 0, 0, 0, 0 });
		EXPECT_EQ(panel.region, (vlk::Rect{ 0, 0, 0, 0 }));
		EXPECT_EQ(panel.slideSpeed, 0.0);
	}
}

TEST(Layout, AResizeMidSlideJumpsToTheTargetAndArrivesOnTheNextStep)
{
	SceneTestEngine engine;
	RootContext<UI> root;
	Panel panel{ root };
	panel.direction = 1;
	panel.preferredHeight = 40.0;
	panel.preferredWidth = -1.0;
	panel.OnResize(vlk::Rect{ 0, 0, 800, 600 });
	panel.Show();
	panel.Update(1.0 / 60.0);
	// One step of 2.22 px from 600 gives 597.78, truncated to 597.
	ASSERT_EQ(panel.region.y, 597);
	// Both calls are needed: OnResize places the panel by its argument, while the next step takes
	// its target from the scene size. With the old scene the step would head for 560 instead of
	// resting at 680.
	engine.setSceneSize(vlk::Point{ 1280, 720 });
	panel.OnResize(vlk::Rect{ 0, 0, 1280, 720 });
	EXPECT_EQ(panel.region, (vlk::Rect{ 0, 680, 1280, 40 }));
	// The layout moves the panel to its shown place but leaves the slide running; the next step
	// finds it at the target and ends it.
	EXPECT_TRUE(panel.animating);
	panel.Update(1.0 / 60.0);
	EXPECT_EQ(panel.region.y, 680);
	EXPECT_FALSE(panel.animating);
}
