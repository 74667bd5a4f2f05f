#include "engine/audio/filter/BiquadFilter.hpp"
#include <cmath>
#include <numbers>
#include "engine/audio/filter/FilterMix.hpp"

namespace vlk::detail
{
	BiquadFilter::BiquadFilter(const Type type, const double cutoff, const double resonance, const double wet) noexcept
		: m_type{ type },
		  m_cutoff{ cutoff },
		  m_resonance{ ClampParameter(resonance, 0.1, 100.0) },
		  m_wet{ float(ClampParameter(wet, 0.0, 1.0)) }
	{}

	void BiquadFilter::setAttribute(const uint32 attribute, const double value)
	{
		if (!std::isfinite(value))
		{
			return;
		}
		switch (attribute)
		{
		case Wet:
			m_wet = float(ClampParameter(value, 0.0, 1.0));
			return;
		case TypeAttribute:
			m_type = ((value < 0.5) ? Type::LowPass : Type::HighPass);
			break;
		case Cutoff:
			m_cutoff = value;
			break;
		case Resonance:
			m_resonance = ClampParameter(value, 0.1, 100.0);
			break;
		default:
			return;
		}
		m_coefficientRate = 0;
	}

	void BiquadFilter::update(const uint32 sampleRate) noexcept
	{
		// At w = pi or Q = 0 the cookbook divides by zero or puts a pole on the unit circle.
		const double cutoff = ClampParameter(m_cutoff, 10.0, 0.49 * sampleRate);
		const double w = 2.0 * std::numbers::pi * cutoff / sampleRate;
		const double cosW = std::cos(w);
		const double alpha = std::sin(w) / (2.0 * m_resonance);
		const double a0 = 1.0 + alpha;
		if (m_type == Type::LowPass)
		{
			m_b0 = ((1.0 - cosW) / 2.0) / a0;
			m_b1 = (1.0 - cosW) / a0;
		}
		else
		{
			m_b0 = ((1.0 + cosW) / 2.0) / a0;
			m_b1 = -(1.0 + cosW) / a0;
		}
		m_b2 = m_b0;
		m_a1 = (-2.0 * cosW) / a0;
		m_a2 = (1.0 - alpha) / a0;
		m_coefficientRate = sampleRate;
	}

	void BiquadFilter::filter(float* const* channels, const std::size_t frames, const uint32 sampleRate)
	{
		if (m_coefficientRate != sampleRate)
		{
			update(sampleRate);
		}
		for (std::size_t c = 0; c < 2; ++c)
		{
			float* samples = channels[c];
			State s = m_state[c];
			for (std::size_t k = 0; k < frames; ++k)
			{
				const double x = samples[k];
				const double y = (m_b0 * x) + (m_b1 * s.x1) + (m_b2 * s.x2) - (m_a1 * s.y1) - (m_a2 * s.y2);
				s.x2 = s.x1;
				s.x1 = x;
				s.y2 = s.y1;
				s.y1 = y;
				samples[k] = MixWet(samples[k], float(y), m_wet);
			}
			m_state[c] = s;
		}
	}
}
