#pragma once
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class IReader;

	/// The encodings of text files, told apart by their byte order mark.
	enum class TextEncoding : uint8
	{
		/// No mark; read and written as UTF-8.
		Unknown = 0,
		UTF8_NO_BOM = 1,
		/// EF BB BF
		UTF8_WITH_BOM = 2,
		/// FF FE
		UTF16LE = 3,
		/// FE FF
		UTF16BE = 4,
		Default = UTF8_NO_BOM,
	};

	namespace Unicode
	{
		/// The encoding told by the first 3 bytes of a file or embedded resource; UTF8_NO_BOM when it does not
		/// open or is shorter than 3 bytes.
		[[nodiscard]] TextEncoding GetTextEncoding(StringView path);

		/// The same probe at a reader's position, without moving it.
		[[nodiscard]] TextEncoding GetTextEncoding(IReader& reader);

		/// 3 for UTF8_WITH_BOM, 2 for UTF16LE and UTF16BE, else 0.
		[[nodiscard]] int32 GetBOMSize(TextEncoding encoding) noexcept;
	}
}
