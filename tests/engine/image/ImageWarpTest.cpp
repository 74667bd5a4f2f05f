// Resampling and warps against OpenCV called directly with the sizes and matrices this file derives itself.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <numbers>
#include <opencv2/imgproc.hpp>
#include <random>
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/image/Image.hpp"

using namespace vlk;

namespace
{
	// A gradient with noise, different in each channel, so that a wrong interpolation, a shift or
	// swapped channels change the result. The seed is fixed and the standard defines the output of
	// std::mt19937, so the picture is the same in each run. Sums past 255 wrap: at x = 99 with
	// noise 31 the red is 922 & 255 = 154.
	Image WarpPicture(const std::size_t w, const std::size_t h)
	{
		std::mt19937 random{ 3 };
		Image image{ w, h };
		for (std::size_t y = 0; y < h; ++y)
		{
			for (std::size_t x = 0; x < w; ++x)
			{
				const auto noise = static_cast<int>(random() % 32);
				image[y][x] = Color{ uint8((x * 9 + noise) & 255), uint8((y * 4 + noise) & 255),
					uint8((x ^ y) * 3 & 255), uint8((90 + x * 2 + noise) & 255) };
			}
		}
		return image;
	}

	cv::Mat WarpRgba(const Image& image)
	{
		// The inner cv::Mat only points at the image's pixels, and its constructor wants a mutable
		// pointer, hence the cast. clone() makes a copy that owns its memory, so OpenCV never
		// writes to the source and the result may outlive it.
		return cv::Mat(image.height(), image.width(), CV_8UC4, const_cast<Color*>(image.data())).clone();
	}

	Image WarpFromRgba(const cv::Mat& mat)
	{
		Image image{ static_cast<std::size_t>(mat.cols), static_cast<std::size_t>(mat.rows) };
		// copyTo() allocates only when the target's size or type differs. This header matches
		// both, so the pixels go straight into the image's own storage.
		mat.copyTo(cv::Mat(mat.rows, mat.cols, CV_8UC4, image.data()));
		return image;
	}

	Image Resized(const Image& image, const int w, const int h, const int interpolation)
	{
		cv::Mat out;
		cv::resize(WarpRgba(image), out, cv::Size(w, h), 0.0, 0.0, interpolation);
		return WarpFromRgba(out);
	}

	/// The warp of the full extent (0, 0)-(W, H): the bounding box in single precision, its size rounded up, the
	/// matrix shifted to start there.
	Image Warped(const Image& image, const float m11, const float m12, const float m21, const float m22,
		const float m31, const float m32, const Color border)
	{
		// The arrays hold the mapped corners (0, 0), (W, 0), (W, H) and (0, H). For the shear test
		// on 31 x 20 the x values are 3, 34, 24 and -7, a width of 41; the y values run from -7 to
		// 24.75, and 31.75 is rounded up to a height of 32.
		const float w = float(image.width()), h = float(image.height());
		const float xs[4] = { m31, w * m11 + m31, w * m11 + h * m21 + m31, h * m21 + m31 };
		const float ys[4] = { m32, w * m12 + m32, w * m12 + h * m22 + m32, h * m22 + m32 };
		const float x0 = *std::min_element(xs, xs + 4), x1 = *std::max_element(xs, xs + 4);
		const float y0 = *std::min_element(ys, ys + 4), y1 = *std::max_element(ys, ys + 4);
		const cv::Size size(int(std::ceil(x1 - x0)), int(std::ceil(y1 - y0)));
		// OpenCV wants the coefficients of x' in the first row and of y' in the second, so m21
		// stands beside m11. It is the forward matrix: warpAffine() inverts it itself unless told
		// that it is inverted already.
		const cv::Mat m = (cv::Mat_<float>(2, 3) << m11, m21, m31 - x0, m12, m22, m32 - y0);
		cv::Mat out;
		cv::warpAffine(WarpRgba(image), out, m, size, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
			cv::Scalar(border.r, border.g, border.b, border.a));
		return WarpFromRgba(out);
	}
}

