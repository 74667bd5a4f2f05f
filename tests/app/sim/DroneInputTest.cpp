// The pilot's command from a virtual gamepad 0 and held keys, per control mode.
#include <gtest/gtest.h>
#include <SDL.h>
#include <optional>
#include <vector>
#include "app/sim/DroneInput.hpp"
#include "engine/input/CGamepad.hpp"
#include "engine/input/Gamepad.hpp"
#include "support/JoystickTestSupport.hpp"
#include "support/RenderDoubles.hpp"

using namespace Tarnwick;
using Mode = Input::DroneControllMode;

namespace
{
	// Feeds a virtual gamepad and held keys to Input::GetDroneInput and checks the four components
	// of the command in each control mode. A pass sets the pad's axes, runs frame() so that the
	// engine takes them in, then sets the held keys and the mode, and only then reads the command.
	// The mode outlives a test, so the fixture's destructor puts it back to Mode1.
	constexpr vlk::uint8 Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
	constexpr vlk::uint8 Num2 = 0x62, Num4 = 0x64, Num6 = 0x66, Num8 = 0x68;
	constexpr vlk::uint8 W = 0x57, A = 0x41, S = 0x53, D = 0x44;

	/// The four sticks as the pad reports them (DirectInput order: 0 left X, 1 left Y, 3 right X, 4 right Y).
	struct Sticks
	{
		double leftX = 0.0;
		double leftY = 0.0;
		double rightX = 0.0;
		double rightY = 0.0;
	};

	struct Case
	{
		const char* name;
		Mode mode;
		std::optional<Sticks> pad;
		std::vector<vlk::uint8> keys;
		// x is right stick X and w left stick X in both modes. y and z are left Y and negated
		// right Y in mode 1, but right Y and negated left Y in mode 2, where a left Y of -0.25
		// gives z = 0.25.
		vlk::Vec4 expected;
	};

	// The raw range is -32768 to 32767, so each side has its own factor: -1.0 gives -32768 and 1.0
	// gives 32767. A factor of 32768 for both would overflow at 1.0.
	[[nodiscard]] vlk::int16 Raw(const double v)
	{
		return vlk::int16(v < 0.0 ? std::lround(v * 32768.0) : std::lround(v * 32767.0));
	}

	class DroneInput : public ::testing::Test
	{
	protected:
		~DroneInput() override { Input::CurrentControllMode = Mode::Mode1; }

		void frame() const
		{
			vlk::test::JoystickPass(*vlk::detail::g_engine.load());
			static_cast<vlk::CGamepad&>(*VELKOR_ENGINE(Gamepad)).update();
		}

		// Members are destroyed in reverse order, so the joystick session outlives the engine.
		vlk::test::JoystickSession sdl;
		vlk::test::RenderTestEngine engine;
	};
}

