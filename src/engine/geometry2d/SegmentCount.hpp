#pragma once
#include <cmath>
#include "engine/core/Types.hpp"
#include "engine/geometry2d/SaturatingCast.hpp"

namespace vlk::detail
{
	/// Number of segments of a circular arc of the given on-screen size (radius times scaling) and sweep.
	/// A sweep of pi or more counts as a full circle. Always at least 3; a NaN size gives 3.
	[[nodiscard]] inline uint32 CircleArcSegmentCount(const float size, const float angle) noexcept
	{
		float fraction = ((2.0f * std::fabs(angle)) / 6.2831855f);

		if (1.0f < fraction)
		{
			fraction = 1.0f;
		}

		int32 base;

		if (size <= 1.0f)
		{
			base = 4;
		}
		else if (size <= 6.0f)
		{
			base = 7;
		}
		else if (size <= 8.0f)
		{
			base = 11;
		}
		else
		{
			float b = ((size * 0.225f) + 18.0f);

			// Written so that NaN stays NaN and saturates to 0 below.
			if (255.0f < b)
			{
				b = 255.0f;
			}

			base = SaturatingInt32(b);
		}

		float count = (static_cast<float>(base) * fraction);

		if (!(count > 3.0f))
		{
			count = 3.0f;
		}

		return static_cast<uint32>(SaturatingInt32(count));
	}

	/// Points on one rounded corner arc whose on-screen radius (radius times scaling) is q:
	/// 3 up to 1, 5 up to 6, 8 up to 12, then trunc(min(0.2q + 6, 64)). A NaN q gives 3.
	[[nodiscard]] constexpr uint32 CornerPointCount(const double q) noexcept
	{
		if (!(q > 1.0))
		{
			return 3;
		}

		if (q <= 6.0)
		{
			return 5;
		}

		if (q <= 12.0)
		{
			return 8;
		}

		double n = ((q * 0.2) + 6.0);

		if (64.0 < n)
		{
			n = 64.0;
		}

		return static_cast<uint32>(SaturatingInt32(n));
	}
}
