/*
 * Free functions that forward to the running engine's profiler and asset monitor components and
 * keep no state of their own.
 */
#include "engine/core/engine/Profiler.hpp"
#include "engine/core/engine/IVelkorAssetMonitor.hpp"
#include "engine/core/engine/IVelkorProfiler.hpp"
#include "engine/core/engine/VelkorEngine.hpp"

namespace vlk::Profiler
{
	int32 FPS()
	{
		return VELKOR_ENGINE(Profiler)->getFPS();
	}

	void EnableAssetCreationWarning(const bool enabled)
	{
		VELKOR_ENGINE(AssetMonitor)->setWarningEnabled(enabled);
	}
}
