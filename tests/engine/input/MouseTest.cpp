/*
 * Checks how the mouse combines its sources: buttons come from the keyboard's codes, while wheel
 * steps and touches go to the mouse directly. The left button is held by code 1 or by the primary
 * touch. Input entered between frames shows up after frame(), which updates the keyboard before
 * the mouse.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include "InputTestSupport.hpp"
#include "engine/input/IVelkorKeyboard.hpp"
#include "engine/input/IVelkorMouse.hpp"
#include "engine/input/Mouse.hpp"

using namespace vlk;
using ::testing::ElementsAre;

namespace
{
	class MouseFixture : public ::testing::Test
	{
	protected:
		[[nodiscard]] IVelkorKeyboard& keyboard() const { return *m_engine.engine().get<IVelkorKeyboard>(); }

		[[nodiscard]] IVelkorMouse& mouse() const { return *m_engine.engine().get<IVelkorMouse>(); }

		void frame() const
		{
			keyboard().update();
			mouse().update();
		}

		// Delivers a single finger record; a call with the same id moves that finger, and `up`
		// lifts it.
		void touch(const int64 id, const Point position, const bool up = false) const
		{
			const TouchRecord record{ id, position, up };
			mouse().onTouchInput(std::span<const TouchRecord>{ &record, 1 });
		}

		test::InputEngine m_engine;
	};
}

TEST_F(MouseFixture, ButtonsFollowTheKeyboardsButtonCodes)
{
	const std::pair<uint8, Input> cases[] = { { 1, MouseL }, { 2, MouseR }, { 4, MouseM }, { 5, MouseX1 },
		{ 6, MouseX2 } };
	for (const auto& [code, button] : cases)
	{
		keyboard().onMouseButton(code, true);
		frame();
		EXPECT_TRUE(button.down()) << int{ code };
		EXPECT_THAT(Mouse::GetAllInputs(), ElementsAre(button));
		keyboard().onMouseButton(code, false);
		frame();
		EXPECT_TRUE(button.up()) << int{ code };
		frame();
	}
	// Code 3 is no mouse button; X3 to X5 have no key and stay released.
	keyboard().onMouseButton(3, true);
	frame();
	EXPECT_THAT(Mouse::GetAllInputs(), ElementsAre());
	EXPECT_FALSE(MouseX3.pressed() || MouseX4.pressed() || MouseX5.pressed());
}

TEST_F(MouseFixture, ClearingTheLeftButtonsKeyReleasesMouseLInThatFrame)
{
	keyboard().onMouseButton(1, true);
	keyboard().update();
	// The clear has to fall between the two updates, where the mouse has not yet read code 1. The
	// button itself is still down, so the next full frame shows it pressed again.
	keyboard().clearInput(1);
	mouse().update();
	EXPECT_FALSE(MouseL.pressed());
	frame();
	EXPECT_TRUE(MouseL.pressed());
}

TEST_F(MouseFixture, WheelIsWhatAccumulatedSinceTheLastFrame)
{
	mouse().onScroll(0.0, 1.0);
	mouse().onScroll(0.5, 1.0);
	frame();
	// The two steps add up per axis: 1.0 + 1.0 vertically and 0.0 + 0.5 horizontally. The next
	// frame starts from zero.
	EXPECT_EQ(Mouse::Wheel(), 2.0);
	EXPECT_EQ(Mouse::WheelH(), 0.5);
	frame();
	EXPECT_EQ(Mouse::Wheel(), 0.0);
	EXPECT_EQ(Mouse::WheelH(), 0.0);
	// Huge values are taken as they are.
	mouse().onScroll(0.0, 1e300);
	// A double cannot resolve a step of 1 at this size, so the sum stays exactly 1e300 and the
	// comparison can be exact.
	mouse().onScroll(0.0, -1.0);
	frame();
	EXPECT_EQ(Mouse::Wheel(), 1e300);
}

TEST_F(MouseFixture, PrimaryTouchPressesMouseLAndEndsOnlyWithItsOwnFinger)
{
	touch(7, Point{ 50, 60 });
	frame();
	EXPECT_TRUE(MouseL.down());
	EXPECT_EQ(mouse().getPrimaryTouch().position, (Point{ 50, 60 }));

	// A second finger neither takes over nor moves the primary position.
	touch(8, Point{ 500, 600 });
	touch(7, Point{ 70, 80 });
	// Finger 8 reports last on purpose: the position must come from the primary finger, not from
	// the latest record.
	touch(8, Point{ 510, 610 });
	frame();
	EXPECT_TRUE(MouseL.pressed());
	EXPECT_EQ(mouse().getPrimaryTouch().position, (Point{ 70, 80 }));

	// Lifting the second finger must not end the press that finger 7 still holds.
	touch(8, Point{ 510, 610 }, true);
	frame();
	EXPECT_TRUE(MouseL.pressed());
	EXPECT_TRUE(mouse().getPrimaryTouch().touchDown);

	touch(7, Point{ 70, 80 }, true);
	frame();
	EXPECT_TRUE(MouseL.up());
	EXPECT_FALSE(mouse().getPrimaryTouch().touchDown);

	// The next finger down becomes the primary touch.
	touch(9, Point{ 5, 6 });
	frame();
	EXPECT_TRUE(MouseL.down());
	EXPECT_EQ(mouse().getPrimaryTouch().position, (Point{ 5, 6 }));
}

TEST_F(MouseFixture, TouchAndButtonTogetherReleaseOnlyWhenBothAre)
{
	keyboard().onMouseButton(1, true);
	touch(1, Point{ 1, 1 });
	frame();
	// The touch still holds MouseL after the button is released, so no up edge appears until the
	// finger lifts too.
	keyboard().onMouseButton(1, false);
	frame();
	EXPECT_TRUE(MouseL.pressed());
	touch(1, Point{ 1, 1 }, true);
	frame();
	EXPECT_TRUE(MouseL.up());
}
