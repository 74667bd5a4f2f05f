#include <gtest/gtest.h>
#include <cmath>
#include "engine/core/Optional.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Periodic.hpp"

using namespace vlk;

TEST(SmoothDamp, NeverPassesTheTargetNorGivesNaN)
{
	const double deltaTimes[] = { 0.0, 1e-6, 0.001, 1.0 / 60, 0.1, 0.5, 1.0, 3.0, 10.0 };
	const double smoothTimes[] = { 0.01, 0.05, 0.1, 0.3, 1.0, 2.0 };
	const double targets[] = { -100.0, -1.0, 0.0, 1.0, 100.0 };
	const Optional<double> maxSpeeds[] = { none, 0.5, 10.0 };
	for (const double target : targets)
	{
		for (const double smoothTime : smoothTimes)
		{
			for (const Optional<double>& maxSpeed : maxSpeeds)
			{
				// Follow the approach frame by frame, from both sides of the target.
				for (const double start : { target - 7.0, target + 7.0, target })
				{
					double current = start;
					double velocity = 0.0;
					for (const double dt : deltaTimes)
					{
						for (int step = 0; step < 20; ++step)
						{
							const double before = current;
							current = Math::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, dt);
							ASSERT_FALSE(std::isnan(current) || std::isnan(velocity)) << smoothTime << " " << dt;
							if (before <= target)
							{
								ASSERT_LE(current, target) << before << " " << smoothTime << " " << dt;
							}
							else
							{
								ASSERT_GE(current, target) << before << " " << smoothTime << " " << dt;
							}
						}
					}
				}
			}
		}
	}
}

TEST(SmoothDamp, ZeroTimeStepAtTheTargetKeepsVelocityZero)
{
	double velocity = 0.0;
	EXPECT_EQ(Math::SmoothDamp(3.0, 3.0, velocity, 0.2, none, 0.0), 3.0);
	EXPECT_EQ(velocity, 0.0);
	// The next frame, towards a greater target, moves normally.
	const double next = Math::SmoothDamp(3.0, 5.0, velocity, 0.2, none, 1.0 / 60);
	EXPECT_GT(next, 3.0);
	EXPECT_LT(next, 5.0);
	EXPECT_GT(velocity, 0.0);
}

TEST(SmoothDamp, MaxSpeedLimitsTheChange)
{
	// maxSpeed 1 and smoothTime 0.5: the change considered is at most 0.5, whatever the step.
	for (const double dt : { 0.01, 0.1, 1.0, 10.0, 1000.0 })
	{
		double velocity = 0.0;
		const double next = Math::SmoothDamp(0.0, 10.0, velocity, 0.5, 1.0, dt);
		EXPECT_GT(next, 0.0) << dt;
		EXPECT_LE(next, 0.5) << dt;
	}
	// A negative maxSpeed counts as 0: nothing moves.
	double velocity = 0.0;
	EXPECT_EQ(Math::SmoothDamp(0.0, 10.0, velocity, 0.5, -3.0, 0.1), 0.0);
}

TEST(SmoothDamp, FollowsTheCriticallyDampedStep)
{
	// One step computed by hand: omega = 4, x = 0.4, k = 1 / (1 + 0.4 + 0.0768 + 0.01504).
	double velocity = 1.0;
	const double result = Math::SmoothDamp(0.0, 2.0, velocity, 0.5, none, 0.1);
	const double k = 1.0 / (1.0 + 0.4 + 0.48 * 0.16 + 0.235 * 0.064);
	const double temp = (1.0 + 4.0 * -2.0) * 0.1;
	EXPECT_DOUBLE_EQ(velocity, (1.0 - 4.0 * temp) * k);
	EXPECT_DOUBLE_EQ(result, 2.0 + (-2.0 + temp) * k);
}

TEST(SmoothDamp, NonPositiveSmoothTimeGivesTheTarget)
{
	for (const double smoothTime : { 0.0, -1.0, std::nan("") })
	{
		double velocity = 5.0;
		EXPECT_EQ(Math::SmoothDamp(0.0, 4.0, velocity, smoothTime, none, 0.1), 4.0);
		EXPECT_EQ(velocity, 0.0);
	}
}

