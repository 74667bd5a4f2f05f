// The application object's set-up, frames and shut-down on the headless scene harness.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "app/core/SoundEffectManager.hpp"
#include "app/core/WindowManager.hpp"
#include "app/sim/DroneInput.hpp"
#include "engine/core/engine/AudioAsset.hpp"
#include "app/scenes/HovrixApp.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/window/Window.hpp"
#include "support/app/SceneHarness.hpp"
#include "support/HeadlessDrawing.hpp"
#include "engine/render/headless/CRenderer_Null.hpp"
#include "engine/script/CScript.hpp"

using namespace Tarnwick;
using vlk::test::app::SceneTestEngine;
namespace slot = vlk::test::app::slot;

namespace
{
	class AppRun : public ::testing::Test
	{
	protected:
		void writeConfig(const std::string& screenSize) const
		{
			std::ofstream{ engine.folder() + "/config.json", std::ios::binary } << "{\"Screen Size\": \"" << screenSize
																				<< "\", \"Body SE Volume\": 0.25}";
		}

		[[nodiscard]] std::string savedConfig() const
		{
			std::ifstream file{ engine.folder() + "/config.json", std::ios::binary };
			std::ostringstream text;
			text << file.rdbuf();
			return text.str();
		}

		/// One frame as the loop runs it; true when the logo scene drew.
		bool frame()
		{
			engine.clearCalls();
			EXPECT_TRUE(app.Frame());
			const bool drew = !engine.callsOf(slot::TexturedRect).empty();
			engine.endFrame();
			return drew;
		}

		SceneTestEngine engine;
		HovrixApp app;
	};
}

TEST(HovrixAppSetUp, SetsUpTheWindowAndAppliesTheStoredSizeAtOnce)
{
	struct Case
	{
		const char* stored;
		std::vector<std::string> sizeCalls;
	};
	// The harness window is 800 x 600 on a headless 1920 x 1080 desktop.
	const Case cases[] = {
		{ "Size800x600", { "resize 800x600", "fullscreen 0 0" } },
		{ "Size1280x720", { "resize 1280x720", "fullscreen 0 0" } },
		{ "FullScreen", { "fullscreen 1 0" } },
		{ "None", {} },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.stored);
		SceneTestEngine fresh;
		std::ofstream{ fresh.folder() + "/config.json", std::ios::binary } << "{\"Screen Size\": \"" << c.stored
																		   << "\"}";
		HovrixApp run;
		run.SetUp();
		EXPECT_EQ(vlk::Window::GetTitle(), vlk::String{ U"Hovrix (version 1.0.1.0)" });
		std::vector<std::string> sizeCalls;
		std::vector<std::string> others;
		for (const std::string& call : fresh.window().calls)
		{
			const bool size = call.starts_with("resize") || call.starts_with("fullscreen");
			(size ? sizeCalls : others).push_back(call);
		}
		EXPECT_EQ(sizeCalls, c.sizeCalls);
		ASSERT_GE(others.size(), 2u);
		EXPECT_EQ(others[0], "style 0") << "fixed style";
		EXPECT_EQ(others[1], "toggle 0") << "no Alt+Enter toggle";
		EXPECT_EQ(WindowManager::GetInstance().sizeChanger.state, 0) << "applied without the darkening";
	}
}

TEST_F(AppRun, LoadsTheSettingsBeforeTheScreenSizeAndListensAfterwards)
{
	writeConfig("Size1280x720");
	app.SetUp();
	EXPECT_EQ(app.config().windowSize.value, WindowSize::Size1280x720);
	EXPECT_EQ(app.config().bodySEVolume.value, 0.25);
	WindowSizeChanger& changer = WindowManager::GetInstance().sizeChanger;
	EXPECT_EQ(changer.requestedSize, WindowSize::Size1280x720);

	// The listener: the requested size again does nothing, another starts the faded change.
	app.config().windowSize.Set(WindowSize::Size800x600);
	app.config().windowSize.Set(WindowSize::Size1280x720);
	EXPECT_EQ(changer.state, 1);
	EXPECT_EQ(changer.requestedSize, WindowSize::Size1280x720);
}

