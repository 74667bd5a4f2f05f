/*
 * Checks the BMP decoder and encoder against bitmaps assembled byte by byte here. A BmpFile holds
 * the header fields and a pixel function; bytes() lays them out as a file and expected() computes
 * the image the decoder should return, both from the same function, so the two must interpret its
 * values alike. The tests vary depth, width and row order, then palettes and 16-bit fields, then
 * damaged headers with their exact log lines. The last one inspects the encoder's bytes and sends
 * random images through both codecs.
 */
#include <gtest/gtest.h>
#include <functional>
#include "CodecTestSupport.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/image/BMPDecoder.hpp"
#include "engine/image/BMPEncoder.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	const BMPDecoder BmpDecoder;
	const BMPEncoder BmpEncoder;

	void Put16(Bytes& b, const std::size_t at, const std::uint32_t v)
	{
		b[at] = std::uint8_t(v);
		b[at + 1] = std::uint8_t(v >> 8);
	}

	void Put32(Bytes& b, const std::size_t at, const std::uint32_t v)
	{
		// Put16 stores just the low 16 bits of its value, so the upper half of v needs no masking
		// here.
		Put16(b, at, v);
		Put16(b, at + 2, v >> 16);
	}

	/// A bitmap written the plain way, independent of the codec: `raw(x, y)` is the stored value of the pixel at
	/// image row y (a palette index, a 16-bit word, or 0xRRGGBB), rows stored bottom-up for a positive height.
	struct BmpFile
	{
		std::int32_t width = 1;
		std::int32_t height = 1;
		std::uint16_t bits = 24;
		std::vector<Color> palette;
		// Written to the header as it stands, independent of palette.size(), so a test can make
		// the two disagree.
		std::uint32_t colorsUsed = 0;
		std::uint32_t gap = 0; // bytes between the palette and the pixels, reached through the offset
		std::uint32_t infoSize = 40;
		std::uint32_t compression = 0;
		std::function<std::uint32_t(int, int)> raw = [](int x, int y) { return std::uint32_t(x * 7 + y * 13); };

		// Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) /
		// 32 = 3 words, so 12 bytes.
		[[nodiscard]] std::size_t rowSize() const { return ((std::size_t(width) * bits + 31) / 32) * 4; }

		[[nodiscard]] Bytes bytes() const
		{
			// Widened before abs, because the magnitude of INT32_MIN does not fit in 32 bits.
			const std::size_t rows = std::size_t(std::abs(std::int64_t(height)));
			const std::size_t offset = 54 + palette.size() * 4 + gap;
			// The zero fill matters: the packed depths OR their bits into the row, and padding and
			// unset header fields stay 0.
			Bytes b(offset + rowSize() * rows, 0);
			b[0] = 'B';
			b[1] = 'M';
			Put32(b, 2, std::uint32_t(b.size()));
			Put32(b, 10, std::uint32_t(offset));
			Put32(b, 14, infoSize);
			Put32(b, 18, std::uint32_t(width));
			Put32(b, 22, std::uint32_t(height));
			Put16(b, 26, 1);
			Put16(b, 28, bits);
			Put32(b, 30, compression);
			Put32(b, 46, colorsUsed);
			for (std::size_t i = 0; i < palette.size(); ++i)
			{
				b[54 + i * 4] = palette[i].b;
				b[54 + i * 4 + 1] = palette[i].g;
				b[54 + i * 4 + 2] = palette[i].r;
				// A nonzero fourth byte, while expected() has alpha 255: a decoder taking alpha
				// from the palette would fail the comparison.
				b[54 + i * 4 + 3] = 0x5A;
			}
			for (std::size_t r = 0; r < rows; ++r)
			{
				// With height 3, file row 0 holds image row 2; with height -3 it holds image row
				// 0.
				const int y = ((height > 0) ? int(rows - 1 - r) : int(r));
				std::uint8_t* row = b.data() + offset + r * rowSize();
				for (int x = 0; x < width; ++x)
				{
					const std::uint32_t v = raw(x, y);
					switch (bits)
					{
					case 1:
					case 4:
						// The leftmost pixel takes the highest bits. At 4 bits, x = 1 goes to byte
						// 0 with shift 8 - 4 - 4 = 0; at 1 bit, x = 9 goes to byte 1 with shift 8
						// - 1 - 1 = 6.
						row[(x * bits) / 8] |= std::uint8_t((v & ((1u << bits) - 1)) << (8 - bits - (x * bits) % 8));
						break;
					case 8:
						row[x] = std::uint8_t(v);
						break;
					case 16:
						Put16(b, std::size_t(row - b.data()) + x * 2, v);
						break;
					default:
						row[x * (bits / 8)] = std::uint8_t(v);
						row[x * (bits / 8) + 1] = std::uint8_t(v >> 8);
						row[x * (bits / 8) + 2] = std::uint8_t(v >> 16);
						if (bits == 32)
						{
							row[x * 4 + 3] = 0; // ignored: still opaque
						}
						break;
					}
				}
			}
			return b;
		}

		[[nodiscard]] Image expected() const
		{
			Image image{ std::size_t(width), std::size_t(std::abs(std::int64_t(height))) };
			for (int y = 0; y < image.height(); ++y)
			{
				for (int x = 0; x < width; ++x)
				{
					const std::uint32_t v = raw(x, y);
					Color c{ 0, 0, 0, 255 };
					if (bits <= 8)
					{
						// The same mask as in bytes(), since raw may return more bits than the
						// file stores.
						const std::uint32_t index = v & ((1u << bits) - 1);
						if (index < palette.size())
						{
							c = Color{ palette[index].r, palette[index].g, palette[index].b, 255 };
						}
					}
					else if (bits == 16)
					{
						c = Color{ std::uint8_t(((v >> 10) & 31) * 8), std::uint8_t(((v >> 5) & 31) * 8),
							std::uint8_t((v & 31) * 8), 255 };
					}
					else
					{
						c = Color{ std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), 255 };
					}
					image[y][x] = c;
				}
			}
			return image;
		}
	};

	std::vector<Color> Palette(const std::size_t n)
	{
		std::vector<Color> p;
		for (std::size_t i = 0; i < n; ++i)
		{
			// Green differs for each index up to 255, so a wrongly read index cannot yield the
			// right colour.
			p.push_back(Color{ std::uint8_t(i * 3 + 1), std::uint8_t(255 - i), std::uint8_t(i * 11), 255 });
		}
		return p;
	}

	std::uint32_t Noise(const int x, const int y)
	{
		// Depends on nothing but x and y, so bytes() and expected() see equal values. The products
		// wrap as unsigned; x up to 16383 keeps x << 17 within int.
		return std::uint32_t((x * 2654435761u) ^ (y * 40503u) ^ (x << 17));
	}
}

