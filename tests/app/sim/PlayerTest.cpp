// The flight model's scenarios at 60 Hz with the default parameters, no wind and a fresh drone each.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "SteppedClock.hpp"
#include "app/core/SoundEffectManager.hpp"
#include "app/sim/Player.hpp"
#include "app/sim/WindSystem.hpp"
#include "engine/render/2d/Camera2D.hpp"

using namespace Tarnwick;

namespace
{
	constexpr double PlayerFrame = 1.0 / 60.0;

	// Flies one drone with a command the tests can change between frames. The command's x and y
	// steer horizontally with negative y as forward, z climbs or sinks, and w yaws.
	class Flight : public ::testing::Test
	{
	protected:
		Flight()
		{
			// The sound manager is a singleton that outlives the fixture, so instances left by an
			// earlier test are dropped before this one starts.
			SoundEffectManager::GetInstance().instances.clear();
			wind.units.clear();
			// The lambda reads the member each time it is called, so assigning command takes
			// effect on the next update without setting the source again.
			drone.commandSource = [this] { return command; };
		}

		// The destructor body runs before the members are destroyed, so the sound instances go
		// while the engine still exists.
		~Flight() override { SoundEffectManager::GetInstance().instances.clear(); }

		/// One frame: the clock moves, then the drone.
		void step(const double dt = PlayerFrame)
		{
			// The clock has to move first, because DeltaTime is read for the drone straight
			// afterwards.
			test::SteppedClock::Step(dt);
			drone.Update(vlk::Scene::DeltaTime());
		}

		vlk::VelkorEngine engine{ vlk::detail::MakeFactoryTable(1) };
		test::SteppedClock clock;
		WindSystem wind;
		vlk::Camera2D camera{ vlk::Vec2{ 0.0, 0.0 }, 1.0, vlk::CameraControl::None_ };
		Player drone{ wind, camera };
		vlk::Vec4 command;
	};
}

TEST_F(Flight, HoverFromTheStartSettlesAtTwoHundred)
{
	EXPECT_EQ(drone.gravity, -9.8);
	// The extremes start far outside the flight's range, so the first frame replaces both. The
	// frame numbers pin down when the dip and the overshoot happen as well as how large they are.
	double minimum = 1e9;
	int minimumIn = 0;
	double peak = -1e9;
	int peakIn = 0;
	for (int update = 1; update <= 600; ++update)
	{
		step();
		if (update == 1)
		{
			EXPECT_NEAR(drone.altitude, 191.18, 1e-9);
		}
		if (drone.altitude < minimum)
		{
			minimum = drone.altitude;
			minimumIn = update;
		}
		// The search for the overshoot ends before frame 100; from frame 110 the altitude must
		// stay within half a unit of 200.
		if (update < 100 && drone.altitude > peak)
		{
			peak = drone.altitude;
			peakIn = update;
		}
		if (update >= 110)
		{
			ASSERT_NEAR(drone.altitude, 200.0, 0.5) << update;
		}
	}
	EXPECT_NEAR(minimum, 153.632, 1e-3);
	EXPECT_EQ(minimumIn, 10);
	EXPECT_NEAR(peak, 215.477, 1e-3);
	EXPECT_EQ(peakIn, 38);
	// At rest the lift cancels the gravity of -9.8.
	EXPECT_NEAR(drone.lift, 9.8, 1e-3);
	EXPECT_EQ(drone.groundState, GroundState::Airborne);
}

TEST_F(Flight, FullForwardRisesToItsForceAndTerminalSpeed)
{
	command = vlk::Vec4{ 0.0, -1.0, 0.0, 0.0 };
	// The force builds up gradually: it gains about 0.0067, 0.0152 and 0.0193 in the first three
	// frames.
	const double early[] = { -0.0066689, -0.0218977, -0.0412162 };
	for (int update = 1; update <= 900; ++update)
	{
		step();
		if (update <= 3)
		{
			EXPECT_NEAR(drone.force.y, early[update - 1], 1e-7) << update;
		}
	}
	// After 15 seconds the force has levelled off below the bound of 1 that a full command allows.
	EXPECT_DOUBLE_EQ(drone.force.y, -0.75);
	EXPECT_NEAR(drone.velocity.y, -18.3059, 1e-4);
	EXPECT_NEAR(drone.velocity.x, 0.0, 1e-12);
}

