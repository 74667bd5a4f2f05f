/*
 * Tests the TIFF decoder on small files built in memory from a list of directory entries plus raw
 * strip data. One helper supplies the usual entries for a single-strip image, another serialises
 * them in either byte order. Tests then vary an entry or overwrite bytes of the result, and check
 * the pixels, the log lines and whether the image info can still be read.
 */
#include <gtest/gtest.h>
#include "CodecTestSupport.hpp"
#include "engine/image/TIFFDecoder.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	const TIFFDecoder TiffDecoder;

	// One directory entry. Type 3 is a 16-bit value and type 4 a 32-bit one; the builder writes
	// anything other than 3 as four bytes.
	struct Entry
	{
		std::uint16_t tag;
		std::uint16_t type;
		std::uint32_t value;
	};

	/// A classic TIFF written by hand: header, the directory at 8 (entries of count 1), then `data`, whose offset
	/// the StripOffsets entry gets when its value is 0.
	Bytes Tiff(std::vector<Entry> entries, const Bytes& data, const bool bigEndian = false)
	{
		Bytes out;
		// Writes the low `bytes` bytes of the value in the file's byte order: put(42, 2) gives 2A
		// 00 for little-endian and 00 2A for big-endian.
		const auto put = [&](const std::uint32_t value, const int bytes) {
			for (int i = 0; i < bytes; ++i)
			{
				out.push_back(std::uint8_t(value >> (8 * (bigEndian ? (bytes - 1 - i) : i))));
			}
		};
		out = bigEndian ? Bytes{ 'M', 'M' } : Bytes{ 'I', 'I' };
		put(42, 2);
		put(8, 4);
		put(std::uint32_t(entries.size()), 2);
		// Header, entry count, 12 bytes an entry and the 4-byte link to the next directory. With
		// the nine entries of Strip this is 8 + 2 + 108 + 4 = 122.
		const std::uint32_t dataAt = std::uint32_t(8 + 2 + (12 * entries.size()) + 4);
		for (Entry& e : entries)
		{
			if ((e.tag == 273) && (e.value == 0))
			{
				e.value = dataAt;
			}
			put(e.tag, 2);
			put(e.type, 2);
			put(1, 4);
			put(e.value, (e.type == 3) ? 2 : 4);
			// A short value sits at the front of its four-byte field in both byte orders, so the
			// padding follows it.
			if (e.type == 3)
			{
				put(0, 2);
			}
		}
		put(0, 4);
		out.insert(out.end(), data.begin(), data.end());
		return out;
	}

	/// width x length, `samples` samples a pixel, one strip of `stripBytes`.
	std::vector<Entry> Strip(const std::uint32_t width, const std::uint32_t length, const std::uint16_t samples,
		const std::uint32_t stripBytes, const std::uint16_t bits = 8, const std::uint16_t compression = 1)
	{
		// Tags are in ascending order, as TIFF requires. The 0 for tag 273 asks Tiff to fill in
		// the data offset.
		return { { 256, 4, width }, { 257, 4, length }, { 258, 3, bits }, { 259, 3, compression }, { 262, 3, 2 },
			{ 273, 4, 0 }, { 277, 3, samples }, { 278, 4, length }, { 279, 4, stripBytes } };
	}

	Bytes TiffRamp(const std::size_t count)
	{
		Bytes bytes(count);
		for (std::size_t i = 0; i < count; ++i)
		{
			// The product wraps at 256, so i = 37 gives 3. As 7 is odd, values repeat only after
			// 256 bytes, and shifted data shows up.
			bytes[i] = std::uint8_t(i * 7);
		}
		return bytes;
	}
}

TEST(TiffCodec, HandMadeFilesDecode)
{
	const Bytes rgba = TiffRamp(5 * 3 * 4);
	const Bytes file = Tiff(Strip(5, 3, 4, 60), rgba);
	const Decoded decoded = DecodeBytes(TiffDecoder, file);
	EXPECT_TRUE(decoded.failLines.empty());
	ASSERT_EQ(decoded.image.size(), (Point{ 5, 3 }));
	// Samples are stored in the same order as in the decoded image, so the strip must come back
	// byte for byte.
	EXPECT_EQ(Bytes(decoded.image.dataAsUint8(), decoded.image.dataAsUint8() + 60), rgba);
	EXPECT_EQ(
		InfoOfBytes(TiffDecoder, file), (ImageInfo{ Point{ 5, 3 }, ImageFormat::TIFF, ImagePixelFormat::R8G8B8A8, false }));
	EXPECT_EQ(DecodeDetected(file, "x.bin").size(), (Point{ 5, 3 }));

	// Big-endian, RGB: opaque.
	const Bytes big = Tiff(Strip(2, 1, 3, 6), Bytes{ 1, 2, 3, 4, 5, 6 }, true);
	const Image opaque = DecodeBytes(TiffDecoder, big).image;
	ASSERT_EQ(opaque.size(), (Point{ 2, 1 }));
	EXPECT_EQ(opaque[0][0], (Color{ 1, 2, 3, 255 }));
	EXPECT_EQ(opaque[0][1], (Color{ 4, 5, 6, 255 }));

	// One sample a pixel: transparent black of the right size.
	const Image grey = DecodeBytes(TiffDecoder, Tiff(Strip(4, 2, 1, 8), TiffRamp(8))).image;
	EXPECT_EQ(CompareImages(grey, Image{ 4, 2, Color{ 0, 0, 0, 0 } }, 0), "");
}

