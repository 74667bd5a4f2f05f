#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// A note met while rendering a MIDI file: its key, and where it starts and how long it sounds, in frames of
	/// the rendered wave.
	struct MIDINote
	{
		uint8 key = 0;
		uint32 start = 0;
		uint32 length = 0;

		[[nodiscard]] friend constexpr bool operator==(const MIDINote&, const MIDINote&) noexcept = default;
	};
}
