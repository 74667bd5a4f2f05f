/*
 * Tests the conversions between UTF-8, UTF-16, ANSI, ASCII and UTF-32 text. Tables fix the edge
 * cases of each direction, and broader tests then compare whole-text decoding with independent
 * results: stepping one sequence at a time, iconv over the full scalar range, and re-encoding of
 * random bytes. Malformed input never raises an error but turns into U+FFFD, one for each
 * offending byte in UTF-8. Surrogates are a special case, kept by the UTF-8 functions but replaced
 * when left unpaired in UTF-16 or ANSI conversion.
 */
#include <iconv.h>
#include <random>
#include <string>
#include <gtest/gtest.h>
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

using namespace vlk;

namespace
{
	constexpr char32 FFFD = 0xFFFD;

	/// Converts with glibc's iconv; an empty optional when iconv rejects the input.
	std::string Iconv(const char* to, const char* from, const void* data, const std::size_t bytes)
	{
		// iconv_open takes the target encoding first and the source second.
		const iconv_t cd = iconv_open(to, from);
		EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
		// Twice the input plus a little is ample for the UTF-32 sources used here, since four
		// input bytes never give more than four output bytes.
		std::string output(bytes * 2 + 16, '\0');
		// iconv asks for a non-const pointer to the input although it does not modify the bytes.
		char* in = const_cast<char*>(static_cast<const char*>(data));
		std::size_t inLeft = bytes;
		char* out = output.data();
		std::size_t outLeft = output.size();
		const std::size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
		iconv_close(cd);
		// A rejected input is recorded as a test failure here; the function still goes on and
		// returns what was converted up to that point.
		EXPECT_NE(result, static_cast<std::size_t>(-1));
		// iconv has lowered outLeft by the number of bytes written, so the difference is the
		// length of the real output.
		output.resize(output.size() - outLeft);
		return output;
	}

	/// Index of the first difference, or npos.
	template <class A, class B>
	std::size_t FirstDifference(const A& a, const B& b)
	{
		const std::size_t n = (a.size() < b.size()) ? a.size() : b.size();
		for (std::size_t i = 0; i < n; ++i)
		{
			if (a[i] != b[i])
			{
				return i;
			}
		}
		// If one text is a prefix of the other, the first difference lies at the shorter length;
		// npos means equal.
		return (a.size() == b.size()) ? std::string::npos : n;
	}
}

class TextCodecTest : public ::testing::Test
{
protected:
	static String Decode(const std::string& bytes) { return TextCodec::DecodeUTF8(bytes); }
};

