// Eight compressed streams in the mixer (three MP3, three FLAC, two Ogg Vorbis; 60 s of 44.1 kHz stereo noise made
// by Debian's encoders, looping) against eight WAVE streams of the same noise.
// 1. The device thread's time per 1024-frame block, a block rendered every 1024 / 44100 s as a device asks for them,
//    for SECONDS (default 20) each: the compressed streams against the WAVE streams (aim: at most 1.5x the median).
//    With it, the decode worker's busy time as a share of real time, and the underruns (reads that found too little
//    decoded ahead and decoded for themselves).
// 2. The same eight compressed streams for 60 s on SDL's dummy device: the underruns (aim 0) and the worker's share.
//   taskset -c 12,13 ./audio_compressed_stream [SECONDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include "engine/audio/mixer/CompressedStreamSource.hpp"
#include "engine/audio/mixer/Mixer.hpp"
#include "engine/audio/mixer/StreamDecodeWorker.hpp"
#include "engine/audio/mixer/WAVEStreamSource.hpp"
#include "engine/audio/output/sdl/MixerOutput.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	using namespace vlk;
	using Clock = std::chrono::steady_clock;

	constexpr std::size_t Block = 1024;
	constexpr uint32 Rate = 44100;
	constexpr std::size_t Streams = 8;

	bool Run(const std::string& command)
	{
		return (std::system(command.c_str()) == 0);
	}

	struct Sources
	{
		std::vector<std::unique_ptr<detail::MixerStreamSource>> list;

		[[nodiscard]] bool addCompressed(const std::string& path, const AudioFormat format)
		{
			auto source = std::make_unique<detail::CompressedStreamSource>();
			if (!source->load(TextCodec::DecodeUTF8(path), format))
			{
				return false;
			}
			source->setLooping(true);
			list.push_back(std::move(source));
			return true;
		}

		[[nodiscard]] bool addWave(const std::string& path)
		{
			auto source = std::make_unique<detail::WAVEStreamSource>();
			if (!source->load(TextCodec::DecodeUTF8(path)))
			{
				return false;
			}
			source->setLooping(true);
			list.push_back(std::move(source));
			return true;
		}

		void play(detail::Mixer& mixer) const
		{
			for (const auto& source : list)
			{
				// Eight voices at 1/8 each stay below the clip knee.
				mixer.play(*source, 1.0 / double(Streams), 0.0, false);
			}
		}
	};

	struct Paced
	{
		double median = 0.0;
		double p99 = 0.0;
		double longest = 0.0;
		double workerShare = 0.0;
		unsigned long long underruns = 0;
	};

	/// Blocks rendered at the device's pace, each render timed.
	[[nodiscard]] Paced RenderPaced(const Sources& sources, const double seconds)
	{
		detail::Mixer mixer{ Rate };
		sources.play(mixer);
		std::vector<float> out(Block * 2);
		std::vector<double> times;
		const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(Block) / Rate));
		const uint64 underruns = detail::CompressedStreamUnderruns();
		const double busy = detail::StreamDecodeWorkerBusySeconds();
		const auto begin = Clock::now();
		auto next = begin;
		for (std::size_t block = 0; double(block * Block) < (seconds * Rate); ++block)
		{
			const auto start = Clock::now();
			mixer.render(out.data(), Block);
			times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
			next += period;
			std::this_thread::sleep_until(next);
		}
		const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
		Paced paced;
		paced.workerShare = ((detail::StreamDecodeWorkerBusySeconds() - busy) / wall);
		paced.underruns = (detail::CompressedStreamUnderruns() - underruns);
		std::sort(times.begin(), times.end());
		paced.median = times[times.size() / 2];
		paced.p99 = times[(times.size() * 99) / 100];
		paced.longest = times.back();
		return paced;
	}

	void Report(const char* name, const Paced& paced)
	{
		std::printf("%-22s per 1024-frame block: median %7.1f us, p99 %7.1f us, longest %7.1f us; worker %.2f%% of "
					"real time; %llu underruns\n",
			name, paced.median * 1e6, paced.p99 * 1e6, paced.longest * 1e6, paced.workerShare * 100.0, paced.underruns);
	}
}

int main(int argc, char** argv)
{
	const double seconds = (argc > 1) ? std::atof(argv[1]) : 20.0;
	char folder[] = "/tmp/velkor-audio-stream-XXXXXX";
	if (!::mkdtemp(folder))
	{
		return 1;
	}
	const std::string dir = folder;
	const std::string wav = dir + "/noise.wav";
	const bool made = Run("sox -R -n -r 44100 -c 2 -b 16 " + wav + " synth 60 whitenoise vol 0.5") &&
		Run("flac -s -f -o " + dir + "/noise.flac " + wav) && Run("lame --silent -b 192 " + wav + " " + dir + "/noise.mp3") &&
		Run("oggenc -Q -o " + dir + "/noise.ogg " + wav);
	int status = made ? 0 : 1;
	if (made)
	{
		Sources compressed;
		Sources waves;
		bool ok = true;
		for (std::size_t i = 0; i < 3; ++i)
		{
			ok = ok && compressed.addCompressed(dir + "/noise.mp3", AudioFormat::MP3) &&
				compressed.addCompressed(dir + "/noise.flac", AudioFormat::FLAC);
		}
		for (std::size_t i = 0; i < 2; ++i)
		{
			ok = ok && compressed.addCompressed(dir + "/noise.ogg", AudioFormat::OggVorbis);
		}
		for (std::size_t i = 0; i < Streams; ++i)
		{
			ok = ok && waves.addWave(wav);
		}
		if (!ok)
		{
			std::fprintf(stderr, "audio_compressed_stream: a stream did not open\n");
			status = 1;
		}
		else
		{
			const Paced wave = RenderPaced(waves, seconds);
			const Paced ours = RenderPaced(compressed, seconds);
			Report("8 WAVE streams", wave);
			Report("8 compressed streams", ours);
			std::printf("ratio compressed / WAVE, median block time = %.2f (aim at most 1.5)\n", ours.median / wave.median);

			// The real device thread, on SDL's dummy driver, which calls back in real time.
			::setenv("SDL_AUDIODRIVER", "dummy", 1);
			auto device = detail::SDLMixerOutput::Open();
			detail::Mixer mixer{ device->sampleRate() };
			compressed.play(mixer);
			const uint64 underruns = detail::CompressedStreamUnderruns();
			const double busy = detail::StreamDecodeWorkerBusySeconds();
			device->start(mixer);
			mixer.attachOutput(std::move(device));
			std::this_thread::sleep_for(std::chrono::seconds{ 60 });
			const unsigned long long missed = (detail::CompressedStreamUnderruns() - underruns);
			const double share = ((detail::StreamDecodeWorkerBusySeconds() - busy) / 60.0);
			mixer.detachOutput();
			std::printf("dummy device, %u Hz, 60 s: %llu underruns (aim 0); worker %.2f%% of real time\n",
				mixer.sampleRate(), missed, share * 100.0);
		}
	}
	detail::StopStreamDecodeWorker();
	Run("rm -rf " + dir);
	return status;
}
