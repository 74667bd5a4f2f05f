#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <string>
#include <vector>
#include <SDL.h>
#include "InputTestSupport.hpp"
#include "engine/font/CPrint.hpp"
#include "engine/input/CKeyboard.hpp"
#include "engine/input/CTextInput.hpp"
#include "engine/input/TextInput.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/WindowEventTranslator.hpp"

using namespace vlk;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
	/// The factories take no arguments: the keyboard and the text input of the engine below read this clock.
	test::SteppedClock g_textClock;

	/// The print overlay, keeping every composition it was handed.
	class RecordingPrint : public CPrint
	{
	public:
		void setEditingText(const String& text) override
		{
			CPrint::setEditingText(text);
			handed.push_back(TextCodec::EncodeUTF8(text));
		}

		std::vector<std::string> handed;
	};

	[[nodiscard]] VelkorEngine::FactoryTable TextInputTable()
	{
		VelkorEngine::FactoryTable table = test::InputEngine::Table();
		table[IVelkorKeyboard::EngineSlot] = []() -> IVelkorComponent* {
			return static_cast<IVelkorKeyboard*>(new CKeyboard{ &g_textClock });
		};
		table[IVelkorTextInput::EngineSlot] = []() -> IVelkorComponent* {
			return static_cast<IVelkorTextInput*>(new CTextInput{ &g_textClock });
		};
		table[IVelkorPrint::EngineSlot] = []() -> IVelkorComponent* {
			return static_cast<IVelkorPrint*>(new RecordingPrint);
		};
		return table;
	}

	class TextInputFixture : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			keyboard().init();
			textInput().init();
			detail::SetEventsLive(true);
		}

		void TearDown() override { detail::SetEventsLive(false); }

		[[nodiscard]] IVelkorKeyboard& keyboard() const { return *m_engine.engine().get<IVelkorKeyboard>(); }

		[[nodiscard]] IVelkorTextInput& textInput() const { return *m_engine.engine().get<IVelkorTextInput>(); }

		[[nodiscard]] RecordingPrint& print() const
		{
			return static_cast<RecordingPrint&>(*m_engine.engine().get<IVelkorPrint>());
		}

		/// The input steps of one frame, after `us` microseconds.
		void frame(const int64 us = 16667) const
		{
			g_textClock.advanceMicrosec(us);
			keyboard().update();
			textInput().update();
		}

		static void text(const char* utf8)
		{
			SDL_Event event{};
			event.type = SDL_TEXTINPUT;
			SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
			detail::TranslateEvent(event);
		}

		static void key(const SDL_Keycode sym, const SDL_Scancode scancode, const bool down = true,
			const uint16 modifiers = KMOD_NONE, const bool repeat = false)
		{
			SDL_Event event{};
			event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
			event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
			event.key.repeat = repeat ? 1 : 0;
			event.key.keysym.sym = sym;
			event.key.keysym.scancode = scancode;
			event.key.keysym.mod = modifiers;
			detail::TranslateEvent(event);
		}

		/// A composition as SDL sends it: short ones in the event, long ones on the heap (freed by the translator).
		static void edit(const std::string& utf8, const int32 start, const int32 length)
		{
			SDL_Event event{};
			if (utf8.size() < sizeof(event.edit.text))
			{
				event.type = SDL_TEXTEDITING;
				SDL_strlcpy(event.edit.text, utf8.c_str(), sizeof(event.edit.text));
				event.edit.start = start;
				event.edit.length = length;
			}
			else
			{
				event.type = SDL_TEXTEDITING_EXT;
				event.editExt.text = SDL_strdup(utf8.c_str());
				event.editExt.start = start;
				event.editExt.length = length;
			}
			detail::TranslateEvent(event);
		}

		[[nodiscard]] static std::u32string Raw() { return TextInput::GetRawInput().str(); }

		test::InputEngine m_engine{ TextInputTable() };
	};

	struct UpdateCase
	{
		const char* name;
		std::u32string text;
		std::size_t cursor;
		std::u32string raw;
		TextInputMode mode;
		std::u32string expected;
		std::size_t expectedCursor;
	};

	void PrintTo(const UpdateCase& c, std::ostream* out)
	{
		*out << c.name;
	}

	class UpdateTextCases : public TextInputFixture, public ::testing::WithParamInterface<UpdateCase>
	{};
}

