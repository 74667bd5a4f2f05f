/*
 * Checks pixel operations against results worked out independently: rounding and limits, clipping,
 * borders, quarter turns, mosaic and random spreading. Most inputs encode each pixel's position in
 * its colour, so a result pixel tells where it came from and rearrangements can be checked against
 * a formula. For spreading, the tests repeat the random draw and the mirrored addressing
 * themselves and expect the same source position for each pixel. Changing the seed, the order of
 * draws or the edge rule therefore breaks them.
 */
#include <gtest/gtest.h>
#include <cstdint>
#include <limits>
#include "engine/core/SFMT19937_64.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/image/Image.hpp"

using namespace vlk;

namespace
{
	constexpr int32 Int32Max = std::numeric_limits<int32>::max();
	constexpr int32 Int32Min = std::numeric_limits<int32>::min();

	/// Pixel (x, y) is (x, y, x + y, 200 - x), to follow pixels through rearrangements.
	Image PixelOpsNumbered(const std::size_t w, const std::size_t h)
	{
		Image image{ w, h };
		for (std::size_t y = 0; y < h; ++y)
		{
			for (std::size_t x = 0; x < w; ++x)
			{
				// The casts wrap above 255, so positions are distinct only for small images; the
				// largest used here has sides of 41.
				image[y][x] = Color{ uint8(x), uint8(y), uint8(x + y), uint8(200 - x) };
			}
		}
		return image;
	}

	/// Each pixel names its own position: x in R and G, y in B and A.
	Image Coordinates(const std::size_t w, const std::size_t h)
	{
		Image image{ w, h };
		for (std::size_t y = 0; y < h; ++y)
		{
			for (std::size_t x = 0; x < w; ++x)
			{
				// Splitting each coordinate into a low and a high byte keeps positions up to 65535
				// recoverable, as red + 256 * green and blue + 256 * alpha.
				image[y][x] = Color{ uint8(x & 255), uint8(x >> 8), uint8(y & 255), uint8(y >> 8) };
			}
		}
		return image;
	}

	/// The draw of a uniform 0..n - 1 from the low 32 bits of each output, with the rejection of the few products
	/// that would favour small results.
	uint32 DrawBelow(const uint32 n, SFMT19937_64& random)
	{
		// The high 32 bits of the product are the result in 0..n - 1, and the low 32 bits decide
		// on rejection.
		uint64 m = uint64{ static_cast<uint32>(random()) } * n;
		// The threshold t is below n, so a low word of n or more needs no division.
		if (static_cast<uint32>(m) < n)
		{
			// This equals 2^32 modulo n. For n = 3 it is 1, so only a low word of 0 is drawn
			// again, leaving 2^32 - 1 outputs, which divide evenly into three.
			const uint32 t = static_cast<uint32>((uint64{ 1 } << 32) - n) % n;
			while (static_cast<uint32>(m) < t)
			{
				m = uint64{ static_cast<uint32>(random()) } * n;
			}
		}
		return static_cast<uint32>(m >> 32);
	}

	int64 Mirrored(const int64 v, const int64 size)
	{
		// The pattern repeats after twice the size, and the added period makes the negative
		// remainder of C++ positive. For size 5, -1 becomes 9 and then 0, and 5 becomes 4, so the
		// edge pixel appears twice.
		int64 m = ((v % (2 * size)) + 2 * size) % (2 * size);
		return ((m < size) ? m : (2 * size - 1 - m));
	}
}

