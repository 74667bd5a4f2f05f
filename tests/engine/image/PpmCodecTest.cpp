/*
 * Checks the PPM decoder and encoder against small Netpbm files spelled out by hand. S and B turn
 * literals into file bytes and Pixels builds the image they should give; the table loops then pass
 * each file through DecodeBytes and InfoOfBytes. Damaged files must give an empty image and
 * exactly the log line named in their row, or none. The last test goes the other way, comparing
 * encoder output byte by byte and decoding the colour types back.
 */
#include <gtest/gtest.h>
#include "CodecTestSupport.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/MemoryWriter.hpp"
#include "engine/image/PPMDecoder.hpp"
#include "engine/image/PPMEncoder.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	const PPMDecoder PpmDecoder;
	const PPMEncoder PpmEncoder;

	/// A literal with its NUL bytes.
	template <std::size_t N>
	std::string S(const char (&text)[N])
	{
		// N counts the terminating NUL, which is dropped; passing the length keeps NULs inside the
		// raster, where construction from a plain pointer would stop at the first.
		return std::string(text, N - 1);
	}

	Bytes B(const std::string& text)
	{
		return Bytes{ text.begin(), text.end() };
	}

	const Color Black{ 0, 0, 0, 255 };
	const Color PpmWhite{ 255, 255, 255, 255 };

	// The list runs row by row from the top left and must hold exactly width * height colours.
	Image Pixels(const int width, const int height, const std::vector<Color>& pixels)
	{
		Image image{ std::size_t(width), std::size_t(height) };
		for (std::size_t i = 0; i < pixels.size(); ++i)
		{
			image.data()[i] = pixels[i];
		}
		return image;
	}

	Color PpmGrey(const std::uint8_t g)
	{
		return Color{ g, g, g, 255 };
	}
}

