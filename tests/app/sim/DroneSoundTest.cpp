// The drone's sound step against the process's sound-effect manager, with the generated files on an offline mixer.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "../core/OfflineSoundEngine.hpp"
#include "SteppedClock.hpp"
#include "app/core/SoundEffectManager.hpp"
#include "app/sim/Player.hpp"
#include "app/sim/WindSystem.hpp"
#include "engine/core/engine/AudioAsset.hpp"
#include "engine/render/2d/Camera2D.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "support/RenderDoubles.hpp"

using namespace Tarnwick;
using Id = SoundEffectId;
using State = SoundEffectState;

namespace
{
	// Runs a Player's sound step against the shared SoundEffectManager and checks which sounds it
	// requests, their level and pan, and the sound state it keeps. One frame() steps the clock,
	// then the manager, then the drone, so a sound requested by the drone meets its first manager
	// update a frame later. Tests steer by assigning command, which the drone reads through
	// commandSource. The manager is a singleton whose instances outlive a test, hence the clearing
	// before and after each one.
	constexpr double SoundFrame = 1.0 / 60.0;

	class DroneSound : public ::testing::Test
	{
	protected:
		DroneSound()
		{
			manager.instances.clear();
			manager.RegisterAssets();
			wind.units.clear();
			drone.commandSource = [this] { return command; };
		}

		~DroneSound() override
		{
			// The instances go before the assets are unregistered, and both before the engine,
			// since a destructor's body runs ahead of its members' destruction.
			manager.instances.clear();
			vlk::AudioAsset::UnregisterAll();
		}

		/// One application frame: the sound effects, then the drone.
		void frame(const int count = 1)
		{
			for (int i = 0; i < count; ++i)
			{
				test::SteppedClock::Step(SoundFrame);
				manager.Update(SoundFrame);
				drone.Update(SoundFrame);
			}
		}

		// Compares the owner as well as the id, because the manager also holds sounds that do not
		// belong to the drone, such as the wind loops.
		[[nodiscard]] std::vector<const SoundEffectInstance*> owned(const Id id) const
		{
			std::vector<const SoundEffectInstance*> found;
			for (const SoundEffectInstance& instance : manager.instances)
			{
				if (instance.owner == drone.soundOwner && instance.id == id)
				{
					found.push_back(&instance);
				}
			}
			return found;
		}

		[[nodiscard]] std::vector<Id> ownedIds() const
		{
			std::vector<Id> ids;
			for (const SoundEffectInstance& instance : manager.instances)
			{
				if (instance.owner == drone.soundOwner)
				{
					ids.push_back(instance.id);
				}
			}
			return ids;
		}

		// Owner 0 marks a sound without an owner; the wind loops are looked up this way. Returns
		// null when there is none.
		[[nodiscard]] const SoundEffectInstance* unowned(const Id id) const
		{
			for (const SoundEffectInstance& instance : manager.instances)
			{
				if (instance.owner == 0 && instance.id == id)
				{
					return &instance;
				}
			}
			return nullptr;
		}

		/// The render doubles' renderer reports an 800 x 600 scene.
		test::OfflineSoundEngine engine{ [](vlk::VelkorEngine::FactoryTable& table) {
			table[vlk::IVelkorRenderer::EngineSlot] = []() -> vlk::IVelkorComponent* {
				return static_cast<vlk::IVelkorRenderer*>(new vlk::test::FakeRenderer);
			};
		} };
		test::SteppedClock clock;
		SoundEffectManager& manager = SoundEffectManager::GetInstance();
		WindSystem wind;
		vlk::Camera2D camera{ vlk::Vec2{ 0.0, 0.0 }, 1.0, vlk::CameraControl::None_ };
		// wind and camera must be declared before the drone, which is built from them and goes on
		// following them: tests move the camera later and expect the pan to change.
		Player drone{ wind, camera };
		vlk::Vec4 command;
	};
}