TEST_F(Flight, TheForceIsBoundedByTheSquareOfTheCommand)
{
	// Half a command is bounded at 0.5 * 0.5 = 0.25 with its sign kept. The check runs in every
	// frame, so a brief overshoot fails too; 1e-15 allows for rounding.
	command = vlk::Vec4{ 0.0, -0.5, 0.0, 0.0 };
	for (int update = 0; update < 120; ++update)
	{
		step();
		ASSERT_GE(drone.force.y, -0.25 - 1e-15);
	}
	EXPECT_NEAR(drone.force.y, -0.25, 1e-12);

	// A setting of 100 at 1/60 s gives the 1.67 that the bound has to cut.
	drone.horizontal.SetValue(100.0);
	command = vlk::Vec4{ 0.0, -1.0, 0.0, 0.0 };
	for (int update = 0; update < 120; ++update)
	{
		step();
	}
	EXPECT_EQ(drone.force.y, -1.0) << "1.67 per frame is bounded at 1";
}

TEST_F(Flight, FullYawTurnsAtItsTerminalRate)
{
	command = vlk::Vec4{ 0.0, 0.0, 0.0, 1.0 };
	for (int update = 0; update < 600; ++update)
	{
		step();
	}
	EXPECT_NEAR(drone.velocity.w, 0.0795490, 1e-7);
	// More than 10 radians is over one full turn, so the heading accumulates without wrapping.
	EXPECT_GT(drone.heading, 10.0);
}

TEST_F(Flight, DescentSinkLandingMotorStopTakeOffAndReset)
{
	// Five seconds of hover settle the altitude, so the descent starts from a steady state.
	for (int update = 0; update < 300; ++update)
	{
		step();
	}
	command = vlk::Vec4{ 0.0, 0.0, -1.0, 0.0 };
	// Zero means not seen yet, which works because the frames count from 1. Each event is recorded
	// the first time it occurs.
	int fastIn = 0;
	int sinkIn = 0;
	int landedIn = 0;
	int stoppedIn = 0;
	for (int update = 1; update <= 120; ++update)
	{
		// Kept from before the step to measure the fall within this one frame.
		const double before = drone.altitude;
		step();
		if (fastIn == 0 && drone.altitude - before < -3.2)
		{
			fastIn = update;
			EXPECT_NEAR(drone.altitude, 162.5503, 1e-4);
		}
		if (sinkIn == 0 && drone.sinkState == 3)
		{
			sinkIn = update;
		}
		if (landedIn == 0 && drone.groundState == GroundState::Landed)
		{
			landedIn = update;
			// The altitude rests on the ground height of 5.0 while the target lies below it: 5 *
			// 0.93 = 4.65, and one frame later 4.65 * 0.93 = 4.3245, where it stays.
			EXPECT_NEAR(drone.targetAltitude, 4.65, 1e-3);
			EXPECT_EQ(drone.motorState, MotorState::Stopping);
			EXPECT_EQ(drone.altitude, 5.0);
		}
		if (update == 64)
		{
			EXPECT_NEAR(drone.targetAltitude, 4.3245, 1e-4);
		}
		if (stoppedIn == 0 && drone.motorState == MotorState::Stopped)
		{
			stoppedIn = update;
		}
	}
	EXPECT_EQ(fastIn, 23);
	EXPECT_EQ(sinkIn, 54);
	EXPECT_EQ(landedIn, 63);
	// The motor needs 14 frames from touchdown at 63 to a full stop.
	EXPECT_EQ(stoppedIn, 77);
	EXPECT_NEAR(drone.targetAltitude, 4.3245, 1e-4);
	EXPECT_NEAR(drone.lift, -0.006755, 1e-6);

	// Take-off: the lift grows by a third per frame, the motor runs from the second frame.
	command = vlk::Vec4{ 0.0, 0.0, 1.0, 0.0 };
	// The climb starts from the landed lift: -0.00676 + 0.32658 = 0.31982.
	const double lifts[] = { 0.31982, 0.64640, 0.97298 };
	int takingOffIn = 0;
	for (int update = 1; update <= 40; ++update)
	{
		step();
		if (update <= 3)
		{
			EXPECT_NEAR(drone.lift, lifts[update - 1], 1e-5) << update;
		}
		if (update == 1)
		{
			EXPECT_EQ(drone.motorState, MotorState::Stopped);
		}
		if (update == 2)
		{
			EXPECT_EQ(drone.motorState, MotorState::Running);
		}
		if (takingOffIn == 0 && drone.altitude > 5.0)
		{
			takingOffIn = update;
			EXPECT_EQ(drone.groundState, GroundState::TakingOff);
			EXPECT_EQ(drone.motorState, MotorState::Ready);
		}
	}
	EXPECT_EQ(takingOffIn, 31);
}

