// The flight scene on its own, on the headless scene harness at exactly 60 frames a second, with scripted commands.
#include <algorithm>
#include <cmath>
#include <set>
#include <memory>
#include <vector>
#include <gtest/gtest.h>
#include "app/core/SoundEffectManager.hpp"
#include "app/scenes/MainScene.hpp"
#include "app/ui/UI.hpp"
#include "app/sim/DroneInput.hpp"
#include "app/sim/Player.hpp"
#include "engine/core/DefaultRNG.hpp"
#include "engine/core/engine/Scene.hpp"
#include "support/app/SceneHarness.hpp"

using namespace Tarnwick;
using vlk::test::app::SceneTestEngine;
namespace slot = vlk::test::app::slot;
using Mode = Input::DroneControllMode;

namespace
{
	/// addTexturedQuad: quad (8), uv (4), colour (4).
	constexpr int TexturedQuad = 34;

	constexpr vlk::uint8 KeyC = 0x43, KeyR = 0x52, KeyTab = 0x09;

	/// The frame in which the title is done and the drone first moves.
	constexpr int TitleDoneFrame = 283;

	// The scene gets a null manager, so a test steps it by hand through frame() and reads its
	// state directly. The sound list, the frame time cap and the control mode are global and
	// outlive a test; constructor and destructor between them put all three back to known values.
	class FlightScene : public ::testing::Test
	{
	protected:
		FlightScene()
		{
			// The sound manager is a singleton, so sounds left by an earlier test would otherwise
			// add to what CountOf() finds.
			SoundEffectManager::GetInstance().instances.clear();
			context->config = std::make_shared<AppConfig>();
			// The clock steps a little more than 1/60 s and the cap cuts it to exactly 1/60.
			vlk::Scene::SetMaxDeltaTime(1.0 / 60.0);
			scene = std::make_unique<MainScene>(MainScene::InitData{ U"MainScene", context, nullptr });
			// The engine's first frame has no time.
			engine.endFrame();
		}

		~FlightScene() override
		{
			// The scene goes first, while the engine, the context and the shortened time cap it
			// ran with are still in place.
			scene.reset();
			vlk::Scene::SetMaxDeltaTime(vlk::Scene::DefaultMaxDeltaTime);
			SoundEffectManager::GetInstance().instances.clear();
			Input::CurrentControllMode = Mode::Mode1;
		}

		/// One scene frame: update and draw; the keys that went up count for this frame only.
		void frame(const bool draw = true)
		{
			// The clock moves before the update, so the update already sees this frame's step.
			// Clearing the calls next means that after frame() the recorded calls belong to this
			// frame alone.
			engine.endFrame(SceneTestEngine::FrameNanosec + 1000);
			engine.clearCalls();
			scene->update();
			if (draw)
			{
				scene->draw();
			}
			// Releases last one frame, but `held` is left alone: a test that holds a key must
			// clear it itself.
			engine.keyboard().wentUp.clear();
			// The player exists only once the scene has had its first update, so the commands are
			// hooked in after that update and take effect from the second frame. `scripted` keeps
			// this to once per scene; a test that builds a new scene must set it back to false.
			if (scene->player && !scripted)
			{
				// The lambda reads `command` at each call, so a test can change it between frames
				// without hooking it in again.
				scene->player->commandSource = [this] { return command; };
				scene->camera.commandSource = [this] { return command; };
				scripted = true;
			}
		}

		// Draws nothing unless asked, unlike frame(), so long runs skip the drawing and leave no
		// scene draw calls to look at.
		void frames(const int count, const bool draw = false)
		{
			for (int i = 0; i < count; ++i)
			{
				frame(draw);
			}
		}

		// Needs at least one frame() first, as the player pointer is empty until then.
		[[nodiscard]] Player& drone() const { return *scene->player; }

		// Counts what is in the list now. frame() does not empty it, so a count per frame needs
		// the list cleared before each frame.
		[[nodiscard]] static int CountOf(const SoundEffectId id)
		{
			const auto& list = SoundEffectManager::GetInstance().instances;
			return int(std::count_if(list.begin(), list.end(), [id](const auto& i) { return i.id == id; }));
		}

