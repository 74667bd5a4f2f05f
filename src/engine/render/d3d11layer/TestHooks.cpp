#include "engine/render/d3d11layer/TestHooks.hpp"
#include <mutex>

namespace vlk::d3d11layer
{
	namespace
	{
		std::mutex g_traceMutex;
	}

	TestHooks& Hooks() noexcept
	{
		static TestHooks hooks;
		return hooks;
	}

	void ResetTestHooks()
	{
		const std::lock_guard lock{ g_traceMutex };
		Hooks() = TestHooks{};
	}

	void TraceCall(std::string line)
	{
		TestHooks& hooks = Hooks();
		if (!hooks.traceCalls)
		{
			return;
		}
		const std::lock_guard lock{ g_traceMutex };
		hooks.trace.push_back(std::move(line));
	}
}
