#include "engine/render/d3d11layer/LayerThreads.hpp"
#include <atomic>
#include <thread>
#include "engine/render/d3d11layer/LayerContext.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		std::atomic<std::thread::id> g_homeThread{};
	}

	void SetHomeThread()
	{
		g_homeThread.store(std::this_thread::get_id());
		// Stored first: a scope that reads the generation after this sees the new home thread.
		LayerContext::Get().forgetHolders();
	}

	bool OnHomeThread() noexcept
	{
		const std::thread::id home = g_homeThread.load();
		return (home != std::thread::id{} && home == std::this_thread::get_id());
	}
}
