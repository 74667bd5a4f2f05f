// The FFT component over KissFFT's real transform: the spectra programs ask of samples, of a wave or of a ring of
// 16-bit frames, at sizes 256 to 16384. The set-ups and the input and output buffers are made once by `init` and
// shared under the component's mutex, one analysis at a time, so an analysis allocates nothing once the result has
// held that size.
#include "engine/audio/CFFT.hpp"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <kissfft/kiss_fftr.h>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif
#include "engine/audio/FFTResult.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/core/Error.hpp"

namespace vlk
{
	static_assert(sizeof(kiss_fft_scalar) == sizeof(float), "KissFFT must be its float build");

	CFFT::CFFT() = default;

	CFFT::~CFFT()
	{
		for (kiss_fftr_state*& setup : m_setups)
		{
			kiss_fftr_free(setup);
			setup = nullptr;
		}
	}

	void CFFT::init()
	{
		std::lock_guard lock{ m_mutex };
		for (std::size_t k = 0; k < SizeCount; ++k)
		{
			if (!m_setups[k])
			{
				m_setups[k] = kiss_fftr_alloc(int(std::size_t{ 256 } << k), 0, nullptr, nullptr);
				if (!m_setups[k])
				{
					throw EngineError{ U"CFFT::init(): kiss_fftr_alloc failed" };
				}
			}
		}
		if (!m_input)
		{
			m_input = std::make_unique<float[]>(MaxSize);
			m_output = std::make_unique<Complex[]>((MaxSize / 2) + 1);
		}
	}

	bool CFFT::begin(FFTResult& result, const std::size_t sizeIndex) const
	{
		result.resolution = 0.0;
		result.sampleRate = 0;
		if ((SizeCount <= sizeIndex) || !m_input)
		{
			result.magnitudes.clear();
			return false;
		}
		return true;
	}

	// N real values give N / 2 + 1 complex bins; each magnitude is |X| x 2 / N, so a sine of amplitude A centred on
	// a bin reads A there (and a constant reads twice its level in bin 0). No window is applied.
	void CFFT::finish(FFTResult& result, const uint32 sampleRate, const std::size_t sizeIndex, const float* input)
	{
		const std::size_t n = (std::size_t{ 256 } << sizeIndex);
		const std::size_t bins = (n / 2);
		static_assert(sizeof(Complex) == sizeof(kiss_fft_cpx));
		kiss_fftr(m_setups[sizeIndex], input, reinterpret_cast<kiss_fft_cpx*>(m_output.get()));
		result.magnitudes.resize(bins);
		float* const magnitudes = result.magnitudes.data();
		const float* const spectrum = &m_output[0].r;
		const float scale = (1.0f / float(bins));
		std::size_t i = 1;
#if defined(__SSE2__)
		// Four bins at a time, with the scalar loop's operations in its order: the square root is exact either way.
		const __m128 scales = _mm_set1_ps(scale);
		for (; (i + 4) <= bins; i += 4)
		{
			const __m128 low = _mm_loadu_ps(spectrum + (2 * i));
			const __m128 high = _mm_loadu_ps(spectrum + (2 * i) + 4);
			const __m128 re = _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
			const __m128 im = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
			const __m128 power = _mm_add_ps(_mm_mul_ps(re, re), _mm_mul_ps(im, im));
			_mm_storeu_ps(magnitudes + i, _mm_mul_ps(_mm_sqrt_ps(power), scales));
		}
#endif
		for (; i < bins; ++i)
		{
			const float re = spectrum[2 * i];
			const float im = spectrum[(2 * i) + 1];
			magnitudes[i] = std::sqrt((re * re) + (im * im)) * scale;
		}
		// Bin 0 takes the two real terms, DC and half the rate, as an ordered real spectrum packs them.
		magnitudes[0] = std::hypot(m_output[0].r, m_output[bins].r) * scale;
		result.sampleRate = sampleRate;
		result.resolution = (double(sampleRate) / double(n));
	}

	void CFFT::analyze(FFTResult& result, const float* samples, const std::size_t count, const uint32 sampleRate,
		const std::size_t sizeIndex)
	{
		std::lock_guard lock{ m_mutex };
		if (!begin(result, sizeIndex))
		{
			return;
		}
		const std::size_t n = (std::size_t{ 256 } << sizeIndex);
		if (samples && (n <= count))
		{
			// KissFFT only reads its input: N of the caller's samples need no copy.
			finish(result, sampleRate, sizeIndex, samples);
			return;
		}
		const std::size_t copied = (samples ? count : 0);
		if (copied != 0)
		{
			std::memcpy(m_input.get(), samples, copied * sizeof(float));
		}
		std::fill(m_input.get() + copied, m_input.get() + n, 0.0f);
		finish(result, sampleRate, sizeIndex, m_input.get());
	}

	void CFFT::analyze(FFTResult& result, const Array<WaveSampleS16>& ring, const std::size_t position,
		const uint32 sampleRate, const std::size_t sizeIndex)
	{
		std::lock_guard lock{ m_mutex };
		if (!begin(result, sizeIndex))
		{
			return;
		}
		const std::size_t n = (std::size_t{ 256 } << sizeIndex);
		if (ring.empty())
		{
			std::fill(m_input.get(), m_input.get() + n, 0.0f);
		}
		else
		{
			// Backwards from the position: value 0 is the frame just before it.
			std::size_t at = std::min(position, ring.size());
			for (std::size_t i = 0; i < n; ++i)
			{
				if (at == 0)
				{
					at = ring.size();
				}
				--at;
				m_input[i] = float(int32(ring[at].left) + int32(ring[at].right)) * (1.0f / 65536.0f);
			}
		}
		finish(result, sampleRate, sizeIndex, m_input.get());
	}

	void CFFT::analyze(FFTResult& result, const Wave& wave, const uint64 position, const std::size_t sizeIndex)
	{
		std::lock_guard lock{ m_mutex };
		if (!begin(result, sizeIndex))
		{
			return;
		}
		const std::size_t n = (std::size_t{ 256 } << sizeIndex);
		// position - N - 1, or 0 below that.
		const uint64 start = ((position > (n + 1)) ? (position - n - 1) : 0);
		const uint64 end = std::min<uint64>(wave.size(), start + n);
		std::size_t i = 0;
		for (uint64 frame = start; frame < end; ++frame, ++i)
		{
			m_input[i] = (wave[std::size_t(frame)].left + wave[std::size_t(frame)].right) * 0.5f;
		}
		std::fill(m_input.get() + i, m_input.get() + n, 0.0f);
		finish(result, wave.sampleRate(), sizeIndex, m_input.get());
	}
}
