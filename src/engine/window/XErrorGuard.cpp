// The X error guard: Xlib's process-wide error, I/O-error and I/O-exit handlers, and an SDL event filter that meets
// the window's DestroyNotify. The handlers run inside Xlib on whichever thread met the error, so they only log once
// and raise flags; the main thread's pump turns a flag into the window's close event, and the engine thread's frame
// loop takes the close after a lost connection, so the program ends as for its close button and saves first.
#include "engine/window/XErrorGuard.hpp"
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/text/TextCodec.hpp"
// Xlib's macros (None, Status, ...) after the engine's headers.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace vlk::detail
{
	namespace
	{
		// How long a program whose X connection is gone gets to save and end by itself.
		constexpr auto LostConnectionGrace = std::chrono::seconds{ 10 };

		std::atomic<bool> g_closeRequested{ false };

		std::atomic<bool> g_closeServed{ false };

		std::atomic<bool> g_errorLogged{ false };

		std::atomic<bool> g_connectionLost{ false };

		/// For the frame loop, taken by the engine thread.
		std::atomic<bool> g_lostConnectionClose{ false };

		std::atomic<Uint32> g_windowID{ 0 };

		std::atomic<Display*> g_display{ nullptr };

		void EndWithFailure()
		{
			std::fflush(nullptr);
			::_exit(1);
		}

		void EndLate()
		{
			static const char line[] = "❌ The program did not end within 10 s of losing the X server\n";
			(void)!::write(STDERR_FILENO, line, sizeof(line) - 1);
			EndWithFailure();
		}

		// Runs on whichever thread read the error; the display is not locked then, but no request is made here.
		int OnXError(Display* display, XErrorEvent* event)
		{
			if (!g_errorLogged.exchange(true, std::memory_order_acq_rel))
			{
				char error[160] = {};
				XGetErrorText(display, event->error_code, error, sizeof(error));
				char code[32];
				std::snprintf(code, sizeof(code), "%d", int(event->request_code));
				char fallback[64];
				std::snprintf(fallback, sizeof(fallback), "request %d.%d", int(event->request_code),
					int(event->minor_code));
				char request[160] = {};
				XGetErrorDatabaseText(display, "XRequest", code, fallback, request, sizeof(request));
				WriteEngineLog(LogSeverity::Error, U"❌ X error `{}` in `{}`: the window is closed",
					TextCodec::DecodeUTF8(error), TextCodec::DecodeUTF8(request));
			}
			g_closeRequested.store(true, std::memory_order_release);
			return 0;
		}

		/// The event filter found before ours, which sees every other event.
		std::atomic<SDL_EventFilter> g_nextFilter{ nullptr };

		std::atomic<void*> g_nextFilterData{ nullptr };

		/// Whether something else had asked for SDL's system events before this guard turned them on.
		std::atomic<bool> g_sysWMWanted{ false };

		// Main thread, inside SDL's event pump. A window destroyed by another client says so only in its
		// DestroyNotify: a back end that shows nothing while the window is hidden (the unmap comes first) would
		// never meet an error. One request on the window gets the server's own error for it, which the handler
		// above logs and turns into the close, as for any other X error.
		int FilterEvent(void*, SDL_Event* event)
		{
			if (event->type == SDL_SYSWMEVENT)
			{
				const SDL_SysWMmsg* message = event->syswm.msg;
				if (message && (message->subsystem == SDL_SYSWM_X11) &&
					(message->msg.x11.event.type == DestroyNotify))
				{
					const XDestroyWindowEvent& destroyed = message->msg.x11.event.xdestroywindow;
					// SDL's window by its current X window: after the program's own destruction there is none.
					SDL_Window* window = SDL_GetWindowFromID(g_windowID.load(std::memory_order_acquire));
					SDL_SysWMinfo info;
					SDL_VERSION(&info.version);
					if (window && SDL_GetWindowWMInfo(window, &info) && (info.subsystem == SDL_SYSWM_X11) &&
						(info.info.x11.window == destroyed.window) && !g_closeRequested.load(std::memory_order_acquire))
					{
						::Window root = 0;
						int x = 0;
						int y = 0;
						unsigned int width = 0;
						unsigned int height = 0;
						unsigned int border = 0;
						unsigned int depth = 0;
						(void)XGetGeometry(info.info.x11.display, destroyed.window, &root, &x, &y, &width, &height,
							&border, &depth);
						// The answer has come: when the close is still not asked, another handler took the error
						// (a library in the process put in its own). The window is gone all the same.
						if (!g_closeRequested.load(std::memory_order_acquire))
						{
							if (!g_errorLogged.exchange(true, std::memory_order_acq_rel))
							{
								WriteEngineLog(LogSeverity::Error,
									U"❌ The window was destroyed by another X client: the window is closed");
							}
							g_closeRequested.store(true, std::memory_order_release);
						}
					}
				}
				if (!g_sysWMWanted.load(std::memory_order_acquire))
				{
					// Turned on for this guard alone: the program's event loop never sees them.
					return 0;
				}
			}
			const SDL_EventFilter next = g_nextFilter.load(std::memory_order_acquire);
			return (next ? next(g_nextFilterData.load(std::memory_order_acquire), event) : 1);
		}

		int OnXIOError(Display*)
		{
			if (!g_connectionLost.exchange(true, std::memory_order_acq_rel))
			{
				WriteEngineLog(LogSeverity::Error, U"❌ The connection to the X server is lost: the window is closed");
			}
			return 0;
		}

		// Xlib calls this instead of exit(1) after a lost connection; every later Xlib call returns at once.
		void OnXIOErrorExit(Display* display, void*)
		{
			// Xlib locks the display for the thread that met the lost connection, as it expects that thread to exit,
			// and never unlocks it: every other thread would wait inside Xlib for ever (the engine thread before its
			// save, or the main thread in its pump). Given back on every call, since each one takes it again.
			XUnlockDisplay(display);
			static std::atomic<bool> once{ false };
			if (once.exchange(true, std::memory_order_acq_rel))
			{
				return;
			}
			g_closeRequested.store(true, std::memory_order_release);
			// The main thread may be the one in here, so the request goes to the frame loop without it: the engine
			// thread takes it in its next frame. No lock is taken here, as Xlib's may be held (a lock taken after it
			// would invert the order of a main-thread pass, which calls Xlib under the event translator's lock).
			g_lostConnectionClose.store(true, std::memory_order_release);
			// The run still fails: the status says so once the program has saved and returned.
			std::atexit(&EndWithFailure);
			std::thread{ [] {
				std::this_thread::sleep_for(LostConnectionGrace);
				EndLate();
			} }.detach();
		}
	}

	void InstallXErrorHandlers(SDL_Window* window)
	{
		SDL_SysWMinfo info;
		SDL_VERSION(&info.version);
		if (!window || !SDL_GetWindowWMInfo(window, &info) || (info.subsystem != SDL_SYSWM_X11))
		{
			return;
		}
		g_windowID.store(SDL_GetWindowID(window), std::memory_order_release);
		g_display.store(info.info.x11.display, std::memory_order_release);
		g_closeRequested.store(false, std::memory_order_release);
		g_closeServed.store(false, std::memory_order_release);
		// Process-wide in Xlib: SDL's own handler ends in the default one, which exits.
		XSetErrorHandler(&OnXError);
		XSetIOErrorHandler(&OnXIOError);
		XSetIOErrorExitHandler(info.info.x11.display, &OnXIOErrorExit, nullptr);
		// The window's DestroyNotify comes only as one of SDL's system events.
		SDL_EventFilter filter = nullptr;
		void* filterData = nullptr;
		if (!SDL_GetEventFilter(&filter, &filterData) || (filter != &FilterEvent))
		{
			g_nextFilter.store(filter, std::memory_order_release);
			g_nextFilterData.store(filterData, std::memory_order_release);
			g_sysWMWanted.store(SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY) == SDL_ENABLE, std::memory_order_release);
			SDL_SetEventFilter(&FilterEvent, nullptr);
		}
		SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
	}

	void SyncXDisplay() noexcept
	{
		if (Display* display = g_display.load(std::memory_order_acquire))
		{
			XSync(display, False);
		}
	}

	bool XCloseRequested() noexcept
	{
		return g_closeRequested.load(std::memory_order_acquire) && !g_closeServed.load(std::memory_order_relaxed);
	}

	bool XWindowClosedByError() noexcept
	{
		return g_closeRequested.load(std::memory_order_acquire);
	}

	bool XConnectionLost() noexcept
	{
		return g_connectionLost.load(std::memory_order_acquire);
	}

	bool TakeLostConnectionClose() noexcept
	{
		return g_lostConnectionClose.load(std::memory_order_acquire) &&
			g_lostConnectionClose.exchange(false, std::memory_order_acq_rel);
	}

	void EndIfXConnectionLost() noexcept
	{
		if (XConnectionLost())
		{
			EndWithFailure();
		}
	}

	void ServeXCloseRequest()
	{
		if (!XCloseRequested() || g_closeServed.exchange(true, std::memory_order_acq_rel))
		{
			return;
		}
		SDL_Event event{};
		event.type = SDL_WINDOWEVENT;
		event.window.event = SDL_WINDOWEVENT_CLOSE;
		event.window.windowID = g_windowID.load(std::memory_order_acquire);
		event.window.timestamp = SDL_GetTicks();
		SDL_PushEvent(&event);
	}
}
