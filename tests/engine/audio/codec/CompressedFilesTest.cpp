// MP3, AAC, WMA and FLAC through FFmpeg, Ogg Vorbis and Opus through their libraries: each against an outside
// decoder's output of the same generated file, then the failure cases.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "engine/audio/AudioTestSupport.hpp"
#include "engine/audio/CAudioCodec.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/OggDecoders.hpp"
#include "engine/audio/codec/OggForge.hpp"
#include "engine/audio/codec/OggReaderCallbacks.hpp"
#include "engine/audio/ffmpeg/ReaderIO.hpp"
#include "engine/fs/BinaryReader.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	// One manifest row: a generated file, the reference samples made from it, and the kind that
	// decides which test compares them and how strictly.
	struct Case
	{
		std::string name;
		std::string file;
		std::string reference;
		// Counts the channels interleaved in the reference. A Wave has two in any case, so mono
		// tests also check that left and right agree.
		int channels = 2;
		std::string kind;
	};

	[[nodiscard]] std::string CasePath(const std::string& file)
	{
		return std::string{ VELKOR_COMPRESSED_CASES_DIR }.append("/").append(file);
	}

	// Reads the manifest anew on each call and keeps the rows whose kind matches exactly, in file
	// order.
	[[nodiscard]] std::vector<Case> Cases(const std::string& kind)
	{
		std::vector<Case> cases;
		std::ifstream in(CasePath("manifest.tsv"));
		for (std::string line; std::getline(in, line);)
		{
			std::istringstream fields{ line };
			Case c;
			// Extraction splits on any whitespace, not just tabs, so a space inside a field would
			// shift the fields after it.
			fields >> c.name >> c.file >> c.reference >> c.channels >> c.kind;
			if (c.kind == kind)
			{
				cases.push_back(c);
			}
		}
		// A manifest that cannot be opened also ends here with no rows. Without this check the
		// callers' loops would run zero times and pass.
		EXPECT_FALSE(cases.empty()) << "no generated case of kind " << kind;
		return cases;
	}

	// The references are bare samples with no header, read in the machine's own byte order. The
	// caller must name the type the file was written with: int16 for kind "s16", float elsewhere.
	// Trailing bytes short of a whole sample are dropped by the division.
	template <class T>
	[[nodiscard]] std::vector<T> ReadSamples(const std::string& file)
	{
		const std::string bytes = ReadFile(CasePath(file));
		std::vector<T> samples(bytes.size() / sizeof(T));
		std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(T));
		return samples;
	}

	[[nodiscard]] bool EndsWith(const std::string& s, const std::string& end)
	{
		// The size test has to come first: for a shorter s the subtraction would wrap and
		// compare() would throw.
		return (s.size() >= end.size()) && (s.compare(s.size() - end.size(), end.size(), end) == 0);
	}

	/// The decoder the file's kind goes to, over a reader.
	[[nodiscard]] Wave DecodeReader(IReader& reader, const std::string& file)
	{
		// The extension alone picks the decoder, never the content. Tests use this to send bytes
		// to a chosen decoder under a made-up name such as "x.ogg".
		if (EndsWith(file, ".ogg"))
		{
			return OggVorbisDecoder{}.decode(reader, U"");
		}
		if (EndsWith(file, ".opus"))
		{
			return OpusDecoder{}.decode(reader, U"");
		}
		return CAudioCodec{}.decode(reader, AudioFormat::Unspecified);
	}

	[[nodiscard]] Wave Decode(const std::string& file)
	{
		BinaryReader reader{ Widen(CasePath(file)) };
		// This does not stop the helper, because ASSERT cannot be used in a function that returns
		// a value. A missing file is reported here, and the decoders answer a closed reader with
		// an empty wave.
		EXPECT_TRUE(reader.isOpen()) << file;
		return DecodeReader(reader, file);
	}

	// Here file is only a name for choosing the decoder; nothing is opened under it.
	[[nodiscard]] Wave DecodeBytes(const std::string& bytes, const std::string& file)
	{
		MemoryViewReader reader{ bytes.data(), int64(bytes.size()) };
		return DecodeReader(reader, file);
	}

	/// The frames' samples, interleaved as the reference holds them (mono: the left channel).
	[[nodiscard]] std::vector<float> Interleaved(const Wave& wave, const int channels)
	{
		std::vector<float> out;
		for (const WaveSample& s : wave)
		{
			out.push_back(s.left);
			if (channels == 2)
			{
				out.push_back(s.right);
			}
		}
		return out;
	}

	// Keeps lines whose severity value is at or below Fail, so it depends on the order of the
	// LogSeverity values. Lines with higher values, such as the Trace ones from FFmpeg, must not
	// count as failures.
	[[nodiscard]] std::vector<String> FailLines(const LogCapture& log)
	{
		std::vector<String> lines;
		for (const auto& line : log.lines())
		{
			if (line.severity <= LogSeverity::Fail)
			{
				lines.push_back(line.text);
			}
		}
		return lines;
	}

	// The failure tests compare the whole line, mark and Japanese text included, so rewording a
	// message means changing it here too. This line belongs to input that could not be opened at
	// all; the next one to a container that opened but offered no usable audio stream.
	const String OpenFailed{ U"✖ CAudioCodec::decode(): avformat_open_input" };
	const String ConfigureFailed{ U"✖ CAudioCodec::decode(): configureAudioStream (対応していないオーディオフォーマットです)" };

	/// A reader that counts every call that could read or move, and may be closed.
	class CountingReader : public IReader
	{
	public:
		CountingReader(const std::string& bytes, const bool open) : m_inner(bytes.data(), int64(bytes.size())), m_open(open) {}

		bool supportsPeek() const override { return true; }
		// Not counted: a decoder has to ask this to learn that the reader is closed. The calls
		// that could touch the data do count, down to size() and getPos().
		bool isOpen() const override { return m_open; }
		int64 size() const override { ++calls; return m_inner.size(); }
		int64 getPos() const override { ++calls; return m_inner.getPos(); }
		bool setPos(int64 pos) override { ++calls; return m_inner.setPos(pos); }
		int64 skip(int64 offset) override { ++calls; return m_inner.skip(offset); }
		int64 read(void* dst, int64 pos, int64 size) override { ++calls; return m_inner.read(dst, pos, size); }
		int64 read(void* dst, int64 size) override { ++calls; return m_inner.read(dst, size); }
		int64 peek(void* dst, int64 pos, int64 size) override { ++calls; return m_inner.peek(dst, pos, size); }
		int64 peek(void* dst, int64 size) override { ++calls; return m_inner.peek(dst, size); }

		// Mutable because size() and getPos() are const and still have to count.
		mutable int calls = 0;

	private:
		MemoryViewReader m_inner;
		// Changes only what isOpen() answers. The inner reader keeps working, so a decoder that
		// ignored the answer would get real data and show up in the count.
		bool m_open;
	};

	/// 40 bytes flipped inside the body of the middle page.
	[[nodiscard]] std::string DamageMiddlePage(std::string bytes)
	{
		const std::vector<std::size_t> pages = OggPages(bytes);
		// With more than ten pages the middle one is well clear of the stream headers at the front
		// and of the last page, which carries the total length.
		EXPECT_GT(pages.size(), 10u);
		const std::size_t page = pages[pages.size() / 2];
		const std::size_t next = pages[(pages.size() / 2) + 1];
		// Halfway between two page starts lies past the header and in the body: for pages at 4000
		// and 8000 the damage begins at 6000. The header stays readable while the page's checksum
		// no longer fits.
		const std::size_t start = page + ((next - page) / 2);
		for (std::size_t i = 0; i < 40; ++i)
		{
			// The complement differs from the original whatever the byte was, so no flip can be
			// without effect.
			bytes[start + i] = char(~uint8(bytes[start + i]));
		}
		return bytes;
	}
}

