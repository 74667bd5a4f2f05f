// The mixer on the application's worst scene against plain SDL2 audio callbacks over the same voices, in the same run.
// Scene: 2 s looping 44.1 kHz stereo sounds, a bus voice plus 71 sound voices on it (72 mixed), speeds over
// 0.9-1.1, pans over -1..1, a volume fade running on a third of them; 60 s rendered at 48 kHz in 1024-frame blocks.
// References, each an SDL audio callback of 1024 frames called in a loop the same way:
// (a) every voice converted in the callback by its own SDL_AudioStream (its speed as the stream's input rate) and added
//     with SDL_MixAudioFormat;
// (b) the voices converted to 48 kHz beforehand (speed 1) and only added with SDL_MixAudioFormat;
// (c) a bare linear-interpolation loop with per-voice speed and volume, no pan, fades, bus or voice selection.
// (a) and (b) are the C callbacks of sdl_reference.c, which audio_sdl_reference also runs on its own.
// Prints x real time (median of 5) for each, the allocations per rendered block and the longest block against the
// median block, by wall clock and by the thread's CPU time, beside the same spread of (b)'s callback (what the machine
// itself adds). Then the same scene with the effects a game turns on: a low-pass biquad on the bus, a global volume fade
// running, and the master read-out and its spectrum taken after every block, against the scene without them.
// The programs take turns, five rounds. Run on one core: taskset -c 2 ./audio_mixer
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numbers>
#include <vector>
#include "CountingAllocator.hpp"
#include "audio/sdl_reference.h"
#include "engine/audio/FFTResult.hpp"
#include "engine/audio/filter/BiquadFilter.hpp"
#include "engine/audio/mixer/Mixer.hpp"
#include "engine/audio/mixer/MixerFFTReadOut.hpp"

namespace
{
	using Clock = std::chrono::steady_clock;

	constexpr std::size_t Voices = 71;
	constexpr std::size_t SourceFrames = 2 * 44100;
	constexpr std::size_t Block = 1024;
	constexpr std::size_t Blocks = (60 * 48000) / Block;
	constexpr double Seconds = static_cast<double>(Blocks * Block) / 48000.0;
	constexpr int BlockBytes = static_cast<int>(Block * 2 * sizeof(float));

	struct Sound
	{
		std::vector<float> left;
		std::vector<float> right;
		vlk::detail::MixerWaveSource source;

		// The reference's copy: interleaved, at the voice's volume.
		std::vector<float> interleaved;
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

	[[nodiscard]] double ThreadSeconds()
	{
		timespec now{};
		clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
		return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
	}

	// Times `Blocks` calls of the callback; the total in seconds. With `blocks`, each call's time too.
	template <class Fn>
	[[nodiscard]] double TimeBlocks(Fn&& callback, std::vector<double>* blocks = nullptr)
	{
		if (blocks)
		{
			blocks->assign(Blocks, 0.0);
		}
		const auto start = Clock::now();
		for (std::size_t b = 0; b < Blocks; ++b)
		{
			const auto blockStart = Clock::now();
			callback();
			if (blocks)
			{
				(*blocks)[b] = std::chrono::duration<double>(Clock::now() - blockStart).count();
			}
		}
		return std::chrono::duration<double>(Clock::now() - start).count();
	}

	// The block at the given share of the sorted times, e.g. 0.999.
	[[nodiscard]] double Quantile(std::vector<double> values, const double share)
	{
		std::sort(values.begin(), values.end());
		return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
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
		sounds[v].interleaved.resize(SourceFrames * 2);
		const auto volume = static_cast<float>(Volume(v));
		for (std::size_t i = 0; i < SourceFrames; ++i)
		{
			const double t = static_cast<double>(i) / 44100.0;
			sounds[v].left[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * (200.0 + 10.0 * v) * t));
			sounds[v].right[i] = sounds[v].left[i];
			sounds[v].interleaved[i * 2] = sounds[v].interleaved[i * 2 + 1] = sounds[v].left[i] * volume;
		}
		sounds[v].source.load(sounds[v].left.data(), sounds[v].right.data(), SourceFrames, 44100.0);
		sounds[v].source.setLooping(true);
	}
	std::vector<float> out(Block * 2);
	auto* const bytes = reinterpret_cast<Uint8*>(out.data());

