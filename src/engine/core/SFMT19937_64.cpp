// SFMT-19937 after its published reference (Saito and Matsumoto): its parameter set, the seedings by one word and by
// an array, the period certification, and the regeneration of the whole state, in SSE2 where the build has it and
// the same recursion in 64-bit integers otherwise. Each thread's default generator (DefaultRNG) is one of these; a
// generator keeps no shared state and takes no lock. The tests compare its outputs with the reference's.
#include "engine/core/SFMT19937_64.hpp"
#include <random>
#include "engine/core/SplitMix64.hpp"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vlk
{
	namespace
	{
		// The published 19937 parameter set.
		constexpr int N = SFMT19937_64::StateWords / 4; // 128-bit blocks
		constexpr int N32 = SFMT19937_64::StateWords;
		constexpr int Pos1 = 122;
		constexpr int SL1 = 18;
		constexpr int SL2 = 1; // bytes
		constexpr int SR1 = 11;
		constexpr int SR2 = 1; // bytes
		constexpr uint32 Mask[4] = { 0xdfffffefu, 0xddfecb7fu, 0xbffaffffu, 0xbffffff6u };
		constexpr uint32 Parity[4] = { 0x00000001u, 0x00000000u, 0x00000000u, 0x13c9e684u };

		constexpr size_t SeedWords = 32;

		[[nodiscard]] constexpr uint32 InitMix1(const uint32 x) noexcept
		{
			return (x ^ (x >> 27)) * 1664525u;
		}

		[[nodiscard]] constexpr uint32 InitMix2(const uint32 x) noexcept
		{
			return (x ^ (x >> 27)) * 1566083941u;
		}

#if defined(__SSE2__)
		[[nodiscard]] inline __m128i Recursion(
			const __m128i a, const __m128i b, const __m128i c, const __m128i d, const __m128i mask) noexcept
		{
			__m128i z = _mm_srli_si128(c, SR2);
			z = _mm_xor_si128(z, a);
			z = _mm_xor_si128(z, _mm_slli_epi32(d, SL1));
			z = _mm_xor_si128(z, _mm_slli_si128(a, SL2));
			z = _mm_xor_si128(z, _mm_and_si128(_mm_srli_epi32(b, SR1), mask));
			return z;
		}
#else
		struct Block
		{
			uint64 lo, hi;
		};

		[[nodiscard]] inline Block Load(const uint32* p) noexcept
		{
			return { (static_cast<uint64>(p[1]) << 32) | p[0], (static_cast<uint64>(p[3]) << 32) | p[2] };
		}

		// 128-bit shifts by whole bytes, the block taken as one little-endian number.
		[[nodiscard]] inline Block ShiftLeftBytes(const Block v, const int bytes) noexcept
		{
			const int bits = bytes * 8;
			return { v.lo << bits, (v.hi << bits) | (v.lo >> (64 - bits)) };
		}

		[[nodiscard]] inline Block ShiftRightBytes(const Block v, const int bytes) noexcept
		{
			const int bits = bytes * 8;
			return { (v.lo >> bits) | (v.hi << (64 - bits)), v.hi >> bits };
		}

		inline void Recursion(uint32* r, const uint32* a, const uint32* b, const uint32* c, const uint32* d) noexcept
		{
			const Block x = ShiftLeftBytes(Load(a), SL2);
			const Block y = ShiftRightBytes(Load(c), SR2);
			const uint32 xs[4] = { static_cast<uint32>(x.lo), static_cast<uint32>(x.lo >> 32),
				static_cast<uint32>(x.hi), static_cast<uint32>(x.hi >> 32) };
			const uint32 ys[4] = { static_cast<uint32>(y.lo), static_cast<uint32>(y.lo >> 32),
				static_cast<uint32>(y.hi), static_cast<uint32>(y.hi >> 32) };
			for (int i = 0; i < 4; ++i)
			{
				r[i] = a[i] ^ xs[i] ^ ((b[i] >> SR1) & Mask[i]) ^ ys[i] ^ (d[i] << SL1);
			}
		}
#endif
	}

	SFMT19937_64::SFMT19937_64()
	{
		std::random_device device;
		uint32 key[SeedWords];
		for (uint32& word : key)
		{
			word = static_cast<uint32>(device());
		}
		initByArray(key, SeedWords);
	}

	SFMT19937_64::SFMT19937_64(const uint64 value) noexcept
	{
		seed(value);
	}

	void SFMT19937_64::seed(const uint64 value) noexcept
	{
		detail::SplitMix64 mix{ value };
		uint32 key[SeedWords];
		for (uint32& word : key)
		{
			word = static_cast<uint32>(mix());
		}
		initByArray(key, SeedWords);
	}

	void SFMT19937_64::initGenRand(const uint32 value) noexcept
	{
		m_state[0] = value;
		for (int i = 1; i < N32; ++i)
		{
			m_state[i] = 1812433253u * (m_state[i - 1] ^ (m_state[i - 1] >> 30)) + static_cast<uint32>(i);
		}
		m_index = N32;
		certifyPeriod();
	}

	// The reference's init_by_array: the state filled with 0x8b, then max(624, key length + 1) rounds that each mix
	// the word at i with those at i + Mid and i - 1 into the words at i + Mid and i + Mid + Lag, adding the next key
	// word (and the round's index) while the key lasts, then 624 rounds that mix the same way by xor (InitMix2), so
	// that the last key words reach the whole state too.
	void SFMT19937_64::initByArray(const uint32* key, const size_t length) noexcept
	{
		constexpr int Lag = 11;
		constexpr int Mid = (N32 - Lag) / 2;
		std::memset(m_state, 0x8b, sizeof(m_state));

		const size_t count = (length + 1 > static_cast<size_t>(N32)) ? (length + 1) : static_cast<size_t>(N32);
		uint32* s = m_state;

		uint32 r = InitMix1(s[0] ^ s[Mid] ^ s[N32 - 1]);
		s[Mid] += r;
		r += static_cast<uint32>(length);
		s[Mid + Lag] += r;
		s[0] = r;

		int i = 1;
		size_t j = 0;
		for (; (j < count - 1) && (j < length); ++j)
		{
			r = InitMix1(s[i] ^ s[(i + Mid) % N32] ^ s[(i + N32 - 1) % N32]);
			s[(i + Mid) % N32] += r;
			r += key[j] + static_cast<uint32>(i);
			s[(i + Mid + Lag) % N32] += r;
			s[i] = r;
			i = (i + 1) % N32;
		}
		for (; j < count - 1; ++j)
		{
			r = InitMix1(s[i] ^ s[(i + Mid) % N32] ^ s[(i + N32 - 1) % N32]);
			s[(i + Mid) % N32] += r;
			r += static_cast<uint32>(i);
			s[(i + Mid + Lag) % N32] += r;
			s[i] = r;
			i = (i + 1) % N32;
		}
		for (j = 0; j < static_cast<size_t>(N32); ++j)
		{
			r = InitMix2(s[i] + s[(i + Mid) % N32] + s[(i + N32 - 1) % N32]);
			s[(i + Mid) % N32] ^= r;
			r -= static_cast<uint32>(i);
			s[(i + Mid + Lag) % N32] ^= r;
			s[i] = r;
			i = (i + 1) % N32;
		}
		m_index = N32;
		certifyPeriod();
	}

	void SFMT19937_64::certifyPeriod() noexcept
	{
		uint32 inner = 0;
		for (int i = 0; i < 4; ++i)
		{
			inner ^= m_state[i] & Parity[i];
		}
		for (int shift = 16; shift > 0; shift >>= 1)
		{
			inner ^= inner >> shift;
		}
		if (inner & 1)
		{
			return;
		}
		// Flip the lowest parity bit so that the period is the full 2^19937 - 1.
		for (int i = 0; i < 4; ++i)
		{
			for (uint32 bit = 1; bit != 0; bit <<= 1)
			{
				if (bit & Parity[i])
				{
					m_state[i] ^= bit;
					return;
				}
			}
		}
	}

	// The state is N = 156 blocks of 128 bits, regenerated in place by the recursion
	//   w[i] = w[i] ^ (w[i] << 8 bits) ^ ((w[i + Pos1] >> SR1) & Mask) ^ (w[i - 2] >> 8 bits) ^ (w[i - 1] << SL1),
	// where the shifts by 8 bits act on the whole block and the others on each of its four 32-bit words. r1 and r2
	// carry the two blocks made last; the loop is split where i + Pos1 passes the end and wraps round to blocks
	// already made in this pass, so no index needs a modulo.
	void SFMT19937_64::generateAll() noexcept
	{
#if defined(__SSE2__)
		__m128i* const state = reinterpret_cast<__m128i*>(m_state);
		const __m128i mask = _mm_set_epi32(
			static_cast<int>(Mask[3]), static_cast<int>(Mask[2]), static_cast<int>(Mask[1]), static_cast<int>(Mask[0]));
		__m128i r1 = _mm_load_si128(&state[N - 2]);
		__m128i r2 = _mm_load_si128(&state[N - 1]);
		int i = 0;
		for (; i < N - Pos1; ++i)
		{
			const __m128i r = Recursion(_mm_load_si128(&state[i]), _mm_load_si128(&state[i + Pos1]), r1, r2, mask);
			_mm_store_si128(&state[i], r);
			r1 = r2;
			r2 = r;
		}
		for (; i < N; ++i)
		{
			const __m128i r = Recursion(_mm_load_si128(&state[i]), _mm_load_si128(&state[i + Pos1 - N]), r1, r2, mask);
			_mm_store_si128(&state[i], r);
			r1 = r2;
			r2 = r;
		}
#else
		const uint32* r1 = &m_state[(N - 2) * 4];
		const uint32* r2 = &m_state[(N - 1) * 4];
		int i = 0;
		for (; i < N - Pos1; ++i)
		{
			Recursion(&m_state[i * 4], &m_state[i * 4], &m_state[(i + Pos1) * 4], r1, r2);
			r1 = r2;
			r2 = &m_state[i * 4];
		}
		for (; i < N; ++i)
		{
			Recursion(&m_state[i * 4], &m_state[i * 4], &m_state[(i + Pos1 - N) * 4], r1, r2);
			r1 = r2;
			r2 = &m_state[i * 4];
		}
#endif
	}
}
