#pragma once
// Shared pieces of the SoundFont and speech tests: the generated cases, FluidSynth's own player as the reference,
// and measures of rendered sound (pitch, envelopes, onsets).
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "engine/audio/WaveSample.hpp"
#include "support/TempFolder.hpp"

namespace vlk::test
{
	inline const std::string TimGM6mb = "/usr/share/sounds/sf2/TimGM6mb.sf2";

	[[nodiscard]] inline std::string SynthCase(const std::string& name)
	{
		return std::string{ VELKOR_SYNTH_CASES_DIR }.append("/").append(name);
	}

	/// The frequency of a steady tone from its upward zero crossings (interpolated), over frames [begin, end).
	[[nodiscard]] inline double Frequency(
		const WaveSample* frames, const std::size_t begin, const std::size_t end, const double sampleRate)
	{
		double first = -1.0;
		double last = -1.0;
		std::size_t crossings = 0;
		for (std::size_t i = begin + 1; i < end; ++i)
		{
			const float a = frames[i - 1].left;
			const float b = frames[i].left;
			if ((a < 0.0f) && (0.0f <= b))
			{
				const double at = (static_cast<double>(i - 1) + (a / (a - b)));
				first = (crossings == 0) ? at : first;
				last = at;
				++crossings;
			}
		}
		return (crossings < 2) ? 0.0 : ((crossings - 1) * sampleRate / (last - first));
	}

	/// The pitch of key `key` on a preset of the tiny SoundFont tuned `cents` away (its sample sounds 440 Hz at
	/// key 69).
	[[nodiscard]] inline double TinyPitch(const int key, const int cents)
	{
		return 440.0 * std::pow(2.0, ((key - 69) * 100.0 + cents) / 1200.0);
	}

	/// Root mean square of both channels over windows of `window` frames.
	[[nodiscard]] inline std::vector<double> Envelope(
		const WaveSample* frames, const std::size_t count, const std::size_t window)
	{
		std::vector<double> envelope;
		for (std::size_t start = 0; (start + window) <= count; start += window)
		{
			double sum = 0.0;
			for (std::size_t i = start; i < (start + window); ++i)
			{
				sum += (frames[i].left * frames[i].left) + (frames[i].right * frames[i].right);
			}
			envelope.push_back(std::sqrt(sum / (2.0 * window)));
		}
		return envelope;
	}

	[[nodiscard]] inline double Correlation(const std::vector<double>& a, const std::vector<double>& b)
	{
		const std::size_t n = std::min(a.size(), b.size());
		double ma = 0.0;
		double mb = 0.0;
		for (std::size_t i = 0; i < n; ++i)
		{
			ma += a[i];
			mb += b[i];
		}
		ma /= n;
		mb /= n;
		double ab = 0.0;
		double aa = 0.0;
		double bb = 0.0;
		for (std::size_t i = 0; i < n; ++i)
		{
			ab += (a[i] - ma) * (b[i] - mb);
			aa += (a[i] - ma) * (a[i] - ma);
			bb += (b[i] - mb) * (b[i] - mb);
		}
		return ab / std::sqrt(aa * bb);
	}

	/// Note onsets: the windows of 128 frames whose peak passes 0.01 and three times the previous window's, each at
	/// its first frame above half that peak.
	[[nodiscard]] inline std::vector<std::size_t> Onsets(const WaveSample* frames, const std::size_t count)
	{
		constexpr std::size_t Window = 128;
		std::vector<std::size_t> onsets;
		float previous = 0.0f;
		for (std::size_t start = 0; (start + Window) <= count; start += Window)
		{
			float peak = 0.0f;
			for (std::size_t i = start; i < (start + Window); ++i)
			{
				peak = std::max({ peak, std::abs(frames[i].left), std::abs(frames[i].right) });
			}
			if ((0.01f < peak) && ((3.0f * previous) < peak))
			{
				std::size_t i = start;
				while (std::max(std::abs(frames[i].left), std::abs(frames[i].right)) < (0.5f * peak))
				{
					++i;
				}
				onsets.push_back(i);
			}
			previous = peak;
		}
		return onsets;
	}

	/// FluidSynth's own MIDI player on the file, through its command-line tool: 44100 Hz, no reverb or chorus,
	/// gain 1.0; empty when the tool failed.
	[[nodiscard]] inline std::vector<WaveSample> FluidSynthReference(const std::string& font, const std::string& midi)
	{
		const TempFolder folder;
		const std::string raw = folder / "ref.raw";
		const ChildResult run = RunProgram({ "fluidsynth", "-ni", "-q", "-R", "0", "-C", "0", "-g", "1.0", "-r",
			"44100", "-O", "float", "-T", "raw", "-F", raw, font, midi });
		if (run.exitCode != 0)
		{
			ADD_FAILURE() << "fluidsynth failed: " << run.output;
			return {};
		}
		const std::string bytes = ReadFile(raw);
		std::vector<WaveSample> frames(bytes.size() / sizeof(WaveSample));
		std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof(WaveSample));
		return frames;
	}
}
