/*
 * Tests GIF decoding and encoding against files whose content is known exactly. Write() has giflib
 * produce a file in memory from Frame descriptions, and Expected() works out from the same frame
 * and its colour map what the decoder should return. Bad input is made by damaging such a file or
 * by spelling out its bytes, and each case expects its own fail line. The last test goes the other
 * way, encoding a picture and reading it back through the decoder.
 */
#include <gtest/gtest.h>
#include <gif_lib.h>
#include "CodecTestSupport.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/image/GIFDecoder.hpp"
#include "engine/image/GIFEncoder.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	const GIFDecoder GifDecoder;
	const GIFEncoder GifEncoder;

	// giflib's output callback: UserData is the vector handed to EGifOpen. Returning fewer bytes
	// than asked would be taken as a write error.
	int Append(GifFileType* gif, const GifByteType* bytes, const int count)
	{
		auto* out = static_cast<Bytes*>(gif->UserData);
		out->insert(out->end(), bytes, bytes + count);
		return count;
	}

	/// One frame of a hand-made file: its place, its indices (row by row, display order) and its local map.
	struct Frame
	{
		int left = 0;
		int top = 0;
		int width = 0;
		int height = 0;
		std::vector<GifByteType> indices;
		std::vector<GifColorType> localMap;
		bool interlaced = false;
		// giflib defines this constant as -1, which no byte index equals, so Expected() needs no
		// separate flag for frames without transparency.
		int transparent = NO_TRANSPARENT_COLOR;
	};

	/// A file written by giflib itself: a screen, an optional global map, then the frames, each with a control
	/// block.
	Bytes Write(const int screenWidth, const int screenHeight, const std::vector<GifColorType>& globalMap,
		const std::vector<Frame>& frames)
	{
		// Complete only after EGifCloseFile, which writes the trailer; the callback fills it until
		// then.
		Bytes out;
		int error = 0;
		GifFileType* gif = EGifOpen(&out, Append, &error);
		EXPECT_NE(gif, nullptr);
		EGifSetGifVersion(gif, true);
		// GifMakeMapObject returns null unless the number of colours is a power of two, so maps
		// here hold 2 or 4 entries.
		ColorMapObject* global =
			globalMap.empty() ? nullptr : GifMakeMapObject(int(globalMap.size()), globalMap.data());
		EXPECT_EQ(EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, global), GIF_OK);
		for (const Frame& frame : frames)
		{
			GraphicsControlBlock control{};
			control.TransparentColor = frame.transparent;
			GifByteType extension[4];
			EGifGCBToExtension(&control, extension);
			EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension), GIF_OK);
			ColorMapObject* local =
				frame.localMap.empty() ? nullptr : GifMakeMapObject(int(frame.localMap.size()), frame.localMap.data());
			// giflib 5.2.1 drops the previous frame's local map without freeing it when this frame has none.
			if (!local && gif->Image.ColorMap)
			{
				GifFreeMapObject(gif->Image.ColorMap);
				gif->Image.ColorMap = nullptr;
			}
			EXPECT_EQ(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local),
				GIF_OK);
			// EGifPutImageDesc stores its own copy of the map, so this one is still ours to free.
			// The global map is released the same way at the end.
			GifFreeMapObject(local);
			// Interlaced frames are written in pass order.
			std::vector<int> rows;
			if (frame.interlaced)
			{
				// Each pair is a pass's first row and step. For 13 rows the order is 0, 8, then 4,
				// 12, then 2, 6, 10, then the odd rows, which covers each row once.
				for (const auto& [start, step] : { std::pair{ 0, 8 }, { 4, 8 }, { 2, 4 }, { 1, 2 } })
				{
					for (int y = start; y < frame.height; y += step)
					{
						rows.push_back(y);
					}
				}
			}
			else
			{
				for (int y = 0; y < frame.height; ++y)
				{
					rows.push_back(y);
				}
			}
			for (const int y : rows)
			{
				// The row is copied because EGifPutLine takes a mutable pointer and may mask the
				// indices in place, while the frame is const.
				std::vector<GifByteType> row(
					frame.indices.begin() + y * frame.width, frame.indices.begin() + (y + 1) * frame.width);
				EXPECT_EQ(EGifPutLine(gif, row.data(), frame.width), GIF_OK);
			}
		}
		EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
		GifFreeMapObject(global);
		return out;
	}

	const std::vector<GifColorType> Global{ { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 10, 20, 30 } };

	Frame Ramp(const int width, const int height, const int colours)
	{
		Frame frame;
		frame.width = width;
		frame.height = height;
		for (int i = 0; i < width * height; ++i)
		{
			// The row number shifts the pattern so that rows can be told apart: with width 3 and 4
			// colours, row 0 is 0, 1, 2 and row 1 is 2, 3, 0.
			frame.indices.push_back(GifByteType(((i / width) * 3 + i) % colours));
		}
		return frame;
	}

	Image Expected(const Frame& frame, const std::vector<GifColorType>& map)
	{
		Image image{ std::size_t(frame.width), std::size_t(frame.height) };
		for (std::size_t i = 0; i < frame.indices.size(); ++i)
		{
			const int index = frame.indices[i];
			const GifColorType c = map[std::size_t(index)];
			// The transparent index loses its map colour altogether and becomes four zeros. The
			// frame's left and top play no part, since the image has the frame's size and not the
			// screen's.
			image.data()[i] = (index == frame.transparent) ? Color{ 0, 0, 0, 0 } : Color{ c.Red, c.Green, c.Blue, 255 };
		}
		return image;
	}
}

