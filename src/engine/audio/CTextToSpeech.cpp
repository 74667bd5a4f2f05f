// The text-to-speech component over espeak-ng, acquired at its first use. Voices are found by language tag and
// remembered; `Speak` hands the text to the synthesizer's worker thread and returns at once, and the worker delivers
// the samples to the one speech voice on the audio component's mixer. Each utterance carries a ticket and a cancel
// flag, so a later `Speak` or the component's end drops one still being synthesised.
#include "engine/audio/CTextToSpeech.hpp"
#include <algorithm>
#include <cmath>
#include "engine/audio/CAudio.hpp"
#include "engine/audio/speech/SpeechSynthesizer.hpp"
#include "engine/audio/speech/SpeechVoice.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/core/log/EngineLog.hpp"

namespace vlk
{
	namespace
	{
		// Null when the engine is not available, when its audio component is not a CAudio (the
		// cast gives null) or when that has no mixer.
		[[nodiscard]] detail::Mixer* EngineMixer()
		{
			auto* audio = dynamic_cast<CAudio*>(detail::EngineAvailable() ? VELKOR_ENGINE(Audio) : nullptr);
			return (audio && audio->hasMixer()) ? &audio->getMixer() : nullptr;
		}
	}

	CTextToSpeech::CTextToSpeech() = default;

	CTextToSpeech::~CTextToSpeech()
	{
		if (m_voice)
		{
			// The callback queued by `Speak` shares ownership of the voice, so dropping m_voice
			// alone could leave it alive; closing it first stops it whoever still holds it.
			m_voice->close();
		}
		// A synthesis still queued finds the voice closed; the worker ends with the last holder.
		m_voice.reset();
		m_synthesizer.reset();
	}

	// The switch has no default, so a value outside its cases falls through to none. `findVoice`
	// answers `Unspecified` itself and never asks for its tag here.
	Optional<std::string> CTextToSpeech::LanguageTag(const LanguageCode languageCode)
	{
		switch (languageCode)
		{
		case LanguageCode::Unspecified:
			return std::string{ "en" };
		case LanguageCode::EnglishUS:
			return std::string{ "en-us" };
		case LanguageCode::EnglishGB:
			return std::string{ "en-gb" };
		case LanguageCode::EnglishAU:
			return std::string{ "en-au" };
		case LanguageCode::Japanese:
			return std::string{ "ja" };
		case LanguageCode::GermanDE:
			return std::string{ "de" };
		case LanguageCode::FrenchFR:
			return std::string{ "fr-fr" };
		case LanguageCode::ItalianIT:
			return std::string{ "it" };
		case LanguageCode::SpanishES:
			return std::string{ "es" };
		case LanguageCode::PortugueseBR:
			return std::string{ "pt-br" };
		case LanguageCode::RussianRU:
			return std::string{ "ru" };
		case LanguageCode::ChineseCN:
			return std::string{ "cmn" };
		case LanguageCode::ChineseHK:
			return std::string{ "yue" };
		case LanguageCode::ChineseTW:
			return std::string{ "zh-tw" };
		case LanguageCode::Korean:
			return std::string{ "ko" };
		case LanguageCode::ArabicSA:
			return std::string{ "ar" };
		case LanguageCode::HindiIN:
			return std::string{ "hi" };
		}
		return none;
	}

	// Speed 1.0 is step 0 and gives 175; 1.3 gives 2.4, cut to step 2, so 218; the ends 0.0 and
	// 2.0 give steps -8 and 8, so 73 and 421.
	int CTextToSpeech::RateOf(const double speed) noexcept
	{
		// The platform's rate steps -8..8, truncated toward zero; espeak-ng's words per minute triple over ten.
		const double step = std::trunc(std::clamp((speed - 1.0) * 8.0, -8.0, 8.0));
		return static_cast<int>(std::lround(175.0 * std::pow(3.0, step / 10.0)));
	}

	bool CTextToSpeech::create()
	{
		if (m_created)
		{
			return (m_synthesizer != nullptr);
		}
		// Set before the attempt, so a failure is final: m_synthesizer stays null and later calls
		// return false without trying or logging again.
		m_created = true;
		std::shared_ptr<detail::SpeechSynthesizer> synthesizer = detail::SpeechSynthesizer::Acquire();
		if (!synthesizer->isAvailable())
		{
			WriteEngineLog(LogSeverity::Warning, U"⚠️ TextToSpeech unavailable");
			return false;
		}
		m_synthesizer = std::move(synthesizer);
		WriteEngineLog(LogSeverity::Info, U"ℹ️ TextToSpeech available");
		return true;
	}

