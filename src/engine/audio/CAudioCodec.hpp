// velkor: internal
#pragma once
#include "engine/audio/IVelkorAudioCodec.hpp"

namespace vlk
{
	/// Placeholder compressed-audio codec: accepts the engine core's calls and does nothing until the real one lands.
	class CAudioCodec : public IVelkorAudioCodec
	{
	public:
		void init() override {}
	};
}
