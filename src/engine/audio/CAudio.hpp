// velkor: internal
#pragma once
#include "engine/audio/IVelkorAudio.hpp"

namespace vlk
{
	/// Placeholder audio component: accepts the engine core's calls and does nothing until the real one lands.
	class CAudio : public IVelkorAudio
	{
	public:
		void init() override {}
		std::size_t getAudioCount() const override { return 0; }

		/// It holds no sounds, so there is nothing to delete.
		void release(AudioID) override {}

		std::size_t getActiveVoiceCount() const override { return 0; }
	};
}
