/*
 * Feeds key and button events to the keyboard and checks what each frame makes of them. Events
 * enter through onKeyInput(), onMouseButton() or the window's event translator; frame() then turns
 * them into down, pressed and up states, which the tests read through key constants, the code
 * table, the event history and the user actions. History entries appear as soon as an event is
 * entered, whereas key states wait for the update.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <SDL.h>
#include "InputTestSupport.hpp"
#include "engine/core/component/IVelkorUserAction.hpp"
#include "engine/core/UserAction.hpp"
#include "engine/input/CKeyboard.hpp"
#include "engine/input/IVelkorMouse.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/WindowEventTranslator.hpp"

using namespace vlk;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
	class KeyboardFixture : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			keyboard().init();
			// With no triggers set, pressing Escape is only reported as an action and does not ask
			// the engine to end.
			userAction().setTerminationTriggers(0);
		}

		[[nodiscard]] IVelkorKeyboard& keyboard() const { return *m_engine.engine().get<IVelkorKeyboard>(); }

		[[nodiscard]] IVelkorUserAction& userAction() const { return *m_engine.engine().get<IVelkorUserAction>(); }

		[[nodiscard]] test::TestWindow& window() const { return m_engine.window(); }

		/// The input step of one frame for the keyboard and the mouse.
		void frame() const
		{
			keyboard().update();
			m_engine.engine().get<IVelkorMouse>()->update();
		}

		/// The user actions the last frame reported.
		[[nodiscard]] uint32 actions() const
		{
			// Called ahead of the read for its effect; the request it returns is ignored. The
			// tests call actions() once after the frame they ask about.
			userAction().takeTerminationRequest();
			return userAction().getUserActions();
		}

		void key(
			const SDL_Scancode scancode, const bool down, const bool repeat = false, const bool consumed = false) const
		{
			keyboard().onKeyInput(scancode, down, repeat, consumed);
		}

		/// The codes held in this frame.
		[[nodiscard]] std::vector<int> pressedCodes() const
		{
			std::vector<int> codes;
			// The counter is an int because a uint8 would wrap from 255 to 0 and the loop would
			// not end. Codes come out in ascending order, so expected lists must be ascending too.
			for (int code = 0; code < 256; ++code)
			{
				if (keyboard().pressed(static_cast<uint8>(code)))
				{
					codes.push_back(code);
				}
			}
			return codes;
		}

		test::InputEngine m_engine;
	};

	// One physical key with the codes it must hold, in ascending order. An empty list means that
	// the key has no code.
	struct MappingCase
	{
		SDL_Scancode scancode;
		uint16 modifiers;
		std::vector<int> codes;
	};
}

TEST_F(KeyboardFixture, PushedKeyEventsSetTheCodesOfTheirPositions)
{
	ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
	// The window's event translator hands the events to the keyboard, as the main thread does.
	struct LiveEvents
	{
		LiveEvents() { detail::SetEventsLive(true); }
		// A failed ASSERT returns from the test early; the destructor still turns live events off
		// and shuts SDL down. The object is created after SDL_Init() succeeded, so SDL_Quit() has
		// its counterpart.
		~LiveEvents()
		{
			detail::SetEventsLive(false);
			SDL_Quit();
		}
	} live;
	// Codes depend on the position and not on the lock state: keypad 4 gives 0x64 with and without
	// Num Lock. A modifier sets two codes, a generic one and one for its side, as left Shift gives
	// 16 and 160.
	const MappingCase cases[] = {
		{ SDL_SCANCODE_KP_4, KMOD_NONE, { 0x64 } },
		{ SDL_SCANCODE_KP_4, KMOD_NUM, { 0x64 } },
		{ SDL_SCANCODE_KP_ENTER, KMOD_NONE, { 13 } },
		{ SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, { 0xDB } },
		{ SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, { 0x2C } },
		{ SDL_SCANCODE_F12, KMOD_NONE, { 0x7B } },
		{ SDL_SCANCODE_F24, KMOD_NONE, { 135 } },
		{ SDL_SCANCODE_0, KMOD_NONE, { 48 } },
		{ SDL_SCANCODE_9, KMOD_NONE, { 57 } },
		{ SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, { 16, 160 } },
		{ SDL_SCANCODE_RCTRL, KMOD_RCTRL, { 17, 163 } },
		{ SDL_SCANCODE_RALT, KMOD_RALT, { 18, 165 } },
		{ SDL_SCANCODE_INTERNATIONAL3, KMOD_NONE, { 220 } },
		{ SDL_SCANCODE_NONUSBACKSLASH, KMOD_NONE, { 226 } },
		{ SDL_SCANCODE_AUDIOPLAY, KMOD_NONE, { 179 } },
		// Keys without a code are not entered.
		{ SDL_SCANCODE_KP_LEFTPAREN, KMOD_NONE, {} },
	};

	for (const MappingCase& c : cases)
	{
		SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
		// Each press is followed by its release, so no code stays held into the next case.
		for (const bool down : { true, false })
		{
			SDL_Event pushed{};
			pushed.type = down ? SDL_KEYDOWN : SDL_KEYUP;
			pushed.key.state = down ? SDL_PRESSED : SDL_RELEASED;
			pushed.key.keysym.scancode = c.scancode;
			pushed.key.keysym.mod = c.modifiers;
			ASSERT_EQ(SDL_PushEvent(&pushed), 1);
			// Drained to the end: SDL stops a poll at the marker it queues behind the events.
			int got = 0;
			for (SDL_Event event; SDL_PollEvent(&event);)
			{
				ASSERT_EQ(event.type, pushed.type);
				detail::TranslateEvent(event);
				++got;
			}
			// Exactly one event must come back; a stray one would mean the codes below might not
			// stem from this key alone.
			ASSERT_EQ(got, 1);
			frame();
			if (down)
			{
				EXPECT_THAT(pressedCodes(), ElementsAreArray(c.codes));
			}
			else
			{
				// Nothing may remain pressed, and each code must be in its up frame. For a key
				// without codes the loop below has nothing to check.
				EXPECT_THAT(pressedCodes(), ElementsAre());
				for (const int code : c.codes)
				{
					EXPECT_TRUE(keyboard().up(static_cast<uint8>(code))) << code;
				}
			}
		}
	}
}

TEST_F(KeyboardFixture, GenericModifierIsHeldWhileEitherSideIs)
{
	key(SDL_SCANCODE_LSHIFT, true);
	key(SDL_SCANCODE_RSHIFT, true);
	frame();
	key(SDL_SCANCODE_LSHIFT, false);
	frame();
	// The left key's release ends only its own code. The generic code has a second holder, the
	// right key, and goes up when that one is released.
	EXPECT_TRUE(KeyShift.pressed());
	EXPECT_TRUE(KeyLShift.up());
	EXPECT_TRUE(KeyRShift.pressed());
	key(SDL_SCANCODE_RSHIFT, false);
	frame();
	EXPECT_TRUE(KeyShift.up());
}

TEST_F(KeyboardFixture, BothEnterKeysHoldCodeThirteenUntilTheLastGoesUp)
{
	key(SDL_SCANCODE_RETURN, true);
	key(SDL_SCANCODE_KP_ENTER, true);
	// Return goes down and up within one frame while keypad Enter stays down. Code 13 still has a
	// holder, so it reads as held in the second frame, where a plain tap would already be up.
	key(SDL_SCANCODE_RETURN, false);
	frame();
	EXPECT_TRUE(KeyEnter.down());
	frame();
	EXPECT_TRUE(KeyEnter.pressed());
	// Keypad Enter enters code 13 only; the separate KeyNumEnter input does not react to it.
	EXPECT_FALSE(KeyNumEnter.pressed());
	key(SDL_SCANCODE_KP_ENTER, false);
	frame();
	EXPECT_TRUE(KeyEnter.up());
}

TEST_F(KeyboardFixture, KeyHeldOverFramesIsDownOnceThenPressedThenUp)
{
	key(SDL_SCANCODE_A, true);
	frame();
	EXPECT_TRUE(KeyA.down());
	EXPECT_TRUE(KeyA.pressed());
	EXPECT_THAT(Keyboard::GetAllInputs(), ElementsAre(KeyA));
	for (int i = 0; i < 3; ++i)
	{
		// A repeat keeps the key pressed but gives no new down edge.
		key(SDL_SCANCODE_A, true, true);
		frame();
		EXPECT_FALSE(KeyA.down());
		EXPECT_TRUE(KeyA.pressed());
	}
	key(SDL_SCANCODE_A, false);
	frame();
	EXPECT_TRUE(KeyA.up());
	EXPECT_FALSE(KeyA.pressed());
	// A key stays in the list during its up frame and leaves it one frame later.
	EXPECT_THAT(Keyboard::GetAllInputs(), ElementsAre(KeyA));
	frame();
	EXPECT_FALSE(KeyA.up());
	EXPECT_THAT(Keyboard::GetAllInputs(), ElementsAre());
}

TEST_F(KeyboardFixture, TapInsideOneFrameIsDownInTheNextFrameAndUpInTheOneAfter)
{
	key(SDL_SCANCODE_SPACE, true);
	key(SDL_SCANCODE_SPACE, false);
	// Both events precede the update, yet the press is not lost: the release is held back for one
	// frame so that code polling once a frame sees the tap.
	frame();
	EXPECT_TRUE(KeySpace.down());
	EXPECT_TRUE(KeySpace.pressed());
	frame();
	EXPECT_TRUE(KeySpace.up());
	EXPECT_FALSE(KeySpace.pressed());
}

TEST_F(KeyboardFixture, RepeatsAndConsumedEventsStayOutOfTheHistory)
{
	key(SDL_SCANCODE_B, true);
	key(SDL_SCANCODE_B, true, true);
	key(SDL_SCANCODE_B, true, true);
	key(SDL_SCANCODE_B, false);
	// The Alt+Enter the window used: the table follows it, the history does not.
	key(SDL_SCANCODE_RETURN, true, false, true);
	frame();
	EXPECT_TRUE(KeyEnter.pressed());
	key(SDL_SCANCODE_RETURN, false, false, true);
	frame();
	EXPECT_TRUE(KeyEnter.up());

	const Array<KeyEvent> events = keyboard().getEvents();
	// Six events went in. The two repeats and the two consumed ones are left out, which leaves B's
	// press and release with consecutive sequence numbers.
	ASSERT_EQ(events.size(), 2u);
	EXPECT_EQ(events[0].code, 0x42);
	EXPECT_TRUE(events[0].down);
	EXPECT_FALSE(events[0].up);
	EXPECT_EQ(events[1].code, 0x42);
	EXPECT_TRUE(events[1].up);
	EXPECT_EQ(events[1].sequence, events[0].sequence + 1);
}

TEST_F(KeyboardFixture, HistoryIsCutToTheLastHundredAtTheUpdate)
{
	// 75 taps make 150 events. They are all kept until the update, which drops the oldest 50, so
	// sequences 51 to 150 remain. Numbering starts at 1.
	for (int i = 0; i < 75; ++i)
	{
		key(SDL_SCANCODE_C, true);
		key(SDL_SCANCODE_C, false);
	}
	EXPECT_EQ(keyboard().getEvents().size(), 150u);
	frame();
	const Array<KeyEvent> events = keyboard().getEvents();
	ASSERT_EQ(events.size(), 100u);
	EXPECT_EQ(events.front().sequence, 51u);
	EXPECT_EQ(events.back().sequence, 150u);
}

TEST_F(KeyboardFixture, ClearHidesAKeyForTheRestOfTheFrame)
{
	key(SDL_SCANCODE_A, true);
	frame();
	KeyA.clearInput();
	EXPECT_TRUE(keyboard().cleared(0x41));
	EXPECT_FALSE(KeyA.pressed());
	EXPECT_FALSE(KeyA.down());
	// The clear ends with the next update. No release was entered, so the key reads as held again.
	frame();
	EXPECT_FALSE(keyboard().cleared(0x41));
	EXPECT_TRUE(KeyA.pressed());
}

TEST_F(KeyboardFixture, FocusLossReleasesHeldKeysAndButtonsInTheNextFrame)
{
	key(SDL_SCANCODE_W, true);
	keyboard().onMouseButton(1, true);
	frame();
	ASSERT_TRUE(KeyW.pressed());
	ASSERT_TRUE(MouseL.pressed());

	// The test gives both signs of a focus loss, the notification and the window state, since
	// TestWindow merely returns the state it was given.
	keyboard().onFocusLost();
	window().state.focused = false;
	frame();
	EXPECT_TRUE(KeyW.up());
	EXPECT_TRUE(MouseL.up());

	// Back in focus: the lost key-up changes nothing and the key stays released.
	window().state.focused = true;
	// The key was already released by the focus loss, so this late release must not produce a
	// second up frame.
	key(SDL_SCANCODE_W, false);
	frame();
	EXPECT_FALSE(KeyW.pressed());
	EXPECT_FALSE(KeyW.up());
}

TEST_F(KeyboardFixture, KeysHeldWhileUnfocusedReadAsReleased)
{
	// onFocusLost() is not called here: the window state alone makes the update treat the key as
	// released, and no user action is reported.
	window().state.focused = false;
	key(SDL_SCANCODE_ESCAPE, true);
	frame();
	EXPECT_FALSE(KeyEscape.pressed());
	EXPECT_EQ(actions(), 0u);
}

TEST_F(KeyboardFixture, UserActionsOfKeysAndButtons)
{
	key(SDL_SCANCODE_ESCAPE, true);
	frame();
	// One press sets two flags, since Escape also counts as a key.
	EXPECT_EQ(actions(), UserAction::EscapeKeyDown | UserAction::AnyKeyDown);
	frame();
	EXPECT_EQ(actions(), 0u) << "a held key reports nothing";

	// A release and a press share this frame. Only the press of G is reported; letting Escape go
	// is no action.
	key(SDL_SCANCODE_ESCAPE, false);
	key(SDL_SCANCODE_G, true);
	frame();
	EXPECT_EQ(actions(), UserAction::AnyKeyDown);

	// A click is no key: codes 1-6 never enter the list of inputs.
	keyboard().onMouseButton(2, true);
	frame();
	// G is still held from the step before but adds nothing, so the button's flag stands alone.
	EXPECT_EQ(actions(), UserAction::MouseButtonDown);
	EXPECT_THAT(Keyboard::GetAllInputs(), ElementsAre(KeyG));
	EXPECT_TRUE(MouseR.down());
}

TEST_F(KeyboardFixture, KeyNamesTakeTheBuiltInTableThenSDLThenTheCode)
{
	// The code fallback is written as two lower-case hex digits, as in "0xe2". Two codes may share
	// a name: 0xDC and 0xDF both read as a backslash.
	const std::pair<int, std::string> cases[] = {
		{ 0x41, "A" },
		{ 0x35, "5" },
		{ 0x7B, "F12" },
		{ 0x64, "Num 4" },
		{ 0x6A, "Num *" },
		{ 0x0D, "Enter" },
		{ 0xA2, "Left Control" },
		{ 0xDC, "\\" },
		{ 0xDF, "\\" },
		{ 0xDE, "'" },
		// Not in the table: SDL's name of the key's position.
		{ 0x14, "CapsLock" },
		{ 0x5B, "Left GUI" },
		// Neither: the code.
		{ 0x07, "0x07" },
		{ 0xE2, "0xe2" },
		{ 0xFF, "0xff" },
	};
	for (const auto& [code, name] : cases)
	{
		EXPECT_EQ(TextCodec::EncodeUTF8(keyboard().name(static_cast<uint8>(code))), name) << code;
		// The same lookup through an Input value must agree with the keyboard's own.
		EXPECT_EQ(TextCodec::EncodeUTF8(Input(InputDeviceType::Keyboard, static_cast<uint8>(code)).name()), name)
			<< code;
	}
}
