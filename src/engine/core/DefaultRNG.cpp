// The default generator of each thread: an SFMT19937_64 seeded from the system's entropy source on the thread's
// first draw, so threads never share a generator and no draw takes a lock.
#include "engine/core/DefaultRNG.hpp"

namespace vlk
{
	SFMT19937_64& GetDefaultRNG()
	{
		thread_local SFMT19937_64 generator;
		return generator;
	}

	void Reseed(const uint64 seed)
	{
		GetDefaultRNG().seed(seed);
	}
}
