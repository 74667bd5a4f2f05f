#pragma once
// The cycle-following deinterleave, step by step: each destination float in turn takes the float that planar
// order puts there, following the chain of earlier swaps. Quadratic in the worst case; the reference that faster
// forms are compared with.
#include <cstddef>
#include <utility>

namespace vlk::test
{
	inline void DeinterleaveByCycles(float* floats, const std::size_t frames) noexcept
	{
		const std::size_t n = frames;
		const auto source = [n](const std::size_t i) { return (i < n) ? (2 * i) : (2 * (i - n) + 1); };
		for (std::size_t i = 1; i < 2 * n; ++i)
		{
			std::size_t j = source(i);
			while (j < i)
			{
				j = source(j);
			}
			std::swap(floats[i], floats[j]);
		}
	}
}
