// The UTF conversions of TextCodec, used on every text path of the engine (String, the file readers and writers,
// the libraries' texts, the script host) and on any thread: nothing here keeps state. Each conversion walks its input
// twice, once to count the exact length of the result and once to fill it, so it allocates once; an invalid unit
// becomes U+FFFD and nothing fails.
#include <cstring>
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::TextCodec
{
	namespace
	{
		constexpr char32 ReplacementCharacter = 0xFFFD;

		[[nodiscard]] constexpr bool IsContinuation(const unsigned char byte) noexcept
		{
			return (byte & 0xC0) == 0x80;
		}

		[[nodiscard]] constexpr bool IsHighSurrogate(const char32 unit) noexcept
		{
			return (0xD800 <= unit) && (unit <= 0xDBFF);
		}

		[[nodiscard]] constexpr bool IsLowSurrogate(const char32 unit) noexcept
		{
			return (0xDC00 <= unit) && (unit <= 0xDFFF);
		}

		[[nodiscard]] constexpr std::size_t UTF8Length(const char32 codePoint) noexcept
		{
			if (codePoint < 0x80)
			{
				return 1;
			}
			else if (codePoint < 0x800)
			{
				return 2;
			}
			else if ((0x10000 <= codePoint) && (codePoint <= 0x10FFFF))
			{
				return 4;
			}
			return 3; // U+0800-U+FFFF, and U+FFFD for anything above U+10FFFF
		}

		[[nodiscard]] constexpr std::size_t UTF16Length(const char32 codePoint) noexcept
		{
			return ((0x10000 <= codePoint) && (codePoint <= 0x10FFFF)) ? 2 : 1;
		}

		void AppendUTF16(char16_t*& output, const char32 codePoint) noexcept
		{
			if (codePoint <= 0xFFFF)
			{
				*output++ = static_cast<char16_t>(codePoint);
			}
			else if (codePoint <= 0x10FFFF)
			{
				*output++ = static_cast<char16_t>(0xD7C0 + (codePoint >> 10));
				*output++ = static_cast<char16_t>(0xDC00 | (codePoint & 0x3FF));
			}
			else
			{
				*output++ = static_cast<char16_t>(ReplacementCharacter);
			}
		}

		/// One UTF-16 code point at `units` (`remaining` > 0) and the units it took; U+FFFD and 1 when invalid.
		struct UTF16Sequence
		{
			char32 codePoint;
			std::size_t length;
		};

		[[nodiscard]] UTF16Sequence DecodeUTF16Sequence(const char16_t* units, const std::size_t remaining) noexcept
		{
			const char32 unit = units[0];
			if ((unit < 0xD800) || (0xDFFF < unit))
			{
				return { unit, 1 };
			}
			if (IsHighSurrogate(unit) && (remaining >= 2) && IsLowSurrogate(units[1]))
			{
				return { 0x10000 + (((unit - 0xD800) << 10) | (units[1] - 0xDC00u)), 2 };
			}
			return { ReplacementCharacter, 1 };
		}

		[[nodiscard]] inline bool AllASCII(const char* p) noexcept
		{
			uint64 word;
			std::memcpy(&word, p, sizeof(word));
			return (word & 0x8080808080808080ull) == 0;
		}

		/// The length (1-4) of the valid sequence at `s`, or 0; the same rules as DecodeUTF8Sequence without
		/// assembling the code point, for the counting pass.
		[[nodiscard]] inline uint32 SequenceLength(const unsigned char* s, const std::size_t remaining) noexcept
		{
			const unsigned char lead = s[0];
			if (lead < 0x80)
			{
				return 1;
			}
			else if (lead < 0xC2) // continuation bytes, and the over-long leads C0 and C1
			{
				return 0;
			}
			else if (lead < 0xE0)
			{
				return ((remaining >= 2) && IsContinuation(s[1])) ? 2 : 0;
			}
			else if (lead < 0xF0)
			{
				// E0 needs A0-BF next (below is over-long); surrogates (ED A0-BF) are accepted.
				return ((remaining >= 3) && IsContinuation(s[1]) && IsContinuation(s[2]) &&
						   ((lead != 0xE0) || (s[1] >= 0xA0)))
					? 3
					: 0;
			}
			else if (lead < 0xF5)
			{
				// F0 needs 90-BF next (below is over-long), F4 needs 80-8F (above is past U+10FFFF).
				return ((remaining >= 4) && IsContinuation(s[1]) && IsContinuation(s[2]) && IsContinuation(s[3]) &&
						   ((lead != 0xF0) || (s[1] >= 0x90)) && ((lead != 0xF4) || (s[1] < 0x90)))
					? 4
					: 0;
			}
			return 0;
		}

		/// Calls `sink(codePoint)` for each code point of the UTF-8 text, U+FFFD per invalid byte.
		template <class Sink>
		void ForEachUTF8(const std::string_view utf8, Sink&& sink)
		{
			const char* p = utf8.data();
			const char* const end = p + utf8.size();
			while (p != end)
			{
				if (static_cast<unsigned char>(*p) < 0x80)
				{
					sink(static_cast<char32>(*p++));
					continue;
				}
				const UTF8Sequence sequence = DecodeUTF8Sequence(p, static_cast<std::size_t>(end - p));
				sink(sequence.codePoint);
				p += (sequence.length ? sequence.length : 1);
			}
		}

		/// Calls `sink(codePoint)` for each code point of the UTF-16 text, U+FFFD per invalid unit.
		template <class Sink>
		void ForEachUTF16(const std::u16string_view utf16, Sink&& sink)
		{
			const char16_t* p = utf16.data();
			const char16_t* const end = p + utf16.size();
			while (p != end)
			{
				const UTF16Sequence sequence = DecodeUTF16Sequence(p, static_cast<std::size_t>(end - p));
				sink(sequence.codePoint);
				p += sequence.length;
			}
		}

		[[nodiscard]] std::string UTF16ToUTF8(const std::u16string_view utf16)
		{
			std::size_t length = 0;
			ForEachUTF16(utf16, [&](const char32 codePoint) { length += UTF8Length(codePoint); });

			std::string result(length, '\0');
			char* output = result.data();
			ForEachUTF16(utf16, [&](const char32 codePoint) { AppendUTF8(output, codePoint); });
			return result;
		}
	}

	UTF8Sequence DecodeUTF8Sequence(const char* bytes, const std::size_t remaining) noexcept
	{
		constexpr UTF8Sequence Invalid{ ReplacementCharacter, 0 };
		const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes);
		const unsigned char lead = s[0];

		if (lead < 0x80)
		{
			return { lead, 1 };
		}
		else if (lead < 0xC0)
		{
			return Invalid;
		}
		else if (lead < 0xE0)
		{
			if ((remaining < 2) || !IsContinuation(s[1]))
			{
				return Invalid;
			}
			const char32 codePoint = ((lead & 0x1Fu) << 6) | (s[1] & 0x3Fu);
			return (codePoint >= 0x80) ? UTF8Sequence{ codePoint, 2 } : Invalid;
		}
		else if (lead < 0xF0)
		{
			if ((remaining < 3) || !IsContinuation(s[1]) || !IsContinuation(s[2]))
			{
				return Invalid;
			}
			// Surrogate code points encoded as UTF-8 are accepted as they are.
			const char32 codePoint = ((lead & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
			return (codePoint >= 0x800) ? UTF8Sequence{ codePoint, 3 } : Invalid;
		}
		else if (lead < 0xF8)
		{
			if ((remaining < 4) || !IsContinuation(s[1]) || !IsContinuation(s[2]) || !IsContinuation(s[3]))
			{
				return Invalid;
			}
			const char32 codePoint =
				((lead & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) | ((s[2] & 0x3Fu) << 6) | (s[3] & 0x3Fu);
			return ((0x10000 <= codePoint) && (codePoint <= 0x10FFFF)) ? UTF8Sequence{ codePoint, 4 } : Invalid;
		}
		return Invalid;
	}

	void AppendUTF8(char*& output, char32 codePoint) noexcept
	{
		if (codePoint < 0x80)
		{
			*output++ = static_cast<char>(codePoint);
		}
		else if (codePoint < 0x800)
		{
			*output++ = static_cast<char>(0xC0 | (codePoint >> 6));
			*output++ = static_cast<char>(0x80 | (codePoint & 0x3F));
		}
		else if (codePoint < 0x10000)
		{
			*output++ = static_cast<char>(0xE0 | (codePoint >> 12));
			*output++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
			*output++ = static_cast<char>(0x80 | (codePoint & 0x3F));
		}
		else if (codePoint <= 0x10FFFF)
		{
			*output++ = static_cast<char>(0xF0 | (codePoint >> 18));
			*output++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
			*output++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
			*output++ = static_cast<char>(0x80 | (codePoint & 0x3F));
		}
		else
		{
			*output++ = static_cast<char>(0xEF);
			*output++ = static_cast<char>(0xBF);
			*output++ = static_cast<char>(0xBD);
		}
	}

	// UTF-8 to UTF-32 is the conversion met most, and its input is mostly ASCII and valid. The counting pass takes
	// eight ASCII bytes at a time and checks every other sequence by its lead and continuation bytes
	// (SequenceLength); when all were valid, the filling pass needs only each lead byte for the sequence's length
	// and assembles the code points without checking again. Input with any invalid byte is filled by the checking
	// decoder instead (ForEachUTF8), one U+FFFD per invalid byte.
	String DecodeUTF8(const std::string_view utf8)
	{
		if (utf8.empty())
		{
			return {};
		}

		// Counting pass; it also learns whether every sequence is valid, which is the common case.
		std::size_t length = 0;
		bool allValid = true;
		{
			const char* p = utf8.data();
			const char* const end = p + utf8.size();
			while (p != end)
			{
				if (((end - p) >= 8) && AllASCII(p))
				{
					p += 8;
					length += 8;
				}
				else if (static_cast<unsigned char>(*p) < 0x80)
				{
					++p;
					++length;
				}
				else
				{
					const uint32 sequenceLength =
						SequenceLength(reinterpret_cast<const unsigned char*>(p), static_cast<std::size_t>(end - p));
					allValid &= (sequenceLength != 0);
					p += (sequenceLength ? sequenceLength : 1);
					++length;
				}
			}
		}

		String result(length, U'\0');
		char32* output = result.data();
		if (!allValid)
		{
			ForEachUTF8(utf8, [&](const char32 codePoint) { *output++ = codePoint; });
			return result;
		}

		// Filling pass over input known to be valid: the lead byte alone gives each sequence's length.
		const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
		const unsigned char* const end = p + utf8.size();
		while (p != end)
		{
			const unsigned char lead = *p;
			if (lead < 0x80)
			{
				if (((end - p) >= 8) && AllASCII(reinterpret_cast<const char*>(p)))
				{
					for (int i = 0; i < 8; ++i)
					{
						output[i] = p[i];
					}
					output += 8;
					p += 8;
				}
				else
				{
					*output++ = lead;
					++p;
				}
			}
			else if (lead < 0xE0)
			{
				*output++ = ((lead & 0x1Fu) << 6) | (p[1] & 0x3Fu);
				p += 2;
			}
			else if (lead < 0xF0)
			{
				*output++ = ((lead & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
				p += 3;
			}
			else
			{
				*output++ = ((lead & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
				p += 4;
			}
		}
		return result;
	}

	std::string EncodeUTF8(const StringView text)
	{
		std::size_t length = 0;
		for (const char32 codePoint : text)
		{
			length += UTF8Length(codePoint);
		}

		std::string result(length, '\0');
		char* output = result.data();
		for (const char32 codePoint : text)
		{
			AppendUTF8(output, codePoint);
		}
		return result;
	}

	std::u16string UTF8ToUTF16(const std::string_view utf8)
	{
		std::size_t length = 0;
		ForEachUTF8(utf8, [&](const char32 codePoint) { length += UTF16Length(codePoint); });

		std::u16string result(length, u'\0');
		char16_t* output = result.data();
		ForEachUTF8(utf8, [&](const char32 codePoint) { AppendUTF16(output, codePoint); });
		return result;
	}

	String FromUTF16(const std::u16string_view utf16)
	{
		if (utf16.empty())
		{
			return {};
		}

		std::size_t length = 0;
		ForEachUTF16(utf16, [&](char32) { ++length; });

		String result(length, U'\0');
		char32* output = result.data();
		ForEachUTF16(utf16, [&](const char32 codePoint) { *output++ = codePoint; });
		return result;
	}

	std::u16string ToUTF16(const StringView text)
	{
		std::size_t length = 0;
		for (const char32 codePoint : text)
		{
			length += UTF16Length(codePoint);
		}

		std::u16string result(length, u'\0');
		char16_t* output = result.data();
		for (const char32 codePoint : text)
		{
			AppendUTF16(output, codePoint);
		}
		return result;
	}

	std::string ToANSI(const StringView text)
	{
		if (text.isEmpty())
		{
			return {};
		}
		return UTF16ToUTF8(ToUTF16(text));
	}

	String FromANSI(const std::string_view ansi)
	{
		return DecodeUTF8(ansi);
	}

	String FromASCII(const std::string_view ascii)
	{
		String result(ascii.size(), U'\0');
		char32* output = result.data();
		for (const char ch : ascii)
		{
			*output++ = static_cast<unsigned char>(ch);
		}
		return result;
	}
}
