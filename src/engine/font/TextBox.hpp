#pragma once
#include <cstddef>
#include "engine/core/Optional.hpp"
#include "engine/core/Stopwatch.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	class IClockSource;

	/// What a text box keeps between frames; the caller owns one per box.
	struct TextEditState
	{
		String text;

		/// Caret index, 0 to the text's length.
		std::size_t cursorPos = 0;

		/// The box has the keyboard.
		bool active = false;

		/// The text differs from the start of the last call.
		bool textChanged = false;

		/// A Tab was typed in the last call (and deactivated the box).
		bool tabKey = false;

		/// An Enter was typed in the last call (and deactivated the box).
		bool enterKey = false;

		/// Since the caret last moved left by key.
		Stopwatch leftPressStopwatch;

		/// Since the caret last moved right by key.
		Stopwatch rightPressStopwatch;

		/// Since the caret was last placed; drives the blink.
		Stopwatch cursorStopwatch;

		TextEditState() = default;

		/// The caret at the end of the text; the stopwatches read the clock source when one is given.
		explicit TextEditState(const String& defaultText, IClockSource* clock = nullptr)
			: text{ defaultText },
			  cursorPos{ defaultText.size() },
			  leftPressStopwatch{ false, clock },
			  rightPressStopwatch{ false, clock },
			  cursorStopwatch{ false, clock }
		{}

		/// Empties the text and puts the caret at 0; the box stays active or inactive.
		void clear()
		{
			text.clear();
			cursorPos = 0;
		}
	};

	namespace SimpleGUI
	{
		/// A one-line box editing the state's text: typing, Backspace, Delete, Control + V, Home, End, Left and Right,
		/// and the input method's composition. A click inside activates it, a click outside, Tab or Enter ends
		/// that. Returns whether the text changed. The text is neither clipped nor scrolled.
		bool TextBox(TextEditState& state, const Vec2& pos, double width = 200.0,
			const Optional<std::size_t>& maxChars = none, bool enabled = true);

		bool TextBoxCentered(TextEditState& state, const Vec2& center, double width = 200.0,
			const Optional<std::size_t>& maxChars = none, bool enabled = true);

		[[nodiscard]] RectF TextBoxRegion(const Vec2& pos, double width = 200.0);
	}

	namespace detail
	{
		/// Without the code points below 32 and 127; 128 to 159 stay.
		[[nodiscard]] String RemoveControlCharacters(const String& text);
	}
}