TEST_F(DroneSound, HoverPlaysTheNormalLoopAndAClimbSwitchesToTheRiseSounds)
{
	frame(60);
	EXPECT_EQ(drone.sound.state, 1);
	EXPECT_EQ(ownedIds(), (std::vector<Id>{ Id::SE_DroneNormal_L }));
	ASSERT_NE(unowned(Id::SE_Wind_L), nullptr);
	ASSERT_NE(unowned(Id::SE_WindAmbient_L), nullptr);
	EXPECT_EQ(unowned(Id::SE_Wind_L)->volume, 0.0) << "no wind";
	const SoundEffectInstance* hover = owned(Id::SE_DroneNormal_L).front();
	ASSERT_TRUE(hover->audio);
	EXPECT_TRUE(hover->audio->isPlaying());

	command = vlk::Vec4{ 0.0, 0.0, 1.0, 0.0 };
	int riseAudioIn = 0;
	int riseStarts = 0;
	for (int update = 1; update <= 60; ++update)
	{
		// A start shows as growth in the number of instances, so one that lingers from an earlier
		// frame is not counted again.
		const std::size_t before = owned(Id::SE_DroneRiseStart).size();
		frame();
		riseStarts += (owned(Id::SE_DroneRiseStart).size() > before) ? 1 : 0;
		const auto loops = owned(Id::SE_DroneRiseLoop_L);
		// Only the first update that finds audio is kept: the loop's instance can exist before its
		// audio does, while its delay runs.
		if (riseAudioIn == 0 && !loops.empty() && loops.front()->audio)
		{
			riseAudioIn = update;
		}
	}
	EXPECT_EQ(drone.sound.state, 2);
	EXPECT_EQ(riseStarts, 1);
	// Requested in update 1 with delay 0.7: 42 frames of waiting, the audio in the manager step after.
	EXPECT_GE(riseAudioIn, 43);
	EXPECT_LE(riseAudioIn, 44);
	const auto normal = owned(Id::SE_DroneNormal_L);
	// The old loop may be fading, stopped or already removed by now, so all three are accepted.
	EXPECT_TRUE(normal.empty() || normal.front()->state == State::Stopping || normal.front()->state == State::Stopped);
}

TEST_F(DroneSound, OneTurnSoundPerYawPressAndTheMovingSpeedSetOnce)
{
	frame(30);
	command = vlk::Vec4{ 0.0, 0.0, 0.0, 1.0 };
	int turns = 0;
	// Runs frames under whatever command is set and adds the turn sounds that begin. It also
	// serves for the release, where the count must not rise.
	const auto press = [&](const int frames) {
		for (int i = 0; i < frames; ++i)
		{
			const std::size_t before = owned(Id::SE_DroneRotation).size();
			frame();
			turns += (owned(Id::SE_DroneRotation).size() > before) ? 1 : 0;
		}
	};
	press(30);
	EXPECT_EQ(turns, 1);
	// A zero yaw ends the press; the opposite yaw after it counts as a new one.
	command = vlk::Vec4{};
	press(10);
	command = vlk::Vec4{ 0.0, 0.0, 0.0, -1.0 };
	press(10);
	EXPECT_EQ(turns, 2);

	command = vlk::Vec4{ 0.5, -0.5, 0.0, 0.0 };
	frame();
	const SoundEffectInstance* hover = owned(Id::SE_DroneNormal_L).front();
	ASSERT_TRUE(hover->audio);
	EXPECT_EQ(hover->audio->getSpeed(), 1.025);
	// Set once per change, not every frame.
	hover->audio->setSpeed(1.0);
	// The command is unchanged, so the 1.0 set by hand must survive; a drone that wrote its speed
	// every frame would bring back 1.025.
	frame(3);
	EXPECT_EQ(hover->audio->getSpeed(), 1.0);
	command = vlk::Vec4{};
	// Put back by hand, so that the 1.0 read next can only come from the drone's reaction to
	// stopping.
	hover->audio->setSpeed(1.025);
	frame();
	EXPECT_EQ(hover->audio->getSpeed(), 1.0);

	// The length of (30, 40) is 50, which gives the volume 0.5. The z of 5 must not count: it
	// would make the length about 50.25.
	wind.wind = vlk::Vec4{ 30.0, 40.0, 5.0, 0.0 };
	frame(8);
	EXPECT_DOUBLE_EQ(unowned(Id::SE_Wind_L)->volume, 0.5);
	EXPECT_DOUBLE_EQ(unowned(Id::SE_WindAmbient_L)->volume, 0.5);
}

TEST_F(DroneSound, LevelAndPanFollowAltitudeZoomAndPlaceOnScreen)
{
	ASSERT_EQ(vlk::Graphics2D::GetRenderTargetSize(), (vlk::Point{ 800, 600 }));
	struct Case
	{
		double altitude;
		double x;
		double level;
		double pan;
	};
	const Case cases[] = {
		{ 400.0, 0.0, 0.8, 0.0 },
		{ 5.0, 0.0, 0.355625, 0.0 },
		{ 200.0, 400.0, 0.575, 1.5 },
		{ 200.0, -200.0, 0.575, -0.75 },
	};
	camera.setCenter(vlk::Vec2{ 100.0, 0.0 });
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.altitude);
		drone.altitude = c.altitude;
		// c.x is measured from the view's centre, so the camera's 100 is added; a pan taken from
		// the world position alone would fail.
		drone.position = vlk::Vec2{ c.x + 100.0, 0.0 };
		// Called directly instead of through frame(), so that no flight step moves the drone off
		// the altitude and position just set.
		drone.UpdateSound(SoundFrame);
		EXPECT_DOUBLE_EQ(drone.sound.loopRequest.volume, c.level);
		EXPECT_DOUBLE_EQ(drone.sound.loopRequest.panOffset, c.pan);
		// The values must reach the instances that already exist, not only the request.
		for (const SoundEffectInstance& instance : manager.instances)
		{
			if (instance.owner == drone.soundOwner)
			{
				EXPECT_DOUBLE_EQ(instance.volume, c.level);
				EXPECT_DOUBLE_EQ(instance.panOffset, c.pan);
			}
		}
	}
	// A closer zoom: the view is half as wide, so the same place pans twice as far and sounds louder.
	camera.setScale(2.0);
	// At scale 2 the view is 400 wide, so 300 - 100 = 200 is its edge and pans by 1.5. The level
	// is 0.5 above the 0.8 expected at this altitude and scale 1.
	drone.altitude = 400.0;
	drone.position = vlk::Vec2{ 300.0, 0.0 };
	drone.UpdateSound(SoundFrame);
	EXPECT_DOUBLE_EQ(drone.sound.loopRequest.panOffset, 1.5);
	EXPECT_DOUBLE_EQ(drone.sound.loopRequest.volume, 1.3);
}

