// Speech for scripts: the language codes, namespace TextToSpeech, and `Say << a << b;`, whose counted buffer
// speaks the collected text once, in the default language, when its last handle goes.
#include <angelscript.h>
#include <utility>
#include "engine/audio/IVelkorTextToSpeech.hpp"
#include "engine/audio/LanguageCode.hpp"
#include "engine/audio/TextToSpeech.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/script/FormatScriptValues.hpp"
#include "engine/script/detail/ScriptLineBuffer.hpp"
#include "engine/script/detail/ScriptTagTypes.hpp"
#include "engine/text/String.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// Speaks the collected text once, in the default language.
		struct SayLine
		{
			static void write(const String& text)
			{
				if (EngineAvailable())
				{
					if (IVelkorTextToSpeech* speech = VELKOR_ENGINE(TextToSpeech))
					{
						(void)speech->Speak(text, LanguageCode::Unspecified);
					}
				}
			}
		};

		using ScriptSayBuffer = ScriptLineBuffer<SayLine>;

		ScriptSayBuffer* NewBuffer() { return new ScriptSayBuffer{ String{} }; }

		ScriptSayBuffer* StartWithText(const String& text, const SayTag*) { return new ScriptSayBuffer{ text }; }

		ScriptSayBuffer* StartWithValue(const void* address, const int typeId, const SayTag*)
		{
			return new ScriptSayBuffer{ FormatScriptValues(&address, &typeId, 1) };
		}

		alignas(8) const SayTag g_say[8] = {};

		bool Speak(const String& text, const LanguageCode language) { return TextToSpeech::Speak(text, language); }
	}
}

#include "speech.inc"