TEST(CompressedFiles, FLACEqualsLibFLACBitForBit)
{
	for (const Case& c : Cases("exact"))
	{
		// Kind "exact" also covers Opus, AAC and WMA, which have their own tests. Files with more
		// than two channels are mixed down, so they cannot match the reference bit for bit.
		if (!EndsWith(c.file, ".flac") || (c.channels > 2))
		{
			continue;
		}
		SCOPED_TRACE(c.name);
		const Wave wave = Decode(c.file);
		const std::vector<float> expected = ReadSamples<float>(c.reference);
		EXPECT_EQ(wave.sampleRate(), 44100u);
		// This must stop the test on a mismatch, because the memcmp below reads the same length
		// from both buffers.
		ASSERT_EQ(wave.size() * std::size_t(c.channels), expected.size());
		const std::vector<float> got = Interleaved(wave, c.channels);
		// Comparing bytes is stricter than comparing floats: it also tells 0 from -0.
		EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(float)), 0);
		if (c.channels == 1)
		{
			// Interleaved() passed on only the left channel of a mono file, so the right one is
			// checked here.
			for (const WaveSample& s : wave)
			{
				ASSERT_EQ(s.left, s.right);
			}
		}
	}
}

TEST(CompressedFiles, SixChannelsDownmixWithinFullScale)
{
	const Wave wave = Decode("flac_six.flac");
	const std::vector<float> sox = ReadSamples<float>("flac_six.ref");
	// The reference keeps all six channels, against one stereo frame in the wave. Sample values
	// cannot be compared directly, so only length and peak are.
	ASSERT_EQ(wave.size() * 6, sox.size());
	float peak = 0.0f;
	float inputPeak = 0.0f;
	for (const float v : sox)
	{
		inputPeak = std::max(inputPeak, std::fabs(v));
	}
	for (const WaveSample& s : wave)
	{
		// The channels differ only by sox's dither.
		ASSERT_NEAR(s.left, s.right, 1e-4f);
		// With the same signal in each input channel, the output peak is the input peak times the
		// sum of one matrix row's weights. Equal peaks therefore mean weights adding up to about
		// 1; a sum near 2.42 would turn 0.62 into 1.50.
		peak = std::max({ peak, std::fabs(s.left), std::fabs(s.right) });
	}
	// Every channel holds the same 0.62 sine: the bounded matrix keeps it, the unbounded one gave 1.50.
	EXPECT_NEAR(peak, inputPeak, 0.01f);
}

