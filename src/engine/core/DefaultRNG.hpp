#pragma once
#include "engine/core/SFMT19937_64.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	/// The calling thread's own generator, seeded from the system's entropy source on its first use.
	[[nodiscard]] SFMT19937_64& GetDefaultRNG();

	/// Reseeds the calling thread's generator only; the same seed gives the same sequence on every thread.
	void Reseed(uint64 seed);
}
