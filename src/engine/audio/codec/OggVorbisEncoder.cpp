#include "engine/audio/codec/OggVorbisEncoder.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/fs/ByteBuffer.hpp"

namespace vlk
{
	StringView OggVorbisEncoder::name() const
	{
		return U"OggVorbis";
	}

	const Array<String>& OggVorbisEncoder::fileExtensions() const
	{
		static const Array<String> extensions{ U"ogg" };
		return extensions;
	}

	bool OggVorbisEncoder::save(const Wave&, StringView) const
	{
		return false;
	}

	ByteBuffer OggVorbisEncoder::encode(const Wave&) const
	{
		return {};
	}

	bool OggVorbisEncoder::encode(const Wave&, IWriter&) const
	{
		return false;
	}
}