TEST(BmpCodec, EveryBitDepthWidthAndOrder)
{
	for (const std::uint16_t bits : { 1, 4, 8, 16, 24, 32 })
	{
		// At 24 bits, widths 1 to 4 need 1, 2, 3 and 0 padding bytes; at 1 bit, width 9 spills
		// into a second byte.
		for (int width = 1; width <= 9; ++width)
		{
			for (const int height : { 3, -3 })
			{
				BmpFile f;
				f.width = width;
				f.height = height;
				f.bits = bits;
				f.raw = Noise;
				if (bits <= 8)
				{
					f.palette = Palette(std::size_t(1) << bits);
				}
				const Bytes bytes = f.bytes();
				SCOPED_TRACE(testing::Message() << bits << " bits, " << width << " x " << height);
				const Decoded decoded = DecodeBytes(BmpDecoder, bytes);
				EXPECT_TRUE(decoded.failLines.empty());
				EXPECT_EQ(CompareImages(decoded.image, f.expected(), 0), "");
				EXPECT_EQ(DecodeDetected(bytes, "any.dat"), decoded.image);
				const Optional<ImageInfo> info = InfoOfBytes(BmpDecoder, bytes);
				ASSERT_TRUE(info);
				// The reported height is 3 for the top-down file too, not -3.
				EXPECT_EQ(info->size, Point(width, 3));
				EXPECT_EQ(info->pixelFormat, (bits == 32) ? ImagePixelFormat::R8G8B8X8 : ImagePixelFormat::R8G8B8);
				ExpectTruncationsRefused(BmpDecoder, bytes, 20);
			}
		}
	}
}

