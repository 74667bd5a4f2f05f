/*
 * Turns clock readings into calendar fields and calendar fields into text. Now and NowUTC read the
 * real-time clock, break its seconds down as local time or UTC and pass the result with the
 * nanoseconds to FromBrokenDown; Today, Tomorrow and Yesterday start from Now and keep only its
 * date. Both format and FormatValueInto end in detail::FormatDateTime, which writes the letter
 * runs it knows and skips the others.
 */
#include "engine/core/DateTime.hpp"
#include <ctime>
#include "engine/core/Calendar.hpp"
#include "engine/core/LetterPattern.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Hash.hpp"

namespace vlk
{
	namespace
	{
		// std::tm counts years from 1900 and months from 0, so both are shifted. Nanoseconds are
		// truncated: 999999999 becomes 999 ms and does not carry into the seconds.
		[[nodiscard]] DateTime FromBrokenDown(const std::tm& tm, const long nanoseconds) noexcept
		{
			return DateTime{ tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
				static_cast<int32>(nanoseconds / 1000000) };
		}
	}

	namespace detail
	{
		String FormatDateTime(const DateTime& value, const StringView pattern, const bool dateOnly)
		{
			String result;
			const auto number = [&](const int64 n, const size_t width) { AppendZeroPadded(result, n, width); };
			const auto name = [&](const StringView full, const size_t run) {
				// The full name for four letters, its first three code points for three.
				result.append((run == 4) ? full : full.substr(0, 3));
			};

			// A known letter with an unlisted run length returns without writing, so yyy or mmm
			// adds nothing.
			ExpandLetterPattern(pattern, result, [&](const char32 letter, const size_t run) {
				switch (letter)
				{
				case U'y':
					if (run == 4)
					{
						number(value.year, 4);
					}
					else if (run == 2)
					{
						// 2005 gives 5, which the width of 2 pads to 05.
						number(FloorMod(value.year, 100), 2);
					}
					else if (run == 1)
					{
						number(value.year, 1);
					}
					return;
				case U'M':
					if ((run == 4) || (run == 3))
					{
						name(MonthName(value.month), run);
					}
					else if (run <= 2)
					{
						number(value.month, run);
					}
					return;
				case U'd':
					if (run <= 2)
					{
						number(value.day, run);
					}
					return;
				case U'E':
					if ((run == 4) || (run == 3))
					{
						name(WeekdayName(value.dayOfWeek()), run);
					}
					return;
				default:
					break;
				}

				// The date letters have returned by now, so this stops only the time letters and
				// unknown ones.
				if (dateOnly)
				{
					return;
				}
				switch (letter)
				{
				case U'a':
					if (run == 1)
					{
						result.append((value.hour < 12) ? U"AM" : U"PM");
					}
					return;
				case U'H':
					if (run <= 2)
					{
						number(value.hour, run);
					}
					return;
				case U'h':
					// Hour mod 12: midnight and noon both show 0.
					if (run <= 2)
					{
						number(FloorMod(value.hour, 12), run);
					}
					return;
				case U'm':
					if (run == 2)
					{
						number(value.minute, 2);
					}
					return;
				case U's':
					if (run == 2)
					{
						number(value.second, 2);
					}
					return;
				case U'S':
					if (run == 1)
					{
						// Integer division truncates: 987 ms gives 9 here and 98 for SS, so a
						// value below 1000 cannot round up into an extra digit.
						number(value.milliseconds / 100, 1);
					}
					else if (run == 2)
					{
						number(value.milliseconds / 10, 2);
					}
					else if (run == 3)
					{
						number(value.milliseconds, 3);
					}
					return;
				default:
					return;
				}
			});
			return result;
		}
	}

	String DateTime::format(const StringView pattern) const
	{
		return detail::FormatDateTime(*this, pattern, false);
	}

	uint64 DateTime::hash() const noexcept
	{
		// Copied into an array so that the hash runs over contiguous bytes; changing the order of
		// the fields changes every hash.
		const int32 fields[] = { year, month, day, hour, minute, second, milliseconds };
		return Hash::FNV1a(fields, sizeof(fields));
	}

	void FormatValueInto(FormatBuffer& buffer, const DateTime& value)
	{
		buffer.text.append(value.format());
	}

	bool DateTime::isValid() const noexcept
	{
		// Unsigned comparisons reject negative fields as well.
		return date().isValid() && (static_cast<uint32>(hour) < 24) && (static_cast<uint32>(minute) < 60) &&
			(static_cast<uint32>(second) < 60) && (static_cast<uint32>(milliseconds) < 1000);
	}

	DateTime DateTime::Now()
	{
		timespec ts{};
		::clock_gettime(CLOCK_REALTIME, &ts);
		// localtime_r does not look at TZ again by itself; tzset does.
		::tzset();
		std::tm tm{};
		::localtime_r(&ts.tv_sec, &tm);
		return FromBrokenDown(tm, ts.tv_nsec);
	}

	DateTime DateTime::NowUTC()
	{
		timespec ts{};
		::clock_gettime(CLOCK_REALTIME, &ts);
		std::tm tm{};
		::gmtime_r(&ts.tv_sec, &tm);
		return FromBrokenDown(tm, ts.tv_nsec);
	}

	DateTime DateTime::Today()
	{
		// The constructor from a Date leaves the time fields at 0, which is midnight.
		return DateTime{ Now().date() };
	}

	DateTime DateTime::Tomorrow()
	{
		// Going through the day count carries over month and year ends: 31 December plus 1 is 1
		// January.
		return DateTime{ Date::fromDays(Now().date().toDays() + 1) };
	}

	DateTime DateTime::Yesterday()
	{
		return DateTime{ Date::fromDays(Now().date().toDays() - 1) };
	}
}
