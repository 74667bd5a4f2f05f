// Every in-place operation against its copy form: the copy leaves the source as it was and equals the in-place
// form applied to a copy, on a picture and on the empty image.
#include <gtest/gtest.h>
#include <functional>
#include <random>
#include "engine/image/Image.hpp"

using namespace vlk;

namespace
{
	// One table row: the call's text for failure messages, the operation that changes its
	// argument, and the one that returns a new image from a const source.
	struct Pair
	{
		const char* name;
		std::function<void(Image&)> inPlace;
		std::function<Image(const Image&)> copy;
	};

// Builds a row from two calls written without their object. The commas inside a call do not split
// the macro arguments, because the call's own parentheses enclose them; braces alone would not
// protect them. The # operator turns the in-place call into the row's name.
#define VELKOR_PAIR(inPlaceCall, copyCall) \
	Pair \
	{ \
#inPlaceCall, [](Image & image) { image.inPlaceCall; }, [](const Image& image) { return image.copyCall; } \
	}

	// A new row needs equivalent arguments on both sides, and they must alter the 19 x 13 picture,
	// since the test rejects a copy equal to its source. Both calls must also accept an empty
	// image.
	const Pair Pairs[] = {
		VELKOR_PAIR(negate(), negated()),
		VELKOR_PAIR(grayscale(), grayscaled()),
		VELKOR_PAIR(sepia(), sepiaed()),
		VELKOR_PAIR(posterize(3), posterized(3)),
		VELKOR_PAIR(brighten(-40), brightened(-40)),
		VELKOR_PAIR(gammaCorrect(2.2), gammaCorrected(2.2)),
		VELKOR_PAIR(threshold(100, InvertColor::Yes), thresholded(100, InvertColor::Yes)),
		VELKOR_PAIR(mirror(), mirrored()),
		VELKOR_PAIR(flip(), flipped()),
		VELKOR_PAIR(rotate90(), rotated90()),
		VELKOR_PAIR(rotate180(), rotated180()),
		VELKOR_PAIR(rotate270(), rotated270()),
		VELKOR_PAIR(mosaic(3), mosaiced(3)),
		VELKOR_PAIR(mosaic(2, 5), mosaiced(2, 5)),
		VELKOR_PAIR(spread(2), spreaded(2)),
		VELKOR_PAIR(spread(1, 3), spreaded(1, 3)),
		VELKOR_PAIR(border(2, Color{ 1, 2, 3, 4 }), bordered(2, Color{ 1, 2, 3, 4 })),
		VELKOR_PAIR(border(1, 0, 3, 2), bordered(1, 0, 3, 2)),
		VELKOR_PAIR(blur(1), blurred(1)),
		VELKOR_PAIR(blur(2, 1, BorderType::Replicate), blurred(2, 1, BorderType::Replicate)),
		VELKOR_PAIR(gaussianBlur(2), gaussianBlurred(2)),
		VELKOR_PAIR(gaussianBlur(1, 3, BorderType::Reflect), gaussianBlurred(1, 3, BorderType::Reflect)),
		VELKOR_PAIR(medianBlur(4), medianBlurred(4)),
		VELKOR_PAIR(bilateralFilter(5, 50.0, 50.0), bilateralFiltered(5, 50.0, 50.0)),
		VELKOR_PAIR(dilate(2), dilated(2)),
		VELKOR_PAIR(erode(), eroded()),
		VELKOR_PAIR(threshold_Otsu(), thresholded_Otsu()),
		VELKOR_PAIR(adaptiveThreshold(AdaptiveThresholdMethod::Gaussian, 5, 1.0),
			adaptiveThresholded(AdaptiveThresholdMethod::Gaussian, 5, 1.0)),
		VELKOR_PAIR(floodFill(Point{ 3, 3 }, Color{ 9, 9, 9 }, FloodFillConnectivity::Value8, 30, 30),
			floodFilled(Point{ 3, 3 }, Color{ 9, 9, 9 }, FloodFillConnectivity::Value8, 30, 30)),
		VELKOR_PAIR(scale(7, 30), scaled(7, 30)),
		VELKOR_PAIR(scale(Point{ 40, 9 }, InterpolationAlgorithm::Cubic),
			scaled(Point{ 40, 9 }, InterpolationAlgorithm::Cubic)),
		VELKOR_PAIR(scale(0.5), scaled(0.5)),
		VELKOR_PAIR(fit(10, 10), fitted(10, 10)),
		VELKOR_PAIR(fit(Point{ 10, 50 }, AllowScaleUp::No), fitted(Point{ 10, 50 }, AllowScaleUp::No)),
	};
#undef VELKOR_PAIR

	Image PairPicture()
	{
		std::mt19937 random{ 17 };
		// The sides differ, so a quarter turn changes the size as well as the pixels.
		Image image{ 19, 13 };
		for (Color& pixel : image)
		{
			// Braces fix the order of the four draws from left to right, so the seeded picture is
			// the same with any compiler.
			pixel = Color{ uint8(random()), uint8(random()), uint8(random()), uint8(random()) };
		}
		return image;
	}
}

TEST(ImagePairs, CopyFormsEqualTheInPlaceFormsOnACopy)
{
	const Image source = PairPicture();
	for (const Pair& pair : Pairs)
	{
		const Image before = source;
		const Image copied = pair.copy(source);
		// The source is shared by all rows, so a copy form that wrote to it would also falsify the
		// rows that follow.
		EXPECT_EQ(source, before) << pair.name;
		Image inPlace = source;
		pair.inPlace(inPlace);
		EXPECT_EQ(copied, inPlace) << pair.name;
		// Every sample argument changes this picture, so the comparison above is not between two untouched copies.
		EXPECT_NE(copied, source) << pair.name;

		// On an empty image both forms have to return normally and leave the result empty,
		// whatever sizes, points or kernels they are given.
		const Image empty;
		EXPECT_TRUE(pair.copy(empty).isEmpty()) << pair.name;
		Image emptyInPlace;
		pair.inPlace(emptyInPlace);
		EXPECT_TRUE(emptyInPlace.isEmpty()) << pair.name;
	}
}
