// The Ogg Vorbis writer: read back by our reader and checked by vorbis-tools and sox.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include "engine/audio/AudioTestSupport.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/OggDecoders.hpp"
#include "engine/audio/codec/OggVorbisEncoder.hpp"
#include "engine/fs/BinaryWriter.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/fs/MemoryWriter.hpp"
#include "support/TempFolder.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	// The channels differ in pitch and level, 440 Hz at 0.5 on the left and 660 Hz at 0.25 on the
	// right, so a writer that swapped or merged them would fail the error limit of the round trip.
	[[nodiscard]] Wave Tone(const std::size_t frames, const uint32 rate)
	{
		Wave wave(frames, rate);
		for (std::size_t i = 0; i < frames; ++i)
		{
			const float t = float(i) / float(rate);
			wave[i] = WaveSample{ 0.5f * std::sin(6.2831853f * 440.0f * t), 0.25f * std::sin(6.2831853f * 660.0f * t) };
		}
		return wave;
	}

	[[nodiscard]] Wave Read(const ByteBuffer& bytes)
	{
		MemoryViewReader reader{ bytes.data(), int64(bytes.size()) };
		return OggVorbisDecoder{}.decode(reader, U"");
	}

	/// The bytes with each page's serial number and checksum zeroed: the only parts that differ between writes.
	[[nodiscard]] std::string Masked(std::string bytes)
	{
		for (std::size_t at = bytes.find("OggS"); at != std::string::npos; at = bytes.find("OggS", at + 1))
		{
			// An Ogg page header has 27 fixed bytes. A match nearer the end than that is left
			// alone, since replace() would throw past the end or lengthen the string there.
			if ((at + 27) <= bytes.size())
			{
				// Bytes 14 to 17 hold the serial number and 22 to 25 the checksum. The page
				// sequence number between them stays, so it is still compared.
				bytes.replace(at + 14, 4, 4, '\0');
				bytes.replace(at + 22, 4, 4, '\0');
			}
		}
		return bytes;
	}

	/// Accepts `limit` bytes, then writes short.
	class ShortWriter : public IWriter
	{
	public:
		explicit ShortWriter(const int64 limit) : m_limit(limit) {}
		bool isOpen() const override { return true; }
		int64 size() const override { return m_written; }
		int64 getPos() const override { return m_written; }
		bool setPos(int64) override { return false; }
		int64 write(const void*, const int64 size) override
		{
			// Takes what still fits under the limit: with a limit of 100 and 58 bytes written, a
			// write of 60 takes 42 and the next one 0. The outer max keeps a negative size from
			// lowering the count.
			const int64 n = std::max<int64>(0, std::min(size, m_limit - m_written));
			m_written += n;
			return n;
		}

	private:
		int64 m_limit;
		int64 m_written = 0;
	};
}

TEST(OggVorbisWriter, FramesRoundTripAtTheirRate)
{
	const OggVorbisEncoder encoder;
	// An empty wave yields no bytes at all, not a file with headers alone.
	EXPECT_TRUE(encoder.encode(Wave{}).empty());
	// Vorbis codes whole blocks and trims the end by the last page's granule position, so lengths
	// of one frame and either side of 512 show whether that end is exact.
	for (const std::size_t frames : { 1u, 511u, 512u, 513u, 44100u })
	{
		for (const uint32 rate : { 44100u, 22050u })
		{
			SCOPED_TRACE(std::to_string(frames) + " at " + std::to_string(rate));
			const ByteBuffer bytes = encoder.encode(Tone(frames, rate));
			ASSERT_FALSE(bytes.empty());
			const Wave back = Read(bytes);
			EXPECT_EQ(back.size(), frames);
			EXPECT_EQ(back.sampleRate(), rate);
		}
	}
	// Lossy, but close to the tone.
	const Wave tone = Tone(44100, 44100);
	const Wave back = Read(encoder.encode(tone));
	ASSERT_EQ(back.size(), tone.size());
	double squares = 0.0;
	for (std::size_t i = 0; i < tone.size(); ++i)
	{
		squares += std::pow(double(back[i].left) - tone[i].left, 2) + std::pow(double(back[i].right) - tone[i].right, 2);
	}
	EXPECT_LT(std::sqrt(squares / double(2 * tone.size())), 0.01);
}