TEST(BmpCodec, PalettesAndPixelFields)
{
	// Colours-used 16 of 8 bits, a gap before the pixels, and an index past the palette: opaque black.
	BmpFile f;
	f.width = 4;
	f.height = 2;
	f.bits = 8;
	f.palette = Palette(16);
	f.colorsUsed = 16;
	// Pixels start at 54 + 64 + 37 = 155, so a decoder that assumed they follow the palette at 118
	// would read the gap.
	f.gap = 37;
	// Column 3 uses index 200, beyond the 16 entries; the other columns stay within 0 to 6.
	f.raw = [](int x, int y) { return std::uint32_t((x == 3) ? 200 : (x + y * 4)); };
	Decoded decoded = DecodeBytes(BmpDecoder, f.bytes());
	EXPECT_EQ(CompareImages(decoded.image, f.expected(), 0), "");
	EXPECT_EQ(decoded.image[0][3], Color(0, 0, 0, 255));

	// Colours-used 0 reads 256 entries; a colours-used past 2^bits reads no more than 2^bits.
	f.palette = Palette(256);
	f.colorsUsed = 0;
	f.gap = 0;
	EXPECT_EQ(CompareImages(DecodeBytes(BmpDecoder, f.bytes()).image, f.expected(), 0), "");
	f.colorsUsed = 0xFFFFFFFF;
	EXPECT_EQ(CompareImages(DecodeBytes(BmpDecoder, f.bytes()).image, f.expected(), 0), "");

	// 16-bit fields shift left by three; the top bit is unused.
	BmpFile w;
	w.width = 3;
	w.bits = 16;
	// All three fields full, red alone, then green with the unused top bit set.
	w.raw = [](int x, int) { return std::uint32_t((x == 0) ? 0x7FFF : (x == 1) ? 0x7C00 : 0x83E0); };
	decoded = DecodeBytes(BmpDecoder, w.bytes());
	ASSERT_EQ(decoded.image.size(), Point(3, 1));
	EXPECT_EQ(decoded.image[0][0], Color(248, 248, 248, 255));
	EXPECT_EQ(decoded.image[0][1], Color(248, 0, 0, 255));
	EXPECT_EQ(decoded.image[0][2], Color(0, 248, 0, 255));

	// The widest row accepted.
	BmpFile wide;
	wide.width = 16384;
	wide.raw = Noise;
	EXPECT_EQ(CompareImages(DecodeBytes(BmpDecoder, wide.bytes()).image, wide.expected(), 0), "");
}

