// The process entry behind the engine's `main`: the main thread starts SDL and keeps the window and its event pump,
// the engine thread builds the engine and runs the application. SDL's video, its events and the window belong to
// the thread that started them, while the application's frame loop and every component live on the engine thread;
// window calls made there reach the main thread through MainThreadQueue. Test programs replace component factories
// here from static initialisers, before main runs.
#include "engine/core/engine/ProcessEntry.hpp"
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <fmt/format.h>
#include <SDL.h>
#include "engine/audio/output/sdl/MixerOutput.hpp"
#include "engine/core/engine/CLogger.hpp"
#include "engine/core/engine/CSystem.hpp"
#include "engine/core/CommandLineArguments.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/engine/EngineOption.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/FaultHandler.hpp"
#include "engine/core/engine/MessageBox.hpp"
#include "engine/core/engine/StartupHandOver.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/TerminationSignal.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/script/IVelkorScript.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/IVelkorWindow.hpp"
#include "engine/window/MainThreadPump.hpp"
#include "engine/window/MainThreadQueue.hpp"
#include "engine/window/Monitor.hpp"
#include "engine/window/WindowEventTranslator.hpp"
#include "engine/window/XErrorGuard.hpp"

namespace vlk::detail
{
	namespace
	{
		void (*g_applicationMain)() = nullptr;

		std::atomic<bool> g_engineDone{ false };

		struct FactoryReplacements
		{
			std::array<VelkorEngine::ComponentFactory, VelkorEngine::ComponentCount> factories{};
			std::array<bool, VelkorEngine::ComponentCount> replaced{};
		};

		/// A function-local static: test programs fill it from static initialisers of other files.
		[[nodiscard]] FactoryReplacements& Replacements()
		{
			static FactoryReplacements replacements;
			return replacements;
		}

		[[nodiscard]] String Decode(const char* what)
		{
			return TextCodec::DecodeUTF8(what ? what : "");
		}

		void WriteLine(const String& text)
		{
			std::string line = TextCodec::EncodeUTF8(text);
			line += '\n';
			WriteAll(STDERR_FILENO, line.data(), line.size());
		}

		[[nodiscard]] String DescribeOrUnknown(const std::exception_ptr& exception)
		{
			return DescribeException(exception).value_or(String{ U"Unknown Exception" });
		}

		/// One start-up stage on the engine thread. A failure goes to standard error and the failure box, then
		/// raises the abort flag; the mutex is not held meanwhile, so the main thread keeps serving window calls.
		template <class Stage>
		[[nodiscard]] bool RunStartupStage(Stage&& stage)
		{
			try
			{
				stage();
				return true;
			}
			catch (...)
			{
				const String text = DescribeOrUnknown(std::current_exception());
				WriteLine(text);
				FailureMessageBox(text);
				AbortStartup();
				return false;
			}
		}

		/// The main thread waits for a start-up state, serving queued window calls meanwhile. False on abort.
		[[nodiscard]] bool WaitForStartupState(const int32 state)
		{
			MainThreadQueue& queue = MainThreadQueue::Get();
			std::unique_lock lock{ StartupMutex };
			for (;;)
			{
				StartupCondition.wait(
					lock, [&] { return StartupAbort || (StartupState >= state) || queue.hasPending(); });
				if (StartupAbort)
				{
					return false;
				}
				if (StartupState >= state)
				{
					return true;
				}
				lock.unlock();
				ServeWindowCalls();
				lock.lock();
			}
		}

		[[nodiscard]] bool Finished(const std::future<void>& task)
		{
			return task.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
		}

		/// After an abort: no events are polled, but the destroy request and queued calls are served until the
		/// engine thread has torn the engine down.
		void WaitForEngineEnd(std::future<void>& task)
		{
			while (!Finished(task))
			{
				ServeDestroyWindowRequest();
				ServeWindowCalls();
				SDL_Delay(1);
			}
			task.get();
		}

		[[nodiscard]] bool IsSet(const char* name)
		{
			const char* value = std::getenv(name);
			return value && *value;
		}

