#pragma once
#include "engine/audio/IAudioEncoder.hpp"

namespace vlk
{
	/// RIFF/WAVE, 16-bit PCM stereo behind a 44-byte header; the three forms write identical bytes. Refused: an
	/// empty wave, rate 0 or above 0x3FFFFFFF (the byte rate would wrap), and waves whose sizes pass 32 bits.
	class WAVEEncoder : public IAudioEncoder
	{
	public:
		/// "WAVE".
		[[nodiscard]] StringView name() const override;

		/// "wav".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		bool save(const Wave& wave, StringView path) const override;

		[[nodiscard]] ByteBuffer encode(const Wave& wave) const override;

		bool encode(const Wave& wave, IWriter& writer) const override;
	};

	namespace detail
	{
		/// trunc(x × 32768) clamped to -32768..32767; NaN gives 0.
		[[nodiscard]] int16 WAVESampleToInt16(float x) noexcept;
	}
}
