#pragma once
// Offline mixer fixtures: planar test sounds, rendering a stretch of frames, a Goertzel tone detector.
#include <cmath>
#include <cstddef>
#include <functional>
#include <numbers>
#include <vector>
#include "engine/audio/mixer/Mixer.hpp"

namespace vlk::test
{
	/// Planar frames that outlive the voices of their source.
	struct PlanarSound
	{
		std::vector<float> left;
		std::vector<float> right;
		detail::MixerWaveSource source;

		PlanarSound(const std::size_t frames, const double rate, const std::function<float(std::size_t)>& value)
			: left(frames),
			  right(frames)
		{
			for (std::size_t i = 0; i < frames; ++i)
			{
				left[i] = right[i] = value(i);
			}
			source.load(left.data(), right.data(), frames, rate);
		}

		static PlanarSound Constant(const std::size_t frames, const float value, const double rate = 44100.0)
		{
			return PlanarSound{ frames, rate, [value](std::size_t) { return value; } };
		}

		static PlanarSound Sine(const std::size_t frames, const double hz, const double rate, const double gain = 0.5)
		{
			return PlanarSound{ frames, rate, [=](const std::size_t i) {
								   return static_cast<float>(
									   gain * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
							   } };
		}

		PlanarSound(PlanarSound&&) = delete;
	};

	/// Interleaved stereo output of `frames` frames.
	[[nodiscard]] inline std::vector<float> Render(detail::Mixer& mixer, const std::size_t frames)
	{
		std::vector<float> out(frames * 2);
		mixer.render(out.data(), frames);
		return out;
	}

	/// Index of the last frame whose left sample is not 0, plus one.
	[[nodiscard]] inline std::size_t AudibleLength(const std::vector<float>& interleaved)
	{
		for (std::size_t i = interleaved.size() / 2; i > 0; --i)
		{
			if (interleaved[(i - 1) * 2] != 0.0f)
			{
				return i;
			}
		}
		return 0;
	}

	/// Power of the left channel at `hz` over the first `frames` frames.
	[[nodiscard]] inline double Goertzel(
		const std::vector<float>& interleaved, const std::size_t frames, const double hz, const double rate)
	{
		const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * hz / rate);
		double s1 = 0.0;
		double s2 = 0.0;
		for (std::size_t i = 0; i < frames; ++i)
		{
			const double s = interleaved[i * 2] + coefficient * s1 - s2;
			s2 = s1;
			s1 = s;
		}
		return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
	}

	/// The frequency in [low, high] (1 Hz steps) with the most power.
	[[nodiscard]] inline double StrongestTone(const std::vector<float>& interleaved, const std::size_t frames,
		const double low, const double high, const double rate)
	{
		double best = low;
		double bestPower = -1.0;
		for (double hz = low; hz <= high; hz += 1.0)
		{
			if (const double power = Goertzel(interleaved, frames, hz, rate); bestPower < power)
			{
				bestPower = power;
				best = hz;
			}
		}
		return best;
	}
}
