#pragma once
#include <functional>
#include <future>
#include <memory>
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioLoopTiming.hpp"
#include "engine/core/engine/AssetData.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/engine/NamedAssetFunctions.hpp"
#include "engine/core/Optional.hpp"

namespace vlk
{
	/// A sound registered under a name: an audio file or resource (decoded whole, or streamed), or, without a
	/// path, one note of a General MIDI instrument; once loaded, the sound.
	class AudioAssetData : public detail::AssetDataOperations<AudioAssetData>
	{
	public:
		using LoadFunction = std::function<bool(AudioAssetData& asset, const String& hint)>;

		using ReleaseFunction = std::function<void(AudioAssetData& asset)>;

		/// Empty for a rendered note.
		String path;

		/// None: no loop. For a streamed sound only the begin counts.
		Optional<AudioLoopTiming> loopTiming;

		bool streaming = false;

		/// The General MIDI program number of the note's instrument.
		uint8 instrument = 0;

		uint8 key = 0;

		Duration noteOn{ 0.0 };

		Duration noteOff{ 0.0 };

		double velocity = 1.0;

		uint32 sampleRate = 44100;

		Audio audio;

		LoadFunction onLoad = DefaultLoad;

		ReleaseFunction onRelease = DefaultRelease;

		std::future<void> task;

		AudioAssetData();

		AudioAssetData(const String& path, const Optional<AudioLoopTiming>& loopTiming, const Array<String>& tags = {});

		AudioAssetData(uint8 instrument, uint8 key, const Duration& noteOn, const Duration& noteOff,
			double velocity = 1.0, uint32 sampleRate = 44100, const Array<String>& tags = {});

		~AudioAssetData() override;

		/// Creates the sound from the path (decoded or streamed) or renders the note.
		static bool DefaultLoad(AudioAssetData& asset, const String& hint);

		/// Replaces the sound by an empty one; the sound goes when no other handle shares it.
		static void DefaultRelease(AudioAssetData& asset);
	};

	/// The sound registered under a name, loaded on first use; empty (ID 0) for an unknown name, while it loads
	/// in the background, and when it failed to load.
	class AudioAsset : public Audio, public detail::NamedAssetFunctions<AssetKind::Audio>
	{
	public:
		explicit AudioAsset(StringView name);

		using NamedAssetFunctions::Register;

		/// Registers the audio file or resource under the name, to be loaded on first use. A missing file is
		/// logged and registers nothing.
		static bool Register(StringView name, const String& path, const Optional<AudioLoopTiming>& loopTiming = none,
			const Array<String>& tags = {});

		/// With loop set, the whole sound loops.
		static bool Register(StringView name, const String& path, bool loop, const Array<String>& tags = {});
	};
}
