// TextReader's shared detail: the code points of any IReader (a BinaryReader for a path), in the encoding its byte
// order mark tells or the one given. Chunks are peeked and only the bytes of the code points handed on are consumed,
// so readChar, readLine and readAll can follow one another and the position always lies between two code points.
// INI, JSON, the shader loaders, the scripts' text files and the script builder read through it. The detail takes
// no lock: one thread at a time.
#include "engine/fs/TextReader.hpp"
#include <vector>
#include "engine/fs/BinaryReader.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	namespace
	{
		constexpr char32 Replacement = U'\uFFFD';

		enum class Step
		{
			Continue,
			Stop,
		};
	}

	struct TextReader::TextReaderDetail
	{
		std::unique_ptr<IReader> reader;
		String path;
		TextEncoding encoding = TextEncoding::UTF8_NO_BOM;
		bool isOpen = false;
		std::vector<unsigned char> chunk;

		void close()
		{
			reader.reset();
			path.clear();
			encoding = TextEncoding::UTF8_NO_BOM;
			isOpen = false;
		}

		bool take(std::unique_ptr<IReader>&& opened, String&& openedPath, const Optional<TextEncoding>& given)
		{
			reader = std::move(opened);
			path = std::move(openedPath);
			encoding = given ? *given : Unicode::GetTextEncoding(*reader);
			isOpen = true;
			reader->skip(Unicode::GetBOMSize(encoding));
			return true;
		}

		// Decodes code points from the reader and hands them to `sink` until it says Stop (true) or the text
		// ends (false). Exactly the bytes of the code points handed over are consumed. Chunks are peeked so that
		// a sequence is never split: a chunk that is not the last keeps at least 4 bytes ahead of the decoder.
		template <class Sink>
		bool decode(const int64 chunkSize, Sink&& sink)
		{
			if (!isOpen)
			{
				return false;
			}
			chunk.resize(std::size_t(chunkSize));
			const bool utf16 = (encoding == TextEncoding::UTF16LE || encoding == TextEncoding::UTF16BE);
			const bool bigEndian = (encoding == TextEncoding::UTF16BE);
			for (;;)
			{
				const unsigned char* bytes = chunk.data();
				const int64 count = reader->peek(chunk.data(), chunkSize);
				if (count <= 0)
				{
					return false;
				}
				const bool last = (reader->getPos() + count >= reader->size());
				int64 i = 0;
				if (utf16)
				{
					const auto unitAt = [&](int64 at) -> char32 {
						return bigEndian ? char32((bytes[at] << 8) | bytes[at + 1])
										 : char32(bytes[at] | (bytes[at + 1] << 8));
					};
					while (count - i >= 4 || (last && count - i >= 2))
					{
						const char32 unit = unitAt(i);
						char32 codePoint = unit;
						int64 length = 2;
						if (0xD800 <= unit && unit <= 0xDBFF)
						{
							// A high surrogate needs a low one next; otherwise U+FFFD, and the next unit is read again.
							const char32 next = (count - i >= 4) ? unitAt(i + 2) : 0;
							if (0xDC00 <= next && next <= 0xDFFF)
							{
								codePoint = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
								length = 4;
							}
							else
							{
								codePoint = Replacement;
							}
						}
						i += length;
						if (sink(codePoint) == Step::Stop)
						{
							reader->skip(i);
							return true;
						}
					}
					reader->skip(i);
					if (last)
					{
						// Nothing, or an odd final byte that ends the text.
						return false;
					}
					continue;
				}

				while (i < count && (last || count - i >= 4))
				{
					const auto sequence =
						TextCodec::DecodeUTF8Sequence(reinterpret_cast<const char*>(bytes + i), std::size_t(count - i));
					i += sequence.isValid() ? sequence.length : 1;
					if (sink(sequence.isValid() ? sequence.codePoint : Replacement) == Step::Stop)
					{
						reader->skip(i);
						return true;
					}
				}
				reader->skip(i);
			}
		}
	};

	TextReader::TextReader()
		: m_detail{ std::make_shared<TextReaderDetail>() }
	{}

	TextReader::TextReader(const StringView path, const Optional<TextEncoding>& encoding)
		: TextReader()
	{
		open(path, encoding);
	}

	TextReader::TextReader(std::unique_ptr<IReader>&& reader, const Optional<TextEncoding>& encoding)
		: TextReader()
	{
		open(std::move(reader), encoding);
	}

	TextReader::~TextReader() = default;

	bool TextReader::open(const StringView path, const Optional<TextEncoding>& encoding)
	{
		m_detail->close();
		auto reader = std::make_unique<BinaryReader>(path);
		if (!reader->isOpen())
		{
			return false;
		}
		String fullPath = reader->path();
		return m_detail->take(std::move(reader), std::move(fullPath), encoding);
	}

	bool TextReader::open(std::unique_ptr<IReader>&& reader, const Optional<TextEncoding>& encoding)
	{
		m_detail->close();
		if (!reader || !reader->isOpen())
		{
			return false;
		}
		return m_detail->take(std::move(reader), String{}, encoding);
	}

	void TextReader::close()
	{
		m_detail->close();
	}

	bool TextReader::isOpen() const noexcept
	{
		return m_detail->isOpen;
	}

	TextEncoding TextReader::encoding() const noexcept
	{
		return m_detail->encoding;
	}

	const String& TextReader::path() const noexcept
	{
		return m_detail->path;
	}

	Optional<char32> TextReader::readChar()
	{
		char32 result = 0;
		const bool stopped = m_detail->decode(8, [&](const char32 ch) {
			if (ch == U'\r')
			{
				return Step::Continue;
			}
			result = ch;
			return Step::Stop;
		});
		if (!stopped || result == 0)
		{
			return none;
		}
		return result;
	}

	bool TextReader::readChar(char32& ch)
	{
		const auto result = readChar();
		ch = result.value_or(0);
		return result.has_value();
	}

	Optional<String> TextReader::readLine()
	{
		String line;
		if (readLine(line))
		{
			return line;
		}
		return none;
	}

	bool TextReader::readLine(String& line)
	{
		line.clear();
		const bool ended = m_detail->decode(1024, [&](const char32 ch) {
			if (ch == U'\n' || ch == 0)
			{
				return Step::Stop;
			}
			if (ch != U'\r')
			{
				line.push_back(ch);
			}
			return Step::Continue;
		});
		return ended || !line.empty();
	}

	String TextReader::readAll()
	{
		String text;
		readAll(text);
		return text;
	}

	bool TextReader::readAll(String& text)
	{
		text.clear();
		const bool stoppedAtNul = m_detail->decode(64 * 1024, [&](const char32 ch) {
			if (ch == 0)
			{
				return Step::Stop;
			}
			if (ch != U'\r')
			{
				text.push_back(ch);
			}
			return Step::Continue;
		});
		return stoppedAtNul || !text.empty();
	}
}
