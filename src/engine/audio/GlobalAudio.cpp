#include "engine/audio/GlobalAudio.hpp"
#include "engine/audio/IVelkorAudio.hpp"
#include "engine/core/component/EngineComponents.hpp"

namespace vlk::GlobalAudio
{
	std::size_t GetActiveVoiceCount()
	{
		const IVelkorAudio* audio = detail::EngineAvailable() ? VELKOR_ENGINE(Audio) : nullptr;
		return audio ? audio->getActiveVoiceCount() : 0;
	}
}
