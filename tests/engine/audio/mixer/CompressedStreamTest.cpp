// MP3, FLAC and Ogg Vorbis streamed while they play: the frames, length, loops and seeks of the sound in memory.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioTestSupport.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/OggForge.hpp"
#include "engine/audio/mixer/CompressedStreamSource.hpp"
#include "engine/audio/mixer/OfflineAudioEngine.hpp"
#include "support/TempFolder.hpp"

namespace vlk::test
{
	namespace
	{
		[[nodiscard]] std::string Compressed(const std::string& file)
		{
			return std::string{ VELKOR_COMPRESSED_CASES_DIR }.append("/").append(file);
		}

		const char* const StreamedFiles[] = { "flac_stereo.flac", "mp3_lame.mp3", "mp3_ffmpeg.mp3", "ogg_stereo.ogg",
			"ogg_mono.ogg" };

		[[nodiscard]] std::vector<float> Frames(const std::vector<float>& interleaved, const std::size_t from,
			const std::size_t count)
		{
			return { interleaved.begin() + std::ptrdiff_t(2 * from), interleaved.begin() + std::ptrdiff_t(2 * (from + count)) };
		}
	}

	TEST(CompressedStream, AStreamGivesTheFramesOfTheSoundInMemory)
	{
		const OfflineAudioEngine<44100> engine;
		for (const char* file : StreamedFiles)
		{
			SCOPED_TRACE(file);
			const Wave wave{ StringView{ Widen(Compressed(file)) } };
			const Audio memory{ Widen(Compressed(file)) };
			const Audio streamed{ Audio::Stream, Widen(Compressed(file)) };
			ASSERT_FALSE(streamed.isEmpty());
			EXPECT_TRUE(streamed.isStreaming());
			EXPECT_EQ(streamed.sampleRate(), 44100u);
			// The library's count is the count the whole decode gives.
			EXPECT_EQ(streamed.samples(), wave.size());

			memory.play();
			const auto fromMemory = engine.Render(wave.size() + 100);
			streamed.play();
			const auto fromStream = engine.Render(wave.size() + 100);
			EXPECT_EQ(fromStream, fromMemory);
			EXPECT_FALSE(streamed.isActive());

			// Seeks land on the exact frame, wherever they go: into the first block (a copy, after which the decoder
			// catches up on its own), near the start, and past the first block.
			for (const std::size_t frame : { std::size_t{ 30000 }, std::size_t{ 100 }, std::size_t{ 8193 }, wave.size() / 2 })
			{
				SCOPED_TRACE(frame);
				streamed.seekTime(Duration{ double(frame) / 44100.0 });
				streamed.play();
				const std::size_t count = std::min<std::size_t>(10000, wave.size() - frame);
				const auto afterSeek = engine.Render(count);
				streamed.stop();
				EXPECT_EQ(afterSeek, Frames(fromMemory, frame, count));
				(void)engine.Render(10);
			}
		}
	}

	TEST(CompressedStream, AStreamLoopsFromItsLoopBeginWithoutAGap)
	{
		const OfflineAudioEngine<44100> engine;
		for (const char* file : { "flac_stereo.flac", "ogg_stereo.ogg", "mp3_lame.mp3" })
		{
			SCOPED_TRACE(file);
			const Wave wave{ StringView{ Widen(Compressed(file)) } };
			const Audio memory{ Widen(Compressed(file)) };
			memory.play();
			const auto reference = engine.Render(wave.size());
			const Audio looped{ Audio::Stream, Widen(Compressed(file)), uint64{ 10000 } };
			ASSERT_FALSE(looped.isEmpty());
			EXPECT_TRUE(looped.isLoop());
			looped.play();
			const auto out = engine.Render((wave.size() * 2) + 20000);
			// The first pass is the sound; every repeat starts at frame 10000, through the loop head and beyond it.
			const auto firstPass = Frames(out, 0, wave.size());
			std::size_t same = 0;
			while ((same < reference.size()) && (firstPass[same] == reference[same]))
			{
				++same;
			}
			EXPECT_EQ(same, reference.size());
			const std::size_t repeat = wave.size() - 10000;
			for (const std::size_t at : { wave.size(), wave.size() + repeat })
			{
				EXPECT_EQ(Frames(out, at, 20000), Frames(reference, 10000, 20000)) << "repeat at " << at;
			}
			EXPECT_EQ(looped.loopCount(), 2u);
			looped.stop();
			(void)engine.Render(10);
		}
	}

	TEST(CompressedStream, ALoopingStreamRepeatsWithoutAStepAndTheSeamDecodesNothing)
	{
		const OfflineAudioEngine<44100> engine;
		for (const char* file : { "loop_tone.flac", "loop_tone.ogg", "loop_tone.mp3" })
		{
			SCOPED_TRACE(file);
			const Wave wave{ StringView{ Widen(Compressed(file)) } };
			ASSERT_EQ(wave.size(), 44100u);
			// The tone's own largest step from one frame to the next, its seam from the last frame to the first
			// included: 441 and 882 Hz repeat after exactly one second.
			double toneStep = 0.0;
			for (std::size_t i = 0; i < wave.size(); ++i)
			{
				const WaveSample& next = wave[(i + 1) % wave.size()];
				toneStep = std::max({ toneStep, double(std::fabs(next.left - wave[i].left)),
					double(std::fabs(next.right - wave[i].right)) });
			}
			const Audio looped{ Audio::Stream, Widen(Compressed(file)), uint64{ 0 } };
			ASSERT_TRUE(looped.isStreaming());
			const uint64 seekDecodes = detail::CompressedStreamSeekDecodes();
			looped.play();
			const auto out = engine.Render(44100 * 7 / 2);
			EXPECT_EQ(looped.loopCount(), 3u);
			// Every seam is a copy of the first block, kept since open().
			EXPECT_EQ(detail::CompressedStreamSeekDecodes(), seekDecodes);
			double worst = 0.0;
			for (std::size_t i = 2; i < out.size(); ++i)
			{
				worst = std::max(worst, double(std::fabs(out[i] - out[i - 2])));
			}
			EXPECT_LE(worst, 1.1 * toneStep);
			looped.stop();
			(void)engine.Render(10);
		}
	}

