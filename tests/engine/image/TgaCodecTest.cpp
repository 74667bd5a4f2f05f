/*
 * Tests the TGA decoder and encoder against files assembled byte by byte, so the expected layout
 * does not depend on the encoder. The builder writes a header, an optional ID and raw pixels in a
 * chosen origin; tests then patch header bytes to make unsupported or damaged variants. Decoding
 * must either restore the source picture or return an empty image with one exact log line.
 */
#include <gtest/gtest.h>
#include "CodecTestSupport.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/image/TGADecoder.hpp"
#include "engine/image/TGAEncoder.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	const TGADecoder TgaDecoder;
	const TGAEncoder TgaEncoder;

	constexpr std::uint8_t RightToLeft = 0x10;
	constexpr std::uint8_t TopDown = 0x20;

	/// A type-2 file of `image` written the plain way in the given origin; `id` bytes of image ID first.
	Bytes TgaFile(const Image& image, const int depth, const std::uint8_t descriptor, const std::size_t id = 0,
		const std::uint8_t type = 2)
	{
		// The ID bytes keep the filler 0x33 while the header is zeroed, so a decoder that failed
		// to skip the ID would read 0x33 as pixels and the comparison would fail.
		Bytes b(18 + id, 0x33);
		std::fill(b.begin(), b.begin() + 18, std::uint8_t{ 0 });
		b[0] = std::uint8_t(id);
		b[2] = type;
		// Width and height are stored low byte first; 16384 becomes 0x00, 0x40.
		b[12] = std::uint8_t(image.width());
		b[13] = std::uint8_t(image.width() >> 8);
		b[14] = std::uint8_t(image.height());
		b[15] = std::uint8_t(image.height() >> 8);
		b[16] = std::uint8_t(depth);
		b[17] = descriptor;
		for (int r = 0; r < image.height(); ++r)
		{
			// Without the TopDown bit the file starts with the bottom row: at height 3, r = 0
			// takes y = 2. RightToLeft mirrors columns the same way, so at width 5, i = 0 takes x
			// = 4.
			const int y = ((descriptor & TopDown) ? r : image.height() - 1 - r);
			for (int i = 0; i < image.width(); ++i)
			{
				const int x = ((descriptor & RightToLeft) ? image.width() - 1 - i : i);
				const Color c = image[y][x];
				b.insert(b.end(), { c.b, c.g, c.r });
				// A depth other than 32 gets three bytes a pixel, whatever the header says. The
				// 16-bit case below therefore differs from a 24-bit file in its depth byte alone.
				if (depth == 32)
				{
					b.push_back(c.a);
				}
			}
		}
		return b;
	}

	// Takes a copy, so the caller's picture keeps its alpha. This is the expected result for
	// 24-bit files, which store none.
	Image TgaOpaque(Image image)
	{
		for (uint32 i = 0; i < image.num_pixels(); ++i)
		{
			image.data()[i].a = 255;
		}
		return image;
	}
}

TEST(TgaCodec, DepthsOriginsAndImageID)
{
	const Image picture = RandomImage(5, 3, false, 7);
	for (const int depth : { 24, 32 })
	{
		for (const std::uint8_t origin : { 0x00, 0x10, 0x20, 0x30 })
		{
			for (const std::size_t id : { 0, 5 })
			{
				SCOPED_TRACE(testing::Message() << depth << " bits, descriptor " << int(origin) << ", ID " << id);
				// The added 8 overlaps neither origin bit, so it alters the descriptor byte but
				// not the order in which TgaFile writes pixels.
				const Bytes bytes = TgaFile(picture, depth, std::uint8_t(origin | 8), id);
				const Decoded decoded = DecodeBytes(TgaDecoder, bytes);
				EXPECT_TRUE(decoded.failLines.empty());
				EXPECT_EQ(CompareImages(decoded.image, (depth == 32) ? picture : TgaOpaque(picture), 0), "");
				EXPECT_EQ(DecodeDetected(bytes, "a.tga"), decoded.image);
				// The same bytes decode under a .tga name and give nothing under .dat: a TGA
				// header has no signature, so detection here depends on the extension.
				EXPECT_TRUE(DecodeDetected(bytes, "a.dat").isEmpty());
				const Optional<ImageInfo> info = InfoOfBytes(TgaDecoder, bytes);
				ASSERT_TRUE(info);
				EXPECT_EQ(info->size, Point(5, 3));
				EXPECT_EQ(info->pixelFormat, (depth == 24) ? ImagePixelFormat::R8G8B8X8 : ImagePixelFormat::R8G8B8A8);
				ExpectTruncationsRefused(TgaDecoder, bytes, 20);
			}
		}
	}

	// Alpha 0 stays transparent.
	const Image clear{ 2, 2, Color{ 9, 8, 7, 0 } };
	EXPECT_EQ(DecodeBytes(TgaDecoder, TgaFile(clear, 32, TopDown)).image, clear);
}

