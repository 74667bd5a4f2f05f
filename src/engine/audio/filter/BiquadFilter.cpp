// The buses' low-pass and high-pass filter. The mixer runs `filter` on the device thread under its lock, once per
// block of the bus; the coefficients are made again on the first block after a parameter or the rate changed.
#include "engine/audio/filter/BiquadFilter.hpp"
#include <cmath>
#include <numbers>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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
		std::size_t start = 0;
#if defined(__SSE2__)
		// Both channels at once, one in each lane, with the one-channel loop's operations in its order: the
		// recursion's latency, not its arithmetic, bounds the loop.
		{
			float* const left = channels[0];
			float* const right = channels[1];
			__m128d x1 = _mm_setr_pd(m_state[0].x1, m_state[1].x1);
			__m128d x2 = _mm_setr_pd(m_state[0].x2, m_state[1].x2);
			__m128d y1 = _mm_setr_pd(m_state[0].y1, m_state[1].y1);
			__m128d y2 = _mm_setr_pd(m_state[0].y2, m_state[1].y2);
			const __m128d b0 = _mm_set1_pd(m_b0);
			const __m128d b1 = _mm_set1_pd(m_b1);
			const __m128d b2 = _mm_set1_pd(m_b2);
			const __m128d a1 = _mm_set1_pd(m_a1);
			const __m128d a2 = _mm_set1_pd(m_a2);
			for (std::size_t k = 0; k < frames; ++k)
			{
				const __m128d x = _mm_setr_pd(left[k], right[k]);
				const __m128d y = _mm_sub_pd(
					_mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(b0, x), _mm_mul_pd(b1, x1)), _mm_mul_pd(b2, x2)),
						_mm_mul_pd(a1, y1)),
					_mm_mul_pd(a2, y2));
				x2 = x1;
				x1 = x;
				y2 = y1;
				y1 = y;
				left[k] = MixWet(left[k], float(_mm_cvtsd_f64(y)), m_wet);
				right[k] = MixWet(right[k], float(_mm_cvtsd_f64(_mm_unpackhi_pd(y, y))), m_wet);
			}
			const auto store = [](const __m128d v, double& a, double& b) {
				a = _mm_cvtsd_f64(v);
				b = _mm_cvtsd_f64(_mm_unpackhi_pd(v, v));
			};
			store(x1, m_state[0].x1, m_state[1].x1);
			store(x2, m_state[0].x2, m_state[1].x2);
			store(y1, m_state[0].y1, m_state[1].y1);
			store(y2, m_state[0].y2, m_state[1].y2);
			start = 2;
		}
#endif
		for (std::size_t c = start; c < 2; ++c)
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
