// WriteEngineLog, the one entry of the engine log: the test observer first, then the logger component of the running
// engine. It reads the global engine pointer on every line, so it works from any thread and before, during and after
// the engine's life (lines without an engine or logger reach only the observer).
#include "engine/core/engine/EngineLog.hpp"
#include <atomic>
#include "engine/core/engine/IVelkorLogger.hpp"
#include "engine/core/engine/VelkorEngine.hpp"

namespace vlk
{
	namespace
	{
		std::atomic<detail::EngineLogObserver> g_observer{ nullptr };
	}

	void WriteEngineLog(const LogSeverity severity, const StringView text)
	{
		if (const auto observer = g_observer.load(std::memory_order_acquire))
		{
			observer(severity, text);
		}

		const VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
		if (!engine)
		{
			return;
		}

		// During teardown the logger goes before the last slots; their lines are dropped.
		if (IVelkorLogger* logger = engine->get<IVelkorLogger>())
		{
			logger->write(severity, text);
		}
	}

	namespace detail
	{
		EngineLogObserver SetEngineLogObserver(const EngineLogObserver observer) noexcept
		{
			return g_observer.exchange(observer, std::memory_order_acq_rel);
		}

		bool IsEngineLogActive() noexcept
		{
			return (g_observer.load(std::memory_order_acquire) != nullptr) || EngineAvailable();
		}
	}
}
