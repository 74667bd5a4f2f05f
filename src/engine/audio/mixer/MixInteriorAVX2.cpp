#include "engine/audio/mixer/MixInteriorAVX2.hpp"
#include <algorithm>
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VLK_MIX_AVX2 1
#endif

namespace vlk::detail
{
#if defined(VLK_MIX_AVX2)
	namespace
	{
		// AVX2 without FMA, so that no multiply and add of the one-frame form is fused into one rounding.
#define VLK_TARGET_AVX2 __attribute__((target("avx2")))

		// Eight unsigned 32-bit fractions as floats times 2^-32, each rounded once as one frame's conversion is: the
		// two 16-bit halves convert exactly and their sum is rounded.
		VLK_TARGET_AVX2 inline __m256 Fractions(const __m256i fraction) noexcept
		{
			const __m256 high =
				_mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(fraction, 16)), _mm256_set1_ps(65536.0f));
			const __m256 low = _mm256_cvtepi32_ps(_mm256_and_si256(fraction, _mm256_set1_epi32(0xFFFF)));
			return _mm256_mul_ps(_mm256_add_ps(high, low), _mm256_set1_ps(1.0f / 4294967296.0f));
		}

		// out[k] += float(double(x[k]) * gain of frame k), eight frames.
		VLK_TARGET_AVX2 inline void Add(
			float* out, const __m256 x, const __m256d gains03, const __m256d gains47) noexcept
		{
			const __m128 low = _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(x)), gains03));
			const __m128 high = _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(x, 1)), gains47));
			_mm256_storeu_ps(out, _mm256_add_ps(_mm256_loadu_ps(out), _mm256_set_m128(high, low)));
		}

		VLK_TARGET_AVX2 inline __m256 Lerp(const __m256 a, const __m256 b, const __m256 frac) noexcept
		{
			return _mm256_add_ps(a, _mm256_mul_ps(_mm256_sub_ps(b, a), frac));
		}

		template <bool Steady>
		VLK_TARGET_AVX2 std::size_t Run(const float* sourceLeft, const float* sourceRight, const uint64 base,
			const std::size_t readable, uint64& position, const uint64 step, const std::size_t frames,
			MixRunGains& gains, float* left, float* right) noexcept
		{
			// Frame k of eight lies k steps after the first one's fraction: its whole part is its source index
			// relative to the first frame's, its low half its fraction.
			const auto s = static_cast<long long>(step);
			const __m256i steps03 = _mm256_setr_epi64x(0, s, 2 * s, 3 * s);
			const __m256i steps47 = _mm256_setr_epi64x(4 * s, 5 * s, 6 * s, 7 * s);
			// Below this the eighth frame's next source frame lies among the eight after the first's.
			constexpr uint64 NearLimit = uint64{ 8 } << 32;
			const uint64 step7 = 7 * step;
			constexpr std::size_t PrefetchFrames = 256;
			const __m256d steadyLeft = _mm256_set1_pd(gains.left);
			const __m256d steadyRight = _mm256_set1_pd(gains.right);
			__m128d gain = _mm_setr_pd(gains.left, gains.right);
			const __m128d dGain = _mm_setr_pd(gains.dLeft, gains.dRight);
			uint64 p = position;
			std::size_t k = 0;
			for (; k + 8 <= frames; k += 8)
			{
				const auto first = static_cast<std::size_t>((p >> 32) - base);
				if (readable < first + 9)
				{
					break;
				}
				const uint64 fraction0 = p & 0xFFFF'FFFFull;
				const __m256i start = _mm256_set1_epi64x(static_cast<long long>(fraction0));
				const __m256 at03 = _mm256_castsi256_ps(_mm256_add_epi64(start, steps03));
				const __m256 at47 = _mm256_castsi256_ps(_mm256_add_epi64(start, steps47));
				// The 32-bit halves in frame order (the in-lane shuffle leaves frames 0 1 4 5 2 3 6 7).
				const __m256i offsets = _mm256_permute4x64_epi64(
					_mm256_castps_si256(_mm256_shuffle_ps(at03, at47, _MM_SHUFFLE(3, 1, 3, 1))),
					_MM_SHUFFLE(3, 1, 2, 0));
				const __m256i fractions = _mm256_permute4x64_epi64(
					_mm256_castps_si256(_mm256_shuffle_ps(at03, at47, _MM_SHUFFLE(2, 0, 2, 0))),
					_MM_SHUFFLE(3, 1, 2, 0));
				const __m256 frac = Fractions(fractions);
				const float* l0 = sourceLeft + first;
				const float* r0 = sourceRight + first;
				// A voice reads its frames a block at a time, between the other voices' reads: too many streams for
				// the processor's own prefetch to follow, so each run asks for its frames a kilobyte ahead.
				const std::size_t ahead = std::min(first + PrefetchFrames, readable - 1);
				__builtin_prefetch(sourceLeft + ahead, 0, 3);
				__builtin_prefetch(sourceRight + ahead, 0, 3);
				__m256 al;
				__m256 bl;
				__m256 ar;
				__m256 br;
				if (fraction0 + step7 < NearLimit)
				{
					// At most one source frame per output frame: the eight and their neighbours come from two loads
					// a channel.
					al = _mm256_permutevar8x32_ps(_mm256_loadu_ps(l0), offsets);
					bl = _mm256_permutevar8x32_ps(_mm256_loadu_ps(l0 + 1), offsets);
					ar = _mm256_permutevar8x32_ps(_mm256_loadu_ps(r0), offsets);
					br = _mm256_permutevar8x32_ps(_mm256_loadu_ps(r0 + 1), offsets);
				}
				else
				{
					al = _mm256_i32gather_ps(l0, offsets, 4);
					bl = _mm256_i32gather_ps(l0 + 1, offsets, 4);
					ar = _mm256_i32gather_ps(r0, offsets, 4);
					br = _mm256_i32gather_ps(r0 + 1, offsets, 4);
				}
				const __m256 l = Lerp(al, bl, frac);
				const __m256 r = Lerp(ar, br, frac);
				if constexpr (Steady)
				{
					Add(left + k, l, steadyLeft, steadyLeft);
					Add(right + k, r, steadyRight, steadyRight);
				}
				else
				{
					// Each frame's gains are the last frame's plus the step, one rounding at a time.
					const __m128d g0 = gain;
					const __m128d g1 = _mm_add_pd(g0, dGain);
					const __m128d g2 = _mm_add_pd(g1, dGain);
					const __m128d g3 = _mm_add_pd(g2, dGain);
					const __m128d g4 = _mm_add_pd(g3, dGain);
					const __m128d g5 = _mm_add_pd(g4, dGain);
					const __m128d g6 = _mm_add_pd(g5, dGain);
					const __m128d g7 = _mm_add_pd(g6, dGain);
					gain = _mm_add_pd(g7, dGain);
					Add(left + k, l, _mm256_set_m128d(_mm_unpacklo_pd(g2, g3), _mm_unpacklo_pd(g0, g1)),
						_mm256_set_m128d(_mm_unpacklo_pd(g6, g7), _mm_unpacklo_pd(g4, g5)));
					Add(right + k, r, _mm256_set_m128d(_mm_unpackhi_pd(g2, g3), _mm_unpackhi_pd(g0, g1)),
						_mm256_set_m128d(_mm_unpackhi_pd(g6, g7), _mm_unpackhi_pd(g4, g5)));
				}
				p += 8 * step;
			}
			if constexpr (!Steady)
			{
				_mm_storel_pd(&gains.left, gain);
				_mm_storeh_pd(&gains.right, gain);
			}
			position = p;
			return k;
		}
	}

	bool HasMixAVX2() noexcept
	{
		static const bool has = [] {
			__builtin_cpu_init();
			return __builtin_cpu_supports("avx2") != 0;
		}();
		return has;
	}

	std::size_t MixInteriorAVX2(const float* sourceLeft, const float* sourceRight, const uint64 base,
		const std::size_t readable, uint64& position, const uint64 step, const std::size_t frames, MixRunGains& gains,
		float* left, float* right) noexcept
	{
		return gains.steady
			? Run<true>(sourceLeft, sourceRight, base, readable, position, step, frames, gains, left, right)
			: Run<false>(sourceLeft, sourceRight, base, readable, position, step, frames, gains, left, right);
	}
#else
	bool HasMixAVX2() noexcept
	{
		return false;
	}

	std::size_t MixInteriorAVX2(const float*, const float*, uint64, std::size_t, uint64&, uint64, std::size_t,
		MixRunGains&, float*, float*) noexcept
	{
		return 0;
	}
#endif
}
