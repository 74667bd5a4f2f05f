// velkor: internal
#pragma once
#include "engine/audio/IVelkorTextToSpeech.hpp"

namespace vlk
{
	/// Placeholder text-to-speech component: accepts the engine core's calls and does nothing until the real one lands.
	class CTextToSpeech : public IVelkorTextToSpeech
	{
	public:
		void init() override {}
	};
}
