/*
 * Passes on the text input component's typed and editing text, and applies typed characters to a
 * caller's string. Editing works on a cursor index that goes in and comes back moved, so callers
 * should store the returned value for the next frame.
 */
#include "engine/input/TextInput.hpp"
#include <algorithm>
#include "engine/core/component/EngineComponents.hpp"
#include "engine/input/IVelkorTextInput.hpp"

namespace vlk::TextInput
{
	namespace
	{
		[[nodiscard]] IVelkorTextInput* Component() noexcept
		{
			return detail::EngineComponent<IVelkorTextInput>();
		}

		std::size_t ApplyInput(String& text, std::size_t cursor, const String& input, const TextInputMode mode)
		{
			if (input.isEmpty())
			{
				return cursor;
			}
			// A cursor beyond the end, perhaps after the text was shortened elsewhere, is pulled
			// back before it is used as an index.
			cursor = std::min(cursor, text.size());
			for (const char32 ch : input)
			{
				switch (ch)
				{
				case U'\r':
					if (HasFlag(mode, TextInputMode::AllowEnter))
					{
						// Enter arrives as a carriage return but is stored as a newline; a newline
						// in the input itself is dropped as a control character.
						text.insert(cursor++, 1, U'\n');
					}
					break;
				case U'\b':
					if (HasFlag(mode, TextInputMode::AllowBackSpace) && (cursor > 0))
					{
						// With "abc" and cursor 2, this removes 'b' and leaves the cursor at 1.
						text.erase(--cursor, 1);
					}
					break;
				case U'\t':
					if (HasFlag(mode, TextInputMode::AllowTab))
					{
						text.insert(cursor++, 1, U'\t');
					}
					break;
				case U'\x7F':
					if (HasFlag(mode, TextInputMode::AllowDelete) && (cursor < text.size()))
					{
						// Removes the character after the cursor, which stays put.
						text.erase(cursor, 1);
					}
					break;
				default:
					// Other C0 and C1 controls never reach the text.
					if ((ch >= 32) && !((ch >= 127) && (ch <= 159)))
					{
						text.insert(cursor++, 1, ch);
					}
					break;
				}
			}
			return cursor;
		}
	}

	String GetRawInput()
	{
		const IVelkorTextInput* input = Component();
		return input ? input->getRawInput() : String{};
	}

	String GetEditingText()
	{
		IVelkorTextInput* input = Component();
		return input ? input->getEditingText() : String{};
	}

	std::pair<int32, int32> GetEditingCursor()
	{
		const IVelkorTextInput* input = Component();
		return input ? input->getEditingCursor() : std::pair<int32, int32>{ 0, 0 };
	}

	std::size_t UpdateText(String& text, const std::size_t cursor, const TextInputMode mode)
	{
		const IVelkorTextInput* input = Component();
		// A copy: the raw input must not change under the loop.
		return input ? ApplyInput(text, cursor, String{ input->getRawInput() }, mode) : cursor;
	}

	void UpdateText(String& text, const TextInputMode mode)
	{
		// Starting at the end appends the typed text, and Delete finds nothing to remove.
		static_cast<void>(UpdateText(text, text.size(), mode));
	}
}
