#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <type_traits>

#include "engine/core/Error.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Parse.hpp"
#include "engine/text/String.hpp"

namespace
{
	using namespace vlk;

	// Runs both forms and checks that they agree: the throwing form throws ParseError exactly where the
	// optional form gives none, and otherwise returns the same value. The result is the decimal text.
	template <class Int>
	std::optional<std::string> ParseIntBoth(const std::u32string& text, const uint32 radix)
	{
		const StringView view{ text.data(), text.size() };
		const Optional<Int> opt = ParseIntOpt<Int>(view, radix);
		try
		{
			const Int value = ParseInt<Int>(view, radix);
			EXPECT_TRUE(opt.has_value()) << "ParseInt succeeded where ParseIntOpt failed";
			if (opt)
			{
				EXPECT_EQ(*opt, value);
			}
			return std::to_string(value);
		}
		catch (const ParseError&)
		{
			EXPECT_FALSE(opt.has_value()) << "ParseInt threw where ParseIntOpt gave " << std::to_string(*opt);
			return std::nullopt;
		}
	}

	/// One fixed-width type of the table: its name and both parse forms run on it.
	struct IntType
	{
		const char* name;
		std::optional<std::string> (*parse)(const std::u32string& text, uint32 radix);
	};

	constexpr IntType I8{ "int8", &ParseIntBoth<int8> };
	constexpr IntType U8{ "uint8", &ParseIntBoth<uint8> };
	constexpr IntType I16{ "int16", &ParseIntBoth<int16> };
	constexpr IntType U16{ "uint16", &ParseIntBoth<uint16> };
	constexpr IntType I32{ "int32", &ParseIntBoth<int32> };
	constexpr IntType U32{ "uint32", &ParseIntBoth<uint32> };
	constexpr IntType I64{ "int64", &ParseIntBoth<int64> };
	constexpr IntType U64{ "uint64", &ParseIntBoth<uint64> };

	/// The fixed-width types, for the typed tests.
	template <class Int>
	class ParseIntEveryWidth : public testing::Test
	{};

	using FixedWidthInts = testing::Types<int8, uint8, int16, uint16, int32, uint32, int64, uint64>;

	class FixedWidthNames
	{
	public:
		template <class Int>
		static std::string GetName(int)
		{
			return (std::is_signed_v<Int> ? "int" : "uint") + std::to_string(sizeof(Int) * 8);
		}
	};

	TYPED_TEST_SUITE(ParseIntEveryWidth, FixedWidthInts, FixedWidthNames);

	struct IntCase
	{
		IntType type;
		uint32 radix;
		std::u32string text;
		std::optional<std::string> expected; // none: the parse fails
	};

	const std::optional<std::string> Fails = std::nullopt;

