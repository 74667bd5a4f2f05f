// The flight scene after the title, without the UI, headless: every frame's update and world draw, tessellated into
// an in-memory vertex batch, over a scripted 60 s flight; and the draw at the title's widest view (scale 0.1).
// On its own it prints the median time per frame. Under callgrind it collects only those calls, and
// callgrind_split.py splits their Ir per frame into the engine's drawing and the application's own code:
//   valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=scene.out ./hovrix_scene_frame
//   python3 bench/hovrix/callgrind_split.py scene.out.1 scene.out.2        (the wide view's dump, then the flight's)
// Aims: the application's own code at most 0.25 x the engine's drawing of the same frames; the engine's drawing at
// the widest view at most 2 x its cost at scale 1. bench/hovrix/run.sh runs both.
// With --legs it runs the scene with its UI instead, in the application frame benchmark's four states after the title
// (bench/hovrix/app_frame.sh), 300 frames each with one dump per leg: (1) flight with the HUD and a message, (2) the
// UI slid out (M), (3) the Config page open, (4) both guide views on and a tool tip:
//   valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=legs.out ./hovrix_scene_frame --legs
//   python3 bench/hovrix/app_frame.py headless legs.out.1 legs.out.2 legs.out.3 legs.out.4
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>
#include <valgrind/callgrind.h>
#include "CPURenderer2D.hpp"
#include "app/core/AppConfig.hpp"
#include "app/core/SoundEffectManager.hpp"
#include "app/core/TextTable.hpp"
#include "app/scenes/MainScene.hpp"
#include "app/sim/Player.hpp"
#include "app/ui/MainMenu.hpp"
#include "app/ui/UI.hpp"
#include "engine/core/DefaultRNG.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/window/CCursor_Null.hpp"
#include "support/app/SceneHarness.hpp"

namespace
{
	using Clock = std::chrono::steady_clock;

	constexpr int TitleFrames = 283;
	/// The title's zoom stays at 0.1 for its first 1.5 s.
	constexpr int WideFrames = 80;
	constexpr int FlightFrames = 60 * 60;
	constexpr int LegFrames = 300;
	/// Long enough for a slide or a page to come to rest.
	constexpr int SettleFrames = 120;
	constexpr vlk::uint8 KeyM = 0x4D;

	[[nodiscard]] double Median(std::vector<double> values)
	{
		std::sort(values.begin(), values.end());
		return values.empty() ? 0.0 : values[values.size() / 2];
	}

	[[nodiscard]] double Since(const Clock::time_point start)
	{
		return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
	}

	/// Sticks that sweep through every direction, climb, sink and turn over the minute.
	[[nodiscard]] vlk::Vec4 Command(const int frame)
	{
		const double t = frame / 60.0;
		return vlk::Vec4{ std::sin(t * 0.7), std::cos(t * 0.45), 0.6 * std::sin(t * 0.3), 0.5 * std::sin(t * 0.9) };
	}
}