		// Members are destroyed in reverse order, so the engine, declared first, outlasts the
		// context and the scene.
		SceneTestEngine engine;
		std::shared_ptr<AppContext> context = std::make_shared<AppContext>();
		std::unique_ptr<MainScene> scene;
		vlk::Vec4 command{ 0.0, 0.0, 0.0, 0.0 };
		bool scripted = false;
	};
}

TEST_F(FlightScene, TheTitleHoldsTheDroneUntilItIsDone)
{
	int firstMoved = 0;
	for (int f = 1; f <= TitleDoneFrame + 5; ++f)
	{
		// Read before the update, so that the frame in which the title reaches state 3 is still
		// checked for the title's zoom; from the next frame on the camera is free of it.
		const vlk::int32 titleBefore = scene->titleSequence.state;
		frame(false);
		if (f == 1)
		{
			ASSERT_TRUE(scene->initialized);
			ASSERT_TRUE(scene->player);
			EXPECT_EQ(CountOf(SoundEffectId::SE_System_Title), 1) << "the title's start plays its sound";
			EXPECT_EQ(scene->shadow.sets.size(), 5u);
			EXPECT_EQ(drone().sprite.frameScale, 0.1);
			EXPECT_EQ(scene->shadow.sets[0].frameScale, 0.1 * 1.0) << "built after the frame scale is set";
		}
		if (titleBefore != 3)
		{
			ASSERT_EQ(scene->camera.zoomFactor, scene->titleSequence.cameraZoom) << f;
		}
		// The drone starts at the origin at altitude 200, and the scripted command stays zero, so
		// a change in either value counts as the first movement.
		const bool moved = (drone().position != vlk::Vec2{ 0.0, 0.0 }) || (drone().altitude != 200.0);
		if (moved && (firstMoved == 0))
		{
			firstMoved = f;
			EXPECT_EQ(scene->titleSequence.state, 3);
		}
	}
	// If the drone never moves, firstMoved stays 0 and this fails as well.
	EXPECT_EQ(firstMoved, TitleDoneFrame);
}

// In restartSequence.state, 2 is no countdown, 0 one that is requested but waiting, and 1 one that
// is counting. The test takes 25 frames, well inside the title's 283, so the drone stays exactly
// where it is put and the half-unit steps around 300000 are reliable.
TEST_F(FlightScene, TheFieldWatchStartsAndCancelsTheCountdown)
{
	// Creates the player, which drone() needs.
	frame();
	// Exactly on the edge: nothing.
	drone().position = vlk::Vec2{ 300000.0, 0.0 };
	frame();
	EXPECT_EQ(scene->restartSequence.state, 2);

	drone().position = vlk::Vec2{ 300000.5, 0.0 };
	frame();
	EXPECT_EQ(scene->restartSequence.state, 0);
	// While the title runs a requested countdown does not count.
	frames(20);
	EXPECT_EQ(scene->restartSequence.state, 0);

	// On the edge while pending: nothing either; inside: cancelled.
	drone().position = vlk::Vec2{ 0.0, -300000.0 };
	frame();
	EXPECT_EQ(scene->restartSequence.state, 0);
	drone().position = vlk::Vec2{ 0.0, -299999.5 };
	frame();
	EXPECT_EQ(scene->restartSequence.state, 2);
}

TEST_F(FlightScene, RDuringACountdownResetsTheDroneAndTheNextFrameCancelsIt)
{
	frame();
	// Position and altitude all differ from the start values, so the checks after R can tell that
	// each was restored.
	drone().position = vlk::Vec2{ 400000.0, 10.0 };
	drone().altitude = 50.0;
	frame();
	ASSERT_EQ(scene->restartSequence.state, 0);
	engine.keyboard().wentUp = { KeyR };
	frame();
	EXPECT_EQ(drone().position, (vlk::Vec2{ 0.0, 0.0 }));
	EXPECT_EQ(drone().altitude, 200.0);
	EXPECT_EQ(scene->restartSequence.state, 0) << "the watch ran before the key";
	// The watch now finds the drone at the origin, inside the field, and drops the countdown that
	// R itself left pending.
	frame();
	EXPECT_EQ(scene->restartSequence.state, 2);
}

