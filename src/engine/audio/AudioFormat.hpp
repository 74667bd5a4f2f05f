#pragma once
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// The audio file formats the engine knows. `Unknown` is what detection reports; `Unspecified` (the same
	/// value) leaves the choice to the file's contents and name.
	enum class AudioFormat : uint8
	{
		Unknown = 0,
		Unspecified = 0,
		WAVE = 1,
		MP3 = 2,
		AAC = 3,
		OggVorbis = 4,
		Opus = 5,
		WMA = 6,
		AIFF = 7,
		FLAC = 8,
		MIDI = 9,
	};

	namespace detail
	{
		/// The name of the encoder that writes the format: "WAVE", "MP3", "AAC", "OggVorbis", "Opus", else "".
		[[nodiscard]] StringView AudioFormatName(AudioFormat format) noexcept;
	}
}
