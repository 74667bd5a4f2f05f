#include "engine/audio/CFFT.hpp"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <kissfft/kiss_fftr.h>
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

	void CFFT::finish(FFTResult& result, const uint32 sampleRate, const std::size_t sizeIndex)
	{
		const std::size_t n = (std::size_t{ 256 } << sizeIndex);
		const std::size_t bins = (n / 2);
		static_assert(sizeof(Complex) == sizeof(kiss_fft_cpx));
		kiss_fftr(m_setups[sizeIndex], m_input.get(), reinterpret_cast<kiss_fft_cpx*>(m_output.get()));
		result.magnitudes.resize(bins);
		const float scale = (1.0f / float(bins));
		// Bin 0 takes the two real terms, DC and half the rate, as an ordered real spectrum packs them.
		result.magnitudes[0] = std::hypot(m_output[0].r, m_output[bins].r) * scale;
		for (std::size_t i = 1; i < bins; ++i)
		{
			result.magnitudes[i] = std::sqrt((m_output[i].r * m_output[i].r) + (m_output[i].i * m_output[i].i)) * scale;
		}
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
		const std::size_t copied = (samples ? std::min(count, n) : 0);
		if (copied != 0)
		{
			std::memcpy(m_input.get(), samples, copied * sizeof(float));
		}
		std::fill(m_input.get() + copied, m_input.get() + n, 0.0f);
		finish(result, sampleRate, sizeIndex);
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
		finish(result, sampleRate, sizeIndex);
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
		finish(result, wave.sampleRate(), sizeIndex);
	}
}