TEST_F(FlightScene, AFullCountdownBeepsEachSecondAndPutsTheDroneBack)
{
	// A countdown waits while the title runs, so the title has to be over before the frames can be
	// counted.
	frames(TitleDoneFrame);
	ASSERT_EQ(scene->titleSequence.state, 3);
	std::vector<int> reports;
	// The scene's own callback is kept and called from the new one; replacing it outright would
	// silence the beeps counted below.
	const auto beep = scene->restartSequence.onSecond;
	scene->restartSequence.onSecond = [&](const vlk::int32 left) {
		reports.push_back(left);
		beep(left);
	};
	// Far enough beyond 300000 that drift during the countdown does not bring the drone back
	// inside and cancel it.
	drone().position = vlk::Vec2{ 500000.0, 0.0 };
	// Step 1: requested and, the title being done, counting from this frame on.
	frame(false);
	ASSERT_EQ(scene->restartSequence.state, 1);
	int beeps = 0;
	int endedIn = 0;
	// The upper bound turns a countdown that never ends into a failed check instead of an endless
	// loop.
	for (int f = 1; (f <= 1400) && (endedIn == 0); ++f)
	{
		// Emptied before each frame, so a sound that stays in the list is not counted again in the
		// next frame.
		SoundEffectManager::GetInstance().instances.clear();
		frame(false);
		beeps += CountOf(SoundEffectId::SE_System_Beep);
		if (CountOf(SoundEffectId::SE_System_BeepDouble) == 1)
		{
			endedIn = f;
		}
	}
	std::vector<int> expected;
	for (int left = 20; left >= 1; --left)
	{
		expected.push_back(left);
	}
	EXPECT_EQ(reports, expected);
	EXPECT_EQ(beeps, 20);
	// The frame of the request was already the first one counting, so the loop's f = 1 is the
	// second. Ending at f = 1260 therefore makes 1261.
	EXPECT_EQ(endedIn + 1, 1261) << "21 s after counting began";
	EXPECT_EQ(scene->restartSequence.state, 2);
	// With the title over the drone is free to move again, so this allows a small distance where
	// the test of R during the title asks for exact equality.
	EXPECT_LT(std::hypot(drone().position.x, drone().position.y), 1.0) << "back at the start";
}

TEST_F(FlightScene, CFlipsTheControlModeBothWays)
{
	frame();
	engine.keyboard().wentUp = { KeyC };
	frame();
	EXPECT_EQ(Input::CurrentControllMode, Mode::Mode2);
	EXPECT_EQ(context->config->controllMode.value, Mode::Mode2);
	// Held is not released.
	engine.keyboard().held = { KeyC };
	// No key goes up in this frame, since frame() has cleared the last release, so the mode must
	// stay as it was.
	frame();
	EXPECT_EQ(Input::CurrentControllMode, Mode::Mode2);
	engine.keyboard().held.clear();
	engine.keyboard().wentUp = { KeyC };
	frame();
	EXPECT_EQ(Input::CurrentControllMode, Mode::Mode1);
	EXPECT_EQ(context->config->controllMode.value, Mode::Mode1);
}

TEST_F(FlightScene, TabShowsTheGuideWhileHeld)
{
	frames(TitleDoneFrame);
	engine.keyboard().held = { KeyTab };
	frame();
	EXPECT_TRUE(scene->context.ui->tutorialMenu.shown);
	const auto fills = engine.callsOf(slot::FilledRect);
	ASSERT_FALSE(fills.empty());
	// Arguments 0 to 3 are the rectangle and 4 to 7 its colour, so index 7 is the alpha, 200/255
	// or about 0.78. Taking the last fill and the last picture of the frame also shows that the
	// guide lies on top.
	const std::vector<float>& darkening = fills.back().args;
	EXPECT_EQ(std::vector<float>(darkening.begin(), darkening.begin() + 4), (std::vector<float>{ 0, 0, 800, 600 }));
	EXPECT_FLOAT_EQ(darkening[7], 200.0f / 255.0f);
	// Looks at the latest frame at each call and gives 0 when no picture was drawn. That is why
	// the check after the language switch asks for non-zero too: a missing picture would also
	// differ from the English one.
	const auto pictureNow = [&] {
		const auto pictures = engine.callsOf(slot::TexturedRect);
		return pictures.empty() ? vlk::uint64{ 0 } : pictures.back().texture;
	};
	const vlk::uint64 english = pictureNow();
	ASSERT_NE(english, 0u);

	// A language switch while Tab is held shows in the next frame.
	context->config->language.Set(Language::Japanese);
	frame();
	EXPECT_NE(pictureNow(), 0u);
	EXPECT_NE(pictureNow(), english);
	engine.keyboard().held.clear();
	engine.keyboard().wentUp = { KeyTab };
	frame();
	EXPECT_FALSE(scene->context.ui->tutorialMenu.shown);
}

