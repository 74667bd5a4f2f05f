/*
 * Writes decimal numbers with leading zeros for the pattern formatters.
 */
#include "engine/core/LetterPattern.hpp"

namespace vlk::detail
{
	void AppendZeroPadded(String& out, uint64 value, const size_t width)
	{
		// The largest uint64 has 20 decimal digits.
		char32 digits[20];
		size_t count = 0;
		// The body runs at least once, so 0 yields the digit '0'.
		do
		{
			digits[count++] = static_cast<char32>(U'0' + (value % 10));
			value /= 10;
		} while (value != 0);

		if (width > count)
		{
			out.append(width - count, U'0');
		}
		// The digits were collected lowest first, so they are written backwards.
		while (count != 0)
		{
			out.push_back(digits[--count]);
		}
	}

	// The sign does not count towards the width: -7 with width 2 gives "-07".
	void AppendZeroPadded(String& out, const int64 value, const size_t width)
	{
		if (value < 0)
		{
			out.push_back(U'-');
			// The magnitude in unsigned arithmetic, so that the most negative value prints right.
			AppendZeroPadded(out, static_cast<uint64>(0) - static_cast<uint64>(value), width);
			return;
		}
		AppendZeroPadded(out, static_cast<uint64>(value), width);
	}
}
