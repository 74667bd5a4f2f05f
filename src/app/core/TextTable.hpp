#pragma once
#include <unordered_map>
#include "app/core/Language.hpp"
#include "engine/text/String.hpp"

namespace Tarnwick
{
	/// One entry of the text table: the English and the Japanese wording.
	struct LocalizedText
	{
		LocalizedText(vlk::String english, vlk::String japanese);

		std::unordered_map<Language, vlk::String> texts;
	};

	/// Every text the application shows, by key. Built during static initialisation and never changed.
	extern const std::unordered_map<vlk::int32, LocalizedText> TextTable;

	/// The text of `key` in `language`; an absent key or language gives one empty text. The reference stays
	/// valid until exit.
	[[nodiscard]] const vlk::String& GetText(const Language& language, vlk::int32 key);
}
