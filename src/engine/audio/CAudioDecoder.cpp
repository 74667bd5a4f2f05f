/*
 * Picks a decoder for an audio stream and hands the stream to it. The list filled by init is
 * walked in order for signatures, so the first matching decoder wins. Both decode overloads go
 * through choose, whereas detectFormat relies on the signature alone and decodeWith on the
 * decoder's name. When nothing fits, callers get an empty wave or AudioFormat::Unknown.
 */
#include "engine/audio/CAudioDecoder.hpp"
#include <algorithm>
#include <iterator>
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/CompressedAudioDecoders.hpp"
#include "engine/audio/codec/MIDIDecoder.hpp"
#include "engine/audio/codec/OggDecoders.hpp"
#include "engine/audio/codec/WAVEDecoder.hpp"
#include "engine/audio/detail/CodecList.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/IReader.hpp"

namespace vlk
{
	namespace detail
	{
		bool PeekAudioHeader(IReader& reader, uint8 (&header)[IAudioDecoder::HeaderSize])
		{
			// Cleared before any early return, so signature checks on a short file compare against
			// zeros and not stack garbage.
			std::fill(std::begin(header), std::end(header), uint8{ 0 });
			if (!reader.isOpen() || !reader.supportsPeek())
			{
				return false;
			}
			// A 20-byte file passes with zeros in the rest of the header; a 15-byte file fails.
			return (reader.peek(header, IAudioDecoder::HeaderSize) >= 16);
		}
	}

	CAudioDecoder::~CAudioDecoder()
	{
		detail::DestroyCodecsInOrder(m_decoders);
	}

	// Appends without clearing, so a second call would list each built-in decoder twice.
	void CAudioDecoder::init()
	{
		m_decoders.push_back(std::make_unique<WAVEDecoder>());
		m_decoders.push_back(std::make_unique<OggVorbisDecoder>());
		m_decoders.push_back(std::make_unique<OpusDecoder>());
		m_decoders.push_back(std::make_unique<MIDIDecoder>());
		m_decoders.push_back(std::make_unique<MP3Decoder>());
		m_decoders.push_back(std::make_unique<AACDecoder>());
		m_decoders.push_back(std::make_unique<WMADecoder>());
		m_decoders.push_back(std::make_unique<FLACDecoder>());
	}

	AudioFormat CAudioDecoder::detectFormat(IReader& reader) const
	{
		uint8 header[IAudioDecoder::HeaderSize];
		if (!detail::PeekAudioHeader(reader, header))
		{
			return AudioFormat::Unknown;
		}
		for (const auto& decoder : m_decoders)
		{
			if (decoder->matchesSignature(header))
			{
				return decoder->format();
			}
		}
		return AudioFormat::Unknown;
	}

	Wave CAudioDecoder::decodeWith(IReader& reader, const StringView name) const
	{
		if (const IAudioDecoder* decoder = detail::FindCodecByName(m_decoders, name))
		{
			return decoder->decode(reader, U"");
		}
		return {};
	}

	// Tries the requested format, then the signature, then the extension of the hint. A requested
	// format that no listed decoder reports falls through to the signature. The list keeps
	// ownership of the result, which is valid only while that decoder stays in it.
	const IAudioDecoder* CAudioDecoder::choose(IReader& reader, const StringView hint, const AudioFormat format) const
	{
		if (format != AudioFormat::Unspecified)
		{
			for (const auto& decoder : m_decoders)
			{
				if (decoder->format() == format)
				{
					return decoder.get();
				}
			}
		}

		// Without a header not even the extension is tried: a file too short to hold a header holds no sound.
		uint8 header[IAudioDecoder::HeaderSize];
		if (!detail::PeekAudioHeader(reader, header))
		{
			return nullptr;
		}
		for (const auto& decoder : m_decoders)
		{
			if (decoder->matchesSignature(header))
			{
				return decoder.get();
			}
		}

		if (hint.isEmpty())
		{
			return nullptr;
		}
		return detail::FindCodecByExtension(m_decoders, StringView{ FileSystem::Extension(hint) });
	}

	Wave CAudioDecoder::decode(IReader& reader, const StringView hint, const AudioFormat format) const
	{
		if (const IAudioDecoder* decoder = choose(reader, hint, format))
		{
			return decoder->decode(reader, hint);
		}
		return {};
	}

	// When no decoder is chosen, failure is left as the caller passed it, so an empty wave can
	// come back without a cause.
	Wave CAudioDecoder::decode(
		IReader& reader, const StringView hint, const AudioFormat format, AudioDecodeFailure& failure) const
	{
		if (const IAudioDecoder* decoder = choose(reader, hint, format))
		{
			return decoder->decode(reader, hint, failure);
		}
		return {};
	}

	bool CAudioDecoder::add(std::unique_ptr<IAudioDecoder>& decoder)
	{
		return detail::AddCodec(m_decoders, decoder);
	}

	void CAudioDecoder::remove(const StringView name)
	{
		detail::RemoveCodec(m_decoders, name);
	}
}