TEST(PpmCodec, TextAndBinaryKinds)
{
	struct Case
	{
		const char* what;
		Bytes file;
		Image expected;
	};
	const Image redBlue = Pixels(2, 1, { Color{ 255, 0, 0, 255 }, Color{ 0, 0, 255, 255 } });
	// In P1 and P4 a 1 is black. P4 rows fill whole bytes: at width 9, A5 80 is 10100101 1, and
	// the other seven bits of the second byte are ignored, as 7F in the next row shows. Grey
	// values scale to 255 and round: 1 of 7 is 36.4, giving 36, 32768 of 65535 is 127.502, giving
	// 128, and 9 of 7 is held at 255. The padded P6 takes its last three bytes as the pixel,
	// although the first, 0A, is itself a newline.
	const Case cases[] = {
		{ "P3 one item a line", B("P3\n2\n1\n255\n255 0 0 0 0 255\n"), redBlue },
		{ "P3 after a comment line", B("P3\n# made by hand\n2\n1\n255\n255 0 0 0 0 255\n"), redBlue },
		{ "P3 after CR LF", B("P3\r\n2 1\r\n255\r\n255 0 0\r\n0 0 255\r\n"), redBlue },
		{ "P3 as pnmtoplainpnm writes it", B("P3\n3 2\n255\n255 0 0 255 0 0 255 0 0 \n0 255 0 0 255 0 0 255 0 \n"),
			Pixels(3, 2,
				{ Color{ 255, 0, 0, 255 }, Color{ 255, 0, 0, 255 }, Color{ 255, 0, 0, 255 }, Color{ 0, 255, 0, 255 },
					Color{ 0, 255, 0, 255 }, Color{ 0, 255, 0, 255 } }) },
		{ "P2 maximum 15", B("P2\n2 2\n15\n0 15\n15 0\n"), Pixels(2, 2, { Black, PpmWhite, PpmWhite, Black }) },
		{ "P2 scaled, rounding", B("P2\n3 1\n7\n1 3 9\n"), Pixels(3, 1, { PpmGrey(36), PpmGrey(109), PpmWhite }) },
		{ "P2 maximum above 255 in text", B("P2\n2 1\n65535\n32768 65535\n"), Pixels(2, 1, { PpmGrey(128), PpmWhite }) },
		{ "P1", B("P1\n3 1\n1 0 1\n"), Pixels(3, 1, { Black, PpmWhite, Black }) },
		{ "P1 packed digits, extra values ignored", B("P1\n3 1\n1011"), Pixels(3, 1, { Black, PpmWhite, Black }) },
		{ "P4 width 9",
			B(S("P4\n9 2\n"
				"\xA5\x80\x00\x7F")),
			Pixels(9, 2,
				{ Black, PpmWhite, Black, PpmWhite, PpmWhite, Black, PpmWhite, Black, Black, PpmWhite, PpmWhite, PpmWhite, PpmWhite, PpmWhite,
					PpmWhite, PpmWhite, PpmWhite, PpmWhite }) },
		{ "P4 raster starting with a space byte",
			B(S("P4\n8 1\n"
				" ")),
			Pixels(8, 1, { PpmWhite, PpmWhite, Black, PpmWhite, PpmWhite, PpmWhite, PpmWhite, PpmWhite }) },
		{ "P5",
			B(S("P5\n3 1\n255\n"
				"\x00\x80\xFF")),
			Pixels(3, 1, { PpmGrey(0), PpmGrey(128), PpmGrey(255) }) },
		{ "P5 maximum 1",
			B(S("P5\n2 1\n1\n"
				"\x00\x01")),
			Pixels(2, 1, { Black, PpmWhite }) },
		{ "P6 with bytes before the raster",
			B(S("P6\n1 1\n255\n\n\n\n"
				"\x0A\x20\x30")),
			Pixels(1, 1, { Color{ 10, 32, 48, 255 } }) },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		const Decoded decoded = DecodeBytes(PpmDecoder, c.file);
		EXPECT_TRUE(decoded.failLines.empty());
		EXPECT_EQ(CompareImages(decoded.image, c.expected, 0), "");
		// Detection needs 16 bytes, then finds the decoder by extension.
		for (const char* name : { "a.ppm", "a.pgm", "a.pbm", "a.pnm" })
		{
			// The P4 file of 8 bytes, for one, decodes directly but is not detected, so an empty
			// image is expected.
			EXPECT_EQ(DecodeDetected(c.file, name), (c.file.size() >= 16) ? decoded.image : Image{}) << name;
		}
		const Optional<ImageInfo> info = InfoOfBytes(PpmDecoder, c.file);
		ASSERT_TRUE(info);
		EXPECT_EQ(info->size, c.expected.size());
		EXPECT_EQ(info->pixelFormat, ImagePixelFormat::R8G8B8);
		// A cut text raster or padded binary one can still hold a whole image; a binary raster that fits exactly cannot.
		if ((c.file[1] >= '4') && (std::string(c.what).find("before") == std::string::npos))
		{
			ExpectTruncationsRefused(PpmDecoder, c.file, 20);
		}
	}
}

TEST(PpmCodec, DamagedHeadersAndRasters)
{
	struct Case
	{
		const char* what;
		Bytes file;
		const char* line; // nullptr: refused silently
	};
	const char* header = "❌ PPMDecoder::decode(): Invalid header";
	const char* pixels = "❌ PPMDecoder::decode(): Invalid pixel data";
	const char* truncated = "❌ PPMDecoder::decode(): Pixel data is truncated";
	// 16385 is one past the largest side, 16384, which the last row's header still passes; its
	// raster is complete, so only the width can be at fault. P6 at 2 x 2 needs 12 bytes and has
	// 11; P4 at 9 x 2 needs 4 and has 3.
	const Case cases[] = {
		{ "magic P7", B("P7\n1 1\n255\n0 0 0\n"), header },
		{ "magic Q3", B("Q3\n1 1\n255\n0 0 0\n"), header },
		{ "one byte", B("P"), header },
		{ "letters in the size", B("P3\n1x 1\n255\n0 0 0\n"), header },
		{ "width 0", B("P3\n0 1\n255\n0 0 0\n"), header },
		{ "width 16385", B("P1\n16385 1\n" + std::string(16385, '0')), header },
		{ "width 99999999999", B("P3\n99999999999 1\n255\n0 0 0\n"), header },
		{ "maximum 0", B("P2\n1 1\n0\n0\n"), header },
		{ "maximum 65535 binary",
			B(S("P5\n1 1\n65535\n"
				"\x00\x01")),
			nullptr },
		{ "P3 with 5 of 6 values", B("P3\n2 1\n255\n1 2 3 4 5        \n"), pixels },
		{ "P3 with a letter", B("P3\n2 1\n255\n1 2 3 4 x 6\n"), pixels },
		{ "P1 with a 2", B("P1\n3 1\n1 2 1\n"), pixels },
		{ "P6 shorter than its raster", B("P6\n2 2\n255\n" + std::string(11, 'a')), truncated },
		{ "P4 shorter than its raster", B("P4\n9 2\n" + std::string(3, 'a')), truncated },
		{ "text 16384 x 16384 in 20 bytes", B("P3\n16384 16384\n255\n0 0"), truncated },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		const Decoded decoded = DecodeBytes(PpmDecoder, c.file);
		EXPECT_TRUE(decoded.image.isEmpty());
		// The whole list is compared, so a second log line fails the row too.
		EXPECT_EQ(decoded.failLines, c.line ? std::vector<std::string>{ c.line } : std::vector<std::string>{});
		EXPECT_TRUE(InfoOfBytes(PpmDecoder, c.file)); // always a value
	}
	// The header's numbers as far as they were read; 0 for the rest.
	EXPECT_EQ(InfoOfBytes(PpmDecoder, B("P6\r\n640\n480\n255\n"))->size, Point(640, 480));
	EXPECT_EQ(InfoOfBytes(PpmDecoder, B("P6\n# c\n7 x\n"))->size, Point(7, 0));
	EXPECT_EQ(InfoOfBytes(PpmDecoder, Bytes{})->size, Point(0, 0));
}