	// The mixer.
	std::vector<double> mixerRuns;
	std::vector<double> blockTimes;
	std::vector<double> blockCpuTimes;
	// Each block's best time over the runs: every run renders the same blocks, so what stays slow in all of them is
	// the mixer's own work, and what the machine adds to one run falls away.
	std::vector<double> bestBlockTimes(Blocks, 1e30);
	std::uint64_t allocations = 0;
	std::vector<double> effectRuns;
	std::uint64_t effectAllocations = 0;
	vlk::detail::MixerFFTReadOut spectrum;
	vlk::FFTResult readout;
	readout.magnitudes.reserve(256);
	const auto runMixer = [&](const bool effects) {
		vlk::detail::Mixer mixer{ 48000 };
		vlk::detail::MixerBusSource bus;
		vlk::detail::BiquadFilter lowPass{ vlk::detail::BiquadFilter::Type::LowPass, 2000.0, 0.707, 1.0 };
		if (effects)
		{
			mixer.swapBusFilter(bus, 0, &lowPass);
			mixer.fadeGlobalVolume(0.2, 60.0);
		}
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
		// Written in place, so no page of the records is first touched inside a timed block.
		blockTimes.assign(Blocks, 0.0);
		blockCpuTimes.assign(Blocks, 0.0);
		const std::uint64_t before = bench::Allocations();
		const auto start = Clock::now();
		for (std::size_t b = 0; b < Blocks; ++b)
		{
			const double cpuStart = ThreadSeconds();
			const auto blockStart = Clock::now();
			mixer.render(out.data(), Block);
			if (effects)
			{
				spectrum.analyze(mixer.getSamples(), mixer.sampleRate(), readout);
			}
			const auto blockEnd = Clock::now();
			blockCpuTimes[b] = ThreadSeconds() - cpuStart;
			blockTimes[b] = std::chrono::duration<double>(blockEnd - blockStart).count();
		}
		const double total = std::chrono::duration<double>(Clock::now() - start).count();
		g_sink = g_sink + out[0];
		// The filter goes before its bus.
		mixer.stopSource(bus);
		if (effects)
		{
			effectRuns.push_back(total);
			effectAllocations = bench::Allocations() - before;
			return;
		}
		for (std::size_t b = 0; b < Blocks; ++b)
		{
			bestBlockTimes[b] = std::min(bestBlockTimes[b], blockTimes[b]);
		}
		mixerRuns.push_back(total);
		allocations = bench::Allocations() - before;
	};

