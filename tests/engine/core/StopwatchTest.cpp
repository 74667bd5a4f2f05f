/*
 * Drives Stopwatch, VariableSpeedStopwatch and, for one reader, Timer with a FakeClock, so that
 * time moves only when a test advances it and readings can be compared exactly. Longer scenarios
 * are tables of Step rows run in order by RunSteps; the state carries over from row to row, so
 * inserting or moving a row changes what the later ones must expect. The remaining tests cover
 * unit conversion, narrowing to int32, comparison, and durations or speeds outside the usable
 * range.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>
#include "FakeClock.hpp"
#include "engine/core/Stopwatch.hpp"
#include "engine/core/Timer.hpp"
#include "engine/core/VariableSpeedStopwatch.hpp"

using namespace vlk;

namespace
{
	constexpr int64 Second = 1000000;

	// One row of a scenario: advance the clock, run the operation, then check the state. The flags
	// and the time are those expected after the operation.
	template <class Watch>
	struct Step
	{
		const char* what;
		int64 advanceUs; // clock step before the operation
		// May be null, for a row that only lets time pass and reads.
		std::function<void(Watch&)> operation;
		bool started, paused, running;
		int64 expectedUs;
	};

	// The clock moves before the operation, so a pause after an advance of 2 s includes those 2 s
	// in the reading, while a restart or reset drops them. The checks do not stop the run, so
	// after one bad row the later rows may fail as well.
	template <class Watch>
	void RunSteps(Watch& watch, FakeClock& clock, const std::vector<Step<Watch>>& steps)
	{
		for (const Step<Watch>& step : steps)
		{
			clock.advanceMicrosec(step.advanceUs);
			if (step.operation)
			{
				step.operation(watch);
			}
			EXPECT_EQ(watch.isStarted(), step.started) << step.what;
			EXPECT_EQ(watch.isPaused(), step.paused) << step.what;
			EXPECT_EQ(watch.isRunning(), step.running) << step.what;
			EXPECT_EQ(watch.us(), step.expectedUs) << step.what;
		}
	}
}

// A paused stopwatch still counts as started; running means started and not paused. pause and
// resume therefore do nothing to a fresh one, and start serves both to begin and to continue. When
// start is called on a running stopwatch the time goes on: 1999 us plus the next 1000 us reads
// 2999.
TEST(Stopwatch, FlagRulesAndReadings)
{
	FakeClock clock;
	Stopwatch watch{ false, &clock };
	using S = Step<Stopwatch>;
	RunSteps(watch, clock,
		{
			S{ "fresh", 0, nullptr, false, false, false, 0 },
			S{ "never started stays 0", 5000, nullptr, false, false, false, 0 },
			S{ "pause of a fresh one keeps it unstarted", 0, [](Stopwatch& w) { w.pause(); }, false, false, false, 0 },
			S{ "resume needs a started one", 0, [](Stopwatch& w) { w.resume(); }, false, false, false, 0 },
			S{ "start", 0, [](Stopwatch& w) { w.start(); }, true, false, true, 0 },
			S{ "runs", 1999, nullptr, true, false, true, 1999 },
			S{ "start on a running one keeps its start time", 1000, [](Stopwatch& w) { w.start(); }, true, false, true,
				2999 },
			S{ "pause", 0, [](Stopwatch& w) { w.pause(); }, true, true, false, 2999 },
			S{ "held while paused", 5000, nullptr, true, true, false, 2999 },
			S{ "resume", 0, [](Stopwatch& w) { w.resume(); }, true, false, true, 2999 },
			S{ "resume on a running one changes nothing", 1, [](Stopwatch& w) { w.resume(); }, true, false, true,
				3000 },
			S{ "reset", 10, [](Stopwatch& w) { w.reset(); }, false, false, false, 0 },
			S{ "reset one starts with start", 7, [](Stopwatch& w) { w.start(); }, true, false, true, 0 },
			S{ "from 0 again", 10, nullptr, true, false, true, 10 },
			S{ "restart", 10, [](Stopwatch& w) { w.restart(); }, true, false, true, 0 },
			S{ "restart runs", 5, nullptr, true, false, true, 5 },
			S{ "pause again", 0, [](Stopwatch& w) { w.pause(); }, true, true, false, 5 },
			S{ "start continues a paused one", 100, [](Stopwatch& w) { w.start(); }, true, false, true, 5 },
			S{ "set runs from the given time", 3, [](Stopwatch& w) { w.set(Duration{ 2.0 }); }, true, false, true,
				2 * Second },
			S{ "after set", Second, nullptr, true, false, true, 3 * Second },
		});
	EXPECT_EQ(watch.ms(), 3000);
	EXPECT_EQ(watch.s(), 3);
	EXPECT_EQ(watch.elapsed().count(), 3.0);
}

TEST(Stopwatch, MadeFromADuration)
{
	FakeClock clock;
	// Made from a duration without starting, the stopwatch is started and paused rather than
	// fresh, so it holds 5 s instead of reading 0.
	Stopwatch watch{ Duration{ 5.0 }, false, &clock };
	using S = Step<Stopwatch>;
	RunSteps(watch, clock,
		{
			S{ "started and paused at 5 s", 0, nullptr, true, true, false, 5 * Second },
			S{ "holds until started", Second, nullptr, true, true, false, 5 * Second },
			S{ "start continues from 5 s", 0, [](Stopwatch& w) { w.start(); }, true, false, true, 5 * Second },
			S{ "runs", Second, nullptr, true, false, true, 6 * Second },
		});

	Stopwatch running{ Duration{ 1.5 }, true, &clock };
	clock.advanceMicrosec(500000);
	EXPECT_TRUE(running.isRunning());
	EXPECT_EQ(running.ms(), 2000);

	Stopwatch fresh{ true, &clock };
	clock.advanceMicrosec(1999);
	// Whole units are truncated, not rounded: 1999 us reads as 1 ms, and only the floating-point
	// reader shows 1.999.
	EXPECT_EQ(fresh.ms(), 1);
	EXPECT_EQ(fresh.msF(), 1.999);

	// set on a fresh stopwatch leaves it running from the given time.
	Stopwatch unstarted{ false, &clock };
	unstarted.set(Duration{ 1.0 });
	EXPECT_TRUE(unstarted.isRunning());
	clock.advanceMicrosec(Second);
	EXPECT_EQ(unstarted.s(), 2);
}

TEST(Stopwatch, UnitReaders)
{
	FakeClock clock;
	// 36 hours is 1.5 days, so d() shows truncation and dF() the fraction. The quarter second adds
	// 250 ms, which the second, minute and hour counts drop.
	const Stopwatch watch{ Duration{ 36 * 3600.0 + 0.25 }, false, &clock };
	EXPECT_EQ(watch.d(), 1);
	EXPECT_EQ(watch.d64(), 1);
	EXPECT_DOUBLE_EQ(watch.dF(), 1.5 + 0.25 / 86400);
	EXPECT_EQ(watch.h(), 36);
	EXPECT_EQ(watch.min64(), 36 * 60);
	EXPECT_EQ(watch.s64(), 36 * 3600);
	EXPECT_EQ(watch.ms64(), 36 * 3600 * 1000LL + 250);
	EXPECT_EQ(watch.us64(), (36 * 3600 * 1000LL + 250) * 1000);
	// Exact equality holds because 129600250000 us is far below 2^53, so the count converts to
	// double without loss. The day and hour forms involve fractions that are not exact in binary
	// and use the tolerant comparison.
	EXPECT_EQ(watch.usF(), static_cast<double>(watch.us64()));
	EXPECT_DOUBLE_EQ(watch.hF(), 36.0 + 0.25 / 3600);

	// The int32 readers keep the low 32 bits of the int64 ones.
	const Stopwatch long_{ Duration{ 3e6 }, false, &clock };
	EXPECT_EQ(long_.ms64(), 3000000000LL);
	// 3000000000 is above the int32 maximum and reads as 3000000000 - 2^32 = -1294967296.
	EXPECT_EQ(long_.ms(), static_cast<int32>(3000000000LL));
}

// us() and ms() are the int32 forms, the low 32 bits of us64() and ms64(), for both stopwatches; a timer's us()
// is its whole remaining count.
TEST(Stopwatch, Int32ReadersKeepTheLow32Bits)
{
	static_assert(std::is_same_v<decltype(Stopwatch{}.us()), int32>);
	static_assert(std::is_same_v<decltype(Stopwatch{}.ms()), int32>);
	static_assert(std::is_same_v<decltype(VariableSpeedStopwatch{}.us()), int32>);
	static_assert(std::is_same_v<decltype(Timer{}.us()), int64>);
	struct Case
	{
		int64 elapsedUs;
		int32 us;
		int32 ms;
	};
	// The microsecond and millisecond readers wrap at different times. At 2^31 us the first turns
	// negative while the second still reads 2147483. At 2^31 * 1000 us it is the other way round:
	// the microsecond count is a multiple of 2^32 and reads 0, and the millisecond count is 2^31
	// and reads as the int32 minimum.
	const Case cases[] = {
		{ 0, 0, 0 },
		{ 2147483647, 2147483647, 2147483 },
		{ 2147483648, -2147483648, 2147483 },
		{ 4294967296 + 5, 5, 4294967 },
		{ 2147483648000, 0, -2147483648 },
		{ 3000000000000 + 1, 2112827393, -1294967296 },
	};
	for (const Case& c : cases)
	{
		FakeClock clock;
		Stopwatch watch{ true, &clock };
		// No speed is given, and the same readings as the plain stopwatch are expected, so the
		// default speed has to be 1.
		VariableSpeedStopwatch scaled{ true, &clock };
		clock.advanceMicrosec(c.elapsedUs);
		EXPECT_EQ(watch.us64(), c.elapsedUs);
		EXPECT_EQ(watch.us(), c.us) << c.elapsedUs;
		EXPECT_EQ(watch.ms(), c.ms) << c.elapsedUs;
		EXPECT_EQ(scaled.us(), c.us) << c.elapsedUs;
		EXPECT_EQ(scaled.ms(), c.ms) << c.elapsedUs;

		// 1e7 s is longer than the largest case, about 3e6 s, so each remaining time fits within
		// the timer's duration. The check compares the two readers with each other, so rounding in
		// the division to seconds does not matter.
		Timer timer{ Duration{ 1e7 }, false, &clock };
		timer.setRemaining(Duration{ static_cast<double>(c.elapsedUs) / 1e6 });
		EXPECT_EQ(timer.us(), timer.us64()) << c.elapsedUs;
	}
}

TEST(Stopwatch, ComparesWithADuration)
{
	FakeClock clock;
	const Stopwatch watch{ Duration{ 2.0 }, false, &clock };
	EXPECT_EQ(watch.compare(Duration{ 3.0 }), -1);
	EXPECT_EQ(watch.compare(Duration{ 1.0 }), 1);
	EXPECT_EQ(watch.compare(Duration{ 2.0 }), 0);
	// NaN is neither greater nor equal, so compare gives 1, yet operator< against NaN is false as
	// for plain doubles.
	EXPECT_EQ(watch.compare(Duration{ std::nan("") }), 1);
	EXPECT_TRUE(watch < Duration{ 3.0 });
	EXPECT_TRUE(watch >= Duration{ 2.0 });
	EXPECT_TRUE(watch == Duration{ 2.0 });
	EXPECT_TRUE(Duration{ 1.0 } < watch);
	EXPECT_FALSE(watch < Duration{ std::nan("") });
}

TEST(Stopwatch, OutOfRangeDurationsSaturate)
{
	FakeClock clock;
	constexpr int64 Max = std::numeric_limits<int64>::max();
	constexpr int64 Min = std::numeric_limits<int64>::min();
	struct Case
	{
		double seconds;
		int64 expected;
	};
	// Converting a double outside the int64 range to an integer is undefined in C++, so the limits
	// have to be applied before the cast. 1e300 s and infinity give the maximum, minus infinity
	// the minimum and NaN 0. An ordinary negative time is kept: -1.5 s plus 1 s of running reads
	// -500000 us.
	for (const Case c : { Case{ 1e300, Max }, Case{ INFINITY, Max }, Case{ -INFINITY, Min }, Case{ std::nan(""), 0 },
			 Case{ -1.5, -1500000 } })
	{
		Stopwatch watch{ Duration{ c.seconds }, true, &clock };
		clock.advanceMicrosec(Second);
		// Running on from the upper limit stays there instead of wrapping.
		EXPECT_EQ(watch.us64(), (c.expected == Max) ? Max : c.expected + Second) << c.seconds;
	}
}

TEST(VariableSpeedStopwatch, IntegratesAtTheSpeedInForce)
{
	FakeClock clock;
	VariableSpeedStopwatch watch{ 2.0, false, &clock };
	using S = Step<VariableSpeedStopwatch>;
	// Each stretch counts at the speed that held during it: 1 s at 2 gives 2 s, 1 s at 0.5 adds
	// 0.5 s, and 2 s more before the pause add 1 s, which makes 3.5 s. setSpeed must bank the time
	// so far before it changes the factor, or the past would be rescaled too. The speed 4 set
	// while paused outlives reset, restart and set: the last quarter second adds a full second.
	RunSteps(watch, clock,
		{
			S{ "fresh", 0, nullptr, false, false, false, 0 },
			S{ "start", Second, [](VariableSpeedStopwatch& w) { w.start(); }, true, false, true, 0 },
			S{ "speed 2 for 1 s", Second, nullptr, true, false, true, 2 * Second },
			S{ "setSpeed keeps the time so far", 0, [](VariableSpeedStopwatch& w) { w.setSpeed(0.5); }, true, false,
				true, 2 * Second },
			S{ "then half speed", Second, nullptr, true, false, true, 2 * Second + Second / 2 },
			S{ "the same speed changes nothing", 0, [](VariableSpeedStopwatch& w) { w.setSpeed(0.5); }, true, false,
				true, 2 * Second + Second / 2 },
			S{ "pause", 2 * Second, [](VariableSpeedStopwatch& w) { w.pause(); }, true, true, false,
				3 * Second + Second / 2 },
			S{ "held", 5 * Second, nullptr, true, true, false, 3 * Second + Second / 2 },
			S{ "setSpeed while paused", 0, [](VariableSpeedStopwatch& w) { w.setSpeed(4.0); }, true, true, false,
				3 * Second + Second / 2 },
			S{ "resume at the new speed", 0, [](VariableSpeedStopwatch& w) { w.resume(); }, true, false, true,
				3 * Second + Second / 2 },
			S{ "runs", Second / 4, nullptr, true, false, true, 4 * Second + Second / 2 },
			S{ "reset", 0, [](VariableSpeedStopwatch& w) { w.reset(); }, false, false, false, 0 },
			S{ "restart", Second, [](VariableSpeedStopwatch& w) { w.restart(); }, true, false, true, 0 },
			S{ "set", Second / 4, [](VariableSpeedStopwatch& w) { w.set(Duration{ 1.0 }); }, true, false, true,
				Second },
			S{ "after set", Second / 4, nullptr, true, false, true, 2 * Second },
		});
	EXPECT_EQ(watch.getSpeed(), 4.0);
	EXPECT_EQ(watch.elapsed().count(), 2.0);
}

TEST(VariableSpeedStopwatch, ReadsInNanoseconds)
{
	FakeClock clock;
	VariableSpeedStopwatch watch{ Duration{ 5.0 }, 3.0, false, &clock };
	EXPECT_TRUE(watch.isPaused());
	EXPECT_EQ(watch.s(), 5);
	// The stopwatch is still paused, so this microsecond must not show in the reading.
	clock.advanceNanosec(1000);
	EXPECT_EQ(watch.us(), 5 * Second);
	watch.start();
	clock.advanceNanosec(1001); // 3003 ns at speed 3
	EXPECT_EQ(watch.us64(), 5 * Second + 3);
	// The fraction survives because time is kept in nanoseconds: 3003 ns is 3 whole microseconds
	// for us64() and 3.003 for usF().
	EXPECT_EQ(watch.usF(), 5.0 * Second + 3.003);
	EXPECT_EQ(watch.ms64(), 5000);

	// Reading in between does not change the total beyond truncation of each piece.
	VariableSpeedStopwatch once{ 1.5, true, &clock };
	VariableSpeedStopwatch often{ 1.5, true, &clock };
	for (int i = 0; i < 10; ++i)
	{
		clock.advanceNanosec(100);
		(void)often.us();
	}
	// Each 100 ns step is exactly 150 ns at speed 1.5, so nothing is truncated and both read 1.5
	// us.
	EXPECT_EQ(once.usF(), often.usF());

	VariableSpeedStopwatch day{ Duration{ 36 * 3600.0 }, 1.0, false, &clock };
	EXPECT_EQ(day.d(), 1);
	EXPECT_EQ(day.dF(), 1.5);
	EXPECT_EQ(day.compare(Duration{ 36 * 3600.0 }), 0);
}

TEST(VariableSpeedStopwatch, NaNSpeedStopsTheClockWithoutCrash)
{
	FakeClock clock;
	VariableSpeedStopwatch watch{ std::nan(""), true, &clock };
	clock.advanceMicrosec(Second);
	// Time that passes at a NaN speed counts as 0, and setSpeed then carries on from there, so the
	// next second reads as exactly one second.
	EXPECT_EQ(watch.us(), 0);
	watch.setSpeed(1.0);
	clock.advanceMicrosec(Second);
	EXPECT_EQ(watch.us(), Second);
	VariableSpeedStopwatch huge{ 1e300, true, &clock };
	clock.advanceMicrosec(Second);
	// The product is held at the int64 maximum in nanoseconds, so the microsecond reading is that
	// maximum divided by 1000.
	EXPECT_EQ(huge.us64(), std::numeric_limits<int64>::max() / 1000);
}
