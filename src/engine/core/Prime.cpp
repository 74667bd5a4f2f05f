#include "engine/core/Prime.hpp"
#include <cstddef>

namespace vlk::Math
{
	namespace
	{
		__extension__ using uint128 = unsigned __int128;

		// Below 2^32 the products fit in 64 bits; above, they need 128.
		template <bool Wide>
		[[nodiscard]] inline uint64 MulMod(const uint64 a, const uint64 b, const uint64 m) noexcept
		{
			if constexpr (Wide)
			{
				return static_cast<uint64>((static_cast<uint128>(a) * b) % m);
			}
			else
			{
				return (a * b) % m;
			}
		}

		template <bool Wide>
		[[nodiscard]] uint64 PowMod(uint64 base, uint64 exponent, const uint64 m) noexcept
		{
			uint64 result = 1;
			base %= m;
			while (exponent)
			{
				if (exponent & 1)
				{
					result = MulMod<Wide>(result, base, m);
				}
				base = MulMod<Wide>(base, base, m);
				exponent >>= 1;
			}
			return result;
		}

		/// One Miller-Rabin round: false when `base` proves the odd n > 2 composite.
		template <bool Wide>
		[[nodiscard]] bool PassesRound(const uint64 n, const uint64 base) noexcept
		{
			const uint64 a = base % n;
			if (a == 0)
			{
				return true; // the base says nothing about its own multiples
			}
			uint64 d = n - 1;
			int r = 0;
			while ((d & 1) == 0)
			{
				d >>= 1;
				++r;
			}
			uint64 x = PowMod<Wide>(a, d, n);
			if ((x == 1) || (x == n - 1))
			{
				return true;
			}
			for (int i = 1; i < r; ++i)
			{
				x = MulMod<Wide>(x, x, n);
				if (x == n - 1)
				{
					return true;
				}
			}
			return false;
		}

		template <bool Wide, std::size_t Count>
		[[nodiscard]] bool PassesAll(const uint64 n, const uint64 (&bases)[Count]) noexcept
		{
			for (const uint64 base : bases)
			{
				if (!PassesRound<Wide>(n, base))
				{
					return false;
				}
			}
			return true;
		}

		// Deterministic base sets: {2, 7, 61} is exact below 4759123141 (so for every 32-bit n), and the
		// primes up to 37 are exact below 3.3e24, which covers every 64-bit n.
		constexpr uint64 Bases32[] = { 2, 7, 61 };
		constexpr uint64 Bases64[] = { 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37 };
	}

	bool IsPrime(const uint64 n) noexcept
	{
		if (n <= 7)
		{
			return (n == 2) || (n == 3) || (n == 5) || (n == 7);
		}
		if ((n % 2 == 0) || (n % 3 == 0) || (n % 5 == 0) || (n % 7 == 0))
		{
			return false;
		}
		if (n <= 120)
		{
			return true; // no factor above 7 fits below 11 * 11
		}
		if (n <= 0xFFFFFFFFu)
		{
			return PassesAll<false>(n, Bases32);
		}
		return PassesAll<true>(n, Bases64);
	}
}
