// velkor: internal
#pragma once
#include "engine/audio/IVelkorAudioCodec.hpp"

namespace vlk
{
	/// MP3, AAC, WMA and FLAC through FFmpeg: `init` checks that FFmpeg's libraries can be found without opening them,
	/// `decode` opens them on first use and reads the whole stream on the calling thread with contexts of its own.
	class CAudioCodec : public IVelkorAudioCodec
	{
	public:
		CAudioCodec() = default;
		/// FFmpeg keeps no global state that needs shutting down; the contexts die with each decode.
		~CAudioCodec() override;

		void init() override;

		[[nodiscard]] Wave decode(IReader& reader, AudioFormat format) const override;

		/// A library that a decode needs and that cannot be opened is the cause, before the input is looked at.
		[[nodiscard]] Wave decode(IReader& reader, AudioFormat format, AudioDecodeFailure& failure) const override;
	};
}
