// The speech bindings seen from C++: `Say` statements and stored buffers against a recording speech component, the
// TextToSpeech functions forwarding to it, and the real component's language answers.
#include <string>
#include <utility>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "engine/audio/CTextToSpeech.hpp"
#include "engine/audio/TextToSpeech.hpp"

namespace vlk::test
{
	namespace
	{
		// Global because the engine creates the speech component through a plain function pointer,
		// which can't carry a reference to the test. Each entry is one Speak call in order, with
		// its text and language.
		std::vector<std::pair<std::string, LanguageCode>> g_spoken;

		/// Records what it is asked to speak and speaks nothing, so that no sound is made.
		struct RecordingSpeech : CTextToSpeech
		{
			// The text is copied into a std::string, so the record outlives the view it came from.
			// The true returned here is what the script's speak() and plain() hand back. Only
			// Speak is overridden, so volume, speed and default language still go through
			// CTextToSpeech.
			bool Speak(const StringView text, const LanguageCode languageCode) override
			{
				g_spoken.emplace_back(String{ text }.toUTF8(), languageCode);
				return true;
			}
		};

		IVelkorComponent* MakeRecordingSpeech() { return static_cast<IVelkorTextToSpeech*>(new RecordingSpeech); }

		class ScriptSpeechTest : public ScriptEngineTest
		{
		protected:
			void SetUp() override
			{
				// The record outlives each test, so it is emptied before the new engine can speak.
				// The table must have its replacement before the engine is built from it.
				g_spoken.clear();
				VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
				table[IVelkorTextToSpeech::EngineSlot] = &MakeRecordingSpeech;
				m_engine = std::make_unique<VelkorEngine>(table);
			}

			[[nodiscard]] static Script Compiled(const char32* code)
			{
				Script script = Script::CreateFromCode(code);
				EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
				return script;
			}
		};

		using Spoken = std::vector<std::pair<std::string, LanguageCode>>;

		// A SayBuffer collects text and speaks when its last reference goes. In a plain statement
		// that is the end of the statement, so "a" and 1 arrive as one text. The global handle
		// kept delays this until drop() sets it to null, and the 2 added meanwhile gives "x2".
		TEST_F(ScriptSpeechTest, OneStatementSpeaksOnceAndAStoredBufferAtItsRelease)
		{
			Script script = Compiled(U"SayBuffer@ kept;\n"
									 U"void statement() { Say << \"a\" << 1; }\n"
									 U"void values() { Say << 2.5 << \" \" << true; }\n"
									 U"void keep() { @kept = Say << \"x\"; kept << 2; }\n"
									 U"void drop() { @kept = null; }\n"
									 U"void empty() { SayBuffer@ b = SayBuffer(); }\n");
			ASSERT_TRUE(script.call<void>(U"void statement()"));
			EXPECT_EQ(g_spoken, (Spoken{ { "a1", LanguageCode::Unspecified } }));
			ASSERT_TRUE(script.call<void>(U"void values()"));
			EXPECT_EQ(g_spoken.back().first, "2.5 true");

			g_spoken.clear();
			ASSERT_TRUE(script.call<void>(U"void keep()"));
			EXPECT_TRUE(g_spoken.empty());
			ASSERT_TRUE(script.call<void>(U"void drop()"));
			EXPECT_EQ(g_spoken, (Spoken{ { "x2", LanguageCode::Unspecified } }));

			// An empty buffer still hands its empty text over.
			ASSERT_TRUE(script.call<void>(U"void empty()"));
			EXPECT_EQ(g_spoken.back().first, "");
			// The count is two because the record was cleared before keep(): one entry from drop()
			// and one from the empty buffer.
			EXPECT_EQ(g_spoken.size(), 2u);
		}

		TEST_F(ScriptSpeechTest, AStoredBufferReleasedFromCppStillSpeaks)
		{
			Script script = Compiled(U"SayBuffer@ kept;\nvoid keep() { @kept = Say << \"late\"; }\n");
			ASSERT_TRUE(script.call<void>(U"void keep()"));
			EXPECT_TRUE(g_spoken.empty());
			// Replacing the script releases its module and with it the global handle, the buffer's
			// last reference. The engine must still be alive then, because the release itself
			// speaks.
			script = Script{};
			EXPECT_EQ(g_spoken, (Spoken{ { "late", LanguageCode::Unspecified } }));
		}

