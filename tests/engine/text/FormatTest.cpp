/*
 * Checks how numbers become text and how values are appended to a FormatBuffer, mostly with tables
 * of inputs and literal results. FormatFloat is also compared with printf over pseudo-random
 * doubles, where PrintfReference brings the C library's text into the same form. The buffer tests
 * move from single FormatValueInto calls to Format, which joins several arguments, and to
 * AppendInt32, which writes through a moving pointer or onto a String.
 */
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <gtest/gtest.h>
#include "engine/core/Error.hpp"
#include "engine/text/Format.hpp"

using namespace vlk;

namespace
{
	constexpr double Infinity = std::numeric_limits<double>::infinity();

	/// glibc's fixed conversion with the zero stripping of the float rule; empty when the value lies exactly on a
	/// rounding tie (there the two libraries may round differently).
	std::string PrintfReference(const double value, const int places)
	{
		// Large enough for the values MatchesPrintf passes in: a sign, up to 19 digits, the point
		// and at most 40 places. Longer text would be cut by snprintf.
		char wide[160];
		std::snprintf(wide, sizeof(wide), "%.*f", places + 30, value);
		const std::string digits{ wide };
		// The 30 extra digits show what lies behind the rounding place. For 0.125 with 2 places
		// they are a 5 and 29 zeros, a tie, so the result is empty and the caller skips the value.
		const std::string tail = digits.substr(digits.size() - 30);
		if (tail.find_first_not_of('0', 1) == std::string::npos && tail[0] == '5')
		{
			return {};
		}

		char buffer[160];
		std::snprintf(buffer, sizeof(buffer), "%.*f", places, value);
		std::string text{ buffer };
		// With 0 places there is no point, and stripping zeros would turn 120 into 12.
		if (places != 0)
		{
			// 1.500 becomes 1.5. 2.000 becomes "2." first, and the point is dropped in the next
			// step.
			text.erase(text.find_last_not_of('0') + 1);
			if (text.back() == '.')
			{
				text.pop_back();
			}
		}
		// A small negative value rounds to a zero that printf still signs: -0.4 with 0 places
		// gives "-0". FormatFloat is expected to write a plain 0.
		return (text == "-0") ? "0" : text;
	}
}

TEST(FormatFloat, Table)
{
	struct Case
	{
		double value;
		int32 places;
		std::string expected;
	};
	const std::string oneE60 = "1" + std::string(60, '0');
	const std::string oneE300 = "1" + std::string(300, '0');
	// Negative places count as 0, and ties round away from zero, so -12.5 gives -13. 100 places
	// still print 0.1 as the exact value of its double, while 101 gives the shortest text that
	// identifies it. 1e60 and 1e300 expect a 1 and zeros, not the exact binary value.
	const Case cases[] = {
		{ 3.14, 5, "3.14" },
		{ 1.0, 5, "1" },
		{ 2.5e-7, 5, "0" },
		{ -1e-7, 5, "0" },
		{ -0.0, 5, "0" },
		{ 0.0, 0, "0" },
		{ 1e60, 5, oneE60 },
		{ -1e60, 2, ("-" + oneE60) },
		{ 1e300, 5, oneE300 },
		{ Infinity, 5, "inf" },
		{ -Infinity, 5, "-inf" },
		{ std::nan(""), 5, "nan" },
		{ 2.7, 0, "3" },
		{ 120.0, 0, "120" },
		{ 120.0, 3, "120" },
		{ -0.4, 0, "0" },
		{ -0.6, 0, "-1" },
		{ 0.1, 101, "0.1" },
		{ 0.1, 100, "0.1000000000000000055511151231257827021181583404541015625" },
		{ 0.5, 100, "0.5" },
		{ 2.7, -3, "3" },
		{ -12.5, -1, "-13" },
		{ 1.0 / 3.0, 3, "0.333" },
		{ 123456.789, 1, "123456.8" },
		{ 5e-324, 101, ("0." + std::string(323, '0') + "5") },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(FormatFloat(c.value, c.places).toUTF8(), c.expected) << c.value << " with " << c.places;
	}
	// The third argument keeps trailing zeros, but with 0 places it adds no point: 0.5 gives 1.
	// The last row is a tie that rounds up to 0.13.
	EXPECT_EQ(FormatFloat(2.0, 2, true), U"2.00");
	EXPECT_EQ(FormatFloat(0.5, 0, true), U"1");
	EXPECT_EQ(ToString(0.125, 2), U"0.13");
}

