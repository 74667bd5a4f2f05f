// TextWriter's shared detail over a BinaryWriter, and detail::TextFileBytes, the bytes SaveTextFile writes: both
// encode with EncodeInto, so a saved file and a written one encode text alike. Each write encodes its text into one
// scratch string and hands it over in one write, every line feed made CR LF unless a CR came right before it in the
// same call. The scripts' text files, the license page and SaveTextFile's in-place write of a device go through it.
#include "engine/fs/TextWriter.hpp"
#include <filesystem>
#include <string>
#include "engine/fs/BinaryWriter.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/detail/TextFileBytes.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	namespace
	{
		void AppendUnit16(std::string& out, const char32 unit, const bool bigEndian)
		{
			const char high = char((unit >> 8) & 0xFF);
			const char low = char(unit & 0xFF);
			if (bigEndian)
			{
				out.push_back(high);
				out.push_back(low);
			}
			else
			{
				out.push_back(low);
				out.push_back(high);
			}
		}

		[[nodiscard]] bool IsUTF16(const TextEncoding encoding) noexcept
		{
			return encoding == TextEncoding::UTF16LE || encoding == TextEncoding::UTF16BE;
		}

		// The bytes of `units` (code points or UTF-16 units) in the encoding, a line feed not right after a CR
		// becoming CR LF. The memory of the previous unit lasts one call and ends at a multi-unit code point.
		template <class Units>
		void EncodeInto(std::string& out, const Units& units, const TextEncoding encoding)
		{
			const bool utf16 = IsUTF16(encoding);
			const bool bigEndian = (encoding == TextEncoding::UTF16BE);
			bool afterCR = false;
			for (const auto unit : units)
			{
				const char32 ch = char32(unit);
				if (ch == U'\n' && !afterCR)
				{
					if (utf16)
					{
						AppendUnit16(out, U'\r', bigEndian);
					}
					else
					{
						out.push_back('\r');
					}
				}
				afterCR = (ch == U'\r');
				if (!utf16)
				{
					char bytes[4];
					char* end = bytes;
					TextCodec::AppendUTF8(end, ch);
					out.append(bytes, end);
				}
				else if (0x10000 <= ch && ch <= 0x10FFFF)
				{
					AppendUnit16(out, 0xD800 + ((ch - 0x10000) >> 10), bigEndian);
					AppendUnit16(out, 0xDC00 + (ch & 0x3FF), bigEndian);
					afterCR = false;
				}
				else
				{
					AppendUnit16(out, (ch > 0x10FFFF) ? char32(0xFFFD) : ch, bigEndian);
				}
			}
		}

		[[nodiscard]] std::string_view BOM(const TextEncoding encoding) noexcept
		{
			switch (encoding)
			{
			case TextEncoding::UTF8_WITH_BOM:
				return "\xEF\xBB\xBF";
			case TextEncoding::UTF16LE:
				return "\xFF\xFE";
			case TextEncoding::UTF16BE:
				return "\xFE\xFF";
			default:
				return {};
			}
		}

		[[nodiscard]] std::string_view LineEnd(const TextEncoding encoding) noexcept
		{
			using namespace std::string_view_literals;
			switch (encoding)
			{
			case TextEncoding::UTF16LE:
				return "\r\0\n\0"sv;
			case TextEncoding::UTF16BE:
				return "\0\r\0\n"sv;
			default:
				return "\r\n"sv;
			}
		}
	}

	std::string detail::TextFileBytes(const StringView text, const TextEncoding encoding)
	{
		std::string bytes{ BOM(encoding) };
		EncodeInto(bytes, text, encoding);
		return bytes;
	}

	struct TextWriter::TextWriterDetail
	{
		BinaryWriter writer;
		TextEncoding encoding = TextEncoding::UTF8_NO_BOM;
		// Reused between calls: one encoded text (and its line end) goes to the byte writer in one write.
		std::string scratch;

		void put(const std::string_view bytes)
		{
			if (!bytes.empty())
			{
				writer.write(bytes.data(), int64(bytes.size()));
			}
		}

		void writeMarkIntoEmptyFile()
		{
			if (writer.size() == 0)
			{
				put(BOM(encoding));
			}
		}
	};

	TextWriter::TextWriter()
		: m_detail{ std::make_shared<TextWriterDetail>() }
	{}

	TextWriter::TextWriter(const StringView path, const OpenMode openMode, const TextEncoding encoding)
		: TextWriter()
	{
		open(path, openMode, encoding);
	}

	TextWriter::TextWriter(const StringView path, const TextEncoding encoding)
		: TextWriter(path, OpenMode::Trunc, encoding)
	{}

	TextWriter::~TextWriter() = default;

	bool TextWriter::open(const StringView path, const OpenMode openMode, const TextEncoding encoding)
	{
		TextWriterDetail& d = *m_detail;
		d.writer.close();
		d.encoding = TextEncoding::UTF8_NO_BOM;
		TextEncoding chosen = encoding;
		if (openMode == OpenMode::Append)
		{
			chosen = TextEncoding::UTF8_NO_BOM;
			try
			{
				// Probe only a file that is there, so a new file does not log a failed open.
				if (FileSystem::IsFile(path))
				{
					chosen = Unicode::GetTextEncoding(path);
				}
			}
			catch (const std::filesystem::filesystem_error&)
			{}
		}
		if (!d.writer.open(path, openMode))
		{
			return false;
		}
		d.encoding = chosen;
		d.writeMarkIntoEmptyFile();
		return true;
	}

	bool TextWriter::open(const StringView path, const TextEncoding encoding)
	{
		return open(path, OpenMode::Trunc, encoding);
	}

	bool TextWriter::close()
	{
		m_detail->encoding = TextEncoding::UTF8_NO_BOM;
		return m_detail->writer.close();
	}

	void TextWriter::clear()
	{
		if (m_detail->writer.isOpen())
		{
			m_detail->writer.clear();
			m_detail->writeMarkIntoEmptyFile();
		}
	}

	bool TextWriter::isOpen() const noexcept
	{
		return m_detail->writer.isOpen();
	}

	TextEncoding TextWriter::encoding() const noexcept
	{
		return m_detail->encoding;
	}

	const String& TextWriter::path() const noexcept
	{
		return m_detail->writer.path();
	}

	void TextWriter::write(const StringView text)
	{
		if (isOpen())
		{
			TextWriterDetail& d = *m_detail;
			d.scratch.clear();
			EncodeInto(d.scratch, text, d.encoding);
			d.put(d.scratch);
		}
	}

	void TextWriter::write(const char32 ch)
	{
		write(StringView{ &ch, 1 });
	}

	void TextWriter::write(const std::string_view utf8)
	{
		if (!isOpen())
		{
			return;
		}
		TextWriterDetail& d = *m_detail;
		d.scratch.clear();
		if (IsUTF16(d.encoding))
		{
			EncodeInto(d.scratch, TextCodec::UTF8ToUTF16(utf8), d.encoding);
		}
		else
		{
			for (std::size_t i = 0; i < utf8.size(); ++i)
			{
				if (utf8[i] == '\n' && (i == 0 || utf8[i - 1] != '\r'))
				{
					d.scratch.push_back('\r');
				}
				d.scratch.push_back(utf8[i]);
			}
		}
		d.put(d.scratch);
	}

	void TextWriter::writeln(const StringView text)
	{
		if (isOpen())
		{
			TextWriterDetail& d = *m_detail;
			d.scratch.clear();
			EncodeInto(d.scratch, text, d.encoding);
			d.scratch.append(LineEnd(d.encoding));
			d.put(d.scratch);
		}
	}

	void TextWriter::writeln(const char32 ch)
	{
		writeln(StringView{ &ch, 1 });
	}

	void TextWriter::writeln(const std::string_view utf8)
	{
		write(utf8);
		if (isOpen())
		{
			m_detail->put(LineEnd(m_detail->encoding));
		}
	}

	TextWriterBuffer::TextWriterBuffer(const TextWriter& writer)
		: m_writer{ writer }
	{}

	TextWriterBuffer::TextWriterBuffer(TextWriterBuffer&& other) noexcept
		: formatBuffer{ std::move(other.formatBuffer) },
		  m_writer{ other.m_writer },
		  m_ownsLine{ std::exchange(other.m_ownsLine, false) }
	{}

	TextWriterBuffer::~TextWriterBuffer()
	{
		if (m_ownsLine)
		{
			m_writer.writeln(formatBuffer.text);
		}
	}
}
