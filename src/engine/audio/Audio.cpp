#include "engine/audio/Audio.hpp"

namespace vlk
{
	Audio::Audio() = default;

	Audio::Audio(const detail::AssetIDTag tag, const AudioID id)
		: AssetHandle{ tag, id }
	{}
}
