/*
 * Converts dates to and from a single number, the days since 0001-01-01, and answers calendar
 * questions from small month tables. toDays adds up the whole years before, the months before and
 * the day; fromDays undoes this by splitting the count into blocks of 400, 100, 4 and 1 years.
 * Yesterday and Tomorrow step through that number, starting from the local date DateTime supplies.
 * The two-row tables are indexed by IsLeapYear, so false picks the common year.
 */
#include "engine/core/Date.hpp"
#include <algorithm>
#include <iterator>
#include "engine/core/Calendar.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Hash.hpp"

namespace vlk
{
	namespace
	{
		// Days before the first of each month, common year then leap year.
		constexpr int32 DaysBeforeMonth[2][12] = {
			{ 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334 },
			{ 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335 },
		};

		constexpr int32 MonthLengths[2][12] = {
			{ 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 },
			{ 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 },
		};

		constexpr const char32* MonthNames[13] = { U"", U"January", U"February", U"March", U"April", U"May", U"June",
			U"July", U"August", U"September", U"October", U"November", U"December" };

		constexpr const char32* WeekdayNames[7] = { U"Sunday", U"Monday", U"Tuesday", U"Wednesday", U"Thursday",
			U"Friday", U"Saturday" };
	}

	namespace detail
	{
		int32 DayOfWeek(const int32 year, const int32 month, const int32 day) noexcept
		{
			// Zeller-type congruence in 64 bits with floor division, so that every field value is safe and
			// years before 1 keep the proleptic weekday.
			const int64 m = month;
			const int64 d = day;
			int64 w;
			if ((m == 1) || (m == 2))
			{
				const int64 y = static_cast<int64>(year) - 1;
				// January and February count as months 13 and 14 of the year before, hence 13 * 12
				// + 8 = 164. For 2024-01-01, y is 2023 and the sum 2023 + 35 + 5 - 20 + 505 + 1 =
				// 2549, which leaves 1 modulo 7, a Monday.
				w = y + (13 * m + 164) / 5 + FloorDiv(y, 400) - FloorDiv(y, 100) + FloorDiv(y, 4) + d;
			}
			else
			{
				const int64 y = year;
				w = FloorDiv(13 * m + 8, 5) + FloorDiv(y, 400) + y + FloorDiv(y, 4) + d - FloorDiv(y, 100);
			}
			return static_cast<int32>(FloorMod(w, 7));
		}

		const char32* MonthName(const int32 month) noexcept
		{
			return ((1 <= month) && (month <= 12)) ? MonthNames[month] : MonthNames[0];
		}

		const char32* WeekdayName(const int32 dayOfWeek) noexcept
		{
			// Wrapping keeps the index inside the table: 7 gives Sunday and -1 gives Saturday.
			return WeekdayNames[FloorMod(dayOfWeek, 7)];
		}
	}

	bool Date::isValid() const noexcept
	{
		// The year is not restricted, so year 0 and negative years can form valid dates.
		return (1 <= month) && (month <= 12) && (1 <= day) && (day <= DaysInMonth(year, month));
	}

	int32 Date::toDays() const noexcept
	{
		const int64 y = static_cast<int64>(year) - 1;
		// An out-of-range month is clamped to stay inside the table, but the day is not: 32
		// January gives the same count as 1 February.
		const int32 monthIndex = std::clamp<int32>(month, 1, 12) - 1;
		const int64 days =
			detail::DaysBeforeYear(y) + DaysBeforeMonth[IsLeapYear(year)][monthIndex] + static_cast<int64>(day) - 1;
		return static_cast<int32>(days);
	}

	int32 Date::dayOfWeek() const noexcept
	{
		return detail::DayOfWeek(year, month, day);
	}

	bool Date::isToday() const
	{
		return *this == Today();
	}

	String Date::format(const StringView pattern) const
	{
		return detail::FormatDateTime(DateTime{ *this }, pattern, true);
	}

	uint64 Date::hash() const noexcept
	{
		const int32 fields[] = { year, month, day };
		return Hash::FNV1a(fields, sizeof(fields));
	}

	void FormatValueInto(FormatBuffer& buffer, const Date& value)
	{
		buffer.text.append(value.format());
	}

	bool Date::IsLeapYear(const int32 year) noexcept
	{
		// Remainders of a negative year are negative or zero; testing against 0 keeps the same rule.
		return ((year % 4 == 0) && (year % 100 != 0)) || (year % 400 == 0);
	}

	int32 Date::DaysInYear(const int32 year) noexcept
	{
		return IsLeapYear(year) ? 366 : 365;
	}

	int32 Date::DaysInMonth(const int32 year, const int32 month) noexcept
	{
		if ((month < 1) || (12 < month))
		{
			return 0;
		}
		return MonthLengths[IsLeapYear(year)][month - 1];
	}

	Date Date::fromDays(const int32 days) noexcept
	{
		const int64 n = days;
		// Floor division keeps the remainder non-negative for dates before year 1: day -1 falls in
		// cycle -1 and becomes 31 December of year 0.
		const int64 cycles400 = detail::FloorDiv(n, 146097);
		// The last day of a 400-year cycle stays in its fourth century, that of a 4-year cycle in its fourth year.
		const int64 r = std::min<int64>(detail::FloorMod(n, 146097), 146095);
		const int64 k = std::min<int64>(r % 36524 % 1461, 1459);
		const int64 yearsBefore = 4 * (100 * cycles400 + 25 * (r / 36524) + (r % 36524) / 1461) + k / 365;
		const int32 year = static_cast<int32>(yearsBefore + 1);
		// Uses the unclamped n, so the clamps above lose no day: day 1460 gives yearsBefore 3 and
		// 1460 - 1095 = 365, which is 31 December of year 4.
		const int32 dayOfYear = static_cast<int32>(n - detail::DaysBeforeYear(yearsBefore));

		const int32* table = DaysBeforeMonth[IsLeapYear(year)];
		// The first entry greater than dayOfYear sits at the index equal to the month number: in a
		// leap year, 59 lies below 60 at index 2, so the month is 2 and the day 59 - 31 + 1 = 29.
		const int32 month = static_cast<int32>(std::upper_bound(table, table + 12, dayOfYear) - table);
		return Date{ year, month, dayOfYear - table[month - 1] + 1 };
	}

	Date Date::Today()
	{
		return DateTime::Now().date();
	}

	Date Date::Yesterday()
	{
		// Going through the day count carries over month and year ends: the day before 2024-03-01
		// comes out as 2024-02-29.
		return fromDays(Today().toDays() - 1);
	}

	Date Date::Tomorrow()
	{
		return fromDays(Today().toDays() + 1);
	}
}
