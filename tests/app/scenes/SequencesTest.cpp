// The title and restart sequences at 60 frames a second.
#include <cmath>
#include <vector>
#include <gtest/gtest.h>
#include "app/scenes/RestartSequence.hpp"
#include "app/scenes/TitleSequence.hpp"
#include "support/app/SceneHarness.hpp"

using namespace Tarnwick;
using vlk::test::app::SceneTestEngine;
namespace slot = vlk::test::app::slot;

namespace
{
	// Steps the title and restart sequences by hand, mostly 1/60 s at a time, and checks their
	// state, their values and the steps in which changes fall. Time passes only through Update, so
	// a step count stands for a time: 144 title steps are 2.4 s. Callbacks count their calls or
	// note the current step through variables captured by reference. The drawing test runs the
	// title for a while, clears the engine's recorded calls and reads back what a single Draw
	// recorded.
	constexpr double SequenceFrame = 1.0 / 60.0;

	class TitleFrames : public ::testing::Test
	{
	protected:
		SceneTestEngine engine;
		TitleSequence title;
	};
}

TEST_F(TitleFrames, RunsItsPhasesOnTheFramesTheyFallIn)
{
	int starts = 0;
	int ends = 0;
	title.onStart = [&] { ++starts; };
	title.onEnd = [&] {
		++ends;
		EXPECT_EQ(title.state, 2) << "the state is ended before the callback runs";
	};
	int endedIn = 0;
	int doneIn = 0;
	for (int frame = 1; frame <= 300; ++frame)
	{
		// Kept from before the update so that the checks below can name the frame in which 1 turns
		// to 2 and 2 to 3.
		const vlk::int32 before = title.state;
		title.Update(SequenceFrame);
		SCOPED_TRACE(frame);
		// The phase is picked by the sequence's own elapsed time, so rounding in the sum of steps
		// cannot put a check on the wrong side of a limit.
		if (title.elapsed <= 1.5)
		{
			ASSERT_EQ(title.backgroundAlpha, 1.0);
			ASSERT_EQ(title.cameraZoom, 0.1);
		}
		else if (title.state == 1)
		{
			// k runs from 0 at 1.5 s to 1 at 4 s: at 2.75 s it is 0.5, the zoom 0.55 and the
			// background alpha 0.5.
			const double k = (title.elapsed - 1.5) / 2.5;
			ASSERT_NEAR(title.cameraZoom, 0.9 * k + 0.1, 1e-12) << "linear from 1.5 s";
			ASSERT_NEAR(title.backgroundAlpha, 1.0 - k, 1e-12);
		}
		if (title.elapsed <= 2.4)
		{
			ASSERT_EQ(title.titleAlpha, 1.0);
		}
		if (frame == 144)
		{
			EXPECT_NEAR(title.scale, 5.3775, 5e-5);
		}
		endedIn = ((before == 1) && (title.state == 2)) ? frame : endedIn;
		doneIn = ((before == 2) && (title.state == 3)) ? frame : doneIn;
		if (frame == 241)
		{
			EXPECT_NEAR(title.scale, 17.583, 5e-4);
			// The last running frame passes 4 s: the alphas stop at 0 instead of turning negative.
			EXPECT_EQ(title.backgroundAlpha, 0.0);
			EXPECT_EQ(title.titleAlpha, 0.0);
			EXPECT_EQ(title.cameraZoom, 1.0);
		}
	}
	// 241 frames are about 4.017 s; state 3 follows 42 frames, or 0.7 s, later.
	EXPECT_EQ(endedIn, 241);
	EXPECT_EQ(doneIn, 283);
	EXPECT_EQ(starts, 1);
	EXPECT_EQ(ends, 1);
	EXPECT_EQ(title.cameraZoom, 1.0);
	const double elapsed = title.elapsed;
	title.Update(SequenceFrame);
	EXPECT_EQ(title.elapsed, elapsed) << "a done sequence no longer counts";
}

TEST_F(TitleFrames, ScaleGrowsPerFrameNotPerSecond)
{
	// Half the frame rate: the same time gives a smaller scale, as the growth is a step per frame.
	TitleSequence slow;
	// 72 steps of 1/30 s and 144 of 1/60 s both make 2.4 s, so only the number of steps differs.
	for (int frame = 0; frame < 72; ++frame)
	{
		slow.Update(2 * SequenceFrame);
	}
	for (int frame = 0; frame < 144; ++frame)
	{
		title.Update(SequenceFrame);
	}
	EXPECT_NEAR(slow.elapsed, title.elapsed, 1e-9);
	EXPECT_LT(slow.scale, title.scale);
	EXPECT_GT(slow.scale, 1.0);
}