TEST(ImagePixelOps, EdgeCases)
{
	EXPECT_EQ(Image(1, 1, Color{ 255, 0, 0, 7 }).grayscaled()[0][0], (Color{ 76, 76, 76, 7 }));
	EXPECT_EQ(Image(1, 1, Color{ 255, 255, 255, 255 }).sepiaed()[0][0], (Color{ 255, 255, 238, 255 }));
	// Grey 128 / 255 is not strictly above 128 / 255.
	EXPECT_EQ(Image(1, 1, Color{ 128, 128, 128, 9 }).thresholded(128)[0][0], (Color{ 0, 0, 0, 9 }));
	EXPECT_EQ(Image(1, 1, Color{ 128, 128, 128, 9 }).thresholded(127)[0][0], (Color{ 255, 255, 255, 9 }));
	EXPECT_EQ(
		Image(1, 1, Color{ 128, 128, 128, 9 }).thresholded(128, InvertColor::Yes)[0][0], (Color{ 255, 255, 255, 9 }));

	const Image small = PixelOpsNumbered(3, 2);
	const Image turned = small.rotated90();
	ASSERT_EQ(turned.size(), (Point{ 2, 3 }));
	// A clockwise turn moves the top left pixel to the top right and the bottom right one to the
	// bottom left.
	EXPECT_EQ(turned[0][1], small[0][0]);
	EXPECT_EQ(turned[2][0], small[1][2]);

	const Image three = PixelOpsNumbered(3, 3);
	const Image around = three.clipped(-2, -2, 4, 4);
	ASSERT_EQ(around.size(), (Point{ 4, 4 }));
	for (int32 y = 0; y < 4; ++y)
	{
		for (int32 x = 0; x < 4; ++x)
		{
			// Clipping from (-2, -2) shifts the source by two, and positions outside it become
			// transparent black.
			const Color expected = ((x >= 2) && (y >= 2)) ? three[y - 2][x - 2] : Color{ 0, 0, 0, 0 };
			EXPECT_EQ(around[y][x], expected) << x << ", " << y;
		}
	}
	EXPECT_EQ(three.clipped(10, 10, 4, 4), Image(4, 4, Color{ 0, 0, 0, 0 }));
	// A side of 16385 is one over the limit and gives an empty image, as does a negative side.
	EXPECT_TRUE(three.clipped(0, 0, 16385, 1).isEmpty());
	EXPECT_TRUE(three.clipped(0, 0, 1, -1).isEmpty());
	EXPECT_EQ(three.clipped(Rect{ 1, 1, 2, 2 }), three.clipped(Point{ 1, 1 }, Point{ 2, 2 }));
	EXPECT_EQ(three.clipped(Point{ 1, 0 }, 2, 3), three.clipped(1, 0, Point{ 2, 3 }));

	const Image wide = PixelOpsNumbered(5, 2);
	const Image square = wide.squareClipped();
	ASSERT_EQ(square.size(), (Point{ 2, 2 }));
	// The square is taken from the middle: (5 - 2) / 2 = 1 column is dropped on the left.
	EXPECT_EQ(square[0][0], wide[0][1]);
	EXPECT_EQ(square[1][1], wide[1][2]);

	EXPECT_EQ(wide.bordered(0, 0, 0, 0), wide);
	// Negative widths count as 0, so only the second argument, the right side, adds columns: 5 + 2
	// = 7.
	const Image framed = wide.bordered(-5, 2, -1, 0, Color{ 1, 2, 3, 4 });
	ASSERT_EQ(framed.size(), (Point{ 7, 2 }));
	EXPECT_EQ(framed[0][0], wide[0][0]);
	EXPECT_EQ(framed[1][6], (Color{ 1, 2, 3, 4 }));
	EXPECT_EQ(wide.bordered(1)[0][0], (Color{ 255, 255, 255, 255 }));
}

TEST(ImagePixelOps, SquareRotationInPlaceMatchesTheMapping)
{
	// The in-place path works in tiles of 8: sides on both sides of tile multiples, odd and even.
	for (std::size_t n = 1; n <= 41; ++n)
	{
		const Image source = PixelOpsNumbered(n, n);
		Image clockwise = source;
		clockwise.rotate90();
		Image counter = source;
		counter.rotate270();
		for (std::size_t y = 0; y < n; ++y)
		{
			for (std::size_t x = 0; x < n; ++x)
			{
				// For n = 3, the source's top left pixel must appear at row 0, column 2 after the
				// clockwise turn and at row 2, column 0 after the other.
				ASSERT_EQ(clockwise[y][x], source[n - 1 - x][y]) << n << ": " << x << ", " << y;
				ASSERT_EQ(counter[y][x], source[x][n - 1 - y]) << n << ": " << x << ", " << y;
			}
		}
	}
}

