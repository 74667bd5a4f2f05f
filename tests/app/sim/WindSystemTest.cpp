// The wind units and their sum on the headless engine, with the scene clock stepped by hand and the generator
// reseeded.
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>
#include "SteppedClock.hpp"
#include "app/sim/WindSystem.hpp"
#include "engine/core/DefaultRNG.hpp"
#include "engine/core/Random.hpp"
#include "engine/geometry2d/Vector3D.hpp"

using namespace Tarnwick;

namespace
{
	// Sets the public fields of WindUnit and WindSystem, calls Update and compares the vectors,
	// accelerations and gust state left behind. The fixture gives each test a fresh engine. Tests
	// that depend on scene time make a SteppedClock inside the test body, so its destructor still
	// finds the engine alive. The seconds given to Update and the scene time are separate inputs:
	// Update does not move the clock, so a test that needs both to advance must also call
	// SteppedClock::Step.
	class Wind : public ::testing::Test
	{
	protected:
		vlk::VelkorEngine engine{ vlk::detail::MakeFactoryTable(1) };
	};

	[[nodiscard]] double Length3(const vlk::Vec4& v)
	{
		return vlk::Vec3{ v.x, v.y, v.z }.length();
	}

	/// A unit that stays at `vector`: no walk (amounts 0) and no decay.
	WindUnit StillUnit(const vlk::Vec4& vector)
	{
		WindUnit unit{ 0.0, 0.0, 10.0 };
		unit.vector = vector;
		unit.damping = 1.0;
		return unit;
	}
}

TEST_F(Wind, FixBlowsFromItsDirectionAtItsLevel)
{
	const test::SteppedClock clock;
	WindUnit unit{ 1.0, 1.0, 9.0 };
	unit.mode = WindUnit::Mode::Fix;
	// The expected values fit x = level * sin(direction) and y = -level * cos(direction). The
	// cosine of the rounded pi / 2 is about 6e-17 and not 0, so y gets a tolerance here, while
	// direction 0 can be compared exactly.
	unit.direction.SetValue(std::numbers::pi / 2);
	unit.level.SetValue(2.0);
	// Kept from before the first Fix update and compared after three of them: Fix mode writes the
	// vector but must leave the walk's acceleration as it was.
	const vlk::Vec4 acceleration = unit.acceleration;
	unit.Update(1.0 / 60);
	EXPECT_DOUBLE_EQ(unit.vector.x, 2.0);
	EXPECT_NEAR(unit.vector.y, 0.0, 1e-15);
	EXPECT_EQ(unit.vector.z, 0.0);
	EXPECT_EQ(unit.vector.w, 0.0);
	unit.direction.SetValue(0.0);
	unit.Update(1.0 / 60);
	EXPECT_EQ(unit.vector, (vlk::Vec4{ 0.0, -2.0, 0.0, 0.0 })) << "direction 0 blows ahead";
	unit.level.SetValue(0.0);
	unit.Update(1.0 / 60);
	EXPECT_EQ(Length3(unit.vector), 0.0);
	EXPECT_EQ(unit.acceleration, acceleration);
}

TEST_F(Wind, TheStartVectorIsEightTimesTheSeededDraws)
{
	vlk::Reseed(1234);
	const WindUnit unit{ 0.5, 3.8, 36.0 };
	// The same seed again makes the three draws below repeat those of the constructor, in the
	// order x, y, z. One more draw in the constructor, or another order, would break the match.
	// With these amounts x and y stay within 0.5 * 8 = 4 and z within 3.8 * 8 = 30.4.
	vlk::Reseed(1234);
	const double r1 = vlk::Random(-1.0, 1.0);
	const double r2 = vlk::Random(-1.0, 1.0);
	const double r3 = vlk::Random(-1.0, 1.0);
	EXPECT_EQ(unit.vector, (vlk::Vec4{ r1 * 0.5 * 8, r2 * 0.5 * 8, r3 * 3.8 * 8, 0.0 }));
	EXPECT_EQ(unit.amountVertical.defaultValue, 3.8);
	EXPECT_EQ(unit.phaseTime.value, 36.0);

	// Arguments outside the ranges are clamped, as value and as default.
	const WindUnit clamped{ 9.0, -1.0, 0.5 };
	EXPECT_EQ(clamped.amountHorizontal.value, 4.0);
	EXPECT_EQ(clamped.amountHorizontal.defaultValue, 4.0);
	EXPECT_EQ(clamped.amountVertical.value, 0.0);
	EXPECT_EQ(clamped.phaseTime.defaultValue, 1.0);

	const WindSystem system;
	// Asserted, not expected, because the lines below index up to units[2].
	ASSERT_EQ(system.units.size(), 3u);
	EXPECT_EQ(system.units[0].damping, 0.995);
	EXPECT_EQ(system.units[1].damping, 0.8);
	EXPECT_EQ(system.units[2].phaseTime.value, 9.0);
	EXPECT_EQ(system.units[1].amountVertical.value, 3.8);
}

