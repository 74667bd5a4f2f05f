#include <gtest/gtest.h>
#include <set>
#include "app/core/TextTable.hpp"

using namespace Tarnwick;

namespace
{
	constexpr Language English = Language::English;
	constexpr Language Japanese = Language::Japanese;

	std::string UTF8(const vlk::String& text)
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
	const vlk::String& empty = GetText(English, 21);
	EXPECT_TRUE(empty.isEmpty());
	for (const vlk::int32 key : { 0, 21, 79, -2, INT32_MIN, INT32_MAX })
	{
		EXPECT_EQ(&GetText(English, key), &empty) << key;
		EXPECT_EQ(&GetText(Japanese, key), &empty) << key;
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
		EXPECT_TRUE(GetText(English, key).isEmpty());
		EXPECT_TRUE(GetText(Japanese, key).isEmpty());
	}
	// Lookups create nothing and hand out the stored text itself.
	EXPECT_EQ(TextTable.size(), 78u);
	EXPECT_EQ(&GetText(Japanese, 2), &GetText(Japanese, 2));
	EXPECT_EQ(&GetText(Japanese, 2), &TextTable.at(2).texts.at(Japanese));
}

TEST(TextTable, KnownPairs)
{
	EXPECT_EQ(UTF8(GetText(English, 2)), "Close page");
	EXPECT_EQ(UTF8(GetText(Japanese, 2)), "ページを閉じる");
	EXPECT_EQ(UTF8(GetText(English, 27)), "Adjust the horizontal movement \n force of the drone.");
	EXPECT_EQ(UTF8(GetText(Japanese, 34)), "風A（長周期）");
	EXPECT_EQ(UTF8(GetText(English, 78)), "]: Camera Zoom Out");
	EXPECT_EQ(UTF8(GetText(Japanese, 78)), "]: カメラズームアウト");

	EXPECT_EQ(UTF8(GetText(English, 9)), "Wind");
	EXPECT_EQ(GetText(English, 9), GetText(English, 12));
	EXPECT_NE(GetText(Japanese, 9), GetText(Japanese, 12));
	EXPECT_EQ(UTF8(GetText(Japanese, 12)), "風力(詳細)");

	for (const auto& [a, b] : { std::pair{ 3, 15 }, std::pair{ 5, 53 }, std::pair{ 6, 55 } })
	{
		EXPECT_EQ(GetText(English, a), GetText(English, b)) << a;
		EXPECT_EQ(GetText(Japanese, a), GetText(Japanese, b)) << a;
	}
	EXPECT_EQ(UTF8(GetText(English, 4)), "Wind Settings");
	EXPECT_EQ(UTF8(GetText(English, 33)), "WindSettings");
	EXPECT_EQ(GetText(Japanese, 4), GetText(Japanese, 33));
	EXPECT_EQ(UTF8(GetText(English, 17)), "Body");
	EXPECT_EQ(GetText(Japanese, 17), GetText(Japanese, 3));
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
			if (language == English)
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
	EXPECT_EQ(UTF8(GetText(Japanese, 70)), "(警告) フィールドの外に出ようとしています。あと{}秒で開始位置に戻ります。");
}
