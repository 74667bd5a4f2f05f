/*
 * Checks that ParseBool accepts exactly the intended spellings, and that the parse functions for
 * integers, floats and booleans fail in a uniform way. Tables fix the accepted texts and the
 * wording of each ParseError; a random test then compares the optional and the throwing form on
 * the same input. Both must agree: a value in one means no exception in the other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Error.hpp"
#include "engine/text/Parse.hpp"

namespace
{
	using namespace vlk;

	// Passes the size explicitly, so an embedded NUL stays part of the text. The view does not own
	// its characters, so the string must outlive it.
	StringView View(const std::u32string& text)
	{
		return StringView{ text.data(), text.size() };
	}

	TEST(ParseBool, Table)
	{
		struct Case
		{
			std::u32string text;
			std::optional<bool> expected;
		};
		// Letter case is ignored and surrounding white space is dropped, U+3000 included but
		// U+00A0 not. What remains must be the whole word: a trailing NUL or an extra letter makes
		// the parse fail.
		const Case cases[] = {
			{ U"true", true },
			{ U"false", false },
			{ U" TRUE ", true },
			{ U"fAlSe", false },
			{ U"False", false },
			{ U"true\u3000", true },
			{ U"\t\n\v\f\rtrue\r\n", true },
			{ U"yes", std::nullopt },
			{ U"1", std::nullopt },
			{ U"0", std::nullopt },
			{ U"", std::nullopt },
			{ U"\u3000", std::nullopt },
			{ U"truee", std::nullopt },
			{ U"tru", std::nullopt },
			{ U"t rue", std::nullopt },
			{ U"\u0174rue", std::nullopt }, // low byte is 't'
			{ U"\u0154RUE", std::nullopt }, // low byte is 'T'
			{ U"\u00A0true", std::nullopt },
			{ U"falsetrue", std::nullopt },
			{ std::u32string{ U't', U'r', U'u', U'e', U'\0' }, std::nullopt },
		};
		for (const Case& c : cases)
		{
			// The case number is the distance from the start of the array, which works only
			// because c is a reference to the element and not a copy.
			SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
			const Optional<bool> opt = ParseBoolOpt(View(c.text));
			EXPECT_EQ(opt, c.expected);
			if (c.expected)
			{
				EXPECT_EQ(ParseBool(View(c.text)), *c.expected);
			}
			else
			{
				EXPECT_THROW(static_cast<void>(ParseBool(View(c.text))), ParseError);
			}
		}
		// A default view has a null data pointer, unlike the empty string in the table, so it gets
		// a check of its own.
		EXPECT_FALSE(ParseBoolOpt(StringView{}));
	}

	// Runs the call and returns the text of the ParseError it throws. An exception of another type
	// passes through and fails the test; a call that throws nothing records a failure and returns
	// an empty string, which matches no expected message.
	String MessageOf(const std::function<void()>& call)
	{
		try
		{
			call();
		}
		catch (const ParseError& e)
		{
			EXPECT_EQ(e.type(), StringView{ U"ParseError" });
			return String{ e.what() };
		}
		ADD_FAILURE() << "no ParseError";
		return String{};
	}

	TEST(ParseMessages, NameTheTypeAndQuoteTheText)
	{
		// The lambdas below capture text by reference and text only views bad, so both must stay
		// alive until the loop has run.
		const std::u32string bad = U" x ";
		const StringView text = View(bad);
		struct Case
		{
			std::function<void()> call;
			String expected;
		};
		// Integer and boolean messages quote the input untouched, while the float message starts
		// after the leading white space: " x " becomes "x ". The 64-bit integers carry the long
		// long names, and ParseFloat names no type.
		const Case cases[] = {
			{ [&] { (void)ParseInt<int8>(text); }, U"ParseInt<int8>(\" x \") failed" },
			{ [&] { (void)ParseInt<uint8>(text); }, U"ParseInt<uint8>(\" x \") failed" },
			{ [&] { (void)ParseInt<int16>(text); }, U"ParseInt<int16>(\" x \") failed" },
			{ [&] { (void)ParseInt<uint16>(text); }, U"ParseInt<uint16>(\" x \") failed" },
			{ [&] { (void)ParseInt<int32>(text); }, U"ParseInt<int32>(\" x \") failed" },
			{ [&] { (void)ParseInt<uint32>(text); }, U"ParseInt<uint32>(\" x \") failed" },
			{ [&] { (void)ParseInt<int64>(text); }, U"ParseInt<long long>(\" x \") failed" },
			{ [&] { (void)ParseInt<uint64>(text); }, U"ParseInt<unsigned long long>(\" x \") failed" },
			{ [&] { (void)ParseFloat<float>(text); }, U"ParseFloat(\"x \") failed" },
			{ [&] { (void)ParseFloat<double>(U" \tabc "); }, U"ParseFloat(\"abc \") failed" },
			{ [&] { (void)ParseBool(U" yes "); }, U"ParseBool(\" yes \") failed" },
			// The input is an argument, never a pattern.
			{ [&] { (void)ParseInt<int32>(U"{}"); }, U"ParseInt<int32>(\"{}\") failed" },
			{ [&] { (void)ParseBool(U"{0}{:d}"); }, U"ParseBool(\"{0}{:d}\") failed" },
			{ [&] { (void)ParseFloat<double>(U"{"); }, U"ParseFloat(\"{\") failed" },
			// Out of range reads like any other failure, with the text untrimmed.
			{ [&] { (void)ParseInt<uint8>(U"\u3000256\t"); }, U"ParseInt<uint8>(\"\u3000256\t\") failed" },
			// A null view quotes "".
			{ [&] { (void)ParseInt<int32>(StringView{}); }, U"ParseInt<int32>(\"\") failed" },
			{ [&] { (void)ParseFloat<double>(StringView{}); }, U"ParseFloat(\"\") failed" },
			{ [&] { (void)ParseBool(StringView{}); }, U"ParseBool(\"\") failed" },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
			EXPECT_EQ(MessageOf(c.call), c.expected);
		}
	}

	// Random UTF-32, surrogates and values past U+10FFFF included, through every form: nothing but
	// ParseError ever escapes, and the forms agree.
	TEST(ParseFuzz, OnlyParseErrorEscapes)
	{
		// The fixed seed repeats the same texts on each run, so a failure can be reproduced.
		std::mt19937_64 rng{ 99 };
		std::uniform_int_distribution<std::size_t> lengthDist{ 0, 24 };
		// Each character picks one of four sources. Purely random 32-bit values would hardly ever
		// form a number, so one source draws from characters that occur in valid input.
		std::uniform_int_distribution<int> kindDist{ 0, 3 };
		std::uniform_int_distribution<uint32> asciiDist{ 0, 0x7F };
		std::uniform_int_distribution<uint32> bmpDist{ 0, 0xFFFF };
		std::uniform_int_distribution<uint32> anyDist{ 0, 0xFFFFFFFF };
		const std::u32string interesting = U"0123456789+-.eExXtrufalsTRUFALS \t\u3000";
		std::uniform_int_distribution<std::size_t> pickDist{ 0, interesting.size() - 1 };

		int thrown = 0;
		for (int i = 0; i < 100'000; ++i)
		{
			std::u32string text(lengthDist(rng), U' ');
			for (char32& c : text)
			{
				switch (kindDist(rng))
				{
				case 0:
					c = interesting[pickDist(rng)];
					break;
				case 1:
					c = asciiDist(rng);
					break;
				case 2:
					c = bmpDist(rng);
					break;
				default:
					c = static_cast<char32>(anyDist(rng));
					break;
				}
			}
			const StringView view = View(text);
			// Cycles through 0 to 39: 0 asks for detection, 2 to 36 are real bases, and 1 and 37
			// to 39 must be refused without any other exception.
			const uint32 radix = static_cast<uint32>(i % 40);

			// Takes the outcome of the optional form and runs the throwing form on the same input.
			// Only ParseError is caught, so any other exception escapes and fails the test.
			const auto check = [&](const bool hasValue, const auto& parse) {
				try
				{
					parse();
					EXPECT_TRUE(hasValue);
				}
				catch (const ParseError&)
				{
					EXPECT_FALSE(hasValue);
					++thrown;
				}
			};
			check(ParseIntOpt<int8>(view, radix).has_value(), [&] { (void)ParseInt<int8>(view, radix); });
			check(ParseIntOpt<uint8>(view, radix).has_value(), [&] { (void)ParseInt<uint8>(view, radix); });
			check(ParseIntOpt<int16>(view, radix).has_value(), [&] { (void)ParseInt<int16>(view, radix); });
			check(ParseIntOpt<uint16>(view, radix).has_value(), [&] { (void)ParseInt<uint16>(view, radix); });
			check(ParseIntOpt<int32>(view, radix).has_value(), [&] { (void)ParseInt<int32>(view, radix); });
			check(ParseIntOpt<uint32>(view, radix).has_value(), [&] { (void)ParseInt<uint32>(view, radix); });
			check(ParseIntOpt<int64>(view, radix).has_value(), [&] { (void)ParseInt<int64>(view, radix); });
			check(ParseIntOpt<uint64>(view, radix).has_value(), [&] { (void)ParseInt<uint64>(view, radix); });
			check(ParseFloatOpt<float>(view).has_value(), [&] { (void)ParseFloat<float>(view); });
			check(ParseFloatOpt<double>(view).has_value(), [&] { (void)ParseFloat<double>(view); });
			check(ParseBoolOpt(view).has_value(), [&] { (void)ParseBool(view); });
			// Stops at the first bad text; otherwise one defect could repeat its message over
			// 100000 rounds of eleven checks.
			if (HasFailure())
			{
				return;
			}
		}
		// Proves that the failing path was really exercised, since agreement on successes alone
		// would say little.
		EXPECT_GT(thrown, 0);
	}
}
