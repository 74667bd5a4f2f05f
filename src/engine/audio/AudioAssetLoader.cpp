#include "engine/audio/AudioAssetLoader.hpp"
#include "engine/core/engine/AudioAsset.hpp"

namespace vlk::detail
{
	bool LoadAudioAsset(AudioAssetData& asset, const String&)
	{
		if (!asset.audio.isEmpty())
		{
			return true;
		}
		// The audio component cannot create sounds yet: the asset fails and its handle stays empty, so nothing
		// plays a sound that is not there.
		return false;
	}
}