// Random doubles against glibc's printf with the same zero stripping.
TEST(FormatFloat, MatchesPrintf)
{
	// The fixed seed lets a failure be repeated with the same library.
	std::mt19937_64 random{ 12345 };
	std::uniform_real_distribution<double> mantissa{ -1.0, 1.0 };
	std::uniform_int_distribution<int> exponent{ -12, 18 };
	std::uniform_int_distribution<int> placesDistribution{ 0, 10 };
	int compared = 0;
	for (int i = 0; i < 100000; ++i)
	{
		// The power of ten spreads the values from far below the last printed place up to about
		// 1e18.
		const double value = mantissa(random) * std::pow(10.0, exponent(random));
		const int places = placesDistribution(random);
		const std::string expected = PrintfReference(value, places);
		if (expected.empty())
		{
			continue;
		}
		// Hexfloat shows the value without rounding, so the failing double can be rebuilt from the
		// message.
		ASSERT_EQ(FormatFloat(value, places).toUTF8(), expected) << std::hexfloat << value << " with " << places;
		++compared;
	}
	// Skipped ties must stay rare: fewer than 1000 of the 100000 values may drop out, or the loop
	// would prove too little.
	EXPECT_GT(compared, 99000);
}

TEST(FormatToString, Radix)
{
	struct Case
	{
		int32 value;
		int32 radix;
		LetterCase letterCase;
		const char32* expected;
	};
	// Only radix 10 writes a sign. In the others the 32 bits count as unsigned, so -8 is
	// 4294967288, in octal 37777777770. A radix outside 2 to 36 gives empty text.
	const Case cases[] = {
		{ 255, 16, LetterCase::Upper, U"FF" },
		{ 255, 16, LetterCase::Lower, U"ff" },
		{ -1, 10, LetterCase::Lower, U"-1" },
		{ -1, 16, LetterCase::Lower, U"ffffffff" },
		{ 0, 2, LetterCase::Lower, U"0" },
		{ 5, 2, LetterCase::Lower, U"101" },
		{ 35, 36, LetterCase::Upper, U"Z" },
		{ 35, 36, LetterCase::Lower, U"z" },
		{ INT32_MIN, 2, LetterCase::Lower, U"10000000000000000000000000000000" },
		{ INT32_MIN, 10, LetterCase::Lower, U"-2147483648" },
		{ INT32_MAX, 10, LetterCase::Lower, U"2147483647" },
		{ -8, 8, LetterCase::Lower, U"37777777770" },
		{ 10, 1, LetterCase::Lower, U"" },
		{ 10, 37, LetterCase::Lower, U"" },
		{ 10, 0, LetterCase::Lower, U"" },
		{ 10, -16, LetterCase::Lower, U"" },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(ToString(c.value, c.radix, c.letterCase), c.expected) << c.value << " in radix " << c.radix;
	}

	// The smallest signed values have no positive counterpart in their type, so a conversion that
	// simply negated them would overflow.
	EXPECT_EQ(ToString(INT32_MIN), U"-2147483648");
	EXPECT_EQ(ToString(INT64_MIN), U"-9223372036854775808");
	EXPECT_EQ(ToString(UINT64_MAX), U"18446744073709551615");
	EXPECT_EQ(ToString(0u), U"0");
}

TEST(FormatToString, RadixWithANumberedLetterCase)
{
	// 1 is upper case; every other number, also 2 and -1, lower case.
	struct Case
	{
		int32 value;
		int32 radix;
		int32 letterCase;
		const char32* expected;
	};
	const Case cases[] = {
		{ 255, 16, 1, U"FF" },
		{ 255, 16, 0, U"ff" },
		{ 255, 16, 2, U"ff" },
		{ 255, 16, -1, U"ff" },
		{ -1, 16, 1, U"FFFFFFFF" },
		{ 35, 36, 1, U"Z" },
		{ -26, 10, 1, U"-26" },
		{ 10, 37, 1, U"" },
		{ 10, 1, 0, U"" },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(ToString(c.value, c.radix, c.letterCase), c.expected)
			<< c.value << " in radix " << c.radix << " letter case " << c.letterCase;
	}
}

