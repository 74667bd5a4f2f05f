// The OpenCV-backed operations against OpenCV called directly with the parameters this file derives itself, on
// the same pixels: the results must be byte-identical.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <random>
#include "engine/image/Image.hpp"
#include "engine/image/OpenCVBridge.hpp"

using namespace vlk;

namespace
{
	/// Noise over smooth ramps, with varied alpha, so that every channel of every filter shows.
	Image Picture(const std::size_t w, const std::size_t h, const unsigned seed = 5)
	{
		// A fixed seed, and an engine whose sequence the C++ standard defines, give the same
		// picture on each run and platform.
		std::mt19937 random{ seed };
		Image image{ w, h };
		for (std::size_t y = 0; y < h; ++y)
		{
			for (std::size_t x = 0; x < w; ++x)
			{
				const auto noise = static_cast<int>(random() % 64);
				// Masking with 255 wraps each sum into a byte. One random number serves all four
				// channels, with green taking half of the noise.
				image[y][x] = Color{ uint8((x * 5 + noise) & 255), uint8((y * 7 + noise / 2) & 255),
					uint8((x * y + noise) & 255), uint8((40 + x * 3 + y + noise) & 255) };
			}
		}
		return image;
	}

	/// The image's pixels as an RGBA matrix of its own (a copy, so the engine's call cannot change it).
	cv::Mat Rgba(const Image& image)
	{
		// cv::Mat accepts only a writable pointer, hence the cast. The clone owns its pixels, so
		// nothing is ever written through it.
		return cv::Mat(image.height(), image.width(), CV_8UC4, const_cast<Color*>(image.data())).clone();
	}

	Image FromRgba(const cv::Mat& mat)
	{
		Image image{ static_cast<std::size_t>(mat.cols), static_cast<std::size_t>(mat.rows) };
		cv::Mat(mat.rows, mat.cols, CV_8UC4, image.data()).setTo(0);
		// The target header has the size and type of an RGBA source, so copyTo() writes straight
		// into the image's memory. With another type it would allocate a new buffer and leave the
		// image at the zeros set above.
		mat.copyTo(cv::Mat(mat.rows, mat.cols, CV_8UC4, image.data()));
		return image;
	}

	/// RGB from the grey matrix, alpha from the source.
	Image FromGrey(const cv::Mat& grey, const Image& alpha)
	{
		// Starting from a copy brings the size and the alpha; the loops then overwrite only the
		// three colour channels.
		Image image = alpha;
		for (int y = 0; y < grey.rows; ++y)
		{
			for (int x = 0; x < grey.cols; ++x)
			{
				image[y][x].r = image[y][x].g = image[y][x].b = grey.at<uint8>(y, x);
			}
		}
		return image;
	}

	/// trunc((0.587 g + 0.299 r) + 0.114 b).
	cv::Mat Grey(const Image& image)
	{
		cv::Mat grey(image.height(), image.width(), CV_8UC1);
		for (int y = 0; y < image.height(); ++y)
		{
			for (int x = 0; x < image.width(); ++x)
			{
				const Color c = image[y][x];
				// Computed in double and cut off, not rounded: green 1 alone gives 0.587 and so 0.
				// The order of the additions is kept because a different one can change the last
				// bit, and near a whole number that changes the result.
				grey.at<uint8>(y, x) = static_cast<uint8>(std::trunc((0.587 * c.g + 0.299 * c.r) + 0.114 * c.b));
			}
		}
		return grey;
	}

	cv::Mat Bgr(const Image& image)
	{
		cv::Mat rgba = Rgba(image), bgr;
		// Drops alpha and swaps red and blue; FromBgr() takes alpha back from the source image.
		cv::cvtColor(rgba, bgr, cv::COLOR_RGBA2BGR);
		return bgr;
	}

	Image FromBgr(const cv::Mat& bgr, const Image& alpha)
	{
		Image image = alpha;
		for (int y = 0; y < bgr.rows; ++y)
		{
			for (int x = 0; x < bgr.cols; ++x)
			{
				const cv::Vec3b v = bgr.at<cv::Vec3b>(y, x);
				// OpenCV's order is blue, green, red, so red is at index 2.
				image[y][x].r = v[2];
				image[y][x].g = v[1];
				image[y][x].b = v[0];
			}
		}
		return image;
	}

	// Pairs an engine border with the OpenCV constant it must turn into.
	struct BorderCase
	{
		BorderType type;
		int cv;
	};

