// The mixer on the application's worst scene against plain SDL2 audio callbacks over the same voices, in the same run.
// Scene: 2 s looping 44.1 kHz stereo sounds, a bus voice plus 71 sound voices on it (72 mixed), speeds over
// 0.9-1.1, pans over -1..1, a volume fade running on a third of them; 60 s rendered at 48 kHz in 1024-frame blocks.
// References, each an SDL audio callback of 1024 frames called in a loop the same way:
// (a) every voice converted in the callback by its own SDL_AudioStream (its speed as the stream's input rate) and added
//     with SDL_MixAudioFormat;
// (b) the voices converted to 48 kHz beforehand (speed 1) and only added with SDL_MixAudioFormat;
// (c) a bare linear-interpolation loop with per-voice speed and volume, no pan, fades, bus or voice selection.
// SDL's mixing volume comes in steps of 1/128, too coarse for these voices: each reference voice's copy carries its
// volume and is added at SDL_MIX_MAXVOLUME, which runs the same multiply.
// Prints x real time (median of 5) for each, the allocations per rendered block and the longest block against the
// median block, by wall clock and by the thread's CPU time, beside the same spread of (b)'s callback (what the machine
// itself adds). The programs take turns, five rounds. Run on one core: taskset -c 2 ./audio_mixer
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
#include "engine/audio/mixer/Mixer.hpp"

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

	// (a): one SDL_AudioStream per voice, fed from its looping source as it runs dry.
	struct StreamReference
	{
		const std::vector<Sound>* sounds = nullptr;
		SDL_AudioStream* streams[Voices] = {};
		std::size_t cursor[Voices] = {};
		float scratch[Block * 2] = {};
	};

	void StreamCallback(void* userdata, Uint8* stream, int len)
	{
		constexpr std::size_t Chunk = 1024;
		auto& reference = *static_cast<StreamReference*>(userdata);
		SDL_memset(stream, 0, static_cast<std::size_t>(len));
		for (std::size_t v = 0; v < Voices; ++v)
		{
			SDL_AudioStream* voice = reference.streams[v];
			const float* source = (*reference.sounds)[v].interleaved.data();
			while (SDL_AudioStreamAvailable(voice) < len)
			{
				const std::size_t frames = std::min(Chunk, SourceFrames - reference.cursor[v]);
				SDL_AudioStreamPut(
					voice, source + reference.cursor[v] * 2, static_cast<int>(frames * 2 * sizeof(float)));
				reference.cursor[v] = (reference.cursor[v] + frames) % SourceFrames;
			}
			const int got = SDL_AudioStreamGet(voice, reference.scratch, len);
			SDL_MixAudioFormat(stream, reinterpret_cast<const Uint8*>(reference.scratch), AUDIO_F32SYS,
				static_cast<Uint32>(std::max(got, 0)), SDL_MIX_MAXVOLUME);
		}
	}

	// (b): the voices at 48 kHz already, added where each one is.
	struct AddReference
	{
		const std::vector<std::vector<float>>* converted = nullptr;
		std::size_t cursor[Voices] = {};
	};

	void AddCallback(void* userdata, Uint8* stream, int len)
	{
		auto& reference = *static_cast<AddReference*>(userdata);
		SDL_memset(stream, 0, static_cast<std::size_t>(len));
		const std::size_t want = static_cast<std::size_t>(len) / (2 * sizeof(float));
		for (std::size_t v = 0; v < Voices; ++v)
		{
			const std::vector<float>& data = (*reference.converted)[v];
			const std::size_t frames = data.size() / 2;
			for (std::size_t done = 0; done < want;)
			{
				const std::size_t n = std::min(want - done, frames - reference.cursor[v]);
				SDL_MixAudioFormat(stream + done * 2 * sizeof(float),
					reinterpret_cast<const Uint8*>(data.data() + reference.cursor[v] * 2), AUDIO_F32SYS,
					static_cast<Uint32>(n * 2 * sizeof(float)), SDL_MIX_MAXVOLUME);
				reference.cursor[v] = (reference.cursor[v] + n) % frames;
				done += n;
			}
		}
	}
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
	std::uint64_t allocations = 0;
	const auto runMixer = [&] {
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
			const auto blockEnd = Clock::now();
			blockCpuTimes[b] = ThreadSeconds() - cpuStart;
			blockTimes[b] = std::chrono::duration<double>(blockEnd - blockStart).count();
		}
		mixerRuns.push_back(std::chrono::duration<double>(Clock::now() - start).count());
		allocations = bench::Allocations() - before;
		g_sink = g_sink + out[0];
	};

	// (a) a stream per voice, converting in the callback.
	std::vector<double> streamRuns;
	const auto runStream = [&] {
		StreamReference reference;
		reference.sounds = &sounds;
		for (std::size_t v = 0; v < Voices; ++v)
		{
			const int rate = static_cast<int>(std::lround(44100.0 * Speed(v)));
			reference.streams[v] = SDL_NewAudioStream(AUDIO_F32SYS, 2, rate, AUDIO_F32SYS, 2, 48000);
			if (reference.streams[v] == nullptr)
			{
				std::fprintf(stderr, "SDL_NewAudioStream failed: %s\n", SDL_GetError());
				std::exit(1);
			}
		}
		streamRuns.push_back(TimeBlocks([&] {
			StreamCallback(&reference, bytes, BlockBytes);
			g_sink = g_sink + out[0];
		}));
		for (SDL_AudioStream* stream : reference.streams)
		{
			SDL_FreeAudioStream(stream);
		}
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
	const auto runAdd = [&] {
		AddReference reference;
		reference.converted = &converted;
		addRuns.push_back(TimeBlocks(
			[&] {
				AddCallback(&reference, bytes, BlockBytes);
				g_sink = g_sink + out[0];
			},
			&addBlockTimes));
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
		runMixer();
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
	std::printf(
		"longest block / median block, wall clock: %.2f (aim: at most 3); longest block: %.1f%% of its %.1f ms\n",
		longest / medianBlock, 100.0 * longest / blockSeconds, 1000.0 * blockSeconds);
	std::printf("longest block / median block, thread CPU time: %.2f; longest block: %.1f%% of its %.1f ms\n",
		longestCpu / medianCpu, 100.0 * longestCpu / blockSeconds, 1000.0 * blockSeconds);
	std::printf(
		"99.9th percentile block / median block, wall clock: %.2f\n", Quantile(blockTimes, 0.999) / medianBlock);
	// The machine's own spread: the same measure for (b)'s callback.
	std::printf("(b) longest block / median block, wall clock: %.2f; 99.9th percentile: %.2f\n",
		*std::max_element(addBlockTimes.begin(), addBlockTimes.end()) / Median(addBlockTimes),
		Quantile(addBlockTimes, 0.999) / Median(addBlockTimes));
	return 0;
}
