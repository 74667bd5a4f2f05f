// Speech for scripts: the language codes, namespace TextToSpeech, and `Say << a << b;`, whose counted buffer
// speaks the collected text once, in the default language, when its last handle goes.
#include <angelscript.h>
#include <utility>
#include "engine/audio/IVelkorTextToSpeech.hpp"
#include "engine/audio/LanguageCode.hpp"
#include "engine/audio/TextToSpeech.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/script/FormatScriptValues.hpp"
#include "engine/script/detail/ScriptTagTypes.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// The buffer owns its text, so it speaks also when released after its context has gone.
		class ScriptSayBuffer
		{
		public:
			// Binds speech functions for scripts and runs the counted buffer behind Say. The first
			// << on Say creates a ScriptSayBuffer holding one reference, each further << appends
			// to that same buffer, and the release that brings the count to zero hands the text to
			// the engine and deletes the buffer. The TextToSpeech functions need no such state and
			// go straight to the engine. The language codes come from one table that a loop
			// registers.
			explicit ScriptSayBuffer(String text) noexcept
				: m_text{ std::move(text) }
			{}

			void addRef() noexcept { ++m_count; }

			void release()
			{
				if (--m_count == 0)
				{
					// A buffer can outlive the engine, so this is asked before the component is
					// looked up. If the engine or the component is gone, the text is dropped
					// silently.
					if (EngineAvailable())
					{
						if (IVelkorTextToSpeech* speech = VELKOR_ENGINE(TextToSpeech))
						{
							(void)speech->Speak(m_text, LanguageCode::Unspecified);
						}
					}
					// Deletion comes last because Speak still reads m_text; no member may be
					// touched after it.
					delete this;
				}
			}

			ScriptSayBuffer& appendText(const String& text)
			{
				m_text.append(text);
				return *this;
			}

			// A script argument of type ? arrives as two C++ arguments, an address and a type id.
			ScriptSayBuffer& appendValue(const void* address, const int typeId)
			{
				// FormatScriptValues expects arrays of addresses and type ids, so the address of
				// each parameter serves as an array of length 1.
				m_text.append(FormatScriptValues(&address, &typeId, 1));
				return *this;
			}

		private:
			String m_text;

			// Starts at 1 because the creating function hands its pointer to the script as an
			// owned handle without calling addRef. A buffer that gets no further handles speaks on
			// its first release.
			int32 m_count = 1;
		};

		ScriptSayBuffer* NewBuffer() { return new ScriptSayBuffer{ String{} }; }

		// The Say object comes last under the OBJLAST convention and carries no data, so it stays
		// unnamed.
		ScriptSayBuffer* StartWithText(const String& text, const SayTag*) { return new ScriptSayBuffer{ text }; }

		ScriptSayBuffer* StartWithValue(const void* address, const int typeId, const SayTag*)
		{
			return new ScriptSayBuffer{ FormatScriptValues(&address, &typeId, 1) };
		}

		// Only the address matters, as the script's Say needs some object to refer to; no function
		// here reads the contents.
		alignas(8) const SayTag g_say[8] = {};

		bool Speak(const String& text, const LanguageCode language) { return TextToSpeech::Speak(text, language); }

		struct Language
		{
			const char* name;
			LanguageCode code;
		};

		// Each row pairs the name scripts write with the engine's code. A new language needs just
		// one more row, since the loop in RegisterLanguageCode walks the whole table.
		constexpr Language Languages[] = { { "ArabicSA", LanguageCode::ArabicSA },
			{ "ChineseCN", LanguageCode::ChineseCN }, { "ChineseHK", LanguageCode::ChineseHK },
			{ "ChineseTW", LanguageCode::ChineseTW }, { "EnglishAU", LanguageCode::EnglishAU },
			{ "EnglishGB", LanguageCode::EnglishGB }, { "EnglishUS", LanguageCode::EnglishUS },
			{ "FrenchFR", LanguageCode::FrenchFR }, { "GermanDE", LanguageCode::GermanDE },
			{ "HindiIN", LanguageCode::HindiIN }, { "ItalianIT", LanguageCode::ItalianIT },
			{ "Japanese", LanguageCode::Japanese }, { "Korean", LanguageCode::Korean },
			{ "PortugueseBR", LanguageCode::PortugueseBR }, { "RussianRU", LanguageCode::RussianRU },
			{ "SpanishES", LanguageCode::SpanishES }, { "Unspecified", LanguageCode::Unspecified } };
	}

	void RegisterLanguageCode(asIScriptEngine* engine)
	{
		for (const Language& language : Languages)
		{
			// Values can only be added to an enum the script engine already knows, so LanguageCode
			// must be registered earlier.
			engine->RegisterEnumValue("LanguageCode", language.name, static_cast<int>(language.code));
		}
	}

	void RegisterTextToSpeech(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("TextToSpeech");
		engine->RegisterGlobalFunction("bool HasLanguage(LanguageCode)", asFUNCTION(TextToSpeech::HasLanguage),
			asCALL_CDECL);
		engine->RegisterGlobalFunction("void SetDefaultLanguage(LanguageCode)",
			asFUNCTION(TextToSpeech::SetDefaultLanguage), asCALL_CDECL);
		engine->RegisterGlobalFunction("LanguageCode GetDefaultLanguage()", asFUNCTION(TextToSpeech::GetDefaultLanguage),
			asCALL_CDECL);
		// The default passes Unspecified when a script names no language, the same code the Say
		// buffer uses.
		engine->RegisterGlobalFunction("bool Speak(const String& in, LanguageCode languageCode = LanguageCode::Unspecified)",
			asFUNCTION(Speak), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsSpeaking()", asFUNCTION(TextToSpeech::IsSpeaking), asCALL_CDECL);
		engine->RegisterGlobalFunction("void Pause()", asFUNCTION(TextToSpeech::Pause), asCALL_CDECL);
		engine->RegisterGlobalFunction("void Resume()", asFUNCTION(TextToSpeech::Resume), asCALL_CDECL);
		engine->RegisterGlobalFunction("void SetVolume(double)", asFUNCTION(TextToSpeech::SetVolume), asCALL_CDECL);
		engine->RegisterGlobalFunction("double GetVolume()", asFUNCTION(TextToSpeech::GetVolume), asCALL_CDECL);
		engine->RegisterGlobalFunction("void SetSpeed(double)", asFUNCTION(TextToSpeech::SetSpeed), asCALL_CDECL);
		engine->RegisterGlobalFunction("double GetSpeed()", asFUNCTION(TextToSpeech::GetSpeed), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}

	void RegisterSay(asIScriptEngine* engine)
	{
		engine->RegisterObjectBehaviour("SayBuffer", asBEHAVE_FACTORY, "SayBuffer@ f()", asFUNCTION(NewBuffer),
			asCALL_CDECL);
		engine->RegisterObjectBehaviour("SayBuffer", asBEHAVE_ADDREF, "void f()", asMETHOD(ScriptSayBuffer, addRef),
			asCALL_THISCALL);
		engine->RegisterObjectBehaviour("SayBuffer", asBEHAVE_RELEASE, "void f()", asMETHOD(ScriptSayBuffer, release),
			asCALL_THISCALL);
		// Returns a plain reference, so appending leaves the count alone. The opShl of Say_impl
		// returns a handle instead, which passes the initial reference to the script.
		engine->RegisterObjectMethod("SayBuffer", "SayBuffer& opShl(const String&in text)",
			asMETHOD(ScriptSayBuffer, appendText), asCALL_THISCALL);
		// Takes values of other types, while a String matches the overload above exactly. In Say
		// << "a" << 1, StartWithText creates the buffer with "a", this method appends the
		// formatted 1, and the final release speaks both together.
		engine->RegisterObjectMethod("SayBuffer", "SayBuffer& opShl(const ?&in)", asMETHOD(ScriptSayBuffer, appendValue),
			asCALL_THISCALL);
		engine->RegisterObjectMethod("Say_impl", "SayBuffer@ opShl(const String&in text) const",
			asFUNCTION(StartWithText), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod("Say_impl", "SayBuffer@ opShl(const ?&in) const", asFUNCTION(StartWithValue),
			asCALL_CDECL_OBJLAST);
		// Registration wants a non-const pointer; the const in the declaration still holds for
		// scripts, which is why both opShl methods of Say_impl are declared const.
		engine->RegisterGlobalProperty("const Say_impl Say", const_cast<SayTag*>(g_say));
	}
}
