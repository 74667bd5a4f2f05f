#pragma once
// <chrono> also brings the calendar and time-zone library, which costs half a second per translation
// unit; libstdc++ keeps the duration template and its literals in a header of their own.
#if __has_include(<bits/chrono.h>)
#include <bits/chrono.h>
#else
#include <chrono>
#endif
#include "engine/core/Saturating.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	struct FormatBuffer;

	/// A length of time in seconds.
	using Duration = std::chrono::duration<double>;

	[[nodiscard]] constexpr Duration HoursF(const double hours) noexcept
	{
		return Duration{ hours * 3600.0 };
	}
	[[nodiscard]] constexpr Duration MinutesF(const double minutes) noexcept
	{
		return Duration{ minutes * 60.0 };
	}
	[[nodiscard]] constexpr Duration SecondsF(const double seconds) noexcept
	{
		return Duration{ seconds };
	}
	[[nodiscard]] constexpr Duration MillisecondsF(const double ms) noexcept
	{
		return Duration{ ms / 1000.0 };
	}
	[[nodiscard]] constexpr Duration MicrosecondsF(const double us) noexcept
	{
		return Duration{ us / 1000000.0 };
	}
	[[nodiscard]] constexpr Duration NanosecondsF(const double ns) noexcept
	{
		return Duration{ ns / 1000000000.0 };
	}

	/// The seconds with the buffer's decimal places, then "s": "1.5s".
	void FormatValueInto(FormatBuffer& buffer, const Duration& value);

	namespace detail
	{
		/// Whole microseconds of a duration, truncated towards zero and saturated (NaN gives 0).
		[[nodiscard]] inline int64 ToMicrosec(const Duration& d) noexcept
		{
			return SaturatingToInt64(d.count() * 1000000.0);
		}

		/// Whole nanoseconds of a duration, truncated towards zero and saturated (NaN gives 0).
		[[nodiscard]] inline int64 ToNanosec(const Duration& d) noexcept
		{
			return SaturatingToInt64(d.count() * 1000000000.0);
		}
	}
}
