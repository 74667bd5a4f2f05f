// velkor: internal
#pragma once
#include "engine/audio/IVelkorAudioEncoder.hpp"

namespace vlk
{
	/// Placeholder audio encoder registry: accepts the engine core's calls and does nothing until the real one lands.
	class CAudioEncoder : public IVelkorAudioEncoder
	{
	public:
		void init() override {}
	};
}
