#pragma once
#include <cstddef>
#include <cstring>
#include <limits>
#include "engine/core/Types.hpp"

namespace vlk
{
	/// SFMT-19937, the SIMD-oriented Fast Mersenne Twister, delivering 64-bit words. A uniform random
	/// bit generator: 624 32-bit state words regenerated as a whole every 312 outputs.
	class SFMT19937_64
	{
	public:
		using result_type = uint64;

		static constexpr int32 StateWords = 624;

		/// Seeded from the system's entropy source with 32 words.
		SFMT19937_64();

		/// Seeded as by seed(value).
		explicit SFMT19937_64(uint64 value) noexcept;

		[[nodiscard]] static constexpr result_type min() noexcept { return 0; }

		[[nodiscard]] static constexpr result_type max() noexcept { return std::numeric_limits<result_type>::max(); }

		/// Seeds from one 64-bit value: 32 words from the SplitMix64 sequence, then initialisation by array.
		void seed(uint64 value) noexcept;

		/// The generator's own initialisation from one 32-bit seed (its published reference form).
		void initGenRand(uint32 value) noexcept;

		/// The generator's own initialisation by an array of any length.
		void initByArray(const uint32* key, size_t length) noexcept;

		result_type operator()() noexcept
		{
			if (m_index >= StateWords)
			{
				generateAll();
				m_index = 0;
			}
			result_type result;
			std::memcpy(&result, &m_state[m_index], sizeof(result));
			m_index += 2;
			return result;
		}

		void discard(unsigned long long count) noexcept
		{
			for (; count; --count)
			{
				(void)(*this)();
			}
		}

	private:
		void generateAll() noexcept;

		void certifyPeriod() noexcept;

		alignas(16) uint32 m_state[StateWords];

		int32 m_index = StateWords;
	};
}
