/*
 * Forwards the frame rate query and the asset creation warning switch to engine components,
 * keeping no state itself.
 */
#include "engine/core/Profiler.hpp"
#include "engine/core/IVelkorAssetMonitor.hpp"
#include "engine/core/IVelkorProfiler.hpp"
#include "engine/core/VelkorEngine.hpp"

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
