#pragma once
// A headless engine whose audio component mixes offline at 44100 Hz, with its decoders started, for the
// application's sound tests.
#include <functional>
#include <memory>
#include <vector>
#include "engine/audio/CAudio.hpp"
#include "engine/audio/IVelkorAudioDecoder.hpp"
#include "engine/audio/mixer/Mixer.hpp"
#include "engine/core/engine/VelkorEngine.hpp"

namespace Tarnwick::test
{
	class OfflineSoundEngine
	{
	public:
		/// `adjust` may put other components into the table first.
		explicit OfflineSoundEngine(const std::function<void(vlk::VelkorEngine::FactoryTable&)>& adjust = {})
		{
			vlk::VelkorEngine::FactoryTable table = vlk::detail::MakeFactoryTable(1);
			if (adjust)
			{
				adjust(table);
			}
			table[vlk::IVelkorAudio::EngineSlot] = []() -> vlk::IVelkorComponent* {
				return static_cast<vlk::IVelkorAudio*>(new vlk::CAudio{ vlk::CAudio::Output::Offline, 44100 });
			};
			m_engine = std::make_unique<vlk::VelkorEngine>(table);
			VELKOR_ENGINE(AudioDecoder)->init();
			VELKOR_ENGINE(Audio)->init();
		}

		/// The next `frames` frames of the mix, interleaved stereo.
		[[nodiscard]] static std::vector<float> Render(const std::size_t frames)
		{
			std::vector<float> out(frames * 2);
			static_cast<vlk::CAudio*>(VELKOR_ENGINE(Audio))->getMixer().render(out.data(), frames);
			return out;
		}

	private:
		std::unique_ptr<vlk::VelkorEngine> m_engine;
	};
}
