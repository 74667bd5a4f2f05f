/*
 * Drives virtual SDL game controllers through the engine and checks what the XInput(i) records
 * then show, and tests the stick-direction and dead-zone functions on plain numbers. The
 * controller tests change a virtual device, run frame() so that the main thread's pass hands the
 * change to the component, and then read the record. Without that frame the record still holds the
 * old state. Button edges and log lines belong to single frames, so the number of frame() calls
 * between a change and its check matters.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <cmath>
#include <type_traits>
#include "InputTestSupport.hpp"
#include "../../support/JoystickTestSupport.hpp"
#include "engine/input/CXInput.hpp"
#include "engine/input/XInput.hpp"

using namespace vlk;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace
{
	// A centred axis has raw value 0 and is read as (0 + 0.5) * 2 / 65535, which is 1 / 65535, so
	// a resting stick is never exactly 0.
	constexpr double Rest = 1.0 / 65535.0;

	class XInputFixture : public ::testing::Test
	{
	protected:
		// Runs before a test attaches its pad, so in these tests a controller arrives through a
		// later frame and not through init.
		void SetUp() override
		{
			xinput().init();
			ASSERT_TRUE(static_cast<CXInput&>(xinput()).isAvailable());
		}

		[[nodiscard]] IVelkorXInput& xinput() const { return *m_engine.engine().get<IVelkorXInput>(); }

		/// The main thread's pass, then the frame's update.
		void frame() const
		{
			// The pass comes first because its result tells update whether the set of devices
			// changed; in the other order a new pad would show one frame late.
			const bool changed = test::JoystickPass(m_engine.engine());
			xinput().update(changed);
		}

		// Destroyed in reverse order: the log first, then the engine, and the SDL session last, so
		// the engine never outlives the session it uses.
		test::JoystickSession m_sdl;
		test::InputEngine m_engine;
		test::LogCapture m_log;
	};

	/// The raw SDL trigger value at which the game controller reads `wanted`.
	[[nodiscard]] int16 RawTriggerFor(SDL_Joystick* joystick, const int16 wanted)
	{
		// SDL finds only controllers that are already open under this id, so the callers run a
		// frame after attaching the pad.
		SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(joystick));
		// SDL maps the raw axis range onto 0 to 32767 for a trigger, so the raw value is searched
		// for from the bottom up. The counter is an int because an int16 could never pass 32767
		// and end the loop. The axis is left at the value found.
		for (int raw = -32768; raw <= 32767; ++raw)
		{
			SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, static_cast<int16>(raw));
			// A virtual axis value becomes readable only after an update, so each step needs one.
			SDL_JoystickUpdate();
			if (SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT) >= wanted)
			{
				return static_cast<int16>(raw);
			}
		}
		return 32767;
	}
}

TEST_F(XInputFixture, ControllerIsReportedInTheFrameAfterItArrives)
{
	frame();
	EXPECT_FALSE(XInput(0).isConnected());
	auto pad = test::VirtualDevice::GameController("Virtual Pad");
	frame();
	EXPECT_TRUE(XInput(0).isConnected());
	EXPECT_FALSE(XInput(1).isConnected());
	EXPECT_THAT(m_log.takeContaining("XInput"), ElementsAre("🎮 XInput(0) connected"));
	// A frame without a change must not repeat the connection line.
	frame();
	EXPECT_THAT(m_log.takeContaining("XInput"), ElementsAre());
}

TEST_F(XInputFixture, ControllerPresentAtStartIsReportedByInit)
{
	auto pad = test::VirtualDevice::GameController("Virtual Pad");
	// The fixture's engine was initialised before the pad existed, so a second engine is needed to
	// see init alone, without a frame, find it.
	test::InputEngine engine;
	engine.engine().get<IVelkorXInput>()->init();
	EXPECT_TRUE(engine.engine().get<IVelkorXInput>()->isConnected(0));
}

TEST_F(XInputFixture, AtRestSticksAreHalfAStepOffCentreAndTriggersZero)
{
	auto pad = test::VirtualDevice::GameController("Virtual Pad");
	frame();
	const XInput_impl& c = XInput(0);
	EXPECT_DOUBLE_EQ(c.leftThumbX, Rest);
	EXPECT_DOUBLE_EQ(c.leftThumbY, Rest);
	EXPECT_DOUBLE_EQ(c.rightThumbX, Rest);
	EXPECT_DOUBLE_EQ(c.rightThumbY, Rest);
	EXPECT_EQ(c.leftTrigger, 0.0);
	EXPECT_EQ(c.rightTrigger, 0.0);
}

TEST_F(XInputFixture, ButtonsArriveAsTheirXInputBits)
{
	auto pad = test::VirtualDevice::GameController("Virtual Pad");
	frame();
	pad.setButton(SDL_CONTROLLER_BUTTON_A, true);
	pad.setButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
	pad.setButton(SDL_CONTROLLER_BUTTON_START, true);
	frame();
	const XInput_impl& c = XInput(0);
	EXPECT_TRUE(c.buttonA.down());
	EXPECT_TRUE(c.buttonUp.pressed());
	EXPECT_TRUE(c.buttonStart.pressed());
	// Menu and Start are two names for one input, so they compare equal and change together.
	EXPECT_EQ(c.buttonMenu, c.buttonStart);
	EXPECT_TRUE(c.buttonMenu.pressed());
	for (const uint8 code : { 12, 0, 4 })
	{
		EXPECT_TRUE(xinput().pressed(0, code)) << int{ code };
	}
	// Together with the three codes above these are all sixteen bits, which shows that no button
	// sets a second one.
	for (const uint8 code : { 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15 })
	{
		EXPECT_FALSE(xinput().pressed(0, code)) << int{ code };
	}

	// The table holds copies, yet they follow later frames: an Input names a device, a code and a
	// player, and looks up the state when asked.
	const std::pair<SDL_GameControllerButton, Input> mapped[] = {
		{ SDL_CONTROLLER_BUTTON_DPAD_DOWN, c.buttonDown },
		{ SDL_CONTROLLER_BUTTON_DPAD_LEFT, c.buttonLeft },
		{ SDL_CONTROLLER_BUTTON_DPAD_RIGHT, c.buttonRight },
		{ SDL_CONTROLLER_BUTTON_BACK, c.buttonView },
		{ SDL_CONTROLLER_BUTTON_LEFTSTICK, c.buttonLThumb },
		{ SDL_CONTROLLER_BUTTON_RIGHTSTICK, c.buttonRThumb },
		{ SDL_CONTROLLER_BUTTON_LEFTSHOULDER, c.buttonLB },
		{ SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, c.buttonRB },
		{ SDL_CONTROLLER_BUTTON_B, c.buttonB },
		{ SDL_CONTROLLER_BUTTON_X, c.buttonX },
		{ SDL_CONTROLLER_BUTTON_Y, c.buttonY },
	};
	for (const auto& [button, input] : mapped)
	{
		pad.setButton(button, true);
		frame();
		EXPECT_TRUE(input.down()) << button;
		pad.setButton(button, false);
		frame();
		EXPECT_TRUE(input.up()) << button;
	}
}

TEST_F(XInputFixture, StickYIsPositiveUp)
{
	auto pad = test::VirtualDevice::GameController("Virtual Pad");
	pad.setAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
	pad.setAxis(SDL_CONTROLLER_AXIS_RIGHTX, -32768);
	frame();
	// The raw Y is negated and limited to 32767, so -32768 gives (32767 + 0.5) * 2 / 65535 = 1. X
	// is not negated and reaches -1 exactly.
	EXPECT_DOUBLE_EQ(XInput(0).leftThumbY, 1.0);
	EXPECT_DOUBLE_EQ(XInput(0).rightThumbX, -1.0);
	pad.setAxis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
	frame();
	// Negating 32767 gives -32767, so a stick pulled fully down stops at -65533 / 65535, just
	// short of -1.
	EXPECT_DOUBLE_EQ(XInput(0).leftThumbY, (-32767 + 0.5) * 2.0 / 65535.0);
}

TEST_F(XInputFixture, TriggerDeadZone)
{
	auto pad = test::VirtualDevice::GameController("Virtual Pad");
	frame();
	XInput(0).setLeftTriggerDeadZone(DeadZone{ 0.1, 1.0, DeadZoneType::Independent });
	// The trigger is reduced to a byte by dividing by 128, so 3200 to 3327 all give 25. 25 / 255
	// is about 0.098, just inside the dead zone of 0.1.
	pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, RawTriggerFor(pad.joystick(), 3212));
	frame();
	EXPECT_EQ(XInput(0).leftTrigger, 0.0) << "3212 is byte 25, 0.098";
	pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
	frame();
	EXPECT_DOUBLE_EQ(XInput(0).leftTrigger, 1.0);
	// Without a dead zone the byte passes unchanged.
	XInput(0).setLeftTriggerDeadZone();
	pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, RawTriggerFor(pad.joystick(), 3212));
	frame();
	EXPECT_DOUBLE_EQ(XInput(0).leftTrigger, 25.0 / 255.0);
}

TEST_F(XInputFixture, RadialStickDeadZoneKeepsTheDirection)
{
	auto pad = test::VirtualDevice::GameController("Virtual Pad");
	// Set while slot 0 is still empty; the dead zone has to survive the controller's arrival in
	// the next frame.
	XInput(0).setLeftThumbDeadZone(DeadZone{ 0.2, 1.0, DeadZoneType::Radial });
	// About 0.6 from the centre, up and to the right.
	pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 13901);
	// Raw -13902 is negated to 13902, so both axes read about 0.424 and their length is about 0.6.
	pad.setAxis(SDL_CONTROLLER_AXIS_LEFTY, -13902);
	frame();
	const double x = (13901 + 0.5) * 2.0 / 65535.0;
	const double y = (13902 + 0.5) * 2.0 / 65535.0;
	const double d = std::hypot(x, y);
	ASSERT_NEAR(d, 0.6, 1e-3);
	const XInput_impl& c = XInput(0);
	// The length is rescaled, not each axis: (0.6 - 0.2) / 0.8 is about 0.5. Both axes shrink by
	// the same factor, so the angle stays.
	EXPECT_NEAR(std::hypot(c.leftThumbX, c.leftThumbY), (d - 0.2) / 0.8, 1e-12);
	EXPECT_NEAR(std::atan2(c.leftThumbY, c.leftThumbX), std::atan2(y, x), 1e-12);
	EXPECT_DOUBLE_EQ(c.rightThumbX, Rest) << "the other stick keeps no dead zone";
}

TEST_F(XInputFixture, VibrationPauseAndResume)
{
	// Declared before the pad, so the log outlives the device that writes to it.
	test::RumbleLog rumble;
	auto pad = test::VirtualDevice::GameController("Virtual Pad", &rumble);
	frame();
	XInput(0).setVibration(XInputVibration{ 0.5, 1.0 });
	frame();
	XInput(0).pauseVibration();
	frame();
	EXPECT_EQ(XInput(0).getVibration().leftMotor, 0.5) << "pausing keeps the values";
	XInput(0).resumeVibration();
	frame();
	// A second resume changes nothing and must send nothing; the list below has only one entry
	// after the pause.
	XInput(0).resumeVibration();
	frame();
	// 0.5 * 65535 is 32767.5, cut to 32767. The pause sends zeros to the device while the record
	// keeps 0.5.
	EXPECT_THAT(rumble.calls, ElementsAre(Pair(32767, 65535), Pair(0, 0), Pair(32767, 65535)));

	// NaN counts as 0; values are clamped.
	XInput(0).setVibration(XInputVibration{ std::nan(""), 7.0 });
	frame();
	EXPECT_EQ(XInput(0).getVibration().leftMotor, 0.0);
	EXPECT_EQ(XInput(0).getVibration().rightMotor, 1.0);
	XInput(0).stopVibration();
	frame();
	EXPECT_THAT(
		rumble.calls, ElementsAre(Pair(32767, 65535), Pair(0, 0), Pair(32767, 65535), Pair(0, 65535), Pair(0, 0)));
}

TEST_F(XInputFixture, DetachResetsTheController)
{
	auto pad = test::VirtualDevice::GameController("Virtual Pad");
	pad.setButton(SDL_CONTROLLER_BUTTON_B, true);
	pad.setAxis(SDL_CONTROLLER_AXIS_RIGHTY, 20000);
	frame();
	ASSERT_TRUE(XInput(0).buttonB.pressed());
	XInput(0).setVibration(XInputVibration{ 0.25, 0.25 });
	// Drops the connection line, so that only the disconnection is left to compare.
	static_cast<void>(m_log.take());

	pad.detach();
	frame();
	EXPECT_THAT(m_log.takeContaining("XInput"), ElementsAre("🎮 XInput(0) disconnected"));
	EXPECT_FALSE(XInput(0).isConnected());
	EXPECT_FALSE(XInput(0).buttonB.pressed());
	EXPECT_FALSE(XInput(0).buttonB.up()) << "the states start fresh";
	// An empty slot reads exactly 0, unlike a connected stick at rest, which reads Rest.
	EXPECT_EQ(XInput(0).rightThumbY, 0.0);
	EXPECT_EQ(XInput(0).leftThumbX, 0.0);
	EXPECT_EQ(XInput(0).getVibration().leftMotor, 0.0);
}

TEST_F(XInputFixture, ControllersTakeTheLowestFreeSlotAndKeepIt)
{
	auto first = test::VirtualDevice::GameController("Virtual Pad");
	auto second = test::VirtualDevice::GameController("Virtual Pad");
	frame();
	ASSERT_TRUE(XInput(0).isConnected());
	ASSERT_TRUE(XInput(1).isConnected());
	first.detach();
	frame();
	EXPECT_FALSE(XInput(0).isConnected());
	EXPECT_TRUE(XInput(1).isConnected());
	// The button is pressed on the second pad to prove that slot 1 still follows the same device
	// after slot 0 was refilled.
	second.setButton(SDL_CONTROLLER_BUTTON_Y, true);
	auto third = test::VirtualDevice::GameController("Virtual Pad");
	frame();
	EXPECT_TRUE(XInput(0).isConnected()) << "the newcomer fills slot 0";
	EXPECT_TRUE(XInput(1).buttonY.pressed());
	EXPECT_FALSE(XInput(0).buttonY.pressed());
}

TEST_F(XInputFixture, GlobalXInputGivesTheComponentsRecords)
{
	static_assert(std::is_empty_v<XInput_helper>);
	for (std::size_t i = 0; i < 4; ++i)
	{
		// Compares addresses: the global accessor hands out the component's own records, so
		// settings made through it reach the component.
		EXPECT_EQ(&XInput(i), &xinput().getImpl(i)) << i;
		EXPECT_EQ(XInput(i).playerIndex, i);
		EXPECT_EQ(XInput(i).buttonA, Input(InputDeviceType::XInput, 12, static_cast<uint8>(i)));
	}
}

TEST_F(XInputFixture, OutOfRangeIndicesAndCodesReadAsNothing)
{
	auto pad = test::VirtualDevice::GameController("Virtual Pad");
	frame();
	EXPECT_FALSE(XInput(4).isConnected());
	EXPECT_FALSE(XInput(1000).isConnected());
	EXPECT_FALSE(xinput().pressed(4, 0));
	EXPECT_FALSE(xinput().pressed(0, 16));
	EXPECT_FALSE(xinput().pressed(0, 255));
	EXPECT_EQ(xinput().pressedDuration(9, 1).count(), 0.0);
	// Writes to a slot that does not exist are ignored and must leave nothing to read back.
	xinput().clearInput(9, 1);
	xinput().setVibration(4, XInputVibration{ 1.0, 1.0 });
	xinput().setDeadZone(4, detail::XInputDeadZoneTarget::LeftThumb, DeadZone{});
	EXPECT_EQ(xinput().getVibration(4).leftMotor, 0.0);
	EXPECT_FALSE(Input(InputDeviceType::XInput, 0, 7).pressed());
}

// The arguments are x, y and the threshold; the results are 0 up, 1 right, 2 down and 3 left, or
// none below the threshold.
TEST(StickDirection, FourWays)
{
	EXPECT_EQ(detail::StickDirection4(0.5, 0.5, 0.2), 0) << "45 degrees belongs to up";
	EXPECT_EQ(detail::StickDirection4(0.6, 0.5, 0.2), 1);
	// The length counts, not the single axes: hypot(0.1, 0.1) is about 0.141, below 0.2.
	EXPECT_EQ(detail::StickDirection4(0.1, 0.1, 0.2), none);
	EXPECT_EQ(detail::StickDirection4(0.0, -1.0, 0.2), 2);
	EXPECT_EQ(detail::StickDirection4(-0.5, -0.5, 0.2), 2) << "-135 degrees belongs to down";
	EXPECT_EQ(detail::StickDirection4(-0.5, 0.5, 0.2), 3) << "-45 degrees belongs to left";
	EXPECT_EQ(detail::StickDirection4(1.0, 0.0, std::nan("")), none);
	EXPECT_EQ(detail::StickDirection4(0.2, 0.0, 0.2), 1) << "a stick at the threshold counts";
}

TEST(StickDirection, EightSectorsAroundTheirBoundaries)
{
	// Degrees run clockwise from up, hence sine for x and cosine for y. The length is 1, far above
	// the threshold.
	const auto at = [](const double degrees) {
		const double r = degrees * std::numbers::pi / 180.0;
		return detail::StickDirection8(std::sin(r), std::cos(r), 0.2);
	};
	// Each boundary with the sector just below it and the one just above it.
	const std::pair<double, std::pair<int, int>> boundaries[] = {
		{ 22.5, { 0, 1 } },
		{ 67.5, { 1, 2 } },
		{ 112.5, { 2, 3 } },
		{ 157.5, { 3, 4 } },
		{ -157.5, { 4, 5 } },
		{ -112.5, { 5, 6 } },
		{ -67.5, { 6, 7 } },
		{ -22.5, { 7, 0 } },
	};
	for (const auto& [degrees, sectors] : boundaries)
	{
		// Tested 0.01 degrees to either side, because rounding in sin and cos could put the exact
		// boundary in either sector.
		EXPECT_EQ(at(degrees - 0.01), sectors.first) << degrees;
		EXPECT_EQ(at(degrees + 0.01), sectors.second) << degrees;
	}
	// Sector 4 spans the jump from 180 to -180 degrees.
	EXPECT_EQ(at(180.0), 4);
	EXPECT_EQ(at(0.0), 0);
	EXPECT_EQ(detail::StickDirection8(0.1, 0.1, 0.2), none);
}

TEST(DeadZoneRule, BadMaximaNeverDivideByZeroOrFlipTheSign)
{
	EXPECT_EQ(detail::ApplyDeadZone(0.05, 0.1, 1.0), 0.0);
	EXPECT_EQ(detail::ApplyDeadZone(-0.1, 0.1, 1.0), 0.0);
	// (0.55 - 0.1) / (1.0 - 0.1) = 0.5; the sign is put back afterwards.
	EXPECT_DOUBLE_EQ(detail::ApplyDeadZone(0.55, 0.1, 1.0), 0.5);
	EXPECT_DOUBLE_EQ(detail::ApplyDeadZone(-0.55, 0.1, 1.0), -0.5);
	// (0.95 - 0.1) / (0.5 - 0.1) is 2.125, limited to 1.
	EXPECT_EQ(detail::ApplyDeadZone(0.95, 0.1, 0.5), 1.0) << "clamped";
	// With a maximum at or below the minimum there is no range to scale by, so a value past the
	// minimum counts as full deflection with its own sign.
	EXPECT_EQ(detail::ApplyDeadZone(0.3, 0.2, 0.2), 1.0);
	EXPECT_EQ(detail::ApplyDeadZone(-0.3, 0.2, 0.1), -1.0);
	EXPECT_EQ(detail::ApplyDeadZone(0.1, 0.2, 0.1), 0.0);
	double x = 0.1;
	double y = 0.1;
	detail::ApplyStickDeadZone(x, y, DeadZone{ 0.2, 1.0, DeadZoneType::Radial });
	EXPECT_EQ(x, 0.0);
	EXPECT_EQ(y, 0.0);
}