// The edge cases of every direction, UTF-8 decoding first.
TEST_F(TextCodecTest, DecodeUTF8Table)
{
	struct Case
	{
		std::string utf8;
		std::u32string expected;
	};
	// A byte that belongs to no valid sequence gives its own U+FFFD, so the overlong C0 80 yields
	// two and the truncated E3 81 also two. Decoding resumes at the very next byte, which is why
	// the '(' after C3 survives. F4 90 80 80 would stand for 0x110000, just past the last code
	// point, and is refused. Encoded surrogates such as ED A0 80 are let through as 0xD800.
	const Case cases[] = {
		{ "", U"" },
		{ "abc", U"abc" },
		{ std::string("\0", 1), std::u32string(1, U'\0') },
		{ "\xC3\xA9", U"\u00E9" },
		{ "\xC0\x80", { FFFD, FFFD } },
		{ "\xC1\xBF", { FFFD, FFFD } },
		{ "\xE0\x80\x80", { FFFD, FFFD, FFFD } },
		{ "\xED\xA0\x80", { 0xD800 } },
		{ "\xED\xBF\xBF", { 0xDFFF } },
		{ "\xF4\x90\x80\x80", { FFFD, FFFD, FFFD, FFFD } },
		{ "\xF0\x8F\xBF\xBF", { FFFD, FFFD, FFFD, FFFD } },
		{ "\xF0\x9F\x98\x80", U"\U0001F600" },
		{ "a\xE3", { U'a', FFFD } },
		{ "\xE3\x81", { FFFD, FFFD } },
		{ "\xC3", { FFFD } },
		{ "\xC3(", { FFFD, U'(' } },
		{ "\x80\xBF", { FFFD, FFFD } },
		{ "\xF8\x88\x80\x80\x80", { FFFD, FFFD, FFFD, FFFD, FFFD } },
		{ "\xFF\xFE", { FFFD, FFFD } },
		{ "\x7F\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF", { 0x7F, 0x7FF, 0x800, 0xFFFF, 0x10FFFF } },
		{ "\xE3\x81\x82\xF0\x9F", { U'\u3042', FFFD, FFFD } },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(Decode(c.utf8).str(), c.expected) << testing::PrintToString(c.utf8);
		// FromANSI has to agree with the UTF-8 decoder on the whole table, malformed rows
		// included.
		EXPECT_EQ(TextCodec::FromANSI(c.utf8).str(), c.expected) << testing::PrintToString(c.utf8);
	}

	// Inputs are not zero-terminated: a sequence cut off by the length is never completed from beyond it.
	const char emoji[] = "\xF0\x9F\x98\x80";
	EXPECT_EQ(TextCodec::DecodeUTF8(std::string_view{ emoji, 3 }).str(), (std::u32string{ FFFD, FFFD, FFFD }));
	EXPECT_EQ(TextCodec::UTF8ToUTF16(std::string_view{ emoji, 2 }), (std::u16string{ 0xFFFD, 0xFFFD }));
}

TEST_F(TextCodecTest, EncodeTable)
{
	struct Case
	{
		char32 codePoint;
		std::string utf8;
		std::u16string utf16;
	};
	// The rows sit on both sides of each change in length: 0x7F and 0x80, 0x7FF and 0x800, 0xFFFF
	// and 0x10000. For 0x1F600, subtracting 0x10000 leaves 0xF600; its upper part 0x3D gives
	// 0xD83D and its low ten bits 0x200 give 0xDE00. Values above 0x10FFFF are encoded as U+FFFD.
	const Case cases[] = {
		{ 0x0, std::string("\0", 1), std::u16string(1, u'\0') },
		{ 0x7F, "\x7F", u"\x7F" },
		{ 0x80, "\xC2\x80", u"\x80" },
		{ 0x7FF, "\xDF\xBF", u"\u07FF" },
		{ 0x800, "\xE0\xA0\x80", u"\u0800" },
		{ 0xD800, "\xED\xA0\x80", { 0xD800 } },
		{ 0xDFFF, "\xED\xBF\xBF", { 0xDFFF } },
		{ 0xFFFF, "\xEF\xBF\xBF", { 0xFFFF } },
		{ 0x10000, "\xF0\x90\x80\x80", { 0xD800, 0xDC00 } },
		{ 0x1F600, "\xF0\x9F\x98\x80", { 0xD83D, 0xDE00 } },
		{ 0x10FFFF, "\xF4\x8F\xBF\xBF", { 0xDBFF, 0xDFFF } },
		{ 0x110000, "\xEF\xBF\xBD", { 0xFFFD } },
		{ 0xFFFFFFFF, "\xEF\xBF\xBD", { 0xFFFD } },
	};
	for (const Case& c : cases)
	{
		const StringView one{ &c.codePoint, 1 };
		EXPECT_EQ(TextCodec::EncodeUTF8(one), c.utf8) << std::hex << static_cast<uint32>(c.codePoint);
		EXPECT_EQ(TextCodec::ToUTF16(one), c.utf16) << std::hex << static_cast<uint32>(c.codePoint);

		char bytes[4] = {};
		// AppendUTF8 moves this pointer past what it wrote, so the range from bytes to position is
		// the output. Four bytes are enough for any code point.
		char* position = bytes;
		TextCodec::AppendUTF8(position, c.codePoint);
		EXPECT_EQ(std::string(bytes, position), c.utf8) << std::hex << static_cast<uint32>(c.codePoint);
	}
	EXPECT_EQ(TextCodec::EncodeUTF8(U""), "");
	EXPECT_EQ(TextCodec::ToUTF16(U""), u"");
}

