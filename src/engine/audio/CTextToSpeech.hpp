// velkor: internal
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "engine/audio/IVelkorTextToSpeech.hpp"
#include "engine/core/Optional.hpp"

namespace vlk
{
	namespace detail
	{
		class SpeechSynthesizer;
		class SpeechVoice;
	}

	/// The text-to-speech component over espeak-ng: voices found by language tag and remembered, the text
	/// synthesised by the speech worker and played as one voice on the mixer's master output.
	class CTextToSpeech : public IVelkorTextToSpeech
	{
	public:
		CTextToSpeech();

		/// Stops the voice (the audio component, destroyed after this one, still has its mixer).
		~CTextToSpeech() override;

		void init() override {}

		[[nodiscard]] bool HasLanguage(LanguageCode languageCode) override;
		void SetDefaultLanguage(LanguageCode languageCode) override;
		[[nodiscard]] LanguageCode GetDefaultLanguage() const override;
		bool Speak(StringView text, LanguageCode languageCode = LanguageCode::Unspecified) override;
		[[nodiscard]] bool IsSpeaking() override;
		void Pause() override;
		void Resume() override;
		void SetVolume(double volume) override;
		[[nodiscard]] double GetVolume() const override;
		void SetSpeed(double speed) override;
		[[nodiscard]] double GetSpeed() const override;

		/// While the text of the last `Speak` is still being synthesised (tests wait on it).
		[[nodiscard]] bool isSynthesizing();

		/// The mono frames of the last utterance the worker delivered.
		[[nodiscard]] std::vector<float> utteranceFrames();

		/// The espeak-ng language tag of a code, none for a code without one; `Unspecified` is the default voice's.
		[[nodiscard]] static Optional<std::string> LanguageTag(LanguageCode languageCode);

		/// The espeak-ng rate, in words per minute, of a stored speed.
		[[nodiscard]] static int RateOf(double speed) noexcept;

	private:
		bool m_created = false;

		std::shared_ptr<detail::SpeechSynthesizer> m_synthesizer;

		std::shared_ptr<detail::SpeechVoice> m_voice;

		/// Languages whose voice was found, with its tag; `Unspecified` has the empty tag, the default voice.
		std::unordered_map<uint32, std::string> m_voices;

		LanguageCode m_defaultLanguage = LanguageCode::Unspecified;

		double m_volume = 1.0;

		double m_speed = 1.0;

		/// Tries the speech service on the first call; whether it is available.
		bool create();

		/// The tag of the language's voice; none when no voice has it (searched again next time).
		[[nodiscard]] Optional<std::string> findVoice(LanguageCode languageCode);

		[[nodiscard]] double voiceVolume() const noexcept;
	};
}
