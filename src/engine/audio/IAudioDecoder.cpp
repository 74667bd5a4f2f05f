/*
 * Default `decode` overloads that end in the decoder's own reader version: one leaves the failure
 * argument untouched, the other opens a path and passes it as the hint.
 */
#include "engine/audio/IAudioDecoder.hpp"
#include "engine/audio/AudioFile.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/fs/BinaryReader.hpp"

namespace vlk
{
	Wave IAudioDecoder::decode(IReader& reader, const StringView hint, AudioDecodeFailure&) const
	{
		return decode(reader, hint);
	}

	Wave IAudioDecoder::decode(const StringView path) const
	{
		if (!detail::IsAudioPathReadable(path))
		{
			return {};
		}
		BinaryReader reader{ path };
		if (!reader.isOpen())
		{
			return {};
		}
		return decode(reader, path);
	}
}