	// Needs a successful `create` first, as it dereferences m_synthesizer. An empty tag means the
	// default voice, while none means no voice was found.
	Optional<std::string> CTextToSpeech::findVoice(const LanguageCode languageCode)
	{
		const uint32 key = static_cast<uint32>(languageCode);
		if (languageCode == LanguageCode::Unspecified)
		{
			m_voices.try_emplace(key);
			return std::string{};
		}
		if (const auto found = m_voices.find(key); found != m_voices.end())
		{
			return found->second;
		}
		const Optional<std::string> tag = LanguageTag(languageCode);
		if (!tag || !m_synthesizer->hasVoice(*tag))
		{
			return none;
		}
		m_voices.emplace(key, *tag);
		return tag;
	}

	bool CTextToSpeech::HasLanguage(const LanguageCode languageCode)
	{
		return create() && findVoice(languageCode).has_value();
	}

	// Stored without checking for a voice; it takes effect at the next `Speak` that names no
	// language.
	void CTextToSpeech::SetDefaultLanguage(const LanguageCode languageCode)
	{
		m_defaultLanguage = languageCode;
	}

	LanguageCode CTextToSpeech::GetDefaultLanguage() const
	{
		return m_defaultLanguage;
	}

	// A volume of 0.555 becomes 55.5, is cut to 55 and reaches the voice as 0.55.
	double CTextToSpeech::voiceVolume() const noexcept
	{
		// Whole percent, as the platform's voice takes it.
		return (std::trunc(std::clamp(m_volume * 100.0, 0.0, 100.0)) / 100.0);
	}

	// True means the text was queued, not that it was heard. False comes from a missing
	// synthesizer or mixer.
	bool CTextToSpeech::Speak(const StringView text, LanguageCode languageCode)
	{
		if (!create())
		{
			return false;
		}
		if (languageCode == LanguageCode::Unspecified)
		{
			languageCode = m_defaultLanguage;
		}
		detail::SpeechVoiceSettings settings;
		const Optional<std::string> voice = findVoice(languageCode);
		// Without a voice for the language, or with the empty tag, settings.language keeps its
		// initial value and the text is still queued.
		if (voice && !voice->empty())
		{
			settings.language = *voice;
		}
		settings.rate = RateOf(m_speed);
		if (!m_voice)
		{
			detail::Mixer* mixer = EngineMixer();
			// m_voice stays null here, so the next `Speak` looks for the mixer again.
			if (!mixer)
			{
				return false;
			}
			m_voice = std::make_shared<detail::SpeechVoice>(*mixer);
		}
		// Volumes set before the voice existed were only stored, so they are applied here.
		m_voice->setVolume(voiceVolume());
		const detail::SpeechVoice::Utterance utterance = m_voice->begin();
		const uint32 rate = m_synthesizer->sampleRate();
		// The callback captures the voice, ticket and rate by value and never `this`, so it may
		// run after the component is gone.
		m_synthesizer->synthesizeAsync(detail::SpeechTextUTF8(text), std::move(settings), utterance.cancel,
			[voice = m_voice, ticket = utterance.ticket, rate](
				std::vector<int16>&& samples) { voice->deliver(ticket, samples, rate); });
		return true;
	}

	bool CTextToSpeech::IsSpeaking()
	{
		return create() && m_voice && m_voice->isSpeaking();
	}

	bool CTextToSpeech::isSynthesizing()
	{
		return m_voice && m_voice->isSynthesizing();
	}

	std::vector<float> CTextToSpeech::utteranceFrames()
	{
		return m_voice ? m_voice->frames() : std::vector<float>{};
	}

	void CTextToSpeech::Pause()
	{
		// With no voice yet there is nothing to pause, and the request is not remembered for a
		// later `Speak`.
		if (create() && m_voice)
		{
			m_voice->pause();
		}
	}

	void CTextToSpeech::Resume()
	{
		if (create() && m_voice)
		{
			m_voice->resume();
		}
	}

	void CTextToSpeech::SetVolume(const double volume)
	{
		if (!create())
		{
			return;
		}
		// NaN would pass through std::clamp unchanged, so it keeps the old volume instead.
		m_volume = std::isnan(volume) ? m_volume : std::clamp(volume, 0.0, 1.0);
		if (m_voice)
		{
			m_voice->setVolume(voiceVolume());
		}
	}

	// The stored value, not the whole percent given to the voice.
	double CTextToSpeech::GetVolume() const
	{
		return m_volume;
	}

	void CTextToSpeech::SetSpeed(const double speed)
	{
		if (create())
		{
			// Only stored: `Speak` reads it when queuing, so text already queued keeps its rate.
			m_speed = std::isnan(speed) ? m_speed : std::clamp(speed, 0.0, 2.0);
		}
	}

	double CTextToSpeech::GetSpeed() const
	{
		return m_speed;
	}
}