TEST_P(UpdateTextCases, AppliesTheFramesRawInput)
{
	const UpdateCase& c = GetParam();
	for (const char32 ch : c.raw)
	{
		textInput().pushChar(ch);
	}
	frame();
	ASSERT_EQ(Raw(), c.raw);
	String text{ c.text };
	EXPECT_EQ(TextInput::UpdateText(text, c.cursor, c.mode), c.expectedCursor);
	EXPECT_EQ(text.str(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(TextInput, UpdateTextCases,
	::testing::Values(UpdateCase{ "TypedWithBackspace", U"x", 1, U"ab\bc", TextInputMode::Default, U"xac", 3 },
		UpdateCase{ "EnterDenied", U"ab", 1, U"\r", TextInputMode::DenyControl, U"ab", 1 },
		UpdateCase{ "EnterIsALineFeed", U"ab", 1, U"\r", TextInputMode::AllowEnter, U"a\nb", 2 },
		UpdateCase{ "TabAllowedOrNot", U"", 0, U"\t1", TextInputMode::AllowEnterBackSpaceDelete, U"1", 1 },
		UpdateCase{ "TabInserted", U"", 0, U"\t1", TextInputMode::AllowTab, U"\t1", 2 },
		UpdateCase{ "CursorPastTheEndIsClamped", U"xy", 10, U"z", TextInputMode::Default, U"xyz", 3 },
		UpdateCase{ "BackspaceAtTheStart", U"xy", 0, U"\b", TextInputMode::Default, U"xy", 0 },
		UpdateCase{ "BackspaceDenied", U"xy", 2, U"\b", TextInputMode::AllowEnterTab, U"xy", 2 },
		UpdateCase{ "DeleteErasesAtTheCursor", U"xyz", 1, U"\x7F", TextInputMode::Default, U"xz", 1 },
		UpdateCase{ "DeleteAtTheEnd", U"xy", 2, U"\x7F", TextInputMode::Default, U"xy", 2 },
		UpdateCase{ "DeleteDenied", U"xy", 0, U"\x7F", TextInputMode::AllowEnterTabBackSpace, U"xy", 0 },
		// Escape and the other C0 and C1 controls are dropped; U+00A0 and a character beyond U+FFFF are text.
		UpdateCase{ "ControlsDropped", U"", 0, U"\x1B\x01\x85\x9F\xA0\U0001F600", TextInputMode::Default,
			U"\xA0\U0001F600", 2 }),
	[](const ::testing::TestParamInfo<UpdateCase>& info) { return info.param.name; });

TEST_F(TextInputFixture, WithoutInputTheCursorStaysAsGiven)
{
	frame();
	String text{ U"ab" };
	EXPECT_EQ(TextInput::UpdateText(text, 7), 7u);
	textInput().pushChar(U'c');
	frame();
	TextInput::UpdateText(text);
	EXPECT_EQ(text, String{ U"abc" });
	frame();
	EXPECT_EQ(Raw(), U"") << "the raw input lasts one frame";
}

TEST_F(TextInputFixture, KeyDownsMakeControlCharactersInOrderWithTheText)
{
	text("a");
	key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
	key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, false);
	text("b");
	key(SDLK_TAB, SDL_SCANCODE_TAB);
	key(SDLK_RETURN, SDL_SCANCODE_RETURN);
	key(SDLK_RETURN, SDL_SCANCODE_RETURN, true, KMOD_NONE, true); // a repeat types again
	key(SDLK_RETURN, SDL_SCANCODE_RETURN, false);
	key(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER);
	key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
	// With Alt held nothing: Alt+Enter toggles full screen, and a held Alt+Backspace is no text either.
	key(SDLK_RETURN, SDL_SCANCODE_RETURN, true, KMOD_LALT);
	key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, true, KMOD_RALT, true);
	// Keys that type no control character; a key up types nothing.
	key(SDLK_LEFT, SDL_SCANCODE_LEFT);
	key(SDLK_a, SDL_SCANCODE_A);
	text("c");
	frame();
	EXPECT_EQ(Raw(),
		U"a\bb\t\r\r\r\x1B"
		U"c");
}

TEST_F(TextInputFixture, TextThatIsNotUTF8BecomesReplacementCharacters)
{
	text("x\xFFy\xC3");
	text("\xF0\x9F\x98\x80"); // one code point beyond U+FFFF
	frame();
	EXPECT_EQ(Raw(), U"x\uFFFDy\uFFFD\U0001F600");
}

TEST_F(TextInputFixture, CompositionIsPublishedPerFrameAndEndsWithAnEmptyEdit)
{
	edit("きかい", 1, 2);
	EXPECT_TRUE(textInput().isComposing());
	EXPECT_EQ(TextInput::GetEditingText(), String{}) << "nothing before the next frame";
	frame();
	EXPECT_EQ(TextInput::GetEditingText(), String{ U"きかい" });
	EXPECT_EQ(TextInput::GetEditingCursor(), (std::pair<int32, int32>{ 1, 2 }));
	EXPECT_TRUE(textInput().getCandidateState().candidates.isEmpty());

	// The keys belong to the input method while it composes.
	key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
	key(SDLK_RETURN, SDL_SCANCODE_RETURN);
	edit("", 0, 0);
	text("機械");
	EXPECT_FALSE(textInput().isComposing());
	frame();
	EXPECT_EQ(Raw(), U"機械");
	EXPECT_EQ(TextInput::GetEditingText(), String{});
	EXPECT_EQ(TextInput::GetEditingCursor(), (std::pair<int32, int32>{ 0, 0 }));

	// A cursor or target outside the composition is pulled into it.
	edit("かい", 5, 4);
	frame();
	EXPECT_EQ(TextInput::GetEditingCursor(), (std::pair<int32, int32>{ 2, 0 }));
	edit("かい", -3, 9);
	frame();
	EXPECT_EQ(TextInput::GetEditingCursor(), (std::pair<int32, int32>{ 0, 2 }));
}

TEST_F(TextInputFixture, LongCompositionIsKeptWhole)
{
	std::string utf8;
	for (int i = 0; i < 1000; ++i)
	{
		utf8 += (i % 2) ? "あ" : "b";
	}
	edit(utf8, 1000, 0);
	frame();
	const String editing = TextInput::GetEditingText();
	ASSERT_EQ(editing.size(), 1000u);
	EXPECT_EQ(TextCodec::EncodeUTF8(editing), utf8);
	EXPECT_EQ(TextInput::GetEditingCursor(), (std::pair<int32, int32>{ 1000, 0 }));
}

TEST_F(TextInputFixture, DisabledIMEIgnoresCompositionsButKeepsTypedText)
{
	edit("か", 1, 0);
	textInput().enableIME(false);
	EXPECT_FALSE(textInput().isComposing()) << "disabling ends the open composition";
	edit("きかい", 0, 3);
	text("k");
	frame();
	EXPECT_EQ(TextInput::GetEditingText(), String{});
	EXPECT_EQ(Raw(), U"k");
	textInput().enableIME(true);
	edit("き", 1, 0);
	frame();
	EXPECT_EQ(TextInput::GetEditingText(), String{ U"き" });
}

TEST_F(TextInputFixture, OverlayShowsTheCompositionOnlyWhenTheApplicationDoesNotTakeIt)
{
	// Never taken: from the frame after it arrives, the overlay gets last frame's composition.
	edit("か", 1, 0);
	frame();
	frame();
	edit("", 0, 0);
	frame();
	frame();
	EXPECT_THAT(print().handed, ElementsAre("", "か", "か", ""));

	// Taken every frame: the overlay never shows it.
	print().handed.clear();
	edit("き", 1, 0);
	for (int i = 0; i < 3; ++i)
	{
		frame();
		static_cast<void>(TextInput::GetEditingText());
	}
	EXPECT_THAT(print().handed, ElementsAre("", "", ""));

	// Taken once, then left: shown again from the frame after the first frame it was not taken.
	print().handed.clear();
	frame();
	frame();
	EXPECT_THAT(print().handed, ElementsAre("", "き"));
}

TEST_F(TextInputFixture, HeldDeleteRepeatsAfterTheDelayAtMostOncePerFrame)
{
	constexpr int Frames = 40;
	std::vector<int> deleteFrames;
	keyboard().onKeyInput(SDL_SCANCODE_DELETE, true, false, false);
	for (int i = 0; i < Frames; ++i)
	{
		// 60 frames per second.
		frame(16667);
		const std::u32string raw = Raw();
		ASSERT_LE(raw.size(), 1u);
		if (raw == U"\x7F")
		{
			deleteFrames.push_back(i);
		}
	}
	// Held 0.33 s after 20 frames; then one more whenever over 60 ms passed since the last: every fourth frame.
	EXPECT_THAT(deleteFrames, ElementsAre(0, 20, 24, 28, 32, 36));

	// Long frames still give one per frame.
	for (int i = 0; i < 3; ++i)
	{
		frame(500000);
		EXPECT_EQ(Raw(), U"\x7F");
	}

	keyboard().onKeyInput(SDL_SCANCODE_DELETE, false, false, false);
	frame();
	EXPECT_EQ(Raw(), U"");

	// A press during a composition is the input method's.
	edit("か", 1, 0);
	keyboard().onKeyInput(SDL_SCANCODE_DELETE, true, false, false);
	frame();
	EXPECT_EQ(Raw(), U"");
	frame(500000);
	EXPECT_EQ(Raw(), U"");
}
