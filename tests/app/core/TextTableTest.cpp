/*
 * Checks the text table's keys, the lookup by language and key, and the wording of chosen entries.
 * `GetText` is compared by address as well as by value, because it must return a reference to the
 * stored text, or to one shared empty text when the key or language is absent. The last test walks
 * the whole table and looks for characters that do not belong in a text.
 */
#include <gtest/gtest.h>
#include <set>
#include "app/core/TextTable.hpp"

using namespace Tarnwick;

namespace
{
	constexpr Language TableEnglish = Language::English;
	constexpr Language TableJapanese = Language::Japanese;

	std::string TableUTF8(const vlk::String& text)
	{
		return text.toUTF8();
	}
}

TEST(TextTable, HoldsExactlyTheKnownKeys)
{
	// Key -1 and the keys 1 to 78 without 21 make 78 in all. Comparing whole sets lets a missing
	// key and an extra one fail alike.
	std::set<vlk::int32> expected{ -1 };
	for (vlk::int32 key = 1; key <= 78; ++key)
	{
		if (key != 21)
		{
			expected.insert(key);
		}
	}
	std::set<vlk::int32> keys;
	for (const auto& [key, entry] : TextTable)
	{
		keys.insert(static_cast<vlk::int32>(key));
		EXPECT_EQ(entry.texts.size(), 2u) << static_cast<vlk::int32>(key);
	}
	EXPECT_EQ(keys, expected);
}

TEST(TextTable, AbsentKeysAndLanguagesGiveOneEmptyText)
{
	// 21 is the gap in the key range. The address of its text stands for the shared empty text in
	// the checks below.
	const vlk::String& empty = GetText(TableEnglish, TextId{ 21 });
	EXPECT_TRUE(empty.isEmpty());
	// 0 lies between the keys -1 and 1, 21 is the gap, and -2 and 79 lie just outside the two
	// ends.
	for (const vlk::int32 key : { 0, 21, 79, -2, INT32_MIN, INT32_MAX })
	{
		EXPECT_EQ(&GetText(TableEnglish, TextId{ key }), &empty) << key;
		EXPECT_EQ(&GetText(TableJapanese, TextId{ key }), &empty) << key;
	}
	// No entry has texts for these two values, so even an existing key must lead to the shared
	// empty text.
	for (const Language other : { Language{ 2 }, Language{ -1 } })
	{
		for (const auto& [key, entry] : TextTable)
		{
			EXPECT_EQ(&GetText(other, key), &empty) << static_cast<vlk::int32>(key);
		}
	}
	// Keys -1 and 1 exist with empty texts.
	for (const TextId key : { TextId::NoText, TextId::EmptyMessage })
	{
		EXPECT_TRUE(GetText(TableEnglish, key).isEmpty());
		EXPECT_TRUE(GetText(TableJapanese, key).isEmpty());
	}
	// Lookups create nothing and hand out the stored text itself.
	EXPECT_EQ(TextTable.size(), 78u);
	EXPECT_EQ(&GetText(TableJapanese, TextId::ClosePage), &GetText(TableJapanese, TextId::ClosePage));
	EXPECT_EQ(&GetText(TableJapanese, TextId::ClosePage), &TextTable.at(TextId::ClosePage).texts.at(TableJapanese));
}

TEST(TextTable, KnownPairs)
{
	EXPECT_EQ(TableUTF8(GetText(TableEnglish, TextId::ClosePage)), "Close page");
	EXPECT_EQ(TableUTF8(GetText(TableJapanese, TextId::ClosePage)), "ページを閉じる");
	EXPECT_EQ(TableUTF8(GetText(TableEnglish, TextId::HorizontalForceHelp)),
		"Adjust the horizontal movement \n force of the drone.");
	EXPECT_EQ(TableUTF8(GetText(TableJapanese, TextId::LongWind)), "風A（長周期）");
	EXPECT_EQ(TableUTF8(GetText(TableEnglish, TextId::KeyGuideZoomOut)), "]: Camera Zoom Out");
	EXPECT_EQ(TableUTF8(GetText(TableJapanese, TextId::KeyGuideZoomOut)), "]: カメラズームアウト");

	EXPECT_EQ(TableUTF8(GetText(TableEnglish, TextId::WindMeterTitle)), "Wind");
	// The two keys share one English text but differ in Japanese, so they cannot be merged into
	// one.
	EXPECT_EQ(GetText(TableEnglish, TextId::WindMeterTitle), GetText(TableEnglish, TextId::WindGuideLabel));
	EXPECT_NE(GetText(TableJapanese, TextId::WindMeterTitle), GetText(TableJapanese, TextId::WindGuideLabel));
	EXPECT_EQ(TableUTF8(GetText(TableJapanese, TextId::WindGuideLabel)), "風力(詳細)");

	for (const auto& [a, b] : { std::pair{ TextId::MenuBodySettings, TextId::BodySettingsTitle },
			 std::pair{ TextId::MenuControllerSettings, TextId::ControllerSettingsTitle },
			 std::pair{ TextId::MenuConfig, TextId::ConfigTitle } })
	{
		EXPECT_EQ(GetText(TableEnglish, a), GetText(TableEnglish, b)) << static_cast<vlk::int32>(a);
		EXPECT_EQ(GetText(TableJapanese, a), GetText(TableJapanese, b)) << static_cast<vlk::int32>(a);
	}
	// The wind pair stays out of the loop above because its English texts differ by a space, while
	// the Japanese ones are equal.
	EXPECT_EQ(TableUTF8(GetText(TableEnglish, TextId::MenuWindSettings)), "Wind Settings");
	EXPECT_EQ(TableUTF8(GetText(TableEnglish, TextId::WindSettingsTitle)), "WindSettings");
	EXPECT_EQ(GetText(TableJapanese, TextId::MenuWindSettings), GetText(TableJapanese, TextId::WindSettingsTitle));
	EXPECT_EQ(TableUTF8(GetText(TableEnglish, TextId::BodySection)), "Body");
	EXPECT_EQ(GetText(TableJapanese, TextId::BodySection), GetText(TableJapanese, TextId::MenuBodySettings));
}

TEST(TextTable, TextsAreCleanAndOnlyTheLeavingFieldWarningHasAPlaceholder)
{
	for (const auto& [key, entry] : TextTable)
	{
		for (const auto& [language, text] : entry.texts)
		{
			const std::u32string_view view{ text.data(), text.size() };
			const vlk::int32 number = static_cast<vlk::int32>(key);
			EXPECT_EQ(view.find(U'\uFFFD'), view.npos) << number;
			EXPECT_EQ(view.find(U'\r'), view.npos) << number;
			if (language == TableEnglish)
			{
				for (const char32_t ch : view)
				{
					EXPECT_LT(ch, 0x80u) << number;
				}
			}
			const std::size_t open = view.find(U'{');
			if (key == TextId::LeavingFieldWarning)
			{
				// Ends the test if there is no brace, since `substr` throws when its start lies
				// past the end.
				ASSERT_NE(open, view.npos);
				EXPECT_EQ(view.substr(open, 2), U"{}");
				EXPECT_EQ(view.find_first_of(U"{}", open + 2), view.npos);
			}
			else
			{
				// `find_first_of` takes the two characters as a set, so a single brace of either
				// kind fails too.
				EXPECT_EQ(view.find_first_of(U"{}"), view.npos) << number;
			}
		}
	}
	EXPECT_EQ(TableUTF8(GetText(TableJapanese, TextId::LeavingFieldWarning)),
		"(警告) フィールドの外に出ようとしています。あと{}秒で開始位置に戻ります。");
}