TEST_F(FlightScene, PausedOnlyThePropellersMove)
{
	frames(TitleDoneFrame + 60);
	// Outside the field, so that a countdown is running too and the pause can be seen to stop it.
	drone().position = vlk::Vec2{ 400000.0, 0.0 };
	// Every component is non-zero, so a flight that went on during the pause would show in the
	// values saved below.
	command = vlk::Vec4{ 0.5, -1.0, 1.0, 0.3 };
	frames(10);
	ASSERT_EQ(scene->restartSequence.state, 1);
	scene->paused = true;
	const vlk::Vec2 position = drone().position;
	const double altitude = drone().altitude;
	const double heading = drone().heading;
	const vlk::Vec4 wind = scene->wind.units[0].vector;
	const vlk::Vec2 center = scene->camera.camera.getCenter();
	const double scale = scene->camera.camera.getScale();
	const double counted = scene->restartSequence.elapsed;
	std::vector<vlk::int32> frameIndices;
	for (int f = 0; f < 30; ++f)
	{
		frame(true);
		frameIndices.push_back(drone().sprite.frameIndex);
	}
	EXPECT_EQ(drone().position, position);
	EXPECT_EQ(drone().altitude, altitude);
	EXPECT_EQ(drone().heading, heading);
	EXPECT_EQ(scene->wind.units[0].vector, wind);
	EXPECT_EQ(scene->camera.camera.getCenter(), center);
	EXPECT_EQ(scene->camera.camera.getScale(), scale);
	EXPECT_EQ(scene->restartSequence.elapsed, counted);
	// More than one distinct index over the 30 frames means the animation went on.
	EXPECT_GT(std::set<vlk::int32>(frameIndices.begin(), frameIndices.end()).size(), 1u) << "the propellers turn";

	scene->paused = false;
	frame();
	EXPECT_NE(drone().position, position);
	EXPECT_GT(scene->restartSequence.elapsed, counted);
}

TEST_F(FlightScene, ResetRestoresTheWindButItsDirectionAndLevel)
{
	frames(TitleDoneFrame + 30);
	for (WindUnit& unit : scene->wind.units)
	{
		// Values unlike the ones expected after the reset, so a field that Reset() skipped would
		// show. Direction and level are changed as well, to show that they are kept.
		unit.vector = vlk::Vec4{ 3.0, 4.0, 5.0, 0.0 };
		unit.acceleration = vlk::Vec4{ 1.0, 1.0, 1.0, 0.0 };
		unit.damping = 0.3;
		unit.enabled = false;
		unit.mode = WindUnit::Mode::Fix;
		unit.amountHorizontal.SetValue(1.0);
		unit.amountVertical.SetValue(0.5);
		unit.phaseTime.SetValue(40.0);
		unit.direction.SetValue(2.0);
		unit.level.SetValue(7.0);
	}
	scene->camera.zoomFactor = 0.6;
	drone().position = vlk::Vec2{ 50.0, 60.0 };
	// Called directly with no frame after it, so no update can alter the wind or the drone before
	// the checks.
	scene->Reset();
	for (const WindUnit& unit : scene->wind.units)
	{
		EXPECT_EQ(unit.vector, (vlk::Vec4{ 0.0, 0.0, 0.0, 0.0 }));
		EXPECT_EQ(unit.acceleration, (vlk::Vec4{ 0.0, 0.0, 0.0, 0.0 }));
		EXPECT_EQ(unit.damping, 0.8);
		EXPECT_TRUE(unit.enabled);
		EXPECT_EQ(unit.mode, WindUnit::Mode::Auto);
		EXPECT_EQ(unit.amountHorizontal.value, unit.amountHorizontal.defaultValue);
		EXPECT_EQ(unit.amountVertical.value, unit.amountVertical.defaultValue);
		EXPECT_EQ(unit.phaseTime.value, unit.phaseTime.defaultValue);
		EXPECT_EQ(unit.direction.value, 2.0);
		EXPECT_EQ(unit.level.value, 7.0);
	}
	// Guards the check above: if the default were 1.0, the value set earlier, an amount that was
	// never reset would pass.
	EXPECT_EQ(scene->wind.units[0].amountHorizontal.defaultValue == 1.0, false);
	EXPECT_EQ(scene->camera.zoomFactor, 0.6);
	EXPECT_EQ(drone().position, (vlk::Vec2{ 0.0, 0.0 }));
}