TEST(CompressedFiles, MP3MatchesLibmadAligned)
{
	for (const Case& c : Cases("aligned"))
	{
		SCOPED_TRACE(c.name);
		const Wave wave = Decode(c.file);
		const std::vector<float> mad = ReadSamples<float>(c.reference);
		// The search below indexes wave frames 10000 to 14095 without a bounds check, and this
		// guarantees they exist.
		ASSERT_GT(wave.size(), 44100u);
		EXPECT_EQ(wave.sampleRate(), 44100u);
		const std::size_t madFrames = mad.size() / 2;
		// libmad keeps the encoder and decoder delay; the noise finds the offset.
		constexpr std::size_t Window = 4096;
		// Starting at frame 10000 leaves room for the lags on both sides: the reference is read
		// from frame 6000 at lag -4000 up to frame 18095 at lag 4000, so the index never goes
		// negative.
		constexpr std::size_t At = 10000;
		double best = 1e300;
		std::ptrdiff_t lag = 0;
		// Tries each lag and keeps the one with the smallest sum of squared differences on the
		// left channel. Lag l pairs wave frame i with reference frame i + l.
		for (std::ptrdiff_t l = -4000; l <= 4000; ++l)
		{
			double sum = 0.0;
			// Stopping once the sum reaches the best so far changes no result, since squares only
			// add to it, and it cuts wrong lags short after a few samples.
			for (std::size_t i = 0; (i < Window) && (sum < best); ++i)
			{
				const double d = double(wave[At + i].left) - double(mad[2 * std::size_t(std::ptrdiff_t(At + i) + l)]);
				sum += d * d;
			}
			if (sum < best)
			{
				best = sum;
				lag = l;
			}
		}
		double worst = 0.0;
		std::size_t compared = 0;
		for (std::size_t i = 0; i < wave.size(); ++i)
		{
			const std::ptrdiff_t j = std::ptrdiff_t(i) + lag;
			// Frames shifted past either end of the reference have no partner and are left out
			// rather than counted as errors.
			if ((j < 0) || (std::size_t(j) >= madFrames))
			{
				continue;
			}
			worst = std::max(worst, std::fabs(double(wave[i].left) - mad[2 * std::size_t(j)]));
			worst = std::max(worst, std::fabs(double(wave[i].right) - mad[(2 * std::size_t(j)) + 1]));
			++compared;
		}
		// Guards the skip above: without it, a reference that hardly overlaps the wave would pass
		// on a handful of frames.
		EXPECT_GT(compared, 80000u);
		EXPECT_LT(worst, 1e-5) << "lag " << lag;
	}
}

