/*
 * Checks the files WAVEEncoder makes, a 44-byte header followed by 16-bit stereo frames, down to
 * single bytes. The forms that return a buffer, write to a writer and save to a path must agree,
 * and the result is read back by WAVEDecoder, Python's wave module and soxi. The remaining tests
 * cover writes that fail midway and waves that are refused before the target file is touched.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <sys/stat.h>
#include "AudioTestSupport.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/WAVEDecoder.hpp"
#include "engine/audio/codec/WAVEEncoder.hpp"
#include "engine/fs/BinaryWriter.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/fs/MemoryWriter.hpp"
#include "support/TempFolder.hpp"

using namespace vlk;
using namespace vlk::test;
namespace fs = std::filesystem;

namespace
{
	[[nodiscard]] std::string Bytes(const ByteBuffer& buffer)
	{
		return std::string(reinterpret_cast<const char*>(buffer.data()), buffer.size());
	}

	// Copies the two bytes instead of casting the pointer, so the offset need not be aligned. They
	// are taken in the machine's byte order, which must be little-endian to match the file.
	[[nodiscard]] int16 Int16At(const std::string& bytes, const std::size_t offset)
	{
		int16 v;
		std::memcpy(&v, bytes.data() + offset, 2);
		return v;
	}

	/// A test wave of `frames` frames sweeping -1..1 on the left and 1..-1 on the right.
	[[nodiscard]] Wave Sweep(const std::size_t frames, const uint32 rate)
	{
		Wave wave(frames, rate);
		for (std::size_t i = 0; i < frames; ++i)
		{
			// A single frame would divide 0 by 0, so t is 0 there and the frame becomes -1 on the
			// left and 1 on the right.
			const float t = (frames > 1) ? (static_cast<float>(i) / static_cast<float>(frames - 1)) : 0.0f;
			wave[i] = WaveSample{ -1.0f + 2.0f * t, 1.0f - 2.0f * t };
		}
		return wave;
	}
}

TEST(WAVEEncoder, OneFrameHeader)
{
	const Wave wave(1, WaveSample{ 0.5f, -0.25f }, 22050);
	const std::string bytes = Bytes(WAVEEncoder{}.encode(wave));
	// The explicit length is needed because the literal contains zero bytes, at the first of which
	// the string would otherwise end. The 48 bytes are the header and one frame, with 0.5 stored
	// as 16384 and -0.25 as -8192.
	const std::string expected{
		"RIFF\x28\0\0\0WAVEfmt "
		"\x10\0\0\0\x01\0\x02\0\x22\x56\0\0\x88\x58\x01\0\x04\0\x10\0data\x04\0\0\0\x00\x40\x00\xE0",
		48
	};
	EXPECT_EQ(bytes, expected);
}

TEST(WAVEEncoder, SampleConversion)
{
	struct Case
	{
		float in;
		int16 out;
	};
	// The input is scaled by 32768, cut toward zero and limited to the int16 range. -0.00002
	// scales to about -0.66 and gives 0, which rules out rounding to nearest; -0.00004 scales to
	// about -1.31 and gives -1, which rules out rounding down. 1.0 would be 32768 and is limited
	// to 32767.
	const Case cases[] = {
		{ 1.5f, 32767 },
		{ -1.5f, -32768 },
		{ 0.99999f, 32767 },
		{ 1.0f, 32767 },
		{ -1.0f, -32768 },
		{ std::numeric_limits<float>::quiet_NaN(), 0 },
		{ std::numeric_limits<float>::infinity(), 32767 },
		{ -std::numeric_limits<float>::infinity(), -32768 },
		{ 0.5f, 16384 },
		{ -0.00002f, 0 },
		{ 0.00004f, 1 },
		{ -0.00004f, -1 },
		{ -0.0f, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.in);
		EXPECT_EQ(detail::WAVESampleToInt16(c.in), c.out);
		// The right side gets the opposite sign, so swapped channels would show up in the value
		// read at offset 44, where the left sample of the first frame lies.
		const std::string bytes = Bytes(WAVEEncoder{}.encode(Wave(1, WaveSample{ c.in, -c.in })));
		ASSERT_EQ(bytes.size(), 48u);
		EXPECT_EQ(Int16At(bytes, 44), c.out);
	}
}

TEST(WAVEEncoder, RoundTripAndTheThreeFormsAgree)
{
	TempFolder temp;
	// More than two blocks of 16384 frames.
	const Wave wave = Sweep(40000, 48000);
	const ByteBuffer encoded = WAVEEncoder{}.encode(wave);
	// 40000 frames are two full blocks and a last one of 7232, so a partly filled block is covered
	// too.
	ASSERT_EQ(encoded.size(), 44u + 40000u * 4);

	MemoryWriter memory;
	ASSERT_TRUE(WAVEEncoder{}.encode(wave, memory));
	EXPECT_EQ(memory.buffer(), encoded);

	const std::string path = temp / "sweep.wav";
	ASSERT_TRUE(WAVEEncoder{}.save(wave, Widen(path)));
	EXPECT_EQ(WaveCase::ReadAll(path), Bytes(encoded));

	MemoryViewReader reader{ encoded.data(), static_cast<int64>(encoded.size()) };
	const Wave back = WAVEDecoder{}.decode(reader, U"");
	ASSERT_EQ(back.size(), wave.size());
	EXPECT_EQ(back.sampleRate(), 48000u);
	for (std::size_t i = 0; i < wave.size(); ++i)
	{
		// Cutting toward zero loses less than one step of 1/32768. The worst case is 1.0, which is
		// stored as 32767 and comes back exactly one step lower.
		ASSERT_NEAR(back[i].left, wave[i].left, 1.0 / 32768) << i;
		ASSERT_NEAR(back[i].right, wave[i].right, 1.0 / 32768) << i;
	}
}

// Python's wave module and soxi read our files as we mean them.
TEST(WAVEEncoder, OtherReadersAgree)
{
	TempFolder temp;
	const Wave wave = Sweep(1234, 11025);
	const std::string path = temp / "sweep.wav";
	ASSERT_TRUE(WAVEEncoder{}.save(wave, Widen(path)));

	const ChildResult python = RunProgram({ "/usr/bin/python3", "-c",
		"import sys, wave\n"
		"w = wave.open(sys.argv[1], 'rb')\n"
		"print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes())\n"
		"print(w.readframes(w.getnframes()).hex())\n",
		path });
	ASSERT_EQ(python.exitCode, 0);
	const std::string bytes = WaveCase::ReadAll(path);
	std::string hex;
	for (std::size_t i = 44; i < bytes.size(); ++i)
	{
		// The high half of the byte comes first, as in Python's hex(). The cast to uint8 keeps
		// bytes of 128 and above from giving a negative index.
		constexpr char digits[] = "0123456789abcdef";
		hex += digits[static_cast<uint8>(bytes[i]) >> 4];
		hex += digits[static_cast<uint8>(bytes[i]) & 15];
	}
	EXPECT_EQ(python.output, "2 2 11025 1234\n" + hex + "\n");
	for (std::size_t i = 0; i < wave.size(); ++i)
	{
		ASSERT_EQ(Int16At(bytes, 44 + 4 * i), detail::WAVESampleToInt16(wave[i].left));
	}

	EXPECT_EQ(RunProgram({ "soxi", "-c", path }).output, "2\n");
	EXPECT_EQ(RunProgram({ "soxi", "-b", path }).output, "16\n");
	EXPECT_EQ(RunProgram({ "soxi", "-r", path }).output, "11025\n");
	EXPECT_EQ(RunProgram({ "soxi", "-s", path }).output, "1234\n");
}

TEST(WAVEEncoder, WriteFailuresGiveFalse)
{
	TempFolder temp;
	const Wave wave = Sweep(100, 44100);
	// On Linux this device opens normally but fails writes for lack of space, so the error comes
	// only after a successful open.
	EXPECT_FALSE(WAVEEncoder{}.save(wave, U"/dev/full"));
	test::WriteFile(temp / "file", "x");
	// "file" is a regular file, so no path below it can be created and the open itself fails. The
	// limited file further down would need 444 bytes.
	EXPECT_FALSE(WAVEEncoder{}.save(wave, Widen(temp / "file/under.wav")));

	// A file that may not grow past 100 bytes: the flush at close fails.
	EXPECT_TRUE(InChildWithFileSizeLimit(100, [&] { return !WAVEEncoder{}.save(wave, Widen(temp / "limited.wav")); }));

	// The writer was not opened on any path, so the encoder has to report the failed write.
	BinaryWriter closed;
	EXPECT_FALSE(WAVEEncoder{}.encode(wave, closed));
}

TEST(WAVEEncoder, RefusalsLeaveAnExistingFileAlone)
{
	TempFolder temp;
	const std::string path = temp / "keep.wav";
	test::WriteFile(path, "old bytes");
	struct stat before
	{};
	ASSERT_EQ(::stat(path.c_str(), &before), 0);

	Wave rate0(10);
	rate0.setSampleRate(0);
	Wave tooFast(10);
	// Four bytes per frame make the byte rate 0x100000000, one more than 32 bits can hold. The
	// rate 0x3FFFFFFF used below gives 0xFFFFFFFC and is accepted.
	tooFast.setSampleRate(0x40000000);
	for (const Wave* wave : { &rate0, &tooFast })
	{
		EXPECT_FALSE(WAVEEncoder{}.save(*wave, Widen(path)));
		EXPECT_TRUE(WAVEEncoder{}.encode(*wave).empty());
	}
	EXPECT_FALSE(WAVEEncoder{}.save(Wave{}, Widen(path)));
	Wave fastest(10);
	fastest.setSampleRate(0x3FFFFFFF);
	EXPECT_EQ(WAVEEncoder{}.encode(fastest).size(), 84u);

	struct stat after
	{};
	ASSERT_EQ(::stat(path.c_str(), &after), 0);
	EXPECT_EQ(WaveCase::ReadAll(path), "old bytes");
	// The time of last change also reveals a file that was opened for writing and then given the
	// same content again.
	EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
	EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
}
