/*
 * Compares the texts that detail::FormatDuration makes from seconds and a pattern with expected
 * ones, first for ordinary values and then for NaN, infinities and values out of range. Capital
 * letters stand for totals and small ones for the part left over by the larger unit, and surplus
 * fraction digits are cut, not rounded. The last tests cover a Duration's own text and the
 * format() of the measuring types, which read a FakeClock that is not moved.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "FakeClock.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/FormatDuration.hpp"
#include "engine/core/Stopwatch.hpp"
#include "engine/core/Timer.hpp"
#include "engine/core/VariableSpeedStopwatch.hpp"
#include "engine/text/Format.hpp"

using namespace vlk;

namespace
{
	constexpr double Day = 86400.0;
	constexpr double Hour = 3600.0;
}

TEST(FormatDuration, PatternTable)
{
	struct Case
	{
		double seconds;
		const char32* pattern;
		const char32* expected;
	};
	// 3723.456 s is 1 h 2 min 3.456 s, so xx gives 45. 2 d 3 h 4 min 5.5 s has 2 * 24 + 3 = 51
	// hours in total (H) but 3 left over (h), and 51 * 60 + 4 = 3064 minutes (M).
	const Case cases[] = {
		{ 3723.456, U"H:mm:ss.xx", U"1:02:03.45" },
		{ Day + Hour + 61.0, U"D'd 'hh:mm", U"1d 01:01" },
		{ -1.5, U"s.xx", U"-1.50" },
		// Two apostrophes give one, outside quotes and inside them.
		{ 5.0, U"s'' 'o''clock'", U"5' o'clock" },
		{ 5.0, U"''", U"'" },
		// Runs that are not tokens write nothing.
		{ 3723.456, U"HHH|q|H", U"||1" },
		{ 3723.456, U"xxxx|XX|DDD", U"||" },
		{ 3723.456, U"X", U"3723456" },
		{ 3723.456, U"x", U"4" },
		{ 3723.456, U"xx", U"45" },
		{ 3723.456, U"xxx", U"456" },
		{ 3.0625, U"s.xxx", U"3.062" },
		{ 3.0625, U"s.xx", U"3.06" },
		{ 3.5, U"s.xx", U"3.50" },
		// Totals and parts.
		{ 2 * Day + 3 * Hour + 4 * 60 + 5.5, U"D d H h M m S s", U"2 2 51 3 3064 4 183845 5" },
		{ 2 * Day + 3 * Hour + 4 * 60 + 5.5, U"DD dd HH hh MM mm SS ss", U"02 02 51 03 3064 04 183845 05" },
		{ 123 * Day, U"DD", U"123" },
		{ 100 * Hour, U"HH:mm", U"100:00" },
		// A change of letter starts a new token; quoted letters are copied.
		{ 3723.0, U"Hmm", U"102" },
		{ 3723.0, U"'H'H", U"H1" },
		{ 3723.0, U"'unterminated H", U"unterminated H" },
		{ 0.0, U"", U"" },
		{ 59.75, U"m:ss.xxx", U"0:59.750" },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(detail::FormatDuration(c.seconds, c.pattern), String{ c.expected })
			<< c.seconds << " " << String{ c.pattern };
	}
}

TEST(FormatDuration, ExtremesGiveAText)
{
	// NaN is written as zero time.
	EXPECT_EQ(detail::FormatDuration(std::nan(""), U"H:mm:ss.xx"), String{ U"0:00:00.00" });
	// 1e300 s saturates at 2^63 - 1 microseconds; the most negative count prints its magnitude.
	EXPECT_EQ(detail::FormatDuration(1e300, U"X"), String{ U"9223372036854775" });
	// The limit is 9223372036854775807 microseconds, so its whole milliseconds end in 775.
	EXPECT_EQ(detail::FormatDuration(INFINITY, U"xxx"), String{ U"775" });
	EXPECT_EQ(detail::FormatDuration(-1e300, U"X xxx"), String{ U"-9223372036854775 775" });
	// 9223372036854 s / 86400 is 106751991 whole days.
	EXPECT_EQ(detail::FormatDuration(-INFINITY, U"D"), String{ U"-106751991" });
	EXPECT_FALSE(detail::FormatDuration(1e300, U"DD:hh:mm:ss.xxx").isEmpty());
}

TEST(FormatDuration, DurationTextForm)
{
	EXPECT_EQ(Format(Duration{ 1.5 }), String{ U"1.5s" });
	EXPECT_EQ(Format(Duration{ -0.25 }), String{ U"-0.25s" });
	FormatBuffer buffer;
	buffer.decimalPlaces = 2;
	FormatValueInto(buffer, Duration{ 1.23456 });
	EXPECT_EQ(buffer.text, String{ U"1.23s" });
}

TEST(FormatDuration, MeasuringTypesFormatTheirReading)
{
	FakeClock clock;
	const Stopwatch watch{ Duration{ 3723.456 }, false, &clock };
	EXPECT_EQ(watch.format(), String{ U"1:02:03.45" });
	// The unquoted mm is the minutes, the quoted m a plain letter.
	EXPECT_EQ(watch.format(U"mm'm'"), String{ U"02m" });
	const VariableSpeedStopwatch scaled{ Duration{ 90.0 }, 2.0, false, &clock };
	// The reading is the 90 s it was given: the speed of 2 does not scale it.
	EXPECT_EQ(scaled.format(U"M:ss"), String{ U"1:30" });
	const Timer timer{ Duration{ 10.0 }, false, &clock };
	EXPECT_EQ(timer.format(), String{ U"0:00:10.00" });
}
