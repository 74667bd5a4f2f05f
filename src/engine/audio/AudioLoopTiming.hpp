#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// The loop of an in-memory sound, in frames.
	struct AudioLoopTiming
	{
		/// The frame every repeat starts at.
		uint64 beginSample = 0;

		/// The frame after the last one kept; 0 plays to the end of the wave.
		uint64 endSample = 0;

		[[nodiscard]] friend constexpr bool operator==(const AudioLoopTiming&, const AudioLoopTiming&) = default;
	};
}
