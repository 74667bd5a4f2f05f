/*
 * Runs a read-out's frames through one transform plan, allocated at construction and reused by
 * each call along with both buffers, so a call holds the lock until its magnitudes are written.
 */
#include "engine/audio/mixer/MixerFFTReadOut.hpp"
#include <algorithm>
#include <cmath>
#include <kissfft/kiss_fftr.h>
#include "engine/audio/FFTResult.hpp"
#include "engine/core/Error.hpp"

namespace vlk::detail
{
	MixerFFTReadOut::MixerFFTReadOut()
		: m_setup{ kiss_fftr_alloc(int(Size), 0, nullptr, nullptr) }
	{
		if (!m_setup)
		{
			throw EngineError{ U"kiss_fftr_alloc failed" };
		}
	}

	MixerFFTReadOut::~MixerFFTReadOut()
	{
		kiss_fftr_free(m_setup);
	}

	void MixerFFTReadOut::analyze(
		const std::array<float, MixerReadout::Frames>& samples, const uint32 sampleRate, FFTResult& result)
	{
		static_assert(sizeof(Complex) == sizeof(kiss_fft_cpx));
		std::lock_guard lock{ m_mutex };
		std::copy(samples.begin(), samples.end(), m_input.begin());
		std::fill(m_input.begin() + MixerReadout::Frames, m_input.end(), 0.0f);
		kiss_fftr(m_setup, m_input.data(), reinterpret_cast<kiss_fft_cpx*>(m_output.data()));
		// A 512-point real transform gives 257 bins; the last, at half the sample rate, is left
		// out.
		result.magnitudes.resize(MixerReadout::Frames);
		for (std::size_t i = 0; i < MixerReadout::Frames; ++i)
		{
			result.magnitudes[i] = 0.25f * std::sqrt((m_output[i].r * m_output[i].r) + (m_output[i].i * m_output[i].i));
		}
		result.sampleRate = sampleRate;
		// The width of one bin: at 44100 it is about 86.13 Hz.
		result.resolution = (double(sampleRate) / double(Size));
	}
}
