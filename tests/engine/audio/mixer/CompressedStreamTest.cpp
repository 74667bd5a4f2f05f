// MP3, FLAC and Ogg Vorbis streamed while they play: the frames, length, loops and seeks of the sound in memory.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioTestSupport.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/mixer/CompressedStreamSource.hpp"
#include "engine/audio/mixer/OfflineAudioEngine.hpp"

namespace vlk::test
{
	namespace
	{
		[[nodiscard]] std::string Compressed(const std::string& file)
		{
			return std::string{ VELKOR_COMPRESSED_CASES_DIR } + "/" + file;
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

			// Seeks land on the exact frame, wherever they go.
			for (const std::size_t frame : { std::size_t{ 30000 }, std::size_t{ 100 }, wave.size() / 2 })
			{
				SCOPED_TRACE(frame);
				streamed.seekTime(Duration{ double(frame) / 44100.0 });
				streamed.play();
				const auto afterSeek = engine.Render(2000);
				streamed.stop();
				const auto expected = Frames(fromMemory, frame, 2000);
				double worst = 0.0;
				for (std::size_t i = 0; i < expected.size(); ++i)
				{
					worst = std::max(worst, double(std::fabs(afterSeek[i] - expected[i])));
				}
				// MP3 resumes after a seek with its reservoir rebuilt: the same frames within rounding.
				EXPECT_LT(worst, 1e-4);
				engine.Render(10);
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
				const auto again = Frames(out, at, 20000);
				const auto expected = Frames(reference, 10000, 20000);
				double worst = 0.0;
				for (std::size_t i = 0; i < expected.size(); ++i)
				{
					worst = std::max(worst, double(std::fabs(again[i] - expected[i])));
				}
				EXPECT_LT(worst, 1e-4) << "repeat at " << at;
			}
			EXPECT_EQ(looped.loopCount(), 2u);
			looped.stop();
			engine.Render(10);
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
