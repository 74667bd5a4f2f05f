// The buses' reverb, Jezar's Freeverb: the mixer runs `filter` on the device thread under its lock, once per block
// of the bus. The comb and all-pass lines are made with the filter, so a block allocates nothing.
#include "engine/audio/filter/ReverbFilter.hpp"
#include <cmath>
#include "engine/audio/filter/FilterMix.hpp"

namespace vlk::detail
{
	namespace
	{
		// The published tunings, in samples at 44100 Hz.
		constexpr std::size_t CombTuning[] = { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
		constexpr std::size_t AllPassTuning[] = { 556, 441, 341, 225 };
		constexpr std::size_t StereoSpread = 23;

		constexpr float InputGain = 0.015f;
		constexpr float AllPassFeedback = 0.5f;
		constexpr float DampScale = 0.4f;
		constexpr float RoomScale = 0.28f;
		constexpr float RoomOffset = 0.7f;

		// Added and taken away again so that a dying tail reaches 0 instead of crawling through denormals.
		constexpr float AntiDenormal = 1e-18f;

		// Rounds to the nearest sample: 1116 at 48000 Hz is 1214.69, so 1215. The minimum of 1
		// keeps a line from being empty, since `filter` reads a slot before it wraps the index.
		[[nodiscard]] std::size_t Scaled(const std::size_t samples, const uint32 sampleRate) noexcept
		{
			return std::max<std::size_t>(1, std::size_t(std::llround(double(samples) * sampleRate / 44100.0)));
		}
	}

	ReverbFilter::ReverbFilter(const bool freeze, const double roomSize, const double damp, const double width,
		const double wet, const uint32 sampleRate)
		: m_freeze{ freeze },
		  m_roomSize{ float(ClampParameter(roomSize, 0.0, 1.0)) },
		  m_damp{ float(ClampParameter(damp, 0.0, 1.0)) },
		  m_width{ float(ClampParameter(width, 0.0, 1.0)) },
		  m_wet{ float(ClampParameter(wet, 0.0, 1.0)) }
	{
		for (std::size_t c = 0; c < 2; ++c)
		{
			// Added before scaling, so the offset follows the rate too: at 48000 Hz the first
			// right comb has 1240 samples against 1215 on the left.
			const std::size_t spread = ((c == 0) ? 0 : StereoSpread);
			for (std::size_t i = 0; i < Combs; ++i)
			{
				m_combs[c][i].buffer.assign(Scaled(CombTuning[i] + spread, sampleRate), 0.0f);
			}
			for (std::size_t i = 0; i < AllPasses; ++i)
			{
				m_allPasses[c][i].buffer.assign(Scaled(AllPassTuning[i] + spread, sampleRate), 0.0f);
			}
		}
	}

	void ReverbFilter::setAttribute(const uint32 attribute, const double value)
	{
		// A NaN would pass the clamp and, once in the feedback, keep circulating in the comb
		// lines.
		if (!std::isfinite(value))
		{
			return;
		}
		const auto unit = float(ClampParameter(value, 0.0, 1.0));
		switch (attribute)
		{
		case Wet:
			m_wet = unit;
			break;
		case Freeze:
			m_freeze = (value >= 0.5);
			break;
		case RoomSize:
			m_roomSize = unit;
			break;
		case Damp:
			m_damp = unit;
			break;
		case Width:
			m_width = unit;
			break;
		default:
			break;
		}
	}

	// The settings are read once per call and the lines keep their contents, so a changed
	// parameter acts on the tail already sounding. The rate argument is ignored because the
	// constructor fixed the line lengths.
	void ReverbFilter::filter(float* const* channels, const std::size_t frames, uint32)
	{
		// The largest room gives 0.98, still below 1, so the tail dies away unless frozen.
		const float feedback = (m_freeze ? 1.0f : ((m_roomSize * RoomScale) + RoomOffset));
		const float damp1 = (m_freeze ? 0.0f : (m_damp * DampScale));
		const float damp2 = (1.0f - damp1);
		const float gain = (m_freeze ? 0.0f : InputGain);
		// The two weights sum to 1: width 1 gives 1 and 0, keeping the tails apart, and width 0
		// gives 0.5 and 0.5, the same tail on both sides.
		const float wet1 = ((m_width / 2.0f) + 0.5f);
		const float wet2 = ((1.0f - m_width) / 2.0f);
		float* left = channels[0];
		float* right = channels[1];
		for (std::size_t k = 0; k < frames; ++k)
		{
			// Both channels feed on the same mono sum, so their tails differ only through the line
			// lengths.
			const float input = (left[k] + right[k]) * gain;
			float tail[2];
			for (std::size_t c = 0; c < 2; ++c)
			{
				float out = 0.0f;
				for (Comb& comb : m_combs[c])
				{
					const float y = comb.buffer[comb.at];
					// A one-pole low-pass inside the loop; its weights sum to 1, so damping dulls
					// the repeats without raising the loop gain above `feedback`.
					comb.store = ((y * damp2) + (comb.store * damp1) + AntiDenormal) - AntiDenormal;
					comb.buffer[comb.at] = input + (comb.store * feedback);
					comb.at = ((comb.at + 1 == comb.buffer.size()) ? 0 : (comb.at + 1));
					out += y;
				}
				for (AllPass& pass : m_allPasses[c])
				{
					const float delayed = pass.buffer[pass.at];
					// Must run before `out` is replaced below, as the line stores this stage's
					// input.
					pass.buffer[pass.at] = ((out + (delayed * AllPassFeedback)) + AntiDenormal) - AntiDenormal;
					pass.at = ((pass.at + 1 == pass.buffer.size()) ? 0 : (pass.at + 1));
					out = delayed - out;
				}
				tail[c] = out;
			}
			// Mixed after the channel loop because each side needs both finished tails.
			const float reverbLeft = (tail[0] * wet1) + (tail[1] * wet2);
			const float reverbRight = (tail[1] * wet1) + (tail[0] * wet2);
			left[k] = MixWet(left[k], reverbLeft, m_wet);
			right[k] = MixWet(right[k], reverbRight, m_wet);
		}
	}
}