TEST_F(TextCodecTest, UTF16Table)
{
	struct Case
	{
		std::u16string utf16;
		std::u32string expected;
	};
	// A surrogate without its partner becomes U+FFFD, but the unit after it is looked at afresh:
	// in D83D D83D DE00 the first is replaced and the second still pairs up to 0x1F600.
	const Case cases[] = {
		{ u"", U"" },
		{ { 0xD83D, 0xDE00 }, U"\U0001F600" },
		{ { 0xDE00 }, { FFFD } },
		{ { u'a', 0xD83D }, { U'a', FFFD } },
		{ { 0xD83D, u'A' }, { FFFD, U'A' } },
		{ { 0xD83D, 0xD83D, 0xDE00 }, { FFFD, 0x1F600 } },
		{ { 0xDBFF, 0xDFFF, 0xFFFF }, { 0x10FFFF, 0xFFFF } },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(TextCodec::FromUTF16(c.utf16).str(), c.expected);
	}

	struct Utf8Case
	{
		std::string utf8;
		std::u16string expected;
	};
	// The direct route keeps an encoded surrogate as a single unit and gives one 0xFFFD for each
	// invalid byte, like decoding to UTF-32.
	const Utf8Case utf8Cases[] = {
		{ "", u"" },
		{ "a\xC3\xA9", u"a\u00E9" },
		{ "\xF0\x9F\x98\x80", { 0xD83D, 0xDE00 } },
		{ "\xC0\x80", { 0xFFFD, 0xFFFD } },
		{ "\xED\xA0\x80", { 0xD800 } },
		{ "\xF4\x90\x80\x80", { 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD } },
	};
	for (const Utf8Case& c : utf8Cases)
	{
		EXPECT_EQ(TextCodec::UTF8ToUTF16(c.utf8), c.expected) << testing::PrintToString(c.utf8);
	}
}

TEST_F(TextCodecTest, ANSIAndASCII)
{
	struct Case
	{
		std::u32string text;
		std::string ansi;
	};
	// Two neighbouring elements that form a surrogate pair are joined into one four-byte sequence.
	// In the reverse order they do not pair, and each becomes the three bytes of U+FFFD.
	const Case cases[] = {
		{ U"", "" },
		{ U"a\u00E9", "a\xC3\xA9" },
		{ { 0xD800 }, "\xEF\xBF\xBD" },
		{ { U'x', 0xDE00, U'y' }, "x\xEF\xBF\xBDy" },
		{ { 0xD83D, 0xDE00 }, "\xF0\x9F\x98\x80" },
		{ { 0xDE00, 0xD83D }, "\xEF\xBF\xBD\xEF\xBF\xBD" },
		{ { 0x110000 }, "\xEF\xBF\xBD" },
		{ U"\U0001F600", "\xF0\x9F\x98\x80" },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(TextCodec::ToANSI(StringView{ c.text }), c.ansi);
	}

	// Each byte maps to the code point of the same number, so 0xFF must become U+00FF and not a
	// sign-extended value.
	EXPECT_EQ(TextCodec::FromASCII("A\x7F\x80\xFF").str(), (std::u32string{ U'A', 0x7F, 0x80, 0xFF }));
	EXPECT_TRUE(TextCodec::FromASCII("").isEmpty());
}

