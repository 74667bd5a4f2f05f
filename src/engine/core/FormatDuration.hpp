#pragma once
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	/// A duration as text by a pattern of letter tokens: D/DD days, H/HH total hours, h/hh hour of day,
	/// M/MM total minutes, m/mm minute of hour, S/SS total seconds, s/ss second of minute, X total milliseconds,
	/// x tenths, xx hundredths, xxx milliseconds of the second. Doubled letters pad to 2 digits (xxx to 3);
	/// other runs write nothing. Every part is truncated; a negative duration gets one leading "-". Text in
	/// single quotes is copied, two apostrophes give one. "H:mm:ss.xx" writes 3723.456 s as "1:02:03.45".
	[[nodiscard]] String FormatDuration(double seconds, StringView pattern);
}
