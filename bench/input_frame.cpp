// Cost of the input step of a frame: the keyboard (256 key states), the mouse, the four XInput slots and the 16
// gamepad slots updated on the engine thread, and the main thread's pass that reads the pads. Two pads are
// attached (a game controller and a raw joystick, SDL virtual devices) and a few keys are held, so every list is
// in use. Reports time and heap allocations per steady-state frame; the aim is no allocation at all.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <SDL.h>
#include <SDL_scancode.h>
#include "engine/core/engine/CLogger.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/input/IVelkorGamepad.hpp"
#include "engine/input/IVelkorKeyboard.hpp"
#include "engine/input/IVelkorMouse.hpp"
#include "engine/input/IVelkorXInput.hpp"
#include "CountingAllocator.hpp"

namespace
{
	/// The connection lines go nowhere.
	struct SilentLogger : vlk::CLogger
	{
		void write(vlk::LogSeverity, vlk::StringView) override {}
	};

	vlk::IVelkorComponent* CreateSilentLogger()
	{
		return static_cast<vlk::IVelkorLogger*>(new SilentLogger);
	}

	/// SDL's joystick subsystems with one virtual game controller and one raw joystick.
	struct Pads
	{
		SDL_Joystick* controller = nullptr;

		SDL_Joystick* joystick = nullptr;

		Pads()
		{
			SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
			if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0)
			{
				std::abort();
			}
			SDL_VirtualJoystickDesc pad{};
			pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
			pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
			pad.naxes = SDL_CONTROLLER_AXIS_MAX;
			pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
			pad.name = "Bench Pad";
			controller = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&pad));

			SDL_VirtualJoystickDesc stick{};
			stick.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
			stick.type = SDL_JOYSTICK_TYPE_UNKNOWN;
			stick.naxes = 6;
			stick.nbuttons = 12;
			stick.nhats = 1;
			stick.name = "Bench Stick";
			joystick = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&stick));
			if (!controller || !joystick)
			{
				std::abort();
			}
		}

		~Pads()
		{
			SDL_JoystickClose(controller);
			SDL_JoystickClose(joystick);
			SDL_Quit();
		}

		/// Moves the sticks and presses buttons, so that the states change from frame to frame.
		void move(const vlk::uint64 frame) const
		{
			const auto value = static_cast<Sint16>(((frame * 977) % 65536) - 32768);
			SDL_JoystickSetVirtualAxis(controller, SDL_CONTROLLER_AXIS_LEFTX, value);
			SDL_JoystickSetVirtualButton(controller, SDL_CONTROLLER_BUTTON_A, (frame & 1) ? SDL_PRESSED : SDL_RELEASED);
			SDL_JoystickSetVirtualAxis(joystick, 3, value);
			SDL_JoystickSetVirtualHat(joystick, 0, (frame & 2) ? SDL_HAT_RIGHTDOWN : SDL_HAT_CENTERED);
		}
	};

	struct InputEngine
	{
		Pads pads;

		vlk::VelkorEngine engine{ Table() };

		[[nodiscard]] static vlk::VelkorEngine::FactoryTable Table()
		{
			vlk::VelkorEngine::FactoryTable table = vlk::detail::MakeFactoryTable(1);
			table[vlk::IVelkorLogger::EngineSlot] = &CreateSilentLogger;
			return table;
		}

		InputEngine()
		{
			engine.get<vlk::IVelkorKeyboard>()->init();
			engine.get<vlk::IVelkorXInput>()->init();
			// The first query opens the gamepads.
			benchmark::DoNotOptimize(engine.get<vlk::IVelkorGamepad>()->isConnected(0));
			for (const int scancode : { SDL_SCANCODE_W, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_UP })
			{
				engine.get<vlk::IVelkorKeyboard>()->onKeyInput(scancode, true, false, false);
			}
		}

		/// What the main thread does for the pads after each event pass.
		void mainThreadPass(const vlk::uint64 frame) const
		{
			pads.move(frame);
			SDL_JoystickUpdate();
			engine.get<vlk::IVelkorXInput>()->publishMainThreadState();
			engine.get<vlk::IVelkorGamepad>()->publishMainThreadState();
		}

		/// The input step of System::Update without the cursor (headless here).
		void engineStep() const
		{
			engine.get<vlk::IVelkorKeyboard>()->update();
			engine.get<vlk::IVelkorMouse>()->update();
			engine.get<vlk::IVelkorXInput>()->update(false);
			engine.get<vlk::IVelkorGamepad>()->update();
		}
	};

	void Measure(benchmark::State& state, const bool mainThread, const bool engineThread)
	{
		InputEngine input;
		vlk::uint64 frame = 0;
		for (; frame < 100; ++frame)
		{
			input.mainThreadPass(frame);
			input.engineStep();
		}

		const vlk::uint64 allocationsBefore = bench::Allocations();
		const vlk::uint64 first = frame;
		for (auto _ : state)
		{
			if (mainThread)
			{
				input.mainThreadPass(frame);
			}
			if (engineThread)
			{
				input.engineStep();
			}
			++frame;
		}
		const vlk::uint64 frames = frame - first;
		const vlk::uint64 allocations = bench::Allocations() - allocationsBefore;
		state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
		state.counters["ns/frame"] =
			benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
		if (!input.engine.get<vlk::IVelkorGamepad>()->isConnected(1))
		{
			state.SkipWithError("the raw joystick is not connected");
		}
	}

	void BM_EngineThreadInputStep(benchmark::State& state)
	{
		Measure(state, false, true);
	}
	BENCHMARK(BM_EngineThreadInputStep)->Iterations(200'000);

	void BM_MainThreadPadPass(benchmark::State& state)
	{
		Measure(state, true, false);
	}
	BENCHMARK(BM_MainThreadPadPass)->Iterations(200'000);

	void BM_WholeInputFrame(benchmark::State& state)
	{
		Measure(state, true, true);
	}
	BENCHMARK(BM_WholeInputFrame)->Iterations(200'000);
}

BENCHMARK_MAIN();
