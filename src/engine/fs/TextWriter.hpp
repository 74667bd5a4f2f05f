#pragma once
#include <memory>
#include <string_view>
#include "engine/fs/OpenMode.hpp"
#include "engine/fs/TextEncoding.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class TextWriterBuffer;

	/// Writes text to a file in one of the four encodings. Every line feed reaches the file as CR LF (unless a
	/// CR came right before it in the same call); a byte order mark is written only into an empty file.
	/// Copies share one writer; the last copy closes the file.
	class TextWriter
	{
	public:
		struct TextWriterDetail;

		/// A closed writer.
		TextWriter();

		explicit TextWriter(
			StringView path, OpenMode openMode = OpenMode::Trunc, TextEncoding encoding = TextEncoding::UTF8_WITH_BOM);

		TextWriter(StringView path, TextEncoding encoding);

		~TextWriter();

		/// With `Append` the file's own mark decides the encoding (none, or a missing file: UTF-8 without mark).
		bool open(
			StringView path, OpenMode openMode = OpenMode::Trunc, TextEncoding encoding = TextEncoding::UTF8_WITH_BOM);

		bool open(StringView path, TextEncoding encoding);

		/// Flushes and closes; true when every byte reached the file, false when no file was open.
		bool close();

		/// Empties the file and writes the mark of the encoding again.
		void clear();

		[[nodiscard]] bool isOpen() const noexcept;

		[[nodiscard]] TextEncoding encoding() const noexcept;

		/// The full path of the open file.
		[[nodiscard]] const String& path() const noexcept;

		void write(StringView text);
		void write(char32 ch);
		/// UTF-8 bytes.
		void write(std::string_view utf8);

		void writeln(StringView text);
		void writeln(char32 ch);
		void writeln(std::string_view utf8);

		/// Starts a line built from formatted values; the line is written when the chain ends:
		/// `writer << 1 << U" x"` writes "1 x" and one line end.
		template <class Type>
		TextWriterBuffer operator<<(const Type& value);

	private:
		std::shared_ptr<TextWriterDetail> m_detail;
	};

	/// The pending line of a `writer << ...` chain. It holds its own handle to the writer, so a stored buffer
	/// still writes after the writer's other handles are gone.
	class TextWriterBuffer
	{
	public:
		explicit TextWriterBuffer(const TextWriter& writer);

		TextWriterBuffer(TextWriterBuffer&& other) noexcept;

		TextWriterBuffer(const TextWriterBuffer&) = delete;
		TextWriterBuffer& operator=(const TextWriterBuffer&) = delete;
		TextWriterBuffer& operator=(TextWriterBuffer&&) = delete;

		/// Writes the line when this buffer owns it.
		~TextWriterBuffer();

		template <class Type>
		TextWriterBuffer& operator<<(const Type& value) &
		{
			FormatValueInto(formatBuffer, value);
			return *this;
		}

		template <class Type>
		TextWriterBuffer&& operator<<(const Type& value) &&
		{
			FormatValueInto(formatBuffer, value);
			return std::move(*this);
		}

		FormatBuffer formatBuffer;

	private:
		TextWriter m_writer;
		bool m_ownsLine = true;
	};

	template <class Type>
	TextWriterBuffer TextWriter::operator<<(const Type& value)
	{
		TextWriterBuffer buffer{ *this };
		buffer << value;
		return buffer;
	}
}
