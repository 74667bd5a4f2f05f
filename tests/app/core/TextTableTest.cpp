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
		keys.insert(key);
		EXPECT_EQ(entry.texts.size(), 2u) << key;
	}
	EXPECT_EQ(keys, expected);
}

TEST(TextTable, AbsentKeysAndLanguagesGiveOneEmptyText)
{
	const vlk::String& empty = GetText(TableEnglish, 21);
	EXPECT_TRUE(empty.isEmpty());
	for (const vlk::int32 key : { 0, 21, 79, -2, INT32_MIN, INT32_MAX })
	{
		EXPECT_EQ(&GetText(TableEnglish, key), &empty) << key;
		EXPECT_EQ(&GetText(TableJapanese, key), &empty) << key;
	}
	for (const Language other : { Language{ 2 }, Language{ -1 } })
	{
		for (const auto& [key, entry] : TextTable)
		{
			EXPECT_EQ(&GetText(other, key), &empty) << key;
		}
	}
	// Keys -1 and 1 exist with empty texts.
	for (const vlk::int32 key : { -1, 1 })
	{
		EXPECT_TRUE(GetText(TableEnglish, key).isEmpty());
		EXPECT_TRUE(GetText(TableJapanese, key).isEmpty());
	}
	// Lookups create nothing and hand out the stored text itself.
	EXPECT_EQ(TextTable.size(), 78u);
	EXPECT_EQ(&GetText(TableJapanese, 2), &GetText(TableJapanese, 2));
	EXPECT_EQ(&GetText(TableJapanese, 2), &TextTable.at(2).texts.at(TableJapanese));
}

TEST(TextTable, KnownPairs)
{
	EXPECT_EQ(TableUTF8(GetText(TableEnglish, 2)), "Close page");
	EXPECT_EQ(TableUTF8(GetText(TableJapanese, 2)), "ページを閉じる");
	EXPECT_EQ(TableUTF8(GetText(TableEnglish, 27)), "Adjust the horizontal movement \n force of the drone.");
	EXPECT_EQ(TableUTF8(GetText(TableJapanese, 34)), "風A（長周期）");
	EXPECT_EQ(TableUTF8(GetText(TableEnglish, 78)), "]: Camera Zoom Out");
	EXPECT_EQ(TableUTF8(GetText(TableJapanese, 78)), "]: カメラズームアウト");

	EXPECT_EQ(TableUTF8(GetText(TableEnglish, 9)), "Wind");
	EXPECT_EQ(GetText(TableEnglish, 9), GetText(TableEnglish, 12));
	EXPECT_NE(GetText(TableJapanese, 9), GetText(TableJapanese, 12));
	EXPECT_EQ(TableUTF8(GetText(TableJapanese, 12)), "風力(詳細)");

	for (const auto& [a, b] : { std::pair{ 3, 15 }, std::pair{ 5, 53 }, std::pair{ 6, 55 } })
	{
		EXPECT_EQ(GetText(TableEnglish, a), GetText(TableEnglish, b)) << a;
		EXPECT_EQ(GetText(TableJapanese, a), GetText(TableJapanese, b)) << a;
	}
	EXPECT_EQ(TableUTF8(GetText(TableEnglish, 4)), "Wind Settings");
	EXPECT_EQ(TableUTF8(GetText(TableEnglish, 33)), "WindSettings");
	EXPECT_EQ(GetText(TableJapanese, 4), GetText(TableJapanese, 33));
	EXPECT_EQ(TableUTF8(GetText(TableEnglish, 17)), "Body");
	EXPECT_EQ(GetText(TableJapanese, 17), GetText(TableJapanese, 3));
}

TEST(TextTable, TextsAreCleanAndOnlyKey70HasAPlaceholder)
{
	for (const auto& [key, entry] : TextTable)
	{
		for (const auto& [language, text] : entry.texts)
		{
			const std::u32string_view view{ text.data(), text.size() };
			EXPECT_EQ(view.find(U'\uFFFD'), view.npos) << key;
			EXPECT_EQ(view.find(U'\r'), view.npos) << key;
			if (language == TableEnglish)
			{
				for (const char32_t ch : view)
				{
					EXPECT_LT(ch, 0x80u) << key;
				}
			}
			const std::size_t open = view.find(U'{');
			if (key == 70)
			{
				ASSERT_NE(open, view.npos);
				EXPECT_EQ(view.substr(open, 2), U"{}");
				EXPECT_EQ(view.find_first_of(U"{}", open + 2), view.npos);
			}
			else
			{
				EXPECT_EQ(view.find_first_of(U"{}"), view.npos) << key;
			}
		}
	}
	EXPECT_EQ(TableUTF8(GetText(TableJapanese, 70)), "(警告) フィールドの外に出ようとしています。あと{}秒で開始位置に戻ります。");
}
