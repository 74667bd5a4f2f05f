#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "engine/render/FramePacer.hpp"

namespace vlk
{
	namespace
	{
		// A clock that only moves when the pacer sleeps, or when the test says a frame took time.
		struct FakeTime
		{
			double now = 1000.0;

			std::vector<double> sleeps;

			[[nodiscard]] FramePacer pacer()
			{
				return FramePacer{ [this] { return now; },
					[this](const double s) {
						sleeps.push_back(s);
						now += s;
					} };
			}
		};

		constexpr double Period = (1.0 / 60.0);
	}

	TEST(FramePacer, PacesToDeadlinesWithoutDrift)
	{
		FakeTime time;
		FramePacer pacer = time.pacer();
		const double start = time.now;
		pacer.pace(true, 60.0);
		EXPECT_TRUE(time.sleeps.empty()) << "the first present sets the deadline to now";

		// Frames of irregular length never move the deadline grid while they fit into a period.
		const double work[] = { 0.001, 0.010, 0.016, 0.0, 0.005 };
		for (int frame = 1; frame <= 600; ++frame)
		{
			time.now += work[frame % 5];
			pacer.pace(true, 60.0);
			ASSERT_NEAR(time.now, start + (frame * Period), 1e-9) << "frame " << frame;
		}
		EXPECT_NEAR(time.now - start, 10.0, 1e-9);
	}

	TEST(FramePacer, LateFrameMovesTheDeadlineInsteadOfCatchingUp)
	{
		FakeTime time;
		FramePacer pacer = time.pacer();
		pacer.pace(true, 60.0);
		time.now += 0.1;
		const std::size_t sleepsBefore = time.sleeps.size();
		pacer.pace(true, 60.0);
		EXPECT_EQ(time.sleeps.size(), sleepsBefore) << "a late frame does not sleep";
		const double late = time.now;
		pacer.pace(true, 60.0);
		EXPECT_NEAR(time.now, late + Period, 1e-9) << "the next frame is one period after the late one";
	}

	TEST(FramePacer, NeverSleepsWithVSyncOff)
	{
		FakeTime time;
		FramePacer pacer = time.pacer();
		for (int i = 0; i < 100; ++i)
		{
			pacer.pace(false, 60.0);
		}
		EXPECT_TRUE(time.sleeps.empty());

		// Turning it on again starts a fresh deadline instead of sleeping off the time spent unpaced.
		pacer.pace(true, 60.0);
		EXPECT_TRUE(time.sleeps.empty());
	}

	TEST(FramePacer, UnknownRateMeansSixtyHertz)
	{
		for (const double rate : { 0.0, -1.0 })
		{
			FakeTime time;
			FramePacer pacer = time.pacer();
			pacer.pace(true, rate);
			pacer.pace(true, rate);
			ASSERT_EQ(time.sleeps.size(), 1u);
			EXPECT_NEAR(time.sleeps[0], Period, 1e-12) << "rate " << rate;
		}

		FakeTime time;
		FramePacer pacer = time.pacer();
		pacer.pace(true, 144.0);
		pacer.pace(true, 144.0);
		ASSERT_EQ(time.sleeps.size(), 1u);
		EXPECT_NEAR(time.sleeps[0], 1.0 / 144.0, 1e-12);
	}
}
