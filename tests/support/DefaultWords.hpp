#pragma once
#include <cstddef>
#include <limits>
#include "engine/core/DefaultRNG.hpp"

/// How many words a call takes from the calling thread's default generator: the word that follows the call is
/// looked for again in a fresh run of the same seed. Gives SIZE_MAX past 64 words.
template <class Call>
[[nodiscard]] std::size_t DefaultWordsTaken(Call&& call, const vlk::uint64 seed = 20260101)
{
	vlk::Reseed(seed);
	static_cast<void>(call());
	const vlk::uint64 next = vlk::GetDefaultRNG()();
	vlk::Reseed(seed);
	for (std::size_t taken = 0; taken <= 64; ++taken)
	{
		if (vlk::GetDefaultRNG()() == next)
		{
			return taken;
		}
	}
	return std::numeric_limits<std::size_t>::max();
}