	// The last entry is a value without a name of its own; it must behave like Reflect_101.
	const BorderCase Borders[] = { { BorderType::Replicate, cv::BORDER_REPLICATE },
		{ BorderType::Reflect, cv::BORDER_REFLECT }, { BorderType::Reflect_101, cv::BORDER_REFLECT_101 },
		{ static_cast<BorderType>(7), cv::BORDER_REFLECT_101 } };
}

TEST(ImageFilters, BoxAndGaussianBlurPassTheKernelAndBorder)
{
	const Image source = Picture(23, 17);
	struct Radii
	{
		int32 x, y;
	};
	for (const BorderCase border : Borders)
	{
		// The unequal pairs would expose swapped radii, which 1 and 1 cannot.
		for (const Radii k : { Radii{ 1, 1 }, Radii{ 2, 5 }, Radii{ 5, 2 } })
		{
			cv::Mat box, gauss;
			// A radius of k covers 2k + 1 pixels: 2 and 5 give a kernel 5 wide and 11 high.
			const cv::Size ksize(2 * k.x + 1, 2 * k.y + 1);
			cv::blur(Rgba(source), box, ksize, cv::Point(-1, -1), border.cv);
			// A sigma of 0 makes OpenCV derive it from the kernel size.
			cv::GaussianBlur(Rgba(source), gauss, ksize, 0.0, 0.0, border.cv);
			Image inPlace = source;
			inPlace.blur(k.x, k.y, border.type);
			EXPECT_EQ(inPlace, FromRgba(box)) << int(border.type) << " " << k.x << "," << k.y;
			EXPECT_EQ(source.blurred(k.x, k.y, border.type), FromRgba(box));
			inPlace = source;
			inPlace.gaussianBlur(k.x, k.y, border.type);
			EXPECT_EQ(inPlace, FromRgba(gauss)) << int(border.type) << " " << k.x << "," << k.y;
			EXPECT_EQ(source.gaussianBlurred(k.x, k.y, border.type), FromRgba(gauss));
		}
	}
	cv::Mat box;
	cv::blur(Rgba(source), box, cv::Size(5, 5), cv::Point(-1, -1), cv::BORDER_REFLECT_101);
	// One radius serves both directions, so 2 means 5 x 5, and the border left out is Reflect_101.
	EXPECT_EQ(source.blurred(2), FromRgba(box));
	// All four channels are smoothed.
	EXPECT_NE(source.blurred(1)[5][5].a, source[5][5].a);
	// Radii of 0 or below change nothing.
	EXPECT_EQ(source.blurred(0), source);
	EXPECT_EQ(source.gaussianBlurred(-1), source);
	// A zero in one direction is enough to skip the blur, although the other radius is 3.
	EXPECT_EQ(source.blurred(3, 0), source);
}

TEST(ImageFilters, MedianBilateralAndMorphology)
{
	const Image source = Picture(21, 19);
	struct Median
	{
		int32 k;
		int cvSize;
	};
	// The aperture must be odd, so 4 is raised to 5 while odd sizes pass unchanged.
	for (const Median m : { Median{ 3, 3 }, Median{ 4, 5 }, Median{ 5, 5 }, Median{ 9, 9 } })
	{
		cv::Mat expected;
		cv::medianBlur(Rgba(source), expected, m.cvSize);
		Image inPlace = source;
		inPlace.medianBlur(m.k);
		EXPECT_EQ(inPlace, FromRgba(expected)) << m.k;
		EXPECT_EQ(source.medianBlurred(m.k), FromRgba(expected)) << m.k;
	}
	EXPECT_EQ(source.medianBlurred(0), source);
	// All four channels: alpha is filtered too.
	bool alphaChanged = false;
	const Image median = source.medianBlurred(5);
	for (std::size_t i = 0; i < source.asArray().size(); ++i)
	{
		alphaChanged |= (median.asArray()[i].a != source.asArray()[i].a);
	}
	EXPECT_TRUE(alphaChanged);

	for (const BorderCase border : Borders)
	{
		cv::Mat expected;
		// OpenCV's bilateral filter takes one or three channels but not four, so alpha stays out
		// of it and comes from the source.
		cv::bilateralFilter(Bgr(source), expected, 9, 75.0, 75.0, border.cv);
		EXPECT_EQ(source.bilateralFiltered(9, 75.0, 75.0, border.type), FromBgr(expected, source));
	}

	for (const int32 iterations : { 1, 3 })
	{
		cv::Mat dilated, eroded;
		// An empty kernel means a 3 x 3 square. With the default border value, pixels outside the
		// image never affect the result.
		cv::dilate(Rgba(source), dilated, cv::Mat(), cv::Point(-1, -1), iterations, cv::BORDER_CONSTANT,
			cv::morphologyDefaultBorderValue());
		cv::erode(Rgba(source), eroded, cv::Mat(), cv::Point(-1, -1), iterations, cv::BORDER_CONSTANT,
			cv::morphologyDefaultBorderValue());
		Image inPlace = source;
		// The in-place form returns the image, so its result can be compared directly.
		EXPECT_EQ(inPlace.dilate(iterations), FromRgba(dilated)) << iterations;
		EXPECT_EQ(source.dilated(iterations), FromRgba(dilated)) << iterations;
		inPlace = source;
		EXPECT_EQ(inPlace.erode(iterations), FromRgba(eroded)) << iterations;
		EXPECT_EQ(source.eroded(iterations), FromRgba(eroded)) << iterations;
	}
	EXPECT_NE(source.dilated()[4][4].a, source[4][4].a);
	EXPECT_EQ(source.dilated(0), source);
	EXPECT_EQ(source.eroded(-2), source);
}

