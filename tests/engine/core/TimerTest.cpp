/*
 * Exercises a countdown timer against a fake clock that the tests advance by hand, so remaining
 * times can be compared exactly to the microsecond. The longest test is a table of steps:
 * RunTimerSteps moves the clock, applies the step's operation, then reads the flags and the
 * remaining time. Timer state carries over from step to step, so the order of the table matters.
 * The other tests cover extreme durations, a rounding case, the unit readers and immediate start.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>
#include "FakeClock.hpp"
#include "engine/core/Timer.hpp"

using namespace vlk;

namespace
{
	// Microseconds in one second, the unit of advanceUs and remainingUs; Duration is given in
	// seconds.
	constexpr int64 TimerSecond = 1000000;

	// Rows are filled by position, so reordering the fields would silently swap the expected
	// flags, which are all bool.
	struct TimerStep
	{
		const char* what;
		int64 advanceUs;
		// Empty when the row passes nullptr; such a row only lets time pass.
		std::function<void(Timer&)> operation;
		bool started, paused, running, reachedZero;
		int64 remainingUs;
	};

	// Time passes before the operation, so a row with both checks the timer at the moment of the
	// call: "pause" lets 0.5 s go by with 2 s left, then holds 1.5 s.
	void RunTimerSteps(Timer& timer, FakeClock& clock, const std::vector<TimerStep>& steps)
	{
		for (const TimerStep& step : steps)
		{
			clock.advanceMicrosec(step.advanceUs);
			if (step.operation)
			{
				step.operation(timer);
			}
			// These checks do not stop the loop, so one wrong step can make later rows fail too;
			// the first name reported is the one to look at.
			EXPECT_EQ(timer.isStarted(), step.started) << step.what;
			EXPECT_EQ(timer.isPaused(), step.paused) << step.what;
			EXPECT_EQ(timer.isRunning(), step.running) << step.what;
			EXPECT_EQ(timer.reachedZero(), step.reachedZero) << step.what;
			EXPECT_EQ(timer.us(), step.remainingUs) << step.what;
		}
	}
}

TEST(Timer, CountsDownAndStopsAtZero)
{
	FakeClock clock;
	Timer timer{ Duration{ 10.0 }, false, &clock };
	EXPECT_EQ(timer.progress0_1(), 0.0);
	EXPECT_EQ(timer.progress1_0(), 1.0);
	RunTimerSteps(timer, clock,
		{
			TimerStep{ "unstarted shows the duration", TimerSecond, nullptr, false, false, false, false, 10 * TimerSecond },
			TimerStep{ "setRemaining before start shows nothing yet", 0, [](Timer& t) { t.setRemaining(Duration{ 3.0 }); },
				false, false, false, false, 10 * TimerSecond },
			TimerStep{ "start runs from the set value", TimerSecond, [](Timer& t) { t.start(); }, true, false, true, false,
				3 * TimerSecond },
			TimerStep{ "runs", TimerSecond, nullptr, true, false, true, false, 2 * TimerSecond },
			TimerStep{ "start on a running timer changes nothing", 0, [](Timer& t) { t.start(); }, true, false, true, false,
				2 * TimerSecond },
			TimerStep{ "pause", TimerSecond / 2, [](Timer& t) { t.pause(); }, true, true, false, false, 3 * TimerSecond / 2 },
			TimerStep{ "held", 7 * TimerSecond, nullptr, true, true, false, false, 3 * TimerSecond / 2 },
			TimerStep{ "resume", 0, [](Timer& t) { t.resume(); }, true, false, true, false, 3 * TimerSecond / 2 },
			TimerStep{ "passes zero with no call", 2 * TimerSecond, nullptr, true, false, false, true, 0 },
			TimerStep{ "never below zero", 60 * TimerSecond, nullptr, true, false, false, true, 0 },
			TimerStep{ "reset gives back the duration, neither flag", 0, [](Timer& t) { t.reset(); }, false, false, false,
				false, 10 * TimerSecond },
			TimerStep{ "resume on a reset timer does nothing", TimerSecond, [](Timer& t) { t.resume(); }, false, false, false,
				false, 10 * TimerSecond },
			TimerStep{ "start runs from the full duration", 0, [](Timer& t) { t.start(); }, true, false, true, false,
				10 * TimerSecond },
			TimerStep{ "runs again", 4 * TimerSecond, nullptr, true, false, true, false, 6 * TimerSecond },
			TimerStep{ "pause again", 0, [](Timer& t) { t.pause(); }, true, true, false, false, 6 * TimerSecond },
			TimerStep{ "set keeps the flags", 0, [](Timer& t) { t.set(Duration{ 5.0 }); }, true, true, false, false,
				5 * TimerSecond },
			TimerStep{ "restart(d) runs from d", TimerSecond, [](Timer& t) { t.restart(Duration{ 2.0 }); }, true, false, true,
				false, 2 * TimerSecond },
			TimerStep{ "restart(d) runs", TimerSecond / 2, nullptr, true, false, true, false, 3 * TimerSecond / 2 },
			TimerStep{ "setRemaining on a running timer", 0, [](Timer& t) { t.setRemaining(Duration{ 4.0 }); }, true, false,
				true, false, 4 * TimerSecond },
			TimerStep{ "counts from it", TimerSecond, nullptr, true, false, true, false, 3 * TimerSecond },
			TimerStep{ "restart() runs from the whole duration", 0, [](Timer& t) { t.restart(); }, true, false, true, false,
				2 * TimerSecond },
		});
	// restart(Duration{ 2.0 }) replaced the 10 s duration, while setRemaining(Duration{ 4.0 })
	// changed only the countdown, so the last restart() went back to 2 s.
	EXPECT_EQ(timer.duration().count(), 2.0);
	EXPECT_EQ(timer.remaining().count(), 2.0);
	clock.advanceMicrosec(TimerSecond / 2);
	// 0.5 s elapsed of 2 s gives 0.25 and 0.75, both exact in binary, so comparing doubles with
	// EXPECT_EQ works.
	EXPECT_EQ(timer.progress0_1(), 0.25);
	EXPECT_EQ(timer.progress1_0(), 0.75);
}

TEST(Timer, ZeroDurationHasReachedZeroBeforeStarting)
{
	FakeClock clock;
	const Timer timer{ Duration{ 0.0 }, false, &clock };
	EXPECT_TRUE(timer.reachedZero());
	EXPECT_FALSE(timer.isRunning());
	EXPECT_EQ(timer.progress0_1(), 1.0);
	EXPECT_EQ(timer.progress1_0(), 0.0);

	const Timer fresh;
	EXPECT_TRUE(fresh.reachedZero());
	EXPECT_FALSE(fresh.isStarted());
}

TEST(Timer, RestartLosesAMicrosecondOnSomeDurations)
{
	FakeClock clock;
	// 249e-6 * 1e6 itself comes out just below 249, so store 249 from the next double up.
	Timer timer{ Duration{ std::nextafter(249e-6, 1.0) }, false, &clock };
	EXPECT_EQ(timer.us(), 249);
	timer.restart();
	// 249 µs written in seconds is 249e-6; times 1e6 that falls just under 249 and truncates to
	// 248.
	EXPECT_EQ(timer.us(), 248);
	EXPECT_TRUE(timer.isRunning());
}

TEST(Timer, ReadersAndComparison)
{
	FakeClock clock;
	const Timer timer{ Duration{ 36 * 3600.0 }, false, &clock };
	// 36 h is 1.5 days: d() drops the fraction, dF() keeps it.
	EXPECT_EQ(timer.d(), 1);
	EXPECT_EQ(timer.dF(), 1.5);
	EXPECT_EQ(timer.h64(), 36);
	EXPECT_EQ(timer.minF(), 36 * 60.0);
	EXPECT_EQ(timer.compare(Duration{ 1.0 }), 1);
	EXPECT_EQ(timer.compare(Duration{ 1e9 }), -1);
	// No ordering comparison with NaN is true, yet compare answers 1, so that result alone does
	// not prove the timer is greater.
	EXPECT_EQ(timer.compare(Duration{ std::nan("") }), 1);
	EXPECT_TRUE(timer > Duration{ 1.0 });

	// A negative or out-of-range duration saturates and never shows below 0.
	EXPECT_EQ(Timer(Duration{ -5.0 }, true, &clock).us(), 0);
	EXPECT_EQ(Timer(Duration{ 1e300 }, false, &clock).us(), std::numeric_limits<int64>::max());
	Timer huge{ Duration{ INFINITY }, true, &clock };
	clock.advanceMicrosec(TimerSecond);
	// Infinity is held as the largest int64 count and still runs down, so after one second exactly
	// 1000000 is missing.
	EXPECT_EQ(huge.us(), std::numeric_limits<int64>::max() - TimerSecond);
	EXPECT_EQ(Timer(Duration{ std::nan("") }, true, &clock).us(), 0);
}

TEST(Timer, StartImmediately)
{
	FakeClock clock;
	const Timer timer{ Duration{ 1.0 }, true, &clock };
	clock.advanceMicrosec(250000);
	EXPECT_TRUE(timer.isRunning());
	EXPECT_EQ(timer.ms(), 750);
	EXPECT_EQ(timer.msF(), 750.0);
}
