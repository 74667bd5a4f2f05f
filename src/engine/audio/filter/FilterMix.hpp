// velkor: internal
#pragma once
#include <algorithm>
#include <cmath>

namespace vlk::detail
{
	/// Dry and wet mixed as every bus filter mixes them: dry + wet x (filtered - dry).
	[[nodiscard]] inline float MixWet(const float dry, const float filtered, const float wet) noexcept
	{
		return dry + (wet * (filtered - dry));
	}

	/// A parameter that must lie in [low, high]; the caller has refused values that are not finite.
	[[nodiscard]] inline double ClampParameter(const double value, const double low, const double high) noexcept
	{
		return std::clamp(value, low, high);
	}
}