TEST_F(Wind, TheStrengthWaveIsZeroAtWholePeriods)
{
	const test::SteppedClock clock;
	WindUnit unit{ 4.0, 4.0, 10.0 };
	const vlk::Vec4 zero{};
	// Each pass steps the clock twice by 5 s, which brings it to the next listed time. The period
	// is the unit's phase time, 10 s.
	for (const double t : { 0.0, 10.0, 20.0 })
	{
		SCOPED_TRACE(t);
		ASSERT_NEAR(vlk::Scene::Time(), t, 1e-9);
		// The update half a period earlier left an acceleration behind. Cleared first, it shows
		// whether the wave adds anything at a whole period.
		unit.acceleration = zero;
		unit.Update(1.0 / 60);
		EXPECT_EQ(unit.acceleration, zero);
		test::SteppedClock::Step(5.0);
		ASSERT_NEAR(vlk::Scene::Time(), t + 5.0, 1e-9);
		unit.Update(1.0 / 60);
		EXPECT_GT(Length3(unit.acceleration), 0.0) << "the walk moves half a period later";
		test::SteppedClock::Step(5.0);
	}
}

TEST_F(Wind, AnAutoUnitNeverExceedsLengthTwenty)
{
	const test::SteppedClock clock;
	vlk::Reseed(7);
	WindUnit unit{ 4.0, 4.0, 1.0 };
	// Without decay the walk can build up to the cap, which the check on `longest` needs.
	unit.damping = 1.0;
	double longest = 0.0;
	for (int step = 0; step < 10000; ++step)
	{
		// Gusts alternate in blocks of 500 steps: steps 0 to 499 are calm, 500 to 999 gusty. Step
		// 1250 gives 1250 / 500 = 2, an even block, so calm.
		unit.gust = (step / 500) % 2 == 1;
		unit.Update(1.0 / 60);
		test::SteppedClock::Step(1.0 / 60);
		ASSERT_LE(Length3(unit.vector), 20.0 + 1e-12) << step;
		longest = std::max(longest, Length3(unit.vector));
		EXPECT_EQ(unit.vector.w, 0.0);
	}
	EXPECT_GT(longest, 19.0) << "the cap is reached and holds";
}

TEST_F(Wind, AutoFixAutoKeepsTheAccelerationAndDisabledUnitsStillWalk)
{
	const test::SteppedClock clock;
	// Two steps bring the clock to 5 s, half of the unit's 10 s period. At time 0 the strength
	// wave is zero and the walk would add no acceleration to compare.
	test::SteppedClock::Step(2.5);
	test::SteppedClock::Step(2.5);
	WindUnit unit{ 2.0, 2.0, 10.0 };
	unit.Update(1.0 / 60);
	const vlk::Vec4 acceleration = unit.acceleration;
	ASSERT_GT(Length3(acceleration), 0.0);
	unit.mode = WindUnit::Mode::Fix;
	unit.Update(1.0 / 60);
	EXPECT_EQ(unit.acceleration, acceleration);
	const vlk::Vec4 fixed = unit.vector;
	unit.mode = WindUnit::Mode::Auto;
	unit.Update(1.0 / 60);
	EXPECT_NE(unit.acceleration, acceleration);
	// The walk goes on from the fixed vector.
	EXPECT_NEAR(unit.vector.y, fixed.y, 0.5);

	WindSystem system;
	system.units.clear();
	system.units.push_back(WindUnit{ 2.0, 2.0, 10.0 });
	// A disabled unit is still updated, so its vector must change, but it must add nothing to the
	// system's sum.
	system.units[0].enabled = false;
	const vlk::Vec4 start = system.units[0].vector;
	system.Update(1.0 / 60);
	EXPECT_NE(system.units[0].vector, start);
	EXPECT_EQ(system.wind, vlk::Vec4{});
}

