// A damaged bank is noticed: the content record of a zstd stream (its size and XXH64 checksum) tells whether a
// cached copy is whole, and a render whose bank does not load says so.
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include <vector>
#include "engine/audio/AudioTestSupport.hpp"
#include "engine/audio/CSoundFont.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/ZstdContent.hpp"
#include "engine/audio/synth/SynthTestSupport.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace vlk
{
	namespace
	{
		// A file that cannot be opened gives an empty vector, not an error, so a wrong path shows
		// up only in the comparisons that follow.
		[[nodiscard]] std::vector<uint8> FileBytes(const std::string& path)
		{
			std::ifstream in{ path, std::ios::binary };
			return std::vector<uint8>{ std::istreambuf_iterator<char>{ in }, std::istreambuf_iterator<char>{} };
		}

		void WriteBytes(const std::string& path, const std::vector<uint8>& bytes)
		{
			// Truncating replaces an earlier file of that name, and the stream closes on return,
			// so callers can read the bytes back at once.
			std::ofstream out{ path, std::ios::binary | std::ios::trunc };
			out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
		}
	}

	TEST(ZstdContent, ZstdsOwnChecksumsMatchTheFilesTheyWereMadeFrom)
	{
		struct Case
		{
			// A path inside the engine's resources; null stands for the compressed tiny bank, a
			// file on disk whose path is built at run time.
			const char32* compressed;
			std::string original;
		};
		const Case cases[] = {
			{ U"/audiotest/dejavu.ttf.zst", VELKOR_AUDIO_ZSTD_SOURCE },
			{ nullptr, test::SynthCase("tiny.sf2") },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.original);
			const String compressed =
				c.compressed ? String{ c.compressed } : test::Widen(test::SynthCase("tiny.sf2.zstdcmp"));
			const Optional<detail::ZstdContent> content = detail::ReadZstdContent(compressed);
			ASSERT_TRUE(content);
			const std::vector<uint8> original = FileBytes(c.original);
			EXPECT_EQ(content->size, original.size());
			EXPECT_TRUE(detail::FileHasZstdContent(test::Widen(c.original), *content));

			// The same digest whatever the pieces, and the checksum zstd recorded.
			for (const std::size_t piece : { std::size_t{ 1 }, std::size_t{ 7 }, std::size_t{ 31 }, std::size_t{ 32 },
					 std::size_t{ 33 }, std::size_t{ 4096 } })
			{
				// XXH64 consumes stripes of 32 bytes. Pieces of 1, 7 and 31 leave a partial stripe
				// to carry into the next update, 32 leaves none, and 33 leaves one byte more each
				// time.
				detail::XXH64Stream hash;
				for (std::size_t at = 0; at < original.size(); at += piece)
				{
					// The last piece is shortened to what is left: 100 bytes in pieces of 33 go in
					// as 33, 33, 33 and 1.
					hash.update(std::span<const uint8>{ original.data() + at, std::min(piece, original.size() - at) });
				}
				// A zstd frame stores only the low 32 bits of the 64-bit digest, hence the cast.
				EXPECT_EQ(uint32(hash.digest()), content->checksum) << piece;
			}
		}
		// With no update at all, the digest is that of empty input with seed 0.
		EXPECT_EQ(detail::XXH64Stream{}.digest(), 0xEF46DB3751D8E999ull);
		// Not zstd, or missing (silently, as a start-up without the resource must be): no record.
		test::LogCapture log;
		EXPECT_FALSE(detail::ReadZstdContent(test::Widen(test::SynthCase("tiny.sf2"))));
		EXPECT_FALSE(detail::ReadZstdContent(U"/nowhere/missing.zst"));
		EXPECT_FALSE(detail::ReadZstdContent(U"/engine/soundfont/missing.sf2.zstdcmp"));
		EXPECT_FALSE(detail::FileHasZstdContent(U"/nowhere/missing.sf2", detail::ZstdContent{}));
		// Two frames, or a frame cut short: the record would not describe the whole stream.
		const test::TempFolder folder;
		const std::vector<uint8> frame = FileBytes(test::SynthCase("tiny.sf2.zstdcmp"));
		std::vector<uint8> twice = frame;
		twice.insert(twice.end(), frame.begin(), frame.end());
		WriteBytes(folder / "twice.zst", twice);
		// The checksum is the last 4 bytes of a frame, so this cut takes away just that and leaves
		// the compressed blocks whole.
		WriteBytes(folder / "cut.zst", std::vector<uint8>(frame.begin(), frame.end() - 4));
		EXPECT_FALSE(detail::ReadZstdContent(test::Widen(folder / "twice.zst")));
		EXPECT_FALSE(detail::ReadZstdContent(test::Widen(folder / "cut.zst")));
		for (const auto& line : log.lines())
		{
			EXPECT_NE(line.severity, LogSeverity::Fail) << line.text.toUTF8();
		}
	}

	TEST(ZstdContent, EveryKindOfDamageIsTold)
	{
		const String compressed = test::Widen(test::SynthCase("tiny.sf2.zstdcmp"));
		const Optional<detail::ZstdContent> content = detail::ReadZstdContent(compressed);
		ASSERT_TRUE(content);
		const std::vector<uint8> good = FileBytes(test::SynthCase("tiny.sf2"));
		const test::TempFolder folder;
		// Each entry is compared with the record of the intact stream. The first four (empty,
		// half, one byte short, one byte long) have the wrong size.
		std::vector<std::vector<uint8>> damaged;
		damaged.push_back({});
		damaged.push_back(std::vector<uint8>(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)));
		damaged.push_back(std::vector<uint8>(good.begin(), good.end() - 1));
		damaged.push_back(good);
		damaged.back().push_back(0);
		// From here on the size is right, so only the checksum can tell the damage: one flipped
		// bit, 100 zeroed bytes, then nothing but zeros.
		damaged.push_back(good);
		damaged.back()[good.size() / 2] ^= 0x01;
		damaged.push_back(good);
		std::fill(damaged.back().begin() + 1000, damaged.back().begin() + 1100, uint8{ 0 });
		damaged.push_back(std::vector<uint8>(good.size(), 0));
		for (std::size_t i = 0; i < damaged.size(); ++i)
		{
			// The index names the file and appears in a failure message: 4 is the flipped bit, for
			// example.
			const std::string path = folder / ("bank" + std::to_string(i) + ".sf2");
			WriteBytes(path, damaged[i]);
			EXPECT_FALSE(detail::FileHasZstdContent(test::Widen(path), *content)) << i;
		}
		EXPECT_FALSE(detail::FileHasZstdContent(test::Widen(folder / "missing.sf2"), *content));
	}

	TEST(SoundFontRender, ABankThatDoesNotLoadSaysSoOnceARender)
	{
		const test::TempFolder folder;
		const std::string path = folder / "GMGSx.sf2";
		std::vector<uint8> bank = FileBytes(test::SynthCase("tiny.sf2"));
		bank.resize(bank.size() / 2);
		WriteBytes(path, bank);
		CSoundFont font;
		// One font serves both operations and the log is captured only after this call, so each
		// operation has to report the failure itself.
		font.initFromFile(test::Widen(path));
		const std::string line = "❌ CSoundFont::{}(): The SoundFont `" + path + "` could not be loaded";
		for (const char* operation : { "render", "renderMIDI" })
		{
			SCOPED_TRACE(operation);
			test::LogCapture log;
			MIDINoteLists notes;
			const Wave wave = (std::string(operation) == "render")
				? font.render(GMInstrument{ 0 }, 60, Duration{ 0.1 }, Duration{ 0.1 }, 1.0, 22050)
				: font.renderMIDI(test::Widen(test::SynthCase("velocity0.mid")), notes, 22050, Duration{ 0.1 });
			EXPECT_TRUE(wave.isEmpty());
			std::vector<std::string> fails;
			for (const auto& l : log.lines())
			{
				if (l.severity == LogSeverity::Fail)
				{
					fails.push_back(l.text.toUTF8());
				}
			}
			std::string expected = line;
			// The first "{}" stands before the path, so "render" gives "CSoundFont::render(): ..."
			// whatever the folder is called.
			expected.replace(expected.find("{}"), 2, operation);
			// Comparing the whole list also catches a repeated line; lines of other severities do
			// not count.
			EXPECT_EQ(fails, std::vector<std::string>{ expected });
		}
	}
}