int main(const int argc, char** argv)
{
	const bool legs = (argc > 1) && (std::strcmp(argv[1], "--legs") == 0);
	// The harness's recording doubles would cost more than the scene: the renderer tessellates into memory, and the
	// cursor records nothing.
	vlk::test::app::SceneTestEngine engine{ +[](vlk::VelkorEngine::FactoryTable& table) {
		table[vlk::IVelkorRenderer2D::EngineSlot] =
			+[]() -> vlk::IVelkorComponent* { return static_cast<vlk::IVelkorRenderer2D*>(new bench::CPURenderer2D); };
		table[vlk::IVelkorCursor::EngineSlot] =
			+[]() -> vlk::IVelkorComponent* { return static_cast<vlk::IVelkorCursor*>(new vlk::CCursor_Null); };
	} };
	// The wind's gusts are random: one seed gives every run the same flight.
	vlk::Reseed(20261217);
	Tarnwick::SoundEffectManager::GetInstance().instances.clear();
	auto context = std::make_shared<Tarnwick::AppContext>();
	context->config = std::make_shared<Tarnwick::AppConfig>();
	vlk::Scene::SetMaxDeltaTime(1.0 / 60.0);
	auto scene = std::make_unique<Tarnwick::MainScene>(Tarnwick::MainScene::InitData{ U"MainScene", context, nullptr });
	// The world alone, unless the legs measure the whole frame.
	scene->withUI = legs;
	engine.endFrame();

	int frame = 0;
	// Run inside the collected draw, as a hovered widget shows the tool tip from its own draw.
	std::function<void()> duringDraw;
	const auto step = [&](std::vector<double>* updates, std::vector<double>* draws, const bool collectUpdate,
						  const bool collectDraw) {
		engine.endFrame(vlk::test::app::SceneTestEngine::FrameNanosec + 1000);
		if (collectUpdate)
		{
			CALLGRIND_TOGGLE_COLLECT;
		}
		auto start = Clock::now();
		scene->update();
		const double update = Since(start);
		if (collectUpdate)
		{
			CALLGRIND_TOGGLE_COLLECT;
		}
		if (scene->player && !scene->player->commandSource)
		{
			scene->player->commandSource = [&frame] { return Command(frame); };
			scene->camera.commandSource = [&frame] { return Command(frame); };
		}
		if (collectDraw)
		{
			CALLGRIND_TOGGLE_COLLECT;
		}
		start = Clock::now();
		scene->draw();
		if (duringDraw)
		{
			duringDraw();
		}
		const double draw = Since(start);
		if (collectDraw)
		{
			CALLGRIND_TOGGLE_COLLECT;
		}
		if (updates)
		{
			updates->push_back(update);
		}
		if (draws)
		{
			draws->push_back(draw);
		}
		++frame;
	};

	if (legs)
	{
		const auto run = [&](const int count, const bool collect) {
			for (int i = 0; i < count; ++i)
			{
				step(nullptr, nullptr, collect, collect);
				engine.keyboard().wentUp.clear();
			}
		};
		const auto press = [&](const vlk::uint8 key) {
			engine.keyboard().wentUp = { key };
			run(1, false);
		};
		run(TitleFrames + SettleFrames, false);
		// The root exists from the first update on.
		Tarnwick::UI& ui = *scene->context.ui;
		// C posts the control mode's message, held 8 s.
		auto& mode = context->config->controllMode;
		mode.Set((mode.value == Tarnwick::Input::DroneControllMode::Mode1) ? Tarnwick::Input::DroneControllMode::Mode2
																		: Tarnwick::Input::DroneControllMode::Mode1);
		run(30, false);
		run(LegFrames, true);
		CALLGRIND_DUMP_STATS_AT("leg 1: flight with the HUD and a message");

		press(KeyM);
		run(SettleFrames, false);
		run(LegFrames, true);
		CALLGRIND_DUMP_STATS_AT("leg 2: flight with the UI slid out");
		bool slidOut = true;
		for (auto& [name, component] : ui.components)
		{
			slidOut = slidOut && component->hidden && !component->animating;
		}

		press(KeyM);
		run(SettleFrames, false);
		auto& menu = ui.GetMenuUI<Tarnwick::MainMenu>(U"MainMenu");
		Tarnwick::UIActionArgs config;
		config.id = 3;
		menu.OpenPage(config);
		run(SettleFrames, false);
		run(LegFrames, true);
		CALLGRIND_DUMP_STATS_AT("leg 3: the Config page open");
		const bool pageOpen = (menu.currentPage == menu.pages[3]) && scene->paused;

		menu.OnPageClosed();
		run(SettleFrames, false);
		scene->showGuide = true;
		scene->showWindArrows = true;
		duringDraw = [&ui] {
			ui.toolTip.Show(Tarnwick::GetText(ui.language, Tarnwick::TextId::PlayerGuideHelp), vlk::Point{ 680, 205 },
				vlk::Point{ 15, 15 });
		};
		run(LegFrames, true);
		CALLGRIND_DUMP_STATS_AT("leg 4: both guide views on and a tool tip");
		duringDraw = nullptr;

		std::printf("legs of %d frames after the title: HUD and a message; UI slid out; Config page; guide views\n",
			LegFrames);
		std::printf("leg 2 every panel out and at rest: %s; leg 3 the Config page open, the flight paused: %s\n",
			slidOut ? "yes" : "no", pageOpen ? "yes" : "no");
		std::printf("drone at the end: (%.0f, %.0f), altitude %.1f\n", scene->player->position.x,
			scene->player->position.y, scene->player->altitude);
		scene.reset();
		vlk::Scene::SetMaxDeltaTime(vlk::Scene::DefaultMaxDeltaTime);
		return 0;
	}

	// The title's widest view: its draws only (the first frame builds the drone and is left out).
	step(nullptr, nullptr, false, false);
	std::vector<double> wideDraws;
	for (int i = 1; i < WideFrames; ++i)
	{
		step(nullptr, &wideDraws, false, true);
	}
	CALLGRIND_DUMP_STATS_AT("wide view");
	while (frame < TitleFrames)
	{
		step(nullptr, nullptr, false, false);
	}

	std::vector<double> updates;
	std::vector<double> draws;
	for (int i = 0; i < FlightFrames; ++i)
	{
		step(&updates, &draws, true, true);
	}
	CALLGRIND_DUMP_STATS_AT("flight");

	std::printf("frames: %d at the widest view, %d of flight\n", WideFrames - 1, FlightFrames);
	std::printf("update, median per frame:             %8.0f ns\n", Median(updates));
	std::printf("world draw, median per frame:         %8.0f ns\n", Median(draws));
	std::printf("world draw at the widest view:        %8.0f ns (%.2f x the flight's)\n", Median(wideDraws),
		Median(wideDraws) / Median(draws));
	std::printf("drone at the end: (%.0f, %.0f), altitude %.1f\n", scene->player->position.x, scene->player->position.y,
		scene->player->altitude);
	scene.reset();
	vlk::Scene::SetMaxDeltaTime(vlk::Scene::DefaultMaxDeltaTime);
	return 0;
}
