/*
 * Checks the text writer and reader against exact bytes. Writer tests put text into files of a
 * temporary folder and compare the raw bytes read back, so marks, byte order and line ends are all
 * covered. Reader tests mostly run over byte strings in memory and compare the decoded text. Two
 * outside judges keep the pair from merely agreeing with each other: iconv for UTF-16, and
 * TextCodec::DecodeUTF8 for random UTF-8 input.
 */
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <iconv.h>
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/fs/TextReader.hpp"
#include "engine/fs/TextWriter.hpp"
#include "engine/text/TextCodec.hpp"
#include "../../support/TempFolder.hpp"
#include "FsStrings.hpp"

using namespace vlk;
using namespace std::string_literals;

namespace
{
	using vlk::test::S;

	// Reads `bytes` through a TextReader over memory with the given (or detected) encoding.
	String ReadAllOf(const std::string& bytes, Optional<TextEncoding> encoding = none)
	{
		// The reader only views `bytes`, so the string has to outlive it. With `none` the encoding
		// comes from the mark at the start of the bytes.
		TextReader reader{ std::make_unique<MemoryViewReader>(bytes.data(), int64(bytes.size())), encoding };
		return reader.readAll();
	}

	// Naming the byte order, as in "UTF-16LE", makes iconv neither write nor expect a mark, so
	// callers add or cut the two mark bytes themselves.
	std::string Iconv(const std::string& input, const char* to, const char* from)
	{
		iconv_t cd = ::iconv_open(to, from);
		EXPECT_NE(cd, iconv_t(-1));
		// Four bytes out for each byte in is ample between UTF-8 and UTF-16: an ASCII letter grows
		// from 1 to 2 bytes, a kanji from 2 to 3 the other way.
		std::string out(input.size() * 4 + 16, '\0');
		char* in = const_cast<char*>(input.data());
		std::size_t inLeft = input.size();
		char* outPtr = out.data();
		std::size_t outLeft = out.size();
		EXPECT_NE(::iconv(cd, &in, &inLeft, &outPtr, &outLeft), std::size_t(-1));
		::iconv_close(cd);
		// iconv has lowered `outLeft` by what it wrote, so the difference is the length of the
		// result.
		out.resize(out.size() - outLeft);
		return out;
	}

	class TextFiles : public ::testing::Test
	{
	protected:
		String path(const std::string& name) const { return S(temp / name); }
		std::string bytes(const std::string& name) const { return test::ReadFile(temp / name); }

		test::TempFolder temp;
	};
}

