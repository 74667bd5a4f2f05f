#include "engine/render/d3d11layer/LayerDiagnostics.hpp"
#include <mutex>

namespace vlk::d3d11layer
{
	namespace
	{
		std::mutex g_traceMutex;
	}

	// Made before every other static object of the program: programs set these controls from their own static
	// initializers, before main.
	LayerDiagnostics g_layerDiagnostics __attribute__((init_priority(101)));

	void ResetDiagnostics()
	{
		const std::lock_guard lock{ g_traceMutex };
		Diagnostics() = LayerDiagnostics{};
	}

	void TraceCall(std::string line)
	{
		LayerDiagnostics& diagnostics = Diagnostics();
		if (!diagnostics.traceCalls)
		{
			return;
		}
		const std::lock_guard lock{ g_traceMutex };
		diagnostics.trace.push_back(std::move(line));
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