TEST(OggVorbisWriter, OutsideToolsAcceptTheFile)
{
	AudioEngine engine;
	TempFolder temp;
	const std::string file = temp / "tone.ogg";
	ASSERT_TRUE(Tone(12345, 44100).save(Widen(file)));
	EXPECT_EQ(RunProgram({ "ogginfo", "-q", file }).exitCode, 0);
	const ChildResult comments = RunProgram({ "vorbiscomment", "-l", file });
	EXPECT_EQ(comments.exitCode, 0);
	EXPECT_NE(comments.output.find("ENCODER=Velkor"), std::string::npos) << comments.output;
	const ChildResult count = RunProgram({ "soxi", "-s", file });
	// soxi -s prints the sample count per channel and a newline. 12345 is no multiple of a block
	// size, so a missing end trim would show.
	EXPECT_EQ(count.output, "12345\n");
}

TEST(OggVorbisWriter, EveryFormWritesTheSameBytes)
{
	AudioEngine engine;
	TempFolder temp;
	const Wave wave = Tone(3000, 32000);
	const OggVorbisEncoder encoder;
	ASSERT_TRUE(wave.save(Widen(temp / "a.ogg")));
	const ByteBuffer encoded = encoder.encode(wave);
	MemoryWriter writer;
	ASSERT_TRUE(encoder.encode(wave, writer));
	const ByteBuffer written = writer.retrieve();
	const std::string saved = ReadFile(temp / "a.ogg");
	const std::string a{ reinterpret_cast<const char*>(encoded.data()), encoded.size() };
	const std::string b{ reinterpret_cast<const char*>(written.data()), written.size() };
	EXPECT_EQ(Masked(saved), Masked(a));
	EXPECT_EQ(Masked(a), Masked(b));
}

TEST(OggVorbisWriter, RefusalsComeBeforeTheFileIsOpened)
{
	AudioEngine engine;
	TempFolder temp;
	const std::string kept = temp / "kept.ogg";
	WriteFile(kept, "old");
	const OggVorbisEncoder encoder;
	// libvorbis has no set-up for 384000 Hz, nor for 0.
	EXPECT_FALSE(encoder.save(Tone(100, 384000), Widen(kept)));
	EXPECT_FALSE(encoder.save(Wave(100, WaveSample{ 0.5f, 0.5f }, 0), Widen(kept)));
	EXPECT_FALSE(encoder.save(Wave{}, Widen(kept)));
	// Opening for writing would normally have emptied the file, so the old text shows that the
	// three refusals came first.
	EXPECT_EQ(ReadFile(kept), "old");
	EXPECT_TRUE(encoder.encode(Tone(100, 384000)).empty());
	EXPECT_TRUE(encoder.save(Tone(100, 192000), Widen(temp / "high.ogg")));
	EXPECT_TRUE(encoder.save(Tone(100, 1000), Widen(temp / "low.ogg")));

	BinaryWriter closed;
	ASSERT_FALSE(closed.isOpen());
	EXPECT_FALSE(encoder.encode(Tone(100, 44100), closed));
	// Two cut-off points, 100 bytes and 6000, test that a short write is reported early in the
	// stream as well as further on.
	ShortWriter cut{ 100 };
	EXPECT_FALSE(encoder.encode(Tone(1000, 44100), cut));
	ShortWriter later{ 6000 };
	EXPECT_FALSE(encoder.encode(Tone(44100, 44100), later));
	// On Linux /dev/full opens normally and fails writes for lack of space, so save() must pass on
	// an error that comes after opening.
	EXPECT_FALSE(encoder.save(Tone(100, 44100), U"/dev/full"));
}

TEST(OggVorbisWriter, NaNIsSilenceAndValuesAreClamped)
{
	Wave wave(4096, WaveSample{ std::numeric_limits<float>::quiet_NaN(), 2.0f }, 44100);
	const Wave back = Read(OggVorbisEncoder{}.encode(wave));
	ASSERT_EQ(back.size(), wave.size());
	float peakLeft = 0.0f;
	double sumRight = 0.0;
	// The middle 2000 frames are measured, away from the start and end where a lossy codec smears
	// the jump from silence.
	for (std::size_t i = 1000; i < 3000; ++i)
	{
		ASSERT_FALSE(std::isnan(back[i].left));
		peakLeft = std::max(peakLeft, std::fabs(back[i].left));
		EXPECT_LE(std::fabs(back[i].right), 1.0f);
		sumRight += back[i].right;
	}
	EXPECT_LT(peakLeft, 0.01f);
	// 2.0 was written as full scale.
	EXPECT_NEAR(sumRight / 2000.0, 1.0, 0.02);
}
