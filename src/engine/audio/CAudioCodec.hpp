// velkor: internal
#pragma once
#include "engine/audio/IVelkorAudioCodec.hpp"

namespace vlk
{
	/// Placeholder compressed-audio codec: answers as a codec that could not start, with the empty wave.
	class CAudioCodec : public IVelkorAudioCodec
	{
	public:
		void init() override {}

		[[nodiscard]] Wave decode(IReader& reader, AudioFormat format) const override;
	};
}
