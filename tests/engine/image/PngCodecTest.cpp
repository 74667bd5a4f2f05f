/*
 * Tests PNG decoding against files on disk and PNG encoding by reading its output back. Helpers
 * open a path and pass the reader to the shared decoder, while a LogCapture created beforehand
 * gathers the fail lines, so that a test can judge the result and the messages together. Expected
 * results come from RGBA copies, plain variants of the same picture, a manifest of generated cases
 * and the pngcheck tool. The encoder tests go through a buffer, a writer and a path, and then
 * cover targets that cannot take the data.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include "PngTestSupport.hpp"
#include "engine/fs/BinaryReader.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/fs/MemoryWriter.hpp"
#include "engine/image/PNGDecoder.hpp"
#include "engine/image/PNGEncoder.hpp"

using namespace vlk;
using namespace vlk::test;
namespace fs = std::filesystem;

namespace
{
	const PNGDecoder PngDecoder;
	const PNGEncoder PngEncoder;

	Image DecodeFile(const std::string& path)
	{
		BinaryReader reader{ Widen(path) };
		// Fatal assertions need a void function, so a file that does not open is only recorded
		// here and the decoder still runs on the reader.
		EXPECT_TRUE(reader.isOpen()) << path;
		return PngDecoder.decode(reader, Widen(path));
	}

	Grid<uint16> DecodeGrey16File(const std::string& path)
	{
		BinaryReader reader{ Widen(path) };
		EXPECT_TRUE(reader.isOpen()) << path;
		return PngDecoder.decodeGrey16(reader, Widen(path));
	}

	Optional<ImageInfo> InfoOf(const std::string& path)
	{
		BinaryReader reader{ Widen(path) };
		EXPECT_TRUE(reader.isOpen()) << path;
		return PngDecoder.getImageInfo(reader, Widen(path));
	}

	std::string PngSuite(const std::string& relative)
	{
		return TestDataPath("pngsuite/" + relative);
	}

	std::string Case(const std::string& name)
	{
		return std::string{ VELKOR_PNG_CASES_DIR } + "/" + name;
	}

	// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string,
	// so callers notice it through the size or content they compare.
	std::string ReadText(const std::string& path)
	{
		std::ifstream in{ path, std::ios::binary };
		std::ostringstream s;
		s << in.rdbuf();
		return s.str();
	}

	// Returns what the command writes to standard output and drops its exit status. Error output
	// is included only if the command redirects it, and a pipe that fails to open gives an empty
	// string.
	std::string RunCommand(const std::string& command)
	{
		std::string output;
		if (FILE* pipe = ::popen(command.c_str(), "r"))
		{
			char buffer[512];
			size_t n = 0;
			while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
			{
				output.append(buffer, n);
			}
			::pclose(pipe);
		}
		return output;
	}

	Image RandomImage(std::mt19937& rng, size_t w, size_t h)
	{
		Image image{ w, h };
		for (Color& c : image)
		{
			// One 32-bit draw fills the four channels, so alpha is random as well and a round trip
			// also tests the colours of nearly or fully transparent pixels.
			const uint32 v = rng();
			c = Color{ uint8(v), uint8(v >> 8), uint8(v >> 16), uint8(v >> 24) };
		}
		return image;
	}

	fs::path TempDir()
	{
		// The process id keeps simultaneous runs apart. Tests within one process share the folder,
		// and each one that uses it removes it whole, so they must not run in parallel threads.
		const fs::path dir = fs::temp_directory_path() / ("velkor_png_" + std::to_string(::getpid()));
		fs::create_directories(dir);
		return dir;
	}
}

TEST(PNGConformance, SuiteFilesMatchTheirRGBACopies)
{
	const auto names = FilesIn(PngSuite("primary"), ".png");
	// Without a minimum, a missing folder would leave the loop with nothing to check and the test
	// would pass.
	ASSERT_GE(names.size(), 70u) << "the PNG suite is missing under " << PngSuite("primary");
	for (const std::string& name : names)
	{
		LogCapture log;
		const Image image = DecodeFile(PngSuite("primary/" + name));
		const Image check = DecodeFile(PngSuite("primary_check/" + name));
		// Checked first, so that an unreadable reference is reported as such and not as a
		// difference in the picture.
		ASSERT_FALSE(check.isEmpty()) << name;
		EXPECT_EQ(CompareImages(image, check, 1), "") << name;
		EXPECT_TRUE(log.failLines().empty()) << name;
	}
}

TEST(PNGConformance, SixteenBitFilesAgreeAcrossInterlaceAndChunking)
{
	// Each interlaced or re-chunked file holds the same picture as the plain one of its type.
	const std::pair<const char*, const char*> pairs[] = {
		{ "basi0g16", "basn0g16" },
		{ "basi2c16", "basn2c16" },
		{ "basi4a16", "basn4a16" },
		{ "basi6a16", "basn6a16" },
		{ "oi1n0g16", "basn0g16" },
		{ "oi2n0g16", "basn0g16" },
		{ "oi4n0g16", "basn0g16" },
		{ "oi9n0g16", "basn0g16" },
		{ "oi1n2c16", "basn2c16" },
		{ "oi2n2c16", "basn2c16" },
		{ "oi4n2c16", "basn2c16" },
		{ "oi9n2c16", "basn2c16" },
	};
	for (const auto& [other, plain] : pairs)
	{
		LogCapture log;
		const Image a = DecodeFile(PngSuite(std::string{ "16bit/" } + other + ".png"));
		const Image b = DecodeFile(PngSuite(std::string{ "16bit/" } + plain + ".png"));
		ASSERT_FALSE(b.isEmpty()) << plain;
		EXPECT_EQ(CompareImages(a, b, 0), "") << other;
		EXPECT_TRUE(log.failLines().empty()) << other;
	}
	// This pass also takes in files of the folder that have no partner in the table.
	for (const std::string& name : FilesIn(PngSuite("16bit"), ".png"))
	{
		EXPECT_FALSE(DecodeFile(PngSuite("16bit/" + name)).isEmpty()) << name;
	}
	// The grid keeps all 16 bits of a sample, so this comparison can see differences in the low
	// bits that disappear in an 8-bit Image.
	const Grid<uint16> plain = DecodeGrey16File(PngSuite("16bit/basn0g16.png"));
	ASSERT_EQ(plain.width(), 32u);
	EXPECT_EQ(DecodeGrey16File(PngSuite("16bit/basi0g16.png")), plain);
}

TEST(PNGConformance, FurtherSuiteFilesDecode)
{
	const auto names = FilesIn(PngSuite("unused"), ".png");
	ASSERT_FALSE(names.empty());
	for (const std::string& name : names)
	{
		LogCapture log;
		EXPECT_FALSE(DecodeFile(PngSuite("unused/" + name)).isEmpty()) << name;
		EXPECT_TRUE(log.failLines().empty()) << name;
	}
}

TEST(PNGConformance, CorruptSuiteFilesAreRefusedWithOneLine)
{
	const auto names = FilesIn(PngSuite("corrupt"), ".png");
	ASSERT_GE(names.size(), 10u);
	for (const std::string& name : names)
	{
		LogCapture log;
		EXPECT_TRUE(DecodeFile(PngSuite("corrupt/" + name)).isEmpty()) << name;
		const auto fails = log.failLines();
		ASSERT_EQ(fails.size(), 1u) << name;
		// With a start position of 0, rfind can match only at the beginning, so a result of 0
		// means that the line starts with this prefix.
		EXPECT_EQ(fails[0].rfind("PNGDecoder::decode(): ", 0), 0u) << fails[0];
	}
}

TEST(PNGConformance, GeneratedCasesHaveTheirOutcomes)
{
	std::ifstream manifest{ Case("manifest.tsv") };
	ASSERT_TRUE(manifest) << "missing " << Case("manifest.tsv");
	std::string line;
	int cases = 0;
	while (std::getline(manifest, line))
	{
		// The three columns are split at tabs. What the third one means depends on the kind: for
		// grey16 it names a file of raw samples, for oversize and decodes it is a size written as
		// width, x, height.
		std::istringstream fields{ line };
		std::string name, kind, detail;
		std::getline(fields, name, '\t');
		std::getline(fields, kind, '\t');
		std::getline(fields, detail, '\t');
		SCOPED_TRACE(name + " (" + kind + ")");
		++cases;

		LogCapture log;
		if (kind == "grey16")
		{
			const Grid<uint16> grid = DecodeGrey16File(Case(name));
			const std::string raw = ReadText(Case(detail));
			// A sample takes two bytes. The lengths must agree before memcmp runs, or it could
			// read past the end of the shorter block.
			ASSERT_EQ(grid.num_elements() * 2, raw.size());
			// Compares the samples as they lie in memory, so the raw file has to be in the byte
			// order of the machine, not in PNG's big-endian order.
			EXPECT_EQ(std::memcmp(grid.data(), raw.data(), raw.size()), 0);
			EXPECT_EQ(grid.width(), 13u);
			EXPECT_TRUE(log.failLines().empty());
			continue;
		}

		const Image image = DecodeFile(Case(name));
		const auto fails = log.failLines();
		if (kind == "fatal")
		{
			EXPECT_TRUE(image.isEmpty());
			ASSERT_EQ(fails.size(), 1u);
			EXPECT_NE(fails[0].find("PNGDecoder"), std::string::npos) << fails[0];
			if (name.rfind("huge_header", 0) == 0)
			{
				EXPECT_EQ(fails[0], "PNGDecoder::decode(): The image data is too short for a 16384x16384 image");
			}
			// Comparing names as text follows the numbers only because they are padded with zeros
			// to five digits. A longer name that begins with trunc_00040, such as one with an
			// extension, also counts as greater. Files cut earlier need only the general check
			// above.
			if (name.rfind("trunc_", 0) == 0 && name > "trunc_00040")
			{
				EXPECT_NE(fails[0].find("Read Error"), std::string::npos) << fails[0];
			}
		}
		else if (kind == "benign")
		{
			EXPECT_FALSE(image.isEmpty());
			// The message is evaluated only when the check fails, so front() is not called on an
			// empty list.
			EXPECT_TRUE(fails.empty()) << fails.front();
		}
		else if (kind == "oversize")
		{
			const auto x = detail.find('x');
			EXPECT_TRUE(image.isEmpty());
			ASSERT_EQ(fails.size(), 1u);
			EXPECT_EQ(fails[0],
				"PNGDecoder::decode(): Image size " + detail.substr(0, x) + "x" + detail.substr(x + 1) +
					" is not supported");
			// Clearing restarts the count for the second call. The 16-bit entry point reports an
			// oversized image with the very same line, including the decode() prefix.
			log.clear();
			EXPECT_TRUE(DecodeGrey16File(Case(name)).isEmpty());
			ASSERT_EQ(log.failLines().size(), 1u);
			EXPECT_EQ(log.failLines()[0], fails[0]);
		}
		else
		{
			// A kind that no branch knows fails here, so a misspelt manifest entry cannot slip
			// through.
			ASSERT_EQ(kind, "decodes");
			std::ostringstream size;
			size << image.width() << "x" << image.height();
			EXPECT_EQ(size.str(), detail);
			EXPECT_TRUE(fails.empty());
		}
	}
	EXPECT_GT(cases, 50);
}

TEST(PNGDecoder, TransparencyGreyAndSixteenBitScaling)
{
	// Palette with tRNS: alphas from the palette; without tRNS: opaque.
	const Image withTrns = DecodeFile(PngSuite("primary/tbbn3p08.png"));
	bool anyTransparent = false;
	for (const Color& c : withTrns)
	{
		anyTransparent |= (c.a == 0);
	}
	EXPECT_TRUE(anyTransparent);
	for (const Color& c : DecodeFile(PngSuite("primary/basn3p08.png")))
	{
		ASSERT_EQ(c.a, 255);
	}
	// 1-bit grey: black and white, opaque.
	for (const Color& c : DecodeFile(PngSuite("primary/basn0g01.png")))
	{
		ASSERT_TRUE((c == Color(0, 0, 0, 255)) || (c == Color(255, 255, 255, 255)));
	}
	// 16-bit grey without gAMA: the rounding scale, round(v / 257).
	const Grid<uint16> samples = DecodeGrey16File(Case("grey16.png"));
	// The same file is decoded both ways, so index i means the same pixel in the grid and in the
	// image.
	const Image scaled = DecodeFile(Case("grey16.png"));
	ASSERT_EQ(scaled.num_pixels(), samples.num_elements());
	for (size_t i = 0; i < samples.num_elements(); ++i)
	{
		// Rounding differs from taking the high byte: a sample of 200 gives 200 / 257 = 0.78 and
		// so 1, where the high byte is 0. The top value 65535 gives exactly 255.
		const int expected = int(std::lround(samples.data()[i] / 257.0));
		ASSERT_EQ(scaled.data()[i], Color(uint8(expected), uint8(expected), uint8(expected), 255)) << i;
	}
}

TEST(PNGDecoder, ImageInfoAndGrey16Kinds)
{
	// The palette file basn3p08 is reported as R8G8B8A8, just like the RGBA file basn6a08, so the
	// format does not tell a caller which of the two was stored.
	const std::pair<const char*, ImagePixelFormat> kinds[] = {
		{ "primary/basn3p08.png", ImagePixelFormat::R8G8B8A8 },
		{ "16bit/basn4a16.png", ImagePixelFormat::Grey16A16 },
		{ "primary/basn4a08.png", ImagePixelFormat::Grey8A8 },
		{ "16bit/basn0g16.png", ImagePixelFormat::Grey16 },
		{ "primary/basn0g08.png", ImagePixelFormat::Grey8 },
		{ "primary/basn2c08.png", ImagePixelFormat::R8G8B8 },
		{ "primary/basn6a08.png", ImagePixelFormat::R8G8B8A8 },
	};
	for (const auto& [file, format] : kinds)
	{
		const auto info = InfoOf(PngSuite(file));
		ASSERT_TRUE(info.has_value()) << file;
		EXPECT_EQ(*info, (ImageInfo{ Point{ 32, 32 }, ImageFormat::PNG, format, false })) << file;
	}
	// No size limit for the header alone.
	const auto wide = InfoOf(Case("width_16385.png"));
	ASSERT_TRUE(wide.has_value());
	EXPECT_EQ(wide->size, Point(16385, 1));

	LogCapture log;
	EXPECT_FALSE(InfoOf(Case("bad_signature.png")).has_value());
	ASSERT_EQ(log.failLines().size(), 1u);
	EXPECT_EQ(log.failLines()[0].rfind("PNGDecoder::getImageInfo(): ", 0), 0u);

	log.clear();
	// These files are sound but hold 8-bit grey and 16-bit colour. The result is empty without a
	// fail line, so an empty grid alone does not mean that an error was logged.
	EXPECT_TRUE(DecodeGrey16File(PngSuite("primary/basn0g08.png")).isEmpty());
	EXPECT_TRUE(DecodeGrey16File(PngSuite("16bit/basn2c16.png")).isEmpty());
	EXPECT_TRUE(log.failLines().empty());
}

TEST(PNGDecoder, SignatureNameAndExtensions)
{
	// Only the first eight bytes are given and the rest are zero, so the match must rest on the
	// signature alone.
	uint8 header[16] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
	EXPECT_TRUE(PngDecoder.matchesSignature(header));
	header[3] = 'X';
	EXPECT_FALSE(PngDecoder.matchesSignature(header));
	EXPECT_EQ(PngDecoder.name(), StringView{ U"PNG" });
	EXPECT_EQ(PngDecoder.imageFormat(), ImageFormat::PNG);
	EXPECT_EQ(PngDecoder.fileExtensions(), Array<String>{ String{ U"png" } });
	EXPECT_EQ(PngEncoder.fileExtensions(), Array<String>{ String{ U"png" } });
}

TEST(PNGDecoder, EmbeddedFilesDecodeAsDiskFiles)
{
	for (const char* side : { "8", "64", "256" })
	{
		// Both go through the same helper and reader, so the path alone selects the embedded copy
		// or the one on disk.
		const Image embedded = DecodeFile(std::string{ "/engine/texture/box-shadow/" } + side + ".png");
		const Image disk = DecodeFile(std::string{ VELKOR_BOX_SHADOW_DIR } + "/" + side + ".png");
		ASSERT_FALSE(disk.isEmpty()) << side;
		EXPECT_EQ(embedded, disk) << side;
	}
}

TEST(PNGEncoder, RoundTripsRandomImagesExactly)
{
	std::mt19937 rng{ 7 };
	// The sizes include a single pixel, a tall image and a wide one. A width of 257 needs a second
	// byte in the header and would read as 1 if cut to its lowest byte.
	const std::pair<size_t, size_t> sizes[] = { { 1, 1 }, { 3, 7 }, { 64, 33 }, { 257, 5 } };
	for (const auto& [w, h] : sizes)
	{
		const Image image = RandomImage(rng, w, h);
		const ByteBuffer encoded = PngEncoder.encode(image);
		ASSERT_FALSE(encoded.isEmpty());
		MemoryViewReader reader{ encoded.data(), int64(encoded.size()) };
		EXPECT_EQ(PngDecoder.decode(reader, U""), image) << w << "x" << h;
	}
}

TEST(PNGEncoder, BufferWriterAndPathGiveTheSameBytes)
{
	std::mt19937 rng{ 11 };
	const Image image = RandomImage(rng, 40, 30);
	const ByteBuffer buffer = PngEncoder.encode(image);

	MemoryWriter writer;
	ASSERT_TRUE(PngEncoder.save(image, writer));
	// Comparing bytes, not pixels, also means that nothing that changes between calls, such as the
	// time, may enter the output.
	EXPECT_EQ(writer.buffer(), buffer);

	const fs::path file = TempDir() / "same.png";
	ASSERT_TRUE(PngEncoder.save(image, Widen(file.string())));
	const std::string bytes = ReadText(file.string());
	ASSERT_EQ(bytes.size(), buffer.size());
	EXPECT_EQ(std::memcmp(bytes.data(), buffer.data(), buffer.size()), 0);

	// pngcheck reads back what we wrote: colour type 6, 8 bits, non-interlaced.
	const std::string report = RunCommand("pngcheck -v '" + file.string() + "' 2>&1");
	// The command sends error output to the same pipe, so if pngcheck is missing, the shell's
	// message appears in the failure text.
	EXPECT_NE(report.find("40 x 30 image, 32-bit RGB+alpha, non-interlaced"), std::string::npos) << report;
	EXPECT_NE(report.find("No errors detected"), std::string::npos) << report;
	fs::remove_all(file.parent_path());
}

TEST(PNGEncoder, FailuresGiveFalseAndLeaveNoFile)
{
	std::mt19937 rng{ 13 };
	const Image image = RandomImage(rng, 300, 300);
	const fs::path dir = TempDir();

	// The data fits in the writer's buffer; only the flush at close fails.
	EXPECT_FALSE(PngEncoder.save(image, U"/dev/full"));

	// A regular file stands where a folder is needed, so opening a path below it fails whatever
	// rights the user has. Permission bits would not stop root.
	const fs::path blocker = dir / "blocker";
	// The temporary stream closes at the end of the statement, so the file is complete before
	// save() runs.
	std::ofstream{ blocker } << "x";
	EXPECT_FALSE(PngEncoder.save(image, Widen((blocker / "shot.png").string())));

	const fs::path untouched = dir / "untouched.png";
	std::ofstream{ untouched } << "keep";
	// An empty image has to be refused before the target is opened for writing, since opening
	// would already cut the existing file to nothing. The same order keeps new.png from being
	// created.
	EXPECT_FALSE(PngEncoder.save(Image{}, Widen(untouched.string())));
	EXPECT_EQ(ReadText(untouched.string()), "keep");
	EXPECT_FALSE(PngEncoder.save(Image{}, Widen((dir / "new.png").string())));
	EXPECT_FALSE(fs::exists(dir / "new.png"));
	EXPECT_TRUE(PngEncoder.encode(Image{}).isEmpty());
	MemoryWriter writer;
	EXPECT_FALSE(PngEncoder.save(Image{}, writer));
	// A writer passed in by the caller must stay untouched too, without so much as a signature in
	// it.
	EXPECT_EQ(writer.size(), 0);
	fs::remove_all(dir);
}

namespace
{
	/// Takes only part of each write, as a full disk would.
	class ShortWriter : public IWriter
	{
	public:
		[[nodiscard]] bool isOpen() const override { return true; }
		[[nodiscard]] int64 size() const override { return m_size; }
		[[nodiscard]] int64 getPos() const override { return m_size; }
		bool setPos(int64) override { return false; }
		// Takes one byte less than asked, but a single byte whole: a request for 8 returns 7, a
		// request for 1 returns 1. No call returns an error value, so the encoder can notice the
		// loss only by comparing the returned count with the size it asked for.
		int64 write(const void*, const int64 size) override
		{
			const int64 taken = (size > 1) ? (size - 1) : size;
			m_size += taken;
			return taken;
		}

	private:
		int64 m_size = 0;
	};
}

TEST(PNGEncoder, AShortWriteFails)
{
	LogCapture log;
	ShortWriter writer;
	EXPECT_FALSE(PngEncoder.save(Image{ 4, 4, Color{ 1, 2, 3, 4 } }, writer));
	// Several writes may fall short during one save, yet the failure must be reported once.
	ASSERT_EQ(log.failLines().size(), 1u);
	EXPECT_EQ(log.failLines()[0].rfind("PNGEncoder::save(): ", 0), 0u);
}
