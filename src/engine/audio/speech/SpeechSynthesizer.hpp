// velkor: internal
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace vlk::detail
{
	/// What espeak-ng is set to for one synthesis.
	struct SpeechVoiceSettings
	{
		/// An espeak-ng language tag; "en" is its default voice.
		std::string language{ "en" };

		/// Words per minute, 80 to 450.
		int rate = 175;

		/// 0 to 100.
		int pitch = 50;

		/// Pitch range, 0 to 100.
		int range = 50;
	};

	/// The text as espeak-ng takes it: UTF-8, with U+FFFD for what is no Unicode scalar value (lone surrogates).
	[[nodiscard]] std::string SpeechTextUTF8(StringView text);

	/// The one owner of espeak-ng, which keeps process-wide state: it loads the library by its soname and
	/// initialises it once per process, makes every espeak call on its own worker thread, and never terminates the
	/// library. The speech component and the audio component's speech sound share one per engine; the worker
	/// ends with the last of them. espeak-ng's own audio output is never used: the samples come back to the caller.
	class SpeechSynthesizer
	{
	public:
		/// Speech past this is cut, with one warning: a bound on memory (an hour's samples are about 160 MB, and
		/// what plays them holds them again as floats), far beyond any text a program speaks.
		static constexpr std::size_t MaxSeconds = 3600;

		/// The synthesizer of the running engine, made by the first caller.
		[[nodiscard]] static std::shared_ptr<SpeechSynthesizer> Acquire();

		/// The soname synthesizers made from now on load (tests name a missing one); returns the previous one.
		static String SetLibraryName(StringView name);

		explicit SpeechSynthesizer(String libraryName);

		SpeechSynthesizer(const SpeechSynthesizer&) = delete;
		SpeechSynthesizer& operator=(const SpeechSynthesizer&) = delete;

		/// Ends the worker after the jobs already queued.
		~SpeechSynthesizer();

		/// Loads and starts espeak-ng the first time any synthesizer of the process asks for this library; whether
		/// it works.
		[[nodiscard]] bool isAvailable();

		/// espeak-ng's output rate (22050), 0 while unavailable.
		[[nodiscard]] uint32 sampleRate();

		/// Whether espeak-ng has a voice for exactly this language tag; every call searches its voice list.
		[[nodiscard]] bool hasVoice(const std::string& tag);

		/// The 16-bit mono samples of the UTF-8 text, synthesised on the worker while the caller waits; none while
		/// unavailable.
		[[nodiscard]] std::vector<int16> synthesize(const std::string& utf8, const SpeechVoiceSettings& settings);

		/// Queues a synthesis and returns at once. `done` runs on the worker with the samples; setting `cancel`
		/// stops the synthesis at its next block and skips `done`.
		void synthesizeAsync(std::string utf8, SpeechVoiceSettings settings, std::shared_ptr<std::atomic<bool>> cancel,
			std::function<void(std::vector<int16>&&)> done);

		/// The voice-list searches made so far.
		[[nodiscard]] std::size_t voiceSearches() const noexcept { return m_voiceSearches.load(); }

	private:
		String m_libraryName;

		std::mutex m_mutex;

		std::condition_variable m_wake;

		std::deque<std::function<void()>> m_jobs;

		bool m_stopping = false;

		std::thread m_worker;

		std::atomic<std::size_t> m_voiceSearches{ 0 };

		/// Runs `job` on the worker, starting it first when needed.
		void post(std::function<void()> job);

		/// Runs `job` on the worker and waits for its result.
		template <class Result>
		Result call(std::function<Result()> job);

		void run();
	};
}
