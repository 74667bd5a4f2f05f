#pragma once
#include <limits>
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// Turns a double into an int32 count or coordinate without undefined behaviour:
	/// NaN gives 0, values beyond the int32 range give its ends, the rest truncate towards zero.
	[[nodiscard]] constexpr int32 SaturatingInt32(const double value) noexcept
	{
		if (value != value)
		{
			return 0;
		}

		if (value >= 2147483647.0)
		{
			return std::numeric_limits<int32>::max();
		}

		if (value <= -2147483648.0)
		{
			return std::numeric_limits<int32>::min();
		}

		return static_cast<int32>(value);
	}

	/// int32 sums of coordinates and sizes wrap as two's complement instead of overflowing.
	[[nodiscard]] constexpr int32 WrappingAdd(const int32 a, const int32 b) noexcept
	{
		return static_cast<int32>(static_cast<uint32>(a) + static_cast<uint32>(b));
	}

	[[nodiscard]] constexpr int32 WrappingSub(const int32 a, const int32 b) noexcept
	{
		return static_cast<int32>(static_cast<uint32>(a) - static_cast<uint32>(b));
	}

	[[nodiscard]] constexpr int32 WrappingMul(const int32 a, const int32 b) noexcept
	{
		return static_cast<int32>(static_cast<uint32>(a) * static_cast<uint32>(b));
	}
}