TEST_F(Wind, UpwardWindIsWeakenedBelowEighty)
{
	const test::SteppedClock clock;
	struct Case
	{
		double z;
		double altitude;
		double expected;
	};
	// The upward cases fit a factor of 0.6 + 0.4 * altitude / 80, held at 1 from 80 up: altitude
	// 40 gives 0.8. Downward wind keeps its full strength at both heights tried.
	const Case cases[] = {
		{ 1.0, 40.0, 0.8 },
		{ 1.0, 0.0, 0.6 },
		{ 1.0, 80.0, 1.0 },
		{ 1.0, 200.0, 1.0 },
		{ -1.0, 0.0, -1.0 },
		{ -1.0, 40.0, -1.0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.altitude);
		WindSystem system;
		system.units.clear();
		// Both units carry the same z, so the sum is twice the weakened value, 1.6 at altitude 40.
		// The horizontal parts add up to (4, -3) at every altitude.
		system.units.push_back(StillUnit({ 3.0, -4.0, c.z, 0.0 }));
		system.units.push_back(StillUnit({ 1.0, 1.0, c.z, 0.0 }));
		system.droneAltitude = c.altitude;
		system.referenceAltitude = c.altitude;
		system.Update(1.0 / 60);
		EXPECT_DOUBLE_EQ(system.wind.z, 2 * c.expected);
		EXPECT_DOUBLE_EQ(system.wind.x, 4.0);
		EXPECT_DOUBLE_EQ(system.wind.y, -3.0);
		EXPECT_EQ(system.wind.w, 0.0);
	}
	WindSystem empty;
	empty.units.clear();
	empty.Update(1.0 / 60);
	EXPECT_EQ(empty.wind, vlk::Vec4{});
}

TEST_F(Wind, AGustStartsAfterAHundredSecondsAtRestAndLastsAboutTen)
{
	const test::SteppedClock clock;
	WindSystem system;
	int startedIn = 0;
	int frame = 0;
	// 0.1 s frames: 1001 frames bring the clock to 100.1 s.
	while (!system.gustActive && frame < 1100)
	{
		test::SteppedClock::Step(0.1);
		// The limit of 1100 frames ends the loop even if no gust starts; `startedIn` then stays 0
		// and the check below fails.
		++frame;
		system.Update(0.1);
		for (const WindUnit& unit : system.units)
		{
			ASSERT_EQ(unit.gust, system.gustActive);
		}
		startedIn = system.gustActive ? frame : 0;
	}
	EXPECT_EQ(startedIn, 1001);
	// The accumulator fits 10 per second at rest: 100.1 s give 1001. Frame 1000 reaches only about
	// 1000, which does not yet start a gust.
	EXPECT_NEAR(system.gustAccumulator, 1001.0, 1e-6);

	// Counting down by 100 per second: inactive again after about 10 s, with the new reference.
	system.dronePosition = vlk::Vec2{ 30.0, 40.0 };
	system.droneAltitude = 150.0;
	int endedAfter = 0;
	while (system.gustActive && endedAfter < 200)
	{
		test::SteppedClock::Step(0.1);
		system.Update(0.1);
		++endedAfter;
	}
	// 100 per second is 10 per 0.1 s frame, so 1001 runs out in the 101st frame. One frame either
	// way is left for rounding.
	EXPECT_GE(endedAfter, 100);
	EXPECT_LE(endedAfter, 102);
	EXPECT_EQ(system.gustAccumulator, 0.0);
	EXPECT_EQ(system.referencePosition, (vlk::Vec2{ 30.0, 40.0 }));
	EXPECT_EQ(system.referenceAltitude, 150.0);
	EXPECT_NEAR(system.referenceTime, vlk::Scene::Time(), 1e-12);
	for (const WindUnit& unit : system.units)
	{
		EXPECT_FALSE(unit.gust);
	}
	// Travel counts too: 10000 units away starts the next one at once.
	system.dronePosition = vlk::Vec2{ 30.0, 10040.1 };
	// No time passes here, so only distance can start the gust: the drone is 10040.1 - 40 =
	// 10000.1 units from the reference taken when the last gust ended.
	test::SteppedClock::Step(0.0);
	system.Update(0.0);
	EXPECT_TRUE(system.gustActive);
}
