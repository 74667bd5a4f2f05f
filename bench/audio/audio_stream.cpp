// Compressed files, decoded whole and streamed: 60 s of 44.1 kHz stereo noise as FLAC, MP3 (lame) and Ogg Vorbis,
// made by Debian's encoders in a temporary folder. For each, the whole decode's speed as x real time (median of 3),
// then a stream read the way the device thread reads it, 1024-frame blocks through a 4096-frame window, paced at
// 4x real time: the reads that found too little decoded ahead (underruns, the target is 0 after the first block),
// and the longest read against the median read.
//   taskset -c 14,15 ./audio_stream
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>
#include "engine/audio/CAudioCodec.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/OggDecoders.hpp"
#include "engine/audio/mixer/CompressedStreamSource.hpp"
#include "engine/fs/BinaryReader.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	using namespace vlk;
	using Clock = std::chrono::steady_clock;

	constexpr double Seconds = 60.0;
	constexpr std::size_t Window = 4096;
	constexpr std::size_t Block = 1024;
	constexpr double Pace = 4.0;

	[[nodiscard]] double Median(std::vector<double> values)
	{
		std::sort(values.begin(), values.end());
		return values[values.size() / 2];
	}

	bool Run(const std::string& command)
	{
		return (std::system(command.c_str()) == 0);
	}

	[[nodiscard]] Wave DecodeWhole(const std::string& path, const AudioFormat format)
	{
		BinaryReader reader{ TextCodec::DecodeUTF8(path) };
		if (format == AudioFormat::OggVorbis)
		{
			return OggVorbisDecoder{}.decode(reader, U"");
		}
		return CAudioCodec{}.decode(reader, format);
	}

	void Measure(const char* name, const std::string& path, const AudioFormat format)
	{
		std::vector<double> times;
		std::size_t frames = 0;
		for (int round = 0; round < 3; ++round)
		{
			const auto start = Clock::now();
			const Wave wave = DecodeWhole(path, format);
			times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
			frames = wave.size();
		}

		detail::CompressedStreamSource source;
		if (!source.load(TextCodec::DecodeUTF8(path), format))
		{
			std::printf("%-10s stream did not open\n", name);
			return;
		}
		const auto stream = source.open();
		const uint64 before = detail::CompressedStreamUnderruns();
		std::vector<float> left(Window);
		std::vector<float> right(Window);
		std::vector<double> reads;
		std::size_t window = 0;
		std::size_t played = 0;
		const auto blockTime = std::chrono::duration<double>(double(Block) / (44100.0 * Pace));
		auto next = Clock::now();
		while (played < source.frames())
		{
			// The mixer refills its window when a block would run past it.
			if (window < Block)
			{
				const auto start = Clock::now();
				const std::size_t got = stream->getAudio(left.data(), right.data(), Window - window);
				reads.push_back(std::chrono::duration<double>(Clock::now() - start).count());
				window += got;
				if (got == 0)
				{
					break;
				}
			}
			const std::size_t step = std::min(Block, window);
			window -= step;
			played += step;
			next += std::chrono::duration_cast<Clock::duration>(blockTime);
			std::this_thread::sleep_until(next);
		}
		const uint64 underruns = detail::CompressedStreamUnderruns() - before;
		std::printf("%-10s whole decode %7.1fx real time (%zu frames); stream at %.0fx: %llu underruns in %zu reads, "
					"longest read %.0f us, median %.0f us\n",
			name, (Seconds / Median(times)), frames, Pace, static_cast<unsigned long long>(underruns), reads.size(),
			(*std::max_element(reads.begin(), reads.end()) * 1e6), (Median(reads) * 1e6));
	}
}

int main()
{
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
	if (made)
	{
		Measure("FLAC", dir + "/noise.flac", AudioFormat::FLAC);
		Measure("MP3", dir + "/noise.mp3", AudioFormat::MP3);
		Measure("OggVorbis", dir + "/noise.ogg", AudioFormat::OggVorbis);
	}
	Run("rm -rf " + dir);
	return made ? 0 : 1;
}
