#pragma once
#include "engine/audio/LanguageCode.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::TextToSpeech
{
	/// The text-to-speech component's operations of the same names (IVelkorTextToSpeech.hpp says what each does).
	[[nodiscard]] bool HasLanguage(LanguageCode languageCode);

	void SetDefaultLanguage(LanguageCode languageCode);

	[[nodiscard]] LanguageCode GetDefaultLanguage();

	bool Speak(StringView text, LanguageCode languageCode = LanguageCode::Unspecified);

	[[nodiscard]] bool IsSpeaking();

	void Pause();

	void Resume();

	void SetVolume(double volume);

	[[nodiscard]] double GetVolume();

	void SetSpeed(double speed);

	[[nodiscard]] double GetSpeed();
}