TEST_F(AppRun, NeitherAMinimisedWindowNorASizeChangeRunsTheScene)
{
	app.SetUp();
	engine.endFrame();
	EXPECT_TRUE(frame()) << "the logo is drawn";

	engine.window().state.minimized = true;
	for (int i = 0; i < 10; ++i)
	{
		EXPECT_FALSE(frame());
	}
	engine.window().state.minimized = false;
	EXPECT_TRUE(frame());

	app.config().windowSize.Set(WindowSize::FullScreen);
	ASSERT_EQ(WindowManager::GetInstance().sizeChanger.state, 1) << int(app.config().windowSize.value);
	// Every frame in which the change is still under way after the window manager's step skips the scene.
	const WindowSizeChanger& changer = WindowManager::GetInstance().sizeChanger;
	int changeFrames = 0;
	for (; (changeFrames < 60) && (changer.state != 0); ++changeFrames)
	{
		const bool drew = frame();
		EXPECT_EQ(drew, changer.state == 0) << changeFrames;
	}
	EXPECT_EQ(changer.state, 0);
	EXPECT_GT(changeFrames, 20) << "darkening, applying and restoring take 0.4 s";
	EXPECT_TRUE(frame());
}

TEST_F(AppRun, MinimisedFramesDoNotAdvanceTheLogo)
{
	// 2.6 s of minimised frames leave the logo's time where it was: it is still drawn once restored.
	app.SetUp();
	engine.endFrame();
	engine.window().state.minimized = true;
	for (int i = 0; i < 200; ++i)
	{
		frame();
	}
	engine.window().state.minimized = false;
	EXPECT_TRUE(frame());
}

TEST_F(AppRun, AnEndBeforeTheFirstFrameStillSavesTheSettings)
{
	writeConfig("Size1280x720");
	vlk::System::Exit();
	app.Main();
	const std::string saved = savedConfig();
	EXPECT_NE(saved.find("\"Screen Size\": \"Size1280x720\""), std::string::npos) << saved;
	EXPECT_NE(saved.find("\"Body SE Volume\": 0.25"), std::string::npos) << saved;
}

// A slow save (a busy disk syncing the file) must not keep the window on the screen: it goes first, once.
TEST_F(AppRun, TheWindowGoesBeforeTheSettingsAreSaved)
{
	writeConfig("Size1280x720");
	std::vector<std::string> atHide;
	engine.window().onHide = [&] { atHide.push_back(savedConfig()); };
	app.SetUp();
	app.config().windSEVolume.SetValue(0.5);
	app.ShutDown();
	EXPECT_EQ(atHide, std::vector<std::string>{ "{\"Screen Size\": \"Size1280x720\", \"Body SE Volume\": 0.25}" })
		<< "hidden once, before the save";
	EXPECT_NE(savedConfig().find("\"Wind SE Volume\": 0.5"), std::string::npos) << savedConfig();
}

TEST_F(AppRun, TheSettingsReachTheSoundsAndTheControlModeAndTheListenersFollow)
{
	std::ofstream{ engine.folder() + "/config.json", std::ios::binary }
		<< "{\"Body SE Volume\": 0.25, \"Wind SE Volume\": 0.5, \"System SE Volume\": 0.125, "
		   "\"DroneControll Mode\": \"Mode2\"}";
	SoundEffectManager& sounds = SoundEffectManager::GetInstance();
	sounds.bodyVolume = sounds.windVolume = sounds.systemVolume = 0.7;
	app.SetUp();
	EXPECT_EQ(sounds.bodyVolume, 0.25);
	EXPECT_EQ(sounds.windVolume, 0.5);
	EXPECT_EQ(sounds.systemVolume, 0.125);
	EXPECT_EQ(Input::CurrentControllMode, Input::DroneControllMode::Mode2);

	// A slider's change reaches its group at once, and only its group.
	app.config().windSEVolume.SetValue(0.9);
	EXPECT_EQ(sounds.windVolume, 0.9);
	EXPECT_EQ(sounds.bodyVolume, 0.25);
	app.config().bodySEVolume.SetValue(0.1);
	app.config().systemSEVolume.SetValue(1.0);
	EXPECT_EQ(sounds.bodyVolume, 0.1);
	EXPECT_EQ(sounds.systemVolume, 1.0);
	Input::CurrentControllMode = Input::DroneControllMode::Mode1;
}