TEST_F(FlightScene, DrawsTheWorldUnderTheCameraThenTheOverlays)
{
	// Stops well before frame 283, so the title's white screen is still being drawn.
	frames(120);
	scene->showGuide = true;
	scene->showWindArrows = true;
	engine.clearCalls();
	engine.cursor().calls.clear();
	// Drawn without an update, so the camera read next is the one this draw used.
	scene->draw();
	const double s = scene->camera.camera.getScale();
	const vlk::Vec2 c = scene->camera.camera.getCenter();
	// Scale, then the offset that puts the camera's centre in the middle of the 800 by 600 scene.
	// With scale 0.5 and centre (100, 40) the offset is (350, 280), and the centre lands on 0.5 *
	// 100 + 350 = 400 and 0.5 * 40 + 280 = 300.
	const std::vector<float> matrix{ float(s), 0.0f, 0.0f, float(s), float(400.0 - s * c.x), float(300.0 - s * c.y) };

	const auto& calls = engine.renderer2D().calls;
	// Index of the first matching call, or the number of calls if there is none; hence the
	// comparisons with `total`, which prove that a call was found.
	const auto at = [&](const auto& match) {
		return int(std::find_if(calls.begin(), calls.end(), match) - calls.begin());
	};
	const int cameraOn =
		at([&](const vlk::test::RenderCall& r) { return (r.slot == slot::SetCameraTransform) && (r.args == matrix); });
	// The identity matrix, which ends the camera's effect.
	const int cameraOff = at([&](const vlk::test::RenderCall& r) {
		return (r.slot == slot::SetCameraTransform) && (r.args == std::vector<float>{ 1, 0, 0, 1, 0, 0 });
	});
	// The drone, turned by its heading: a textured quad.
	const int drawn = at([&](const vlk::test::RenderCall& r) { return r.slot == TexturedQuad; });
	// Only the first seven arguments are compared, so the white screen matches whatever its alpha
	// is.
	const int title = at([&](const vlk::test::RenderCall& r) {
		return (r.slot == slot::FilledRect) &&
			(std::vector<float>(r.args.begin(), r.args.begin() + 7) == std::vector<float>{ 0, 0, 800, 600, 1, 1, 1 });
	});
	const int total = int(calls.size());
	ASSERT_LT(cameraOn, total) << "the camera matrix";
	ASSERT_LT(cameraOff, total) << "and its end";
	ASSERT_LT(title, total) << "the title's white screen";
	EXPECT_LT(cameraOn, drawn);
	EXPECT_LT(drawn, cameraOff) << "the world under the camera";
	EXPECT_LT(cameraOff, title) << "the title in screen space";
	ASSERT_FALSE(engine.cursor().calls.empty());
	// rfind from position 0 can match only at the start, so this asks whether the first cursor
	// call begins with "camera ".
	EXPECT_EQ(engine.cursor().calls.front().rfind("camera ", 0), 0u) << "the cursor follows the camera";
}

