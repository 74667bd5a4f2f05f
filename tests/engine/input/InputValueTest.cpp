/*
 * Checks the packed Input value, its names, and how chords and groups react to key presses. The
 * fixture tests enter scancodes through key() and run frame() before they read state through
 * constants such as KeyA, which find the engine's devices without being handed them. A group or
 * chord is down for one frame, so the number of frame() calls between steps is part of each test.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <SDL_scancode.h>
#include "InputTestSupport.hpp"
#include "engine/input/CKeyboard.hpp"
#include "engine/input/IVelkorMouse.hpp"
#include "engine/input/InputGroup.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/text/TextCodec.hpp"

using namespace vlk;
using ::testing::ElementsAre;

namespace
{
	[[nodiscard]] std::string Name(const Input& input)
	{
		return TextCodec::EncodeUTF8(input.name());
	}

	class InputValues : public ::testing::Test
	{
	protected:
		void SetUp() override { keyboard().init(); }

		[[nodiscard]] IVelkorKeyboard& keyboard() const { return *m_engine.engine().get<IVelkorKeyboard>(); }

		void frame() const
		{
			// The keyboard goes first because the mouse buttons follow codes held in the
			// keyboard's table.
			keyboard().update();
			m_engine.engine().get<IVelkorMouse>()->update();
		}

		void key(const int32 scancode, const bool down) const { keyboard().onKeyInput(scancode, down, false, false); }

		test::InputEngine m_engine;
	};
}

TEST(Input, IsFourBytesInDeviceCodePlayerOrder)
{
	static_assert(sizeof(Input) == 4);
	constexpr Input pad{ InputDeviceType::Gamepad, 0x82, 3 };
	// The device type is the low byte, then the code, then the player: 3 + (0x82 << 8) + (3 << 16)
	// = 0x00038203.
	EXPECT_EQ(pad.asUint32(), 0x00038203u);
	EXPECT_EQ(pad.deviceType(), InputDeviceType::Gamepad);
	EXPECT_EQ(pad.code(), 0x82);
	EXPECT_EQ(pad.playerIndex(), 3);
}

TEST(Input, LayoutPairsAreTheSameKey)
{
	// Each pair names one physical key by its JIS and its US legend. The values are equal, so a
	// binding made with either name answers to both.
	static_assert(KeyColon_JIS == KeySemicolon_US);
	static_assert(KeySemicolon_JIS == KeyEqual_US);
	static_assert(KeyYen_JIS == KeyBackslash_US);
	static_assert(KeyCaret_JIS == KeyApostrophe_US);
	EXPECT_EQ(KeyColon_JIS.code(), 186);
	EXPECT_EQ(KeyColon_JIS.deviceType(), InputDeviceType::Keyboard);
	EXPECT_EQ(KeyPrintScreen.code(), 0x2C);
	EXPECT_EQ(KeyF12.code(), 0x7B);
	EXPECT_EQ(KeyNum9.code(), 105);
	EXPECT_EQ(KeyUnderscore_JIS.code(), 226);
	EXPECT_EQ(MouseX5.code(), 7);
	EXPECT_EQ(MouseX5.deviceType(), InputDeviceType::Mouse);
}

TEST_F(InputValues, NamesByDevice)
{
	// The player index stays out of the name: button 7 of player 1 is plain "Gamepad-Button7".
	// Gamepad codes 0x80 to 0x83 are the POV directions, and 0x84 falls back to its decimal
	// number, 132. XInput codes without a button read "Unknown", while an undefined or
	// out-of-range device type gives an empty name.
	const std::pair<Input, std::string> cases[] = {
		{ Input{ InputDeviceType::Gamepad, 7, 1 }, "Gamepad-Button7" },
		{ Input{ InputDeviceType::Gamepad, 12 }, "Gamepad-Button12" },
		{ Input{ InputDeviceType::Gamepad, 0x80 }, "Gamepad-POV_Up" },
		{ Input{ InputDeviceType::Gamepad, 0x81 }, "Gamepad-POV_Right" },
		{ Input{ InputDeviceType::Gamepad, 0x82, 1 }, "Gamepad-POV_Down" },
		{ Input{ InputDeviceType::Gamepad, 0x83 }, "Gamepad-POV_Left" },
		{ Input{ InputDeviceType::Gamepad, 0x84 }, "Gamepad-Button132" },
		{ Input{ InputDeviceType::XInput, 4 }, "XInput-Menu(Start)" },
		{ Input{ InputDeviceType::XInput, 5 }, "XInput-View(Back)" },
		{ Input{ InputDeviceType::XInput, 6 }, "XInput-LT" },
		{ Input{ InputDeviceType::XInput, 7 }, "XInput-RT" },
		{ Input{ InputDeviceType::XInput, 10 }, "XInput-Unknown" },
		{ Input{ InputDeviceType::XInput, 15 }, "XInput-Y" },
		{ Input{ InputDeviceType::XInput, 16 }, "XInput-Unknown" },
		{ MouseL, "MouseL" },
		{ MouseX2, "MouseX2" },
		{ Input{ InputDeviceType::Mouse, 9 }, "Mouse9" },
		{ Input{ InputDeviceType::Keyboard, 0x07 }, "0x07" },
		{ KeyEscape, "Escape" },
		{ Input{}, "" },
		{ Input{ static_cast<InputDeviceType>(9), 1 }, "" },
	};
	for (const auto& [input, name] : cases)
	{
		EXPECT_EQ(Name(input), name) << input.asUint32();
	}
}

TEST_F(InputValues, UndefinedDeviceIsNeverActive)
{
	// 0x41 is also the code of KeyA. If the device type were ignored, this input would follow the
	// A key pressed below.
	const Input undefined{ InputDeviceType::Undefined, 0x41 };
	key(SDL_SCANCODE_A, true);
	frame();
	// Without this the checks on the undefined input would pass even if the key press had never
	// arrived.
	ASSERT_TRUE(KeyA.down());
	EXPECT_FALSE(undefined.down());
	EXPECT_FALSE(undefined.pressed());
	key(SDL_SCANCODE_A, false);
	frame();
	ASSERT_TRUE(KeyA.up());
	EXPECT_FALSE(undefined.up());
	EXPECT_EQ(undefined.pressedDuration().count(), 0.0);
}

TEST_F(InputValues, GroupOfOneKeyIsDownInItsDownFrameOnly)
{
	const InputGroup group{ KeyF12 };
	EXPECT_THAT(group.inputs(), ElementsAre(KeyF12));
	frame();
	EXPECT_FALSE(group.down());
	key(SDL_SCANCODE_F12, true);
	frame();
	EXPECT_TRUE(group.down());
	// No event arrives before this frame: F12 is still held, but its down edge is over.
	frame();
	EXPECT_FALSE(group.down());
	key(SDL_SCANCODE_F12, false);
	frame();
	EXPECT_FALSE(group.down());
}

TEST_F(InputValues, ChordFiresWhenTheSecondGoesDownWhileTheFirstIsHeld)
{
	const InputChord paste{ KeyControl, KeyV };
	const InputGroup group{ paste };

	// V alone.
	key(SDL_SCANCODE_V, true);
	frame();
	EXPECT_FALSE(paste.down());
	EXPECT_FALSE(group.down());
	key(SDL_SCANCODE_V, false);
	frame();

	// Control held, then V.
	key(SDL_SCANCODE_LCTRL, true);
	frame();
	EXPECT_FALSE(paste.down());
	key(SDL_SCANCODE_V, true);
	frame();
	EXPECT_TRUE(paste.down());
	EXPECT_TRUE(group.down());
	frame();
	EXPECT_FALSE(paste.down()) << "only in V's down frame";

	// V held, then Control: the order matters.
	key(SDL_SCANCODE_LCTRL, false);
	// The release gets a frame of its own, so Control is seen up before it goes down again.
	frame();
	key(SDL_SCANCODE_LCTRL, true);
	// V has been held since the step before, so this frame has a down edge for Control only. The
	// chord needs the edge on its second key.
	frame();
	EXPECT_FALSE(paste.down());
}

TEST_F(InputValues, EmptyGroupIsNeverDown)
{
	const InputGroup group;
	key(SDL_SCANCODE_A, true);
	frame();
	EXPECT_FALSE(group.down());
	EXPECT_TRUE(group.inputs().isEmpty());
	EXPECT_TRUE(group.chords().isEmpty());
}

TEST_F(InputValues, GroupInputsAreSortedWithoutDuplicates)
{
	// Five entries shrink to three. The keys of the chord are kept apart and do not show up in
	// inputs().
	const InputGroup group{ Array<Input>{ KeyB, MouseL, KeyA, KeyB, MouseL },
		Array<InputChord>{ InputChord{ KeyAlt, KeyX } } };
	// Device type in the low byte: the mouse sorts before the keyboard's keys.
	EXPECT_THAT(group.inputs(), ElementsAre(MouseL, KeyA, KeyB));
	ASSERT_EQ(group.chords().size(), 1u);

	key(SDL_SCANCODE_B, true);
	frame();
	EXPECT_TRUE(group.down());
	frame();
	EXPECT_FALSE(group.down());
	// B is still held but has no new edge, so only the chord can make the group down. Both keys
	// arrive in the same frame, which is enough: Alt already counts as held in the frame where X
	// goes down. The left Alt key stands in for KeyAlt.
	key(SDL_SCANCODE_LALT, true);
	key(SDL_SCANCODE_X, true);
	frame();
	EXPECT_TRUE(group.down()) << "the chord";
}
