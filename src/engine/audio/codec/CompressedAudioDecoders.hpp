#pragma once
#include "engine/audio/IAudioDecoder.hpp"

namespace vlk
{
	/// The formats that the compressed-audio codec component decodes; the hint is not used, the codec recognises
	/// the container again by itself.
	class CompressedAudioDecoder : public IAudioDecoder
	{
	public:
		using IAudioDecoder::decode;

		/// The empty wave for a closed reader; else the codec component's result for this decoder's format.
		[[nodiscard]] Wave decode(IReader& reader, StringView hint) const override;

		/// With the codec's cause when a library it needs cannot be opened.
		[[nodiscard]] Wave decode(IReader& reader, StringView hint, AudioDecodeFailure& failure) const override;
	};

	/// FF FB (an MPEG-1 Layer III frame without CRC) or "ID3" at the start; "mp3".
	class MP3Decoder : public CompressedAudioDecoder
	{
	public:
		[[nodiscard]] StringView name() const override;
		[[nodiscard]] bool matchesSignature(const uint8 (&header)[HeaderSize]) const override;
		[[nodiscard]] const Array<String>& fileExtensions() const override;
		[[nodiscard]] AudioFormat format() const noexcept override;
	};

	/// "ftypM4A ", "ftypmp42" or "ftypisom" at byte 4; "m4a".
	class AACDecoder : public CompressedAudioDecoder
	{
	public:
		[[nodiscard]] StringView name() const override;
		[[nodiscard]] bool matchesSignature(const uint8 (&header)[HeaderSize]) const override;
		[[nodiscard]] const Array<String>& fileExtensions() const override;
		[[nodiscard]] AudioFormat format() const noexcept override;
	};

	/// The ASF header object's identifier; "wma".
	class WMADecoder : public CompressedAudioDecoder
	{
	public:
		[[nodiscard]] StringView name() const override;
		[[nodiscard]] bool matchesSignature(const uint8 (&header)[HeaderSize]) const override;
		[[nodiscard]] const Array<String>& fileExtensions() const override;
		[[nodiscard]] AudioFormat format() const noexcept override;
	};

	/// "fLaC" at the start; "flac".
	class FLACDecoder : public CompressedAudioDecoder
	{
	public:
		[[nodiscard]] StringView name() const override;
		[[nodiscard]] bool matchesSignature(const uint8 (&header)[HeaderSize]) const override;
		[[nodiscard]] const Array<String>& fileExtensions() const override;
		[[nodiscard]] AudioFormat format() const noexcept override;
	};
}
