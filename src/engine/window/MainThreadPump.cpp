#include "engine/window/MainThreadPump.hpp"
#include <atomic>
#include <SDL.h>
#include "engine/core/engine/StartupHandOver.hpp"
#include "engine/window/MainThreadQueue.hpp"
#include "engine/window/SDLWindow.hpp"
#include "engine/window/WindowEventTranslator.hpp"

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

	int32 PumpEventPass()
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
			TranslateEvent(event);
		}
		g_passes.fetch_add(1, std::memory_order_relaxed);
		g_events.fetch_add(static_cast<uint64>(count), std::memory_order_relaxed);
		g_userEvents.fetch_add(user, std::memory_order_relaxed);
		if (static_cast<uint32>(count) > g_maxPerPass.load(std::memory_order_relaxed))
		{
			g_maxPerPass.store(static_cast<uint32>(count), std::memory_order_relaxed);
		}
		return count;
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
		MainThreadQueue::Get().serve([] { PumpEventPass(); });
	}

	void RunPumpPass()
	{
		PumpEventPass();
		ServeDestroyWindowRequest();
		ServeWindowCalls();
		PublishMainThreadPass();
	}
}
