#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include "engine/core/Optional.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Periodic.hpp"
#include "engine/core/engine/CScene.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"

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

TEST(UnsignedGCD, KnownDivisors)
{
	constexpr uint64 Max = std::numeric_limits<uint64>::max();
	struct Case
	{
		uint64 a, b, gcd;
	};
	const Case cases[] = {
		{ 0, 0, 0 },
		{ 0, 7, 7 },
		{ 7, 0, 7 },
		{ 12, 18, 6 },
		{ 18, 12, 6 },
		{ 17, 17, 17 },
		{ 1, Max, 1 },
		{ Max, Max, Max },
		{ uint64{ 1 } << 63, uint64{ 1 } << 62, uint64{ 1 } << 62 },
		{ uint64{ 3 } << 40, uint64{ 5 } << 41, uint64{ 1 } << 40 },
		// 2^64 - 1 = (2^32 - 1)(2^32 + 1) = 3 * 5 * 17 * 257 * 65537 * 6700417.
		{ Max, (uint64{ 1 } << 32) + 1, (uint64{ 1 } << 32) + 1 },
		{ Max, 3 * 257 * 1024, 3 * 257 },
		// The largest prime below 2^64 and a power of two; two neighbouring Fibonacci numbers.
		{ 18446744073709551557u, uint64{ 1 } << 63, 1 },
		{ 7540113804746346429u, 12200160415121876738u, 1 },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(Math::UnsignedGCD(c.a, c.b), c.gcd) << c.a << ", " << c.b;
	}
	static_assert(Math::UnsignedGCD(1071, 462) == 21, "usable in constant expressions");
}

