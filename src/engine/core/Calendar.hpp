// velkor: internal
#pragma once
#include "engine/core/Types.hpp"

// Calendar arithmetic shared by Date and DateTime.
namespace vlk::detail
{
	/// Floor division, so that day counts before 0001-01-01 map to the right proleptic dates.
	[[nodiscard]] constexpr int64 FloorDiv(const int64 a, const int64 b) noexcept
	{
		const int64 q = a / b;
		return ((a % b != 0) && ((a < 0) != (b < 0))) ? (q - 1) : q;
	}

	/// The remainder that goes with FloorDiv: in [0, b) for a positive b.
	[[nodiscard]] constexpr int64 FloorMod(const int64 a, const int64 b) noexcept
	{
		return a - FloorDiv(a, b) * b;
	}

	/// Days before 1 January of the year that follows `yearsBefore` whole years since 0001-01-01.
	[[nodiscard]] constexpr int64 DaysBeforeYear(const int64 yearsBefore) noexcept
	{
		return 365 * yearsBefore + FloorDiv(yearsBefore, 4) - FloorDiv(yearsBefore, 100) + FloorDiv(yearsBefore, 400);
	}

	[[nodiscard]] int32 DayOfWeek(int32 year, int32 month, int32 day) noexcept;

	/// The English month name for 1-12, the empty text otherwise.
	[[nodiscard]] const char32* MonthName(int32 month) noexcept;

	/// The English weekday name for 0 (Sunday) to 6 (Saturday).
	[[nodiscard]] const char32* WeekdayName(int32 dayOfWeek) noexcept;
}
