#pragma once
#include "engine/core/Types.hpp"

namespace vlk::Profiler
{
	/// Frames of the last complete window of at least one second; 1 during the first second.
	[[nodiscard]] int32 FPS();

	/// With false, creating and discarding assets every frame no longer stops the program.
	void EnableAssetCreationWarning(bool enabled);
}
