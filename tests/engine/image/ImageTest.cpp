/*
 * Checks that an image keeps its width, height and pixel array in step through construction,
 * copies, moves, swaps, size changes and release. Numbered pixels let the tests follow a pixel by
 * its linear index, and one shared helper compares the reported sides with the length of the
 * array. A side above 16384, or a negative one, must end in a 0 x 0 image. Several tests change
 * one image step after step, so a step relies on the state the one before it left.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <utility>
#include <vector>
#include "engine/image/Image.hpp"
#include "PngTestSupport.hpp"

using namespace vlk;

namespace
{
	constexpr Color C1{ 1, 2, 3, 4 };
	constexpr Color C2{ 200, 100, 50, 25 };

	/// An image whose pixel i is (i, i + 1, i + 2, 255), to follow pixels through size changes.
	Image NumberedImage(std::size_t w, std::size_t h)
	{
		// The channels are cut to 8 bits, so the values repeat after 256 pixels. The largest image
		// made here has 7 x 3 = 21, and its pixels all differ.
		Image image{ w, h };
		for (uint32 i = 0; i < image.num_pixels(); ++i)
		{
			image.data()[i] = Color{ uint8(i), uint8(i + 1), uint8(i + 2), 255 };
		}
		return image;
	}

	// The pixel count is passed apart from the sides because emptiness follows the array: a 0 x 5
	// image is empty and still reports a height of 5.
	void ExpectSize(const Image& image, int32 w, int32 h, std::size_t pixels)
	{
		EXPECT_EQ(image.width(), w);
		EXPECT_EQ(image.height(), h);
		EXPECT_EQ(image.asArray().size(), pixels);
		EXPECT_EQ(image.isEmpty(), (pixels == 0));
		EXPECT_EQ(static_cast<bool>(image), (pixels != 0));
	}
}

TEST(Image, SizeLimitInEveryConstructor)
{
	test::LogCapture log;
	ExpectSize(Image{ 16384, 1 }, 16384, 1, 16384);
	ExpectSize(Image{ 1, 16384, C1 }, 1, 16384, 16384);
	ExpectSize(Image{ Point{ 16384, 2 } }, 16384, 2, 32768);
	EXPECT_TRUE(log.lines().empty());

	struct Case
	{
		// A captureless lambda converts to this plain function pointer, so the image is built only
		// when the loop calls it, after the log was cleared, and its message lands in the right
		// case.
		Image (*make)();
		const char* line;
	};
	// The expected texts show the widths in use. A Point side of -1 is reported as the unsigned
	// 32-bit 4294967295, while a std::size_t keeps all its bits: 2^32 + 5 cut to 32 bits would be
	// 5 and pass as a valid 5 x 5 image.
	const Case rejected[] = {
		{ [] { return Image{ 100000, 100000 }; }, "❌ Image::Image(): Image size 100000x100000 is not supported" },
		{ [] { return Image{ 16385, 1 }; }, "❌ Image::Image(): Image size 16385x1 is not supported" },
		{ [] { return Image{ 1, 16385 }; }, "❌ Image::Image(): Image size 1x16385 is not supported" },
		{ [] { return Image{ 16385, 1, C1 }; }, "❌ Image::Image(): Image size 16385x1 is not supported" },
		{ [] { return Image{ std::size_t(16385) }; }, "❌ Image::Image(): Image size 16385x16385 is not supported" },
		{ [] { return Image{ std::size_t(16385), C1 }; }, "❌ Image::Image(): Image size 16385x16385 is not supported" },
		{ [] { return Image{ Point{ -1, 1 } }; }, "❌ Image::Image(): Image size 4294967295x1 is not supported" },
		{ [] { return Image{ Point{ 1, -1 }, C1 }; }, "❌ Image::Image(): Image size 1x4294967295 is not supported" },
		{ [] { return Image{ Point{ 16385, 3 } }; }, "❌ Image::Image(): Image size 16385x3 is not supported" },
		{ [] { return Image{ std::size_t(-1), 1 }; },
			"❌ Image::Image(): Image size 18446744073709551615x1 is not supported" },
		{ [] { return Image{ (std::size_t{ 1 } << 32) + 5, 5 }; },
			"❌ Image::Image(): Image size 4294967301x5 is not supported" },
	};
	for (const Case& c : rejected)
	{
		log.clear();
		ExpectSize(c.make(), 0, 0, 0);
		// The total is checked besides the failure lines, so a rejected size logs one failure and
		// nothing else.
		ASSERT_EQ(log.lines().size(), 1u) << c.line;
		EXPECT_EQ(log.failLines(), std::vector<std::string>{ c.line });
	}
}

TEST(Image, ConstructorsFillAndReportSizes)
{
	const Image zero{ 3, 2 };
	ExpectSize(zero, 3, 2, 6);
	for (const Color& c : zero)
	{
		EXPECT_EQ(c, Color(0, 0, 0, 0));
	}

	const Image square{ std::size_t(4), C2 };
	ExpectSize(square, 4, 4, 16);
	EXPECT_EQ(square[3][3], C2);
	EXPECT_EQ(square.size(), Point(4, 4));
	EXPECT_EQ(square.stride(), 16u);
	EXPECT_EQ(square.num_pixels(), 16u);
	EXPECT_EQ(square.size_bytes(), 64u);

	const Image wide{ 16384, 3 };
	EXPECT_EQ(wide.stride(), 65536u);
	EXPECT_EQ(wide.size_bytes(), uint64{ 65536 } * 3);

	// No pixels, yet the height is reported.
	const Image tall{ 0, 5 };
	ExpectSize(tall, 0, 5, 0);
}

TEST(Image, PixelAccessIsRowMajor)
{
	Image image = NumberedImage(3, 2);
	EXPECT_EQ(image[1][2], image.data()[5]);
	EXPECT_EQ(image[Point(2, 1)], image.data()[5]);
	image[Point(0, 1)] = C1;
	EXPECT_EQ(image.data()[3], C1);
	EXPECT_EQ(reinterpret_cast<const uint8*>(image.data()) + 12, &image.dataAsUint8()[12]);
	EXPECT_EQ(image.dataAsUint8()[12], 1);
}

TEST(Image, CheckedPixelComparesTheLinearIndexOnly)
{
	// The lookup forms y * width + x and tests only that sum against the pixel count. With a width
	// of 4, (-1, 1) gives 3, the last pixel of row 0, while (-1, 0) gives -1 and (0, 2) gives 8,
	// both outside the 8 pixels.
	Image image = NumberedImage(4, 2);
	// (width, 0) is the first pixel of row 1.
	ASSERT_NE(image.checkedPixel(4, 0), nullptr);
	EXPECT_EQ(image.checkedPixel(4, 0), &image[1][0]);
	EXPECT_EQ(image.checkedPixel(3, 1), &image[1][3]);
	EXPECT_EQ(image.checkedPixel(0, 2), nullptr);
	EXPECT_EQ(image.checkedPixel(8, 0), nullptr);
	EXPECT_EQ(image.checkedPixel(std::size_t(-1), 0), nullptr);

	EXPECT_EQ(image.checkedPixel(Point(4, 0)), &image[1][0]);
	EXPECT_EQ(image.checkedPixel(Point(-1, 1)), &image[0][3]);
	EXPECT_EQ(image.checkedPixel(Point(-1, 0)), nullptr);
	EXPECT_EQ(image.checkedPixel(Point(0, 2)), nullptr);

	const Image& constant = image;
	EXPECT_EQ(constant.checkedPixel(1, 1), &constant[1][1]);
	EXPECT_EQ(Image{}.checkedPixel(0, 0), nullptr);
}

TEST(Image, CopyMoveCloneSwap)
{
	Image a = NumberedImage(3, 2);
	const Image copy = a;
	EXPECT_EQ(copy, a);
	EXPECT_NE(copy.data(), a.data());
	EXPECT_EQ(a.cloned(), a);

	// The move has to reset the sides along with the array; otherwise the source would report 3 x
	// 2 with no pixels behind it.
	Image moved = std::move(a);
	EXPECT_EQ(moved, copy);
	ExpectSize(a, 0, 0, 0);

	Image target{ 1, 1, C1 };
	target = std::move(moved);
	EXPECT_EQ(target, copy);
	ExpectSize(moved, 0, 0, 0);

	Image other{ 0, 5 };
	target.swap(other);
	ExpectSize(target, 0, 5, 0);
	EXPECT_EQ(other, copy);
}

TEST(Image, FillClearReleaseShrink)
{
	Image image{ 4, 3 };
	image.fill(C2);
	for (const Color& c : image)
	{
		EXPECT_EQ(c, C2);
	}

	// clear() keeps the storage, so shrink_to_fit() must follow it to give the memory back;
	// release() does both in one call.
	const std::size_t capacity = image.asArray().capacity();
	image.clear();
	ExpectSize(image, 0, 0, 0);
	EXPECT_EQ(image.asArray().capacity(), capacity);

	image.shrink_to_fit();
	EXPECT_EQ(image.asArray().capacity(), 0u);

	Image released{ 4, 3 };
	released.release();
	ExpectSize(released, 0, 0, 0);
	EXPECT_EQ(released.asArray().capacity(), 0u);

	Image shrunk{ 4, 4 };
	shrunk.resize(2, 2);
	shrunk.shrink_to_fit();
	EXPECT_EQ(shrunk.asArray().capacity(), 4u);
}

TEST(Image, ResizeKeepsTheLinearOrder)
{
	const Image original = NumberedImage(2, 3);
	Image image = original;
	// Both shapes hold 6 pixels, so only the sides change: pixel 2 moves from the start of row 1
	// to the end of row 0.
	image.resize(3, 2);
	ExpectSize(image, 3, 2, 6);
	EXPECT_EQ(image.asArray(), original.asArray());

	image.resize(Point(4, 2));
	ExpectSize(image, 4, 2, 8);
	for (uint32 i = 0; i < 6; ++i)
	{
		EXPECT_EQ(image.data()[i], original.data()[i]);
	}
	EXPECT_EQ(image.data()[6], Color(0, 0, 0, 0));
	EXPECT_EQ(image.data()[7], Color(0, 0, 0, 0));

	image.resize(1, 2);
	ExpectSize(image, 1, 2, 2);
	EXPECT_EQ(image.data()[1], original.data()[1]);

	// Over the limit: cleared, storage kept.
	image.resize(16385, 1);
	ExpectSize(image, 0, 0, 0);
	EXPECT_GT(image.asArray().capacity(), 0u);
	image = original;
	image.resize(Point(1, -1));
	ExpectSize(image, 0, 0, 0);
}

TEST(Image, ResizeWithColourRefillsOnlyAtANewSize)
{
	const Image original = NumberedImage(2, 3);
	Image image = original;
	image.resize(2, 3, C1);
	EXPECT_EQ(image, original);

	// 3 x 2 also holds 6 pixels, so the refill is decided by the sides and not by the pixel count.
	image.resize(3, 2, C1);
	ExpectSize(image, 3, 2, 6);
	for (const Color& c : image)
	{
		EXPECT_EQ(c, C1);
	}

	image.resize(Point(1, 1), C2);
	ExpectSize(image, 1, 1, 1);
	EXPECT_EQ(image.data()[0], C2);

	image.resize(1, 16385, C2);
	ExpectSize(image, 0, 0, 0);
}

TEST(Image, ResizeRows)
{
	const Image original = NumberedImage(3, 2);
	Image image = original;
	image.resizeRows(4, C1);
	ExpectSize(image, 3, 4, 12);
	for (uint32 i = 0; i < 6; ++i)
	{
		EXPECT_EQ(image.data()[i], original.data()[i]);
	}
	for (uint32 i = 6; i < 12; ++i)
	{
		EXPECT_EQ(image.data()[i], C1);
	}

	image.resizeRows(1, C2);
	ExpectSize(image, 3, 1, 3);
	EXPECT_EQ(image.data()[2], original.data()[2]);

	image.resizeRows(1, C2);
	ExpectSize(image, 3, 1, 3);

	image.resizeRows(0, C2);
	ExpectSize(image, 3, 0, 0);

	image = original;
	image.resizeRows(16385, C2);
	ExpectSize(image, 0, 0, 0);

	image = original;
	image.resizeRows(16384, C2);
	ExpectSize(image, 3, 16384, 3 * 16384);
}

TEST(Image, ResizeRowsInStepsKeepsEveryPixelLikeAGrowingAtlas)
{
	// Each step against a plain model of the pixels: growth with and without moving the storage, after a shrink
	// (the storage kept), and one row at a time.
	struct Step
	{
		std::size_t rows;
		Color color;
	};
	// The shrink from 14 rows to 4 can leave old pixels in the kept storage, and the growth to 40
	// must overwrite them with C2.
	const Step steps[] = { { 5, C1 }, { 13, C2 }, { 14, C1 }, { 4, C2 }, { 40, C2 }, { 41, C1 }, { 97, C1 } };
	Image image = NumberedImage(7, 3);
	std::vector<Color> model(image.begin(), image.end());
	for (const Step& step : steps)
	{
		image.resizeRows(step.rows, step.color);
		// std::vector::resize keeps the front and appends copies of the colour, which is the
		// result resizeRows() owes for a width of 7.
		model.resize(step.rows * 7, step.color);
		ExpectSize(image, 7, int32(step.rows), step.rows * 7);
		EXPECT_TRUE(std::equal(image.begin(), image.end(), model.begin(), model.end())) << step.rows << " rows";
	}
}
