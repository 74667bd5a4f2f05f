#pragma once
#include "engine/audio/IAudioDecoder.hpp"

namespace vlk
{
	/// RIFF/WAVE: 8-, 16- and 24-bit PCM and 32-bit float, mono or stereo, plain or extensible. Damaged input gives
	/// the empty wave and one fail-level line; memory beyond the wave is one block of 16384 frames.
	class WAVEDecoder : public IAudioDecoder
	{
	public:
		using IAudioDecoder::decode;

		/// "WAVE".
		[[nodiscard]] StringView name() const override;

		/// Bytes 0-3 are "RIFF".
		[[nodiscard]] bool matchesSignature(const uint8 (&header)[HeaderSize]) const override;

		/// "wav".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		[[nodiscard]] AudioFormat format() const noexcept override;

		/// The hint is not used.
		[[nodiscard]] Wave decode(IReader& reader, StringView hint) const override;
	};
}
