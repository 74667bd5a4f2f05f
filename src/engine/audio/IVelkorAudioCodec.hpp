// velkor: internal
#pragma once
#include <cstddef>
#include "engine/audio/AudioDecodeFailure.hpp"
#include "engine/audio/AudioFormat.hpp"
#include "engine/core/component/IVelkorComponent.hpp"

namespace vlk
{
	class IReader;
	class Wave;

	/// Compressed-audio codec component (engine slot 22): decodes MP3, AAC, WMA and FLAC for their decoders.
	class IVelkorAudioCodec : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::AudioCodec;

		virtual void init() = 0;

		/// The whole stream from the reader's position; the format is a hint the codec may ignore. The empty wave on
		/// failure.
		[[nodiscard]] virtual Wave decode(IReader& reader, AudioFormat format) const = 0;

		/// As above; when something outside the input stops every decode (a library that cannot be opened), the
		/// cause goes to `failure` instead of the log.
		[[nodiscard]] virtual Wave decode(IReader& reader, AudioFormat format, AudioDecodeFailure& failure) const = 0;
	};
}