TEST(ImagePixelOps, ExtremeArgumentsSaturate)
{
	const Image image = PixelOpsNumbered(6, 4);
	for (const Color pixel : image.brightened(Int32Max))
	{
		// The AND is 255 only if all three channels are 255; likewise the OR below is 0 only if
		// all three are 0.
		EXPECT_EQ(pixel.r & pixel.g & pixel.b, 255);
	}
	for (const Color pixel : image.brightened(Int32Min))
	{
		EXPECT_EQ(pixel.r | pixel.g | pixel.b, 0);
	}
	EXPECT_EQ(image.brightened(Int32Max)[0][3].a, image[0][3].a);

	// Sides that would wrap in 32 bit.
	EXPECT_TRUE(image.bordered(Int32Max).isEmpty());
	EXPECT_TRUE(image.bordered(Int32Max, Int32Max, 0, 0).isEmpty());
	// The image is 4 high, so this would make 16385 rows, while the next line reaches exactly the
	// permitted 16384.
	EXPECT_TRUE(image.bordered(16384 - 3, 0, 0, 0).isEmpty());
	EXPECT_EQ(image.bordered(16384 - 4, 0, 0, 0).height(), 16384);
	EXPECT_EQ(image.bordered(0, 16384 - 6, 0, 0).width(), 16384);

	// The right edge, Int32Max - 1 + 4, does not fit in 32 bits, yet the result must still be a
	// blank image of the requested size.
	EXPECT_EQ(image.clipped(Int32Max - 1, 0, 4, 4), Image(4, 4, Color{ 0, 0, 0, 0 }));
	EXPECT_EQ(image.clipped(Int32Min, 0, 4, 4), Image(4, 4, Color{ 0, 0, 0, 0 }));
	EXPECT_TRUE(image.clipped(0, 0, Int32Min, 4).isEmpty());

	// One block bigger than the image: the whole image becomes its mean.
	Image uniform = image.mosaiced(Int32Max);
	EXPECT_EQ(uniform, Image(6, 4, uniform[0][0]));
	EXPECT_EQ(uniform, image.mosaiced(6, 4));

	// Huge ranges still pick a pixel of the image.
	const Image coordinates = Coordinates(5, 3);
	EXPECT_EQ(coordinates.spreaded(Int32Max).size(), coordinates.size());
	for (const Color pixel : coordinates.spreaded(Int32Max, 1))
	{
		EXPECT_LT(pixel.r, 5);
		EXPECT_LT(pixel.b, 3);
	}

	Image empty;
	EXPECT_TRUE(empty.negate().rotate90().spread(3).mosaic(2).border(4).isEmpty());
	EXPECT_TRUE(empty.squareClipped().isEmpty());
}

TEST(ImagePixelOps, SpreadReplaysTheFixedDraw)
{
	struct Case
	{
		std::size_t w, h;
		int32 rx, ry;
	};
	// The vertical range of 40 exceeds the height of 23, so some offsets pass a whole mirror
	// period of 46 rows.
	for (const Case c : { Case{ 37, 23, 1, 1 }, Case{ 37, 23, 3, 1 }, Case{ 37, 23, 5, 40 }, Case{ 256, 256, 1, 1 },
			 Case{ 256, 256, 3, 1 }, Case{ 256, 256, 5, 40 } })
	{
		const Image source = Coordinates(c.w, c.h);
		const Image result = source.spreaded(c.rx, c.ry);
		ASSERT_EQ(result.size(), source.size());
		// A second call gives the same image, so no random state may carry over between calls.
		EXPECT_EQ(result, source.spreaded(c.rx, c.ry));
		SFMT19937_64 random{ 12345 };
		for (std::size_t y = 0; y < c.h; ++y)
		{
			for (std::size_t x = 0; x < c.w; ++x)
			{
				// The horizontal draw comes before the vertical one, row by row. One draw more or
				// less would shift all the pixels after it.
				const int64 dx = DrawBelow(uint32(2 * c.rx + 1), random);
				const int64 dy = DrawBelow(uint32(2 * c.ry + 1), random);
				const Color got = result[y][x];
				const int64 sx = got.r + 256 * got.g;
				const int64 sy = got.b + 256 * got.a;
				// Within the range under mirrored addressing.
				bool withinX = false, withinY = false;
				// This looser check accepts any offset in range, so its failure means wrong
				// addressing, while a failure of the exact checks alone points to the draw.
				for (int64 d = -c.rx; d <= c.rx; ++d)
				{
					withinX |= (Mirrored(int64(x) + d, c.w) == sx);
				}
				for (int64 d = -c.ry; d <= c.ry; ++d)
				{
					withinY |= (Mirrored(int64(y) + d, c.h) == sy);
				}
				ASSERT_TRUE(withinX && withinY) << x << ", " << y;
				// Subtracting the range centres the draw: for a range of 3, draws 0..6 become
				// offsets -3..3.
				ASSERT_EQ(sx, Mirrored(int64(x) + dx - c.rx, c.w)) << x << ", " << y;
				ASSERT_EQ(sy, Mirrored(int64(y) + dy - c.ry, c.h)) << x << ", " << y;
			}
		}
	}
	// Mirrored edges: one column reads itself from either side.
	const Image column = Coordinates(1, 4);
	for (const Color pixel : column.spreaded(1, 1))
	{
		EXPECT_EQ(pixel.r, 0);
	}
}