TEST(ImageWarp, ScaleClampsAndPicksTheInterpolation)
{
	const Image ten = WarpPicture(10, 10);
	EXPECT_EQ(ten.scaled(0, 0).size(), (Point{ 1, 1 }));
	EXPECT_EQ(ten.scaled(20000, 5).size(), (Point{ 16384, 5 }));
	EXPECT_EQ(ten.scaled(10, 10), ten);
	EXPECT_EQ(ten.scaled(10, 10, InterpolationAlgorithm::Nearest), ten);
	EXPECT_EQ(ten.scaled(-5, std::numeric_limits<int32>::max()).size(), (Point{ 1, 16384 }));

	const Image source = WarpPicture(100, 100);
	// 40 is not above 100 / 2: Area. 60 x 60 is: Lanczos.
	EXPECT_EQ(source.scaled(40, 200), Resized(source, 40, 200, cv::INTER_AREA));
	EXPECT_EQ(source.scaled(60, 60), Resized(source, 60, 60, cv::INTER_LANCZOS4));
	EXPECT_EQ(source.scaled(51, 51), Resized(source, 51, 51, cv::INTER_LANCZOS4));
	// One side at or below half is enough for Area: 50 is not above 50, although 51 is. At 51 x 51
	// both sides are above, and Lanczos is chosen.
	EXPECT_EQ(source.scaled(50, 51), Resized(source, 50, 51, cv::INTER_AREA));
	EXPECT_EQ(source.scaled(230, 170), Resized(source, 230, 170, cv::INTER_LANCZOS4));
	struct Pick
	{
		InterpolationAlgorithm algorithm;
		int cv;
	};
	for (const Pick pick : { Pick{ InterpolationAlgorithm::Nearest, cv::INTER_NEAREST },
			 Pick{ InterpolationAlgorithm::Linear, cv::INTER_LINEAR },
			 Pick{ InterpolationAlgorithm::Cubic, cv::INTER_CUBIC },
			 Pick{ InterpolationAlgorithm::Area, cv::INTER_AREA },
			 Pick{ InterpolationAlgorithm::Lanczos, cv::INTER_LANCZOS4 } })
	{
		Image inPlace = source;
		EXPECT_EQ(inPlace.scale(37, 140, pick.algorithm), Resized(source, 37, 140, pick.cv)) << int(pick.algorithm);
		EXPECT_EQ(source.scaled(Point{ 37, 140 }, pick.algorithm), Resized(source, 37, 140, pick.cv));
	}
	EXPECT_EQ(source.scaled(0.25), Resized(source, 25, 25, cv::INTER_AREA));
	EXPECT_EQ(source.scaled(1.5), Resized(source, 150, 150, cv::INTER_LANCZOS4));
	// A factor that is not a number leaves the picture as it is, while a negative one is clamped
	// like any small size, to one pixel a side.
	EXPECT_EQ(source.scaled(std::numeric_limits<double>::quiet_NaN()), source);
	EXPECT_EQ(source.scaled(-3.0).size(), (Point{ 1, 1 }));
	EXPECT_TRUE(Image{}.scaled(5, 5).isEmpty());
}

TEST(ImageWarp, FitKeepsTheAspect)
{
	const Image source = WarpPicture(100, 40);
	// 50 is not above 100 / 2: Area.
	EXPECT_EQ(source.fitted(50, 50), Resized(source, 50, 20, cv::INTER_AREA));
	EXPECT_EQ(source.fitted(500, 500, AllowScaleUp::No), source);
	EXPECT_EQ(source.fitted(500, 500).size(), (Point{ 500, 200 }));
	// The smaller of the two ratios decides: 1000 / 100 = 10 and 10 / 40 = 0.25 give 25 x 10. In
	// the 1 x 1 case below, 0.01 would make the height 0.4, and it is held at one pixel.
	EXPECT_EQ(source.fitted(Point{ 1000, 10 }).size(), (Point{ 25, 10 }));
	EXPECT_EQ(source.fitted(1, 1).size(), (Point{ 1, 1 }));
	Image inPlace = source;
	EXPECT_EQ(inPlace.fit(50, 50), source.fitted(50, 50));
}

