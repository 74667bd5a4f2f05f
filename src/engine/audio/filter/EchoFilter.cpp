// The buses' echo: a feedback delay line per channel, the length of the delay, made with the filter. The mixer runs
// `filter` on the device thread under its lock, once per block of the bus.
#include "engine/audio/filter/EchoFilter.hpp"
#include <cmath>
#include "engine/audio/filter/FilterMix.hpp"

namespace vlk::detail
{
	EchoFilter::EchoFilter(const double delay, const double decay, const double wet, const uint32 sampleRate)
		: m_delayFrames{ std::max<std::size_t>(
			  1, std::size_t(std::llround(ClampParameter(delay, 0.0001, 10.0) * double(sampleRate)))) },
		  // A feedback of 1 or more grows without bound.
		  m_decay{ float(ClampParameter(decay, 0.0, 0.99)) },
		  m_wet{ float(ClampParameter(wet, 0.0, 1.0)) }
	{
		for (std::vector<float>& history : m_history)
		{
			history.assign(m_delayFrames, 0.0f);
		}
	}

	void EchoFilter::setAttribute(const uint32 attribute, const double value)
	{
		if ((attribute == Wet) && std::isfinite(value))
		{
			m_wet = float(ClampParameter(value, 0.0, 1.0));
		}
	}

	void EchoFilter::filter(float* const* channels, const std::size_t frames, uint32)
	{
		for (std::size_t k = 0; k < frames; ++k)
		{
			for (std::size_t c = 0; c < 2; ++c)
			{
				float& sample = channels[c][k];
				float& past = m_history[c][m_at];
				const float y = sample + (m_decay * past);
				past = y;
				sample = MixWet(sample, y, m_wet);
			}
			m_at = ((m_at + 1 == m_delayFrames) ? 0 : (m_at + 1));
		}
	}
}