TEST(TgaCodec, KindsNotReadAndDamagedFiles)
{
	const Image picture = RandomImage(3, 2, true, 3);
	// Valid files of kinds the decoder does not read: one line saying why, as every other decoder gives.
	struct Refused
	{
		const char* what;
		Bytes bytes;
		ImagePixelFormat info;
		const char* line;
	};
	// Height stays 2, which is why the expected line reads 0x2. Depth is still 24, so the info
	// keeps its pixel format although decoding refuses the size.
	Bytes zeroWide = TgaFile(picture, 24, 0);
	zeroWide[12] = 0;
	zeroWide[13] = 0;
	Bytes huge = TgaFile(picture, 32, 0);
	// Keeps 12 of the 24 pixel bytes. The expected line names the size, so the size check must
	// come before the one for truncated data.
	huge.resize(30);
	huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;
	const Refused refused[] = {
		{ "16 bits", TgaFile(picture, 16, 0), ImagePixelFormat::Unknown,
			"❌ TGADecoder::decode(): Pixel depth 16 is not supported" },
		{ "colour-mapped", TgaFile(picture, 24, 0, 0, 1), ImagePixelFormat::Unknown,
			"❌ TGADecoder::decode(): Colour-mapped TGA is not supported" },
		{ "grey", TgaFile(picture, 24, 0, 0, 3), ImagePixelFormat::Unknown,
			"❌ TGADecoder::decode(): Greyscale TGA is not supported" },
		{ "run-length", TgaFile(picture, 32, 0, 0, 10), ImagePixelFormat::Unknown,
			"❌ TGADecoder::decode(): Run-length encoded TGA is not supported" },
		{ "run-length colour-mapped", TgaFile(picture, 24, 0, 0, 9), ImagePixelFormat::Unknown,
			"❌ TGADecoder::decode(): Run-length encoded TGA is not supported" },
		{ "no image", TgaFile(picture, 24, 0, 0, 0), ImagePixelFormat::Unknown,
			"❌ TGADecoder::decode(): The file holds no image" },
		{ "type 7", TgaFile(picture, 24, 0, 0, 7), ImagePixelFormat::Unknown,
			"❌ TGADecoder::decode(): Image type 7 is invalid" },
		{ "zero wide", zeroWide, ImagePixelFormat::R8G8B8X8, "❌ TGADecoder::decode(): Image size 0x2 is not supported" },
		{ "sides over the limit", huge, ImagePixelFormat::R8G8B8A8,
			"❌ TGADecoder::decode(): Image size 65535x65535 is not supported" },
	};
	for (const Refused& c : refused)
	{
		SCOPED_TRACE(c.what);
		const Decoded decoded = DecodeBytes(TgaDecoder, c.bytes);
		EXPECT_TRUE(decoded.image.isEmpty());
		EXPECT_EQ(decoded.failLines, std::vector<std::string>{ c.line });
		// Reading the info succeeds for these files even though decoding refuses them; kinds that
		// are not read report Unknown.
		EXPECT_EQ(InfoOfBytes(TgaDecoder, c.bytes)->pixelFormat, c.info);
	}

	struct Damaged
	{
		const char* what;
		Bytes bytes;
		const char* line;
	};
	Bytes idPast = TgaFile(picture, 24, 0);
	// The file has 36 bytes, 18 of header and 18 of pixels, but an ID of 255 bytes would put the
	// pixels at offset 273.
	idPast[0] = 255;
	Bytes oneShort = TgaFile(picture, 32, 0);
	oneShort.pop_back();
	// This size passes the size check, yet needs 1 GiB of pixels where the file has 4 bytes, so
	// the truncation line is expected.
	Bytes declared = TgaFile(Image{ 1, 1 }, 32, 0);
	declared[12] = declared[14] = 0;
	declared[13] = declared[15] = 0x40; // 16384 x 16384 in 22 bytes
	const Damaged damaged[] = {
		{ "under 18 bytes", Bytes(17, 0), "❌ TGADecoder::decode(): Failed to load the header" },
		{ "ID past the end", idPast, "❌ TGADecoder::decode(): Pixel data is truncated" },
		{ "raster one byte short", oneShort, "❌ TGADecoder::decode(): Pixel data is truncated" },
		{ "16384 x 16384 declared", declared, "❌ TGADecoder::decode(): Pixel data is truncated" },
	};
	for (const Damaged& c : damaged)
	{
		SCOPED_TRACE(c.what);
		const Decoded decoded = DecodeBytes(TgaDecoder, c.bytes);
		EXPECT_TRUE(decoded.image.isEmpty());
		EXPECT_EQ(decoded.failLines, std::vector<std::string>{ c.line });
	}

	LogCapture log;
	EXPECT_FALSE(InfoOfBytes(TgaDecoder, Bytes(17, 0)));
	EXPECT_EQ(log.failLines(), std::vector<std::string>{ "❌ TGADecoder::getImageInfo(): Failed to load the header" });
}

TEST(TgaCodec, EncoderWritesTopDown32Bit)
{
	const Image image = RandomImage(4, 3, false, 11);
	const Bytes bytes = ExpectEncoderForms(TgaEncoder, image, "tga");
	ASSERT_EQ(bytes.size(), 18u + 4 * 3 * 4);
	EXPECT_EQ(bytes[2], 2);
	EXPECT_EQ(bytes[16], 32);
	EXPECT_EQ(bytes[17], 0x20);
	// Compares the whole file with the hand-built one, which pins row order, channel order and the
	// zero header fields that the checks above leave out.
	EXPECT_EQ(bytes, TgaFile(image, 32, TopDown));
	for (const Point size : { Point{ 1, 1 }, Point{ 7, 5 }, Point{ 64, 3 } })
	{
		// Seeding from the size keeps the pictures repeatable from run to run.
		const Image random = RandomImage(size.x, size.y, false, std::uint32_t(size.x + size.y));
		EXPECT_EQ(DecodeBytes(TgaDecoder, ToBytes(TgaEncoder.encode(random))).image, random);
	}
}
