// velkor: internal
#pragma once
#include "engine/audio/IVelkorAudioDecoder.hpp"

namespace vlk
{
	/// Placeholder audio decoder registry: accepts the engine core's calls and does nothing until the real one lands.
	class CAudioDecoder : public IVelkorAudioDecoder
	{
	public:
		void init() override {}
	};
}
