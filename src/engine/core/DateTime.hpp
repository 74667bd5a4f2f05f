#pragma once
#include <compare>
#include "engine/core/Date.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	struct FormatBuffer;

	/// A date and a time of day to the millisecond. Fields are stored as given; `isValid` tells whether
	/// they form a moment, and every other member copes with any values.
	struct DateTime
	{
		int32 year = 0;

		int32 month = 0;

		int32 day = 0;

		int32 hour = 0;

		int32 minute = 0;

		int32 second = 0;

		int32 milliseconds = 0;

		constexpr DateTime() = default;

		constexpr DateTime(const int32 _year, const int32 _month, const int32 _day, const int32 _hour = 0,
			const int32 _minute = 0, const int32 _second = 0, const int32 _milliseconds = 0) noexcept
			: year{ _year },
			  month{ _month },
			  day{ _day },
			  hour{ _hour },
			  minute{ _minute },
			  second{ _second },
			  milliseconds{ _milliseconds }
		{}

		constexpr explicit DateTime(const Date& date, const int32 _hour = 0, const int32 _minute = 0,
			const int32 _second = 0, const int32 _milliseconds = 0) noexcept
			: DateTime{ date.year, date.month, date.day, _hour, _minute, _second, _milliseconds }
		{}

		[[nodiscard]] constexpr Date date() const noexcept { return Date{ year, month, day }; }

		/// A valid date, hour 0-23, minute and second 0-59, milliseconds 0-999.
		[[nodiscard]] bool isValid() const noexcept;

		[[nodiscard]] bool isLeapYear() const noexcept { return Date::IsLeapYear(year); }

		[[nodiscard]] int32 daysInYear() const noexcept { return Date::DaysInYear(year); }

		[[nodiscard]] int32 daysInMonth() const noexcept { return Date::DaysInMonth(year, month); }

		/// 0 for Sunday through 6 for Saturday.
		[[nodiscard]] int32 dayOfWeek() const noexcept { return date().dayOfWeek(); }

		[[nodiscard]] bool isToday() const { return date().isToday(); }

		/// The date and time by a pattern of letter tokens: yyyy, yy, y (year), MMMM, MMM (month name, its first
		/// three letters), MM, M, dd, d, EEEE, EEE (weekday name, its first three letters), a (AM/PM), HH, H,
		/// hh, h (hour mod 12, so noon is 0), mm, ss, S (tenths), SS (hundredths), SSS (milliseconds). Other
		/// letter runs write nothing; text in single quotes is copied, two apostrophes give one.
		[[nodiscard]] String format(StringView pattern = U"yyyy-MM-dd HH:mm:ss") const;

		/// 64-bit FNV-1a over the seven fields.
		[[nodiscard]] uint64 hash() const noexcept;

		[[nodiscard]] friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

		/// The local date and time.
		[[nodiscard]] static DateTime Now();

		/// The date and time in UTC.
		[[nodiscard]] static DateTime NowUTC();

		/// Today at 00:00:00.000, local time.
		[[nodiscard]] static DateTime Today();

		/// Tomorrow at 00:00:00.000, local time.
		[[nodiscard]] static DateTime Tomorrow();

		/// Yesterday at 00:00:00.000, local time.
		[[nodiscard]] static DateTime Yesterday();
	};

	/// "yyyy-MM-dd HH:mm:ss".
	void FormatValueInto(FormatBuffer& buffer, const DateTime& value);

	namespace detail
	{
		/// DateTime::format; in date-only mode the time tokens write nothing.
		[[nodiscard]] String FormatDateTime(const DateTime& value, StringView pattern, bool dateOnly);
	}
}
