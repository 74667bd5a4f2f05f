// The mixer on the application's worst scene against plain loops over the same voices, in the same run.
// Scene: 2 s looping 44.1 kHz stereo sounds, a bus voice plus 71 sound voices on it (72 mixed), speeds over
// 0.9-1.1, pans over -1..1, a volume fade running on a third of them; 60 s rendered at 48 kHz in 1024-frame blocks.
// References: (b) the voices converted to 48 kHz beforehand (speed 1) and only added at their volume; (c) a bare
// linear-interpolation loop with per-voice speed and volume, no pan, fades, bus or voice selection.
// Prints x real time (median of 5) for each, the allocations per rendered block and the longest block against the
// median block. Run on one core: taskset -c 2 ./audio_mixer
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>
#include "CountingAllocator.hpp"
#include "engine/audio/mixer/Mixer.hpp"

namespace
{
	using Clock = std::chrono::steady_clock;

	constexpr std::size_t Voices = 71;
	constexpr std::size_t SourceFrames = 2 * 44100;
	constexpr std::size_t Block = 1024;
	constexpr std::size_t Blocks = (60 * 48000) / Block;
	constexpr double Seconds = static_cast<double>(Blocks * Block) / 48000.0;

	struct Sound
	{
		std::vector<float> left;
		std::vector<float> right;
		vlk::detail::MixerWaveSource source;
	};

	[[nodiscard]] double Median(std::vector<double> values)
	{
		std::sort(values.begin(), values.end());
		return values[values.size() / 2];
	}

	[[nodiscard]] double Speed(const std::size_t i)
	{
		return 0.9 + 0.2 * static_cast<double>(i) / (Voices - 1);
	}

	[[nodiscard]] double Volume(const std::size_t i)
	{
		return 0.005 + 0.0001 * static_cast<double>(i);
	}

	volatile float g_sink = 0.0f;
}

