/*
 * Tells a text's encoding from the byte order mark at the reader's position and gives the length
 * of that mark. The probe only peeks, so a caller who wants the text must skip GetBOMSize bytes
 * itself.
 */
#include "engine/fs/TextEncoding.hpp"
#include "engine/fs/BinaryReader.hpp"

namespace vlk::Unicode
{
	TextEncoding GetTextEncoding(const StringView path)
	{
		BinaryReader reader{ path };
		return GetTextEncoding(reader);
	}

	TextEncoding GetTextEncoding(IReader& reader)
	{
		if (!reader.isOpen() || reader.size() == 0)
		{
			return TextEncoding::UTF8_NO_BOM;
		}
		unsigned char bytes[3] = {};
		// Three bytes are needed even for the two-byte marks: a file of just FF FE counts as
		// UTF8_NO_BOM.
		if (reader.peek(bytes, 3) < 3)
		{
			return TextEncoding::UTF8_NO_BOM;
		}
		if (bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
		{
			return TextEncoding::UTF8_WITH_BOM;
		}
		if (bytes[0] == 0xFF && bytes[1] == 0xFE)
		{
			return TextEncoding::UTF16LE;
		}
		if (bytes[0] == 0xFE && bytes[1] == 0xFF)
		{
			return TextEncoding::UTF16BE;
		}
		return TextEncoding::UTF8_NO_BOM;
	}

	int32 GetBOMSize(const TextEncoding encoding) noexcept
	{
		switch (encoding)
		{
		case TextEncoding::UTF8_WITH_BOM:
			return 3;
		case TextEncoding::UTF16LE:
		case TextEncoding::UTF16BE:
			return 2;
		default:
			return 0;
		}
	}
}
