/*
 * Formats char32 patterns with numbers, engine strings and errors, and compares the results with
 * literal text. Two tests run tables whose rows wrap a call in a closure, so that rows with
 * different argument types share one loop. The other two append to an existing String and fill in
 * string arguments. The tests share no state.
 */
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fmt/format.h>
#include "engine/core/Error.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/String.hpp"

using namespace vlk;
using ::testing::StrEq;
using ::testing::Throws;
using ::testing::ThrowsMessage;

// {fmt} 9.1 over char32_t: presentation, width, fill and alignment, positional arguments, the engine's own
// formatters for String and StringView, and the errors that must reach the caller unchanged.
TEST(FmtUTF32, PatternTable)
{
	const String ab{ U"ab" };
	const StringView cd{ U"cd" };

	struct Case
	{
		const char32* pattern;
		std::function<String(StringView)> format;
		const char32* expected;
	};
	// Width counts the whole field: in {:#04x} the prefix takes two of the four places, so 10
	// gives 0x0a, and {:0>16X} puts eight zeros before the eight digits of DEADBEEF. A code point
	// counts as one place, so the emoji padded to 3 gets two spaces.
	const Case cases[] = {
		{ U"{:#X}", [](StringView p) { return Fmt(p, 255); }, U"0XFF" },
		{ U"{:0>16X}", [](StringView p) { return Fmt(p, 3735928559u); }, U"00000000DEADBEEF" },
		{ U"{:#04x}", [](StringView p) { return Fmt(p, 10); }, U"0x0a" },
		{ U"{:>5}", [&](StringView p) { return Fmt(p, ab); }, U"   ab" },
		{ U"{:<5}|", [&](StringView p) { return Fmt(p, ab); }, U"ab   |" },
		{ U"{:*^6}", [&](StringView p) { return Fmt(p, ab); }, U"**ab**" },
		{ U"{:.1}", [&](StringView p) { return Fmt(p, ab); }, U"a" },
		{ U"{:>4}", [&](StringView p) { return Fmt(p, cd); }, U"  cd" },
		{ U"{:-<3}", [&](StringView p) { return Fmt(p, cd); }, U"cd-" },
		{ U"{}", [&](StringView p) { return Fmt(p, cd); }, U"cd" },
		{ U"{1}{0}{1}", [&](StringView p) { return Fmt(p, ab, cd); }, U"cdabcd" },
		{ U"{0}", [&](StringView p) { return Fmt(p, ab, 1); }, U"ab" },
		{ U"[{:>3}]", [](StringView p) { return Fmt(p, String{ U"\U0001F600" }); }, U"[  \U0001F600]" },
		{ U"\U0001F600 {}", [](StringView p) { return Fmt(p, U"\u3042"); }, U"\U0001F600 \u3042" },
		{ U"{} {}", [](StringView p) { return Fmt(p, true, U'x'); }, U"true x" },
		{ U"{}|{:.2f}", [](StringView p) { return Fmt(p, 0.5, 3.14159); }, U"0.5|3.14" },
		{ U"{}", [](StringView p) { return Fmt(p, EngineError{ U"glewInit() failed" }); },
			U"[EngineError] glewInit() failed" },
		{ U"{:>9}", [](StringView p) { return Fmt(p, Error{}); }, U" [Error] " },
		{ U"{{}}", [](StringView p) { return Fmt(p); }, U"{}" },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(c.format(c.pattern), c.expected) << String{ c.pattern }.toUTF8();
	}
}

TEST(FmtUTF32, ErrorsReachTheCaller)
{
	const String ab{ U"ab" };
	struct Case
	{
		const char* label;
		std::function<void()> format;
		const char* what; // nullptr: any text
	};
	// Patterns are read at run time, so ill-formed ones compile and throw only when called.
	const Case cases[] = {
		{ "missing argument", [] { (void)Fmt(U"{}"); }, "argument not found" },
		{ "missing positional argument", [&] { (void)Fmt(U"{1}", ab); }, "argument not found" },
		{ "numeric presentation for a String", [&] { (void)Fmt(U"{:d}", ab); }, nullptr },
		{ "numeric presentation for a StringView", [] { (void)Fmt(U"{:x}", StringView{ U"v" }); }, nullptr },
		{ "unclosed placeholder", [&] { (void)Fmt(U"{", ab); }, nullptr },
	};
	for (const Case& c : cases)
	{
		if (c.what)
		{
			// StrEq needs a real string, so rows with a null text take the other branch, which
			// checks the exception type alone.
			EXPECT_THAT(c.format, ThrowsMessage<fmt::format_error>(StrEq(c.what))) << c.label;
		}
		else
		{
			EXPECT_THAT(c.format, Throws<fmt::format_error>()) << c.label;
		}
	}
}

TEST(FmtUTF32, VFormatToBufferAppends)
{
	String output{ U"head:" };
	const String ab{ U"ab" };
	// The argument store refers to the strings instead of copying them, so they must live until
	// the call returns.
	VFormatToBuffer(output, U"{}-{:#x}", fmt::make_format_args<FmtContext>(ab, 255));
	EXPECT_EQ(output, U"head:ab-0xff");

	// Longer than the 256-unit output buffer.
	const String longText(1000, U'\u3042');
	VFormatToBuffer(output, U"[{}]", fmt::make_format_args<FmtContext>(longText));
	EXPECT_EQ(output, U"head:ab-0xff[" + longText + U"]");

	// A failing pattern leaves the output as it was, even after writing part of the text.
	const String before = output;
	// The third placeholder is the bad one. By then longText alone has produced 1000 units, more
	// than the buffer holds, so text that went straight to the output would already show there.
	EXPECT_THROW(
		VFormatToBuffer(output, U"{} {} {5}", fmt::make_format_args<FmtContext>(longText, ab)), fmt::format_error);
	EXPECT_EQ(output, before);
}

TEST(FmtUTF32, FormatWithString)
{
	EXPECT_EQ(FormatWithString(U"File `{}` not found", String{ U"a/b.txt" }), U"File `a/b.txt` not found");
	EXPECT_EQ(FormatWithString(U"ParseInt<int32>(\"{}\") failed: {}", String{ U"12x" }, StringView{ U"junk" }),
		U"ParseInt<int32>(\"12x\") failed: junk");
}