TEST_F(DroneInput, ModesSticksAndKeys)
{
	const Sticks full{ 1.0, 1.0, 1.0, 1.0 };
	// Up with W gives the same command in both modes although the keys swap roles: the arrows
	// drive z in mode 1 and y in mode 2. The cases with a single key tell the two apart.
	const Case cases[] = {
		{ "nothing", Mode::Mode1, std::nullopt, {}, { 0, 0, 0, 0 } },
		{ "resting pad", Mode::Mode1, Sticks{}, {}, { 0, 0, 0, 0 } },
		{ "inside the dead zone", Mode::Mode1, Sticks{ 0.09, -0.09, 0.09, -0.09 }, {}, { 0, 0, 0, 0 } },
		{ "mode 1 sticks", Mode::Mode1, Sticks{ 0.5, -0.25, 0.75, -1.0 }, {}, { 0.75, -0.25, 1.0, 0.5 } },
		{ "mode 2 sticks", Mode::Mode2, Sticks{ 0.5, -0.25, 0.75, -1.0 }, {}, { 0.75, -1.0, 0.25, 0.5 } },
		{ "mode 2 arrows and W", Mode::Mode2, std::nullopt, { Up, W }, { 0, -1, 1, 0 } },
		{ "mode 1 arrows and W", Mode::Mode1, std::nullopt, { Up, W }, { 0, -1, 1, 0 } },
		{ "mode 1 up alone", Mode::Mode1, std::nullopt, { Num8 }, { 0, 0, 1, 0 } },
		{ "mode 2 up alone", Mode::Mode2, std::nullopt, { Num8 }, { 0, -1, 0, 0 } },
		{ "right beats left", Mode::Mode1, std::nullopt, { Left, Right }, { 1, 0, 0, 0 } },
		{ "keypad left", Mode::Mode2, std::nullopt, { Num4 }, { -1, 0, 0, 0 } },
		{ "down beats up in mode 1", Mode::Mode1, std::nullopt, { Up, Down }, { 0, 0, -1, 0 } },
		{ "keypad down in mode 2", Mode::Mode2, std::nullopt, { Num2 }, { 0, 1, 0, 0 } },
		{ "S beats W in mode 2", Mode::Mode2, std::nullopt, { W, S }, { 0, 0, -1, 0 } },
		{ "D beats A", Mode::Mode2, std::nullopt, { A, D }, { 0, 0, 0, 1 } },
		{ "A alone", Mode::Mode1, std::nullopt, { A }, { 0, 0, 0, -1 } },
		// A held key replaces its own component only.
		{ "key over a full stick", Mode::Mode1, full, { Num6, S }, { 1, 1, -1, 1 } },
		{ "left key over a full stick", Mode::Mode1, full, { Left }, { -1, 1, -1, 1 } },
		// Another mode value reads neither the pad's y and z nor the mode's keys.
		{ "mode 7", Mode{ 7 }, full, { Up, W, S, Down }, { 1, 0, 0, 1 } },
	};
	// Kept across neighbouring cases that need a pad and destroyed for a case without one, so that
	// plugging in and unplugging are exercised too.
	std::optional<vlk::test::VirtualDevice> pad;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		if (c.pad && !pad)
		{
			pad.emplace(vlk::test::VirtualDevice::GameController("Virtual Pad"));
		}
		else if (!c.pad && pad)
		{
			pad.reset();
		}
		if (c.pad)
		{
			// All four axes are written for each case, because a pad kept from the case before
			// still holds its old values.
			pad->setAxis(SDL_CONTROLLER_AXIS_LEFTX, Raw(c.pad->leftX));
			pad->setAxis(SDL_CONTROLLER_AXIS_LEFTY, Raw(c.pad->leftY));
			pad->setAxis(SDL_CONTROLLER_AXIS_RIGHTX, Raw(c.pad->rightX));
			pad->setAxis(SDL_CONTROLLER_AXIS_RIGHTY, Raw(c.pad->rightY));
		}
		frame();
		ASSERT_EQ(vlk::Gamepad::GetState(0).isConnected(), c.pad.has_value());
		engine.keyboard().held = c.keys;
		Input::CurrentControllMode = c.mode;
		const vlk::Vec4 command = Input::GetDroneInput();
		// One raw step is about 0.00003, so the tolerance covers the rounding in Raw.
		EXPECT_NEAR(command.x, c.expected.x, 1e-4);
		EXPECT_NEAR(command.y, c.expected.y, 1e-4);
		EXPECT_NEAR(command.z, c.expected.z, 1e-4);
		EXPECT_NEAR(command.w, c.expected.w, 1e-4);
	}
}

TEST_F(DroneInput, TheDeadZoneEdgePassesUnscaled)
{
	auto pad = vlk::test::VirtualDevice::GameController("Virtual Pad");
	// -0.1 * 32768 = -3276.8 rounds to -3277, a touch beyond the edge, while 0.09 stays inside and
	// must read exactly 0.
	pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, Raw(-0.1));
	pad.setAxis(SDL_CONTROLLER_AXIS_RIGHTX, Raw(0.09));
	frame();
	const vlk::Vec4 command = Input::GetDroneInput();
	EXPECT_NEAR(command.w, -0.1, 1e-4);
	// A dead zone that stretched the remaining range to start from 0 would give a value near 0
	// here.
	EXPECT_LT(command.w, -0.0999);
	EXPECT_EQ(command.x, 0.0);

	// Unplugged mid-flight: the keyboard alone decides from the next frame on.
	pad.detach();
	frame();
	engine.keyboard().held = { D };
	EXPECT_EQ(Input::GetDroneInput(), (vlk::Vec4{ 0, 0, 0, 1 }));
}

TEST_F(DroneInput, ARawJoystickWithTwoAxesReadsZeroForTheMissingOnes)
{
	auto stick = vlk::test::VirtualDevice::Joystick("Raw Stick", 2, 4, 0);
	stick.setAxis(0, Raw(0.5));
	stick.setAxis(1, Raw(-0.75));
	frame();
	ASSERT_EQ(vlk::Gamepad::GetState(0).axes.size(), 2u);
	Input::CurrentControllMode = Mode::Mode1;
	const vlk::Vec4 command = Input::GetDroneInput();
	EXPECT_NEAR(command.w, 0.5, 1e-4);
	EXPECT_NEAR(command.y, -0.75, 1e-4);
	// Mode 1 takes x and z from the right stick, which a device with two axes does not have.
	EXPECT_EQ(command.x, 0.0);
	EXPECT_EQ(command.z, 0.0);
}