TEST(GifCodec, FirstFrameAtItsOwnSize)
{
	Frame first = Ramp(5, 11, 4);
	first.left = 2;
	first.top = 1;
	Frame interlaced = Ramp(3, 13, 4);
	interlaced.interlaced = true;
	Frame local = Ramp(4, 4, 2);
	local.localMap = { { 1, 2, 3 }, { 200, 100, 50 } };
	Frame transparent = Ramp(6, 2, 4);
	transparent.transparent = 2;
	Frame second = Ramp(8, 8, 4);
	struct Case
	{
		const char* what;
		Frame frame;
		std::vector<GifColorType> map;
	};
	const Case cases[] = {
		{ "offset frame", first, Global },
		{ "interlaced rows in display order", interlaced, Global },
		{ "local map over the global one", local, local.localMap },
		{ "transparent index", transparent, Global },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// A second frame follows and is never decoded.
		const Bytes file = Write(10, 14, Global, { c.frame, second });
		const Decoded decoded = DecodeBytes(GifDecoder, file);
		EXPECT_TRUE(decoded.failLines.empty());
		EXPECT_EQ(CompareImages(decoded.image, Expected(c.frame, c.map), 0), "");
		// The logical screen, not the frame.
		EXPECT_EQ(InfoOfBytes(GifDecoder, file),
			(ImageInfo{ Point{ 10, 14 }, ImageFormat::GIF, ImagePixelFormat::R8G8B8A8, false }));
		// The extension says nothing about GIF, so the decoder has to be found by the signature.
		EXPECT_EQ(CompareImages(DecodeDetected(file, "x.bin"), Expected(c.frame, c.map), 0), "");
	}

	// Indices past the map's count give (0, 0, 0, 0).
	Frame beyond = Ramp(4, 1, 4);
	// The map has two entries but the indices run from 0 to 3. They can still be stored because
	// GIF codes pixels with at least two bits.
	const Image small = DecodeBytes(GifDecoder, Write(4, 1, { { 9, 9, 9 }, { 8, 8, 8 } }, { beyond })).image;
	ASSERT_EQ(small.size(), (Point{ 4, 1 }));
	EXPECT_EQ(small[0][1], (Color{ 8, 8, 8, 255 }));
	EXPECT_EQ(small[0][2], (Color{ 0, 0, 0, 0 }));
	EXPECT_EQ(small[0][3], (Color{ 0, 0, 0, 0 }));
}

