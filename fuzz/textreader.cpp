// replay-area: fs
// TextReader over the input as a memory file: detected, then each encoding given, read by characters, by lines and
// whole. The three ways agree.
#include <memory>
#include "FuzzTarget.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/fs/TextReader.hpp"

namespace
{
	std::unique_ptr<vlk::IReader> MemoryFile(const std::uint8_t* data, const std::size_t size)
	{
		static const std::uint8_t empty = 0;
		return std::make_unique<vlk::MemoryViewReader>(data ? data : &empty, static_cast<vlk::int64>(size));
	}
}

VELKOR_FUZZ_TARGET(textreader)
{
	using namespace vlk;
	const Optional<TextEncoding> encodings[] = { none, TextEncoding::UTF8_NO_BOM, TextEncoding::UTF8_WITH_BOM,
		TextEncoding::UTF16LE, TextEncoding::UTF16BE, TextEncoding::Unknown };
	for (const Optional<TextEncoding>& encoding : encodings)
	{
		TextReader whole{ MemoryFile(data, size), encoding };
		VELKOR_FUZZ_CHECK(whole.isOpen());
		const String all = whole.readAll();
		VELKOR_FUZZ_CHECK(all.size() <= size);
		for (const char32 c : all)
		{
			VELKOR_FUZZ_CHECK((c != U'\r') && (c != U'\0'));
		}

		// Up to the first U+0000 the characters are the text of readAll.
		TextReader chars{ MemoryFile(data, size), encoding };
		String byChar;
		char32 c = 0;
		while (chars.readChar(c))
		{
			byChar.push_back(c);
		}
		VELKOR_FUZZ_CHECK(byChar == all);

		TextReader lines{ MemoryFile(data, size), encoding };
		String joined;
		String line;
		bool first = true;
		while (lines.readLine(line))
		{
			if (!first)
			{
				joined.push_back(U'\n');
			}
			joined.append(line);
			first = false;
			VELKOR_FUZZ_CHECK(line.indexOf(U'\n') == String::npos);
		}
		// readAll keeps a final line end that readLine swallows. A U+0000 ends readAll but only a line, so the
		// lines may go on past the text of readAll.
		String trimmed = all;
		if (trimmed.ends_with(U'\n'))
		{
			trimmed.pop_back();
		}
		VELKOR_FUZZ_CHECK(joined.starts_with(trimmed));
	}
}
