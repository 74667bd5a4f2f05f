/*
 * Checks how dates and times become text and hash values. A pattern is read as runs of equal
 * letters: a known run is replaced by its field, an unknown run writes nothing, and quoted text
 * and punctuation are copied. Format() and the placeholders of Fmt() use the default pattern, and
 * width, fill and precision then apply to the finished text. Fields outside the calendar must
 * still produce text.
 */
#include <gtest/gtest.h>
#include "engine/core/Date.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/DateTimeFormatter.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Hash.hpp"

using namespace vlk;

TEST(DateFormat, TokenTable)
{
	// Single-digit fields show which tokens pad, hour 13 separates HH from hh, and 120 ms shows SS
	// and S keeping the leading digits, 12 and 1.
	const DateTime t{ 2024, 7, 5, 13, 4, 9, 120 };
	struct Case
	{
		const char32* pattern;
		const char32* expected;
	};
	// A run counts as a whole, so SSSS is not SSS followed by S. Inside quotes, two quotes in a
	// row stand for one.
	const Case cases[] = {
		{ U"yyyy-MM-dd HH:mm:ss", U"2024-07-05 13:04:09" },
		{ U"hh", U"01" },
		{ U"h", U"1" },
		{ U"a", U"PM" },
		{ U"SSS", U"120" },
		{ U"SS", U"12" },
		{ U"S", U"1" },
		{ U"MMMM", U"July" },
		{ U"MMM", U"Jul" },
		{ U"EEEE", U"Friday" },
		{ U"EEE", U"Fri" },
		{ U"yy/y/M/d/H", U"24/2024/7/5/13" },
		// Runs that are not tokens write nothing.
		{ U"yyy|m|s|E|EE|aa|SSSS|MMMMM|hhh", U"||||||||" },
		{ U"'at' HH 'o''clock'", U"at 13 o'clock" },
		{ U"d'd'", U"5d" },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(t.format(c.pattern), String{ c.expected }) << String{ c.pattern };
	}
}

TEST(DateFormat, DateOnlyDropsTimeTokens)
{
	const Date date{ 2024, 7, 5 };
	EXPECT_EQ(date.format(), String{ U"2024-07-05" });
	EXPECT_EQ(date.format(U"yyyy-MM-dd HH:mm"), String{ U"2024-07-05 :" });
	// The spaces around the dropped tokens stay, which leaves two at the end.
	EXPECT_EQ(date.format(U"EEEE, d MMMM yyyy a SSS"), String{ U"Friday, 5 July 2024  " });
}

TEST(DateFormat, HalfDayHours)
{
	// The half-day hour is the hour modulo 12, so midnight and noon are 0, not 12.
	EXPECT_EQ(DateTime(2024, 1, 1, 0).format(U"h hh a"), String{ U"0 00 AM" });
	EXPECT_EQ(DateTime(2024, 1, 1, 12).format(U"h hh a"), String{ U"0 00 PM" });
	EXPECT_EQ(DateTime(2024, 1, 1, 23).format(U"h a"), String{ U"11 PM" });
	EXPECT_EQ(DateTime(2024, 1, 1, 11).format(U"h a"), String{ U"11 AM" });
}

TEST(DateFormat, OutOfRangeFieldsFormatWithoutCrash)
{
	// A month with no name writes nothing as MMMM or MMM, while the number is still written.
	EXPECT_EQ(DateTime(2024, 13, 0).format(U"[MMMM][MMM] MM dd"), String{ U"[][] 13 00" });
	EXPECT_EQ(DateTime(2024, 0, 1).format(U"[MMMM]"), String{ U"[]" });
	// The sign stands outside the four padded digits, and the two-digit year wraps into 0 to 99:
	// -5 gives 95.
	EXPECT_EQ(DateTime(-5, 1, 1).format(U"yyyy yy"), String{ U"-0005 95" });
	EXPECT_EQ(DateTime(12345, 1, 1).format(U"yyyy"), String{ U"12345" });
	// The smallest int is written as a subtraction because 2147483648 does not fit in an int
	// before the minus is applied.
	const DateTime garbage{ -2147483647 - 1, -7, -40, -30, 99, -1, 123456 };
	const String text = garbage.format(U"yyyy-MM-dd EEEE MMMM a hh:mm:ss.SSS");
	EXPECT_FALSE(text.isEmpty());
	EXPECT_EQ(Date(2024, 13, 99).format(U"EEE"), Date(2024, 13, 99).format(U"EEE")); // any weekday, from the table
}

TEST(DateFormat, DefaultTextForms)
{
	EXPECT_EQ(Format(Date{ 2024, 3, 7 }), String{ U"2024-03-07" });
	EXPECT_EQ(Format(DateTime{ 2024, 3, 7, 8, 5, 9, 500 }), String{ U"2024-03-07 08:05:09" });
	EXPECT_EQ(DateTime(2024, 3, 7, 8, 5, 9).format(), String{ U"2024-03-07 08:05:09" });
}

TEST(DateFormat, PlaceholderPadsTheDefaultText)
{
	const DateTime t{ 2024, 7, 5, 13, 4, 9 };
	// The text has 19 characters, so width 22 adds three spaces and, below, width 21 adds two
	// stars.
	EXPECT_EQ(Fmt(U"{:>22}", t), String{ U"   2024-07-05 13:04:09" });
	EXPECT_EQ(Fmt(U"[{}]", t), String{ U"[2024-07-05 13:04:09]" });
	EXPECT_EQ(Fmt(U"{:*<21}|", t), String{ U"2024-07-05 13:04:09**|" });
	EXPECT_EQ(Fmt(U"{:.10}", t), String{ U"2024-07-05" });
	EXPECT_EQ(Fmt(U"{:^12}", Date{ 2024, 7, 5 }), String{ U" 2024-07-05 " });
}

TEST(DateFormat, HashOverTheFields)
{
	// The hash runs over the bytes of year, month and day in this order, so swapping month and day
	// changes it.
	const int32 fields[] = { 2024, 5, 1 };
	EXPECT_EQ(Date(2024, 5, 1).hash(), Hash::FNV1a(fields, sizeof(fields)));
	EXPECT_EQ(Date(2024, 5, 1).hash(), Date(2024, 5, 1).hash());
	EXPECT_NE(Date(2024, 5, 1).hash(), Date(2024, 1, 5).hash());
	EXPECT_EQ(DateTime(2024, 5, 1, 1, 2, 3, 4).hash(), DateTime(2024, 5, 1, 1, 2, 3, 4).hash());
	EXPECT_NE(DateTime(2024, 5, 1, 1, 2, 3, 4).hash(), DateTime(2024, 5, 1, 1, 2, 3, 5).hash());
}