TEST(GifCodec, BadInput)
{
	const Bytes good = Write(6, 4, Global, { Ramp(6, 4, 4) });
	LogCapture log;
	// Nine bytes hold the six-byte signature and only three of the seven screen bytes, so the size
	// cannot be read in full.
	EXPECT_FALSE(InfoOfBytes(GifDecoder, Bytes(good.begin(), good.begin() + 9)));
	EXPECT_EQ(log.failLines(), std::vector<std::string>{ "❌ GIFDecoder::getImageInfo(): File size is invalid" });

	// Header, screen of 46340 x 46340 without a map, an image descriptor of the same size, a code size and a
	// few bytes: 35 in all.
	const auto declaring = [](const int side) {
		// Sizes are stored low byte first: 46340 is 0xB504, written as 0x04, 0xB5. The zero flag
		// bytes declare neither a global nor a local colour map.
		Bytes b{ 'G', 'I', 'F', '8', '9', 'a', std::uint8_t(side), std::uint8_t(side >> 8), std::uint8_t(side),
			std::uint8_t(side >> 8), 0, 0, 0, 0x2C, 0, 0, 0, 0, std::uint8_t(side), std::uint8_t(side >> 8),
			std::uint8_t(side), std::uint8_t(side >> 8), 0, 8, 4, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0x3B };
		return b;
	};
	Bytes badSignature = good;
	badSignature[2] = 'X';
	Bytes zeroWidth = good;
	// The image descriptor's width, after the header, the screen, the global map and the control block.
	const std::size_t descriptor = 6 + 7 + 3 * 4 + 8;
	ASSERT_EQ(good[descriptor], 0x2C);
	zeroWidth[descriptor + 5] = 0;
	zeroWidth[descriptor + 6] = 0;
	struct Case
	{
		const char* what;
		Bytes file;
		const char* line;
	};
	// The declared sizes reach different checks: 46340 is refused for the size itself, 16384 is an
	// accepted size that 35 bytes cannot fill, and 2 x 2 gets past both to the missing map.
	const Case cases[] = {
		{ "bad signature", badSignature, "❌ GIFDecoder::decode(): Data is not in GIF format" },
		{ "0 x 4 frame", zeroWidth, "❌ GIFDecoder::decode(): Image size 0x4 is not supported" },
		{ "46340 x 46340 in 35 bytes", declaring(46340),
			"❌ GIFDecoder::decode(): Image size 46340x46340 is not supported" },
		{ "16384 x 16384 in 35 bytes", declaring(16384),
			"❌ GIFDecoder::decode(): The data is too short for a 16384x16384 image" },
		{ "no colour map", declaring(2), "❌ GIFDecoder::decode(): The image has no colour map" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Only the 46340 row's name begins with '4'; its file must really have the 35 bytes the
		// name mentions.
		ASSERT_TRUE(c.what[0] != '4' || c.file.size() == 35);
		const Decoded decoded = DecodeBytes(GifDecoder, c.file);
		EXPECT_TRUE(decoded.image.isEmpty());
		EXPECT_EQ(decoded.failLines, std::vector<std::string>{ c.line });
	}

	// Data that ends early, anywhere.
	ExpectTruncationsRefused(GifDecoder, ToBytes(GifEncoder.encode(RandomImage(40, 30, true, 4))), 20);
}

TEST(GifCodec, EncodingKeepsFiveBitColoursAndFullTransparency)
{
	Image picture{ 16, 9 };
	for (int y = 0; y < 9; ++y)
	{
		for (int x = 0; x < 16; ++x)
		{
			// 48 colours; alpha 0 in one column, 128 in another.
			const uint8 alpha = (x == 3) ? 0 : (x == 5) ? 128 : 255;
			// Reds are 17 apart, more than the 8 values that merge when three low bits are
			// dropped, so the 16 columns keep distinct colours.
			picture[std::size_t(y)][x] = Color{ uint8(x * 17), uint8((y % 3) * 100 + 13), 255, alpha };
		}
	}
	const Bytes file = ExpectEncoderForms(GifEncoder, picture, "gif");
	EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");
	const Decoded decoded = DecodeBytes(GifDecoder, file);
	ASSERT_EQ(decoded.image.size(), picture.size());
	for (int y = 0; y < 9; ++y)
	{
		for (int x = 0; x < 16; ++x)
		{
			const Color c = picture[std::size_t(y)][x];
			// Only alpha 0 turns transparent; the column with alpha 128 comes back opaque. The
			// mask clears the low three bits: 17 becomes 16, 113 becomes 112 and 255 becomes 248.
			const Color expected = (c.a == 0) ? Color{ 0, 0, 0, 0 }
											  : Color{ uint8(c.r & 0xF8), uint8(c.g & 0xF8), uint8(c.b & 0xF8), 255 };
			EXPECT_EQ(decoded.image[std::size_t(y)][x], expected) << x << ", " << y;
		}
	}
}
