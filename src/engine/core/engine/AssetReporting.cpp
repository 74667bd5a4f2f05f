/*
 * Passes asset creations and releases on to the asset monitor and logs an exhausted pool. A report
 * can come while no engine exists or the monitor's slot is empty; it is then dropped.
 */
#include "engine/core/engine/AssetHandle.hpp"
#include "engine/core/asset/AssetPool.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/engine/IVelkorAssetMonitor.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/text/Fmt.hpp"

namespace vlk::detail
{
	void ReportAssetCreation() noexcept
	{
		if (const VelkorEngine* engine = g_engine.load(std::memory_order_acquire))
		{
			if (IVelkorAssetMonitor* monitor = engine->get<IVelkorAssetMonitor>())
			{
				monitor->onAssetCreated();
			}
		}
	}

	void ReportAssetRelease() noexcept
	{
		if (const VelkorEngine* engine = g_engine.load(std::memory_order_acquire))
		{
			if (IVelkorAssetMonitor* monitor = engine->get<IVelkorAssetMonitor>())
			{
				monitor->onAssetReleased();
			}
		}
	}

	void ReportAssetPoolExhausted(const StringView kindName)
	{
		// The format adds the plural s itself: a kindName of Texture gives "No more Textures can
		// be created".
		WriteEngineLog(LogSeverity::Fail, Fmt(U"❌ No more {0}s can be created", kindName));
	}
}
