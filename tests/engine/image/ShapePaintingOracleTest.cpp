// The line-string, triangle, quad and polygon painters against OpenCV on random shapes: each overwrite form equals
// the OpenCV call on a copy, byte for byte; each paint form equals the shape drawn with LINE_8 into a one-channel
// mask, each masked pixel then blended once.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>
#include <opencv2/imgproc.hpp>
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/image/Image.hpp"

namespace vlk::shape_painting_oracle
{
	namespace
	{
		constexpr int32 W = 64;
		constexpr int32 H = 48;

		using Contour = std::vector<cv::Point>;

		cv::Mat View(Image& image)
		{
			return cv::Mat(image.height(), image.width(), CV_8UC4, image.data(), image.stride());
		}

		cv::Scalar Scalar(const Color c)
		{
			return cv::Scalar(c.r, c.g, c.b, c.a);
		}

		/// Truncation towards zero, as the painters convert coordinates.
		Contour Truncated(const std::vector<Vec2>& points, const Vec2 offset = Vec2{ 0, 0 })
		{
			Contour contour;
			for (const Vec2& p : points)
			{
				contour.emplace_back(int(std::trunc(p.x + offset.x)), int(std::trunc(p.y + offset.y)));
			}
			return contour;
		}

		/// Each pixel under the mask blended once: r, g, b towards the colour by its alpha, alpha kept.
		Image BlendUnderMask(const Image& background, const cv::Mat& mask, const Color color)
		{
			Image expected = background;
			for (int32 y = 0; y < H; ++y)
			{
				for (int32 x = 0; x < W; ++x)
				{
					if (mask.at<uint8>(y, x))
					{
						Color& d = expected[y][x];
						d.r = uint8((color.r * color.a + d.r * (255 - color.a)) / 255);
						d.g = uint8((color.g * color.a + d.g * (255 - color.a)) / 255);
						d.b = uint8((color.b * color.a + d.b * (255 - color.a)) / 255);
					}
				}
			}
			return expected;
		}

		/// The first differing pixel, for the failure message.
		std::string FirstDifference(const Image& a, const Image& b)
		{
			for (int32 y = 0; y < H; ++y)
			{
				for (int32 x = 0; x < W; ++x)
				{
					if (a[y][x] != b[y][x])
					{
						const Color p = a[y][x];
						const Color q = b[y][x];
						return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(p.r) + " " +
							std::to_string(p.g) + " " + std::to_string(p.b) + " " + std::to_string(p.a) + " vs " +
							std::to_string(q.r) + " " + std::to_string(q.g) + " " + std::to_string(q.b) + " " +
							std::to_string(q.a);
					}
				}
			}
			return "none";
		}

		class Generator
		{
		public:
			/// A coordinate up to 40 pixels outside the image, with a fraction.
			double coordinate(const int32 side)
			{
				return std::uniform_real_distribution<double>(-40.0, side + 40.0)(m_random);
			}

			Vec2 point() { return Vec2{ coordinate(W), coordinate(H) }; }

			std::vector<Vec2> points(const int count)
			{
				std::vector<Vec2> result;
				for (int i = 0; i < count; ++i)
				{
					result.push_back(point());
				}
				return result;
			}

			int integer(const int lo, const int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }

			double real(const double lo, const double hi)
			{
				return std::uniform_real_distribution<double>(lo, hi)(m_random);
			}

			/// A ring around c, clockwise on screen unless reversed.
			std::vector<Vec2> star(
				const Vec2 c, const double rMin, const double rMax, const int n, const bool clockwise)
			{
				// One corner per sector, so that no gap of half a turn leaves the centre outside.
				std::vector<double> angles;
				for (int i = 0; i < n; ++i)
				{
					angles.push_back((i + real(0.1, 0.9)) * (6.283185307179586 / n));
				}
				if (!clockwise)
				{
					std::reverse(angles.begin(), angles.end());
				}
				std::vector<Vec2> ring;
				for (const double a : angles)
				{
					const double r = real(rMin, rMax);
					ring.push_back(Vec2{ c.x + r * std::cos(a), c.y + r * std::sin(a) });
				}
				return ring;
			}

			/// A background of random colours and alpha.
			Image background()
			{
				Image image{ std::size_t(W), std::size_t(H) };
				for (Color& c : image)
				{
					c = Color{ uint8(m_random()), uint8(m_random()), uint8(m_random()), uint8(m_random()) };
				}
				return image;
			}

		private:
			std::mt19937 m_random{ 20260517 };
		};

		constexpr Color Opaque{ 200, 40, 90, 255 };
		constexpr Color HalfTransparent{ 30, 220, 160, 128 };

		/// One shape: how to paint and overwrite it, and how OpenCV draws it into a mask and into the pixels.
		struct Case
		{
			std::string what;
			std::function<void(Image&, Color)> paint;
			std::function<void(Image&, Color, bool)> overwrite;
			std::function<void(cv::Mat&, cv::Scalar, int lineType)> reference;
		};

		void Check(Generator& generator, const Case& c, int& failures)
		{
			const Image background = generator.background();
			for (const bool antialiased : { true, false })
			{
				Image ours = background;
				c.overwrite(ours, Opaque, antialiased);
				Image expected = background;
				cv::Mat view = View(expected);
				c.reference(view, Scalar(Opaque), (antialiased ? cv::LINE_AA : cv::LINE_8));
				if (ours.asArray() != expected.asArray())
				{
					++failures;
					ADD_FAILURE() << c.what << " overwrite (antialiased " << antialiased << ") differs at "
								  << FirstDifference(ours, expected);
				}
			}
			cv::Mat mask(H, W, CV_8UC1, cv::Scalar(0));
			c.reference(mask, cv::Scalar(255), cv::LINE_8);
			for (const Color color : { Opaque, HalfTransparent })
			{
				Image ours = background;
				c.paint(ours, color);
				const Image expected = BlendUnderMask(background, mask, color);
				if (ours.asArray() != expected.asArray())
				{
					++failures;
					ADD_FAILURE() << c.what << " paint (alpha " << int(color.a) << ") differs at "
								  << FirstDifference(ours, expected);
				}
			}
		}
	}