TEST_F(TextCodecTest, SingleSequenceHelpers)
{
	struct Case
	{
		std::string bytes;
		// The number of bytes the decoder may look at, which in some rows is less than the
		// sequence needs even though the rest is present in memory.
		std::size_t remaining;
		char32 codePoint;
		uint32 length;
	};
	// Failure is reported as U+FFFD with length 0, both for truncated and for malformed sequences,
	// so the caller has to decide how far to advance.
	const Case cases[] = {
		{ "A", 1, U'A', 1 },
		{ "\xC3\xA9", 2, 0xE9, 2 },
		{ "\xE3\x81\x82", 3, 0x3042, 3 },
		{ "\xF0\x9F\x98\x80", 4, 0x1F600, 4 },
		{ "\xF0\x9F\x98\x80", 3, FFFD, 0 },
		{ "\xE3\x81\x82", 2, FFFD, 0 },
		{ "\xC3\xA9", 1, FFFD, 0 },
		{ "\xBF", 1, FFFD, 0 },
		{ "\xC0\x80", 2, FFFD, 0 },
	};
	for (const Case& c : cases)
	{
		const TextCodec::UTF8Sequence sequence = TextCodec::DecodeUTF8Sequence(c.bytes.data(), c.remaining);
		EXPECT_EQ(sequence.codePoint, c.codePoint) << testing::PrintToString(c.bytes);
		EXPECT_EQ(sequence.length, c.length) << testing::PrintToString(c.bytes);
		EXPECT_EQ(sequence.isValid(), c.length != 0);
	}
}

// Whole-text decoding (with its separate counting pass) agrees with stepping through the input one
// DecodeUTF8Sequence at a time, for every lead and second byte and the continuation boundaries after them.
TEST_F(TextCodecTest, DecodeAgreesWithSequenceStepping)
{
	// Holds an ASCII byte, the lowest and highest continuation bytes, the value just above them,
	// and a lead byte.
	const unsigned char tails[] = { 0x41, 0x80, 0xBF, 0xC0, 0xE3 };
	const auto stepped = [](const std::string& bytes) {
		std::u32string result;
		for (std::size_t i = 0; i < bytes.size();)
		{
			const TextCodec::UTF8Sequence sequence = TextCodec::DecodeUTF8Sequence(bytes.data() + i, bytes.size() - i);
			result.push_back(sequence.codePoint);
			// An invalid sequence has length 0, so the step must be forced to one byte or the loop
			// would never end.
			i += sequence.isValid() ? sequence.length : 1;
		}
		return result;
	};
	for (int lead = 0x80; lead <= 0xFF; ++lead)
	{
		for (int second = 0; second <= 0xFF; ++second)
		{
			for (const unsigned char third : tails)
			{
				for (const unsigned char fourth : tails)
				{
					const std::string bytes{ static_cast<char>(lead), static_cast<char>(second),
						static_cast<char>(third), static_cast<char>(fourth) };
					// Taking the first one to four bytes also covers sequences cut off at every
					// point.
					for (std::size_t length = 1; length <= 4; ++length)
					{
						const std::string input = bytes.substr(0, length);
						ASSERT_EQ(Decode(input).str(), stepped(input)) << testing::PrintToString(input);
					}
				}
			}
		}
	}
}

