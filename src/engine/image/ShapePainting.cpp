// What the shape painters (ShapePainting*.cpp) share out of line: whole-pixel vertices, the blend of a coverage set,
// and the overwrite forms through OpenCV's drawing. OpenCV's headers stay in this file, so the painter of each shape
// builds without them; a drawing call OpenCV refuses becomes one fail line and leaves the image as it was.
#include "engine/image/detail/ShapePainting.hpp"
#include <algorithm>
#include <bit>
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

	// A shape's parts overlap (the joints and caps of a thick polyline, the outline over its fill), and a pixel
	// blended twice would show darker there, so each index is blended once however often it was collected.
	void PaintCoverage(Image& image, Array<uint32>& collected, const Color color)
	{
		if (collected.isEmpty())
		{
			return;
		}
		Color* const pixels = image.data();
		// The repeats go by a bitmap over the image, or over the list's range when the list covers less than a
		// 64th of the image (zeroing the bitmap then costs more than finding the range), or by a sort when even
		// that range is sparse.
		uint32 first = 0;
		std::size_t range = image.num_pixels();
		if ((collected.size() * 64) < range)
		{
			const auto [lowest, highest] = std::minmax_element(collected.begin(), collected.end());
			first = *lowest;
			range = (std::size_t{ *highest } - first + 1);
			if ((collected.size() * 8) < (range / 64))
			{
				FinishCoverage(collected);
				for (const uint32 index : collected)
				{
					BlendRGB(pixels[index], color, color.a);
				}
				return;
			}
		}
		// The list is mostly spans of consecutive indices. Each span is marked a 64-bit word at a time; the
		// pixels it marks first are blended in runs, the others were blended already.
		std::vector<uint64> seen(((range + 63) / 64), 0);
		const std::size_t n = collected.size();
		for (std::size_t i = 0; i < n;)
		{
			// The end of the span, 16 indices at a time where it runs on (a test the compiler can use vector lanes
			// for), then one at a time.
			std::size_t end = (i + 1);
			const uint32* const data = collected.data();
			while ((end + 16) <= n)
			{
				const uint32 next = (data[end - 1] + 1);
				bool consecutive = true;
				for (uint32 k = 0; k < 16; ++k)
				{
					consecutive &= (data[end + k] == (next + k));
				}
				if (!consecutive)
				{
					break;
				}
				end += 16;
			}
			while ((end < n) && (data[end] == (data[end - 1] + 1)))
			{
				++end;
			}
			uint32 offset = (collected[i] - first);
			const uint32 stop = (offset + static_cast<uint32>(end - i));
			while (offset < stop)
			{
				const uint32 bit = (offset % 64);
				const uint32 bits = std::min<uint32>((64 - bit), (stop - offset));
				const uint64 mask = (((bits == 64) ? ~uint64{ 0 } : ((uint64{ 1 } << bits) - 1)) << bit);
				uint64& word = seen[offset / 64];
				uint64 fresh = (mask & ~word);
				word |= mask;
				const uint32 base = (first + (offset - bit));
				while (fresh)
				{
					const int from = std::countr_zero(fresh);
					const int length = std::countr_one(fresh >> from);
					BlendRGBRun((pixels + base + from), std::size_t(length), color, color.a);
					fresh &= ~(((length == 64) ? ~uint64{ 0 } : ((uint64{ 1 } << length) - 1)) << from);
				}
				offset += bits;
			}
			i = end;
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
