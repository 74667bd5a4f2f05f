#pragma once
#include <cstddef>

namespace vlk::GlobalAudio
{
	/// Voices mixed in the last block, the buses' own voices included.
	[[nodiscard]] std::size_t GetActiveVoiceCount();
}