TEST(CompressedFiles, VorbisEqualsOggdecSampleForSample)
{
	for (const Case& c : Cases("s16"))
	{
		SCOPED_TRACE(c.name);
		const Wave wave = Decode(c.file);
		const std::vector<int16> expected = ReadSamples<int16>(c.reference);
		EXPECT_EQ(wave.sampleRate(), 44100u);
		ASSERT_EQ(wave.size() * std::size_t(c.channels), expected.size());
		const std::vector<float> got = Interleaved(wave, c.channels);
		for (std::size_t i = 0; i < got.size(); ++i)
		{
			// The decoder's floats must be 16-bit values divided by 32768. Multiplying by a power
			// of two is exact, so the comparison needs no tolerance.
			ASSERT_EQ(got[i] * 32768.0f, float(expected[i])) << "sample " << i;
		}
		if (c.channels == 1)
		{
			for (const WaveSample& s : wave)
			{
				ASSERT_EQ(s.left, s.right);
			}
		}
	}
}

TEST(CompressedFiles, VorbisCloseToFFmpegsDecoder)
{
	for (const Case& c : Cases("vorbis_ffmpeg"))
	{
		SCOPED_TRACE(c.name);
		const Wave wave = Decode(c.file);
		const std::vector<float> ff = ReadSamples<float>(c.reference);
		const std::size_t ffFrames = ff.size() / std::size_t(c.channels);
		// FFmpeg 5.1's decoder ends 128 frames early (the last block's half); the frames it gives line up.
		ASSERT_LE(ffFrames, wave.size());
		EXPECT_LE(wave.size() - ffFrames, 256u);
		const std::vector<float> got = Interleaved(wave, c.channels);
		double worst = 0.0;
		for (std::size_t i = 0; i < ff.size(); ++i)
		{
			worst = std::max(worst, std::fabs(double(got[i]) - ff[i]));
		}
		// Two steps of 16-bit sound, about 0.00006. The wave's samples lie on that 16-bit grid,
		// while the reference is float and need not.
		EXPECT_LE(worst, 2.0 / 32768.0);
	}
}

TEST(CompressedFiles, OpusEqualsOpusdecBitForBit)
{
	for (const Case& c : Cases("exact"))
	{
		if (!EndsWith(c.file, ".opus"))
		{
			continue;
		}
		SCOPED_TRACE(c.name);
		const Wave wave = Decode(c.file);
		const std::vector<float> expected = ReadSamples<float>(c.reference);
		// The input was 44100 Hz; Opus always decodes at 48000.
		EXPECT_EQ(wave.sampleRate(), 48000u);
		// The references for this test hold two channels, whatever the manifest's channel count
		// says.
		ASSERT_EQ(wave.size() * 2, expected.size());
		const std::vector<float> got = Interleaved(wave, 2);
		EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(float)), 0);
	}
}

TEST(CompressedFiles, OpusCloseToFFmpegsDecoder)
{
	for (const Case& c : Cases("opus_ffmpeg"))
	{
		SCOPED_TRACE(c.name);
		const Wave wave = Decode(c.file);
		const std::vector<float> ff = ReadSamples<float>(c.reference);
		ASSERT_EQ(wave.size() * std::size_t(c.channels), ff.size());
		const std::vector<float> got = Interleaved(wave, c.channels);
		double worst = 0.0;
		double squares = 0.0;
		for (std::size_t i = 0; i < ff.size(); ++i)
		{
			const double d = std::fabs(double(got[i]) - ff[i]);
			worst = std::max(worst, d);
			squares += d * d;
		}
		EXPECT_LE(worst, 1e-3);
		// The two limits work together. One sample may be off by 1e-3, but the root mean square
		// allows at most one such sample in 10000, so a small error spread over the whole file
		// fails even though the peak limit would let it through.
		EXPECT_LE(std::sqrt(squares / double(ff.size())), 1e-5);
	}
}