TEST(UnsignedGCD, AgreesWithTheLibraryOnRandomPairs)
{
	std::mt19937_64 words{ 88 };
	for (int i = 0; i < 20000; ++i)
	{
		// A shared factor, and magnitudes of every size.
		const uint64 common = words() >> (words() % 64);
		const uint64 a = (words() >> (i % 64)) * (common | 1);
		const uint64 b = (words() >> ((i * 7) % 64)) * (common | 1);
		ASSERT_EQ(Math::UnsignedGCD(a, b), std::gcd(a, b)) << a << ", " << b;
	}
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

namespace
{
	uint64 g_steppedNanosec = 0;

	uint64 SteppedNanosec()
	{
		return g_steppedNanosec;
	}

	/// A headless engine whose scene clock moves only when told: frame 1 has delta 0, then each step's seconds.
	class SteppedSceneClock
	{
	public:
		SteppedSceneClock()
			: m_engine{ detail::MakeFactoryTable(1) }
		{
			g_steppedNanosec = 1'000'000'000;
			static_cast<CScene*>(VELKOR_ENGINE(Scene))->setClockFunction(&SteppedNanosec);
			VELKOR_ENGINE(Scene)->update();
		}

		static void Step(const uint64 nanosec)
		{
			g_steppedNanosec += nanosec;
			VELKOR_ENGINE(Scene)->update();
		}

	private:
		VelkorEngine m_engine;
	};
}

TEST(SmoothDampVector, EachComponentFollowsTheScalarFormWhileTheLimitIsLoose)
{
	// Far from the target, moving towards it: neither the limit nor the overshoot test bites.
	const Vec4 start{ 10.0, -4.0, 2.5, 0.5 };
	const Vec4 target{ 0.0, 3.0, -1.0, 7.0 };
	Vec4 current4 = start;
	Vec4 velocity4;
	Vec3 current3{ start.x, start.y, start.z };
	Vec3 velocity3;
	Vec2 current2{ start.x, start.y };
	Vec2 velocity2;
	double scalar[4] = { start.x, start.y, start.z, start.w };
	double velocity[4] = {};
	const double targets[4] = { target.x, target.y, target.z, target.w };
	for (int frame = 0; frame < 20; ++frame)
	{
		const double dt = (frame % 3 == 0) ? 1.0 / 144.0 : 1.0 / 60.0;
		current4 = Math::SmoothDamp(current4, target, velocity4, 0.3, 1000.0, dt);
		current3 = Math::SmoothDamp(current3, Vec3{ target.x, target.y, target.z }, velocity3, 0.3, 1000.0, dt);
		current2 = Math::SmoothDamp(current2, Vec2{ target.x, target.y }, velocity2, 0.3, none, dt);
		for (int i = 0; i < 4; ++i)
		{
			scalar[i] = Math::SmoothDamp(scalar[i], targets[i], velocity[i], 0.3, none, dt);
		}
		const double components[4] = { current4.x, current4.y, current4.z, current4.w };
		for (int i = 0; i < 4; ++i)
		{
			ASSERT_NEAR(components[i], scalar[i], 1e-12 * std::max(1.0, std::abs(scalar[i]))) << frame << " " << i;
		}
		ASSERT_NEAR(current3.z, scalar[2], 1e-12);
		ASSERT_NEAR(current2.x, scalar[0], 1e-12);
		ASSERT_NEAR(velocity2.y, velocity[1], 1e-12);
	}
	// The damping is under way, not done.
	EXPECT_GT(current4.x, 0.5);
}

TEST(SmoothDampVector, TheLimitShortensTheWholeChangeAndKeepsItsDirection)
{
	// A change of (30, 40) limited to length 0.2 x 1: the step is the scalar form's step with the change
	// (0.12, 0.16) on each axis, so both axes move in the ratio 3 : 4.
	Vec2 velocity;
	const Vec2 current{ 30.0, 40.0 };
	const Vec2 next = Math::SmoothDamp(current, Vec2{ 0.0, 0.0 }, velocity, 1.0, 0.2, 1.0 / 60.0);
	const Vec2 moved = current - next;
	EXPECT_GT(moved.x, 0.0);
	EXPECT_NEAR(moved.y / moved.x, 4.0 / 3.0, 1e-9);
	double vx = 0.0;
	const double x = Math::SmoothDamp(0.12, 0.0, vx, 1.0, none, 1.0 / 60.0);
	EXPECT_NEAR(moved.x, 0.12 - x, 1e-12);
	EXPECT_NEAR(velocity.x, vx, 1e-12);
	// Only the length counts: a change already shorter than the limit is left alone.
	Vec3 v3;
	Vec3 free3;
	EXPECT_EQ(Math::SmoothDamp(Vec3{ 0.1, 0.0, 0.1 }, Vec3{}, v3, 1.0, 0.2, 0.01),
		Math::SmoothDamp(Vec3{ 0.1, 0.0, 0.1 }, Vec3{}, free3, 1.0, none, 0.01));
}

TEST(SmoothDampVector, AStepPastTheTargetByTheDotProductStopsThere)
{
	struct Case
	{
		const char* name;
		Vec2 current;
		Vec2 velocity;
		double deltaTime;
	};
	const Case cases[] = {
		// A large velocity towards the target carries the step across it.
		{ "carried across", { 1.0, 1.0 }, { -500.0, -500.0 }, 1.0 / 60.0 },
		// Per axis x would pass the target and y not; the whole step still points past it.
		{ "one axis across", { 1.0, 0.0 }, { -300.0, 1.0 }, 1.0 / 60.0 },
		{ "long step", { 5.0, -3.0 }, { -400.0, 300.0 }, 0.1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Vec2 velocity = c.velocity;
		const Vec2 result = Math::SmoothDamp(c.current, Vec2{ 0.0, 0.0 }, velocity, 0.1, none, c.deltaTime);
		EXPECT_EQ(result, (Vec2{ 0.0, 0.0 }));
		EXPECT_EQ(velocity, (Vec2{ 0.0, 0.0 }));
	}
	// At the target with no time passing, nothing moves and nothing becomes NaN.
	Vec4 velocity;
	EXPECT_EQ(Math::SmoothDamp(Vec4{ 1, 2, 3, 4 }, Vec4{ 1, 2, 3, 4 }, velocity, 0.2, 1.0, 0.0), (Vec4{ 1, 2, 3, 4 }));
	EXPECT_EQ(velocity, Vec4{});
	// A smooth time of 0 gives the target at once.
	Vec3 v3{ 9.0, 9.0, 9.0 };
	EXPECT_EQ(Math::SmoothDamp(Vec3{ 1, 1, 1 }, Vec3{ 2, 2, 2 }, v3, 0.0, none, 0.1), (Vec3{ 2, 2, 2 }));
	EXPECT_EQ(v3, Vec3{});
}

TEST(DampVector, OneFactorForEveryComponent)
{
	const Vec4 a{ 1.0, -2.0, 3.0, 100.0 };
	const Vec4 b{ 5.0, 6.0, -7.0, 100.0 };
	const Vec4 d = Math::Damp(a, b, 4.0, 0.05);
	EXPECT_DOUBLE_EQ(d.x, Math::Damp(1.0, 5.0, 4.0, 0.05));
	EXPECT_DOUBLE_EQ(d.y, Math::Damp(-2.0, 6.0, 4.0, 0.05));
	EXPECT_DOUBLE_EQ(d.z, Math::Damp(3.0, -7.0, 4.0, 0.05));
	EXPECT_EQ(d.w, 100.0);
	EXPECT_EQ(Math::Damp(Vec2{ 1, 2 }, Vec2{ 3, 4 }, 2.0, 0.0), (Vec2{ 1, 2 }));
	const Vec3 far = Math::Damp(Vec3{ 0, 0, 0 }, Vec3{ 1, 2, 3 }, 1000.0, 1.0);
	EXPECT_EQ(far, (Vec3{ 1, 2, 3 }));
}

TEST(MotionDefaults, TheSceneClockGivesTheTimeStepAndTheTime)
{
	const SteppedSceneClock clock;
	SteppedSceneClock::Step(25'000'000);
	ASSERT_DOUBLE_EQ(Scene::DeltaTime(), 0.025);

	Vec2 v1;
	Vec2 v2;
	EXPECT_EQ(
		Math::SmoothDamp(Vec2{ 3, 4 }, Vec2{}, v1, 0.5), Math::SmoothDamp(Vec2{ 3, 4 }, Vec2{}, v2, 0.5, none, 0.025));
	EXPECT_EQ(v1, v2);
	double s1 = 0.0;
	double s2 = 0.0;
	EXPECT_EQ(Math::SmoothDamp(3.0, 0.0, s1, 0.5), Math::SmoothDamp(3.0, 0.0, s2, 0.5, none, 0.025));
	EXPECT_EQ(Math::Damp(Vec3{ 1, 1, 1 }, Vec3{}, 3.0), Math::Damp(Vec3{ 1, 1, 1 }, Vec3{}, 3.0, 0.025));
	EXPECT_EQ(Math::Damp(1.0, 0.0, 3.0), Math::Damp(1.0, 0.0, 3.0, 0.025));

	SteppedSceneClock::Step(1'500'000'000);
	SteppedSceneClock::Step(75'000'000);
	// Time 0.025 + 0.1 (the capped stall) + 0.075 = 0.2: a quarter into a period of 0.8 is half way up.
	ASSERT_NEAR(Scene::Time(), 0.2, 1e-12);
	EXPECT_NEAR(Periodic::Triangle0_1(0.8), 0.5, 1e-12);
	EXPECT_EQ(Periodic::Triangle0_1(0.8), Periodic::Triangle0_1(0.8, Scene::Time()));
	EXPECT_EQ(Periodic::Sine1_1(Duration{ 0.8 }), Periodic::Sine1_1(0.8, Scene::Time()));
}
