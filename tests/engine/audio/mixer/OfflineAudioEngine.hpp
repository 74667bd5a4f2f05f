#pragma once
// A headless engine whose audio component mixes offline at a chosen rate, started as the engine starts it.
#include <memory>
#include <vector>
#include "engine/audio/AudioTestSupport.hpp"
#include "engine/audio/CAudio.hpp"
#include "engine/audio/mixer/Mixer.hpp"

namespace vlk::test
{
	template <uint32 Rate>
	IVelkorComponent* MakeOfflineAudio()
	{
		return static_cast<IVelkorAudio*>(new CAudio{ CAudio::Output::Offline, Rate });
	}

	template <uint32 Rate = 44100>
	class OfflineAudioEngine
	{
	public:
		/// `soundTouchLibrary`: the pitch-shift library's name, when not the system's (a missing one, for one).
		explicit OfflineAudioEngine(const StringView soundTouchLibrary = {})
			: m_engine{ [](VelkorEngine::FactoryTable& table) {
				  table[IVelkorAudio::EngineSlot] = &MakeOfflineAudio<Rate>;
			  } }
		{
			if (!soundTouchLibrary.isEmpty())
			{
				Component().setSoundTouchLibraryName(soundTouchLibrary);
			}
			VELKOR_ENGINE(Audio)->init();
		}

		[[nodiscard]] static CAudio& Component() { return *static_cast<CAudio*>(VELKOR_ENGINE(Audio)); }

		/// The next `frames` frames of the mix, interleaved.
		[[nodiscard]] static std::vector<float> Render(const std::size_t frames)
		{
			std::vector<float> out(frames * 2);
			Component().getMixer().render(out.data(), frames);
			return out;
		}

	private:
		AudioEngine m_engine;
	};
}