TEST(ImageFilters, ThresholdsAndFloodFillKeepAlpha)
{
	const Image source = Picture(33, 27);
	for (const bool invert : { false, true })
	{
		cv::Mat grey = Grey(source);
		// With the Otsu flag OpenCV works out the threshold itself and ignores the 0 passed here.
		cv::threshold(grey, grey, 0.0, 255.0, (invert ? cv::THRESH_BINARY_INV : cv::THRESH_BINARY) | cv::THRESH_OTSU);
		const Image otsu = source.thresholded_Otsu(InvertColor{ invert });
		EXPECT_EQ(otsu, FromGrey(grey, source)) << invert;

		for (const auto method : { AdaptiveThresholdMethod::Mean, AdaptiveThresholdMethod::Gaussian })
		{
			for (const int32 block : { 3, 6, 11 })
			{
				cv::Mat adaptive = Grey(source);
				// The block size must be odd: 3 and 11 stay, 6 becomes 7.
				cv::adaptiveThreshold(adaptive, adaptive, 255.0,
					(method == AdaptiveThresholdMethod::Mean) ? cv::ADAPTIVE_THRESH_MEAN_C
															  : cv::ADAPTIVE_THRESH_GAUSSIAN_C,
					invert ? cv::THRESH_BINARY_INV : cv::THRESH_BINARY, (block % 2) ? block : (block + 1), 2.5);
				EXPECT_EQ(
					source.adaptiveThresholded(method, block, 2.5, InvertColor{ invert }), FromGrey(adaptive, source))
					<< int(method) << " " << block;
			}
		}
	}
	// OpenCV refuses a block of 1 (0 made odd); the image is left as it was.
	Image refused = source;
	EXPECT_THROW(refused.adaptiveThreshold(AdaptiveThresholdMethod::Mean, 0, 0.0), cv::Exception);
	// The exception must come before any pixel is written back.
	EXPECT_EQ(refused, source);

	struct Fill
	{
		FloodFillConnectivity connectivity;
		double lo, up;
	};
	const Color colour{ 10, 200, 30, 99 };
	for (const Fill f : { Fill{ FloodFillConnectivity::Value4, 0, 0 }, Fill{ FloodFillConnectivity::Value8, 0, 0 },
			 Fill{ FloodFillConnectivity::Value4, 10, 20 }, Fill{ FloodFillConnectivity::Value8, 10, 20 } })
	{
		cv::Mat bgr = Bgr(source);
		// With the fixed range each pixel is compared with the seed, not with its neighbour: for
		// 10 and 20, a seed channel of 100 accepts 90 to 120. The colour is given as blue, green,
		// red.
		cv::floodFill(bgr, cv::Point(7, 9), cv::Scalar(colour.b, colour.g, colour.r, 0), nullptr, cv::Scalar::all(f.lo),
			cv::Scalar::all(f.up), static_cast<int>(f.connectivity) | cv::FLOODFILL_FIXED_RANGE | (255 << 8));
		const Image filled = source.floodFilled(Point{ 7, 9 }, colour, f.connectivity, f.lo, f.up);
		EXPECT_EQ(filled, FromBgr(bgr, source)) << int(f.connectivity) << " " << f.lo;
		// The fill colour's alpha of 99 is not written. The point is x = 7, y = 9, hence row 9 and
		// column 7.
		EXPECT_EQ(filled[9][7].a, source[9][7].a);
	}
	// A seed outside the image, here one column before the first and then one past the last, fills
	// nothing and does not throw.
	EXPECT_EQ(source.floodFilled(Point{ -1, 0 }, colour), source);
	EXPECT_EQ(source.floodFilled(Point{ source.width(), 0 }, colour), source);
	Image negative = source;
	// OpenCV rejects a negative difference by throwing, and the image must come through unchanged.
	EXPECT_THROW(negative.floodFill(Point{ 1, 1 }, colour, FloodFillConnectivity::Value4, -1.0), cv::Exception);
	EXPECT_EQ(negative, source);
}

