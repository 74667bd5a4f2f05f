#pragma once
#include "engine/audio/IAudioDecoder.hpp"

namespace vlk
{
	/// Ogg Vorbis through vorbisfile: recognised by "Ogg" at the start without "Opus" in the first 48 bytes. One or two
	/// channels; any read error gives the empty wave.
	class OggVorbisDecoder : public IAudioDecoder
	{
	public:
		[[nodiscard]] StringView name() const override;
		[[nodiscard]] bool matchesSignature(const uint8 (&header)[HeaderSize]) const override;
		/// "ogg".
		[[nodiscard]] const Array<String>& fileExtensions() const override;
		[[nodiscard]] AudioFormat format() const noexcept override;
		using IAudioDecoder::decode;
		[[nodiscard]] Wave decode(IReader& reader, StringView hint) const override;
	};

	/// Ogg Opus through opusfile: "Ogg" at the start and "Opus" within the first 48 bytes. Always 48000 Hz; a read
	/// error keeps what was decoded.
	class OpusDecoder : public IAudioDecoder
	{
	public:
		[[nodiscard]] StringView name() const override;
		[[nodiscard]] bool matchesSignature(const uint8 (&header)[HeaderSize]) const override;
		/// "opus".
		[[nodiscard]] const Array<String>& fileExtensions() const override;
		[[nodiscard]] AudioFormat format() const noexcept override;
		using IAudioDecoder::decode;
		[[nodiscard]] Wave decode(IReader& reader, StringView hint) const override;
	};
}
