/*
 * Passes asset events on: creation and release go to the asset monitor, pool exhaustion to the
 * engine log.
 */
#include "engine/core/AssetHandle.hpp"
#include "engine/core/AssetPool.hpp"
#include "engine/core/EngineLog.hpp"
#include "engine/core/IVelkorAssetMonitor.hpp"
#include "engine/text/Fmt.hpp"

namespace vlk::detail
{
	void ReportAssetCreation() noexcept
	{
		// A null engine or monitor drops the event, so an asset created without either is simply
		// not counted here.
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
		WriteEngineLog(LogSeverity::Fail, Fmt(U"❌ No more {0}s can be created", kindName));
	}
}
