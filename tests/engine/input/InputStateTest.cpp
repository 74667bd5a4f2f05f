/*
 * Steps a button state through scripted frames with a hand-driven clock and checks what it
 * reports. RunFrames moves the clock, passes the button's value to update and compares the three
 * queries and the duration, so a row describes one whole frame. The later tests call clear and
 * reset between updates and check what the next update makes of them.
 */
#include <gtest/gtest.h>
#include <vector>
#include "InputTestSupport.hpp"
#include "engine/input/InputState.hpp"

using namespace vlk;

namespace
{
	struct Frame
	{
		/// The button's value at this update.
		bool now;

		/// Microseconds the clock moves before this update.
		int64 step;

		bool down;
		bool pressed;
		bool up;

		/// Seconds.
		double duration;
	};

	void RunFrames(const std::vector<Frame>& frames)
	{
		test::SteppedClock clock;
		// Takes the clock's address, so the clock is declared first and outlives it.
		InputState state{ &clock };
		for (std::size_t i = 0; i < frames.size(); ++i)
		{
			const Frame& f = frames[i];
			clock.advanceMicrosec(f.step);
			state.update(f.now);
			SCOPED_TRACE("frame " + std::to_string(i));
			EXPECT_EQ(state.queryDown(), f.down);
			EXPECT_EQ(state.queryPressed(), f.pressed);
			EXPECT_EQ(state.queryUp(), f.up);
			EXPECT_DOUBLE_EQ(state.pressedDuration.count(), f.duration);
		}
	}
}

TEST(InputState, FreshStateIsReleasedWithAStoppedWatch)
{
	const InputState state;
	EXPECT_FALSE(state.down || state.pressed || state.up || state.cleared);
	EXPECT_EQ(state.pressedDuration.count(), 0.0);
	EXPECT_FALSE(state.stopwatch.isStarted());
}

TEST(InputState, HeldOverSeveralFramesIsDownOnceAndUpInTheFrameAfter)
{
	// The press in frame 1 has lasted three steps of 16000 microseconds when it ends in frame 4: 3
	// * 0.016 = 0.048.
	RunFrames({
		// now, step, down, pressed, up, duration
		{ false, 16000, false, false, false, 0.0 },
		{ true, 16000, true, true, false, 0.0 },
		{ true, 16000, false, true, false, 0.016 },
		{ true, 16000, false, true, false, 0.032 },
		// The release frame holds the whole press.
		{ false, 16000, false, false, true, 0.048 },
		{ false, 16000, false, false, false, 0.0 },
	});
}

TEST(InputState, PressRightAfterAReleaseKeepsTheLastDurationInItsDownFrame)
{
	// The new press is timed from its down frame: one step later the duration is 5000
	// microseconds, 0.005, and the old 0.25 is gone.
	RunFrames({
		{ true, 0, true, true, false, 0.0 },
		{ false, 250000, false, false, true, 0.25 },
		{ true, 10000, true, true, false, 0.25 },
		{ true, 5000, false, true, false, 0.005 },
	});
}

TEST(InputState, ClearHidesDownAndPressedButNotUpUntilTheNextUpdate)
{
	test::SteppedClock clock;
	InputState state{ &clock };

	state.update(true);
	state.clear();
	EXPECT_TRUE(state.cleared);
	EXPECT_FALSE(state.queryDown());
	EXPECT_FALSE(state.queryPressed());

	// The button is still held, so pressed returns once this update lifts the clear.
	state.update(true);
	EXPECT_FALSE(state.cleared);
	EXPECT_TRUE(state.queryPressed());

	state.update(false);
	state.clear();
	EXPECT_TRUE(state.queryUp());
	EXPECT_FALSE(state.queryPressed());

	state.update(false);
	EXPECT_FALSE(state.queryUp());
	EXPECT_FALSE(state.cleared);
}

TEST(InputState, ResetForgetsAHeldPress)
{
	test::SteppedClock clock;
	InputState state{ &clock };
	state.update(true);
	clock.advanceMicrosec(1000);
	state.update(true);
	// Unlike clear, this drops the held press itself, so the next update has nothing to release.
	state.reset();
	EXPECT_FALSE(state.pressed);
	EXPECT_EQ(state.pressedDuration.count(), 0.0);
	// No release is reported for a press that was reset away.
	state.update(false);
	EXPECT_FALSE(state.queryUp());
}