TEST_F(TextFiles, GoldenBytesByEncodingAndInput)
{
	struct Case
	{
		const char* name;
		TextEncoding encoding;
		std::function<void(TextWriter&)> write;
		std::string expected;
	};
	// Literals with zero bytes need the `s` suffix, or the string would end at the first one. The
	// emoji shows the pair arithmetic: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits 0x3D give
	// D83D and whose lower ten bits 0x200 give DE00, hence 3D D8 00 DE in little endian.
	const Case cases[] = {
		{ "bom and crlf", TextEncoding::UTF8_WITH_BOM, [](TextWriter& w) { w.writeln(U"a\nb"); },
			"\xEF\xBB\xBF"
			"a\r\nb\r\n" },
		{ "no bom", TextEncoding::UTF8_NO_BOM, [](TextWriter& w) { w.write(U"\u00e9"); }, "\xC3\xA9" },
		{ "unknown is utf-8", TextEncoding::Unknown, [](TextWriter& w) { w.write(U'x'); }, "x" },
		{ "emoji utf-16le", TextEncoding::UTF16LE, [](TextWriter& w) { w.write(U"\U0001F600\n"); },
			"\xFF\xFE\x3D\xD8\x00\xDE\x0D\x00\x0A\x00"s },
		{ "emoji utf-16be pair", TextEncoding::UTF16BE, [](TextWriter& w) { w.writeln(U"\U0001F600"); },
			"\xFE\xFF\xD8\x3D\xDE\x00\x00\x0D\x00\x0A"s },
		{ "cr then lf in two calls", TextEncoding::UTF8_NO_BOM,
			[](TextWriter& w) {
				// The writer looks for a CR before the LF within one call only. Here the LF
				// arrives alone and becomes CR LF after the CR already written, while the next
				// case passes both together and they stay as they are.
				w.write(U"\r");
				w.write(U"\n");
			},
			"\r\r\n" },
		{ "cr lf in one call", TextEncoding::UTF8_NO_BOM, [](TextWriter& w) { w.write(U"\r\n"); }, "\r\n" },
		{ "cr lf utf-16le", TextEncoding::UTF16LE, [](TextWriter& w) { w.write(U"\r\n"); }, "\xFF\xFE\r\0\n\0"s },
		{ "beyond unicode", TextEncoding::UTF16LE, [](TextWriter& w) { w.write(char32(0x110000)); },
			"\xFF\xFE\xFD\xFF"s },
		{ "beyond unicode utf-8", TextEncoding::UTF8_NO_BOM, [](TextWriter& w) { w.write(char32(0x110000)); },
			"\xEF\xBF\xBD" },
		{ "utf-8 bytes", TextEncoding::UTF8_NO_BOM,
			[](TextWriter& w) {
				// Byte strings going to a UTF-8 file get their line ends changed but are not
				// validated, so FF comes out as FF. The UTF-16BE case below has to decode them,
				// and there FF turns into U+FFFD.
				w.write("a\nb\r\n"s);
				w.writeln("\xFF"s);
			},
			"a\r\nb\r\n\xFF\r\n" },
		{ "utf-8 bytes to utf-16be", TextEncoding::UTF16BE, [](TextWriter& w) { w.write("\xC3\xA9\n\xFF"s); },
			"\xFE\xFF\x00\xE9\x00\x0D\x00\x0A\xFF\xFD"s },
		{ "clear on utf-16be", TextEncoding::UTF16BE,
			[](TextWriter& w) {
				w.write(U"text");
				// Clearing drops the text but leaves the file with its mark.
				w.clear();
			},
			"\xFE\xFF" },
		{ "chain", TextEncoding::UTF8_NO_BOM,
			[](TextWriter& w) {
				// The line end is written when the chain's temporary buffer dies at the end of the
				// statement, so these two statements make two lines.
				w << 1 << U" x";
				w << 2.5;
			},
			"1 x\r\n2.5\r\n" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Every case reuses one file name, so a match also shows that opening replaced the bytes
		// of the case before.
		TextWriter writer{ path("golden"), c.encoding };
		ASSERT_TRUE(writer.isOpen());
		EXPECT_EQ(writer.encoding(), c.encoding);
		c.write(writer);
		EXPECT_TRUE(writer.close());
		EXPECT_EQ(bytes("golden"), c.expected);
	}
}

TEST_F(TextFiles, AppendFollowsTheFilesMark)
{
	test::WriteFile(temp / "le.txt",
		"\xFF\xFE"
		"a\0"s);
	{
		// The file's own mark wins over the encoding passed in, and no second mark is written: "b"
		// adds just 62 00.
		TextWriter writer{ path("le.txt"), OpenMode::Append, TextEncoding::UTF8_WITH_BOM };
		EXPECT_EQ(writer.encoding(), TextEncoding::UTF16LE);
		writer.write(U"b");
	}
	EXPECT_EQ(bytes("le.txt"),
		"\xFF\xFE"
		"a\0b\0"s);
	{
		// With no file to take a mark from, appending falls back to UTF-8 without a mark, whatever
		// encoding was asked for.
		TextWriter writer{ path("new.txt"), OpenMode::Append, TextEncoding::UTF16BE };
		EXPECT_EQ(writer.encoding(), TextEncoding::UTF8_NO_BOM);
		writer.write(U"\u00e9");
	}
	EXPECT_EQ(bytes("new.txt"), "\xC3\xA9");
	// An empty existing file gets the mark of a Trunc open only.
	test::WriteFile(temp / "empty.txt", "");
	{
		TextWriter writer{ path("empty.txt"), OpenMode::Trunc, TextEncoding::UTF16LE };
		EXPECT_EQ(writer.path(), path("empty.txt"));
	}
	EXPECT_EQ(bytes("empty.txt"), "\xFF\xFE");
	TextWriter closed;
	closed.write(U"nothing");
	EXPECT_FALSE(closed.isOpen());
	EXPECT_FALSE(TextWriter{ U"/fstest/abc.txt" }.isOpen());
}

TEST_F(TextFiles, ChainBufferOutlivesItsWriterHandle)
{
	std::unique_ptr<TextWriterBuffer> stored;
	{
		TextWriter writer{ path("late.txt"), TextEncoding::UTF8_NO_BOM };
		// The buffer moved to the heap keeps the file open after `writer` is gone. Its destruction
		// by reset() below ends the line and lets the file be read whole.
		stored = std::make_unique<TextWriterBuffer>(writer << U"late ");
	}
	*stored << 42;
	stored.reset();
	EXPECT_EQ(bytes("late.txt"), "late 42\r\n");
}

TEST_F(TextFiles, MarksAndDetection)
{
	test::WriteFile(temp / "bom.txt", "\xEF\xBB\xBFhi");
	test::WriteFile(temp / "ff-fe-only", "\xFF\xFE");
	test::WriteFile(temp / "be.txt", "\xFE\xFF\x00h"s);
	EXPECT_EQ(Unicode::GetTextEncoding(path("bom.txt")), TextEncoding::UTF8_WITH_BOM);
	// FF FE with nothing after it is not taken for a UTF-16 mark.
	EXPECT_EQ(Unicode::GetTextEncoding(path("ff-fe-only")), TextEncoding::UTF8_NO_BOM);
	EXPECT_EQ(Unicode::GetTextEncoding(path("be.txt")), TextEncoding::UTF16BE);
	EXPECT_EQ(Unicode::GetTextEncoding(path("missing")), TextEncoding::UTF8_NO_BOM);
	EXPECT_EQ(Unicode::GetBOMSize(TextEncoding::UTF8_WITH_BOM), 3);
	EXPECT_EQ(Unicode::GetBOMSize(TextEncoding::UTF16BE), 2);
	EXPECT_EQ(Unicode::GetBOMSize(TextEncoding::Unknown), 0);

	TextReader detected{ path("bom.txt") };
	EXPECT_EQ(detected.encoding(), TextEncoding::UTF8_WITH_BOM);
	EXPECT_EQ(detected.readChar(), U'h');
	EXPECT_EQ(detected.path(), path("bom.txt"));
	TextReader given{ path("bom.txt"), TextEncoding::UTF8_NO_BOM };
	// This encoding has a mark length of 0, so nothing is skipped and the mark is read as a
	// character.
	EXPECT_EQ(given.readChar(), U'\uFEFF');
	// A given encoding is trusted: its mark length is skipped even without a mark.
	TextReader trusted{ path("ff-fe-only"), TextEncoding::UTF8_WITH_BOM };
	// Skipping the 3 bytes of a UTF-8 mark passes the end of this 2-byte file, which reads as
	// empty text.
	EXPECT_EQ(trusted.readAll(), U"");

	TextReader resource{ U"/fstest/SUB/deep.txt" };
	EXPECT_EQ(resource.path(), U"/fstest/SUB/deep.txt");
	EXPECT_EQ(resource.readAll(), U"deep file\n");
	resource.close();
	EXPECT_FALSE(resource.isOpen());
	EXPECT_EQ(resource.encoding(), TextEncoding::UTF8_NO_BOM);
	EXPECT_FALSE(TextReader{ path("missing") }.isOpen());
	EXPECT_FALSE(TextReader{ std::unique_ptr<IReader>{} }.isOpen());
}

TEST(TextReading, LinesCarriageReturnsAndNul)
{
	const std::string text = "a\r\nb";
	TextReader reader{ std::make_unique<MemoryViewReader>(text.data(), int64(text.size())) };
	EXPECT_EQ(reader.readLine(), U"a");
	// A last line without a line feed still counts as a line.
	EXPECT_EQ(reader.readLine(), U"b");
	EXPECT_EQ(reader.readLine(), none);

	const std::string lf = "\n";
	TextReader single{ std::make_unique<MemoryViewReader>(lf.data(), 1) };
	// An empty line is an empty string, distinct from the `none` at the end.
	EXPECT_EQ(single.readLine(), U"");
	EXPECT_EQ(single.readLine(), none);

	const std::string withNul = "x\ry\0z\r\n"s;
	TextReader nul{ std::make_unique<MemoryViewReader>(withNul.data(), int64(withNul.size())) };
	String out = U"old";
	// readAll stops at a NUL and consumes it, so the next call goes on behind it: "xy", then
	// "z\n", then false with `out` emptied.
	EXPECT_TRUE(nul.readAll(out));
	EXPECT_EQ(out, U"xy");
	EXPECT_TRUE(nul.readAll(out));
	EXPECT_EQ(out, U"z\n");
	EXPECT_FALSE(nul.readAll(out));
	EXPECT_EQ(out, U"");
	char32 ch = U'q';
	EXPECT_FALSE(nul.readChar(ch));
	EXPECT_EQ(ch, 0);

	const std::string chars = "\r\ra\0b"s;
	TextReader each{ std::make_unique<MemoryViewReader>(chars.data(), int64(chars.size())) };
	EXPECT_EQ(each.readChar(), U'a');
	// `none` stands for a NUL as well as for the end, so reading can continue after it.
	EXPECT_EQ(each.readChar(), none);
	EXPECT_EQ(each.readChar(), U'b');
	EXPECT_EQ(each.readChar(), none);
}

TEST(TextReading, InvalidBytesAndBrokenUnits)
{
	struct Case
	{
		const char* name;
		std::string bytes;
		TextEncoding encoding;
		String expected;
	};
	// Some literals are split because a hex escape swallows every hex digit after it: "\xFFabc"
	// would be a single escape. In UTF-8 each byte of a broken sequence gives its own U+FFFD, so
	// E3 81 gives two. In UTF-16 a high unit without its partner gives one U+FFFD and the unit
	// after it is kept, while a lone low unit passes unchanged.
	const Case cases[] = {
		{ "invalid byte keeps the letters",
			"\xFF"
			"abc",
			TextEncoding::UTF8_NO_BOM, U"\uFFFDabc" },
		{ "truncated last sequence", "a\xE3\x81", TextEncoding::UTF8_NO_BOM, U"a\uFFFD\uFFFD" },
		{ "overlong", "\xC0\x80x", TextEncoding::UTF8_NO_BOM, U"\uFFFD\uFFFDx" },
		{ "encoded surrogate passes", "\xED\xA0\x80", TextEncoding::UTF8_NO_BOM, String{ char32(0xD800) } },
		{ "utf-16le pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, TextEncoding::UTF16LE, U"\U0001F600" },
		{ "high then letter",
			"\xFF\xFE\x3D\xD8"
			"A\0"s,
			TextEncoding::UTF16LE, U"\uFFFDA" },
		{ "high at the end",
			"\xFF\xFE"
			"A\0\x3D\xD8"s,
			TextEncoding::UTF16LE, U"A\uFFFD" },
		{ "high then odd byte", "\xFE\xFF\xD8\x3D\x41"s, TextEncoding::UTF16BE, U"\uFFFD" },
		{ "lone low passes", "\xFE\xFF\xDE\x00\x00\x41"s, TextEncoding::UTF16BE, String{ char32(0xDE00), U'A' } },
		{ "odd final byte ends",
			"\xFF\xFE"
			"A\0B"s,
			TextEncoding::UTF16LE, U"A" },
		{ "cr dropped in utf-16", "\xFE\xFF\x00\x0D\x00\x0A"s, TextEncoding::UTF16BE, U"\n" },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(ReadAllOf(c.bytes), c.expected) << c.name;
	}
}

TEST(TextReading, Utf16AgainstIconv)
{
	const std::string utf8 = "ASCII \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80 end\n";
	const String expected = S(utf8);
	for (const auto& [name, bom] : { std::pair{ "UTF-16LE", "\xFF\xFE"s }, std::pair{ "UTF-16BE", "\xFE\xFF"s } })
	{
		EXPECT_EQ(ReadAllOf(bom + Iconv(utf8, name, "UTF-8")), expected) << name;
	}
	test::TempFolder temp;
	for (const auto& [name, encoding] :
		{ std::pair{ "UTF-16LE", TextEncoding::UTF16LE }, std::pair{ "UTF-16BE", TextEncoding::UTF16BE } })
	{
		{
			TextWriter writer{ S(temp / "out"), encoding };
			// No line feed here, since the writer would turn it into CR LF and the text would no
			// longer match.
			writer.write(U"ASCII \u65e5\u672c\u8a9e \U0001F600 end");
		}
		const std::string written = test::ReadFile(temp / "out");
		EXPECT_EQ(
			Iconv(written.substr(2), "UTF-8", name), "ASCII \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80 end")
			<< name;
	}
}

// UTF-8 readAll is DecodeUTF8 of the bytes, with U+000D removed and cut at the first U+0000, and readChar by
// readChar gives the same; inputs long enough to cross the reader's chunks are among them.
TEST(TextReading, RandomBytesKeepTheDecodingInvariant)
{
	// The fixed seed repeats the same inputs on each run, so a round number in a failure is enough
	// to find its bytes again.
	std::mt19937 random{ 1234 };
	const unsigned char pool[] = { 0x00, 0x0A, 0x0D, 'a', 'Z', 0x7F, 0x80, 0x8F, 0xBF, 0xC2, 0xC3, 0xDF, 0xE0, 0xE3,
		0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0x9F, 0x98, 0xA0, 0xFF };
	for (int round = 0; round < 10000; ++round)
	{
		// Rounds 0, 500, 1000 and so on take 70000 to 139999 bytes, the others 0 to 23.
		const std::size_t length = (round % 500 == 0) ? 70000 + random() % 70000 : random() % 24;
		std::string bytes(length, '\0');
		for (char& b : bytes)
		{
			// Three bytes in four come from the pool, which is rich in lead and continuation
			// bytes, so that valid and nearly valid sequences turn up often.
			b = char((random() % 4 == 0) ? random() % 256 : pool[random() % sizeof(pool)]);
		}
		String expected = TextCodec::DecodeUTF8(bytes);
		if (const std::size_t nul = expected.indexOf(U'\0'); nul != String::npos)
		{
			expected.resize(nul);
		}
		expected.remove(U'\r');
		ASSERT_EQ(ReadAllOf(bytes, TextEncoding::UTF8_NO_BOM), expected) << "round " << round;

		if (length < 100)
		{
			TextReader reader{ std::make_unique<MemoryViewReader>(bytes.data(), int64(bytes.size())),
				TextEncoding::UTF8_NO_BOM };
			String each;
			// The loop ends at a NUL just as at the end, which matches the cut made in `expected`.
			while (const auto ch = reader.readChar())
			{
				each.push_back(*ch);
			}
			ASSERT_EQ(each, expected) << "round " << round;
		}
		// UTF-16 of the same bytes never fails or loops.
		(void)ReadAllOf(bytes, TextEncoding::UTF16LE);
	}
}