		void StartSDL()
		{
			// The gamepad code reads controllers through the plain joystick drivers.
			SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
			// SDL_QUIT then only comes from SIGINT or SIGTERM: the window's close button is the window event.
			SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
			// Compositions longer than an event's 32 bytes arrive whole (SDL_TEXTEDITING_EXT), not cut.
			SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
			// GLEW on this platform speaks GLX; Wayland desktops run the window through Xwayland.
			if (!IsSet("SDL_VIDEODRIVER"))
			{
				SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
			}

			// Video starts on its own: SDL undoes a whole SDL_Init call when one part fails.
			if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0)
			{
				SDL_Init(SDL_INIT_EVENTS);
			}
			const bool headless = (BuildRendererOption == static_cast<uint8>(EngineOption::Renderer::Headless));
			const bool display = IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
			if ((headless && !display) || (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0))
			{
				SetVideoUnavailable(true);
			}
		}

		void ChangeToExecutableFolder()
		{
			if (LaunchedFromVisualStudio())
			{
				return;
			}
			const String folder = FileSystem::ParentPath(FileSystem::ModulePath(), 0);
			if (!folder.empty())
			{
				FileSystem::ChangeCurrentDirectory(folder);
			}
		}

		[[nodiscard]] int32 RunHandOver(std::future<void>& engineTask)
		{
			if (!WaitForStartupState(1))
			{
				WaitForEngineEnd(engineTask);
				return 255;
			}

			try
			{
				VELKOR_ENGINE(Window)->init();
			}
			catch (...)
			{
				// Standard error only: the engine thread is still waiting, and no box is shown for this failure.
				WriteLine(DescribeOrUnknown(std::current_exception()));
				AbortStartup();
				WaitForEngineEnd(engineTask);
				return 255;
			}

			SetStartupState(2);
			if (!WaitForStartupState(3))
			{
				WaitForEngineEnd(engineTask);
				return 255;
			}

			while (!g_engineDone.load(std::memory_order_acquire))
			{
				RunPumpPass();
				SDL_Delay(1);
			}
			engineTask.get();
			return 0;
		}