TEST_F(Flight, ResetWhileLandedKeepsTheLandedLift)
{
	for (int update = 0; update < 300; ++update)
	{
		step();
	}
	command = vlk::Vec4{ 0.0, 0.0, -1.0, 0.0 };
	// Ninety frames are enough, since the motor stops 77 frames into the descent.
	for (int update = 0; update < 90; ++update)
	{
		step();
	}
	ASSERT_EQ(drone.motorState, MotorState::Stopped);
	const double lift = drone.lift;
	// A changed tuning value shows that Reset restores the flight state but leaves the settings
	// alone.
	drone.horizontal.SetValue(80.0);
	drone.Reset();
	EXPECT_EQ(drone.altitude, 200.0);
	EXPECT_EQ(drone.targetAltitude, 200.0);
	EXPECT_EQ(drone.position, (vlk::Vec2{ 0.0, 0.0 }));
	EXPECT_EQ(drone.groundState, GroundState::Airborne);
	EXPECT_EQ(drone.motorState, MotorState::Ready);
	EXPECT_EQ(drone.lift, lift);
	EXPECT_NEAR(drone.lift, -0.006755, 1e-6);
	EXPECT_EQ(drone.horizontal.value, 80.0);
	EXPECT_EQ(drone.velocity, vlk::Vec4{});
	EXPECT_EQ(drone.stateDelta, vlk::Vec4{});
}

TEST_F(Flight, WindPushesOnlyWhileAirborneAndFramesOfZeroAndATenthStayFinite)
{
	wind.wind = vlk::Vec4{ 3.0, -2.0, 1.0, 0.0 };
	// Updates the drone directly with a frame time, so the scene clock does not move here.
	drone.Update(PlayerFrame);
	EXPECT_EQ(drone.wind, wind.wind);
	EXPECT_EQ(wind.dronePosition, (vlk::Vec2{ 0.0, 0.0 }));
	EXPECT_EQ(wind.droneAltitude, 200.0);
	// One frame adds a hundredth of the wind's 3.0; drag applied afterwards would leave less than
	// 0.03.
	EXPECT_DOUBLE_EQ(drone.velocity.x, 0.03) << "the wind comes after the drag";
	command = vlk::Vec4{ 0.7, -0.7, 1.0, -1.0 };
	drone.size.SetValue(0.0);
	drone.weight.SetValue(5.0);
	// Zero-length frames would expose a division by the frame time, and the jumps to 0.1 s test
	// large steps next to them.
	for (const double dt : { 0.0, 0.1, 0.0, 1.0 / 144, 0.1 })
	{
		step(dt);
		for (const double v : { drone.position.x, drone.position.y, drone.altitude, drone.heading, drone.lift,
				 drone.velocity.x, drone.smoothedInput.x, drone.smoothedYaw })
		{
			ASSERT_TRUE(std::isfinite(v)) << dt;
		}
	}
	EXPECT_EQ(drone.size.value, 0.6) << "clamped, so the drag stays";
}
