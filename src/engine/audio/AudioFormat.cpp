/*
 * Maps five formats to fixed names; the others, such as FLAC, MIDI or Unknown, give an empty view.
 */
#include "engine/audio/AudioFormat.hpp"

namespace vlk::detail
{
	StringView AudioFormatName(const AudioFormat format) noexcept
	{
		switch (format)
		{
		case AudioFormat::WAVE:
			return U"WAVE";
		case AudioFormat::MP3:
			return U"MP3";
		case AudioFormat::AAC:
			return U"AAC";
		case AudioFormat::OggVorbis:
			return U"OggVorbis";
		case AudioFormat::Opus:
			return U"Opus";
		default:
			return U"";
		}
	}
}
