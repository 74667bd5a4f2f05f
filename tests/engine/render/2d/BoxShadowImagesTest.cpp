/*
 * Checks the embedded box-shadow textures, square PNGs with sides from 256 down to 8, pixel by
 * pixel. Decode fetches one image and expands it to RGBA through libpng's simplified API, and the
 * tests check each image's shape, the largest one's alpha profile and the agreement of
 * neighbouring sizes. A failed decode leaves the side at 0, so the tests compare sides before they
 * read pixels.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>
#include "engine/fs/EmbeddedFiles.hpp"

using namespace vlk;

namespace
{
	struct DecodedImage
	{
		int side = 0;
		std::vector<unsigned char> rgba;

		// Rows are packed top to bottom without a bounds check: with side 8, (1, 2) reads byte (2
		// * 8 + 1) * 4 + 3 = 71.
		int alpha(int x, int y) const { return rgba[(size_t(y) * side + x) * 4 + 3]; }
	};

	DecodedImage Decode(int side)
	{
		DecodedImage out;
		std::u32string path = U"/engine/texture/box-shadow/";
		for (char c : std::to_string(side))
		{
			path.push_back(char32_t(c));
		}
		path += U".png";
		const auto bytes = detail::FindEmbeddedFile(path);
		if (not bytes)
		{
			ADD_FAILURE() << "not embedded: " << side << ".png";
			return out;
		}
		png_image image{};
		image.version = PNG_IMAGE_VERSION;
		if (not png_image_begin_read_from_memory(&image, bytes->data(), bytes->size()))
		{
			ADD_FAILURE() << "not a PNG: " << side << ".png";
			return out;
		}
		EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, PNG_FORMAT_FLAG_ALPHA);
		EXPECT_EQ(image.width, unsigned(side));
		EXPECT_EQ(image.height, unsigned(side));
		// Must be set between the two read calls: the begin call stored the file's own format
		// here, and both PNG_IMAGE_SIZE and the finishing conversion follow this field.
		image.format = PNG_FORMAT_RGBA;
		out.rgba.resize(PNG_IMAGE_SIZE(image));
		if (not png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr))
		{
			ADD_FAILURE() << image.message;
			out.rgba.clear();
			return out;
		}
		// Set last, so a nonzero side means that every pixel was decoded.
		out.side = int(image.width);
		return out;
	}

	constexpr int Sides[] = { 256, 128, 64, 32, 16, 8 };
}

TEST(BoxShadowImages, WhiteSymmetricAndFallingFromTheCentre)
{
	for (const int side : Sides)
	{
		const DecodedImage img = Decode(side);
		ASSERT_EQ(img.side, side);
		int asymmetric = 0;
		int notWhite = 0;
		int maxAlpha = 0;
		for (int y = 0; y < side; ++y)
		{
			for (int x = 0; x < side; ++x)
			{
				const unsigned char* p = &img.rgba[(size_t(y) * side + x) * 4];
				notWhite += (p[0] != 255 || p[1] != 255 || p[2] != 255);
				const int a = img.alpha(x, y);
				maxAlpha = std::max(maxAlpha, a);
				// Mirroring in x, in y and across the diagonal together cover all symmetries of
				// the square, so the single half row walked below stands for all four directions.
				asymmetric +=
					(a != img.alpha(side - 1 - x, y)) + (a != img.alpha(x, side - 1 - y)) + (a != img.alpha(y, x));
			}
		}
		EXPECT_EQ(notWhite, 0) << side;
		EXPECT_EQ(asymmetric, 0) << side;
		EXPECT_EQ(img.alpha(0, 0), 0) << side;
		EXPECT_EQ(img.alpha(side - 1, side - 1), 0) << side;
		// The four centre pixels are the most opaque ones.
		EXPECT_EQ(img.alpha(side / 2, side / 2), maxAlpha) << side;
		EXPECT_GT(img.alpha(side / 2, side / 2), 128) << side;
		for (int x = side / 2; x + 1 < side; ++x)
		{
			EXPECT_GE(img.alpha(x, side / 2), img.alpha(x + 1, side / 2)) << side << " at " << x;
		}
	}
}

TEST(BoxShadowImages, ProfileOfTheLargestImage)
{
	const int expected[] = { 255, 228, 202, 176, 152, 129, 108, 89, 72, 56, 43, 32, 23, 15, 9, 4 };
	const DecodedImage img = Decode(256);
	ASSERT_EQ(img.side, 256);
	for (int k = 0; k < 16; ++k)
	{
		// Samples every 8 pixels from the centre to the right; the last, k = 15, is x = 248.
		EXPECT_NEAR(img.alpha(128 + 8 * k, 128), expected[k], 4) << "k = " << k;
	}
}

TEST(BoxShadowImages, EachLevelIsCloseToTheHalvedLargerOne)
{
	for (size_t level = 1; level < std::size(Sides); ++level)
	{
		const DecodedImage big = Decode(Sides[level - 1]);
		const DecodedImage small = Decode(Sides[level]);
		ASSERT_EQ(small.side * 2, big.side);
		int worst = 0;
		for (int y = 0; y < small.side; ++y)
		{
			for (int x = 0; x < small.side; ++x)
			{
				const double avg = (big.alpha(2 * x, 2 * y) + big.alpha(2 * x + 1, 2 * y) +
									   big.alpha(2 * x, 2 * y + 1) + big.alpha(2 * x + 1, 2 * y + 1)) /
					4.0;
				// The difference is rounded before the limit applies, so 4.4 passes as 4 and 4.5
				// fails as 5.
				worst = std::max(worst, int(std::lround(std::abs(avg - small.alpha(x, y)))));
			}
		}
		EXPECT_LE(worst, 4) << "side " << small.side;
	}
}
