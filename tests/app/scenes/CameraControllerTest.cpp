// The flight camera with a drone placed by hand and a scripted command, on the headless scene harness.
#include <cmath>
#include <memory>
#include <SDL.h>
#include <gtest/gtest.h>
#include "app/scenes/CameraController.hpp"
#include "app/sim/Player.hpp"
#include "app/sim/WindSystem.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/input/CGamepad.hpp"
#include "engine/input/Gamepad.hpp"
#include "support/JoystickTestSupport.hpp"
#include "support/app/SceneHarness.hpp"

using namespace Tarnwick;
using vlk::test::app::SceneTestEngine;

namespace
{
	constexpr vlk::uint8 LBracket = 0xDB, RBracket = 0xDD;

	/// The command a pilot gives pushing the stick forward.
	const vlk::Vec4 Forward{ 0.0, -1.0, 0.0, 0.0 };

	class Camera : public ::testing::Test
	{
	protected:
		Camera()
		{
			controller.targetDrone = drone;
			controller.commandSource = [this] { return command; };
		}

		/// One frame: the clock moves, then the camera.
		void step(const int frames = 1)
		{
			for (int i = 0; i < frames; ++i)
			{
				engine.endFrame();
				controller.Update(vlk::Scene::DeltaTime());
			}
		}

		/// Before the engine, as the program starts them.
		vlk::test::JoystickSession sdl;
		SceneTestEngine engine;
		WindSystem wind;
		CameraController controller;
		std::shared_ptr<Player> drone = std::make_shared<Player>(wind, controller.camera);
		vlk::Vec4 command{ 0.0, 0.0, 0.0, 0.0 };
	};
}

TEST_F(Camera, DrawsAHighDroneLargerAndFartherOutFlooredWhileSteering)
{
	struct Case
	{
		double altitude;
		bool steering;
		double sizeFactor;
		vlk::Vec2 drawPosition;
	};
	// The drone at (10.7, 20.3) with the camera still at the origin.
	const Case cases[] = {
		{ 5.0, false, 1.0, { 10.7, 20.3 } },
		{ 0.0, false, 1.0, { 10.7, 20.3 } },
		{ 205.0, false, 3.0, { 32.1, 60.9 } },
		{ 105.05, false, 2.0005, { 10.7 * 2.0005, 20.3 * 2.0005 } },
		{ 105.05, true, 2.0, { 21.0, 40.0 } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.altitude);
		SCOPED_TRACE(c.steering);
		CameraController fresh;
		fresh.targetDrone = drone;
		fresh.commandSource = [&c] { return c.steering ? Forward : vlk::Vec4{ 0.0, 0.0, 0.0, 0.0 }; };
		drone->position = vlk::Vec2{ 10.7, 20.3 };
		drone->altitude = c.altitude;
		engine.endFrame();
		fresh.Update(vlk::Scene::DeltaTime());
		EXPECT_NEAR(fresh.droneSizeFactor, c.sizeFactor, 1e-12);
		EXPECT_NEAR(fresh.droneDrawPosition.x, c.drawPosition.x, 1e-9);
		EXPECT_NEAR(fresh.droneDrawPosition.y, c.drawPosition.y, 1e-9);
	}
}

TEST_F(Camera, LookAheadEngagesAfterSteeringAndFadesAfterStillness)
{
	// Still from the start: the look-ahead is engaged until more than 1.5 s have passed.
	double still = 0.0;
	while (controller.lookAheadEngaged)
	{
		ASSERT_LE(still, 1.5);
		step();
		still += vlk::Scene::DeltaTime();
	}
	EXPECT_GT(still, 1.5);
	EXPECT_LT(still, 1.5 + 0.02);

	// A short steer does not engage it.
	command = Forward;
	step(30);
	command = vlk::Vec4{ 0.0, 0.0, 0.0, 0.0 };
	step();
	EXPECT_FALSE(controller.lookAheadEngaged);

	// The first frame past 0.8 s of steering does; the timer starts with the frame the steering began.
	command = Forward;
	step();
	double steered = 0.0;
	while (!controller.lookAheadEngaged)
	{
		ASSERT_LE(steered, 0.8);
		step();
		steered += vlk::Scene::DeltaTime();
	}
	EXPECT_GT(steered, 0.8);

	// Engaged, the blend closes 2 % of its gap every frame.
	const double engagedBlend = controller.blend;
	step();
	EXPECT_NEAR(controller.blend, engagedBlend + (1.0 - engagedBlend) * 0.02, 1e-12);
	step(120);
	const double heldBlend = controller.blend;
	EXPECT_GT(heldBlend, 0.9);

	// Still again: after 1.5 s the blend falls by 0.001 a frame.
	command = vlk::Vec4{ 0.0, 0.0, 0.0, 0.0 };
	step(92);
	ASSERT_FALSE(controller.lookAheadEngaged);
	const double fading = controller.blend;
	step(10);
	EXPECT_NEAR(controller.blend, fading - 0.01, 1e-9);
}

