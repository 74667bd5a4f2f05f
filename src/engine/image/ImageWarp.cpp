/*
 * Warps images by a 3x2 matrix or onto a quad, with bilinear sampling and a fill colour for
 * uncovered pixels. Both warps map the source's corners, let BoundsOf size the result, and shift
 * the mapping so that the box starts at the origin; where the picture would have landed is
 * therefore not kept. Rotation is a case of the affine warp. An empty source or a box BoundsOf
 * refuses gives the empty image before any pixels are allocated.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/OpenCVBridge.hpp"

namespace vlk
{
	namespace
	{
		// x and y keep the exact fractional corner, because they are subtracted from the mapping;
		// only the size is in whole pixels.
		struct Bounds
		{
			float x = 0.0f;
			float y = 0.0f;
			int32 w = 0;
			int32 h = 0;
		};

		/// The bounding box of the points and its size rounded up; false when a point is not finite or a side would
		/// be 0 or above the image limit (OpenCV reads a zero size as the source's size).
		[[nodiscard]] bool BoundsOf(const std::array<cv::Point2f, 4>& points, Bounds& bounds) noexcept
		{
			float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
			for (const cv::Point2f& p : points)
			{
				if (!std::isfinite(p.x) || !std::isfinite(p.y))
				{
					return false;
				}
				minX = std::min(minX, p.x);
				maxX = std::max(maxX, p.x);
				minY = std::min(minY, p.y);
				maxY = std::max(maxY, p.y);
			}
			// Corners from x = -0.5 to 99.75 span 100.25 and give a width of 101, so the partly
			// covered last column is kept.
			const double w = std::ceil(double(maxX - minX));
			const double h = std::ceil(double(maxY - minY));
			// Two finite floats can still lie infinitely far apart once subtracted; the upper
			// limit catches that before the cast to int32.
			if (!(w >= 1.0) || !(h >= 1.0) || (w > Image::MaxSide) || (h > Image::MaxSide))
			{
				return false;
			}
			bounds = { minX, minY, static_cast<int32>(w), static_cast<int32>(h) };
			return true;
		}

		[[nodiscard]] cv::Scalar BorderValue(const Color color) noexcept
		{
			return cv::Scalar(color.r, color.g, color.b, color.a);
		}
	}

	Image Image::rotated(const double angle, const Color color) const
	{
		if (isEmpty() || !std::isfinite(angle))
		{
			return {};
		}
		// The pivot adds only a translation, which warpAffine takes out again with the box's
		// corner.
		return warpAffine(Mat3x2::Rotate(angle, Float2{ width() * 0.5f, height() * 0.5f }), color);
	}

	Image Image::warpAffine(const Mat3x2& mat, const Color color) const
	{
		if (isEmpty())
		{
			return {};
		}
		const float w = static_cast<float>(width());
		const float h = static_cast<float>(height());
		// Points are row vectors here, so _31 and _32 hold the translation; OpenCV wants column
		// vectors, hence the transposed order in m below. For a pure move by (30, -10) the box
		// starts there and both shifted entries become 0.
		const auto transform = [&mat](const float x, const float y) {
			return cv::Point2f{ (x * mat._11 + y * mat._21 + mat._31), (x * mat._12 + y * mat._22 + mat._32) };
		};
		Bounds bounds;
		if (!BoundsOf({ transform(0.0f, 0.0f), transform(w, 0.0f), transform(w, h), transform(0.0f, h) }, bounds))
		{
			return {};
		}
		// Shifted so that the bounding box starts at (0, 0).
		const cv::Mat_<float> m =
			(cv::Mat_<float>(2, 3) << mat._11, mat._21, (mat._31 - bounds.x), mat._12, mat._22, (mat._32 - bounds.y));
		// Unset: with a constant border the warp writes every pixel of its output, or throws and the image is dropped.
		Image result{ static_cast<std::size_t>(bounds.w), static_cast<std::size_t>(bounds.h), detail::UnsetPixels{} };
		cv::Mat dst = detail::ToMatView(result);
		cv::warpAffine(detail::ToMatView(*this), dst, m, cv::Size(bounds.w, bounds.h), cv::INTER_LINEAR,
			cv::BORDER_CONSTANT, BorderValue(color));
		// OpenCV reallocates an output whose size or type does not fit, and the pixels would then
		// miss result.
		detail::ExpectWrittenInto(dst, result);
		return result;
	}

	Image Image::warpPerspective(const Quad& quad, const Color color) const
	{
		if (isEmpty())
		{
			return {};
		}
		const std::array<cv::Point2f, 4> corners{ cv::Point2f{ float(quad.p0.x), float(quad.p0.y) },
			cv::Point2f{ float(quad.p1.x), float(quad.p1.y) }, cv::Point2f{ float(quad.p2.x), float(quad.p2.y) },
			cv::Point2f{ float(quad.p3.x), float(quad.p3.y) } };
		Bounds bounds;
		if (!BoundsOf(corners, bounds))
		{
			return {};
		}
		const float w = static_cast<float>(width());
		const float h = static_cast<float>(height());
		// The order pairs p0 with the source's top left, p1 with its top right, p2 with its bottom
		// right and p3 with its bottom left.
		const cv::Point2f from[4] = { { 0.0f, 0.0f }, { w, 0.0f }, { w, h }, { 0.0f, h } };
		cv::Point2f to[4];
		for (std::size_t i = 0; i < 4; ++i)
		{
			to[i] = cv::Point2f{ (corners[i].x - bounds.x), (corners[i].y - bounds.y) };
		}
		const cv::Mat m = cv::getPerspectiveTransform(from, to, cv::DECOMP_LU);
		Image result{ static_cast<std::size_t>(bounds.w), static_cast<std::size_t>(bounds.h), detail::UnsetPixels{} };
		cv::Mat dst = detail::ToMatView(result);
		cv::warpPerspective(detail::ToMatView(*this), dst, m, cv::Size(bounds.w, bounds.h), cv::INTER_LINEAR,
			cv::BORDER_CONSTANT, BorderValue(color));
		detail::ExpectWrittenInto(dst, result);
		return result;
	}
}