		// Each setting is written and read back in the script, then most are read again from C++,
		// which shows that the value sits in the shared component.
		TEST_F(ScriptSpeechTest, TheNamespaceForwardsToTheComponent)
		{
			Script script = Compiled(U"bool speak() { return TextToSpeech::Speak(\"konnichiwa\", LanguageCode::Japanese); }\n"
									 U"bool plain() { return TextToSpeech::Speak(\"hello\"); }\n"
									 U"int language() { TextToSpeech::SetDefaultLanguage(LanguageCode::GermanDE); "
									 U"return int(TextToSpeech::GetDefaultLanguage()); }\n"
									 U"double volume() { TextToSpeech::SetVolume(0.5); return TextToSpeech::GetVolume(); }\n"
									 U"double speed() { TextToSpeech::SetSpeed(1.5); return TextToSpeech::GetSpeed(); }\n"
									 U"void pauseResume() { TextToSpeech::Pause(); TextToSpeech::Resume(); }\n");
			EXPECT_TRUE(script.call<bool>(U"bool speak()").value());
			EXPECT_TRUE(script.call<bool>(U"bool plain()").value());
			EXPECT_EQ(g_spoken, (Spoken{ { "konnichiwa", LanguageCode::Japanese }, { "hello", LanguageCode::Unspecified } }));
			// 1031 is the numeric value of GermanDE. The next line confirms it through the
			// enumerator.
			EXPECT_EQ(script.call<int32>(U"int language()").value(), 1031);
			EXPECT_EQ(TextToSpeech::GetDefaultLanguage(), LanguageCode::GermanDE);
			EXPECT_EQ(script.call<double>(U"double volume()").value(), 0.5);
			EXPECT_EQ(TextToSpeech::GetVolume(), 0.5);
			EXPECT_EQ(script.call<double>(U"double speed()").value(), 1.5);
			EXPECT_TRUE(script.call<void>(U"void pauseResume()"));
		}

		// Keeps the base fixture's engine, with the real speech component in place. It needs a
		// name of its own because GoogleTest allows one fixture class per suite name.
		class ScriptLanguageTest : public ScriptEngineTest
		{};

		TEST_F(ScriptLanguageTest, HasLanguageAgreesWithTheEngineForEveryCode)
		{
			const std::pair<const char32*, LanguageCode> codes[] = { { U"ArabicSA", LanguageCode::ArabicSA },
				{ U"ChineseCN", LanguageCode::ChineseCN }, { U"ChineseHK", LanguageCode::ChineseHK },
				{ U"ChineseTW", LanguageCode::ChineseTW }, { U"EnglishAU", LanguageCode::EnglishAU },
				{ U"EnglishGB", LanguageCode::EnglishGB }, { U"EnglishUS", LanguageCode::EnglishUS },
				{ U"FrenchFR", LanguageCode::FrenchFR }, { U"GermanDE", LanguageCode::GermanDE },
				{ U"HindiIN", LanguageCode::HindiIN }, { U"ItalianIT", LanguageCode::ItalianIT },
				{ U"Japanese", LanguageCode::Japanese }, { U"Korean", LanguageCode::Korean },
				{ U"PortugueseBR", LanguageCode::PortugueseBR }, { U"RussianRU", LanguageCode::RussianRU },
				{ U"SpanishES", LanguageCode::SpanishES }, { U"Unspecified", LanguageCode::Unspecified } };
			for (const auto& [name, code] : codes)
			{
				// The enumerator is pasted into the source, so each code needs its own compile.
				// For Japanese the call reads HasLanguage(LanguageCode::Japanese). A name the
				// script enum lacks fails to compile and ends the test.
				const String source = String{ U"bool has() { return TextToSpeech::HasLanguage(LanguageCode::" } + name +
					U"); }\nint value() { return int(LanguageCode::" + name + U"); }\n";
				Script script = Script::CreateFromCode(source);
				ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
				// Checks the number behind the name first, since two wrong codes could still share
				// the same answer.
				EXPECT_EQ(script.call<int32>(U"int value()").value(), static_cast<int32>(code));
				EXPECT_EQ(script.call<bool>(U"bool has()").value(), TextToSpeech::HasLanguage(code)) << static_cast<int>(code);
			}
			// The loop only compares two answers, so it would pass if both were false throughout.
			// These fixed expectations rule that out.
			EXPECT_TRUE(TextToSpeech::HasLanguage(LanguageCode::Unspecified));
			// espeak-ng speaks English: the answers are not all the same.
			EXPECT_TRUE(TextToSpeech::HasLanguage(LanguageCode::EnglishUS));
		}
	}
}