TEST_F(AppRun, MinimisingPausesEveryPlayingEffectOnceAndRestoringResumesIt)
{
	app.SetUp();
	SoundEffectManager& sounds = SoundEffectManager::GetInstance();
	sounds.instances.clear();
	SoundEffectInstance loop;
	loop.id = SoundEffectId::SE_Wind_L;
	sounds.Play(loop);
	sounds.Update(1.0 / 60.0);
	ASSERT_EQ(sounds.instances.size(), 1u);
	ASSERT_TRUE(sounds.instances[0].audio);
	const auto& audio = *sounds.instances[0].audio;
	ASSERT_TRUE(audio.isPlaying());

	WindowManager& windows = WindowManager::GetInstance();
	windows.onMinimizedChanged(true);
	EXPECT_TRUE(sounds.paused);
	EXPECT_TRUE(audio.isPaused());
	// Minimised again: already paused, nothing more.
	windows.onMinimizedChanged(true);
	EXPECT_TRUE(audio.isPaused());
	windows.onMinimizedChanged(false);
	EXPECT_FALSE(sounds.paused);
	EXPECT_TRUE(audio.isPlaying());
	windows.onMinimizedChanged(false);
	EXPECT_TRUE(audio.isPlaying());
	sounds.instances.clear();
}

TEST_F(AppRun, TheLogoHandsOverToTheFlightScene)
{
	app.SetUp();
	engine.endFrame();
	for (int i = 0; i < 200; ++i)
	{
		frame();
	}
	// Only the flight scene draws under a camera.
	engine.clearCalls();
	ASSERT_TRUE(app.Frame());
	EXPECT_FALSE(engine.callsOf(slot::SetCameraTransform).empty());
	// The simulator never creates a script, so it never starts the script engine.
	EXPECT_EQ(vlk::detail::ScriptEngineCreationCount(), 0u);
	SoundEffectManager::GetInstance().instances.clear();
}

TEST_F(AppRun, MinimisedFramesLeaveTheSoundDelaysWhereTheyWere)
{
	app.SetUp();
	engine.endFrame();
	SoundEffectManager& sounds = SoundEffectManager::GetInstance();
	sounds.instances.clear();
	SoundEffectInstance beep;
	beep.id = SoundEffectId::SE_System_Beep;
	beep.delay = 1.0;
	sounds.Play(beep);
	ASSERT_EQ(sounds.instances.size(), 1u);
	engine.window().state.minimized = true;
	for (int i = 0; i < 30; ++i)
	{
		frame();
	}
	EXPECT_EQ(sounds.instances[0].delay, 1.0);
	engine.window().state.minimized = false;
	frame();
	EXPECT_LT(sounds.instances[0].delay, 1.0) << "restored, the sounds step again";
	sounds.instances.clear();
}

TEST(HovrixHeadless, FliesAndShowsItsPanelsInTheHeadlessZeroSizedScene)
{
	// The headless renderer and window as they are: a 0 x 0 scene and a window that keeps nothing. The recording 2D
	// renderer stays to tell the flight scene by its camera.
	SceneTestEngine engine{ [](vlk::VelkorEngine::FactoryTable& table) {
		table[vlk::IVelkorRenderer::EngineSlot] =
			&vlk::test::MakeHeadlessComponent<vlk::IVelkorRenderer, vlk::CRenderer_Null>;
		table[vlk::IVelkorWindow::EngineSlot] =
			&vlk::test::MakeHeadlessComponent<vlk::IVelkorWindow, vlk::CWindow_Null>;
	} };
	ASSERT_EQ(vlk::Scene::Size(), (vlk::Point{ 0, 0 }));
	HovrixApp app;
	app.SetUp();
	engine.endFrame();
	bool flew = false;
	for (int i = 0; i < 400; ++i)
	{
		// Half-way the tutorial panel is held open for a while, as the Tab key does.
		engine.keyboard().held.clear();
		if ((i >= 300) && (i < 330))
		{
			engine.keyboard().held.push_back(vlk::KeyTab.code());
		}
		engine.clearCalls();
		ASSERT_TRUE(app.Frame()) << "frame " << i;
		flew = flew || !engine.callsOf(slot::SetCameraTransform).empty();
		ASSERT_TRUE(engine.endFrame()) << "frame " << i;
	}
	EXPECT_TRUE(flew) << "the logo hands over to the flight scene";
	app.ShutDown();
	SoundEffectManager::GetInstance().instances.clear();
}
