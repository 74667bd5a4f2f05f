#pragma once
// Included only by the shapes' mouse sources: it pulls in the input constants.
#include "engine/input/Mouse.hpp"

/// Defines the six button tests of a shape that has `bool mouseOver() const`. The button's state is asked first,
/// so the cursor is read only in the frames where the button state holds.
#define VELKOR_DEFINE_MOUSE_BUTTON_TESTS(Shape) \
	bool Shape::leftClicked() const \
	{ \
		return (MouseL.down() && mouseOver()); \
	} \
	bool Shape::leftPressed() const \
	{ \
		return (MouseL.pressed() && mouseOver()); \
	} \
	bool Shape::leftReleased() const \
	{ \
		return (MouseL.up() && mouseOver()); \
	} \
	bool Shape::rightClicked() const \
	{ \
		return (MouseR.down() && mouseOver()); \
	} \
	bool Shape::rightPressed() const \
	{ \
		return (MouseR.pressed() && mouseOver()); \
	} \
	bool Shape::rightReleased() const \
	{ \
		return (MouseR.up() && mouseOver()); \
	}
