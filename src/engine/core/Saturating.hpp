#pragma once
#include <limits>
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// Truncates towards zero and clamps into int64; NaN gives 0. A plain cast is undefined out of range.
	[[nodiscard]] inline int64 SaturatingToInt64(const double value) noexcept
	{
		// The builtin is what std::isnan forwards to; <cmath> would cost 24,000 lines in every user.
		if (__builtin_isnan(value))
		{
			return 0;
		}
		// 2^63 is exactly representable; every double below it converts without overflow.
		constexpr double Limit = 9223372036854775808.0;
		if (value >= Limit)
		{
			return std::numeric_limits<int64>::max();
		}
		if (value < -Limit)
		{
			return std::numeric_limits<int64>::min();
		}
		return static_cast<int64>(value);
	}

	[[nodiscard]] inline int64 SaturatingAdd(const int64 a, const int64 b) noexcept
	{
		int64 result;
		if (__builtin_add_overflow(a, b, &result))
		{
			return (b > 0) ? std::numeric_limits<int64>::max() : std::numeric_limits<int64>::min();
		}
		return result;
	}

	[[nodiscard]] inline int64 SaturatingSub(const int64 a, const int64 b) noexcept
	{
		int64 result;
		if (__builtin_sub_overflow(a, b, &result))
		{
			return (b < 0) ? std::numeric_limits<int64>::max() : std::numeric_limits<int64>::min();
		}
		return result;
	}
}
