#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"

namespace vlk::detail
{
	/// Most points a resampling (densify, Catmull-Rom, spline to line) may produce.
	inline constexpr double MaxResampledPoints = 16777216.0;

	/// The count is computed in double by the caller so that it cannot wrap; refused before anything is allocated.
	[[nodiscard]] inline size_t CheckedPointCount(const double count)
	{
		if (not(count <= MaxResampledPoints))
		{
			ThrowVectorTooLong();
		}

		return static_cast<size_t>(count);
	}
}
