/*
 * Checks how Parse, ParseOpt and ParseOr turn text into a value. Types with a wide stream
 * extraction operator, here Probe and Renamed, are read through that operator, while the built-in
 * types go to parsers with their own syntax and messages. The same failure shows up three ways:
 * Parse throws a ParseError naming the type and quoting the input, ParseOpt returns an empty
 * optional, and ParseOr returns the fallback. The remaining tests cover type names, odd code
 * points and the locale in use.
 */
#include <gtest/gtest.h>

#include <istream>
#include <locale>
#include <string>

#include "engine/core/Error.hpp"
#include "engine/text/ParseValue.hpp"

namespace vlk::test
{
	// Read as "(" x "," y ")": character, number, character, number, character.
	template <class T, int N>
	struct Probe
	{
		T x = 0;
		T y = 0;
		char32 open = 0;
		char32 comma = 0;
		char32 close = 0;
	};

	// Formatted extraction skips whitespace before each item, and once one item fails the later
	// ones do nothing. The characters go through zeroed wchar_t locals because the stream has no
	// extraction into char32, so a character that was not reached ends up as 0.
	template <class T, int N>
	std::wistream& operator>>(std::wistream& is, Probe<T, N>& p)
	{
		wchar_t open = 0;
		wchar_t comma = 0;
		wchar_t close = 0;
		is >> open >> p.x >> comma >> p.y >> close;
		p.open = static_cast<char32>(open);
		p.comma = static_cast<char32>(comma);
		p.close = static_cast<char32>(close);
		return is;
	}

	// Reads one word; the trait gives it its published name.
	struct Renamed
	{
		std::wstring word;
	};

	inline std::wistream& operator>>(std::wistream& is, Renamed& r)
	{
		return is >> r.word;
	}
}

// The specialization has to be declared before the first use that would instantiate TypeNameOf for
// Renamed. Its string also appears in the text of the ParseError.
template <>
struct vlk::detail::TypeNameOf<vlk::test::Renamed>
{
	static String get() { return U"struct vlk::Published"; }
};

namespace
{
	using namespace vlk;
	using Probe = vlk::test::Probe<double, 0>;

	// Returns a marker text when nothing is thrown, so a missing error shows up as a plain
	// mismatch in the caller's comparison.
	String ValueMessageOf(const StringView text)
	{
		try
		{
			(void)Parse<Probe>(text);
		}
		catch (const ParseError& e)
		{
			return String{ e.what() };
		}
		return U"(no ParseError)";
	}

	TEST(ParseValue, ReadsTheStreamForm)
	{
		// Reading stops after the closing character, so the trailing "xyz" does not make the parse
		// fail.
		const Probe p = Parse<Probe>(U"(1, 2)xyz");
		EXPECT_EQ(p.x, 1.0);
		EXPECT_EQ(p.y, 2.0);
		EXPECT_EQ(p.open, U'(');
		EXPECT_EQ(p.comma, U',');
		EXPECT_EQ(p.close, U')');

		// Whitespace may stand before any item, and 4e1 is read as 40.
		const Optional<Probe> q = ParseOpt<Probe>(U"  ( -3.5 ,4e1 )");
		ASSERT_TRUE(q);
		EXPECT_EQ(q->x, -3.5);
		EXPECT_EQ(q->y, 40.0);
	}

	TEST(ParseValue, ShortOrGarbledFormsFail)
	{
		EXPECT_EQ(ValueMessageOf(U"(1, 2"), U"Parse<struct vlk::test::Probe<double,0>>(\"(1, 2\") failed");
		EXPECT_EQ(ValueMessageOf(U"(a, 2)"), U"Parse<struct vlk::test::Probe<double,0>>(\"(a, 2)\") failed");
		EXPECT_EQ(ValueMessageOf(U""), U"Parse<struct vlk::test::Probe<double,0>>(\"\") failed");
		EXPECT_EQ(ValueMessageOf(U"{}"), U"Parse<struct vlk::test::Probe<double,0>>(\"{}\") failed");

		EXPECT_FALSE(ParseOpt<Probe>(U"(1, 2"));
		// Aggregate initialization fills x and y in declaration order and leaves the three
		// characters at 0.
		const Probe fallback{ 7, 8 };
		const Probe got = ParseOr<Probe>(U"(1, 2", fallback);
		EXPECT_EQ(got.x, 7.0);
		EXPECT_EQ(got.y, 8.0);
		EXPECT_EQ(ParseOr<Probe>(U"(5,6)", fallback).x, 5.0);
	}

