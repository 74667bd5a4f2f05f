/*
 * Describes a named sound, by path or as one note, for the shared loading rules of
 * AssetDataOperations. Registering only stores the description; a later load calls onLoad, by
 * default DefaultLoad, and a release calls onRelease, which by default empties the audio member
 * again.
 */
#include "engine/core/engine/AudioAsset.hpp"
#include "engine/audio/AudioAssetLoader.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/fs/FileSystem.hpp"

namespace vlk
{
	AudioAssetData::AudioAssetData() = default;

	AudioAssetData::AudioAssetData(
		const String& _path, const Optional<AudioLoopTiming>& _loopTiming, const Array<String>& tags)
		: AssetDataOperations{ tags },
		  path{ _path },
		  loopTiming{ _loopTiming }
	{}

	// Leaves the path empty, which sets a note apart from a file, and loopTiming at none.
	AudioAssetData::AudioAssetData(const uint8 _instrument, const uint8 _key, const Duration& _noteOn,
		const Duration& _noteOff, const double _velocity, const uint32 _sampleRate, const Array<String>& tags)
		: AssetDataOperations{ tags },
		  instrument{ _instrument },
		  key{ _key },
		  noteOn{ _noteOn },
		  noteOff{ _noteOff },
		  velocity{ _velocity },
		  sampleRate{ _sampleRate }
	{}

	AudioAssetData::~AudioAssetData() = default;

	bool AudioAssetData::DefaultLoad(AudioAssetData& asset, const String& hint)
	{
		return detail::LoadAudioAsset(asset, hint);
	}

	void AudioAssetData::DefaultRelease(AudioAssetData& asset)
	{
		asset.audio = Audio{};
	}

	AudioAsset::AudioAsset(const StringView name)
		: Audio{ detail::RegisteredHandle(vlk::AssetKind::Audio, name, &AudioAssetData::audio) }
	{}

	bool AudioAsset::Register(const StringView name, const String& path, const Optional<AudioLoopTiming>& loopTiming,
		const Array<String>& tags)
	{
		// Tested before anything is stored, so a wrong path shows up at registration and the name
		// stays free.
		if (!FileSystem::Exists(path))
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ AudioAsset::Register(): Audio file `{}` not found", path);
			return false;
		}
		return Register(name, std::make_unique<AudioAssetData>(path, loopTiming, tags));
	}

	// Ends in the overload above: true becomes a default AudioLoopTiming, false becomes none.
	bool AudioAsset::Register(const StringView name, const String& path, const bool loop, const Array<String>& tags)
	{
		// The whole sound: from frame 0 to the end.
		return Register(name, path, (loop ? Optional<AudioLoopTiming>{ AudioLoopTiming{} } : none), tags);
	}
}
