/*
 * Checks that float parsing reads the longest numeric prefix after leading white space and returns
 * exactly the right bits. ParseBoth runs the optional and the throwing form together, and
 * ExpectSame compares its result with the table. Further tests cover narrowing to float, very long
 * texts and null views, and a random comparison uses glibc's strtod as the reference.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Error.hpp"
#include "engine/text/Parse.hpp"

namespace
{
	using namespace vlk;

	constexpr double Inf = std::numeric_limits<double>::infinity();
	constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

	// Both forms, checked to agree; none when the parse fails.
	template <class Float>
	std::optional<Float> ParseBoth(const std::u32string& text)
	{
		const StringView view{ text.data(), text.size() };
		const Optional<Float> opt = ParseFloatOpt<Float>(view);
		try
		{
			const Float value = ParseFloat<Float>(view);
			EXPECT_TRUE(opt.has_value());
			if (opt)
			{
				using Bits = std::conditional_t<sizeof(Float) == 4, uint32, uint64>;
				// Comparing bits tells -0.0 from 0.0 and lets a NaN equal itself; the == operator
				// would do neither.
				EXPECT_EQ(std::bit_cast<Bits>(*opt), std::bit_cast<Bits>(value));
			}
			return value;
		}
		catch (const ParseError&)
		{
			EXPECT_FALSE(opt.has_value());
			return std::nullopt;
		}
	}

	struct FloatCase
	{
		std::u32string text;
		std::optional<double> expected; // NaN matches any NaN
	};

	// The ASSERT leaves only this helper, but it guards the dereferences below, which need both
	// optionals to agree on holding a value.
	void ExpectSame(const std::optional<double>& actual, const std::optional<double>& expected)
	{
		ASSERT_EQ(actual.has_value(), expected.has_value());
		if (not expected)
		{
			return;
		}
		if (std::isnan(*expected))
		{
			EXPECT_TRUE(std::isnan(*actual)) << *actual;
			return;
		}
		EXPECT_EQ(std::bit_cast<uint64>(*actual), std::bit_cast<uint64>(*expected)) << *actual;
	}

	TEST(ParseFloat, Table)
	{
		const std::optional<double> Fails = std::nullopt;
		// Trailing text is ignored, so "0x1p3" yields the 0 before the x and "1e" yields 1.
		// Overflow gives infinity and underflow zero, not a failure. U+012E has the low byte of a
		// full stop: cut to bytes, that case would read 1.5 instead of 1.
		const FloatCase cases[] = {
			{ U"1.5abc", 1.5 },
			{ U"abc", Fails },
			{ U"\t2e3", 2000.0 },
			{ U"\u3000-0.25 ", -0.25 },
			{ U"  42  ", 42.0 },
			{ U"-0", -0.0 },
			{ U"+1.5", Fails },
			{ U"", Fails },
			{ U" \t\u3000", Fails },
			{ U"\u00A01", Fails },
			{ U"-", Fails },
			{ U".", Fails },
			// What fast_float 3.9 answers.
			{ U"1e400", Inf },
			{ U"-1e400", -Inf },
			{ U"1e-400", 0.0 },
			{ U"inf", Inf },
			{ U"-Infinity", -Inf },
			{ U"INFINITYx", Inf },
			{ U"nan", NaN },
			{ U"NaN(abc_1)", NaN },
			{ U"nAn(", NaN },
			{ U"0x1p3", 0.0 },
			{ U".5", 0.5 },
			{ U"5.", 5.0 },
			{ U"1e", 1.0 },
			{ U"1e+2", 100.0 },
			{ U"1E-2x", 0.01 },
			{ U"1,5", 1.0 },
			// The first code point above 0x7F ends the number, whatever its low byte.
			{ U"1\u012E5", 1.0 },
			{ U"1\u01655", 1.0 },
			{ U"\u012D1", Fails },
			{ U"\u01311", Fails },
			{ std::u32string{ U'1', char32(0xFFFFFF2E), U'5' }, 1.0 },
			{ std::u32string{ U'2', U'\0', U'5' }, 2.0 },
		};
		for (const FloatCase& c : cases)
		{
			SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
			ExpectSame(ParseBoth<double>(c.text), c.expected);
		}
	}

	TEST(ParseFloat, FloatNarrowsTheDouble)
	{
		// 1e39 fits a double but exceeds the largest float, about 3.4e38, so narrowing gives
		// infinity and still counts as success.
		EXPECT_EQ(ParseBoth<float>(U"1e39"), std::numeric_limits<float>::infinity());
		EXPECT_EQ(ParseBoth<float>(U"3.4028235e38"), FLT_MAX);
		EXPECT_EQ(ParseBoth<float>(U"0.1"), static_cast<float>(0.1));
		EXPECT_EQ(ParseBoth<float>(U"x"), std::nullopt);
	}

	TEST(ParseFloat, LongTextsUseTheHeap)
	{
		// Past the 64-byte stack buffer, and a million digits that overflow every integer type.
		const std::u32string digits(1'000'000, U'7');
		const std::optional<double> big = ParseBoth<double>(digits);
		ASSERT_TRUE(big);
		// A million sevens is far beyond the double range, so both sides are infinity.
		EXPECT_EQ(*big, std::strtod(std::string(digits.begin(), digits.end()).c_str(), nullptr));

		// The 1 is the 101st digit after the point, hence 1e-101. At 103 characters the text also
		// exceeds the stack buffer, this time with a finite result.
		std::u32string fraction = U"0." + std::u32string(100, U'0') + U"1";
		ExpectSame(ParseBoth<double>(fraction), 1e-101);
	}

	TEST(ParseFloat, NullViewFails)
	{
		EXPECT_FALSE(ParseFloatOpt<double>(StringView{}));
		EXPECT_THROW(static_cast<void>(ParseFloat<float>(StringView{})), ParseError);
	}

	// glibc's strtod in the C locale as the oracle: a value exactly when strtod reads a character, and
	// then the same bits.
	TEST(ParseFloat, AgreesWithGlibc)
	{
		// An explicit C locale keeps the full stop as decimal separator for strtod_l, whatever
		// locale the process has set.
		const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
		ASSERT_NE(c, static_cast<locale_t>(0));

		// Leaves out characters on which the two parsers differ by design: strtod accepts a
		// leading plus and hexadecimal floats, while the table above refuses "+1.5" and reads
		// "0x1p3" as 0.
		constexpr char Alphabet[] = "0123456789.e-";
		std::mt19937_64 rng{ 7 };
		std::uniform_int_distribution<std::size_t> lengthDist{ 0, 16 };
		// The array has 14 elements with its terminating NUL, so the last usable index is 12, the
		// minus sign.
		std::uniform_int_distribution<std::size_t> charDist{ 0, sizeof(Alphabet) - 2 };

		for (int i = 0; i < 100'000; ++i)
		{
			std::string text(lengthDist(rng), ' ');
			for (char& ch : text)
			{
				ch = Alphabet[charDist(rng)];
			}

			char* end = nullptr;
			const double expected = strtod_l(text.c_str(), &end, c);
			// strtod leaves end at the start of the text when it converts nothing, which tells a
			// failure from a parsed zero.
			const bool read = (end != text.c_str());

			const std::u32string wide(text.begin(), text.end());
			const Optional<double> ours = ParseFloatOpt<double>(StringView{ wide.data(), wide.size() });
			ASSERT_EQ(ours.has_value(), read) << '"' << text << '"';
			if (read)
			{
				ASSERT_EQ(std::bit_cast<uint64>(*ours), std::bit_cast<uint64>(expected)) << '"' << text << '"';
			}
		}
		freelocale(c);
	}
}
