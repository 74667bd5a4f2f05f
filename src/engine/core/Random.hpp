#pragma once
// The random draws the application and the scripts call. Each form takes an optional generator last; without one it
// draws from the calling thread's default generator. Integer forms return a (the first bound) for an empty range;
// real forms return a for an empty range, a NaN bound or an infinite span, without drawing.
#include <cmath>
#include <limits>
#include "engine/core/DefaultRNG.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/RandomDistributions.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	namespace detail
	{
		template <RandomInteger T>
		[[nodiscard]] constexpr T StepUp(const T a) noexcept
		{
			return (a == std::numeric_limits<T>::max()) ? a : static_cast<T>(a + 1);
		}

		template <RandomInteger T>
		[[nodiscard]] constexpr T StepDown(const T b) noexcept
		{
			return (b == std::numeric_limits<T>::min()) ? b : static_cast<T>(b - 1);
		}

		/// lo + U[0, hi - lo], or a when hi < lo.
		template <RandomInteger T, RandomWordGenerator G>
		[[nodiscard]] T DrawOrFirst(const T a, const T lo, const T hi, G& gen)
		{
			return (hi < lo) ? a : DrawBetween(lo, hi, gen);
		}
	}

	// ---- [0, 1) ----------------------------------------------------------------------------------

	/// (w >> 11) * 2^-53, in [0, 1).
	template <RandomWordGenerator G>
	[[nodiscard]] double Random(G& gen)
	{
		return detail::Unit53(gen());
	}

	[[nodiscard]] inline double Random()
	{
		return Random(GetDefaultRNG());
	}

	// ---- integers --------------------------------------------------------------------------------

	/// Uniform in [a, b].
	template <RandomInteger T, RandomWordGenerator G>
	[[nodiscard]] T Random(const T a, const T b, G& gen)
	{
		return detail::DrawOrFirst(a, a, b, gen);
	}

	/// Uniform in [a, b].
	template <RandomInteger T, RandomWordGenerator G>
	[[nodiscard]] T RandomClosed(const T a, const T b, G& gen)
	{
		return detail::DrawOrFirst(a, a, b, gen);
	}

	/// Uniform in (a, b).
	template <RandomInteger T, RandomWordGenerator G>
	[[nodiscard]] T RandomOpen(const T a, const T b, G& gen)
	{
		return detail::DrawOrFirst(a, detail::StepUp(a), detail::StepDown(b), gen);
	}

	/// Uniform in (a, b].
	template <RandomInteger T, RandomWordGenerator G>
	[[nodiscard]] T RandomOpenClosed(const T a, const T b, G& gen)
	{
		return detail::DrawOrFirst(a, detail::StepUp(a), b, gen);
	}

	/// Uniform in [a, b).
	template <RandomInteger T, RandomWordGenerator G>
	[[nodiscard]] T RandomClosedOpen(const T a, const T b, G& gen)
	{
		return detail::DrawOrFirst(a, a, detail::StepDown(b), gen);
	}

	/// Uniform in [0, max]; 0 for a negative max.
	template <RandomInteger T, RandomWordGenerator G>
	[[nodiscard]] T Random(const T max, G& gen)
	{
		return (max < T(0)) ? T(0) : detail::DrawBetween(T(0), max, gen);
	}

	// ---- reals -----------------------------------------------------------------------------------

	/// Uniform in [a, b).
	template <RandomReal T, RandomWordGenerator G>
	[[nodiscard]] T Random(const T a, const T b, G& gen)
	{
		return detail::RangeDraw(a, b, gen);
	}

	/// Uniform in [a, b).
	template <RandomReal T, RandomWordGenerator G>
	[[nodiscard]] T RandomClosedOpen(const T a, const T b, G& gen)
	{
		return detail::RangeDraw(a, b, gen);
	}

	/// Uniform in [a, b]: the range draw up to the next value above b.
	template <RandomReal T, RandomWordGenerator G>
	[[nodiscard]] T RandomClosed(const T a, const T b, G& gen)
	{
		if (!(a <= b))
		{
			return a;
		}
		const T up = std::nextafter(b, std::numeric_limits<T>::infinity());
		return detail::GenerateReal<T>(a, up, up - a, gen);
	}

	/// Uniform in (a, b): the range draw from the next value above a.
	template <RandomReal T, RandomWordGenerator G>
	[[nodiscard]] T RandomOpen(const T a, const T b, G& gen)
	{
		if (!(a < b) || !std::isfinite(b - a))
		{
			return a;
		}
		const T lo = std::nextafter(a, b);
		if (!(lo < b))
		{
			return a; // nothing lies strictly between
		}
		return detail::GenerateReal<T>(lo, b, b - lo, gen);
	}

	/// Uniform in (a, b]: the range draw from the next value above a to the next value above b.
	template <RandomReal T, RandomWordGenerator G>
	[[nodiscard]] T RandomOpenClosed(const T a, const T b, G& gen)
	{
		if (!(a < b) || !std::isfinite(b - a))
		{
			return a;
		}
		const T lo = std::nextafter(a, std::numeric_limits<T>::infinity());
		const T up = std::nextafter(b, std::numeric_limits<T>::infinity());
		return detail::GenerateReal<T>(lo, up, up - lo, gen);
	}

	/// Uniform in [0, max).
	template <RandomReal T, RandomWordGenerator G>
	[[nodiscard]] T Random(const T max, G& gen)
	{
		return detail::RangeDraw(T(0), max, gen);
	}

	// ---- full ranges, booleans, durations --------------------------------------------------------

	template <RandomWordGenerator G>
	[[nodiscard]] int8 RandomInt8(G& gen)
	{
		return detail::DrawBetween(std::numeric_limits<int8>::min(), std::numeric_limits<int8>::max(), gen);
	}
	template <RandomWordGenerator G>
	[[nodiscard]] uint8 RandomUint8(G& gen)
	{
		return detail::DrawBetween(std::numeric_limits<uint8>::min(), std::numeric_limits<uint8>::max(), gen);
	}
	template <RandomWordGenerator G>
	[[nodiscard]] int16 RandomInt16(G& gen)
	{
		return detail::DrawBetween(std::numeric_limits<int16>::min(), std::numeric_limits<int16>::max(), gen);
	}
	template <RandomWordGenerator G>
	[[nodiscard]] uint16 RandomUint16(G& gen)
	{
		return detail::DrawBetween(std::numeric_limits<uint16>::min(), std::numeric_limits<uint16>::max(), gen);
	}
	template <RandomWordGenerator G>
	[[nodiscard]] int32 RandomInt32(G& gen)
	{
		return detail::DrawBetween(std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max(), gen);
	}
	template <RandomWordGenerator G>
	[[nodiscard]] uint32 RandomUint32(G& gen)
	{
		return detail::DrawBetween(std::numeric_limits<uint32>::min(), std::numeric_limits<uint32>::max(), gen);
	}
	template <RandomWordGenerator G>
	[[nodiscard]] int64 RandomInt64(G& gen)
	{
		return detail::DrawBetween(std::numeric_limits<int64>::min(), std::numeric_limits<int64>::max(), gen);
	}
	template <RandomWordGenerator G>
	[[nodiscard]] uint64 RandomUint64(G& gen)
	{
		return detail::DrawBetween(std::numeric_limits<uint64>::min(), std::numeric_limits<uint64>::max(), gen);
	}

	/// True with probability p.
	template <RandomWordGenerator G>
	[[nodiscard]] bool RandomBool(const double p, G& gen)
	{
		return p > detail::Unit53(gen());
	}

	/// Uniform in [0, d).
	template <RandomWordGenerator G>
	[[nodiscard]] Duration Random(const Duration& d, G& gen)
	{
		return Duration{ detail::RangeDraw(0.0, d.count(), gen) };
	}

	/// Uniform in [a, b).
	template <RandomWordGenerator G>
	[[nodiscard]] Duration Random(const Duration& a, const Duration& b, G& gen)
	{
		return Duration{ detail::RangeDraw(a.count(), b.count(), gen) };
	}

	// ---- on the thread's default generator -------------------------------------------------------

	template <class T>
	requires RandomInteger<T> || RandomReal<T>
	[[nodiscard]] T Random(const T a, const T b)
	{
		return Random(a, b, GetDefaultRNG());
	}

	template <class T>
	requires RandomInteger<T> || RandomReal<T>
	[[nodiscard]] T RandomClosed(const T a, const T b)
	{
		return RandomClosed(a, b, GetDefaultRNG());
	}

	template <class T>
	requires RandomInteger<T> || RandomReal<T>
	[[nodiscard]] T RandomOpen(const T a, const T b)
	{
		return RandomOpen(a, b, GetDefaultRNG());
	}

	template <class T>
	requires RandomInteger<T> || RandomReal<T>
	[[nodiscard]] T RandomOpenClosed(const T a, const T b)
	{
		return RandomOpenClosed(a, b, GetDefaultRNG());
	}

	template <class T>
	requires RandomInteger<T> || RandomReal<T>
	[[nodiscard]] T RandomClosedOpen(const T a, const T b)
	{
		return RandomClosedOpen(a, b, GetDefaultRNG());
	}

	template <class T>
	requires RandomInteger<T> || RandomReal<T>
	[[nodiscard]] T Random(const T max)
	{
		return Random(max, GetDefaultRNG());
	}

	[[nodiscard]] inline int8 RandomInt8()
	{
		return RandomInt8(GetDefaultRNG());
	}
	[[nodiscard]] inline uint8 RandomUint8()
	{
		return RandomUint8(GetDefaultRNG());
	}
	[[nodiscard]] inline int16 RandomInt16()
	{
		return RandomInt16(GetDefaultRNG());
	}
	[[nodiscard]] inline uint16 RandomUint16()
	{
		return RandomUint16(GetDefaultRNG());
	}
	[[nodiscard]] inline int32 RandomInt32()
	{
		return RandomInt32(GetDefaultRNG());
	}
	[[nodiscard]] inline uint32 RandomUint32()
	{
		return RandomUint32(GetDefaultRNG());
	}
	[[nodiscard]] inline int64 RandomInt64()
	{
		return RandomInt64(GetDefaultRNG());
	}
	[[nodiscard]] inline uint64 RandomUint64()
	{
		return RandomUint64(GetDefaultRNG());
	}

	[[nodiscard]] inline bool RandomBool(const double p = 0.5)
	{
		return RandomBool(p, GetDefaultRNG());
	}

	[[nodiscard]] inline Duration Random(const Duration& d)
	{
		return Random(d, GetDefaultRNG());
	}

	[[nodiscard]] inline Duration Random(const Duration& a, const Duration& b)
	{
		return Random(a, b, GetDefaultRNG());
	}
}
