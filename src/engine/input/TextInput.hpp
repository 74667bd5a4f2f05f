#pragma once
#include <cstddef>
#include <utility>
#include "engine/core/Types.hpp"
#include "engine/input/TextInputMode.hpp"
#include "engine/text/String.hpp"

namespace vlk::TextInput
{
	/// The text typed in this frame, with the control characters Backspace (U+0008), Tab (U+0009), Enter (U+000D),
	/// Escape (U+001B) and the Delete repeat (U+007F) in the order they came.
	[[nodiscard]] String GetRawInput();

	/// This frame's input-method composition. Calling it every frame tells the print overlay that the caller draws
	/// the composition itself.
	[[nodiscard]] String GetEditingText();

	/// The composition's cursor and target length, in code points.
	[[nodiscard]] std::pair<int32, int32> GetEditingCursor();

	/// Applies this frame's raw input to `text` at `cursor` (clamped to the text's end), with the controls `mode`
	/// allows: Enter inserts a line feed, Tab a tab, Backspace and Delete erase. Returns the new cursor.
	std::size_t UpdateText(String& text, std::size_t cursor, TextInputMode mode = TextInputMode::Default);

	/// The same with the cursor at the end of the text.
	void UpdateText(String& text, TextInputMode mode = TextInputMode::Default);
}