TEST_F(TitleFrames, DrawsTheWhiteScreenAndTheScaledTitleAboutTheCentre)
{
	// 160 frames are 2.667 s, inside the fade: the background alpha is about 0.533, so a fill with
	// a constant alpha of 1 would fail.
	for (int frame = 0; frame < 160; ++frame)
	{
		title.Update(SequenceFrame);
	}
	engine.clearCalls();
	title.Draw();
	const auto fills = engine.callsOf(slot::FilledRect);
	ASSERT_EQ(fills.size(), 1u);
	EXPECT_EQ(fills[0].args, (std::vector<float>{ 0, 0, 800, 600, 1, 1, 1, float(title.backgroundAlpha) }));

	const auto locals = engine.callsOf(slot::SetLocalTransform);
	ASSERT_EQ(locals.size(), 2u) << "pushed for the title, then restored";
	const float s = float(title.scale);
	// Scaling about (400, 300) needs the offset (1 - s) * centre: x = 400 maps to 400s + 400 -
	// 400s = 400.
	EXPECT_EQ(locals[0].args, (std::vector<float>{ s, 0, 0, s, (1 - s) * 400, (1 - s) * 300 }));
	EXPECT_EQ(locals[1].args, (std::vector<float>{ 1, 0, 0, 1, 0, 0 }));

	// 2400 x 600 at 600 x 0.00025 = 0.15 is 360 x 90, centred 55.2 above the middle (left, top, right, bottom).
	const auto pictures = engine.callsOf(slot::TexturedRect);
	ASSERT_EQ(pictures.size(), 1u);
	EXPECT_NE(pictures[0].texture, 0u);
	ASSERT_EQ(pictures[0].args.size(), 12u);
	// The corners are expected unscaled, since the growth lies in the transform: y spans 199.8 to
	// 289.8.
	EXPECT_FLOAT_EQ(pictures[0].args[0], 400 - 180);
	EXPECT_FLOAT_EQ(pictures[0].args[1], 300 - 55.2f - 45);
	EXPECT_FLOAT_EQ(pictures[0].args[2], 400 + 180);
	EXPECT_FLOAT_EQ(pictures[0].args[3], 300 - 55.2f + 45);
	EXPECT_FLOAT_EQ(pictures[0].args[11], float(title.titleAlpha));
}

TEST(RestartSequence, CountsDownTwentySecondsAndEndsIdle)
{
	RestartSequence restart;
	std::vector<std::pair<int, vlk::int32>> reports;
	// Declared outside the loop because both callbacks capture it by reference.
	int step = 0;
	int endedIn = 0;
	restart.onSecond = [&](const vlk::int32 left) { reports.emplace_back(step, left); };
	restart.onEnd = [&] {
		endedIn = step;
		EXPECT_EQ(restart.state, 2) << "idle before the end callback runs";
	};
	restart.Start();
	for (step = 1; step <= 1300; ++step)
	{
		restart.Update(SequenceFrame);
	}
	ASSERT_FALSE(reports.empty());
	// Step 1 only begins the count, so step n has counted n - 1 frames: 20 is reported at 1/60 s,
	// 19 at 61/60 s and 1 at 1140/60 = 19 s.
	EXPECT_EQ(reports.front(), (std::pair<int, vlk::int32>{ 2, 20 }));
	EXPECT_EQ(reports[1], (std::pair<int, vlk::int32>{ 62, 19 }));
	EXPECT_EQ(reports.back(), (std::pair<int, vlk::int32>{ 1141, 1 }));
	EXPECT_EQ(reports.size(), 20u);
	// 1260 counted frames are 21 s; the last report is still 1, so 0 is not reported.
	EXPECT_EQ(endedIn, 1261);
	EXPECT_EQ(restart.lastReported, 1);
}

TEST(RestartSequence, ACancelAndALaterStartKeepTheLastReportedValue)
{
	RestartSequence restart;
	std::vector<vlk::int32> reports;
	restart.onSecond = [&](const vlk::int32 left) { reports.push_back(left); };
	restart.Start();
	restart.Update(SequenceFrame);
	restart.Update(SequenceFrame);
	ASSERT_EQ(reports, (std::vector<vlk::int32>{ 20 }));
	restart.Cancel();
	restart.Update(SequenceFrame);
	EXPECT_EQ(restart.state, 2);
	restart.Start();
	restart.Update(SequenceFrame);
	EXPECT_EQ(restart.state, 1);
	// These 61 frames reach 61/60 s, where 19 falls due. Until then the value is 20, which equals
	// the kept lastReported and is left out.
	for (int step = 0; step < 61; ++step)
	{
		restart.Update(SequenceFrame);
	}
	EXPECT_EQ(reports, (std::vector<vlk::int32>{ 20, 19 })) << "20 is not reported a second time";
}

TEST(RestartSequence, IdleAndRequestedSequencesDoNotCount)
{
	RestartSequence restart;
	int reports = 0;
	restart.onSecond = [&](vlk::int32) { ++reports; };
	restart.Update(SequenceFrame);
	EXPECT_EQ(restart.state, 2);
	restart.Start();
	EXPECT_EQ(restart.state, 0);
	// Even a long step must only move the state from 0 to 1; had its time been counted, elapsed
	// would be 5.
	restart.Update(5.0);
	EXPECT_EQ(restart.state, 1);
	EXPECT_EQ(restart.elapsed, 0.0) << "the step that begins counting adds no time";
	EXPECT_EQ(reports, 0);
}
