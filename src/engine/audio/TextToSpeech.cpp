/*
 * Free functions that forward to the text-to-speech component. Each one reaches it through
 * VELKOR_ENGINE(TextToSpeech) and passes arguments and results on unchanged, with no range check
 * or conversion here. Nothing is kept between calls in these functions, so a setter and its getter
 * agree only through the component, which has to exist before the first call.
 */
#include "engine/audio/TextToSpeech.hpp"
#include "engine/audio/IVelkorTextToSpeech.hpp"
#include "engine/core/component/EngineComponents.hpp"

namespace vlk::TextToSpeech
{
	bool HasLanguage(const LanguageCode languageCode)
	{
		return VELKOR_ENGINE(TextToSpeech)->HasLanguage(languageCode);
	}

	void SetDefaultLanguage(const LanguageCode languageCode)
	{
		VELKOR_ENGINE(TextToSpeech)->SetDefaultLanguage(languageCode);
	}

	LanguageCode GetDefaultLanguage()
	{
		return VELKOR_ENGINE(TextToSpeech)->GetDefaultLanguage();
	}

	bool Speak(const StringView text, const LanguageCode languageCode)
	{
		return VELKOR_ENGINE(TextToSpeech)->Speak(text, languageCode);
	}

	bool IsSpeaking()
	{
		return VELKOR_ENGINE(TextToSpeech)->IsSpeaking();
	}

	void Pause()
	{
		VELKOR_ENGINE(TextToSpeech)->Pause();
	}

	void Resume()
	{
		VELKOR_ENGINE(TextToSpeech)->Resume();
	}

	void SetVolume(const double volume)
	{
		VELKOR_ENGINE(TextToSpeech)->SetVolume(volume);
	}

	double GetVolume()
	{
		return VELKOR_ENGINE(TextToSpeech)->GetVolume();
	}

	void SetSpeed(const double speed)
	{
		VELKOR_ENGINE(TextToSpeech)->SetSpeed(speed);
	}

	double GetSpeed()
	{
		return VELKOR_ENGINE(TextToSpeech)->GetSpeed();
	}
}