int main()
{
	std::vector<Sound> sounds(Voices);
	for (std::size_t v = 0; v < Voices; ++v)
	{
		sounds[v].left.resize(SourceFrames);
		sounds[v].right.resize(SourceFrames);
		for (std::size_t i = 0; i < SourceFrames; ++i)
		{
			const double t = static_cast<double>(i) / 44100.0;
			sounds[v].left[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * (200.0 + 10.0 * v) * t));
			sounds[v].right[i] = sounds[v].left[i];
		}
		sounds[v].source.load(sounds[v].left.data(), sounds[v].right.data(), SourceFrames, 44100.0);
		sounds[v].source.setLooping(true);
	}
	std::vector<float> out(Block * 2);

	// The mixer.
	std::vector<double> mixerRuns;
	std::vector<double> blockTimes;
	std::uint64_t allocations = 0;
	for (int run = 0; run < 5; ++run)
	{
		vlk::detail::Mixer mixer{ 48000 };
		vlk::detail::MixerBusSource bus;
		const auto busVoice = mixer.play(bus, 1.0, 0.0, false);
		for (std::size_t v = 0; v < Voices; ++v)
		{
			const auto voice = mixer.play(sounds[v].source, Volume(v), -1.0 + 2.0 * v / (Voices - 1), false, busVoice);
			mixer.setRelativePlaySpeed(voice, Speed(v));
			if (v % 3 == 0)
			{
				mixer.fadeVolume(voice, 0.0, 60.0);
			}
		}
		blockTimes.clear();
		blockTimes.reserve(Blocks);
		const std::uint64_t before = bench::Allocations();
		const auto start = Clock::now();
		for (std::size_t b = 0; b < Blocks; ++b)
		{
			const auto blockStart = Clock::now();
			mixer.render(out.data(), Block);
			blockTimes.push_back(std::chrono::duration<double>(Clock::now() - blockStart).count());
		}
		mixerRuns.push_back(std::chrono::duration<double>(Clock::now() - start).count());
		allocations = bench::Allocations() - before;
		g_sink = g_sink + out[0];
	}

	// (b) converted beforehand, only added.
	std::vector<std::vector<float>> converted(Voices);
	for (std::size_t v = 0; v < Voices; ++v)
	{
		const std::size_t frames = SourceFrames * 48000 / 44100;
		converted[v].resize(frames * 2);
		for (std::size_t i = 0; i < frames; ++i)
		{
			const double pos = static_cast<double>(i) * 44100.0 / 48000.0;
			const auto index = static_cast<std::size_t>(pos);
			const float frac = static_cast<float>(pos - index);
			const float a = sounds[v].left[index];
			const float b = sounds[v].left[(index + 1) % SourceFrames];
			converted[v][i * 2] = converted[v][i * 2 + 1] = a + (b - a) * frac;
		}
	}
	std::vector<double> addRuns;
	for (int run = 0; run < 5; ++run)
	{
		std::vector<std::size_t> cursor(Voices, 0);
		const auto start = Clock::now();
		for (std::size_t b = 0; b < Blocks; ++b)
		{
			std::fill(out.begin(), out.end(), 0.0f);
			for (std::size_t v = 0; v < Voices; ++v)
			{
				const auto volume = static_cast<float>(Volume(v));
				const std::vector<float>& data = converted[v];
				const std::size_t frames = data.size() / 2;
				for (std::size_t i = 0; i < Block; ++i)
				{
					const std::size_t at = (cursor[v] + i) % frames;
					out[i * 2] += data[at * 2] * volume;
					out[i * 2 + 1] += data[at * 2 + 1] * volume;
				}
				cursor[v] = (cursor[v] + Block) % frames;
			}
			g_sink = g_sink + out[0];
		}
		addRuns.push_back(std::chrono::duration<double>(Clock::now() - start).count());
	}

	// (c) a bare linear-interpolation loop with per-voice speed.
	std::vector<double> lerpRuns;
	for (int run = 0; run < 5; ++run)
	{
		std::vector<double> position(Voices, 0.0);
		const auto start = Clock::now();
		for (std::size_t b = 0; b < Blocks; ++b)
		{
			std::fill(out.begin(), out.end(), 0.0f);
			for (std::size_t v = 0; v < Voices; ++v)
			{
				const auto volume = static_cast<float>(Volume(v));
				const double step = Speed(v) * 44100.0 / 48000.0;
				const float* l = sounds[v].left.data();
				const float* r = sounds[v].right.data();
				double pos = position[v];
				for (std::size_t i = 0; i < Block; ++i)
				{
					const auto index = static_cast<std::size_t>(pos);
					const std::size_t next = (index + 1 < SourceFrames) ? (index + 1) : 0;
					const auto frac = static_cast<float>(pos - static_cast<double>(index));
					out[i * 2] += (l[index] + (l[next] - l[index]) * frac) * volume;
					out[i * 2 + 1] += (r[index] + (r[next] - r[index]) * frac) * volume;
					pos += step;
					if (pos >= SourceFrames)
					{
						pos -= SourceFrames;
					}
				}
				position[v] = pos;
			}
			g_sink = g_sink + out[0];
		}
		lerpRuns.push_back(std::chrono::duration<double>(Clock::now() - start).count());
	}

	const double mixer = Median(mixerRuns);
	const double add = Median(addRuns);
	const double lerp = Median(lerpRuns);
	const double longest = *std::max_element(blockTimes.begin(), blockTimes.end());
	const double medianBlock = Median(blockTimes);
	std::printf("mixer (72 voices, speed, pan, fades, bus): %.1fx real time\n", Seconds / mixer);
	std::printf("(b) pre-converted, add only:               %.1fx real time\n", Seconds / add);
	std::printf("(c) bare linear interpolation:             %.1fx real time\n", Seconds / lerp);
	std::printf("mixer time / (b) time: %.2f (aim: at most 1)\n", mixer / add);
	std::printf("allocations per rendered block: %.3f\n", static_cast<double>(allocations) / Blocks);
	std::printf("longest block / median block: %.2f (aim: at most 3); longest block: %.1f%% of its %.1f ms\n",
		longest / medianBlock, 100.0 * longest / (Block / 48000.0), 1000.0 * Block / 48000.0);
	return 0;
}