// Every scalar value against glibc's iconv, in both directions.
TEST_F(TextCodecTest, AllScalarValuesMatchIconv)
{
	std::u32string all;
	// The full range less the 0x800 surrogates, which are not scalar values and are skipped below.
	all.reserve(0x110000 - 0x800);
	for (char32 c = 0; c <= 0x10FFFF; ++c)
	{
		if ((c < 0xD800) || (0xDFFF < c))
		{
			all.push_back(c);
		}
	}
	const StringView text{ all };

	const std::string utf8 = TextCodec::EncodeUTF8(text);
	// Naming the byte order keeps a byte order mark out of the conversion, but assumes that char32
	// is stored little-endian in memory.
	const std::string iconvUTF8 = Iconv("UTF-8", "UTF-32LE", all.data(), all.size() * 4);
	// Comparing by position keeps a failure down to one index instead of printing over a million
	// characters.
	EXPECT_EQ(FirstDifference(utf8, iconvUTF8), std::string::npos);
	EXPECT_EQ(FirstDifference(TextCodec::DecodeUTF8(utf8).str(), all), std::string::npos);

	const std::u16string utf16 = TextCodec::ToUTF16(text);
	const std::string iconvUTF16 = Iconv("UTF-16LE", "UTF-32LE", all.data(), all.size() * 4);
	// Has to stop the test on a mismatch, because the comparison below reads iconvUTF16.size()
	// bytes from both buffers.
	ASSERT_EQ(utf16.size() * 2, iconvUTF16.size());
	EXPECT_EQ(std::char_traits<char>::compare(
				  reinterpret_cast<const char*>(utf16.data()), iconvUTF16.data(), iconvUTF16.size()),
		0);
	EXPECT_EQ(FirstDifference(TextCodec::FromUTF16(utf16).str(), all), std::string::npos);
	EXPECT_EQ(TextCodec::UTF8ToUTF16(utf8), utf16);
}

TEST_F(TextCodecTest, SurrogatesRoundTripThroughUTF8)
{
	for (char32 c = 0xD800; c <= 0xDFFF; ++c)
	{
		// EncodeUTF8 writes surrogates in the ordinary three-byte form instead of replacing them,
		// which makes this round trip lossless.
		const std::string utf8 = TextCodec::EncodeUTF8(StringView{ &c, 1 });
		ASSERT_EQ(utf8.size(), 3u);
		ASSERT_EQ(Decode(utf8).str(), std::u32string(1, c));
	}
}

// Random bytes: decoding never throws, each invalid byte becomes one U+FFFD, and the valid sequences re-encode to
// the input with exactly the invalid bytes removed.
TEST_F(TextCodecTest, RandomBytesLoseOnlyTheInvalidBytes)
{
	// The fixed seed repeats the same inputs on each run, so a failure can be reproduced.
	std::mt19937 random{ 20240501 };
	std::uniform_int_distribution<int> lengthDistribution{ 0, 16 };
	std::uniform_int_distribution<int> byteDistribution{ 0, 255 };
	int checked = 0;
	for (int i = 0; i < 100000; ++i)
	{
		std::string input(static_cast<std::size_t>(lengthDistribution(random)), '\0');
		for (char& byte : input)
		{
			byte = static_cast<char>(byteDistribution(random));
		}
		// An input that already contains an encoded U+FFFD is skipped, since after decoding it
		// could not be told from a replacement.
		if (input.find("\xEF\xBF\xBD") != std::string::npos)
		{
			continue;
		}

		const String decoded = Decode(input);
		String valid;
		std::size_t replacements = 0;
		for (const char32 c : decoded)
		{
			(c == FFFD) ? static_cast<void>(++replacements) : valid.push_back(c);
		}
		const std::string reencoded = valid.toUTF8();

		// Each replacement stands for exactly one lost byte: "a\xE3" keeps one byte and has one
		// replacement, together the two bytes of the input.
		ASSERT_EQ(reencoded.size() + replacements, input.size()) << testing::PrintToString(input);
		// The re-encoded bytes are the input with some bytes left out, in order.
		std::size_t at = 0;
		// Walks the input once and advances through the re-encoded text on each matching byte; at
		// reaches its end only if every byte was found in order.
		for (const char byte : input)
		{
			if ((at < reencoded.size()) && (reencoded[at] == byte))
			{
				++at;
			}
		}
		ASSERT_EQ(at, reencoded.size()) << testing::PrintToString(input);
		ASSERT_EQ(TextCodec::UTF8ToUTF16(input), decoded.toUTF16()) << testing::PrintToString(input);
		++checked;
	}
	// Makes sure the skip above stays rare and the loop really tested nearly all of the 100000
	// inputs.
	EXPECT_GT(checked, 99000);
}
