#include "engine/audio/codec/OggDecoders.hpp"
#include <algorithm>
#include <cstring>
#include <iterator>
#include "engine/audio/Wave.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] bool StartsOgg(const uint8 (&header)[IAudioDecoder::HeaderSize]) noexcept
		{
			return (std::memcmp(header, "Ogg", 3) == 0);
		}

		[[nodiscard]] bool MentionsOpus(const uint8 (&header)[IAudioDecoder::HeaderSize]) noexcept
		{
			constexpr uint8 opus[] = { 'O', 'p', 'u', 's' };
			return (std::search(std::begin(header), std::end(header), std::begin(opus), std::end(opus)) !=
				std::end(header));
		}
	}

	StringView OggVorbisDecoder::name() const
	{
		return U"OggVorbis";
	}

	bool OggVorbisDecoder::matchesSignature(const uint8 (&header)[HeaderSize]) const
	{
		return (StartsOgg(header) && !MentionsOpus(header));
	}

	const Array<String>& OggVorbisDecoder::fileExtensions() const
	{
		static const Array<String> extensions{ U"ogg" };
		return extensions;
	}

	AudioFormat OggVorbisDecoder::format() const noexcept
	{
		return AudioFormat::OggVorbis;
	}

	Wave OggVorbisDecoder::decode(IReader&, StringView) const
	{
		return {};
	}

	Wave OggVorbisDecoder::decode(StringView) const
	{
		return {};
	}

	StringView OpusDecoder::name() const
	{
		return U"Opus";
	}

	bool OpusDecoder::matchesSignature(const uint8 (&header)[HeaderSize]) const
	{
		return (StartsOgg(header) && MentionsOpus(header));
	}

	const Array<String>& OpusDecoder::fileExtensions() const
	{
		static const Array<String> extensions{ U"opus" };
		return extensions;
	}

	AudioFormat OpusDecoder::format() const noexcept
	{
		return AudioFormat::Opus;
	}

	Wave OpusDecoder::decode(IReader&, StringView) const
	{
		return {};
	}

	Wave OpusDecoder::decode(StringView) const
	{
		return {};
	}
}
