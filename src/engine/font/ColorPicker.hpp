#pragma once
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"

namespace vlk::SimpleGUI
{
	/// A hue and saturation wheel and a value bar, 160 x 116; dragging either edits the colour (alpha is left
	/// alone). Returns whether the colour changed: a new hue at saturation 0 moves the stored hue but returns false.
	bool ColorPicker(HSV& hsv, const Vec2& pos, bool enabled = true);

	bool ColorPickerCentered(HSV& hsv, const Vec2& center, bool enabled = true);
}
