// velkor: internal
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	class Mixer;
	class MixerWaveSource;

	/// The text-to-speech voice: one utterance at a time on the mixer's master output. Each `begin` cuts off the one
	/// before (its synthesis too); the worker hands the samples over with `deliver`. Locked, since the engine
	/// thread and the speech worker both drive it; the mixer's lock is only taken inside this one.
	class SpeechVoice
	{
	public:
		explicit SpeechVoice(Mixer& mixer);

		SpeechVoice(const SpeechVoice&) = delete;
		SpeechVoice& operator=(const SpeechVoice&) = delete;

		~SpeechVoice();

		struct Utterance
		{
			uint64 ticket = 0;

			/// Set when a later utterance replaces this one.
			std::shared_ptr<std::atomic<bool>> cancel;
		};

		/// Stops what plays and cancels what is being synthesised; the new utterance waits for its samples.
		[[nodiscard]] Utterance begin();

		/// Plays the 16-bit mono samples of the utterance, unless a later one replaced it or the voice closed.
		void deliver(uint64 ticket, const std::vector<int16>& samples, uint32 sampleRate);

		/// Waiting for samples, or playing (paused or not).
		[[nodiscard]] bool isSpeaking();

		/// Waiting for samples.
		[[nodiscard]] bool isSynthesizing();

		void pause();

		void resume();

		/// The mixer volume of the voice, now and for the next utterances.
		void setVolume(double volume);

		/// The frames of the utterance delivered last (espeak-ng's voices vary a little from one utterance to the
		/// next, so tests compare the mix with these).
		[[nodiscard]] std::vector<float> frames();

		/// Stops for good: later deliveries are dropped. The mixer must still exist.
		void close();

	private:
		std::mutex m_mutex;

		Mixer* m_mixer;

		uint64 m_ticket = 0;

		std::shared_ptr<std::atomic<bool>> m_cancel;

		bool m_pending = false;

		bool m_paused = false;

		bool m_closed = false;

		double m_volume = 1.0;

		std::vector<float> m_frames;

		std::unique_ptr<MixerWaveSource> m_source;

		uint32 m_handle = 0;

		/// Call with the lock held.
		void stopPlaying();
	};
}
