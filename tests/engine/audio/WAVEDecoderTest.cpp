/*
 * Decodes WAVE data from several sources and compares the resulting frames, sample rate, log lines
 * and largest allocation with what is expected. Generated cases bring their own expected frames,
 * sox and soxi act as an independent reference for real files, and kept fuzz inputs are held only
 * to general limits. Bytes go through DecodeBytes and files through DecodePath, so both forms of
 * decode are covered. A LogCapture or AllocationProbe has to exist before the decode it observes,
 * and the input is built before the probe so that it does not count. The sox tests need the
 * external programs to be installed.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "AudioTestSupport.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/WAVEDecoder.hpp"
#include "engine/audio/codec/WAVEReader.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

using namespace vlk;
using namespace vlk::test;
namespace fs = std::filesystem;

namespace
{
	// 1 MiB, the ceiling for a single allocation on damaged input. A header can announce up to
	// 4294967295 bytes, so a buffer sized from the header alone would break this limit at once.
	constexpr std::size_t AllocationBound = (1 << 20);

	[[nodiscard]] Wave DecodeBytes(const std::string& bytes)
	{
		MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
		return WAVEDecoder{}.decode(reader, U"");
	}

	[[nodiscard]] std::size_t CountLines(const LogCapture& log, const LogSeverity severity)
	{
		std::size_t count = 0;
		for (const auto& line : log.lines())
		{
			count += (line.severity == severity);
		}
		return count;
	}

	// An empty log also gives true, so a decode without messages passes. One line with another
	// prefix is enough for false.
	[[nodiscard]] bool FromDecoder(const LogCapture& log)
	{
		for (const auto& line : log.lines())
		{
			if (!line.text.toUTF8().starts_with("WAVEDecoder::decode(): "))
			{
				return false;
			}
		}
		return true;
	}

	/// The 32-bit float samples that sox gives for a file.
	[[nodiscard]] std::vector<float> SoxFloats(const std::string& path)
	{
		// The final "-" sends headerless samples to standard output, with the channels of a frame
		// next to each other and the floats in the machine's own byte order.
		const ChildResult result = RunProgram({ "sox", path, "-t", "f32", "-e", "floating-point", "-" });
		EXPECT_EQ(result.exitCode, 0) << "sox " << path;
		// The division drops an incomplete trailing float. Copying with memcpy avoids reading
		// floats through a char pointer. If sox fails without output the vector is empty, and the
		// caller's size check stops the test.
		std::vector<float> floats(result.output.size() / sizeof(float));
		std::memcpy(floats.data(), result.output.data(), floats.size() * sizeof(float));
		return floats;
	}

	// soxi -s counts samples per channel, which is the number of frames: a stereo file of 1234
	// frames prints 1234. The newline after the digits ends the parse, while output without digits
	// makes stoull throw and so fails the test.
	[[nodiscard]] std::size_t SoxiFrames(const std::string& path)
	{
		const ChildResult result = RunProgram({ "soxi", "-s", path });
		EXPECT_EQ(result.exitCode, 0) << "soxi " << path;
		return std::stoull(result.output);
	}

	/// Decoded through the decoder's own path form.
	[[nodiscard]] Wave DecodePath(const std::string& path)
	{
		return WAVEDecoder{}.decode(StringView{ Widen(path) });
	}
}

TEST(WAVEDecoder, GeneratedCases)
{
	const std::vector<WaveCase> cases = WaveCases();
	// Without this an empty case list would let the loop below pass without testing anything.
	ASSERT_GT(cases.size(), 50u);
	for (const WaveCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		const std::string bytes = c.bytes();
		LogCapture log;
		const Wave wave = DecodeBytes(bytes);
		EXPECT_TRUE(FromDecoder(log));
		if (c.decodes)
		{
			EXPECT_EQ(wave.sampleRate(), c.sampleRate);
			EXPECT_TRUE(SameFrames(wave, c.expected()));
			EXPECT_EQ(CountLines(log, LogSeverity::Fail), 0u);
			// A case can decode and still warn, so the number of warnings is part of what the case
			// expects.
			EXPECT_EQ(CountLines(log, LogSeverity::Warning), c.warnings);
		}
		else
		{
			// The empty wave and exactly one reason.
			EXPECT_TRUE(wave.isEmpty());
			// A refused file gives the default rate, not a rate read from its header.
			EXPECT_EQ(wave.sampleRate(), Wave::DefaultSampleRate);
			// Together with the next check this rules out a warning logged beside the failure.
			EXPECT_EQ(log.lines().size(), 1u);
			EXPECT_EQ(CountLines(log, LogSeverity::Fail), 1u);
		}
	}
}

TEST(WAVEDecoder, TheWarningNamesBothSizes)
{
	LogCapture log;
	// The announced size is the largest 32-bit value, yet the four bytes that are present still
	// give one frame. The decoder cuts the size down and warns instead of refusing.
	const Wave wave = DecodeBytes(FindWaveCase("pipe_sizes").bytes());
	EXPECT_EQ(wave.size(), 1u);
	EXPECT_TRUE(
		log.contains(LogSeverity::Warning, U"WAVEDecoder::decode(): data chunk announces 4294967295 bytes, 4 present"));
}

TEST(WAVEDecoder, RefusalsSayWhy)
{
	// Pairs a generated case with the message it must cause. An empty "data" chunk and one too
	// short for a frame have separate messages, and a "data" chunk ahead of "fmt " is not picked
	// up later.
	struct Case
	{
		const char* name;
		const char32* line;
	};
	const Case cases[] = {
		{ "eleven_bytes", U"WAVEDecoder::decode(): not a RIFF/WAVE file" },
		{ "fmt14", U"WAVEDecoder::decode(): \"fmt \" chunk of 14 bytes" },
		{ "three_channels", U"WAVEDecoder::decode(): 3 channels" },
		{ "rate0", U"WAVEDecoder::decode(): sample rate 0" },
		{ "mulaw", U"WAVEDecoder::decode(): format tag 7 with 8 bits per sample" },
		{ "data_before_fmt", U"WAVEDecoder::decode(): no \"data\" chunk after \"fmt \"" },
		{ "huge_list", U"WAVEDecoder::decode(): no \"fmt \" chunk" },
		{ "data_size0", U"WAVEDecoder::decode(): empty \"data\" chunk" },
		{ "partial_frame_only", U"WAVEDecoder::decode(): no whole frame in the \"data\" chunk" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		LogCapture log;
		EXPECT_TRUE(DecodeBytes(FindWaveCase(c.name).bytes()).isEmpty());
		EXPECT_TRUE(log.contains(LogSeverity::Fail, c.line));
	}
}

TEST(WAVEDecoder, DamagedInputAllocatesLittle)
{
	for (const WaveCase& c : WaveCases())
	{
		// Cases that decode without a warning are left out, because a sound file may need a wave
		// above the bound.
		if (c.decodes && (c.warnings == 0))
		{
			continue;
		}
		SCOPED_TRACE(c.name);
		const std::string bytes = c.bytes();
		AllocationProbe probe;
		(void)DecodeBytes(bytes);
		EXPECT_LT(probe.largest(), AllocationBound);
	}
}

TEST(WAVEDecoder, MemoryIsTheWavePlusOneBlock)
{
	// 40000 frames of mono 16-bit: the wave (320000 bytes), then one block of 16384 frames (32768 bytes).
	const std::string bytes = FindWaveCase("s16_three_blocks").bytes();
	AllocationProbe probe;
	const Wave wave = DecodeBytes(bytes);
	EXPECT_EQ(wave.size(), 40000u);
	// The probe reports the biggest single allocation. With 8 bytes per frame the wave takes
	// exactly 320000, so equality shows that it is allocated at its final size and that no other
	// buffer is larger.
	EXPECT_EQ(probe.largest(), 40000u * sizeof(WaveSample));
}

// Runs the two halves of decoding separately: ReadWAVEHeader fills the info, and ConvertWAVEFrames
// then needs that info to interpret the raw bytes.
TEST(WAVEDecoder, HeaderWalkAndBlockConverterStandAlone)
{
	const std::string bytes = FindWaveCase("list_between").bytes();
	MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
	WAVEStreamInfo info;
	String failure;
	ASSERT_TRUE(detail::ReadWAVEHeader(reader, info, failure));
	EXPECT_EQ(info.sampleType, WAVESampleType::Int16);
	EXPECT_EQ(info.channels, 2);
	EXPECT_EQ(info.sampleRate, 44100u);
	// Two channels of two bytes each. Five such frames make the 20 bytes of the data chunk.
	EXPECT_EQ(info.frameSize, 4u);
	EXPECT_EQ(info.frameCount, 5u);
	EXPECT_FALSE(info.boundedToPresent);
	// The data chunk is the file's last 20 bytes.
	EXPECT_EQ(info.dataOffset, static_cast<int64>(bytes.size() - 20));

	std::vector<WaveSample> frames(5);
	// dataOffset counts from the start of the input, so it is added to the start of the buffer.
	// The output must already have room for the five frames.
	detail::ConvertWAVEFrames(info, reinterpret_cast<const uint8*>(bytes.data() + info.dataOffset), 5, frames.data());
	const std::vector<WaveSample> expected = FindWaveCase("list_between").expected();
	EXPECT_TRUE(SameBits(frames.data(), expected.data(), 5));
}

TEST(WAVEDecoder, ReadsFromTheReadersPosition)
{
	const std::string file = FindWaveCase("s16_2ch_44100").bytes();
	const std::string bytes = "junk" + file;
	MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
	// The decoder has to take the current position as the start of the file. Going back to 0 would
	// make it see "junk" and refuse.
	reader.setPos(4);
	EXPECT_TRUE(SameFrames(WAVEDecoder{}.decode(reader, U""), FindWaveCase("s16_2ch_44100").expected()));
}

TEST(WAVEDecoder, FilesThatDoNotOpenGiveTheEmptyWaveSilently)
{
	TempFolder temp;
	LogCapture log;
	// The second path is a directory, which must behave like a file that is missing.
	for (const std::string& path : { temp / "missing.wav", temp.path() })
	{
		const Wave wave = DecodePath(path);
		EXPECT_TRUE(wave.isEmpty());
		EXPECT_EQ(wave.sampleRate(), 44100u);
	}
	EXPECT_TRUE(WAVEDecoder{}.decode(U"/audiotest/none.wav").isEmpty());
	// Checked once after all three decodes. Input that opens but is refused logs a failure,
	// whereas input that does not open logs nothing.
	EXPECT_TRUE(log.lines().empty());
}

TEST(WAVEDecoder, FuzzFindingsStayFixed)
{
	const fs::path folder = fs::path{ VELKOR_SOURCE_DIR } / "tests/data/fuzz/wave";
	if (!fs::exists(folder))
	{
		GTEST_SKIP() << "no fuzz findings kept";
	}
	for (const auto& entry : fs::directory_iterator{ folder })
	{
		SCOPED_TRACE(entry.path().string());
		const std::string bytes = WaveCase::ReadAll(entry.path().string());
		LogCapture log;
		AllocationProbe probe;
		const Wave wave = DecodeBytes(bytes);
		// The outcome of a fuzz input is not known here, so only general rules are checked: at
		// most one message, and no frames with a sample rate of 0.
		EXPECT_LE(log.lines().size(), 1u);
		EXPECT_TRUE(wave.isEmpty() || (wave.sampleRate() != 0));
		// The limit grows with the input because one byte of 8-bit mono becomes an 8-byte frame.
		// Files up to 61440 bytes stay under the fixed bound, since 61440 * 16 + 65536 is 1048576;
		// above that the second term takes over.
		EXPECT_LT(probe.largest(), std::max<std::size_t>(AllocationBound, bytes.size() * 16 + 65536));
	}
}

// Debian's sox writes each format at a few rates; frame counts follow soxi and samples follow sox's own reading.
TEST(WAVEDecoder, FilesWrittenBySox)
{
	TempFolder temp;
	struct Case
	{
		const char* name;
		std::vector<std::string> options;
		// Any value other than 0 selects the 24-bit reduction of the reference below. A tolerance
		// of 0 demands exact equality.
		int droppedBits;
		float tolerance;
	};
	const Case cases[] = {
		{ "s16_2ch_44100.wav", { "-r", "44100", "-c", "2", "-b", "16", "-e", "signed-integer" }, 0, 0.0f },
		{ "s16_1ch_8000.wav", { "-r", "8000", "-c", "1", "-b", "16", "-e", "signed-integer" }, 0, 0.0f },
		{ "s24_2ch_96000.wav", { "-r", "96000", "-c", "2", "-b", "24", "-e", "signed-integer" }, 8, 0.0f },
		{ "s24_1ch_22050.wav", { "-r", "22050", "-c", "1", "-b", "24", "-e", "signed-integer" }, 8, 0.0f },
		{ "f32_2ch_48000.wav", { "-r", "48000", "-c", "2", "-b", "32", "-e", "floating-point" }, 0, 1e-7f },
		{ "f32_1ch_11025.wav", { "-r", "11025", "-c", "1", "-b", "32", "-e", "floating-point" }, 0, 1e-7f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const std::string path = temp / c.name;
		// The order matters to sox: "-n" stands for no input file, the format options apply to the
		// output path that follows them, and the effects come after that path.
		std::vector<std::string> command{ "sox", "-n" };
		command.insert(command.end(), c.options.begin(), c.options.end());
		command.push_back(path);
		for (const char* part : { "synth", "0.37", "sine", "300-2000", "vol", "0.9" })
		{
			command.emplace_back(part);
		}
		ASSERT_EQ(RunProgram(command).exitCode, 0);

		const Wave wave = DecodePath(path);
		ASSERT_EQ(wave.size(), SoxiFrames(path));
		const std::vector<float> reference = SoxFloats(path);
		// Index 3 is the value after "-c", so the options in the table must keep their order.
		const bool stereo = (c.options[3] == "2");
		// An ASSERT, because the loop indexes the reference by frame and would read past its end
		// if the sizes differed.
		ASSERT_EQ(reference.size(), wave.size() * (stereo ? 2 : 1));
		for (std::size_t i = 0; i < wave.size(); ++i)
		{
			// A mono file fills both sides of a frame with the same sample, so left and right then
			// use the same index.
			float left = reference[stereo ? (2 * i) : i];
			float right = reference[stereo ? (2 * i + 1) : i];
			// Scaling by 8388608 restores the 24-bit integer, and the integer division rounds
			// toward zero: 300 becomes 1 and -300 becomes -1, where a right shift would give -2.
			// With a tolerance of 0 the rounding has to match the decoder.
			if (c.droppedBits != 0)
			{
				// sox keeps all 24 bits; the engine drops the lowest 8.
				left = static_cast<float>(static_cast<int32>(left * 8388608.0f) / 256) / 32768.0f;
				right = static_cast<float>(static_cast<int32>(right * 8388608.0f) / 256) / 32768.0f;
			}
			ASSERT_NEAR(wave[i].left, left, c.tolerance) << "frame " << i;
			ASSERT_NEAR(wave[i].right, right, c.tolerance) << "frame " << i;
		}
	}
}

TEST(WAVEDecoder, SoxEightBitFilesFromTheirBytes)
{
	TempFolder temp;
	const std::string path = temp / "u8.wav";
	ASSERT_EQ(RunProgram({ "sox", "-n", "-r", "16000", "-c", "2", "-b", "8", "-e", "unsigned-integer", path, "synth",
							 "0.2", "square", "440", "vol", "0.5" })
				  .exitCode,
		0);
	const Wave wave = DecodePath(path);
	ASSERT_EQ(wave.size(), SoxiFrames(path));
	// sox maps 8-bit samples differently; the raw bytes are the reference.
	const ChildResult raw = RunProgram({ "sox", path, "-t", "u8", "-" });
	ASSERT_EQ(raw.output.size(), wave.size() * 2);
	for (std::size_t i = 0; i < wave.size(); ++i)
	{
		// Maps 0 to -1.0, 255 to 1.0 and 128 to about 0.0039, so no byte gives exact silence. The
		// sum is done in double and narrowed once, as the exact comparison depends on the
		// rounding.
		ASSERT_EQ(wave[i].left, static_cast<float>(static_cast<uint8>(raw.output[2 * i]) / 127.5 - 1.0));
		ASSERT_EQ(wave[i].right, static_cast<float>(static_cast<uint8>(raw.output[2 * i + 1]) / 127.5 - 1.0));
	}
}

TEST(WAVEDecoder, TheSoundsAlsaUtilsShips)
{
	const fs::path folder{ "/usr/share/sounds/alsa" };
	ASSERT_TRUE(fs::exists(folder)) << "alsa-utils is not installed";
	std::size_t files = 0;
	for (const auto& entry : fs::directory_iterator{ folder })
	{
		if (entry.path().extension() != ".wav")
		{
			continue;
		}
		SCOPED_TRACE(entry.path().string());
		LogCapture log;
		const Wave wave = DecodePath(entry.path().string());
		EXPECT_FALSE(wave.isEmpty());
		EXPECT_EQ(wave.size(), SoxiFrames(entry.path().string()));
		EXPECT_EQ(CountLines(log, LogSeverity::Fail) + CountLines(log, LogSeverity::Warning), 0u);
		++files;
	}
	// Guards against a folder without WAVE files, where the loop would check nothing.
	EXPECT_GT(files, 3u);
}
