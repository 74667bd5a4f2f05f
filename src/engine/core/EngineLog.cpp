/*
 * Hands engine log lines to one process-wide observer held in an atomic pointer; while none is
 * set, a line is dropped.
 */
#include "engine/core/EngineLog.hpp"
#include <atomic>

namespace vlk
{
	namespace
	{
		std::atomic<detail::EngineLogObserver> g_observer{ nullptr };
	}

	void WriteEngineLog(const LogSeverity severity, const StringView text)
	{
		// Loaded once, so the pointer tested is the one called even if another thread swaps it
		// meanwhile.
		if (const auto observer = g_observer.load(std::memory_order_acquire))
		{
			observer(severity, text);
		}
		// The engine's logger is reached from here once the engine object exists.
	}

	namespace detail
	{
		EngineLogObserver SetEngineLogObserver(const EngineLogObserver observer) noexcept
		{
			return g_observer.exchange(observer, std::memory_order_acq_rel);
		}

		bool IsEngineLogActive() noexcept
		{
			return g_observer.load(std::memory_order_acquire) != nullptr;
		}
	}
}