TEST_F(Camera, LooksAheadAlongTheNoseAndFurtherInATallerWindow)
{
	// Heading a quarter turn clockwise, forward points along +x.
	drone->heading = std::acos(0.0);
	command = Forward;
	step(60);
	EXPECT_GT(controller.lookAhead.x, 10.0);
	EXPECT_NEAR(controller.lookAhead.y, 0.0, 1e-6);
	EXPECT_NEAR(controller.target.x, drone->position.x + controller.lookAhead.x, 1e-12);

	// The first step from rest is proportional to its aim: its ratio is the window factor.
	drone->heading = 0.0;
	drone->velocity = vlk::Vec4{ 1.0, 0.0, 0.0, 0.0 };
	command = vlk::Vec4{ 0.0, 0.0, 0.0, 0.0 };
	const auto firstStep = [this](const vlk::Point size) {
		engine.setSceneSize(size);
		CameraController fresh;
		fresh.targetDrone = drone;
		fresh.commandSource = [] { return vlk::Vec4{ 0.0, 0.0, 0.0, 0.0 }; };
		engine.endFrame();
		fresh.Update(vlk::Scene::DeltaTime());
		return fresh.lookAhead.x;
	};
	const double at600 = firstStep(vlk::Point{ 800, 600 });
	const double at720 = firstStep(vlk::Point{ 1280, 720 });
	ASSERT_GT(at600, 0.0);
	EXPECT_NEAR(at720 / at600, 1.36, 1e-9);
}

TEST_F(Camera, ZoomKeysWheelAndTheirLimits)
{
	struct Case
	{
		const char* name;
		std::vector<vlk::uint8> keys;
		double targetAltitude;
		double offset;
		double zoomBase;
	};
	const Case cases[] = {
		{ "'[' stops at offset 1, zoom 2", { LBracket }, 200.0, 1.0, 1.01 },
		{ "'[' high up", { LBracket }, 400.0, 1.0, 0.85 },
		{ "']' stops at -0.2", { RBracket }, 200.0, -0.2, 1.01 },
		{ "']' wins over '['", { LBracket, RBracket }, 200.0, -0.2, 1.01 },
		{ "no key", {}, 200.0, 0.0, 1.01 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		CameraController fresh;
		fresh.targetDrone = drone;
		drone->targetAltitude = c.targetAltitude;
		engine.keyboard().held = c.keys;
		for (int i = 0; i < 300; ++i)
		{
			engine.endFrame();
			fresh.Update(vlk::Scene::DeltaTime());
		}
		EXPECT_NEAR(fresh.zoomOffset, c.offset, 1e-12);
		EXPECT_NEAR(fresh.zoomBase, c.zoomBase, 1e-12);
	}
	engine.keyboard().held.clear();

	// One wheel notch adds 5 to the zoom input for a frame.
	drone->targetAltitude = 200.0;
	step();
	const double before = controller.zoomOffset;
	engine.mouse().wheelY = 1.0;
	step();
	engine.mouse().quiet();
	const double after = controller.zoomOffset;
	EXPECT_NEAR(after - before, 1.01 * 5.0 * 1.4 * vlk::Scene::DeltaTime(), 1e-12);
	step();
	EXPECT_EQ(controller.zoomOffset, after) << "and nothing after";
}

TEST_F(Camera, TheShownScaleLagsTheControllersTowardsOne)
{
	struct Case
	{
		double zoomFactor;
		double shown;
	};
	// '[' held at target altitude 200: the controller's zoom is 2.
	const Case cases[] = { { 1.0, 1.92016 }, { 0.25, 0.53992 }, { 0.5, 1.0 } };
	engine.keyboard().held = { LBracket };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.zoomFactor);
		controller.zoomFactor = c.zoomFactor;
		step(600);
		EXPECT_NEAR(controller.camera.getScale(), c.shown, 1e-5);
	}

	// Far below the usual target altitudes the zoom stops at 0.3.
	engine.keyboard().held = { RBracket };
	controller.zoomFactor = 1.0;
	drone->targetAltitude = 1000.0;
	step(600);
	EXPECT_NEAR(controller.zoomBase, 0.37, 1e-12);
	// Unclamped, 0.17 would show below 0.25.
	EXPECT_GT(controller.camera.getScale(), 0.3);
	EXPECT_LT(controller.camera.getScale(), 0.36) << "0.3 shown a little larger";
}