	// (a) a stream per voice, converting in the callback.
	std::vector<double> streamRuns;
	std::vector<const float*> sourcePointers(Voices);
	std::vector<std::size_t> sourceFrames(Voices, SourceFrames);
	std::vector<int> rates(Voices);
	for (std::size_t v = 0; v < Voices; ++v)
	{
		sourcePointers[v] = sounds[v].interleaved.data();
		rates[v] = static_cast<int>(std::lround(44100.0 * Speed(v)));
	}
	const SdlReferenceVoices sourceVoices{ sourcePointers.data(), sourceFrames.data(), Voices };
	const auto runStream = [&] {
		SdlStreamReference* reference = SdlStreamReferenceCreate(&sourceVoices, rates.data(), 48000, BlockBytes);
		if (reference == nullptr)
		{
			std::fprintf(stderr, "could not set up reference (a)\n");
			std::exit(1);
		}
		streamRuns.push_back(TimeBlocks([&] {
			SdlStreamReferenceCallback(reference, bytes, BlockBytes);
			g_sink = g_sink + out[0];
		}));
		SdlStreamReferenceDestroy(reference);
	};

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
			const float* data = sounds[v].interleaved.data();
			const float a = data[index * 2];
			const float b = data[((index + 1) % SourceFrames) * 2];
			converted[v][i * 2] = converted[v][i * 2 + 1] = a + (b - a) * frac;
		}
	}
	std::vector<double> addRuns;
	std::vector<double> addBlockTimes;
	std::vector<double> addBestBlockTimes(Blocks, 1e30);
	std::vector<const float*> convertedPointers(Voices);
	std::vector<std::size_t> convertedFrames(Voices);
	for (std::size_t v = 0; v < Voices; ++v)
	{
		convertedPointers[v] = converted[v].data();
		convertedFrames[v] = converted[v].size() / 2;
	}
	const SdlReferenceVoices convertedVoices{ convertedPointers.data(), convertedFrames.data(), Voices };
	const auto runAdd = [&] {
		SdlAddReference* reference = SdlAddReferenceCreate(&convertedVoices);
		if (reference == nullptr)
		{
			std::fprintf(stderr, "could not set up reference (b)\n");
			std::exit(1);
		}
		addRuns.push_back(TimeBlocks(
			[&] {
				SdlAddReferenceCallback(reference, bytes, BlockBytes);
				g_sink = g_sink + out[0];
			},
			&addBlockTimes));
		SdlAddReferenceDestroy(reference);
		for (std::size_t b = 0; b < Blocks; ++b)
		{
			addBestBlockTimes[b] = std::min(addBestBlockTimes[b], addBlockTimes[b]);
		}
	};

	// (c) a bare linear-interpolation loop with per-voice speed.
	std::vector<double> lerpRuns;
	const auto runLerp = [&] {
		std::vector<double> position(Voices, 0.0);
		lerpRuns.push_back(TimeBlocks([&] {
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
		}));
	};

	// Taking turns, so a change in the machine's load falls on all of them alike.
	for (int run = 0; run < 5; ++run)
	{
		runMixer(true);
		runMixer(false);
		runStream();
		runAdd();
		runLerp();
	}

	const double mixer = Median(mixerRuns);
	const double stream = Median(streamRuns);
	const double add = Median(addRuns);
	const double lerp = Median(lerpRuns);
	const double blockSeconds = static_cast<double>(Block) / 48000.0;
	const double longest = *std::max_element(blockTimes.begin(), blockTimes.end());
	const double medianBlock = Median(blockTimes);
	const double longestCpu = *std::max_element(blockCpuTimes.begin(), blockCpuTimes.end());
	const double medianCpu = Median(blockCpuTimes);
	std::printf("mixer (72 voices, speed, pan, fades, bus): %.1fx real time\n", Seconds / mixer);
	std::printf("(a) SDL_AudioStream per voice:             %.1fx real time\n", Seconds / stream);
	std::printf("(b) pre-converted, SDL_MixAudioFormat:     %.1fx real time\n", Seconds / add);
	std::printf("(c) bare linear interpolation:             %.1fx real time\n", Seconds / lerp);
	std::printf("mixer time / (a) time: %.2f\n", mixer / stream);
	std::printf("mixer time / (b) time: %.2f (aim: at most 1)\n", mixer / add);
	std::printf("mixer time / (c) time: %.2f\n", mixer / lerp);
	std::printf("allocations per rendered block: %.3f\n", static_cast<double>(allocations) / Blocks);
	std::printf("longest block / median block, last run, wall clock: %.2f; longest block: %.1f%% of its %.1f ms\n",
		longest / medianBlock, 100.0 * longest / blockSeconds, 1000.0 * blockSeconds);
	std::printf("longest block / median block, thread CPU time: %.2f; longest block: %.1f%% of its %.1f ms\n",
		longestCpu / medianCpu, 100.0 * longestCpu / blockSeconds, 1000.0 * blockSeconds);
	std::printf(
		"99.9th percentile block / median block, wall clock: %.2f\n", Quantile(blockTimes, 0.999) / medianBlock);
	std::printf("longest block / median block, each block's best of 5 runs, wall clock: %.2f (aim: at most 3); "
				"(b) the same: %.2f\n",
		*std::max_element(bestBlockTimes.begin(), bestBlockTimes.end()) / Median(bestBlockTimes),
		*std::max_element(addBestBlockTimes.begin(), addBestBlockTimes.end()) / Median(addBestBlockTimes));
	// Where the slow blocks fall: a fixed index points at the mixer, scattered ones at the machine.
	{
		std::vector<std::size_t> order(blockCpuTimes.size());
		for (std::size_t i = 0; i < order.size(); ++i)
		{
			order[i] = i;
		}
		std::partial_sort(order.begin(), order.begin() + 5, order.end(),
			[&](std::size_t a, std::size_t b) { return blockCpuTimes[a] > blockCpuTimes[b]; });
		std::printf("slowest blocks by CPU time (index: x median):");
		for (std::size_t i = 0; i < 5; ++i)
		{
			std::printf(" %zu: %.1f", order[i], blockCpuTimes[order[i]] / medianCpu);
		}
		std::printf("\n");
	}
	const double effects = Median(effectRuns);
	std::printf("mixer with a bus biquad, a global fade and the read-out's spectrum each block: %.1fx real time; "
				"speed against the plain scene %.2f (aim: at least 0.9); allocations per block %.3f\n",
		Seconds / effects, mixer / effects, static_cast<double>(effectAllocations) / Blocks);
	// The machine's own spread: the same measure for (b)'s callback.
	std::printf("(b) longest block / median block, wall clock: %.2f; 99.9th percentile: %.2f\n",
		*std::max_element(addBlockTimes.begin(), addBlockTimes.end()) / Median(addBlockTimes),
		Quantile(addBlockTimes, 0.999) / Median(addBlockTimes));
	return 0;
}
