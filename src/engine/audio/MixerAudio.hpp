#pragma once
#include <cstddef>
#include <memory>
#include "engine/audio/AudioLoopTiming.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class IAudioSampleStream;
	class MixerBus;

	namespace detail
	{
		class Mixer;
		class MixerSource;
	}

	/// One playable sound: a mixer source, the frames it reads in place, the loop, one main voice with the values
	/// kept for its next start, and the one-shot voices. Driven from one thread; the mixer locks its own state.
	class MixerAudio
	{
	public:
		/// Takes the wave's frames, cut to the loop's end, deinterleaved in place.
		MixerAudio(detail::Mixer& mixer, Wave&& wave, const Optional<AudioLoopTiming>& loopTiming);

		MixerAudio(const MixerAudio&) = delete;
		MixerAudio& operator=(const MixerAudio&) = delete;

		/// A WAVE, MP3, FLAC or Ogg Vorbis file or embedded resource streamed while it plays; with a loop begin it
		/// loops from that frame.
		MixerAudio(detail::Mixer& mixer, StringView path, const Optional<uint64>& loopBegin);

		/// A dynamic sound: the program's stream supplies the frames at `sampleRate` while it plays. Its length is
		/// reported as one second (`sampleRate` frames) whatever the stream delivers.
		MixerAudio(detail::Mixer& mixer, std::shared_ptr<IAudioSampleStream> stream, uint32 sampleRate);

		/// Destroys the source first (stopping every voice of it), then frees the frames.
		~MixerAudio();

		/// The 0.5 s rising tone behind every empty handle.
		[[nodiscard]] static std::unique_ptr<MixerAudio> MakeNullAudio(detail::Mixer& mixer);

		[[nodiscard]] static Wave NullAudioWave();

		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized; }

		[[nodiscard]] bool isStreaming() const noexcept { return m_isStreaming; }
		[[nodiscard]] uint32 sampleRate() const noexcept { return m_sampleRate; }
		[[nodiscard]] std::size_t samples() const noexcept { return m_lengthSamples; }
		[[nodiscard]] int64 samplesPlayed() const;
		[[nodiscard]] bool isActive() const;
		[[nodiscard]] bool isPlaying() const;
		[[nodiscard]] bool isPaused() const;
		[[nodiscard]] bool isLoop() const noexcept { return m_isLoop; }
		[[nodiscard]] AudioLoopTiming getLoopTiming() const noexcept { return m_loopTiming; }

		void setLoop(bool loop);
		void setLoopPoint(double seconds);

		void play(MixerBus& bus, uint32 busIndex);
		void play(MixerBus& bus, uint32 busIndex, double fadeSeconds);
		void pause();
		void pause(double fadeSeconds);
		void stop();
		void stop(double fadeSeconds);

		void playOneShot(MixerBus& bus, double volume, double pan, double speed);
		void pauseAllShots();
		void pauseAllShots(double fadeSeconds);
		void resumeAllShots();
		void resumeAllShots(double fadeSeconds);
		void stopAllShots();
		void stopAllShots(double fadeSeconds);

		[[nodiscard]] double posSec() const;
		void seekTime(double seconds);
		[[nodiscard]] uint32 loopCount() const;

		[[nodiscard]] double getVolume() const;
		void setVolume(double volume);
		void fadeVolume(double volume, double seconds);
		[[nodiscard]] double getPan() const;
		void setPan(double pan);
		void fadePan(double pan, double seconds);
		[[nodiscard]] double getSpeed() const;

		/// True when the mixer refused the speed.
		bool setSpeed(double speed);
		void fadeSpeed(double speed, double seconds);

		/// The left samples for channel 0, the right ones for any other; null when streamed.
		[[nodiscard]] const float* getSamples(std::size_t channel) const noexcept;

		/// The main voice, 0 when none was started.
		[[nodiscard]] uint32 voice() const noexcept { return m_voice; }

		[[nodiscard]] detail::MixerSource* source() const noexcept { return m_source.get(); }

	private:
		std::unique_ptr<detail::MixerSource> m_source;

		detail::Mixer* m_mixer;

		Wave m_wave;

		uint32 m_sampleRate = 0;

		uint32 m_lengthSamples = 0;

		AudioLoopTiming m_loopTiming;

		bool m_isStreaming = false;

		bool m_isLoop = false;

		uint32 m_voice = 0;

		uint32 m_bus = 0;

		MixerBus* m_busObject = nullptr;

		double m_pendingPosition = 0.0;

		double m_pendingVolume = 1.0;

		double m_pendingPan = 0.0;

		double m_pendingSpeed = 1.0;

		Array<uint32> m_shots;

		bool m_initialized = false;

		[[nodiscard]] bool isValid() const;

		void startVoice(MixerBus& bus, double volume, bool paused);

		void resetPending() noexcept;

		void pruneShots();
	};
}
