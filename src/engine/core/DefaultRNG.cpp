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
