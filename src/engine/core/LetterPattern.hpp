// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

// The pattern walk shared by the duration and date formatters: a run of one ASCII letter is a token, any
// other code point ends the pending token and is copied, a single apostrophe toggles quoting (quoted letters
// are copied) and two apostrophes in a row give one apostrophe.
namespace vlk::detail
{
	[[nodiscard]] constexpr bool IsAsciiLetter(const char32 ch) noexcept
	{
		return ((U'A' <= ch) && (ch <= U'Z')) || ((U'a' <= ch) && (ch <= U'z'));
	}

	/// Walks `pattern`, copying literal text into `out` and calling emitToken(letter, runLength) for each token.
	template <class EmitToken>
	void ExpandLetterPattern(const StringView pattern, String& out, EmitToken&& emitToken)
	{
		char32 letter = 0;
		size_t run = 0;
		bool inQuote = false;
		const auto flush = [&]() {
			if (run != 0)
			{
				emitToken(letter, run);
				run = 0;
			}
		};

		for (size_t i = 0; i < pattern.size(); ++i)
		{
			const char32 ch = pattern[i];
			if (IsAsciiLetter(ch))
			{
				if (inQuote)
				{
					out.push_back(ch);
					continue;
				}
				if ((run != 0) && (ch != letter))
				{
					flush();
				}
				letter = ch;
				++run;
				continue;
			}

			flush();
			if (ch == U'\'')
			{
				if ((i + 1 < pattern.size()) && (pattern[i + 1] == U'\''))
				{
					out.push_back(U'\'');
					++i;
				}
				else
				{
					inQuote = !inQuote;
				}
				continue;
			}
			out.push_back(ch);
		}
		flush();
	}

	/// The decimal digits of `value`, with '0' in front up to `width` digits (a longer number is never cut).
	void AppendZeroPadded(String& out, uint64 value, size_t width);

	/// As above for a signed value: a negative one writes '-' and then its magnitude padded.
	void AppendZeroPadded(String& out, int64 value, size_t width);
}
