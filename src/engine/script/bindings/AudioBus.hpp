// velkor: internal
#pragma once
// A script MixBus (a 32-bit enum) as the engine's 8-bit bus index.
#include "engine/audio/MixBus.hpp"
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// An index the audio component ignores: every bus function does nothing with it, or answers 0 or empty.
	inline constexpr MixBus UnusedMixBus = static_cast<MixBus>(0xFF);

	/// 0-3 as they are; any other value is UnusedMixBus.
	[[nodiscard]] MixBus ToMixBus(int32 bus) noexcept;
}
