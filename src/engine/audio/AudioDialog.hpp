#pragma once
#include "engine/audio/Audio.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::Dialog
{
	/// The sound chosen in an open dialog with AudioOpenFilters, decoded whole; the empty audio for none, or when the
	/// file does not decode. Needs the engine, like every audio.
	[[nodiscard]] Audio OpenAudio(StringView defaultPath = U"", StringView title = U"");

	/// The same, streamed while it plays.
	[[nodiscard]] Audio OpenAudio(AudioFileStreaming, StringView defaultPath = U"", StringView title = U"");
}
