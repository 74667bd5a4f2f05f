#pragma once
#include <memory>
#include "engine/core/Optional.hpp"
#include "engine/fs/TextEncoding.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class IReader;

	/// Reads a text file or embedded resource as code points, in the encoding its byte order mark tells (or
	/// the one given). Every U+000D is dropped; U+0000 ends a line or a readAll. An invalid UTF-8 byte gives one
	/// U+FFFD and consumes only itself. Copies share one reader.
	class TextReader
	{
	public:
		struct TextReaderDetail;

		/// A closed reader.
		TextReader();

		/// Opens `path`; test isOpen().
		explicit TextReader(StringView path, const Optional<TextEncoding>& encoding = none);

		/// Takes over an open reader.
		explicit TextReader(std::unique_ptr<IReader>&& reader, const Optional<TextEncoding>& encoding = none);

		~TextReader();

		/// Closes what is open, then opens `path`; without an encoding it is detected. The byte order mark of the
		/// encoding is skipped, whether the file has one or not.
		bool open(StringView path, const Optional<TextEncoding>& encoding = none);

		/// Takes over an open reader (the path stays empty); a null or closed reader gives false.
		bool open(std::unique_ptr<IReader>&& reader, const Optional<TextEncoding>& encoding = none);

		void close();

		[[nodiscard]] bool isOpen() const noexcept;

		[[nodiscard]] TextEncoding encoding() const noexcept;

		/// The full path, the resource path unchanged, or "" for a handed-over reader.
		[[nodiscard]] const String& path() const noexcept;

		/// The next code point; none at U+0000 or at the end.
		[[nodiscard]] Optional<char32> readChar();
		bool readChar(char32& ch);

		/// The text up to the next U+000A or U+0000 (not included); none at the end when nothing was read.
		[[nodiscard]] Optional<String> readLine();
		bool readLine(String& line);

		/// Everything up to the end or a U+0000 (consumed, not included).
		[[nodiscard]] String readAll();
		/// True when a U+0000 stopped it, otherwise whether any text was read.
		bool readAll(String& text);

	private:
		std::shared_ptr<TextReaderDetail> m_detail;
	};
}
