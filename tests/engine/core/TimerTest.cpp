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
	constexpr int64 Second = 1000000;

	struct Step
	{
		const char* what;
		int64 advanceUs;
		std::function<void(Timer&)> operation;
		bool started, paused, running, reachedZero;
		int64 remainingUs;
	};

	void RunSteps(Timer& timer, FakeClock& clock, const std::vector<Step>& steps)
	{
		for (const Step& step : steps)
		{
			clock.advanceMicrosec(step.advanceUs);
			if (step.operation)
			{
				step.operation(timer);
			}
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
	RunSteps(timer, clock,
		{
			Step{ "unstarted shows the duration", Second, nullptr, false, false, false, false, 10 * Second },
			Step{ "setRemaining before start shows nothing yet", 0, [](Timer& t) { t.setRemaining(Duration{ 3.0 }); },
				false, false, false, false, 10 * Second },
			Step{ "start runs from the set value", Second, [](Timer& t) { t.start(); }, true, false, true, false,
				3 * Second },
			Step{ "runs", Second, nullptr, true, false, true, false, 2 * Second },
			Step{ "start on a running timer changes nothing", 0, [](Timer& t) { t.start(); }, true, false, true, false,
				2 * Second },
			Step{ "pause", Second / 2, [](Timer& t) { t.pause(); }, true, true, false, false, 3 * Second / 2 },
			Step{ "held", 7 * Second, nullptr, true, true, false, false, 3 * Second / 2 },
			Step{ "resume", 0, [](Timer& t) { t.resume(); }, true, false, true, false, 3 * Second / 2 },
			Step{ "passes zero with no call", 2 * Second, nullptr, true, false, false, true, 0 },
			Step{ "never below zero", 60 * Second, nullptr, true, false, false, true, 0 },
			Step{ "reset gives back the duration, neither flag", 0, [](Timer& t) { t.reset(); }, false, false, false,
				false, 10 * Second },
			Step{ "resume on a reset timer does nothing", Second, [](Timer& t) { t.resume(); }, false, false, false,
				false, 10 * Second },
			Step{ "start runs from the full duration", 0, [](Timer& t) { t.start(); }, true, false, true, false,
				10 * Second },
			Step{ "runs again", 4 * Second, nullptr, true, false, true, false, 6 * Second },
			Step{ "pause again", 0, [](Timer& t) { t.pause(); }, true, true, false, false, 6 * Second },
			Step{ "set keeps the flags", 0, [](Timer& t) { t.set(Duration{ 5.0 }); }, true, true, false, false,
				5 * Second },
			Step{ "restart(d) runs from d", Second, [](Timer& t) { t.restart(Duration{ 2.0 }); }, true, false, true,
				false, 2 * Second },
			Step{ "restart(d) runs", Second / 2, nullptr, true, false, true, false, 3 * Second / 2 },
			Step{ "setRemaining on a running timer", 0, [](Timer& t) { t.setRemaining(Duration{ 4.0 }); }, true, false,
				true, false, 4 * Second },
			Step{ "counts from it", Second, nullptr, true, false, true, false, 3 * Second },
			Step{ "restart() runs from the whole duration", 0, [](Timer& t) { t.restart(); }, true, false, true, false,
				2 * Second },
		});
	EXPECT_EQ(timer.duration().count(), 2.0);
	EXPECT_EQ(timer.remaining().count(), 2.0);
	clock.advanceMicrosec(Second / 2);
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
	EXPECT_EQ(timer.us(), 248);
	EXPECT_TRUE(timer.isRunning());
}

TEST(Timer, ReadersAndComparison)
{
	FakeClock clock;
	const Timer timer{ Duration{ 36 * 3600.0 }, false, &clock };
	EXPECT_EQ(timer.d(), 1);
	EXPECT_EQ(timer.dF(), 1.5);
	EXPECT_EQ(timer.h64(), 36);
	EXPECT_EQ(timer.minF(), 36 * 60.0);
	EXPECT_EQ(timer.compare(Duration{ 1.0 }), 1);
	EXPECT_EQ(timer.compare(Duration{ 1e9 }), -1);
	EXPECT_EQ(timer.compare(Duration{ std::nan("") }), 1);
	EXPECT_TRUE(timer > Duration{ 1.0 });

	// A negative or out-of-range duration saturates and never shows below 0.
	EXPECT_EQ(Timer(Duration{ -5.0 }, true, &clock).us(), 0);
	EXPECT_EQ(Timer(Duration{ 1e300 }, false, &clock).us(), std::numeric_limits<int64>::max());
	Timer huge{ Duration{ INFINITY }, true, &clock };
	clock.advanceMicrosec(Second);
	EXPECT_EQ(huge.us(), std::numeric_limits<int64>::max() - Second);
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