TEST(PpmCodec, WritesEveryType)
{
	const Image twoPixels = Pixels(2, 1, { Color{ 255, 0, 0, 255 }, Color{ 0, 0, 255, 0 } });
	const Bytes p3 = ExpectEncoderForms(PpmEncoder, twoPixels, "ppm");
	EXPECT_EQ(std::string(p3.begin(), p3.end()), "P3\n2 1\n255\n255 0 0 0 0 255\n");
	// The format has no alpha, so the pixel written with alpha 0 comes back with 255.
	EXPECT_EQ(DecodeBytes(PpmDecoder, p3).image, Pixels(2, 1, { Color{ 255, 0, 0, 255 }, Color{ 0, 0, 255, 255 } }));

	// Luma 0.587 G + 0.299 R + 0.114 B, truncated: (200, 100, 50) is 124, dark; (255, 255, 255) is 255.
	const Image grey = Pixels(3, 1, { Color{ 200, 100, 50, 255 }, PpmWhite, Black });
	struct Case
	{
		PPMType type;
		std::string bytes;
	};
	// The dark, light, dark pixels become bits 101, padded with zeros to 10100000, or A0. 7C is
	// the luma 124.
	const Case cases[] = {
		{ PPMType::AsciiPBM, "P1\n3 1\n1 0 1\n" },
		{ PPMType::AsciiPGM, "P2\n3 1\n255\n124 255 0\n" },
		{ PPMType::AsciiPPM, "P3\n3 1\n255\n200 100 50 255 255 255 0 0 0\n" },
		{ PPMType::BinaryPBM,
			S("P4\n3 1\n"
			  "\xA0") },
		{ PPMType::BinaryPGM,
			S("P5\n3 1\n255\n"
			  "\x7C\xFF\x00") },
		{ PPMType::BinaryPPM,
			S("P6\n3 1\n255\n"
			  "\xC8\x64\x32\xFF\xFF\xFF\x00\x00\x00") },
	};
	for (const Case& c : cases)
	{
		MemoryWriter writer;
		ASSERT_TRUE(PPMEncoder::Write(grey, writer, c.type));
		const Bytes bytes = ToBytes(writer.buffer());
		EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes) << int(c.type);
	}
	MemoryWriter unused;
	EXPECT_FALSE(PPMEncoder::Write(Image{}, unused, PPMType::BinaryPPM));

	// Every type decodes back; the colour ones exactly.
	const Image random = RandomImage(13, 4, true, 5);
	for (const PPMType type : { PPMType::AsciiPPM, PPMType::BinaryPPM })
	{
		MemoryWriter writer;
		ASSERT_TRUE(PPMEncoder::Write(random, writer, type));
		EXPECT_EQ(DecodeBytes(PpmDecoder, ToBytes(writer.buffer())).image, random);
	}
}