TEST(CompressedFiles, AACAndWMAEqualFFmpegsOwnOutput)
{
	for (const Case& c : Cases("exact"))
	{
		if (!EndsWith(c.file, ".m4a") && !EndsWith(c.file, ".wma"))
		{
			continue;
		}
		SCOPED_TRACE(c.name);
		const Wave wave = Decode(c.file);
		const std::vector<float> expected = ReadSamples<float>(c.reference);
		const bool aac = EndsWith(c.file, ".m4a");
		EXPECT_EQ(wave.sampleRate(), (aac ? 48000u : 44100u));
		// Both lengths are whole codec blocks rather than a round second: 48128 is 47 × 1024 and
		// 43008 is 21 × 2048.
		EXPECT_EQ(wave.size(), (aac ? 48128u : 43008u));
		ASSERT_EQ(wave.size() * 2, expected.size());
		const std::vector<float> got = Interleaved(wave, 2);
		EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(float)), 0);
	}
}

TEST(CompressedFiles, TheRegistryRoutesEachFormat)
{
	AudioEngine engine;
	for (const auto& [file, frames] : { std::pair{ "flac_stereo.flac", 44100u }, std::pair{ "wma.wma", 43008u },
			 std::pair{ "aac.m4a", 48128u }, std::pair{ "ogg_stereo.ogg", 44100u }, std::pair{ "opus_stereo.opus", 48000u } })
	{
		SCOPED_TRACE(file);
		// Unlike Decode(), which names the decoder itself, this constructor gets only a path, so
		// the right length shows that a fitting decoder was found for it.
		const Wave wave{ StringView{ Widen(CasePath(file)) } };
		EXPECT_EQ(wave.size(), frames);
	}
}

TEST(CompressedFiles, AClosedReaderIsNeverRead)
{
	const std::string bytes = ReadFile(CasePath("flac_stereo.flac"));
	for (const char* file : { "x.flac", "x.ogg", "x.opus" })
	{
		SCOPED_TRACE(file);
		// The bytes are FLAC under all three names. That does no harm, as nothing of them may be
		// read.
		CountingReader closed{ bytes, false };
		LogCapture log;
		EXPECT_TRUE(DecodeReader(closed, file).isEmpty());
		EXPECT_EQ(closed.calls, 0);
		EXPECT_TRUE(log.lines().empty());
	}
	// The control case: the same bytes in an open reader decode and move the counter, so the zeros
	// above are not due to a counter that never counts.
	CountingReader open{ bytes, true };
	EXPECT_EQ(DecodeReader(open, "x.flac").size(), 44100u);
	EXPECT_GT(open.calls, 0);
}

TEST(CompressedFiles, TwoThreadsDecodeIdenticalWaves)
{
	for (const char* file : { "mp3_lame.mp3", "aac.m4a", "flac_stereo.flac", "ogg_stereo.ogg", "opus_stereo.opus" })
	{
		SCOPED_TRACE(file);
		Wave a;
		Wave b;
		// Each thread has its own reader and writes its own wave, so a difference can only come
		// from state shared inside the decoders or their libraries.
		std::thread first{ [&] { a = Decode(file); } };
		std::thread second{ [&] { b = Decode(file); } };
		first.join();
		second.join();
		// Two failed decodes would also be equal, so an empty wave has to fail first.
		ASSERT_FALSE(a.isEmpty());
		ASSERT_EQ(a.size(), b.size());
		EXPECT_TRUE(SameBits(a.data(), b.data(), a.size()));
	}
}

TEST(CompressedFiles, TheIOSeekClampsToTheReader)
{
	const std::string bytes(1000, 'x');
	MemoryViewReader reader{ bytes.data(), int64(bytes.size()) };
	ASSERT_TRUE(reader.setPos(500));
	// The seek returns the new position: 500 - 1000000000 is held at 0, and the forward seek after
	// it at the size, 1000.
	EXPECT_EQ(detail::ReaderIOSeek(&reader, -1000000000, SEEK_CUR), 0);
	EXPECT_EQ(reader.getPos(), 0);
	EXPECT_EQ(detail::ReaderIOSeek(&reader, 1000000000, SEEK_CUR), 1000);
	EXPECT_EQ(reader.getPos(), 1000);
	EXPECT_EQ(detail::ReaderIOSeek(&reader, -10, SEEK_END), 990);
	EXPECT_EQ(detail::ReaderIOSeek(&reader, 7, SEEK_SET), 7);
	// The position is 7 here, so adding INT64_MAX would overflow a signed 64-bit value. The offset
	// has to be limited before the sum, not after.
	EXPECT_EQ(detail::ReaderIOSeek(&reader, INT64_MAX, SEEK_CUR), 1000);
	EXPECT_EQ(detail::ReaderIOSeek(&reader, 0, 0x10000), 1000);
	// An unknown origin is answered with a negative value rather than taken as one of the known
	// ones.
	EXPECT_LT(detail::ReaderIOSeek(&reader, 0, 7), 0);
	// The read callback answers the end as an error code, never as 0 bytes.
	uint8_t buffer[16];
	// The seeks above left the reader at its end, 1000.
	EXPECT_LT(detail::ReaderIORead(&reader, buffer, sizeof(buffer)), 0);
	ASSERT_TRUE(reader.setPos(995));
	// From 995 only 5 bytes remain for a buffer of 16. A short read returns its count; the error
	// code is for the case where nothing is left.
	EXPECT_EQ(detail::ReaderIORead(&reader, buffer, sizeof(buffer)), 5);
}

