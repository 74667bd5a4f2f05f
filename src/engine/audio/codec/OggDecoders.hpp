#pragma once
#include "engine/audio/IAudioDecoder.hpp"

namespace vlk
{
	/// Ogg Vorbis: recognised by "Ogg" at the start without "Opus" in the first 48 bytes. Reading waits for its own
	/// work: every decode gives the empty wave without opening anything.
	class OggVorbisDecoder : public IAudioDecoder
	{
	public:
		[[nodiscard]] StringView name() const override;
		[[nodiscard]] bool matchesSignature(const uint8 (&header)[HeaderSize]) const override;
		/// "ogg".
		[[nodiscard]] const Array<String>& fileExtensions() const override;
		[[nodiscard]] AudioFormat format() const noexcept override;
		[[nodiscard]] Wave decode(IReader& reader, StringView hint) const override;
		[[nodiscard]] Wave decode(StringView path) const override;
	};

	/// Ogg Opus: "Ogg" at the start and "Opus" within the first 48 bytes. Reading waits as for Ogg Vorbis.
	class OpusDecoder : public IAudioDecoder
	{
	public:
		[[nodiscard]] StringView name() const override;
		[[nodiscard]] bool matchesSignature(const uint8 (&header)[HeaderSize]) const override;
		/// "opus".
		[[nodiscard]] const Array<String>& fileExtensions() const override;
		[[nodiscard]] AudioFormat format() const noexcept override;
		[[nodiscard]] Wave decode(IReader& reader, StringView hint) const override;
		[[nodiscard]] Wave decode(StringView path) const override;
	};
}