TEST(ImageWarp, AffineAndPerspectiveMatchOpenCV)
{
	const Image source = WarpPicture(31, 20);
	EXPECT_EQ(source.rotated(0.0), source);

	// The images are compared exactly, so the angle becomes a float before the sine and cosine are
	// taken; results in double precision could round to other matrix entries.
	const float a = static_cast<float>(std::numbers::pi / 6);
	const float s = std::sin(a), c = std::cos(a), cx = 31 * 0.5f, cy = 20 * 0.5f;
	const Color border{ 10, 20, 30, 40 };
	// The last two matrix entries keep the centre (15.5, 10) in place: x' there is cx * c - cy * s
	// + cx - cx * c + cy * s = cx.
	EXPECT_EQ(source.rotated(std::numbers::pi / 6, border),
		Warped(source, c, s, -s, c, cx - cx * c + cy * s, cy - cx * s - cy * c, border));
	// Only the sizes are compared, so the shift can be zero: it moves the bounding box without
	// changing its extent.
	EXPECT_EQ(source.rotated(-2.0).size(),
		Warped(source, std::cos(-2.0f), std::sin(-2.0f), -std::sin(-2.0f), std::cos(-2.0f), 0, 0, Color{ 0, 0 })
			.size());

	const Mat3x2 shear{ 1.0f, 0.25f, -0.5f, 1.2f, 3.0f, -7.0f };
	EXPECT_EQ(source.warpAffine(shear), Warped(source, 1.0f, 0.25f, -0.5f, 1.2f, 3.0f, -7.0f, Color{ 0, 0 }));

	const Quad trapezoid{ Vec2{ 10, 5 }, Vec2{ 50, 5 }, Vec2{ 60.5, 40 }, Vec2{ 2, 40 } };
	const cv::Point2f from[4] = { { 0, 0 }, { 31, 0 }, { 31, 20 }, { 0, 20 } };
	// These are the trapezoid's corners less the top left of its bounds, (2, 5). The bounds are
	// 58.5 wide and 35 high, which rounds up to the 59 x 35 output.
	const cv::Point2f to[4] = { { 8, 0 }, { 48, 0 }, { 58.5f, 35 }, { 0, 35 } };
	cv::Mat out;
	cv::warpPerspective(WarpRgba(source), out, cv::getPerspectiveTransform(from, to, cv::DECOMP_LU), cv::Size(59, 35),
		cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(1, 2, 3, 4));
	EXPECT_EQ(source.warpPerspective(trapezoid, Color{ 1, 2, 3, 4 }), WarpFromRgba(out));

	// Nothing to draw, undefined sizes, or past the limit: the empty image, without asking OpenCV.
	const double nan = std::numeric_limits<double>::quiet_NaN();
	// All four corners land on (5, 5), so the box has no extent.
	EXPECT_TRUE(source.warpAffine(Mat3x2{ 0, 0, 0, 0, 5, 5 }).isEmpty());
	EXPECT_TRUE(source.rotated(nan).isEmpty());
	EXPECT_TRUE(source.rotated(std::numeric_limits<double>::infinity()).isEmpty());
	EXPECT_TRUE(source.warpAffine(Mat3x2{ float(nan), 0, 0, 1, 0, 0 }).isEmpty());
	EXPECT_TRUE(source.warpAffine(Mat3x2{ 1, 0, 0, 1e30f, 0, 0 }).isEmpty());
	// One pixel stretched to 16385 is just past the limit; the next line takes the largest width
	// that is still accepted.
	EXPECT_TRUE(Image(1, 1).warpAffine(Mat3x2{ 16385, 0, 0, 1, 0, 0 }).isEmpty());
	EXPECT_EQ(Image(1, 1).warpAffine(Mat3x2{ 16384, 0, 0, 1, 0, 0 }).size(), (Point{ 16384, 1 }));
	EXPECT_TRUE(source.warpPerspective(Quad{ Vec2{ 0, 0 }, Vec2{ nan, 0 }, Vec2{ 4, 4 }, Vec2{ 0, 4 } }).isEmpty());
	// The corners all lie on y = 0, so the box has a width of 9 and no height.
	EXPECT_TRUE(source.warpPerspective(Quad{ Vec2{ 0, 0 }, Vec2{ 5, 0 }, Vec2{ 9, 0 }, Vec2{ 1, 0 } }).isEmpty());
	EXPECT_TRUE(Image{}.rotated(1.0).isEmpty());
}
