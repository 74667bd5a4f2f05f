#include "engine/input/TextInput.hpp"
#include <algorithm>
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/input/IVelkorTextInput.hpp"

namespace vlk::TextInput
{
	namespace
	{
		[[nodiscard]] IVelkorTextInput* Component()
		{
			const VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
			return engine ? engine->get<IVelkorTextInput>() : nullptr;
		}

		[[nodiscard]] bool Allows(const TextInputMode mode, const TextInputMode flag)
		{
			return (uint32(mode) & uint32(flag)) != 0;
		}
	}

	String GetRawInput()
	{
		const IVelkorTextInput* component = Component();
		return component ? component->getRawInput() : String{};
	}

	String GetEditingText()
	{
		IVelkorTextInput* component = Component();
		return component ? component->getEditingText() : String{};
	}

	std::pair<int32, int32> GetEditingCursor()
	{
		const IVelkorTextInput* component = Component();
		return component ? component->getEditingCursor() : std::pair<int32, int32>{ 0, 0 };
	}

	std::size_t UpdateText(String& text, std::size_t cursor, const TextInputMode mode)
	{
		const String raw = GetRawInput();
		if (raw.isEmpty())
		{
			return cursor;
		}
		cursor = std::min(cursor, text.size());
		for (const char32 ch : raw)
		{
			if (ch == U'\r')
			{
				if (Allows(mode, TextInputMode::AllowEnter))
				{
					text.insert(cursor++, 1, U'\n');
				}
			}
			else if (ch == U'\b')
			{
				if (Allows(mode, TextInputMode::AllowBackSpace) && (cursor > 0))
				{
					text.erase(--cursor, 1);
				}
			}
			else if (ch == U'\t')
			{
				if (Allows(mode, TextInputMode::AllowTab))
				{
					text.insert(cursor++, 1, U'\t');
				}
			}
			else if (ch == char32{ 0x7F })
			{
				if (Allows(mode, TextInputMode::AllowDelete) && (cursor < text.size()))
				{
					text.erase(cursor, 1);
				}
			}
			else if ((ch < 32) || ((0x7F <= ch) && (ch <= 0x9F)))
			{
				// Other control characters are never text.
			}
			else
			{
				text.insert(cursor++, 1, ch);
			}
		}
		return cursor;
	}

	void UpdateText(String& text, const TextInputMode mode)
	{
		UpdateText(text, text.size(), mode);
	}
}
