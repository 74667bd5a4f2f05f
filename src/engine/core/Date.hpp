#pragma once
#include <compare>
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	struct FormatBuffer;

	/// A calendar date in the proleptic Gregorian calendar. Fields are stored as given; `isValid` tells
	/// whether they form a date, and every other member copes with any values.
	struct Date
	{
		int32 year = 0;

		int32 month = 0;

		int32 day = 0;

		constexpr Date() = default;

		constexpr Date(const int32 _year, const int32 _month, const int32 _day) noexcept
			: year{ _year },
			  month{ _month },
			  day{ _day }
		{}

		/// The first of the month (or of January): Date(2024) is 2024-01-01.
		constexpr explicit Date(const int32 _year, const int32 _month = 1) noexcept
			: Date{ _year, _month, 1 }
		{}

		[[nodiscard]] bool isValid() const noexcept;

		[[nodiscard]] bool isLeapYear() const noexcept { return IsLeapYear(year); }

		[[nodiscard]] int32 daysInYear() const noexcept { return DaysInYear(year); }

		[[nodiscard]] int32 daysInMonth() const noexcept { return DaysInMonth(year, month); }

		/// Days since 0001-01-01 (which is day 0); earlier dates give negative counts.
		[[nodiscard]] int32 toDays() const noexcept;

		/// 0 for Sunday through 6 for Saturday.
		[[nodiscard]] int32 dayOfWeek() const noexcept;

		[[nodiscard]] bool isToday() const;

		/// The date by a pattern of the date tokens of DateTime::format; time tokens write nothing.
		[[nodiscard]] String format(StringView pattern = U"yyyy-MM-dd") const;

		/// 64-bit FNV-1a over the three fields.
		[[nodiscard]] uint64 hash() const noexcept;

		[[nodiscard]] friend constexpr auto operator<=>(const Date&, const Date&) = default;

		[[nodiscard]] static bool IsLeapYear(int32 year) noexcept;

		[[nodiscard]] static int32 DaysInYear(int32 year) noexcept;

		/// 0 for a month outside 1-12.
		[[nodiscard]] static int32 DaysInMonth(int32 year, int32 month) noexcept;

		/// The date of a day count (the inverse of toDays).
		[[nodiscard]] static Date fromDays(int32 days) noexcept;

		/// Today's local date.
		[[nodiscard]] static Date Today();

		[[nodiscard]] static Date Yesterday();

		[[nodiscard]] static Date Tomorrow();
	};

	/// "yyyy-MM-dd".
	void FormatValueInto(FormatBuffer& buffer, const Date& value);
}
