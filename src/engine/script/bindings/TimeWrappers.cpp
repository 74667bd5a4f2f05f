// Duration, Date and DateTime as script values, with their namespaces, and the engine's clocks in namespace Time.
// The calendar questions scripts ask (leap years, month lengths, validity, ordering) are answered here from the
// fields as they stand, so that any stored value, however far outside the calendar, gets an answer.
#include <angelscript.h>
#include <cstddef>
#include <type_traits>
#include "engine/core/Date.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/Time.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	// "double _rep" is registered at offset 0 of the library's duration, whose only member is private: a
	// standard-layout class keeps its first member at its own address.
	static_assert(sizeof(Duration) == sizeof(double));
	static_assert(std::is_standard_layout_v<Duration> && std::is_trivially_copyable_v<Duration>);

	namespace
	{
		// ---- calendar rules ----

		/// The month lengths of a common year, then those of a leap year.
		constexpr int32 MonthDays[24] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31,
			31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };

		/// Proleptic Gregorian; the remainders work for negative years too.
		[[nodiscard]] bool IsLeapYear(const int32 year) noexcept
		{
			return (((year % 4) == 0) && ((year % 100) != 0)) || ((year % 400) == 0);
		}

		[[nodiscard]] int32 DaysInYear(const int32 year) noexcept { return IsLeapYear(year) ? 366 : 365; }

		/// 0 for a month outside 1 to 12.
		[[nodiscard]] int32 DaysInMonth(const int32 year, const int32 month) noexcept
		{
			if ((month < 1) || (12 < month))
			{
				return 0;
			}
			return MonthDays[(IsLeapYear(year) ? 12 : 0) + (month - 1)];
		}

		[[nodiscard]] bool IsValidDate(const int32 year, const int32 month, const int32 day) noexcept
		{
			return (1 <= day) && (day <= DaysInMonth(year, month));
		}

		/// -1, 0 or 1 for the first difference of the fields, compared in order as signed values.
		template <std::size_t Count>
		[[nodiscard]] int32 CompareFields(const int32 (&a)[Count], const int32 (&b)[Count]) noexcept
		{
			for (std::size_t i = 0; i < Count; ++i)
			{
				if (a[i] != b[i])
				{
					return (a[i] < b[i]) ? -1 : 1;
				}
			}
			return 0;
		}

		// ---- Duration ----

		void ConstructSeconds(const double seconds, Duration* self) { new (self) Duration{ seconds }; }

		double Count(const Duration* self) noexcept { return self->count(); }

		// ---- Date, object last ----

		/// "Date(int32 year, int32 month = 1, int32 day = 1)": stored unchecked.
		void ConstructDate(const int32 year, const int32 month, const int32 day, Date* self)
		{
			new (self) Date{ year, month, day };
		}

		template <class Type>
		bool IsToday(const Type* self)
		{
			return Date{ self->year, self->month, self->day }.isToday();
		}

		template <class Type>
		bool FieldsInLeapYear(const Type* self) noexcept
		{
			return IsLeapYear(self->year);
		}

		template <class Type>
		int32 FieldsDaysInYear(const Type* self) noexcept
		{
			return DaysInYear(self->year);
		}

		template <class Type>
		int32 FieldsDaysInMonth(const Type* self) noexcept
		{
			return DaysInMonth(self->year, self->month);
		}

		bool DateIsValid(const Date* self) noexcept { return IsValidDate(self->year, self->month, self->day); }

		String FormatDate(const String& pattern, const Date* self) { return self->format(pattern.view()); }

		int32 CompareDates(const Date& other, const Date* self) noexcept
		{
			return CompareFields({ self->year, self->month, self->day }, { other.year, other.month, other.day });
		}

		Date TodayDate() { return Date::Today(); }

		/// Through the day count, so that month and year ends are crossed.
		Date YesterdayDate() { return Date::fromDays(Date::Today().toDays() - 1); }

		Date TomorrowDate() { return Date::fromDays(Date::Today().toDays() + 1); }

		// ---- DateTime, object last ----

		void ConstructDateTime(const int32 year, const int32 month, const int32 day, const int32 hour,
			const int32 minute, const int32 second, const int32 milliseconds, DateTime* self)
		{
			new (self) DateTime{ year, month, day, hour, minute, second, milliseconds };
		}

		void ConstructDateTimeFromDate(const Date& date, const int32 hour, const int32 minute, const int32 second,
			const int32 milliseconds, DateTime* self)
		{
			new (self) DateTime{ date, hour, minute, second, milliseconds };
		}

		/// Each time field as unsigned, so that a negative one fails too.
		bool DateTimeIsValid(const DateTime* self) noexcept
		{
			return IsValidDate(self->year, self->month, self->day) && (static_cast<uint32>(self->hour) < 24) &&
				(static_cast<uint32>(self->minute) < 60) && (static_cast<uint32>(self->second) < 60) &&
				(static_cast<uint32>(self->milliseconds) < 1000);
		}

		String FormatMoment(const String& pattern, const DateTime* self) { return self->format(pattern.view()); }

		int32 CompareDateTimes(const DateTime& other, const DateTime* self) noexcept
		{
			return CompareFields(
				{ self->year, self->month, self->day, self->hour, self->minute, self->second, self->milliseconds },
				{ other.year, other.month, other.day, other.hour, other.minute, other.second, other.milliseconds });
		}

		DateTime TodayDateTime() { return DateTime::Today(); }

		DateTime YesterdayDateTime() { return DateTime{ YesterdayDate() }; }

		DateTime TomorrowDateTime() { return DateTime{ TomorrowDate() }; }

		DateTime Now() { return DateTime::Now(); }

		DateTime NowUTC() { return DateTime::NowUTC(); }

		// ---- Duration's twelve conversions ----

		Duration Hours(const double x) noexcept { return HoursF(x); }

		Duration Minutes(const double x) noexcept { return MinutesF(x); }

		Duration Seconds(const double x) noexcept { return SecondsF(x); }

		Duration Milliseconds(const double x) noexcept { return MillisecondsF(x); }

		Duration Microseconds(const double x) noexcept { return MicrosecondsF(x); }

		Duration Nanoseconds(const double x) noexcept { return NanosecondsF(x); }

	}
}

#include "time.inc"
