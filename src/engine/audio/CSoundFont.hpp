// velkor: internal
#pragma once
#include "engine/audio/IVelkorSoundFont.hpp"

namespace vlk
{
	/// Placeholder SoundFont component: accepts the engine core's calls and does nothing until the real one lands.
	class CSoundFont : public IVelkorSoundFont
	{
	public:
		void init() override {}
	};
}