TEST(BmpCodec, DamagedAndUnsupportedFiles)
{
	// The change runs before bytes(), so the raster is sized to the changed fields. Cases whose
	// header must contradict the file's length patch the finished bytes instead.
	const auto header = [](const std::function<void(BmpFile&)>& change) {
		BmpFile f;
		f.width = 2;
		f.height = 2;
		change(f);
		return f.bytes();
	};
	struct Case
	{
		const char* what;
		Bytes bytes;
		// Null marks the one case whose height the loop patches before decoding.
		const char* line;
	};
	Bytes oneShort = header([](BmpFile&) {});
	oneShort.pop_back();
	// One byte less than the 54-byte header.
	const Bytes shortHeader(oneShort.begin(), oneShort.begin() + 53);
	Bytes minHeight = header([](BmpFile&) {});
	// Patched in afterwards because bytes() would otherwise build 2147483648 rows.
	Put32(minHeight, 22, 0x80000000u);
	Bytes offsetPast = header([](BmpFile&) {});
	Put32(offsetPast, 10, 5000);
	const Case cases[] = {
		{ "under 54 bytes", shortHeader, "❌ BMPDecoder::decode(): Failed to read header" },
		{ "108-byte header", header([](BmpFile& f) { f.infoSize = 108; }),
			"❌ BMPDecoder::decode(): BMPHeader::biSize != 40" },
		{ "124-byte header", header([](BmpFile& f) { f.infoSize = 124; }),
			"❌ BMPDecoder::decode(): BMPHeader::biSize != 40" },
		{ "RLE8", header([](BmpFile& f) { f.compression = 1; }),
			"❌ BMPDecoder::decode(): Compressed BMP is not supported" },
		{ "RLE4", header([](BmpFile& f) { f.compression = 2; }),
			"❌ BMPDecoder::decode(): Compressed BMP is not supported" },
		{ "bit fields", header([](BmpFile& f) { f.compression = 3; }),
			"❌ BMPDecoder::decode(): Compressed BMP is not supported" },
		{ "width 16385", header([](BmpFile& f) { f.width = 16385; }),
			"BMPDecoder::decode(): Image size 16385x2 is not supported" },
		{ "width 0", header([](BmpFile& f) { f.width = 0; }), "BMPDecoder::decode(): Image size 0x2 is not supported" },
		{ "height INT32_MIN", minHeight, "BMPDecoder::decode(): Image size 2x2147483648 is not supported" },
		{ "2 bits", header([](BmpFile& f) { f.bits = 2; }),
			"❌ BMPDecoder::decode(): BMPHeader::biBitCount is invalid" },
		{ "offset past the end", offsetPast, "❌ BMPDecoder::decode(): Pixel data is truncated" },
		{ "raster one byte short", oneShort, "❌ BMPDecoder::decode(): Pixel data is truncated" },
		{ "16384 x 16384 in a header", header([](BmpFile& f) {
			 // Built with one row of 49152 bytes; the full 16384 rows would take 768 MiB.
			 f.width = 16384;
			 f.height = 1;
		 }),
			nullptr },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Bytes bytes = c.bytes;
		if (!c.line)
		{
			// The header declares 16384 x 16384 and the file holds one row: refused before any allocation.
			Put32(bytes, 22, 16384);
		}
		const Decoded decoded = DecodeBytes(BmpDecoder, bytes);
		EXPECT_TRUE(decoded.image.isEmpty());
		// Asserted, not expected, because the next line indexes the first entry.
		ASSERT_EQ(decoded.failLines.size(), 1u);
		EXPECT_EQ(decoded.failLines[0], c.line ? c.line : "❌ BMPDecoder::decode(): Pixel data is truncated");
	}

	// Created after the loop, so it collects none of the lines the cases above caused.
	LogCapture log;
	const Bytes bytes = header([](BmpFile&) {});
	// The bit count occupies bytes 28 and 29, so 29 bytes cut it in half, while 30 are enough for
	// the info without palette or pixels.
	EXPECT_FALSE(InfoOfBytes(BmpDecoder, Bytes(bytes.begin(), bytes.begin() + 29)));
	EXPECT_EQ(log.failLines(), std::vector<std::string>{ "❌ BMPDecoder::getImageInfo(): Offset is invalid" });
	EXPECT_EQ(InfoOfBytes(BmpDecoder, Bytes(bytes.begin(), bytes.begin() + 30))->size, Point(2, 2));
}

TEST(BmpCodec, EncoderWritesBottomUp24Bit)
{
	Image image{ 3, 2 };
	image[0][0] = Color{ 1, 2, 3, 0 };
	image[1][0] = Color{ 10, 20, 30, 40 };
	const Bytes bytes = ExpectEncoderForms(BmpEncoder, image, "bmp");
	// 54 header bytes plus two rows of 9 colour bytes padded to 12.
	ASSERT_EQ(bytes.size(), 78u);
	EXPECT_EQ(bytes[0], 'B');
	EXPECT_EQ(bytes[28], 24);
	EXPECT_EQ(bytes[10], 54);
	// The file's first row is the image's bottom row, blue first, padded to 12 bytes.
	EXPECT_EQ(Bytes(bytes.begin() + 54, bytes.begin() + 57), (Bytes{ 30, 20, 10 }));
	EXPECT_EQ(Bytes(bytes.begin() + 63, bytes.begin() + 66), (Bytes{ 0, 0, 0 }));
	EXPECT_EQ(Bytes(bytes.begin() + 66, bytes.begin() + 69), (Bytes{ 3, 2, 1 }));

	// These widths need 1, 1, 2 and 3 bytes of row padding.
	for (const Point size : { Point{ 1, 1 }, Point{ 5, 3 }, Point{ 6, 7 }, Point{ 7, 2 } })
	{
		// Opaque, because 24-bit pixels carry no alpha and decode with 255; other alphas would not
		// survive the round trip.
		const Image random = RandomImage(size.x, size.y, true, std::uint32_t(size.x * 31 + size.y));
		EXPECT_EQ(DecodeBytes(BmpDecoder, ToBytes(BmpEncoder.encode(random))).image, random);
	}
}
