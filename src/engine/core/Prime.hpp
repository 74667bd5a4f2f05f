#pragma once
#include "engine/core/Types.hpp"

namespace vlk::Math
{
	/// Exact primality for every 64-bit value (0 and 1 are not prime).
	[[nodiscard]] bool IsPrime(uint64 n) noexcept;
}