	TEST(ParseInt, Table)
	{
		const IntCase cases[] = {
			// Radix detection.
			{ I32, 0, U" 42 ", "42" },
			{ I32, 0, U"0x1F", "31" },
			{ I32, 0, U"0X1f", "31" },
			{ I32, 0, U"010", "8" },
			{ I32, 0, U"08", Fails },
			{ I32, 0, U"0", "0" },
			{ I32, 0, U"00", "0" },
			{ I32, 0, U"-0", "0" },
			{ I32, 0, U"+0", "0" },
			{ I32, 0, U"+", Fails },
			{ I32, 0, U"-", Fails },
			{ I32, 0, U"0x", Fails },
			{ I32, 0, U"-0x10", "-16" },
			{ I32, 0, U"0x-1", Fails },
			{ I32, 0, U"- 1", Fails },
			{ I32, 0, U"+-1", Fails },
			{ I32, 0, U"x", Fails },
			{ I32, 0, U"5", "5" },
			{ I32, 0, U"\t +7\n", "7" },
			{ I32, 0, U"", Fails },
			{ I32, 0, U" \u3000 ", Fails },
			{ I32, 0, U"1 2", Fails },
			{ I32, 0, U"1_000", Fails },
			// int32 limits: the negative side accumulates downwards.
			{ I32, 0, U"2147483647", "2147483647" },
			{ I32, 0, U"2147483648", Fails },
			{ I32, 0, U"-2147483648", "-2147483648" },
			{ I32, 0, U"-2147483649", Fails },
			{ I32, 0, U"0x7fffffff", "2147483647" },
			{ I32, 0, U"-0x80000000", "-2147483648" },
			{ I32, 0, U"99999999999999999999", Fails },
			// Unsigned.
			{ U32, 0, U"-0", Fails },
			{ U32, 0, U"-1", Fails },
			{ U32, 0, U"4294967295", "4294967295" },
			{ U32, 0, U"4294967296", Fails },
			{ U32, 0, U"0xFFFFFFFF", "4294967295" },
			// The narrow types are range-checked after the 32-bit accumulation.
			{ I8, 0, U"127", "127" },
			{ I8, 0, U"128", Fails },
			{ I8, 0, U"-128", "-128" },
			{ I8, 0, U"-129", Fails },
			{ U8, 0, U"255", "255" },
			{ U8, 0, U"256", Fails },
			{ U8, 0, U"-0", Fails },
			{ I16, 0, U"32767", "32767" },
			{ I16, 0, U"-32768", "-32768" },
			{ I16, 0, U"-32769", Fails },
			{ U16, 0, U"65535", "65535" },
			{ U16, 0, U"65536", Fails },
			// 64-bit limits.
			{ I64, 0, U"9223372036854775807", "9223372036854775807" },
			{ I64, 0, U"9223372036854775808", Fails },
			{ I64, 0, U"-9223372036854775808", "-9223372036854775808" },
			{ I64, 0, U"-9223372036854775809", Fails },
			{ U64, 0, U"18446744073709551615", "18446744073709551615" },
			{ U64, 0, U"18446744073709551616", Fails },
			{ U64, 0, U"0xffffffffffffffff", "18446744073709551615" },
			{ U64, 0, U"0x10000000000000000", Fails },
			// Explicit radices.
			{ I32, 16, U"ff", "255" },
			{ I32, 16, U"0XFF", "255" },
			{ I32, 16, U"0", "0" },
			{ I32, 16, U"0x", Fails },
			{ I32, 16, U"-0x10", "-16" },
			{ I32, 16, U"0x0x1", Fails },
			{ I32, 2, U"101", "5" },
			{ I32, 2, U"102", Fails },
			{ I32, 8, U"777", "511" },
			{ I32, 10, U"010", "10" },
			{ I32, 10, U"0x10", Fails },
			{ I32, 36, U"zZ", "1295" },
			{ I32, 36, U"0x1", "1189" },
			{ I32, 1, U"0", Fails },
			{ I32, 1, U"1", Fails },
			{ I32, 37, U"1", Fails },
			{ I32, 37, U"0", Fails },
			{ I32, 0xFFFFFFFF, U"1", Fails },
			// White space is 9-13, 32 and U+3000 only; a digit is a whole code point.
			{ I32, 0, U"\u300012\u3000", "12" },
			{ I32, 0, U"\u00A012", Fails },
			{ I32, 0,
				U"\x01"
				U"5",
				Fails },
			{ I32, 0, U"5\x0E", Fails },
			{ I32, 0, U"\uFF11", Fails },
			{ I32, 0, U"\uFF10\uFF19", Fails },
			{ I32, 0, U"1\u0131", Fails },
			{ I32, 0, U"\u0131", Fails },
			{ I32, 16, U"\u0141", Fails },
			{ I32, 0, std::u32string{ U'1', U'\0' }, Fails },
			{ I32, 0, std::u32string{ U'\0', U'1' }, Fails },
		};

		for (const IntCase& c : cases)
		{
			SCOPED_TRACE(testing::Message() << c.type.name << " radix " << c.radix << " case " << (&c - cases));
			EXPECT_EQ(c.type.parse(c.text, c.radix), c.expected);
		}
	}

	/// A type name as a template argument.
	template <std::size_t N>
	struct Text
	{
		constexpr Text(const char (&text)[N]) { std::copy_n(text, N, chars); }

		char chars[N];
	};

	/// A standard integer type and the type name its overflow message carries.
	template <class Int, Text Message>
	struct Standard
	{
		using Type = Int;
		static constexpr const char* message = Message.chars;
	};

	template <class Entry>
	class ParseIntStandardType : public testing::Test
	{};

	// long is int64 here, long long is a type of its own: both carry the long long name.
	using StandardInts = testing::Types<Standard<signed char, "int8">, Standard<unsigned char, "uint8">,
		Standard<short, "int16">, Standard<unsigned short, "uint16">, Standard<int, "int32">,
		Standard<unsigned int, "uint32">, Standard<long, "long long">, Standard<unsigned long, "unsigned long long">,
		Standard<long long, "long long">, Standard<unsigned long long, "unsigned long long">>;

	class StandardNames
	{
	public:
		template <class Entry>
		static std::string GetName(int index)
		{
			std::string name = std::to_string(index) + "_" + Entry::message;
			std::replace(name.begin(), name.end(), ' ', '_');
			return name;
		}
	};

	TYPED_TEST_SUITE(ParseIntStandardType, StandardInts, StandardNames);

	// Every standard integer type, whatever fixed-width name it has here, links, reads its whole range and reports
	// overflow with the text of its size and sign.
	TYPED_TEST(ParseIntStandardType, LinksAndParses)
	{
		using Int = typename TypeParam::Type;
		const auto text = [](const auto value) { return String{ ToString(value) }; };
		const Int max = std::numeric_limits<Int>::max();
		const Int min = std::numeric_limits<Int>::min();
		EXPECT_EQ(ParseInt<Int>(text(max)), max);
		EXPECT_EQ(ParseInt<Int>(text(min)), min);
		EXPECT_EQ(ParseIntOpt<Int>(U" +7f ", 16), Optional<Int>{ Int(127) });

		// Ten times the maximum, which no type of the same size holds.
		const String over = text(max) + U"0";
		EXPECT_FALSE(ParseIntOpt<Int>(over));
		try
		{
			static_cast<void>(ParseInt<Int>(over));
			ADD_FAILURE() << "no ParseError";
		}
		catch (const ParseError& error)
		{
			const std::string expected =
				"ParseInt<" + std::string{ TypeParam::message } + ">(\"" + over.toUTF8() + "\") failed";
			EXPECT_EQ(error.what().toUTF8(), expected);
		}
	}

