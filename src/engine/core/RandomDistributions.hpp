#pragma once
// The building blocks of every random draw: the generator concept, unit values from one 64-bit word, the range
// draws of reals, and unbiased integers in a range (Lemire's multiply-and-reject). Random.hpp, the composite draws
// and the script bindings build on them; they draw only from the generator they are given.
#include <bit>
#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>
#include "engine/core/Types.hpp"

namespace vlk
{
	/// Anything that yields one 64-bit random word per call: SFMT19937_64, std::mt19937_64, a scripted source.
	template <class G>
	concept RandomWordGenerator = requires(G& g)
	{
		{
			g()
			} -> std::same_as<uint64>;
	};

	/// The integer types the draws accept (not bool, not the character types).
	template <class T>
	concept RandomInteger =
		std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
		!std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

	template <class T>
	concept RandomReal = std::same_as<T, float> || std::same_as<T, double>;
}

namespace vlk::detail
{
	/// (w >> 11) * 2^-53: the 53-bit unit value in [0, 1).
	[[nodiscard]] constexpr double Unit53(const uint64 w) noexcept
	{
		return static_cast<double>(w >> 11) * 0x1p-53;
	}

	// Unit53 keeps the top 53 bits of a word, so every word below 2^11 gives 0. UnitValue builds the value directly
	// instead: the exponent from the count of leading zeros, the bits after the highest set bit as the fraction, so
	// a word w gives the largest value of the type not above w / 2^64.

	/// w / 2^64 truncated to the type's significant bits, in [0, 1): small words keep full precision.
	template <RandomReal T>
	[[nodiscard]] constexpr T UnitValue(const uint64 w) noexcept
	{
		if (w == 0)
		{
			return T(0);
		}
		const int s = std::countl_zero(w);
		const uint64 below = (w << s) << 1; // the bits after the highest set bit, at the top
		if constexpr (std::same_as<T, double>)
		{
			return std::bit_cast<double>((static_cast<uint64>(1022 - s) << 52) | (below >> 12));
		}
		else
		{
			return std::bit_cast<float>((static_cast<uint32>(126 - s) << 23) | static_cast<uint32>(below >> 41));
		}
	}

	/// span * u + lo, drawn again while it reaches up; lo without drawing when the bounds are unordered or
	/// the span is not finite. span is up - lo (or a span of the caller's choosing below it).
	template <RandomReal T, RandomWordGenerator G>
	[[nodiscard]] T GenerateReal(const T lo, const T up, const T span, G& gen)
	{
		if (!(lo <= up) || !std::isfinite(span))
		{
			return lo;
		}
		for (;;)
		{
			const T r = span * UnitValue<T>(gen()) + lo;
			if ((r < up) || !(span > T(0)) || !(lo < up))
			{
				return r;
			}
		}
	}

	/// The range draw in [a, b) (a for a = b); a without drawing for unordered or NaN bounds or an infinite span.
	template <RandomReal T, RandomWordGenerator G>
	[[nodiscard]] T RangeDraw(const T a, const T b, G& gen)
	{
		if (!(a <= b))
		{
			return a;
		}
		return GenerateReal<T>(a, b, b - a, gen);
	}

	/// Uniform in [lo, up) by the range draw; a without drawing when up < lo, a bound is NaN or the span is not
	/// finite. lo = up draws once and gives lo.
	template <RandomReal T, RandomWordGenerator G>
	[[nodiscard]] T DrawInSpan(const T a, const T lo, const T up, G& gen)
	{
		if (!(up >= lo) || !std::isfinite(up - lo))
		{
			return a;
		}
		return GenerateReal<T>(lo, up, up - lo, gen);
	}

	/// One value towards the largest finite one: the largest stays itself and infinity steps down to it.
	template <RandomReal T>
	[[nodiscard]] T StepTowardsMax(const T b) noexcept
	{
		return std::nextafter(b, std::numeric_limits<T>::max());
	}

	// The closed and open real ranges by stepping their bounds one value, the form the composite draws and the
	// scripts use. They part from RandomClosed and the other forms of Random.hpp only at the edges: b = max draws
	// below max, and a range whose stepped bounds meet gives that bound after one draw (the open range of 1 and
	// 1 gives 1).

