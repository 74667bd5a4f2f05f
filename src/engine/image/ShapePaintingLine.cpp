// Lines, arrows and line strings painted into images: paint through the coverage sets, overwrite through OpenCV.
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/PixelCoverage.hpp"
#include "engine/image/detail/ShapePainting.hpp"

namespace vlk
{
	namespace
	{
		/// The two ends as whole pixels; false when either cannot be drawn.
		[[nodiscard]] bool LineEnds(const Line& line, Array<Point>& ends)
		{
			// Both ends go through the conversion that line strings and polygons also use, with a
			// zero offset because a line is drawn where it stands. The callers rely on the order:
			// index 0 is the begin, index 1 the end.
			const Vec2 points[2] = { line.begin, line.end };
			return detail::ToPixelPoints(points, Vec2{ 0, 0 }, ends);
		}

		// Gathers the pixels of the whole segment first and blends them in one PaintCoverage call.
		// OverwriteLine below has the same guards but builds no coverage.
		void PaintLine(Image& image, const Line& line, const int32 thickness, const Color color)
		{
			Array<Point> ends;
			// LineEnds has to come last and has to succeed, since it alone fills the ends that are
			// indexed below. A thickness of zero or less draws nothing.
			if (image.isEmpty() || (thickness <= 0) || !LineEnds(line, ends))
			{
				return;
			}
			Array<uint32> coverage;
			// The 3 rounds both ends: bit 1 stands for the begin and bit 2 for the end, as the
			// segments of PaintLineString also use them.
			detail::CollectThickSegment(coverage, ends[0], ends[1], thickness, 3, image.width(), image.height());
			detail::PaintCoverage(image, coverage, color);
		}

		void OverwriteLine(
			Image& image, const Line& line, const int32 thickness, const Color color, const Antialiased antialiased)
		{
			Array<Point> ends;
			if (image.isEmpty() || (thickness <= 0) || !LineEnds(line, ends))
			{
				return;
			}
			// The qualifier is needed, because the bare name would find this wrapper instead of
			// the painter in detail.
			detail::OverwriteLine(image, ends[0], ends[1], thickness, color, antialiased.getBool(), U"Line::overwrite");
		}

		// All segments are collected into one coverage before anything is blended. Painting them
		// one by one would blend a translucent colour twice on the pixels that two segments share
		// at a joint.
		void PaintLineString(
			Image& image, const LineString& points, const int32 thickness, const Color color, const bool closed)
		{
			Array<Point> pixels;
			// The test for no points also protects the closed branch, which reads the first pixel.
			if (image.isEmpty() || points.isEmpty() || !detail::ToPixelPoints(points.asVector(), Vec2{ 0, 0 }, pixels))
			{
				return;
			}
			if (closed)
			{
				// Repeating the first point lets the loop draw the closing edge like the others:
				// A, B, C becomes A, B, C, A and gives three segments instead of two.
				pixels.push_back(pixels.front());
			}
			// Round caps at the first point and at the end of every segment.
			Array<uint32> coverage;
			// Each step joins a point to the one before it, so a single open point gives no
			// segment, while a single closed one gives one segment of zero length.
			for (std::size_t i = 1; i < pixels.size(); ++i)
			{
				// Later segments leave their begin uncapped because the segment before has already
				// rounded that point. For A, B, C the first call caps A and B, the second only C.
				detail::CollectThickSegment(
					coverage, pixels[i - 1], pixels[i], thickness, ((i == 1) ? 3u : 2u), image.width(), image.height());
			}
			detail::PaintCoverage(image, coverage, color);
		}

		void OverwriteLineString(Image& image, const LineString& points, const int32 thickness, const Color color,
			const Antialiased antialiased, const bool closed)
		{
			Array<Point> pixels;
			if (image.isEmpty() || points.isEmpty() || !detail::ToPixelPoints(points.asVector(), Vec2{ 0, 0 }, pixels))
			{
				return;
			}
			// Closing is left to the callee through the flag, so the first point is not repeated
			// here as PaintLineString does.
			detail::OverwritePolyline(image, pixels.asVector(), closed, thickness, color, antialiased.getBool(),
				(closed ? U"LineString::overwriteClosed" : U"LineString::overwrite"));
		}
	}

	const Line& Line::paint(Image& image, const Color& color) const
	{
		PaintLine(image, *this, 1, color);
		return *this;
	}

	const Line& Line::paint(Image& image, const int32 thickness, const Color& color) const
	{
		PaintLine(image, *this, thickness, color);
		return *this;
	}

	const Line& Line::overwrite(Image& image, const Color& color, const Antialiased antialiased) const
	{
		OverwriteLine(image, *this, 1, color, antialiased);
		return *this;
	}

	const Line& Line::overwrite(
		Image& image, const int32 thickness, const Color& color, const Antialiased antialiased) const
	{
		OverwriteLine(image, *this, thickness, color, antialiased);
		return *this;
	}

	// The arrow is filled as a polygon, so the width and head size are geometry in doubles and not
	// a pixel thickness. Polygon::paint does the clipping checks and the blending.
	const Line& Line::paintArrow(Image& image, const double width, const Vec2& headSize, const Color& color) const
	{
		Shape2D::Arrow(*this, width, headSize).asPolygon().paint(image, color);
		return *this;
	}

	// There is no antialiasing parameter: arrows are always overwritten with it on, unlike plain
	// lines, where the caller chooses.
	const Line& Line::overwriteArrow(Image& image, const double width, const Vec2& headSize, const Color& color) const
	{
		Shape2D::Arrow(*this, width, headSize).asPolygon().overwrite(image, color, Antialiased::Yes);
		return *this;
	}

	const Line& Line::paintDoubleHeadedArrow(
		Image& image, const double width, const Vec2& headSize, const Color& color) const
	{
		Shape2D::DoubleHeadedArrow(*this, width, headSize).asPolygon().paint(image, color);
		return *this;
	}

	const Line& Line::overwriteDoubleHeadedArrow(
		Image& image, const double width, const Vec2& headSize, const Color& color) const
	{
		Shape2D::DoubleHeadedArrow(*this, width, headSize).asPolygon().overwrite(image, color, Antialiased::Yes);
		return *this;
	}

	const LineString& LineString::paint(Image& image, const Color& color) const
	{
		return paint(image, 1, color);
	}

	const LineString& LineString::paint(Image& image, const int32 thickness, const Color& color) const
	{
		PaintLineString(image, *this, thickness, color, false);
		return *this;
	}

	const LineString& LineString::paintClosed(Image& image, const Color& color) const
	{
		return paintClosed(image, 1, color);
	}

	// Differs from paint only in the last flag, which adds the edge from the last point back to
	// the first.
	const LineString& LineString::paintClosed(Image& image, const int32 thickness, const Color& color) const
	{
		PaintLineString(image, *this, thickness, color, true);
		return *this;
	}

	const LineString& LineString::overwrite(Image& image, const Color& color, const Antialiased antialiased) const
	{
		return overwrite(image, 1, color, antialiased);
	}

	const LineString& LineString::overwrite(
		Image& image, const int32 thickness, const Color& color, const Antialiased antialiased) const
	{
		OverwriteLineString(image, *this, thickness, color, antialiased, false);
		return *this;
	}

	const LineString& LineString::overwriteClosed(Image& image, const Color& color, const Antialiased antialiased) const
	{
		return overwriteClosed(image, 1, color, antialiased);
	}

	const LineString& LineString::overwriteClosed(
		Image& image, const int32 thickness, const Color& color, const Antialiased antialiased) const
	{
		OverwriteLineString(image, *this, thickness, color, antialiased, true);
		return *this;
	}
}