TEST(DroneSoundWithoutAScene, AZeroSizedTargetPansToTheCentre)
{
	const test::OfflineSoundEngine engine;
	// Without the fixture the shared manager is cleared by hand, here and at the end.
	SoundEffectManager::GetInstance().instances.clear();
	WindSystem wind;
	const vlk::Camera2D camera{ vlk::Vec2{ 0.0, 0.0 }, 1.0, vlk::CameraControl::None_ };
	Player drone{ wind, camera };
	// The headless scene is 0 x 0, and no render target is ever set there.
	ASSERT_EQ(vlk::Graphics2D::GetRenderTargetSize(), (vlk::Point{ 0, 0 }));
	// Dividing by a width of 0 would give infinity for this place and NaN for the exact centre
	// below, so both are tried.
	drone.position = vlk::Vec2{ 50.0, 0.0 };
	drone.UpdateSound(SoundFrame);
	EXPECT_EQ(drone.sound.loopRequest.panOffset, 0.0);
	drone.position = vlk::Vec2{ 0.0, 0.0 };
	drone.UpdateSound(SoundFrame);
	EXPECT_EQ(drone.sound.loopRequest.panOffset, 0.0);
	SoundEffectManager::GetInstance().instances.clear();
}

TEST_F(DroneSound, TheStateFollowsLandingGroundRestartLiftOffAndReset)
{
	frame(300);
	command = vlk::Vec4{ 0.0, 0.0, -1.0, 0.0 };
	std::vector<vlk::int32> states;
	int landingSounds = 0;
	for (int update = 0; update < 120; ++update)
	{
		const std::size_t before = owned(Id::SE_DroneLanding).size();
		frame();
		landingSounds += (owned(Id::SE_DroneLanding).size() > before) ? 1 : 0;
		// Notes changes only, so the list shows the order of the states and not how long each
		// lasted.
		if (states.empty() || states.back() != drone.sound.state)
		{
			states.push_back(drone.sound.state);
		}
		// Between touching down and the motor's stop the state must still be 3; 4 may only follow
		// once this phase is over.
		if (drone.groundState == GroundState::Landed && drone.motorState == MotorState::Stopping)
		{
			ASSERT_EQ(drone.sound.state, 3) << "touching down keeps the airborne state";
		}
	}
	EXPECT_EQ(states, (std::vector<vlk::int32>{ 3, 4 }));
	EXPECT_EQ(landingSounds, 1);

	command = vlk::Vec4{ 0.0, 0.0, 1.0, 0.0 };
	states.clear();
	for (int update = 0; update < 60; ++update)
	{
		frame();
		if (states.empty() || states.back() != drone.sound.state)
		{
			states.push_back(drone.sound.state);
		}
	}
	// The list opens with 4 because the first frame of the climb command still ends in the
	// grounded state; 2 is the state of a climb in the air.
	EXPECT_EQ(states, (std::vector<vlk::int32>{ 4, 5, 6, 2 }));

	drone.Reset();
	for (const SoundEffectInstance& instance : manager.instances)
	{
		// The wind loops are named by id because they carry owner 0 and the owner check would miss
		// them.
		if (instance.owner == drone.soundOwner || instance.id == Id::SE_Wind_L || instance.id == Id::SE_WindAmbient_L)
		{
			EXPECT_NE(instance.state, State::Playing) << int(instance.id);
		}
	}
	ASSERT_NE(unowned(Id::SE_Wind_L), nullptr);
	// Reset does not remove the loop at once: it is still found, stopping with a negative fade
	// rate.
	EXPECT_EQ(unowned(Id::SE_Wind_L)->state, State::Stopping);
	EXPECT_EQ(unowned(Id::SE_Wind_L)->fadeRate, -1.0);
	EXPECT_EQ(drone.sound.state, 2) << "the sound state itself is kept";
}
