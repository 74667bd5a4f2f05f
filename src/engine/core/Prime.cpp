#include "engine/core/Prime.hpp"
#include <cstddef>

namespace vlk::Math
{
	namespace
	{
		__extension__ using uint128 = unsigned __int128;

		/// Arithmetic modulo an odd n below 2^32: the products fit in 64 bits.
		struct Mod32
		{
			uint64 n;

			[[nodiscard]] uint64 toForm(const uint64 a) const noexcept { return a % n; }

			[[nodiscard]] uint64 mul(const uint64 a, const uint64 b) const noexcept { return (a * b) % n; }

			[[nodiscard]] uint64 one() const noexcept { return 1; }
		};

		/// Montgomery arithmetic modulo an odd n: values are held as a * 2^64 mod n, so that a product needs
		/// two multiplications and no 128-bit division.
		struct Mod64
		{
			uint64 n;

			uint64 nInverse; // n * nInverse = 1 mod 2^64

			explicit Mod64(const uint64 modulus) noexcept
				: n{ modulus },
				  nInverse{ modulus }
			{
				// Newton's iteration doubles the correct low bits each step: 3 -> 6 -> 12 -> 24 -> 48 -> 96.
				for (int i = 0; i < 5; ++i)
				{
					nInverse *= 2 - n * nInverse;
				}
			}

			/// t * 2^-64 mod n, for t < n * 2^64.
			[[nodiscard]] uint64 reduce(const uint128 t) const noexcept
			{
				const uint64 m = static_cast<uint64>(t) * nInverse;
				const uint64 mnHigh = static_cast<uint64>((static_cast<uint128>(m) * n) >> 64);
				const uint64 tHigh = static_cast<uint64>(t >> 64);
				// The low halves of t and m * n are equal, so only the high halves remain.
				return (tHigh >= mnHigh) ? (tHigh - mnHigh) : (tHigh - mnHigh + n);
			}

			[[nodiscard]] uint64 toForm(const uint64 a) const noexcept
			{
				return static_cast<uint64>((static_cast<uint128>(a % n) << 64) % n);
			}

			[[nodiscard]] uint64 mul(const uint64 a, const uint64 b) const noexcept
			{
				return reduce(static_cast<uint128>(a) * b);
			}

			[[nodiscard]] uint64 one() const noexcept { return (uint64{ 0 } - n) % n; } // 2^64 mod n
		};

		template <class Mod>
		[[nodiscard]] uint64 PowMod(const Mod& mod, uint64 base, uint64 exponent) noexcept
		{
			uint64 result = mod.one();
			while (exponent)
			{
				if (exponent & 1)
				{
					result = mod.mul(result, base);
				}
				base = mod.mul(base, base);
				exponent >>= 1;
			}
			return result;
		}

		/// Miller-Rabin with every base: false as soon as one proves the odd n (> every base) composite.
		template <class Mod, std::size_t Count>
		[[nodiscard]] bool PassesAll(const uint64 n, const uint64 (&bases)[Count]) noexcept
		{
			const Mod mod{ n };
			uint64 d = n - 1;
			int r = 0;
			while ((d & 1) == 0)
			{
				d >>= 1;
				++r;
			}
			const uint64 one = mod.one();
			const uint64 minusOne = mod.toForm(n - 1);
			for (const uint64 base : bases)
			{
				uint64 x = PowMod(mod, mod.toForm(base), d);
				if ((x == one) || (x == minusOne))
				{
					continue;
				}
				bool probable = false;
				for (int i = 1; (i < r) && !probable; ++i)
				{
					x = mod.mul(x, x);
					probable = (x == minusOne);
				}
				if (!probable)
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
			return PassesAll<Mod32>(n, Bases32); // n > 120 > 61: no base is a multiple of n
		}
		return PassesAll<Mod64>(n, Bases64);
	}
}