TEST(Damp, ApproachesExponentially)
{
	EXPECT_DOUBLE_EQ(Math::Damp(0.0, 10.0, 2.0, 0.5), 10.0 * (1.0 - std::exp(-1.0)));
	EXPECT_EQ(Math::Damp(3.0, 10.0, 2.0, 0.0), 3.0);
	EXPECT_DOUBLE_EQ(Math::Damp(10.0, 0.0, 1.0, 1e6), 0.0);
	EXPECT_EQ(Math::Pow(2.0, 10.0), 1024.0);
	EXPECT_EQ(Math::Pow(9.0, 0.5), 3.0);
}

TEST(EaseInOutCubic, KeyPoints)
{
	EXPECT_EQ(EaseInOutCubic(0.0), 0.0);
	EXPECT_EQ(EaseInOutCubic(0.5), 0.5);
	EXPECT_EQ(EaseInOutCubic(1.0), 1.0);
	EXPECT_DOUBLE_EQ(EaseInOutCubic(0.25), 0.0625);
	EXPECT_DOUBLE_EQ(EaseInOutCubic(0.75), 0.9375);
	EXPECT_DOUBLE_EQ(EaseInOutCubic(2.0), 5.0); // not clamped: 0.5 * (1 - (-2)^3) + 0.5
}

TEST(Periodic, WaveformsOverOnePeriod)
{
	using Wave = double (*)(double, double);
	struct Case
	{
		const char* name;
		Wave wave;
		double atQuarters[4]; // t = 0, p/4, p/2, 3p/4
		double atMinusQuarter; // t = -p/4
	};
	const Case cases[] = {
		{ "Sine0_1", Periodic::Sine0_1, { 0.5, 1.0, 0.5, 0.0 }, 0.0 },
		{ "Sine1_1", Periodic::Sine1_1, { 0.0, 1.0, 0.0, -1.0 }, -1.0 },
		{ "Square0_1", Periodic::Square0_1, { 1.0, 1.0, 0.0, 0.0 }, 1.0 },
		{ "Square1_1", Periodic::Square1_1, { 1.0, 1.0, -1.0, -1.0 }, 1.0 },
		{ "Triangle0_1", Periodic::Triangle0_1, { 0.0, 0.5, 1.0, 0.5 }, -0.5 },
		{ "Triangle1_1", Periodic::Triangle1_1, { -1.0, 0.0, 1.0, 0.0 }, -2.0 },
		{ "Sawtooth0_1", Periodic::Sawtooth0_1, { 0.0, 0.25, 0.5, 0.75 }, -0.25 },
		{ "Sawtooth1_1", Periodic::Sawtooth1_1, { -1.0, -0.5, 0.0, 0.5 }, -1.5 },
		{ "Jump0_1", Periodic::Jump0_1, { 0.0, 0.75, 1.0, 0.75 }, -1.25 },
		{ "Jump1_1", Periodic::Jump1_1, { -1.0, 0.5, 1.0, 0.5 }, -3.5 },
	};
	for (const double p : { 2.0, 0.8 })
	{
		for (const Case& c : cases)
		{
			for (int i = 0; i < 4; ++i)
			{
				EXPECT_NEAR(c.wave(p, p * i / 4.0), c.atQuarters[i], 1e-12) << c.name << " p=" << p << " i=" << i;
			}
			// fmod keeps the sign of t, so negative times run below the 0 ... p range.
			EXPECT_NEAR(c.wave(p, -p / 4.0), c.atMinusQuarter, 1e-12) << c.name << " p=" << p;
			EXPECT_NEAR(c.wave(p, p * 5.25), c.wave(p, p * 0.25), 1e-12) << c.name;
		}
	}
	EXPECT_EQ(Periodic::Triangle0_1(Duration{ 2.0 }, 0.5), Periodic::Triangle0_1(2.0, 0.5));
	EXPECT_TRUE(std::isnan(Periodic::Sawtooth0_1(0.0, 1.0)));
}

TEST(Periodic, SquareIsHalfOpen)
{
	for (const double t : { 0.0, 0.25, 0.5, 0.999999 })
	{
		EXPECT_EQ(Periodic::Square0_1(2.0, t), 1.0) << t;
	}
	for (const double t : { 1.0, 1.5, 1.999999 })
	{
		EXPECT_EQ(Periodic::Square0_1(2.0, t), 0.0) << t;
	}
	EXPECT_EQ(Periodic::Square0_1(Duration{ 2.0 }, 1.0), 0.0);
}