TEST(CompressedFiles, NonAudioGivesOneFailLine)
{
	const std::string wav = ReadFile(CasePath("tone_mono.wav"));
	const std::string ogg = ReadFile(CasePath("ogg_stereo.ogg"));
	// The length 16 is given because the literal contains zero bytes; without it the string would
	// end after the first 8.
	const std::string png = std::string{ "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16 } + std::string(100, '\0');
	std::string noise(5000, '\0');
	for (std::size_t i = 0; i < noise.size(); ++i)
	{
		// Computed from the index, so the noise is the same on each run.
		noise[i] = char((i * 2654435761u) >> 13);
	}
	struct Input
	{
		std::string bytes;
		const String* line;
	};
	// The WAV and the Ogg hold real sound, but the name "x.mp3" sends them to CAudioCodec, which
	// must refuse them at opening just like the PNG and the noise. The video-only file does open
	// and fails one step later, hence the other line.
	const Input inputs[] = { { wav, &OpenFailed }, { ogg, &OpenFailed }, { png, &OpenFailed }, { noise, &OpenFailed },
		{ ReadFile(CasePath("aac_no_moov.m4a")), &OpenFailed },
		{ ReadFile(CasePath("video_only.m4a")), &ConfigureFailed } };
	for (const Input& input : inputs)
	{
		LogCapture log;
		EXPECT_TRUE(DecodeBytes(input.bytes, "x.mp3").isEmpty());
		const std::vector<String> lines = FailLines(log);
		// Exactly one line: a second report of the same failure from a deeper or outer layer would
		// break this.
		ASSERT_EQ(lines.size(), 1u);
		EXPECT_EQ(lines[0], *input.line);
	}
}

TEST(CompressedFiles, PlaylistsAndScriptsOpenNothing)
{
	for (const char* file : { "playlist.mp3", "concat.mp3", "url.mp3" })
	{
		SCOPED_TRACE(file);
		// The counter runs on across decodes, so only the difference counts. A playlist or script
		// can name further sources for FFmpeg to open, and an unchanged count shows that none was
		// tried.
		const uint64 before = detail::FFmpegNestedOpenCount();
		LogCapture log;
		EXPECT_TRUE(Decode(file).isEmpty());
		EXPECT_EQ(detail::FFmpegNestedOpenCount(), before);
		const std::vector<String> lines = FailLines(log);
		ASSERT_EQ(lines.size(), 1u);
		EXPECT_EQ(lines[0], OpenFailed);
	}
}

TEST(CompressedFiles, CutFilesKeepTheFramesBeforeTheCut)
{
	for (const auto& [cut, whole] :
		{ std::pair{ "flac_cut.flac", "flac_stereo.flac" }, std::pair{ "mp3_cut.mp3", "mp3_lame.mp3" } })
	{
		SCOPED_TRACE(cut);
		const Wave full = Decode(whole);
		const Wave part = Decode(cut);
		// Rules out a decode that gives up almost at once, while the next check makes sure the cut
		// really cost frames. For the MP3 these lengths are the whole test, since its frames may
		// lean on their neighbours.
		ASSERT_GT(part.size(), full.size() / 4);
		ASSERT_LT(part.size(), full.size());
		// FLAC frames stand alone: the part is the whole's head exactly.
		if (EndsWith(cut, ".flac"))
		{
			EXPECT_TRUE(SameBits(part.data(), full.data(), part.size()));
		}
	}
}

TEST(CompressedFiles, DamagedMP3PacketsAreSkipped)
{
	// Bytes flipped all through the middle second: the packets they land in are skipped, the rest decodes.
	const Wave whole = Decode("mp3_lame.mp3");
	std::string bytes = ReadFile(CasePath("mp3_lame.mp3"));
	for (std::size_t i = 0; i < 60; ++i)
	{
		// Steps through the middle half of the file: with 120000 bytes it hits 30000, 31000 and so
		// on up to 89000.
		const std::size_t at = (bytes.size() / 4) + ((i * bytes.size()) / 120);
		bytes[at] = char(~uint8(bytes[at]));
	}
	LogCapture log;
	const Wave damaged = DecodeBytes(bytes, "x.mp3");
	EXPECT_TRUE(FailLines(log).empty());
	EXPECT_EQ(damaged.sampleRate(), whole.sampleRate());
	EXPECT_GT(damaged.size(), (whole.size() * 9) / 10);
	// At least one packet was refused and skipped (one of 1152 frames here).
	EXPECT_LT(damaged.size(), whole.size());
	// The first damaged byte lies half a second in; the head before it is the whole file's, short of the frames that
	// the bit reservoir, the overlap and the decoder's delay tie to the damaged packet.
	EXPECT_TRUE(SameBits(damaged.data(), whole.data(), 15000));
}

TEST(CompressedFiles, ARateChangeEndsTheDecodeWithTheFramesSoFar)
{
	// A 44100 Hz file followed by a 22050 Hz one: the wave is the first, at its rate, and nothing of the second.
	const Wave first = Decode("rate_a.mp3");
	LogCapture log;
	const Wave changed = Decode("mp3_rate_change.mp3");
	EXPECT_TRUE(FailLines(log).empty());
	EXPECT_EQ(changed.sampleRate(), 44100u);
	// One MP3 frame is 1152 samples, and the end may move by that much either way where the
	// streams meet. The check must stop the test, as the comparison below reads first.size() -
	// 1152 frames from both waves.
	ASSERT_GE(changed.size(), first.size() - 1152);
	EXPECT_LE(changed.size(), first.size() + 1152);
	EXPECT_TRUE(SameBits(changed.data(), first.data(), first.size() - 1152));
}

TEST(CompressedFiles, SixChannelOggIsRefusedSilently)
{
	for (const char* file : { "ogg_six.ogg", "opus_six.opus" })
	{
		SCOPED_TRACE(file);
		LogCapture log;
		EXPECT_TRUE(Decode(file).isEmpty());
		// Looks only at severities up to Fail; a lesser line would not break this test.
		EXPECT_TRUE(FailLines(log).empty());
	}
}

TEST(CompressedFiles, ADamagedPageEmptiesVorbisAndSilencesAHoleInOpus)
{
	const Wave vorbis = DecodeBytes(DamageMiddlePage(ReadFile(CasePath("noise30.ogg"))), "x.ogg");
	EXPECT_TRUE(vorbis.isEmpty());

	// Opus: what decoded before the hole, then silence up to the full length.
	const Wave whole = Decode("noise30.opus");
	const Wave damaged = DecodeBytes(DamageMiddlePage(ReadFile(CasePath("noise30.opus"))), "x.opus");
	// 30 seconds at 48000 Hz, 1440000 frames: the full length that the damaged file must still
	// reach.
	ASSERT_EQ(whole.size(), 30u * 48000u);
	EXPECT_EQ(damaged.sampleRate(), 48000u);
	EXPECT_EQ(damaged.size(), whole.size());
	std::size_t decoded = 0;
	// The first frame that differs from the undamaged decode marks the hole.
	while ((decoded < damaged.size()) && (damaged[decoded] == whole[decoded]))
	{
		++decoded;
	}
	// The damaged page is the middle one of 30 seconds, so the hole must fall between 10 and 20
	// seconds. An earlier one would mean that good pages before it were thrown away.
	EXPECT_GT(decoded, 10u * 48000u);
	EXPECT_LT(decoded, 20u * 48000u);
	// Decoding does not resume after the hole: each frame from there on is silent, although later
	// pages are intact.
	for (std::size_t i = decoded; i < damaged.size(); ++i)
	{
		ASSERT_EQ(damaged[i], WaveSample{}) << "frame " << i;
	}
}

TEST(CompressedFiles, AForgedTotalNeitherAllocatesNorPadsBeyondTheBound)
{
	for (const auto& [file, rate] : { std::pair{ "ogg_stereo.ogg", 44100u }, std::pair{ "opus_stereo.opus", 48000u } })
	{
		SCOPED_TRACE(file);
		const Wave honest = Decode(file);
		// At 8 bytes a frame, 2^40 frames would take 8 TiB if the total were used to reserve
		// memory.
		const std::string forged = ForgeLastGranule(ReadFile(CasePath(file)), uint64{ 1 } << 40);
		// Created after the honest decode and the forging, right before the decode it is meant to
		// measure.
		AllocationProbe probe;
		const Wave wave = DecodeBytes(forged, file);
		// Padded with silence up to twice what decoded plus a second, not to the forged 2^40 frames. Without the true
		// end the last packet is no longer trimmed, so what decoded may pass the honest count by a packet.
		ASSERT_FALSE(wave.isEmpty());
		EXPECT_LE(wave.size(), (2 * (honest.size() + 2048)) + rate);
		EXPECT_GE(wave.size(), honest.size() - 1);
		// The longest wave allowed above is 148096 frames for the Opus file, under 1.2 MB, so 8
		// MiB leaves room for a growing buffer but none for the forged total.
		EXPECT_LT(probe.largest(), std::size_t{ 8 } << 20);
	}
}

TEST(CompressedFiles, OggLengthsNeverGrowFromAForgedTotal)
{
	struct Row
	{
		// Frames decoded, frames the file claims, bytes read, bytes in the input, and the length
		// expected back. The rate is fixed at 48000 in the call.
		uint64 decoded, total, read, size, kept;
	};
	// The bound is twice the decoded count plus one second: 1000 frames give 2 × 1000 + 48000 =
	// 50000. After a hole the count is first scaled to the whole input, so 1000 frames at byte 50
	// of 100 count as 2000 and give 52000. In the same way 671688 frames give a bound of 2734752,
	// above the total of 1440000, which is then kept. With nothing read, the scaling must not
	// divide by zero.
	const Row rows[] = {
		// Past the total: cut to it.
		{ 5000, 4000, 0, 0, 4000 },
		// Short of it at the end of the data: padded, up to twice what decoded plus a second.
		{ 3000, 4000, 100, 100, 4000 },
		{ 1000, 0xFFFFFFFFFFull, 100, 100, 50000 },
		{ 0, 0x7FFFFFFFFFFFFFFFull, 0, 100, 48000 },
		// Stopped at a hole halfway through the bytes: what decoded counts for the whole input.
		{ 1000, 0xFFFFFFFFFFull, 50, 100, 52000 },
		{ 671688, 1440000, 50000, 100000, 1440000 },
		// A hole after one byte of a huge input still cannot pass 2^64.
		{ 1000000, UINT64_MAX, 1, UINT64_MAX, UINT64_MAX },
	};
	for (const Row& row : rows)
	{
		EXPECT_EQ(detail::OggKeptLength(row.decoded, row.total, 48000, row.read, row.size), row.kept)
			<< row.decoded << " of " << row.total << " at byte " << row.read << " of " << row.size;
	}
}

TEST(CompressedFiles, FFmpegsOwnMessagesGoToTheLogAtTrace)
{
	LogCapture log;
	EXPECT_TRUE(Decode("aac_no_moov.m4a").isEmpty());
	// Records that FFmpeg's message arrived at all. Without it the loop would also pass if the
	// library's messages were simply dropped.
	bool library = false;
	for (const auto& line : log.lines())
	{
		EXPECT_NE(line.severity, LogSeverity::Error);
		EXPECT_NE(line.severity, LogSeverity::Warning);
		// The wording is FFmpeg's own, so a library that phrases it differently fails here.
		// Searching for a part of the line allows for text around it.
		if (line.text.toUTF8().find("moov atom not found") != std::string::npos)
		{
			EXPECT_EQ(line.severity, LogSeverity::Trace);
			library = true;
		}
	}
	EXPECT_TRUE(library);
}
