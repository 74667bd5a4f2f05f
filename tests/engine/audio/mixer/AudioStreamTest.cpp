/*
 * Compares sounds streamed from a file or an embedded resource with the same sounds loaded whole,
 * and checks what happens when no decoder can read the data. The usual pattern is to render the
 * sound in memory past its end, then the stream over the same number of frames, and to require
 * equal samples. Running past the end matters: it leaves the first voice finished, so the two
 * never mix.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioTestSupport.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/mixer/OfflineAudioEngine.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace vlk::test
{
	namespace
	{
		/// Renders the sound alone from its start and gives the left channel.
		[[nodiscard]] std::vector<float> LeftOf(const std::vector<float>& interleaved)
		{
			// Works on a buffer that is already rendered and keeps every second sample, so 200
			// interleaved values give 100.
			std::vector<float> left(interleaved.size() / 2);
			for (std::size_t i = 0; i < left.size(); ++i)
			{
				left[i] = interleaved[i * 2];
			}
			return left;
		}
	}

	TEST(AudioStream, AStreamedWAVEGivesTheFramesOfTheSoundInMemory)
	{
		const OfflineAudioEngine<16000> engine;
		const WaveCase c = FindWaveCase("s16_three_blocks");
		const Audio memory{ Widen(c.wavPath()) };
		const Audio streamed{ Audio::Stream, Widen(c.wavPath()) };
		ASSERT_FALSE(streamed.isEmpty());
		EXPECT_TRUE(streamed.isStreaming());
		EXPECT_FALSE(memory.isStreaming());
		// A stream has no complete sample buffer to point to, although its length and rate are
		// known before it plays.
		EXPECT_EQ(streamed.getSamples(0), nullptr);
		EXPECT_EQ(streamed.samples(), c.frames);
		EXPECT_EQ(streamed.sampleRate(), 16000u);

		memory.play();
		const auto fromMemory = LeftOf(engine.Render(c.frames + 100));
		streamed.play();
		const auto fromStream = LeftOf(engine.Render(c.frames + 100));
		EXPECT_EQ(fromStream, fromMemory);
		EXPECT_FALSE(streamed.isActive());

		// A seek, then the rest of the sound.
		streamed.seekTime(Duration{ 30000.0 / 16000.0 });
		// The seek was made while the stream was idle and holds for the next play(): 1.875 s at
		// 16000 Hz is frame 30000.
		streamed.play();
		const auto afterSeek = LeftOf(engine.Render(100));
		EXPECT_EQ(std::vector<float>(afterSeek.begin(), afterSeek.end()),
			std::vector<float>(fromMemory.begin() + 30000, fromMemory.begin() + 30100));
	}

	TEST(AudioStream, AStreamLoopsFromItsLoopBegin)
	{
		const OfflineAudioEngine<16000> engine;
		const WaveCase c = FindWaveCase("s16_three_blocks");
		const Audio memory{ Widen(c.wavPath()) };
		memory.play();
		const auto reference = LeftOf(engine.Render(c.frames));
		const Audio looped{ Audio::Stream, Widen(c.wavPath()), uint64{ 1000 } };
		EXPECT_TRUE(looped.isLoop());
		// An end of 0 stands for the end of the sound, as only a loop begin was given.
		EXPECT_EQ(engine.Component().getLoopTiming(looped.id()), (AudioLoopTiming{ 1000, 0 }));
		looped.play();
		const auto out = LeftOf(engine.Render(c.frames * 2 + 10));
		// The first pass ends at c.frames and the repeat starts at source frame 1000, so output
		// c.frames + 5000 is source frame 6000. A repeat is 1000 frames shorter than the sound,
		// which fits a second wrap into this render.
		EXPECT_EQ(out[c.frames], reference[1000]);
		EXPECT_EQ(out[c.frames + 5000], reference[6000]);
		EXPECT_EQ(looped.loopCount(), 2u);
		EXPECT_TRUE(looped.isActive());
	}

	TEST(AudioStream, AnEmbeddedResourceAndAnOddChunkFileStream)
	{
		const OfflineAudioEngine<44100> engine;
		const Audio resource{ Audio::Stream, U"/audiotest/sound/se/x.wav" };
		ASSERT_FALSE(resource.isEmpty());
		EXPECT_TRUE(resource.isStreaming());
		// Full-scale frames meet the master's knee either way: the sound in memory is the reference.
		const WaveCase same = FindWaveCase("s16_2ch_44100");
		const Audio memory{ Widen(same.wavPath()) };
		memory.play();
		const auto expected = engine.Render(same.frames + 10);
		resource.play();
		EXPECT_EQ(engine.Render(same.frames + 10), expected);

		const WaveCase odd = FindWaveCase("odd_list_unpadded");
		const Audio oddStream{ Audio::Stream, Widen(odd.wavPath()) };
		const Audio oddMemory{ Widen(odd.wavPath()) };
		ASSERT_FALSE(oddStream.isEmpty());
		oddMemory.play();
		const auto oddExpected = engine.Render(odd.frames + 10);
		oddStream.play();
		EXPECT_EQ(engine.Render(odd.frames + 10), oddExpected);
		// Two silent renders would also be equal, so this makes sure that the first three left
		// samples hold some sound.
		EXPECT_NE(oddExpected[0] + oddExpected[2] + oddExpected[4], 0.0f);
	}

	TEST(AudioStream, UnreadableStreamsGiveTheEmptyAudio)
	{
		const OfflineAudioEngine<> engine;
		EXPECT_TRUE((Audio{ Audio::Stream, U"no/such/file.wav" }).isEmpty());
		const std::filesystem::path damaged = std::filesystem::temp_directory_path() / "velkor-damaged-stream.wav";
		{
			// The inner scope closes the file, so its bytes are written out before the stream
			// opens it.
			std::ofstream out{ damaged, std::ios::binary };
			out << "RIFF\x10\0\0\0WAVEjunkjunkjunk";
		}
		EXPECT_TRUE((Audio{ Audio::Stream, Widen(damaged.string()) }).isEmpty());
		std::filesystem::remove(damaged);
	}

	// A file that is there but that no decoder reads names itself in one line, after the reason of the decoder its
	// signature chose, if any; its empty handle plays the stand-in.
	TEST(AudioStream, FilesNoDecoderReadsNameThemselves)
	{
		const OfflineAudioEngine<> engine;
		TempFolder folder;
		const std::string mp3 = folder / "compressed.mp3";
		WriteFile(mp3, std::string{ "ID3\x03\0\0\0\0\0\0" } + std::string(64, '\x55'));
		const std::string noise = folder / "noise.bin";
		WriteFile(noise, std::string(64, '\x7f'));
		const std::string damaged = folder / "damaged.wav";
		// The length of 24 is given because the text contains zero bytes, at which a plain C
		// string would end.
		WriteFile(damaged, std::string{ "RIFF\x10\0\0\0WAVEjunkjunkjunk", 24 });

		struct Case
		{
			std::string path;
			std::size_t failLines;
		};
		// The MP3 signature hands the file to the compressed-audio codec, which says why it could not open it.
		for (const auto& [path, expectedFailLines] : { Case{ mp3, 2 }, Case{ noise, 1 } })
		{
			SCOPED_TRACE(path);
			// A fresh capture for each file keeps the count of Fail lines from carrying over to
			// the next.
			LogCapture log;
			const Audio audio{ Widen(path) };
			EXPECT_TRUE(audio.isEmpty());
			std::size_t failLines = 0;
			for (const LogCapture::Line& line : log.lines())
			{
				failLines += (line.severity == LogSeverity::Fail) ? 1 : 0;
			}
			EXPECT_EQ(failLines, expectedFailLines);
			EXPECT_TRUE(log.contains(
				LogSeverity::Fail, U"❌ Wave::Wave(): No decoder could read the audio file `" + Widen(path) + U"`"));

			audio.play();
			float loudest = 0.0f;
			// The null audio's tone starts at zero, so the test looks for the loudest sample in
			// the first 0.1 s and not at the first one.
			for (const float sample : engine.Render(4410))
			{
				loudest = std::max(loudest, std::abs(sample));
			}
			EXPECT_GT(loudest, 0.0f);
		}

		for (const std::string& path : { mp3, damaged })
		{
			SCOPED_TRACE(path);
			LogCapture log;
			// Streaming reports under its own message, which starts with Audio::Audio() where the
			// load into memory above starts with Wave::Wave().
			EXPECT_TRUE((Audio{ Audio::Stream, Widen(path) }).isEmpty());
			EXPECT_TRUE(log.contains(
				LogSeverity::Fail, U"❌ Audio::Audio(): No decoder could stream the audio file `" + Widen(path) + U"`"));
		}
	}
}
