// The main thread's event pump, a pass at a time: the process entry's run loop calls `RunPumpPass`, with a
// millisecond's sleep between passes, until the engine thread ends. A pass polls and translates the events first,
// then serves the X close and destroy requests and the queued window calls, and publishes last, so that what it
// publishes includes its events.
#include "engine/window/MainThreadPump.hpp"
#include <atomic>
#include <SDL.h>
#include "engine/core/engine/StartupHandOver.hpp"
#include "engine/window/MainThreadQueue.hpp"
#include "engine/window/SDLWindow.hpp"
#include "engine/window/WindowEventTranslator.hpp"
#include "engine/window/XErrorGuard.hpp"

namespace vlk::detail
{
	namespace
	{
		std::atomic<uint64> g_passes{ 0 };
		std::atomic<uint64> g_events{ 0 };
		std::atomic<uint64> g_userEvents{ 0 };
		std::atomic<uint32> g_maxPerPass{ 0 };
	}

	PumpStatistics GetPumpStatistics() noexcept
	{
		return PumpStatistics{ g_passes.load(), g_events.load(), g_userEvents.load(), g_maxPerPass.load() };
	}

	namespace
	{
		/// Main thread only: what the passes polled since the last publishing.
		PolledEvents g_polled;

		[[nodiscard]] bool IsPadEvent(const uint32 type) noexcept
		{
			return ((type >= SDL_JOYAXISMOTION) && (type < SDL_FINGERDOWN));
		}

		/// Only the main thread writes the statistics: a load and a store, without a locked add.
		void Add(std::atomic<uint64>& counter, const uint64 n) noexcept
		{
			counter.store(counter.load(std::memory_order_relaxed) + n, std::memory_order_relaxed);
		}

		/// The event loop of a pass, inlined into the run loop's pass: an idle pass is a few instructions.
		[[gnu::always_inline]] inline int32 PollEvents()
		{
			int32 count = 0;
			uint64 user = 0;
			SDL_Event event;
			while ((count < MaxEventsPerPass) && SDL_PollEvent(&event))
			{
				++count;
				if (event.type >= SDL_USEREVENT)
				{
					++user;
				}
				g_polled.pads = (g_polled.pads || IsPadEvent(event.type));
				TranslateEvent(event);
			}
			Add(g_passes, 1);
			if (count == 0)
			{
				return 0;
			}
			g_polled.any = true;
			Add(g_events, static_cast<uint64>(count));
			Add(g_userEvents, user);
			if (static_cast<uint32>(count) > g_maxPerPass.load(std::memory_order_relaxed))
			{
				g_maxPerPass.store(static_cast<uint32>(count), std::memory_order_relaxed);
			}
			return count;
		}

		/// Looked up once: the run loop asks on every pass.
		MainThreadQueue& Queue()
		{
			static MainThreadQueue& queue = MainThreadQueue::Get();
			return queue;
		}
	}

	int32 PumpEventPass()
	{
		return PollEvents();
	}

	void ServeDestroyWindowRequest()
	{
		if (DestroyWindowRequest.load(std::memory_order_acquire) == 0)
		{
			return;
		}
		if (SDLWindow* window = AttachedWindow())
		{
			window->destroy();
		}
		AttachWindow(nullptr);
		DestroyWindowRequest.exchange(0, std::memory_order_acq_rel);
	}

	void ServeWindowCalls()
	{
		if (MainThreadQueue& queue = Queue(); queue.hasPending())
		{
			queue.serve([] { PumpEventPass(); });
		}
	}

	void RunPumpPass()
	{
		PollEvents();
		// The idle checks here, the work out of line.
		if (XCloseRequested())
		{
			ServeXCloseRequest();
		}
		if (DestroyWindowRequest.load(std::memory_order_acquire) != 0)
		{
			ServeDestroyWindowRequest();
		}
		if (Queue().hasPending())
		{
			ServeWindowCalls();
		}
		PublishMainThreadPass(g_polled);
		g_polled = PolledEvents{};
	}
}