TEST(TiffCodec, BadInput)
{
	const Bytes good = Tiff(Strip(8, 4, 4, 128), TiffRamp(128));
	Bytes badMark = good;
	badMark[0] = badMark[1] = 'X';
	Bytes directoryPastEnd = good;
	// The directory offset becomes 0xFFF0, or 65520, in a file of 250 bytes.
	directoryPastEnd[4] = 0xF0;
	directoryPastEnd[5] = 0xFF;
	Bytes countPastEnd = good;
	// Raises the entry count from 9 to 255, which would need 3060 bytes of entries.
	countPastEnd[8] = 0xFF;
	struct Case
	{
		const char* what;
		Bytes file;
		// Whether the image info can be read. It may be true for a file that fails to decode,
		// since the size comes from the directory and not the strips.
		bool info;
		const char* line;
	};
	const Case cases[] = {
		{ "bad byte-order mark", badMark, false,
			"❌ TIFFDecoder::decode(): Not a TIFF or MDI file, bad magic number 22616 (0x5858)" },
		{ "directory past the end", directoryPastEnd, false, nullptr },
		{ "entry count past the end", countPastEnd, false, nullptr },
		{ "width 0", Tiff(Strip(0, 4, 4, 0), {}), true, "❌ TIFFDecoder::decode(): Computed scanline size is zero" },
		{ "16 bits a sample", Tiff(Strip(2, 2, 4, 32, 16), TiffRamp(32)), true, "" },
		{ "strip offset past the end",
			Tiff({ { 256, 4, 8 }, { 257, 4, 4 }, { 258, 3, 8 }, { 273, 4, 100000 }, { 277, 3, 4 }, { 278, 4, 4 },
					 { 279, 4, 128 } },
				TiffRamp(128)),
			true, "❌ TIFFDecoder::decode(): Strip 0 lies outside the file" },
		// libtiff computes the count of an uncompressed strip anew from its rows, which lie outside the file here.
		{ "4 GB StripByteCounts", Tiff(Strip(16384, 16384, 4, 0xFFFFFFF0u), TiffRamp(128)), true,
			"❌ TIFFDecoder::decode(): Strip 0 lies outside the file" },
		{ "16384 x 16384 over one short LZW strip", Tiff(Strip(16384, 16384, 4, 64, 8, 5), TiffRamp(64)), true,
			"❌ TIFFDecoder::decode(): The data is too short for a 16384x16384 image" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		const Decoded decoded = DecodeBytes(TiffDecoder, c.file);
		EXPECT_TRUE(decoded.image.isEmpty());
		// An empty `line` means the image is refused without a log line. A null one means exactly
		// one line whose wording is left open, and other text must match in full.
		if (c.line && !*c.line)
		{
			EXPECT_TRUE(decoded.failLines.empty());
		}
		else if (c.line)
		{
			EXPECT_EQ(decoded.failLines, std::vector<std::string>{ c.line });
		}
		else
		{
			EXPECT_EQ(decoded.failLines.size(), 1u);
		}
		// Started after decoding, so it holds just what reading the info logs, which must be
		// nothing even when no info is returned.
		LogCapture log;
		EXPECT_EQ(InfoOfBytes(TiffDecoder, c.file).has_value(), c.info);
		EXPECT_TRUE(log.failLines().empty());
	}

	// ... and where those rows are inside, the file reads as if the count had been right.
	const Bytes rows = TiffRamp(128);
	// The rows need 8 * 4 * 4 = 128 bytes, exactly what follows the directory.
	const Image repaired = DecodeBytes(TiffDecoder, Tiff(Strip(8, 4, 4, 0xFFFFFFF0u), rows)).image;
	ASSERT_EQ(repaired.size(), (Point{ 8, 4 }));
	EXPECT_EQ(Bytes(repaired.dataAsUint8(), repaired.dataAsUint8() + 128), rows);

	// Read from the installed gdk-pixbuf tests, so this check needs that file on the machine.
	const Bytes overflow =
		ReadFileBytes("/usr/libexec/installed-tests/gdk-pixbuf/test-images/fail/bug784903-overflow-dimensions.tiff");
	const Decoded decoded = DecodeBytes(TiffDecoder, overflow);
	EXPECT_TRUE(decoded.image.isEmpty());
	EXPECT_EQ(decoded.failLines,
		std::vector<std::string>{ "❌ TIFFDecoder::decode(): Image size 32800x65527 is not supported" });

	ExpectTruncationsRefused(TiffDecoder, Tiff(Strip(16, 8, 4, 512), TiffRamp(512)), 20);
}