	TEST(CompressedStream, ASeekGivesTheFramesOfTheSoundInMemoryExactly)
	{
		const OfflineAudioEngine<44100> engine;
		for (const char* file : { "flac_stereo.flac", "ogg_stereo.ogg", "mp3_lame.mp3" })
		{
			SCOPED_TRACE(file);
			const Audio memory{ Widen(Compressed(file)) };
			memory.play();
			const auto reference = engine.Render(23000);
			memory.stop();
			const Audio streamed{ Audio::Stream, Widen(Compressed(file)) };
			streamed.play();
			(void)engine.Render(30000);
			const uint64 seekDecodes = detail::CompressedStreamSeekDecodes();
			streamed.seekTime(0.5);
			EXPECT_EQ(engine.Render(100), Frames(reference, 22050, 100));
			// Half a second in lies past the first block: that seek decoded on the calling thread.
			EXPECT_EQ(detail::CompressedStreamSeekDecodes(), seekDecodes + 1);
			streamed.stop();
			(void)engine.Render(10);
		}
	}

	TEST(CompressedStream, ALengthPastThirtyTwoBitsIsRefused)
	{
		const OfflineAudioEngine<44100> engine;
		TempFolder temp;
		// FLAC's STREAMINFO count: the low 36 bits of the 64 that start with the rate, 18 bytes into the file.
		const auto flacCounting = [](const uint64 frames) {
			std::string bytes = ReadFile(Compressed("flac_stereo.flac"));
			uint64 fields = 0;
			for (std::size_t i = 0; i < 8; ++i)
			{
				fields = (fields << 8) | uint8(bytes[18 + i]);
			}
			fields = (fields & ~((uint64{ 1 } << 36) - 1)) | frames;
			for (std::size_t i = 0; i < 8; ++i)
			{
				bytes[18 + i] = char(fields >> (8 * (7 - i)));
			}
			return bytes;
		};
		// vorbisfile trusts a forged last granule only when other pages hold audio: a file of many pages.
		const std::string ogg = ReadFile(Compressed("noise30.ogg"));
		struct Row
		{
			const char* name;
			std::string bytes;
			bool refused;
		};
		const Row rows[] = {
			{ "max.flac", flacCounting(0xFFFFFFFFull), false },
			{ "over.flac", flacCounting(0x100000000ull), true },
			{ "max.ogg", ForgeLastGranule(ogg, 0xFFFFFFFFull), false },
			{ "over.ogg", ForgeLastGranule(ogg, uint64{ 1 } << 40), true },
		};
		for (const Row& row : rows)
		{
			SCOPED_TRACE(row.name);
			const std::string file = temp / row.name;
			WriteFile(file, row.bytes);
			const Audio streamed{ Audio::Stream, Widen(file) };
			EXPECT_EQ(streamed.isEmpty(), row.refused);
			if (!row.refused)
			{
				// The count is the library's, however far the data really goes.
				EXPECT_EQ(streamed.samples(), std::size_t{ 0xFFFFFFFFull });
			}
		}
	}

	TEST(CompressedStream, OtherFormatsAreDecodedWhole)
	{
		const OfflineAudioEngine<44100> engine;
		for (const char* file : { "aac.m4a", "wma.wma", "opus_stereo.opus" })
		{
			SCOPED_TRACE(file);
			const Audio audio{ Audio::Stream, Widen(Compressed(file)) };
			ASSERT_FALSE(audio.isEmpty());
			EXPECT_FALSE(audio.isStreaming());
		}
		EXPECT_TRUE((Audio{ Audio::Stream, Widen(Compressed("playlist.mp3")) }).isEmpty());
		EXPECT_TRUE((Audio{ Audio::Stream, Widen(Compressed("ogg_six.ogg")) }).isEmpty());
	}

	TEST(CompressedStream, AnEmbeddedResourceStreams)
	{
		const OfflineAudioEngine<44100> engine;
		// No such file: the bytes can only come from the executable's table.
		ASSERT_FALSE(std::filesystem::exists("/audiotest/stream.ogg"));
		const Audio resource{ Audio::Stream, U"/audiotest/stream.ogg" };
		ASSERT_FALSE(resource.isEmpty());
		EXPECT_TRUE(resource.isStreaming());
		const Audio memory{ Widen(Compressed("ogg_stereo.ogg")) };
		memory.play();
		const auto expected = engine.Render(44200);
		resource.play();
		EXPECT_EQ(engine.Render(44200), expected);
	}
}