	TEST(ParseValue, TypeNames)
	{
		EXPECT_EQ(detail::TypeNameOf<Probe>::get(), U"struct vlk::test::Probe<double,0>");
		// The extra parentheses keep the comma in the template arguments from splitting the
		// macro's arguments.
		EXPECT_EQ((detail::TypeNameOf<vlk::test::Probe<float, -3>>::get()), U"struct vlk::test::Probe<float,-3>");
		EXPECT_EQ(detail::TypeNameOf<vlk::test::Renamed>::get(), U"struct vlk::Published");

		// Blank text has no word to extract, so the stream fails; the message still quotes the
		// three spaces untrimmed.
		try
		{
			(void)Parse<vlk::test::Renamed>(U"   ");
			ADD_FAILURE() << "no ParseError";
		}
		catch (const ParseError& e)
		{
			EXPECT_EQ(String{ e.what() }, U"Parse<struct vlk::Published>(\"   \") failed");
		}
	}

	TEST(ParseValue, CodePointsAreStreamCharacters)
	{
		// One wchar_t per code point; a code point past U+10FFFF (0xFFFFFFFF would read as the end of the
		// stream) is an ordinary character that fails the form.
		const Optional<Probe> emoji = ParseOpt<Probe>(U"(1\U0001F600 2)");
		ASSERT_TRUE(emoji);
		// The number stops at the emoji, which then fills the comma slot as one character, and 2
		// follows as y.
		EXPECT_EQ(emoji->comma, U'\U0001F600');
		EXPECT_EQ(emoji->y, 2.0);
		const Optional<vlk::test::Renamed> word = ParseOpt<vlk::test::Renamed>(U"\U0001F600x y");
		ASSERT_TRUE(word);
		EXPECT_EQ(word->word, std::wstring(L"\U0001F600x"));

		const std::u32string eof = { U'(', U'1', U',', U'2', char32(0xFFFFFFFF) };
		const Optional<Probe> closed = ParseOpt<Probe>(StringView{ eof.data(), eof.size() });
		ASSERT_TRUE(closed);
		EXPECT_EQ(closed->close, U'\uFFFD');
		// Offset 4 selects just the out-of-range element, which must arrive as a one-character
		// word instead of ending the stream.
		const Optional<vlk::test::Renamed> replaced = ParseOpt<vlk::test::Renamed>(StringView{ eof.data() + 4, 1 });
		ASSERT_TRUE(replaced);
		EXPECT_EQ(replaced->word, std::wstring(L"\uFFFD"));
	}

	// A global locale whose decimal point is ',' must not reach the stream.
	struct CommaPoint : std::numpunct<wchar_t>
	{
		wchar_t do_decimal_point() const override { return L','; }
	};

	TEST(ParseValue, ClassicLocaleWhateverTheGlobalOne)
	{
		// The locale owns the facet made with new and deletes it. The call returns the old global
		// locale, kept for restoring.
		const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
		const Optional<Probe> p = ParseOpt<Probe>(U"(1.5, 2)");
		// Restored before the assertions, since a failed ASSERT_TRUE returns at once and would
		// leave the comma locale to later tests.
		std::locale::global(previous);
		ASSERT_TRUE(p);
		// With ',' as the decimal point the number would end at 1 and '.' would fill the comma
		// slot, so the parse could succeed with wrong values.
		EXPECT_EQ(p->x, 1.5);
		EXPECT_EQ(p->y, 2.0);
	}

	TEST(ParseValue, BuiltInTypesUseTheParsers)
	{
		// The prefix picks the base: 0x10 is 16 and 010 is octal 8.
		EXPECT_EQ(Parse<int32>(U"0x10"), 16);
		EXPECT_EQ(Parse<int>(U"010"), 8);
		EXPECT_EQ(Parse<long long>(U"-9223372036854775808"), std::numeric_limits<long long>::min());
		EXPECT_EQ(Parse<unsigned long>(U"0xffffffffffffffff"), std::numeric_limits<unsigned long>::max());
		EXPECT_EQ(Parse<uint8>(U" 255 "), 255);
		// Text after a floating-point number is ignored, as in the stream form.
		EXPECT_EQ(Parse<double>(U" 2.5x"), 2.5);
		EXPECT_EQ(Parse<float>(U"0.25"), 0.25f);
		EXPECT_TRUE(Parse<bool>(U" TRUE "));

		// 128 is one above the int8 maximum, and is refused instead of wrapping to -128.
		EXPECT_FALSE(ParseOpt<int8>(U"128"));
		EXPECT_EQ(ParseOr<int32>(U"nope", 5), 5);
		EXPECT_EQ(ParseOr<double>(U"nope", 0.5), 0.5);
		EXPECT_EQ(ParseOr<bool>(U"yes", true), true);
		EXPECT_EQ(ParseOr<int32>(U"12", 5), 12);

		// The integer parsers' own messages.
		try
		{
			(void)Parse<int64>(U"x");
			ADD_FAILURE() << "no ParseError";
		}
		catch (const ParseError& e)
		{
			// The message starts with ParseInt, not Parse, and names int64 by its built-in type.
			EXPECT_EQ(String{ e.what() }, U"ParseInt<long long>(\"x\") failed");
		}
		// The digit 1 is not accepted as a bool, nor a leading plus sign for a float.
		EXPECT_THROW((void)Parse<bool>(U"1"), ParseError);
		EXPECT_THROW((void)Parse<float>(U"+1"), ParseError);
	}
}
