// velkor: internal
#pragma once
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// The SplitMix64 sequence, used to spread one 64-bit seed over many seed words.
	class SplitMix64
	{
	public:
		constexpr explicit SplitMix64(const uint64 seed) noexcept
			: m_state{ seed }
		{}

		constexpr uint64 operator()() noexcept
		{
			m_state += 0x9e3779b97f4a7c15u;
			uint64 z = (m_state ^ (m_state >> 30)) * 0xbf58476d1ce4e5b9u;
			z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
			return z ^ (z >> 31);
		}

	private:
		uint64 m_state;
	};
}
