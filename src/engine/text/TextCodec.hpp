#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class String;

	/// Conversions between the engine's UTF-32 text and UTF-8, UTF-16 and the narrow system code page.
	/// Every invalid input unit becomes U+FFFD; nothing here fails for bad data. Each conversion counts the exact
	/// length of its result first and allocates it once.
	namespace TextCodec
	{
		/// One decoded UTF-8 sequence: the code point and the bytes it took (1-4), or length 0 for an invalid
		/// sequence (then the code point is U+FFFD and the caller skips one byte).
		struct UTF8Sequence
		{
			char32 codePoint;
			uint32 length;

			[[nodiscard]] constexpr bool isValid() const noexcept { return length != 0; }
		};

		/// Decodes the sequence at `bytes`, reading at most `remaining` (> 0) bytes.
		[[nodiscard]] UTF8Sequence DecodeUTF8Sequence(const char* bytes, std::size_t remaining) noexcept;

		/// Writes the 1-4 UTF-8 bytes of `codePoint` at `output` and advances it; above U+10FFFF writes U+FFFD.
		void AppendUTF8(char*& output, char32 codePoint) noexcept;

		[[nodiscard]] String DecodeUTF8(std::string_view utf8);
		[[nodiscard]] std::string EncodeUTF8(StringView text);
		[[nodiscard]] std::u16string UTF8ToUTF16(std::string_view utf8);
		[[nodiscard]] String FromUTF16(std::u16string_view utf16);
		[[nodiscard]] std::u16string ToUTF16(StringView text);

		/// The narrow system code page is UTF-8 here: the text goes through UTF-16 as on the wide platform path
		/// (adjacent surrogate code points pair up, a lone one becomes U+FFFD), so the result is always valid UTF-8.
		[[nodiscard]] std::string ToANSI(StringView text);
		[[nodiscard]] String FromANSI(std::string_view ansi);

		/// Each byte becomes the code point of its value.
		[[nodiscard]] String FromASCII(std::string_view ascii);
	}
}