TEST(ImageFilters, BridgeViewsCopiesAndWaysBack)
{
	// Every value of every channel: r = x, g = y, b = (7x + 13y) mod 256, a = (x + y) mod 256.
	Image all{ 256, 256 };
	for (int y = 0; y < 256; ++y)
	{
		for (int x = 0; x < 256; ++x)
		{
			all[y][x] = Color{ uint8(x), uint8(y), uint8((7 * x + 13 * y) & 255), uint8((x + y) & 255) };
		}
	}
	const cv::Mat grey = detail::ToGrayScaleMat(all);
	ASSERT_EQ(grey.type(), CV_8UC1);
	// The comparison marks differing pixels with 255, so a count of 0 means that all 65536 agree.
	EXPECT_EQ(cv::countNonZero(grey != Grey(all)), 0);

	cv::Mat view = detail::ToMatView(all);
	EXPECT_EQ(view.type(), CV_8UC4);
	// The same address shows that the view shares the image's memory; it is valid only as long as
	// the image keeps that buffer.
	EXPECT_EQ(view.data, all.dataAsUint8());
	EXPECT_EQ(view.step[0], all.stride());

	const cv::Mat_<cv::Vec3b> bgr = detail::ToBGRMat(all);
	EXPECT_EQ(bgr(3, 200), (cv::Vec3b{ all[3][200].b, all[3][200].g, all[3][200].r }));
	// Even without pixels the matrix keeps its three-channel type.
	EXPECT_EQ(detail::ToBGRMat(Image{}).type(), CV_8UC3);
	EXPECT_TRUE(detail::ToGrayScaleMat(Image{}).empty());

	// Each pixel a 2 x 2 block; strictly greater than the threshold.
	const cv::Mat_<uint8> mask = detail::ToContourMask(all, 3, 100);
	ASSERT_EQ(mask.size(), cv::Size(512, 512));
	// In row 0 red and alpha both equal x. Pixel 100 is not above 100, so mask columns 200 and 201
	// stay 0; pixel 101 is, so columns 202 and 203 become 255.
	EXPECT_EQ(mask(0, 200), 0);
	EXPECT_EQ(mask(1, 201), 0);
	EXPECT_EQ(mask(0, 202), 255);
	EXPECT_EQ(mask(1, 203), 255);

	// Back: the image takes the matrix's size first; alpha set or kept as asked.
	Image target = Picture(3, 2);
	const Image before = target;
	// OpenCV takes rows before columns, so 2 and 3 match the 3 x 2 image.
	detail::FromGrayScaleMat(cv::Mat_<uint8>(2, 3, uint8(77)), target, detail::OverwriteAlpha::No);
	EXPECT_EQ(target[1][2], (Color{ 77, 77, 77, before[1][2].a }));
	// Four rows of five pixels turn the image into 5 x 4, and blue, green, red 1, 2, 3 arrive as
	// red 3, green 2, blue 1.
	detail::FromBGRMat(cv::Mat_<cv::Vec3b>(4, 5, cv::Vec3b{ 1, 2, 3 }), target, detail::OverwriteAlpha::Yes);
	ASSERT_EQ(target.size(), (Point{ 5, 4 }));
	EXPECT_EQ(target[3][4], (Color{ 3, 2, 1, 255 }));
	// A matrix that is not continuous comes back row by row.
	cv::Mat_<cv::Vec4b> wide(3, 8, cv::Vec4b{ 9, 8, 7, 6 });
	wide(1, 2) = cv::Vec4b{ 1, 2, 3, 4 };
	// The rectangle starts at column 1, so column 2 of the wide matrix becomes column 1. Its rows
	// are 4 pixels long but lie 8 apart, and one block copy would bring in pixels from outside it.
	detail::FromRGBAMat(wide(cv::Rect(1, 0, 4, 3)), target);
	ASSERT_EQ(target.size(), (Point{ 4, 3 }));
	EXPECT_EQ(target[1][1], (Color{ 1, 2, 3, 4 }));
	EXPECT_EQ(target[2][3], (Color{ 9, 8, 7, 6 }));
}
