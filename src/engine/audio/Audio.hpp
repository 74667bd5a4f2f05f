#pragma once
#include <cstddef>
#include "engine/audio/AudioLoopTiming.hpp"
#include "engine/audio/GMInstrument.hpp"
#include "engine/audio/IVelkorAudio.hpp"
#include "engine/audio/MixBus.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/asset/AssetHandle.hpp"
#include "engine/core/Optional.hpp"

namespace vlk
{
	class Audio;
	class Wave;

	template <>
	struct AssetKindTraits<Audio>
	{
		static constexpr const char32* Name = U"Audio";

		using Component = IVelkorAudio;

		static void Release(Component& owner, const AudioID id) { owner.release(id); }
	};

	/// Selects the streaming constructors of `Audio`.
	struct AudioFileStreaming
	{};

	/// Handle of a sound owned by the audio component: one shared ID holder, nothing else. Copies share the sound;
	/// the last one releases it. Two handles are equal when they name the same sound. An empty handle plays the
	/// null audio.
	class Audio : public AssetHandle<Audio>
	{
	public:
		static constexpr AudioFileStreaming Stream{};

		/// The null audio (ID 0). Without an engine: error 200 and exit(1).
		Audio();

		/// Wraps an ID without the engine check (components' own members, tests).
		Audio(detail::AssetIDTag tag, AudioID id);

		explicit Audio(const Wave& wave);
		Audio(const Wave& wave, bool loop);
		explicit Audio(Wave&& wave, const Optional<AudioLoopTiming>& loopTiming = none);

		explicit Audio(StringView path);
		Audio(StringView path, bool loop);
		Audio(StringView path, const Optional<AudioLoopTiming>& loopTiming);

		Audio(AudioFileStreaming, StringView path);
		Audio(AudioFileStreaming, StringView path, bool loop);
		Audio(AudioFileStreaming, StringView path, uint64 loopBegin);

		/// A dynamic sound: the stream supplies its frames at `sampleRate` while it plays. Empty for a null stream
		/// or rate 0.
		Audio(const std::shared_ptr<IAudioSampleStream>& stream, uint32 sampleRate);

		Audio(GMInstrument instrument, uint8 key, const Duration& noteOn, const Duration& release,
			double velocity = 1.0, uint32 sampleRate = 44100);
		Audio(GMInstrument instrument, uint8 key, const Duration& duration, double velocity = 1.0,
			uint32 sampleRate = 44100);

		[[nodiscard]] bool isStreaming() const;
		[[nodiscard]] uint32 sampleRate() const;
		[[nodiscard]] std::size_t samples() const;
		[[nodiscard]] int64 samplesPlayed() const;
		[[nodiscard]] bool isActive() const;
		[[nodiscard]] bool isPlaying() const;
		[[nodiscard]] bool isPaused() const;
		[[nodiscard]] bool isLoop() const;

		/// samples / sampleRate; 0 when the rate is 0.
		[[nodiscard]] double lengthSec() const;

		void setLoop(bool loop) const;

		/// The loop starts at this frame.
		void setLoopPoint(uint64 sample) const;
		void setLoopPoint(const Duration& loopBegin) const;

		void play(MixBus bus = MixBus0) const;
		void play(const Duration& fade, MixBus bus = MixBus0) const;
		void play(MixBus bus, const Duration& fade) const;
		void pause() const;
		void pause(const Duration& fade) const;
		void stop() const;
		void stop(const Duration& fade) const;

		/// Plays the sound once more on a voice of its own; the main voice is untouched.
		void playOneShot(double volume = 1.0, double pan = 0.0, double speed = 1.0, MixBus bus = MixBus0) const;
		void playOneShot(MixBus bus, double volume = 1.0, double pan = 0.0, double speed = 1.0) const;
		void pauseAllShots() const;
		void pauseAllShots(const Duration& fade) const;
		void resumeAllShots() const;
		void resumeAllShots(const Duration& fade) const;
		void stopAllShots() const;
		void stopAllShots(const Duration& fade) const;

		[[nodiscard]] double posSec() const;

		/// Truncates sampleRate × posSec.
		[[nodiscard]] int64 posSample() const;
		void seekSamples(std::size_t samples) const;
		void seekTime(double seconds) const;
		void seekTime(const Duration& time) const;
		[[nodiscard]] uint32 loopCount() const;

		[[nodiscard]] double getVolume() const;
		const Audio& setVolume(double volume) const;
		const Audio& fadeVolume(double volume, const Duration& time) const;
		[[nodiscard]] double getPan() const;
		const Audio& setPan(double pan) const;
		const Audio& fadePan(double pan, const Duration& time) const;
		[[nodiscard]] double getSpeed() const;
		const Audio& setSpeed(double speed) const;
		const Audio& fadeSpeed(double speed, const Duration& time) const;

		/// Speed 2^(n / 12).
		const Audio& setSpeedBySemitone(int32 semitones) const;
		const Audio& fadeSpeedBySemitone(int32 semitones, const Duration& time) const;

		/// The planar samples of an in-memory sound; null when streamed.
		[[nodiscard]] const float* getSamples(std::size_t channel) const;

		void swap(Audio& other) noexcept { AssetHandle::swap(other); }

	private:
		[[nodiscard]] static IVelkorAudio& Component();
	};
}
