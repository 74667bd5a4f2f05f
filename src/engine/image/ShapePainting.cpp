#include "engine/image/detail/ShapePainting.hpp"
#include <cmath>
#include <vector>
#include <opencv2/imgproc.hpp>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/geometry2d/SaturatingCast.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/OpenCVBridge.hpp"
#include "engine/image/PixelCoverage.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	namespace
	{
		[[nodiscard]] cv::Scalar ToScalar(const Color color) noexcept
		{
			return cv::Scalar{ double(color.r), double(color.g), double(color.b), double(color.a) };
		}

		[[nodiscard]] int LineType(const bool antialiased) noexcept
		{
			return (antialiased ? cv::LINE_AA : cv::LINE_8);
		}

		[[nodiscard]] cv::Point ToCv(const Point p) noexcept
		{
			return cv::Point{ p.x, p.y };
		}

		[[nodiscard]] std::vector<cv::Point> ToCv(const std::span<const Point> points)
		{
			std::vector<cv::Point> result;
			result.reserve(points.size());
			for (const Point p : points)
			{
				result.push_back(ToCv(p));
			}
			return result;
		}

		/// Runs the drawing call on the image's pixels; a refusal (an exception out of OpenCV) becomes a log line.
		template <class Draw>
		void Guarded(Image& image, const char32* operation, const Draw& draw)
		{
			if (image.isEmpty())
			{
				return;
			}
			try
			{
				cv::Mat mat = ToMatView(image);
				draw(mat);
			}
			catch (const cv::Exception& e)
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ {}(): OpenCV refused the drawing: {}", StringView{ operation },
					TextCodec::DecodeUTF8(e.err));
			}
		}
	}

	bool ToPixelPoints(const std::span<const Vec2> points, const Vec2 offset, Array<Point>& out)
	{
		out.reserve(out.size() + points.size());
		for (const Vec2& p : points)
		{
			const double x = (p.x + offset.x);
			const double y = (p.y + offset.y);
			if (!std::isfinite(x) || !std::isfinite(y) || (std::abs(x) >= (MaxCoverageCoordinate + 1.0)) ||
				(std::abs(y) >= (MaxCoverageCoordinate + 1.0)))
			{
				out.clear();
				return false;
			}
			out.push_back(Point{ SaturatingInt32(x), SaturatingInt32(y) });
		}
		return true;
	}

	void PaintCoverage(Image& image, const Array<uint32>& coverage, const Color color) noexcept
	{
		Color* const pixels = image.data();
		for (const uint32 index : coverage)
		{
			BlendRGB(pixels[index], color, color.a);
		}
	}

	void OverwriteLine(Image& image, const Point p0, const Point p1, const int32 thickness, const Color color,
		const bool antialiased, const char32* operation)
	{
		Guarded(image, operation, [&](cv::Mat& mat) {
			cv::line(mat, ToCv(p0), ToCv(p1), ToScalar(color), thickness, LineType(antialiased), 0);
		});
	}

	void OverwritePolyline(Image& image, const std::span<const Point> points, const bool closed, const int32 thickness,
		const Color color, const bool antialiased, const char32* operation)
	{
		Guarded(image, operation, [&](cv::Mat& mat) {
			const std::vector<cv::Point> contour = ToCv(points);
			const cv::Point* const contours[1] = { contour.data() };
			const int counts[1] = { static_cast<int>(contour.size()) };
			cv::polylines(mat, contours, counts, 1, closed, ToScalar(color), thickness, LineType(antialiased), 0);
		});
	}

	void OverwriteConvexPolygon(Image& image, const std::span<const Point> corners, const Color color,
		const bool antialiased, const char32* operation)
	{
		Guarded(image, operation, [&](cv::Mat& mat) {
			const std::vector<cv::Point> points = ToCv(corners);
			cv::fillConvexPoly(
				mat, points.data(), static_cast<int>(points.size()), ToScalar(color), LineType(antialiased), 0);
		});
	}

	void OverwritePolygon(Image& image, const std::span<const Array<Point>> contours, const Color color,
		const bool antialiased, const char32* operation)
	{
		Guarded(image, operation, [&](cv::Mat& mat) {
			std::vector<std::vector<cv::Point>> points;
			points.reserve(contours.size());
			std::vector<const cv::Point*> starts;
			std::vector<int> counts;
			for (const Array<Point>& contour : contours)
			{
				points.push_back(ToCv(contour.asVector()));
				starts.push_back(points.back().data());
				counts.push_back(static_cast<int>(points.back().size()));
			}
			cv::fillPoly(mat, starts.data(), counts.data(), static_cast<int>(contours.size()), ToScalar(color),
				LineType(antialiased), 0, cv::Point{ 0, 0 });
		});
	}
}
