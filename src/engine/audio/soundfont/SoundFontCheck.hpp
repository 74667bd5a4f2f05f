// velkor: internal
#pragma once
#include <span>
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// Whether the bytes have the structure of a SoundFont 2 file, walked before the synthesizer sees them: a RIFF
	/// `sfbk` form within the bytes holding the `INFO`, `sdta` and `pdta` lists, and in `pdta` the nine record
	/// chunks in their order, each a whole number of its records and at least the terminal one.
	[[nodiscard]] bool IsSoundFontStructure(std::span<const uint8> bytes) noexcept;
}
