/*
 * Gives an asset without a sound one from the source that applies: a rendered note when the path
 * is empty, else a whole decode or a stream.
 */
#include "engine/audio/AudioAssetLoader.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/engine/AudioAsset.hpp"

namespace vlk::detail
{
	bool LoadAudioAsset(AudioAssetData& asset, const String&)
	{
		if (!asset.audio.isEmpty())
		{
			return true;
		}
		if (asset.path.isEmpty())
		{
			asset.audio = Audio{ GMInstrument{ asset.instrument }, asset.key, asset.noteOn, asset.noteOff,
				asset.velocity, asset.sampleRate };
		}
		else if (!asset.streaming)
		{
			asset.audio = Audio{ asset.path, asset.loopTiming };
		}
		else if (asset.loopTiming)
		{
			// A stream takes only a loop start, so the timing's endSample plays no part here.
			asset.audio = Audio{ Audio::Stream, asset.path, asset.loopTiming->beginSample };
		}
		else
		{
			asset.audio = Audio{ Audio::Stream, asset.path };
		}
		return !asset.audio.isEmpty();
	}
}
