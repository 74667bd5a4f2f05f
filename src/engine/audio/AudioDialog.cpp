/*
 * Turns the path picked in an open dialog into a sound, decoded whole or streamed according to the
 * overload; without a path the result is the default Audio.
 */
#include "engine/audio/AudioDialog.hpp"
#include "engine/fs/Dialog.hpp"

namespace vlk::Dialog
{
	Audio OpenAudio(const StringView defaultPath, const StringView title)
	{
		if (const Optional<FilePath> path = OpenFile(AudioOpenFilters, defaultPath, title))
		{
			return Audio{ StringView{ *path } };
		}
		return {};
	}

	Audio OpenAudio(const AudioFileStreaming streaming, const StringView defaultPath, const StringView title)
	{
		if (const Optional<FilePath> path = OpenFile(AudioOpenFilters, defaultPath, title))
		{
			return Audio{ streaming, StringView{ *path } };
		}
		return {};
	}
}
