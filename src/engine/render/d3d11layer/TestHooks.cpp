#include "engine/render/d3d11layer/TestHooks.hpp"
#include <mutex>

namespace vlk::d3d11layer
{
	namespace
	{
		std::mutex g_traceMutex;
	}

	// Made before every other static object of the program: programs set hooks from their own static
	// initializers, before main.
	TestHooks g_testHooks __attribute__((init_priority(101)));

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

	void TraceCall(const char* line)
	{
		TraceCall(std::string{ line });
	}

	void TraceNumberLine(const char* method, const std::initializer_list<long long> numbers)
	{
		std::string line{ method };
		for (const long long number : numbers)
		{
			line += ' ';
			line += std::to_string(number);
		}
		TraceCall(std::move(line));
	}
}