	/// [a, b].
	template <RandomReal T, RandomWordGenerator G>
	[[nodiscard]] T SteppedClosed(const T a, const T b, G& gen)
	{
		return DrawInSpan(a, a, StepTowardsMax(b), gen);
	}

	/// (a, b).
	template <RandomReal T, RandomWordGenerator G>
	[[nodiscard]] T SteppedOpen(const T a, const T b, G& gen)
	{
		return DrawInSpan(a, std::nextafter(a, b), b, gen);
	}

	/// (a, b].
	template <RandomReal T, RandomWordGenerator G>
	[[nodiscard]] T SteppedOpenClosed(const T a, const T b, G& gen)
	{
		return DrawInSpan(a, std::nextafter(a, b), StepTowardsMax(b), gen);
	}

	/// The range draw on [min, max) on a given generator (half-open despite its name).
	template <RandomWordGenerator G>
	[[nodiscard]] double RandomDoubleClosed(const double min, const double max, G& gen)
	{
		return RangeDraw<double>(min, max, gen);
	}

	/// A uniform integer in [0, span] in the width of U from the low bits of one word: multiply-high with
	/// rejection (Lemire), unbiased; a power-of-two range (or the full range) is a mask.
	template <std::unsigned_integral U, RandomWordGenerator G>
	[[nodiscard]] U UniformUnsigned(const U span, G& gen)
	{
		constexpr int Width = std::numeric_limits<U>::digits;
		__extension__ using Wide =
			std::conditional_t<(Width <= 16), uint32, std::conditional_t<(Width == 32), uint64, unsigned __int128>>;

		U w = static_cast<U>(gen());
		const U n = static_cast<U>(span + 1u);
		if (static_cast<U>(n & span) == 0)
		{
			return static_cast<U>(w & span);
		}
		Wide m = static_cast<Wide>(w) * static_cast<Wide>(n);
		if (static_cast<U>(m) < n)
		{
			// (2^Width - n) mod n, the count of products to reject.
			const U threshold = static_cast<U>(static_cast<U>(~span) % n);
			while (static_cast<U>(m) < threshold)
			{
				w = static_cast<U>(gen());
				m = static_cast<Wide>(w) * static_cast<Wide>(n);
			}
		}
		return static_cast<U>(m >> Width);
	}

	/// lo + U[0, hi - lo] for lo <= hi, in the type's own width.
	template <RandomInteger T, RandomWordGenerator G>
	[[nodiscard]] T DrawBetween(const T lo, const T hi, G& gen)
	{
		using U = std::make_unsigned_t<T>;
		const U span = static_cast<U>(static_cast<U>(hi) - static_cast<U>(lo));
		return static_cast<T>(static_cast<U>(static_cast<U>(lo) + UniformUnsigned<U>(span, gen)));
	}

	/// Uniform doubles in [min, max) with the span kept.
	class UniformRealDistribution
	{
	public:
		UniformRealDistribution(const double min, const double max) noexcept
			: m_min{ min },
			  m_max{ max },
			  m_span{ max - min }
		{}

		[[nodiscard]] double min() const noexcept { return m_min; }

		[[nodiscard]] double max() const noexcept { return m_max; }

		template <RandomWordGenerator G>
		[[nodiscard]] double operator()(G& gen) const
		{
			return generate(m_min, m_max, m_span, gen);
		}

		template <RandomWordGenerator G>
		[[nodiscard]] static double generate(const double lo, const double up, const double span, G& gen)
		{
			return GenerateReal<double>(lo, up, span, gen);
		}

	private:
		double m_min;

		double m_max;

		double m_span;
	};

	/// lo + a uniform integer in [0, span], wrapping in 64 bits.
	class UniformIntDistribution64
	{
	public:
		UniformIntDistribution64(const uint64 lo, const uint64 span) noexcept
			: m_lo{ lo },
			  m_span{ span }
		{}

		template <RandomWordGenerator G>
		[[nodiscard]] uint64 operator()(G& gen) const
		{
			return generate(m_lo, m_span, gen);
		}

		template <RandomWordGenerator G>
		[[nodiscard]] static uint64 generate(const uint64 lo, const uint64 span, G& gen)
		{
			return lo + UniformUnsigned<uint64>(span, gen);
		}

	private:
		uint64 m_lo;

		uint64 m_span;
	};
}
