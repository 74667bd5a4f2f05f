/*
 * Plugs SDL virtual devices into a running engine and checks what CGamepad makes of them, both
 * directly and through Gamepad::GetState. A test sets raw values on a device, calls frame and
 * compares axes, buttons, POV angle or log lines. Devices stay closed until the first query, which
 * is why the fixture's tests query once their devices exist, before they rely on frame. Known
 * controllers are rearranged into a fixed layout, while raw joysticks keep SDL's order. The last
 * test checks the GUID text by itself.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <deque>
#include "InputTestSupport.hpp"
#include "../../support/JoystickTestSupport.hpp"
#include "engine/input/CGamepad.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/text/TextCodec.hpp"

using namespace vlk;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
	class GamepadFixture : public ::testing::Test
	{
	protected:
		[[nodiscard]] CGamepad& gamepad() const
		{
			return static_cast<CGamepad&>(*m_engine.engine().get<IVelkorGamepad>());
		}

		void frame() const
		{
			// The pass lets the engine take in SDL's changes and update then carries them into the
			// player states, so the order matters.
			test::JoystickPass(m_engine.engine());
			gamepad().update();
		}

		[[nodiscard]] std::vector<double> axes(const std::size_t player = 0) const
		{
			const Gamepad_impl& state = Gamepad::GetState(player);
			return std::vector<double>(state.axes.begin(), state.axes.end());
		}

		[[nodiscard]] std::vector<int> pressedCodes(const std::size_t player = 0) const
		{
			std::vector<int> codes;
			for (int code = 0; code < 256; ++code)
			{
				if (gamepad().pressed(player, static_cast<uint8>(code)))
				{
					codes.push_back(code);
				}
			}
			return codes;
		}

		// Declared first, so it is set up before the engine and torn down after it.
		test::JoystickSession m_sdl;
		test::InputEngine m_engine;
		test::LogCapture m_log;
	};
}

TEST_F(GamepadFixture, OpensOnTheFirstQueryAndReportsThePad)
{
	auto pad = test::VirtualDevice::GameController("Virtual Pad");
	test::JoystickPass(m_engine.engine());
	gamepad().update();
	EXPECT_FALSE(gamepad().isInitialized()) << "neither the events nor update open the devices";

	// This query opens the pad, and the connection line appears here, not when the device was
	// plugged in.
	EXPECT_TRUE(Gamepad::GetState(0).isConnected());
	EXPECT_THAT(m_log.takeContaining("Gamepad"), ElementsAre("🎮 Gamepad(0) `Virtual Pad` connected"));
	const GamepadInfo& info = gamepad().getInfo(0);
	EXPECT_EQ(info.playerIndex, 0u);
	EXPECT_EQ(TextCodec::EncodeUTF8(info.name), "Virtual Pad");
	ASSERT_EQ(gamepad().enumerate().size(), 1u);
	EXPECT_FALSE(Gamepad::GetState(1).isConnected());
}

TEST_F(GamepadFixture, KnownPadIsPresentedInDirectInputOrder)
{
	auto pad = test::VirtualDevice::GameController("Virtual Pad");
	ASSERT_TRUE(Gamepad::GetState(0).isConnected());
	EXPECT_THAT(axes(), ElementsAre(0.0, 0.0, 0.0, 0.0, 0.0)) << "the raw triggers rest at -32768";

	// Both triggers share index 2, the left one pushing toward 1 and the right one toward -1.
	const struct
	{
		SDL_GameControllerAxis axis;
		int16 value;
		std::size_t index;
		double expected;
	} cases[] = {
		{ SDL_CONTROLLER_AXIS_RIGHTX, 32767, 3, 1.0 },
		{ SDL_CONTROLLER_AXIS_RIGHTY, -32768, 4, -1.0 },
		{ SDL_CONTROLLER_AXIS_LEFTY, -32768, 1, -1.0 },
		{ SDL_CONTROLLER_AXIS_LEFTX, 32767, 0, 1.0 },
		{ SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, 2, 1.0 },
		{ SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 2, -1.0 },
	};
	for (const auto& c : cases)
	{
		pad.setAxis(c.axis, c.value);
		frame();
		EXPECT_EQ(axes()[c.index], c.expected) << c.axis;
		// Puts the axis back to its own rest, -32768 for the triggers and 0 for the sticks. A left
		// trigger still pulled would cancel the right one in the next case. The comparison works
		// because SDL numbers the triggers after the sticks.
		pad.setAxis(c.axis, (c.axis >= SDL_CONTROLLER_AXIS_TRIGGERLEFT) ? -32768 : 0);
		frame();
		EXPECT_EQ(axes()[c.index], 0.0) << c.axis;
	}
	pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
	pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
	frame();
	EXPECT_EQ(axes()[2], 0.0) << "both triggers cancel";
}

TEST_F(GamepadFixture, TenButtonsAndThePOVMirroredAfterThem)
{
	auto pad = test::VirtualDevice::GameController("Virtual Pad");
	ASSERT_TRUE(Gamepad::GetState(0).isConnected());
	EXPECT_EQ(Gamepad::GetState(0).buttons.size(), 14u);
	EXPECT_EQ(gamepad().getPOV(0), none);

	pad.setButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
	pad.setButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
	frame();
	EXPECT_EQ(gamepad().getPOV(0), 135);
	// Directions count up, right, down, left from 0 and appear twice, as 10 + n after the buttons
	// and as 0x80 + n. Right is 1 and down is 2, hence 11, 12, 0x81 and 0x82.
	EXPECT_THAT(pressedCodes(), ElementsAre(11, 12, 0x81, 0x82));
	EXPECT_TRUE(Gamepad::GetState(0).povRight.down());
	EXPECT_TRUE(Gamepad::GetState(0).povDown.down());

	const SDL_GameControllerButton order[] = { SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
		SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
		SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START,
		SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK };
	// Released first, or the POV codes would join the lists expected below.
	pad.setButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
	pad.setButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
	for (int code = 0; code < 10; ++code)
	{
		pad.setButton(order[code], true);
		frame();
		EXPECT_THAT(pressedCodes(), ElementsAre(code));
		EXPECT_TRUE(Gamepad::GetState(0).buttons[static_cast<std::size_t>(code)].down());
		// The release reaches the state at the next frame together with the next press, and a
		// released button no longer counts as pressed.
		pad.setButton(order[code], false);
	}
}

TEST_F(GamepadFixture, DetachIsLoggedByThePollThenByTheUpdate)
{
	auto pad = test::VirtualDevice::GameController("Virtual Pad");
	ASSERT_TRUE(Gamepad::GetState(0).isConnected());
	// Drops the connection line so that the checks below see the disconnection alone.
	static_cast<void>(m_log.take());

	pad.detach();
	test::JoystickPass(m_engine.engine());
	EXPECT_THAT(m_log.takeContaining("Gamepad"), ElementsAre("🎮 Gamepad(0) disconnected"));
	// The line from the pass has no name, the one from update has it; after update the slot reads
	// as empty.
	gamepad().update();
	EXPECT_THAT(m_log.takeContaining("Gamepad"), ElementsAre("🎮 Gamepad(0) `Virtual Pad` disconnected"));
	EXPECT_FALSE(Gamepad::GetState(0).isConnected());
	EXPECT_THAT(axes(), IsEmpty());
	EXPECT_THAT(Gamepad::GetState(0).buttons, IsEmpty());
	EXPECT_EQ(gamepad().getInfo(0).name, String{});
	EXPECT_THAT(gamepad().enumerate(), IsEmpty());
}

TEST_F(GamepadFixture, RawJoystickKeepsSDLsOrder)
{
	auto stick = test::VirtualDevice::Joystick("Raw Stick", 6, 10, 1, 0x1234, 0x5678);
	ASSERT_TRUE(Gamepad::GetState(0).isConnected());
	// The vendor and product IDs stand low byte first: 0x1234 as 3412 and 0x5678 as 7856.
	EXPECT_EQ(TextCodec::EncodeUTF8(gamepad().getGUID(0)), "03000000341200007856000000000000");
	EXPECT_EQ(gamepad().getInfo(0).vendorID, 0x1234u);
	EXPECT_EQ(gamepad().getInfo(0).productID, 0x5678u);
	EXPECT_EQ(Gamepad::GetState(0).buttons.size(), 14u);

	stick.setAxis(0, -32768);
	stick.setAxis(1, 32767);
	stick.setAxis(5, -16384);
	frame();
	// -16384 / 32768 = -0.5, while 32767 reaches exactly 1.0.
	EXPECT_THAT(axes(), ElementsAre(-1.0, 1.0, 0.0, 0.0, 0.0, -0.5));
	EXPECT_EQ(gamepad().getPOV(0), none) << "hat centred";

	stick.setButton(9, true);
	stick.setHat(0, SDL_HAT_LEFTUP);
	frame();
	EXPECT_EQ(gamepad().getPOV(0), 315);
	EXPECT_THAT(pressedCodes(), ElementsAre(9, 10, 13, 0x80, 0x83));
}

TEST_F(GamepadFixture, POVAnglesOfEveryDirection)
{
	auto stick = test::VirtualDevice::Joystick("Hat", 0, 0, 1);
	ASSERT_TRUE(Gamepad::GetState(0).isConnected());
	// Degrees run clockwise from up. The centre is none rather than 0, since 0 already means up.
	const std::pair<uint8, Optional<int32>> cases[] = {
		{ SDL_HAT_UP, 0 },
		{ SDL_HAT_RIGHTUP, 45 },
		{ SDL_HAT_RIGHT, 90 },
		{ SDL_HAT_RIGHTDOWN, 135 },
		{ SDL_HAT_DOWN, 180 },
		{ SDL_HAT_LEFTDOWN, 225 },
		{ SDL_HAT_LEFT, 270 },
		{ SDL_HAT_LEFTUP, 315 },
		{ SDL_HAT_CENTERED, none },
	};
	for (const auto& [hat, angle] : cases)
	{
		stick.setHat(0, hat);
		frame();
		EXPECT_EQ(gamepad().getPOV(0), angle) << int{ hat };
	}
	// 2 and 8 are SDL's right and left bits; set together, they resolve to left.
	EXPECT_EQ(detail::POVAngle(2 | 8), 270) << "right and left alone";
}

TEST_F(GamepadFixture, DeviceWithoutControlsHasEmptyArrays)
{
	auto empty = test::VirtualDevice::Joystick("Nothing", 0, 0, 0);
	ASSERT_TRUE(Gamepad::GetState(0).isConnected());
	EXPECT_THAT(axes(), IsEmpty());
	EXPECT_THAT(Gamepad::GetState(0).buttons, IsEmpty());
	EXPECT_EQ(gamepad().getPOV(0), none);
	EXPECT_FALSE(gamepad().pressed(0, 0));
	EXPECT_FALSE(gamepad().pressed(0, 0x80)) << "the POV states exist but stay released";
}

TEST_F(GamepadFixture, SeventeenJoysticksFillSixteenSlots)
{
	std::deque<test::VirtualDevice> sticks;
	for (int i = 0; i < 17; ++i)
	{
		sticks.push_back(test::VirtualDevice::Joystick("Stick", 1, 1, 0));
	}
	EXPECT_EQ(gamepad().enumerate().size(), 16u);
	EXPECT_TRUE(Gamepad::GetState(15).isConnected());
	EXPECT_FALSE(Gamepad::GetState(16).isConnected());
	frame();
	EXPECT_EQ(gamepad().enumerate().size(), 16u) << "the arrivals open no 17th";

	// A freed slot takes the one left out at the next arrival.
	sticks.front().detach();
	frame();
	EXPECT_FALSE(Gamepad::GetState(0).isConnected());
	// 17 sticks are attached again: slot 0 is filled and one stick stays out.
	sticks.push_back(test::VirtualDevice::Joystick("Stick", 1, 1, 0));
	frame();
	EXPECT_TRUE(Gamepad::GetState(0).isConnected());
	EXPECT_EQ(gamepad().enumerate().size(), 16u);
}

TEST_F(GamepadFixture, OutOfRangePlayersAndCodesReadAsNothing)
{
	auto pad = test::VirtualDevice::GameController("Virtual Pad");
	ASSERT_TRUE(Gamepad::GetState(0).isConnected());
	EXPECT_FALSE(gamepad().isConnected(16));
	EXPECT_FALSE(gamepad().pressed(16, 0));
	// The pad's codes are 0-13 and 0x80-0x83, so this one and 0x84 are the first past their
	// ranges.
	EXPECT_FALSE(gamepad().pressed(0, 14)) << "past the button states";
	EXPECT_FALSE(gamepad().pressed(0, 0x84));
	EXPECT_EQ(gamepad().pressedDuration(99, 0).count(), 0.0);
	gamepad().clearInput(99, 0);
	EXPECT_EQ(gamepad().getPOV(40), none);
	EXPECT_FALSE(Gamepad::GetState(16).isConnected());
	EXPECT_FALSE(Input(InputDeviceType::Gamepad, 0, 16).pressed());
}

TEST(GamepadGUID, VendorAndProductOrTheName)
{
	EXPECT_EQ(TextCodec::EncodeUTF8(detail::GamepadGUIDText(0x045E, 0x028E, U"X")), "030000005e0400008e02000000000000");
	// A vendor of 0 selects the name form even with a product given: 4142 is AB, and zeros fill
	// the rest.
	EXPECT_EQ(TextCodec::EncodeUTF8(detail::GamepadGUIDText(0, 0x028E, U"AB")), "05000000414200000000000000000000");
	// The first 11 bytes of the name in UTF-8.
	EXPECT_EQ(
		TextCodec::EncodeUTF8(detail::GamepadGUIDText(0, 0, U"Virtual Pad!")), "050000005669727475616c2050616400");
	// The name is laid out as UTF-8 bytes, not characters: é takes two, c3 and a9.
	EXPECT_EQ(TextCodec::EncodeUTF8(detail::GamepadGUIDText(0, 0, U"é")), "05000000c3a900000000000000000000");
}