TEST_F(FlightScene, WithoutItsUIRootTheSceneFliesAndDrawsTheSameWorld)
{
	struct Run
	{
		std::vector<std::vector<vlk::test::RenderCall>> draws;
		vlk::Vec2 position;
		Mode mode = Mode::Mode1;
		bool hasUI = false;
	};
	// Flies one complete run from a fresh scene. Whatever the previous run changed, such as the
	// mode flipped by C, the config and the random numbers, is set again here, so that the two
	// runs differ only in withUI.
	const auto fly = [&](const bool withUI) {
		scene.reset();
		// Makes frame() hook the commands into the new scene's player and camera.
		scripted = false;
		Input::CurrentControllMode = Mode::Mode1;
		context->config = std::make_shared<AppConfig>();
		scene = std::make_unique<MainScene>(MainScene::InitData{ U"MainScene", context, nullptr });
		scene->withUI = withUI;
		// The wind follows the scene clock, which the second run starts later: both fly in still air.
		for (WindUnit& unit : scene->wind.units)
		{
			unit.enabled = false;
		}
		vlk::Reseed(20261217);
		command = vlk::Vec4{ 0.6, 0.4, 0.3, -0.2 };
		Run run;
		// f counts from 0 to 362. C goes up at 293, Tab is held from 313 to 322 and released at
		// 323. The draws fall on 300, 320, 340 and 360, so the one at 320 has the guide open.
		for (int f = 0; f < TitleDoneFrame + 80; ++f)
		{
			// C and Tab as a pilot presses them; the message strip and the guide exist only with the root.
			engine.keyboard().held.clear();
			if (f == TitleDoneFrame + 10)
			{
				engine.keyboard().wentUp = { KeyC };
			}
			if ((f >= TitleDoneFrame + 30) && (f < TitleDoneFrame + 40))
			{
				engine.keyboard().held = { KeyTab };
			}
			if (f == TitleDoneFrame + 40)
			{
				engine.keyboard().wentUp = { KeyTab };
			}
			// Once the title is done the panels slide in.
			const bool drawn = (f >= TitleDoneFrame) && ((f % 20) == 0);
			frame(drawn);
			if (drawn)
			{
				run.draws.push_back(engine.renderer2D().calls);
			}
		}
		engine.keyboard().held.clear();
		run.position = drone().position;
		run.mode = context->config->controllMode.value;
		run.hasUI = (scene->context.ui != nullptr);
		return run;
	};
	const Run with = fly(true);
	const Run without = fly(false);
	EXPECT_TRUE(with.hasUI);
	EXPECT_FALSE(without.hasUI);
	EXPECT_EQ(without.mode, Mode::Mode2) << "C still flips the mode";
	EXPECT_EQ(with.mode, Mode::Mode2);
	EXPECT_EQ(without.position, with.position) << "the same flight";
	// Two drones that never left the start would also agree, so the equality above needs this to
	// mean anything.
	EXPECT_GT(std::hypot(with.position.x, with.position.y), 1.0) << "it flew";
	ASSERT_EQ(without.draws.size(), with.draws.size());
	for (std::size_t i = 0; i < with.draws.size(); ++i)
	{
		const auto& world = without.draws[i];
		const auto& all = with.draws[i];
		ASSERT_FALSE(world.empty()) << "draw " << i;
		// Also a precondition for the comparison below, which walks the full length of `world` and
		// does not check for the end of `all`.
		ASSERT_LT(world.size(), all.size()) << "draw " << i << ": the UI draws after the world";
		// Each scene loads its own pictures, so the texture ids differ; the calls and their arguments may not.
		const auto differs = std::mismatch(world.begin(), world.end(), all.begin(),
			[](const vlk::test::RenderCall& a, const vlk::test::RenderCall& b) {
				return (a.slot == b.slot) && (a.args == b.args) && ((a.texture == 0) == (b.texture == 0));
			});
		// Reaching the end of `world` means that its calls are the opening part of the run with
		// the UI, in the same order and with nothing in between.
		EXPECT_TRUE(differs.first == world.end())
			<< "draw " << i << ", call " << (differs.first - world.begin()) << " of " << world.size() << ": "
			<< ((differs.first == world.end()) ? vlk::test::RenderCall{} : *differs.first) << " against "
			<< ((differs.first == world.end()) ? vlk::test::RenderCall{} : *differs.second);
	}
}
