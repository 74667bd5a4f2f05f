/*
 * Decides whether a path names a usable script and hands its raw contents to the caller. File
 * status is checked first, then the file is read whole, then its encoding is tested. A byte-order
 * mark selects the UTF-8 or UTF-16 test; without one the bytes must be UTF-8. A returned string is
 * the reason for refusal, and nullopt means accepted.
 */
#include "ScriptFileCheck.hpp"
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace scriptrun
{
	namespace
	{
		/// Whole UTF-8 sequences only: no stray continuation byte, no overlong form, no surrogate, nothing past
		/// U+10FFFF; and no NUL, which no script text holds.
		[[nodiscard]] bool IsUTF8Text(const std::string_view bytes)
		{
			for (std::size_t i = 0; i < bytes.size();)
			{
				const auto lead = static_cast<unsigned char>(bytes[i]);
				if (lead == 0)
				{
					return false;
				}
				if (lead < 0x80)
				{
					++i;
					continue;
				}
				std::size_t length = 0;
				char32_t code = 0;
				if ((lead & 0xE0) == 0xC0)
				{
					length = 2;
					code = lead & 0x1F;
				}
				else if ((lead & 0xF0) == 0xE0)
				{
					length = 3;
					code = lead & 0x0F;
				}
				else if ((lead & 0xF8) == 0xF0)
				{
					length = 4;
					code = lead & 0x07;
				}
				else
				{
					return false;
				}
				// A sequence cut off by the end of the text stops here, which keeps bytes[i + k]
				// below in range.
				if (bytes.size() - i < length)
				{
					return false;
				}
				for (std::size_t k = 1; k < length; ++k)
				{
					const auto next = static_cast<unsigned char>(bytes[i + k]);
					if ((next & 0xC0) != 0x80)
					{
						return false;
					}
					// Each continuation byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
					code = (code << 6) | (next & 0x3F);
				}
				// Indexed by length, so slots 0 and 1 are padding. C0 80 decodes to 0, below 0x80,
				// and is refused as overlong.
				constexpr char32_t Smallest[5] = { 0, 0, 0x80, 0x800, 0x10000 };
				if ((code < Smallest[length]) || (code > 0x10FFFF) || ((code >= 0xD800) && (code <= 0xDFFF)))
				{
					return false;
				}
				i += length;
			}
			return true;
		}

		/// UTF-16 by its mark, in whole code units; only a NUL unit makes it binary.
		[[nodiscard]] bool IsUTF16Text(const std::string_view bytes)
		{
			if ((bytes.size() % 2) != 0)
			{
				return false;
			}
			// Starts past the two-byte mark. A zero unit looks the same in either byte order.
			for (std::size_t i = 2; i < bytes.size(); i += 2)
			{
				if ((bytes[i] == 0) && (bytes[i + 1] == 0))
				{
					return false;
				}
			}
			return true;
		}
	}

	std::optional<std::string> CheckScriptFile(const std::string& path, std::string& bytes)
	{
		namespace fs = std::filesystem;
		std::error_code error;
		const fs::file_status status = fs::status(path, error);
		// Tested before error, which a missing file can set too.
		if (status.type() == fs::file_type::not_found)
		{
			return "no such file";
		}
		if (error)
		{
			return error.message();
		}
		if (status.type() == fs::file_type::directory)
		{
			return "is a directory";
		}
		if (status.type() != fs::file_type::regular)
		{
			return "is not a regular file";
		}

		std::ifstream file{ path, std::ios::binary };
		if (!file)
		{
			return std::strerror(errno);
		}
		// Replaces the caller's contents even when a later check refuses the file.
		bytes.assign(std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{});
		if (file.bad())
		{
			return "cannot be read";
		}
		if (bytes.empty())
		{
			return "is empty";
		}

		const std::string_view view{ bytes };
		bool text = false;
		if (view.starts_with("\xEF\xBB\xBF"))
		{
			// The mark is skipped for the check only; bytes keeps it.
			text = IsUTF8Text(view.substr(3));
		}
		else if (view.starts_with("\xFF\xFE") || view.starts_with("\xFE\xFF"))
		{
			text = IsUTF16Text(view);
		}
		else
		{
			text = IsUTF8Text(view);
		}
		if (!text)
		{
			return "is not a text file";
		}
		return std::nullopt;
	}
}