TEST(FormatValueInto, Table)
{
	struct Case
	{
		const char* label;
		std::function<void(FormatBuffer&)> append;
		const char32* expected;
	};
	// The StringView row takes two units from the middle of its text: reading on to a terminator
	// would give "iew". 0.1f is about 0.1000000015 as a double, which five places cut back to 0.1.
	const Case cases[] = {
		{ "true", [](FormatBuffer& b) { FormatValueInto(b, true); }, U"true" },
		{ "false", [](FormatBuffer& b) { FormatValueInto(b, false); }, U"false" },
		{ "char32", [](FormatBuffer& b) { FormatValueInto(b, U'\U0001F600'); }, U"\U0001F600" },
		{ "char32 text", [](FormatBuffer& b) { FormatValueInto(b, U"t\u00E9xt"); }, U"t\u00E9xt" },
		{ "null char32 text", [](FormatBuffer& b) { FormatValueInto(b, static_cast<const char32*>(nullptr)); }, U"" },
		{ "String", [](FormatBuffer& b) { FormatValueInto(b, String{ U"s" }); }, U"s" },
		{ "StringView", [](FormatBuffer& b) { FormatValueInto(b, StringView{ U"view" }.substr(1, 2)); }, U"ie" },
		{ "int8 min", [](FormatBuffer& b) { FormatValueInto(b, int8{ -128 }); }, U"-128" },
		{ "uint8 max", [](FormatBuffer& b) { FormatValueInto(b, uint8{ 255 }); }, U"255" },
		{ "int16 min", [](FormatBuffer& b) { FormatValueInto(b, int16{ INT16_MIN }); }, U"-32768" },
		{ "uint16 max", [](FormatBuffer& b) { FormatValueInto(b, uint16{ UINT16_MAX }); }, U"65535" },
		{ "int32 min", [](FormatBuffer& b) { FormatValueInto(b, int32{ INT32_MIN }); }, U"-2147483648" },
		{ "uint32 max", [](FormatBuffer& b) { FormatValueInto(b, uint32{ UINT32_MAX }); }, U"4294967295" },
		{ "int64 min", [](FormatBuffer& b) { FormatValueInto(b, int64{ INT64_MIN }); }, U"-9223372036854775808" },
		{ "uint64 max", [](FormatBuffer& b) { FormatValueInto(b, uint64{ UINT64_MAX }); }, U"18446744073709551615" },
		{ "long long", [](FormatBuffer& b) { FormatValueInto(b, -42LL); }, U"-42" },
		{ "zero", [](FormatBuffer& b) { FormatValueInto(b, 0); }, U"0" },
		{ "float widened", [](FormatBuffer& b) { FormatValueInto(b, 0.1f); }, U"0.1" },
		{ "double with 5 places", [](FormatBuffer& b) { FormatValueInto(b, 3.14159265); }, U"3.14159" },
		{ "double with 2 places",
			[](FormatBuffer& b) {
				b.decimalPlaces = 2;
				FormatValueInto(b, 3.14159);
			},
			U"3.14" },
		{ "negative places count as 0",
			[](FormatBuffer& b) {
				b.decimalPlaces = -4;
				FormatValueInto(b, 2.7);
			},
			U"3" },
		{ "Error", [](FormatBuffer& b) { FormatValueInto(b, ParseError{ U"bad" }); }, U"[ParseError] bad" },
		{ "empty Error", [](FormatBuffer& b) { FormatValueInto(b, Error{}); }, U"[Error] " },
		{ "Double4",
			[](FormatBuffer& b) {
				b.decimalPlaces = 2;
				// With 2 places, -0.126 rounds to -0.13 and 1e-9 to 0, while 0.5 gets no padding
				// zero.
				FormatValue_Double4(b, 1.0, 0.5, -0.126, 1e-9);
			},
			U"(1, 0.5, -0.13, 0)" },
	};
	for (const Case& c : cases)
	{
		// Each row gets its own buffer, so a changed decimalPlaces does not reach the next one.
		// The leading ">" shows that values are appended and do not replace the text.
		FormatBuffer buffer{ String{ U">" } };
		c.append(buffer);
		EXPECT_EQ(buffer.text, String{ U">" } + c.expected) << c.label;
	}
}

TEST(FormatValueInto, FormatJoinsArguments)
{
	// Nothing is put between the arguments; the spaces come from a char32 and a text argument.
	EXPECT_EQ(Format(U"x=", 1, U' ', 2.5, U" ", true, String{ U"|" }, -0.0), U"x=1 2.5 true|0");
	EXPECT_EQ(Format(), U"");
	EXPECT_EQ(Format(EngineError{ U"glewInit() failed" }), U"[EngineError] glewInit() failed");
}

TEST(FormatValueInto, AppendInt32)
{
	char32 buffer[32];
	char32* position = buffer;
	// The call moves position past the digits it wrote, so the separators and the next number
	// follow directly. The three numbers and two commas take 17 of the 32 units.
	AppendInt32(position, INT32_MIN);
	*position++ = U',';
	AppendInt32(position, 0);
	*position++ = U',';
	AppendInt32(position, 907);
	EXPECT_EQ(StringView(buffer, static_cast<std::size_t>(position - buffer)), StringView{ U"-2147483648,0,907" });

	String text{ U"#" };
	AppendInt32(text, -5);
	EXPECT_EQ(text, U"#-5");
}