	TEST(ParseInt, SignsOfTheSixtyFourBitTypesThatAreNotInt64)
	{
		// A minus sign is refused by the unsigned forms, also the 64-bit ones that are not uint64.
		EXPECT_FALSE(ParseIntOpt<unsigned long long>(U"-1"));
		EXPECT_EQ(ParseIntOpt<long long>(U"-0x8000000000000000"),
			Optional<long long>{ std::numeric_limits<long long>::min() });
	}

	TYPED_TEST(ParseIntEveryWidth, CodePointsBeyondUnicodeAreNonDigits)
	{
		// Surrogates and values above U+10FFFF whose low byte is a digit or a sign.
		for (const char32 c : { char32(0xD831), char32(0x110031), char32(0x8000002D), char32(0xFFFFFF30),
				 char32(0xFFFFFFFF), char32(0xDC00) })
		{
			SCOPED_TRACE(testing::Message() << "U+" << std::hex << uint32(c));
			EXPECT_EQ(ParseIntBoth<TypeParam>(std::u32string{ c }, 0), Fails);
			EXPECT_EQ(ParseIntBoth<TypeParam>(U"1" + std::u32string{ c }, 0), Fails);
			EXPECT_EQ(ParseIntBoth<TypeParam>(std::u32string{ c } + U"1", 16), Fails);
		}
	}

	TEST(ParseInt, NullViewFails)
	{
		const StringView null{};
		for (const uint32 radix : { 0u, 10u, 16u })
		{
			EXPECT_FALSE(ParseIntOpt<int32>(null, radix));
			EXPECT_FALSE(ParseIntOpt<uint64>(null, radix));
			EXPECT_THROW(static_cast<void>(ParseInt<int32>(null, radix)), ParseError);
		}
	}

	TYPED_TEST(ParseIntEveryWidth, MillionDigitsOverflow)
	{
		const std::u32string digits(1'000'000, U'7');
		EXPECT_EQ(ParseIntBoth<TypeParam>(digits, 0), Fails);
	}

	// glibc as the oracle: ours accepts exactly when strtoll/strtoull take the whole non-empty text without
	// ERANGE and the value fits the type, and then the values agree.
	template <class Int>
	void CheckAgainstGlibc(const std::string& text, const uint32 radix)
	{
		const std::u32string wide(text.begin(), text.end());
		const std::optional<std::string> ours = ParseIntBoth<Int>(wide, radix);

		std::optional<std::string> expected;
		errno = 0;
		char* end = nullptr;
		if constexpr (std::is_signed_v<Int>)
		{
			const long long v = std::strtoll(text.c_str(), &end, static_cast<int>(radix));
			if ((not text.empty()) && (*end == '\0') && (errno != ERANGE) && (std::numeric_limits<Int>::min() <= v) &&
				(v <= std::numeric_limits<Int>::max()))
			{
				expected = std::to_string(static_cast<Int>(v));
			}
		}
		else
		{
			if (text.find('-') != std::string::npos)
			{
				return;
			}
			const unsigned long long v = std::strtoull(text.c_str(), &end, static_cast<int>(radix));
			if ((not text.empty()) && (*end == '\0') && (errno != ERANGE) && (v <= std::numeric_limits<Int>::max()))
			{
				expected = std::to_string(static_cast<Int>(v));
			}
		}
		ASSERT_EQ(ours, expected) << "text \"" << text << "\" radix " << radix << " type " << sizeof(Int) * 8
								  << (std::is_signed_v<Int> ? " signed" : " unsigned");
	}

	TYPED_TEST(ParseIntEveryWidth, AgreesWithGlibc)
	{
		// Every width reads the same texts.
		constexpr char Alphabet[] = "0123456789abcdefxX+-";
		std::mt19937_64 rng{ 20240611 };
		std::uniform_int_distribution<std::size_t> lengthDist{ 0, 12 };
		std::uniform_int_distribution<std::size_t> charDist{ 0, sizeof(Alphabet) - 2 };
		std::uniform_int_distribution<uint32> radixDist{ 0, 5 };
		std::uniform_int_distribution<uint32> anyRadix{ 2, 36 };

		for (int i = 0; i < 100'000; ++i)
		{
			std::string text(lengthDist(rng), ' ');
			for (char& ch : text)
			{
				ch = Alphabet[charDist(rng)];
			}
			const uint32 pick = radixDist(rng);
			const uint32 radix = (pick == 0) ? 0 : (pick == 1) ? 10 : (pick == 2) ? 16 : anyRadix(rng);

			CheckAgainstGlibc<TypeParam>(text, radix);
			if (testing::Test::HasFatalFailure())
			{
				return;
			}
		}
	}
}