	TEST(ShapePaintingOracle, TwoThousandRandomShapesMatchOpenCV)
	{
		Generator generator;
		int failures = 0;
		int polygons = 0;
		for (int shape = 0; (shape < 2000) && (failures < 10); ++shape)
		{
			Case c;
			switch (shape % 4)
			{
			case 0:
			{
				const LineString line{ Array<Vec2>(generator.points(generator.integer(2, 8))) };
				const int32 thickness = generator.integer(0, 9);
				const bool closed = (generator.integer(0, 1) == 1);
				c.what = "line string " + std::to_string(shape) + (closed ? " closed" : " open") + ", thickness " +
					std::to_string(thickness);
				c.paint = [=](Image& image, Color color) {
					closed ? line.paintClosed(image, thickness, color) : line.paint(image, thickness, color);
				};
				c.overwrite = [=](Image& image, Color color, bool aa) {
					closed ? line.overwriteClosed(image, thickness, color, aa)
						   : line.overwrite(image, thickness, color, aa);
				};
				c.reference = [=](cv::Mat& mat, cv::Scalar color, int lineType) {
					cv::polylines(
						mat, std::vector<Contour>{ Truncated(line.asVector()) }, closed, color, thickness, lineType, 0);
				};
				break;
			}
			case 1:
			{
				const std::vector<Vec2> p = generator.points(3);
				const Triangle triangle{ p[0], p[1], p[2] };
				c.what = "triangle " + std::to_string(shape);
				c.paint = [=](Image& image, Color color) { triangle.paint(image, color); };
				c.overwrite = [=](Image& image, Color color, bool aa) { triangle.overwrite(image, color, aa); };
				c.reference = [=](cv::Mat& mat, cv::Scalar color, int lineType) {
					cv::fillConvexPoly(mat, Truncated(p), color, lineType, 0);
				};
				break;
			}
			case 2:
			{
				const std::vector<Vec2> p = generator.points(4);
				const Quad quad{ p[0], p[1], p[2], p[3] };
				c.what = "quad " + std::to_string(shape);
				c.paint = [=](Image& image, Color color) { quad.paint(image, color); };
				c.overwrite = [=](Image& image, Color color, bool aa) { quad.overwrite(image, color, aa); };
				c.reference = [=](cv::Mat& mat, cv::Scalar color, int lineType) {
					cv::fillConvexPoly(mat, Truncated(p), color, lineType, 0);
				};
				break;
			}
			default:
			{
				// A star-shaped outline with up to two small holes in separate sectors of its inner disc, so that the
				// polygon check accepts it; the offset has a fraction and may push it partly off the image.
				const Vec2 centre = generator.point();
				const double r = generator.real(8.0, 30.0);
				const std::vector<Vec2> outer = generator.star(centre, r, 2.0 * r, generator.integer(5, 12), true);
				std::vector<std::vector<Vec2>> holes;
				const int holeCount = generator.integer(0, 2);
				for (int k = 0; k < holeCount; ++k)
				{
					const double a = (3.141592653589793 * k) + generator.real(-0.4, 0.4);
					const Vec2 at{ centre.x + 0.5 * r * std::cos(a), centre.y + 0.5 * r * std::sin(a) };
					holes.push_back(generator.star(at, 0.15 * r, 0.3 * r, generator.integer(3, 6), false));
				}
				Array<Array<Vec2>> holeArrays;
				for (const auto& hole : holes)
				{
					holeArrays.push_back(Array<Vec2>(hole));
				}
				const Polygon polygon{ Array<Vec2>(outer), holeArrays };
				if (polygon.isEmpty())
				{
					continue;
				}
				++polygons;
				ASSERT_EQ(polygon.num_holes(), holes.size());
				const Vec2 offset{ generator.real(-20.0, 20.0), generator.real(-20.0, 20.0) };
				const bool pair = ((shape / 4) % 2 == 0);
				c.what = "polygon " + std::to_string(shape) + " with " + std::to_string(holes.size()) + " holes";
				c.paint = [=, &polygon](Image& image, Color color) {
					pair ? polygon.paint(image, offset.x, offset.y, color) : polygon.paint(image, offset, color);
				};
				c.overwrite = [=, &polygon](Image& image, Color color, bool aa) {
					pair ? polygon.overwrite(image, offset.x, offset.y, color, aa)
						 : polygon.overwrite(image, offset, color, aa);
				};
				c.reference = [=, &polygon](cv::Mat& mat, cv::Scalar color, int lineType) {
					std::vector<Contour> contours{ Truncated(polygon.outer().asVector(), offset) };
					for (const Array<Vec2>& hole : polygon.holes())
					{
						contours.push_back(Truncated(hole.asVector(), offset));
					}
					cv::fillPoly(mat, contours, color, lineType, 0, cv::Point(0, 0));
				};
				Check(generator, c, failures);
				continue;
			}
			}
			Check(generator, c, failures);
		}
		// The generator's polygons are nearly all accepted; a check that refused them would test nothing.
		EXPECT_GT(polygons, 480);
	}
}