TEST_F(Camera, TheGamepadsTriggerAxisZoomsOutsideItsDeadZone)
{
	auto pad = vlk::test::VirtualDevice::GameController("Virtual Pad");
	// The virtual trigger spans the whole axis; the controller reads it from 0 to 32767.
	const auto pull = [&](const double share) {
		pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, vlk::int16(std::lround(share * 65535.0) - 32768));
		vlk::test::JoystickPass(*vlk::detail::g_engine.load());
		static_cast<vlk::CGamepad&>(*VELKOR_ENGINE(Gamepad)).update();
	};
	// The pass in which the pad arrives does not read its axes yet.
	pull(0.05);
	pull(0.05);
	ASSERT_TRUE(vlk::Gamepad::GetState(0).isConnected());
	ASSERT_NEAR(vlk::Gamepad::GetState(0).axes[2], 0.05, 1e-3);
	step(60);
	EXPECT_EQ(controller.zoomOffset, 0.0);

	// LT pulls the axis up, so it zooms out.
	pull(0.5);
	step();
	EXPECT_NEAR(controller.zoomOffset, -1.01 * 0.5 * 1.4 * vlk::Scene::DeltaTime(), 1e-4);
}

TEST_F(Camera, NearTheEdgeTheLookAheadWeakensAndThePositionCatchesUp)
{
	// Inside, the weight stays at about 1.
	step(30);
	EXPECT_GE(controller.edgeWeight, 1.0);
	EXPECT_LE(controller.edgeWeight, 1.0005 + 1e-12);

	// Far outside the inner view: 0.2 % less per frame, and a shorter smoothing time.
	controller.edgeWeight = 1.0;
	drone->position = vlk::Vec2{ 5000.0, 0.0 };
	const double smoothTime = controller.smoothTime;
	step(10);
	EXPECT_NEAR(controller.edgeWeight, std::pow(0.998, 10), 1e-12);
	EXPECT_LT(controller.smoothTime, smoothTime);

	// In the end the camera centre comes to the drone.
	step(1200);
	EXPECT_NEAR(controller.camera.getCenter().x, 5000.0, 2.0);
	EXPECT_NEAR(controller.camera.getCenter().y, 0.0, 2.0);
}

TEST_F(Camera, ResetKeepsTheZoomFactorAndStartsFromTheCurrentCentre)
{
	drone->position = vlk::Vec2{ 300.0, -200.0 };
	command = Forward;
	engine.keyboard().held = { LBracket };
	step(200);
	controller.zoomFactor = 0.4;
	const vlk::Vec2 center = controller.camera.getCenter();
	ASSERT_NE(controller.zoomOffset, 0.0);
	controller.Reset();
	EXPECT_EQ(controller.zoomFactor, 0.4);
	EXPECT_EQ(controller.target, center);
	EXPECT_EQ(controller.smoothPosition, center);
	EXPECT_EQ(controller.lookAhead, (vlk::Vec2{ 0.0, 0.0 }));
	EXPECT_EQ(controller.zoomOffset, 0.0);
	EXPECT_EQ(controller.zoomBase, 1.0);
	EXPECT_EQ(controller.blend, 0.0);
	EXPECT_EQ(controller.smoothTime, 0.7);
	EXPECT_EQ(controller.edgeWeight, 1.0);
	EXPECT_EQ(controller.droneSizeFactor, 1.0);
	EXPECT_TRUE(controller.lookAheadEngaged);
	EXPECT_FALSE(controller.moving);
	EXPECT_EQ(controller.camera.getCenter(), center) << "the camera itself stays";
}

TEST_F(Camera, WithoutADroneOnlyTheCameraSmooths)
{
	drone.reset();
	controller.camera.setTargetCenter(vlk::Vec2{ 100.0, 0.0 });
	step(60);
	EXPECT_GT(controller.camera.getCenter().x, 90.0);
	EXPECT_EQ(controller.droneSizeFactor, 1.0);
	EXPECT_EQ(controller.zoomBase, 1.0);
}