		/// What Windows' structured-exception filter does for a fault that is caught: log, minimise, box.
		void ReportUnknownException()
		{
			const StringView name = ExceptionCodeName(0);
			WriteEngineLog(LogSeverity::Error, U"🛑 Application terminated due to an exception `{}`", name);
			if (EngineAvailable())
			{
				VELKOR_ENGINE(Window)->Minimize();
			}
			String text{ U"Application terminated due to an exception `" };
			text += name;
			text += U"`";
			FailureMessageBox(text);
		}
	}

	Optional<String> DescribeException(const std::exception_ptr& exception)
	{
		try
		{
			std::rethrow_exception(exception);
		}
		catch (const Error& error)
		{
			String text{ U"[" };
			text += error.type();
			text += U"] ";
			text += error.what();
			return text;
		}
		catch (const fmt::format_error& error)
		{
			return String{ U"Error occured in _fmt : " } + Decode(error.what());
		}
		catch (const std::runtime_error& error)
		{
			return String{ U"[std::runtime_error] " } + Decode(error.what());
		}
		catch (const std::out_of_range& error)
		{
			return String{ U"[std::out_of_range] " } + Decode(error.what());
		}
		catch (const std::exception& error)
		{
			return String{ U"[std::exception] " } + Decode(error.what());
		}
		catch (...)
		{
			return none;
		}
	}

	void ReplaceComponentFactory(const std::size_t slot, const VelkorEngine::ComponentFactory factory)
	{
		if (slot < VelkorEngine::ComponentCount)
		{
			Replacements().factories[slot] = factory;
			Replacements().replaced[slot] = true;
		}
	}

	VelkorEngine::FactoryTable StartupFactoryTable()
	{
		VelkorEngine::FactoryTable table = MakeFactoryTable(BuildRendererOption);
		const FactoryReplacements& replacements = Replacements();
		for (std::size_t i = 0; i < VelkorEngine::ComponentCount; ++i)
		{
			if (replacements.replaced[i])
			{
				table[i] = replacements.factories[i];
			}
		}
		return table;
	}

	void RunMain()
	{
		String failure;
		try
		{
			if (g_applicationMain)
			{
				g_applicationMain();
			}
		}
		catch (...)
		{
			Optional<String> text = DescribeException(std::current_exception());
			if (!text)
			{
				// Not an exception the handler knows: it leaves RunMain as a fault would, without the script shutdown.
				throw;
			}
			failure = std::move(*text);
		}

		if (!failure.empty())
		{
			failure += DebuggerHint;
			FailureMessageBox(failure);
		}
		VELKOR_ENGINE(Script)->shutdown();
	}

	void RunMainGuarded()
	{
		try
		{
			RunMain();
		}
		catch (...)
		{
			ReportUnknownException();
		}
	}

	void EngineMain()
	{
		PrepareThreadForFaults();

		std::unique_ptr<VelkorEngine> engine;
		if (!RunStartupStage([&] { engine = std::make_unique<VelkorEngine>(StartupFactoryTable()); }))
		{
			return;
		}
		SetEventsLive(true);

		if (RunStartupStage([] { static_cast<CSystem*>(VELKOR_ENGINE(System))->init(); }))
		{
			SetStartupState(1);
			bool aborted = false;
			{
				std::unique_lock lock{ StartupMutex };
				StartupCondition.wait(lock, [] { return StartupAbort || (StartupState >= 2); });
				aborted = StartupAbort;
			}
			if (!aborted && RunStartupStage([] { static_cast<CSystem*>(VELKOR_ENGINE(System))->init2(); }))
			{
				SetStartupState(3);
				RunMainGuarded();
			}
		}
		// Whatever the shut-down takes from here (saving files on a slow disk), a signal no longer cuts it short.
		NoteClosingByItself();

		// No event may be forwarded while the components are deleted.
		SetEventsLive(false);
		// The process ends with the engine: its sound device is silenced and left to the exit.
		SDLMixerOutput::LeaveDevicesToProcessEnd();
		engine.reset();
	}

	// The start-up on two threads goes through StartupState under StartupMutex (StartupHandOver). The engine thread
	// builds the engine and runs CSystem::init, then sets state 1; the main thread, waiting for it, makes the window
	// and sets state 2; the engine thread runs init2 (the remaining components, the renderer among them, which needs
	// the window), sets state 3 and runs Main. Neither side holds the mutex while it works, and the main thread
	// serves queued window calls while it waits. A step that fails raises the abort flag instead: the main thread
	// then serves only the window's destruction and the queued calls until the engine thread has torn the engine
	// down, and the process returns 255. After state 3 the main thread pumps window events until the engine thread
	// ends.
	int ProcessMain(const int argc, char** argv, void (*applicationMain)())
	{
		g_applicationMain = applicationMain;
		SetCommandLineArguments(argc, argv);

		std::signal(SIGPIPE, SIG_IGN);
		InstallFaultHandlers();
		SetMainThread();
		StartSDL();
		WatchTerminationSignals();
		ChangeToExecutableFolder();

		MainThreadQueue& queue = MainThreadQueue::Get();
		// A queued call wakes the start-up waits; the run loop polls the queue after every pass anyway.
		queue.open([] {
			{
				std::lock_guard lock{ StartupMutex };
			}
			StartupCondition.notify_all();
		});

		g_engineDone.store(false, std::memory_order_release);
		std::future<void> engineTask = std::async(std::launch::async, [] {
			// Set however the engine thread ends: the run loop reads it on every pass, cheaper than the future.
			struct Done
			{
				~Done()
				{
					// SDL frees what it keeps per thread (its error text) only for threads of its own.
					SDL_TLSCleanup();
					g_engineDone.store(true, std::memory_order_release);
				}
			} done;
			EngineMain();
		});
		const int32 result = RunHandOver(engineTask);
		EndIfXConnectionLost();

		queue.close();
		AttachWindow(nullptr);
		CloseMonitorConnection();
		StopWatchingTerminationSignals();
		SDLMixerOutput::QuitSDL();
		return result;
	}
}
