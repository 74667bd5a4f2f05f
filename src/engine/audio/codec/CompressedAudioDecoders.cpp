/*
 * Recognises MP3, AAC, WMA and FLAC data by its first bytes and leaves the decoding itself to a
 * shared codec component. Both decode overloads sit in the common base class and pass on the
 * virtual format(), so each concrete decoder supplies only its name, signature test, extensions
 * and format value. The component is looked up again on each call and nothing is cached between
 * calls.
 */
#include "engine/audio/codec/CompressedAudioDecoders.hpp"
#include <cstring>
#include "engine/audio/IVelkorAudioCodec.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/detail/AudioComponents.hpp"
#include "engine/fs/IReader.hpp"

namespace vlk
{
	namespace
	{
		/// The codec component, when there is one and the reader is open.
		[[nodiscard]] const IVelkorAudioCodec* CodecFor(const IReader& reader)
		{
			// A closed reader and an absent component both end as null, so the callers have one
			// pointer to test.
			return reader.isOpen() ? detail::AudioComponent<IVelkorAudioCodec>() : nullptr;
		}
	}

	Wave CompressedAudioDecoder::decode(IReader& reader, StringView) const
	{
		const auto* codec = CodecFor(reader);
		return codec ? codec->decode(reader, format()) : Wave{};
	}

	Wave CompressedAudioDecoder::decode(IReader& reader, StringView, AudioDecodeFailure& failure) const
	{
		const auto* codec = CodecFor(reader);
		// With no codec the empty wave is returned and `failure` keeps the value the caller gave
		// it.
		return codec ? codec->decode(reader, format(), failure) : Wave{};
	}

	StringView MP3Decoder::name() const
	{
		return U"MP3";
	}

	bool MP3Decoder::matchesSignature(const uint8 (&header)[HeaderSize]) const
	{
		// An ID3v2 tag stands before the first audio frame, so a tagged file does not begin with
		// the frame bytes.
		return (((header[0] == 0xFF) && (header[1] == 0xFB)) || (std::memcmp(header, "ID3", 3) == 0));
	}

	const Array<String>& MP3Decoder::fileExtensions() const
	{
		// Static, so the returned reference stays valid after the call.
		static const Array<String> extensions{ U"mp3" };
		return extensions;
	}

	AudioFormat MP3Decoder::format() const noexcept
	{
		return AudioFormat::MP3;
	}

	StringView AACDecoder::name() const
	{
		return U"AAC";
	}

	bool AACDecoder::matchesSignature(const uint8 (&header)[HeaderSize]) const
	{
		// The first four bytes hold the box size, which varies between files, so the comparison
		// starts at the box type.
		const uint8* brand = (header + 4);
		return ((std::memcmp(brand, "ftypM4A ", 8) == 0) || (std::memcmp(brand, "ftypmp42", 8) == 0) ||
			(std::memcmp(brand, "ftypisom", 8) == 0));
	}

	const Array<String>& AACDecoder::fileExtensions() const
	{
		static const Array<String> extensions{ U"m4a" };
		return extensions;
	}

	AudioFormat AACDecoder::format() const noexcept
	{
		return AudioFormat::AAC;
	}

	StringView WMADecoder::name() const
	{
		return U"WMA";
	}

	bool WMADecoder::matchesSignature(const uint8 (&header)[HeaderSize]) const
	{
		constexpr uint8 asfHeaderObject[16] = { 0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA,
			0x00, 0x62, 0xCE, 0x6C };
		return (std::memcmp(header, asfHeaderObject, sizeof(asfHeaderObject)) == 0);
	}

	const Array<String>& WMADecoder::fileExtensions() const
	{
		static const Array<String> extensions{ U"wma" };
		return extensions;
	}

	AudioFormat WMADecoder::format() const noexcept
	{
		return AudioFormat::WMA;
	}

	StringView FLACDecoder::name() const
	{
		return U"FLAC";
	}

	bool FLACDecoder::matchesSignature(const uint8 (&header)[HeaderSize]) const
	{
		return (std::memcmp(header, "fLaC", 4) == 0);
	}

	const Array<String>& FLACDecoder::fileExtensions() const
	{
		static const Array<String> extensions{ U"flac" };
		return extensions;
	}

	AudioFormat FLACDecoder::format() const noexcept
	{
		return AudioFormat::FLAC;
	}
}
