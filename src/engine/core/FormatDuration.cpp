/*
 * Converts the seconds once to whole microseconds and derives each unit from that single count by
 * integer division. ExpandLetterPattern walks the pattern, copies literal text and calls the
 * lambda for each letter run, which appends digits to the same result string. The sign is written
 * before the walk starts, so the parts are taken from the magnitude alone.
 */
#include "engine/core/FormatDuration.hpp"
#include "engine/core/LetterPattern.hpp"
#include "engine/core/Saturating.hpp"

namespace vlk::detail
{
	String FormatDuration(const double seconds, const StringView pattern)
	{
		String result;
		const int64 signedMicrosec = SaturatingToInt64(seconds * 1000000.0);
		if (signedMicrosec < 0)
		{
			result.push_back(U'-');
		}
		// The magnitude in unsigned arithmetic, so that the most negative count is right too.
		const uint64 t = (signedMicrosec < 0) ? (uint64{ 0 } - static_cast<uint64>(signedMicrosec))
											  : static_cast<uint64>(signedMicrosec);
		// These are totals, not remainders: 3723.456 s gives 1 hour, 62 minutes and 3723 seconds.
		// The lower-case letters subtract the next larger unit, so 's' gives 3723 - 60 * 62 = 3.
		const uint64 days = t / 86400000000u;
		const uint64 hours = t / 3600000000u;
		const uint64 minutes = t / 60000000u;
		const uint64 secs = t / 1000000u;

		ExpandLetterPattern(pattern, result, [&](const char32 letter, const size_t run) {
			uint64 value = 0;
			size_t width = 1;
			switch (letter)
			{
			case U'D':
			case U'd':
				value = days;
				break;
			case U'H':
				value = hours;
				break;
			case U'h':
				value = hours - 24 * days;
				break;
			case U'M':
				value = minutes;
				break;
			case U'm':
				value = minutes - 60 * hours;
				break;
			case U'S':
				value = secs;
				break;
			case U's':
				value = secs - 60 * minutes;
				break;
			case U'X':
				if (run != 1)
				{
					return;
				}
				AppendZeroPadded(result, t / 1000, 1);
				return;
			case U'x':
				if (run == 1)
				{
					AppendZeroPadded(result, t / 100000 - 10 * secs, 1);
				}
				else if (run == 2)
				{
					// With t = 3723456000 this is 372345 - 372300 = 45.
					AppendZeroPadded(result, t / 10000 - 100 * secs, 2);
				}
				else if (run == 3)
				{
					AppendZeroPadded(result, t / 1000 - 1000 * secs, 3);
				}
				return;
			default:
				return;
			}
			// The day, hour, minute and second letters: one letter plain, two letters padded to 2 digits.
			if (run > 2)
			{
				return;
			}
			width = run;
			AppendZeroPadded(result, value, width);
		});
		return result;
	}
}
