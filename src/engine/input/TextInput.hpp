#pragma once
#include <cstddef>
#include <utility>
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// Which control characters `TextInput::UpdateText` applies; the others are dropped.
	enum class TextInputMode : uint32
	{
		DenyControl = 0,
		AllowEnter = 1,
		AllowTab = 2,
		AllowBackSpace = 4,
		AllowDelete = 8,
		AllowEnterTab = 3,
		AllowEnterBackSpace = 5,
		AllowTabBackSpace = 6,
		AllowEnterTabBackSpace = 7,
		AllowBackSpaceDelete = 12,
		AllowEnterBackSpaceDelete = 13,
		AllowTabBackSpaceDelete = 14,
		AllowEnterTabBackSpaceDelete = 15,
		Default = 15,
	};

	namespace TextInput
	{
		/// The characters typed in this frame, control characters included.
		[[nodiscard]] String GetRawInput();

		/// This frame's composition; asking for it keeps the print overlay from showing it.
		[[nodiscard]] String GetEditingText();

		/// The composition's cursor and target length.
		[[nodiscard]] std::pair<int32, int32> GetEditingCursor();

		/// Applies this frame's input at the cursor (clamped to the text first); returns the new cursor. Enter
		/// inserts a line feed.
		std::size_t UpdateText(String& text, std::size_t cursor, TextInputMode mode = TextInputMode::Default);

		/// The same with the cursor at the end of the text.
		void UpdateText(String& text, TextInputMode mode = TextInputMode::Default);
	}
}
