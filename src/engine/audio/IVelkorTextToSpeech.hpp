// velkor: internal
#pragma once
#include <cstddef>
#include "engine/audio/LanguageCode.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// Text-to-speech component (engine slot 17). The speech service is tried on the first call that needs it;
	/// while it is unavailable the queries answer false, the commands do nothing, and the getters and
	/// `SetDefaultLanguage` still work on the stored values.
	class IVelkorTextToSpeech : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::TextToSpeech;

		virtual void init() = 0;

		/// Whether a voice speaks the language; `Unspecified` (the default voice) always does.
		[[nodiscard]] virtual bool HasLanguage(LanguageCode languageCode) = 0;

		virtual void SetDefaultLanguage(LanguageCode languageCode) = 0;

		[[nodiscard]] virtual LanguageCode GetDefaultLanguage() const = 0;

		/// Starts speaking at once, cutting off what is being spoken; `Unspecified` means the default language,
		/// and a language without a voice is spoken by the default voice. True when the text was accepted.
		virtual bool Speak(StringView text, LanguageCode languageCode = LanguageCode::Unspecified) = 0;

		/// From an accepted `Speak` until its last sample has played, pauses included.
		[[nodiscard]] virtual bool IsSpeaking() = 0;

		virtual void Pause() = 0;

		virtual void Resume() = 0;

		/// Stored within 0-1; the voice speaking changes at once.
		virtual void SetVolume(double volume) = 0;

		[[nodiscard]] virtual double GetVolume() const = 0;

		/// Stored within 0-2 (1 is the normal rate); it applies from the next `Speak`.
		virtual void SetSpeed(double speed) = 0;

		[[nodiscard]] virtual double GetSpeed() const = 0;
	};
}
