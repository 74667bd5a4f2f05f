// Triangles, quads, polygons and rounded rectangles painted into images: paint through the coverage sets,
// overwrite through OpenCV's fills; the frames go through the closed line-string painters.
#include <algorithm>
#include <limits>
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/RoundRectOutline.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/PixelCoverage.hpp"
#include "engine/image/detail/ShapePainting.hpp"

namespace vlk
{
	namespace
	{
		// N is deduced from the corner array, so the triangle and the quad share this code and the
		// number of corners cannot disagree with the array passed in.
		template <std::size_t N>
		void PaintConvex(Image& image, const Vec2 (&corners)[N], const Color color)
		{
			Array<Point> pixels;
			// When a corner cannot be converted the whole shape is dropped; it is not drawn with
			// the corners that remain.
			if (image.isEmpty() || !detail::ToPixelPoints(corners, Vec2{ 0, 0 }, pixels))
			{
				return;
			}
			Array<uint32> coverage;
			detail::CollectConvexPolygon(coverage, pixels.asVector(), 0, image.width(), image.height());
			detail::PaintCoverage(image, coverage, color);
		}

		// The operation is the name of the public method that was called, handed down to the
		// OpenCV side because this helper serves more than one shape.
		template <std::size_t N>
		void OverwriteConvex(
			Image& image, const Vec2 (&corners)[N], const Color color, const bool antialiased, const char32* operation)
		{
			Array<Point> pixels;
			if (image.isEmpty() || !detail::ToPixelPoints(corners, Vec2{ 0, 0 }, pixels))
			{
				return;
			}
			detail::OverwriteConvexPolygon(image, pixels.asVector(), color, antialiased, operation);
		}

		/// The outer ring, then every hole, moved by the offset as whole pixels; empty when one cannot be drawn.
		[[nodiscard]] Array<Array<Point>> Contours(const Polygon& polygon, const Vec2 offset)
		{
			Array<Array<Point>> contours;
			// An empty polygon and a failed conversion both come back as an empty array, so the
			// callers need only one test before they draw.
			if (polygon.isEmpty())
			{
				return contours;
			}
			// The outer ring takes the first place and the holes follow it: a polygon with two
			// holes reserves three contours.
			contours.reserve(1 + polygon.num_holes());
			contours.emplace_back();
			// The points are converted straight into the element just added, so no contour is
			// built aside and then moved in.
			if (!detail::ToPixelPoints(polygon.outer().asVector(), offset, contours.back()))
			{
				return {};
			}
			for (const Array<Vec2>& hole : polygon.holes())
			{
				contours.emplace_back();
				if (!detail::ToPixelPoints(hole.asVector(), offset, contours.back()))
				{
					// One bad hole gives up the whole polygon. Skipping just that hole would fill
					// an area that is meant to stay open.
					return {};
				}
			}
			return contours;
		}

		// The offset is applied while the points are converted, so a polygon can be painted at
		// many places without a moved copy of it being made.
		void PaintPolygon(Image& image, const Polygon& polygon, const Vec2 offset, const Color color)
		{
			// Tested before Contours, so that no points are converted for an image that has no
			// pixels.
			if (image.isEmpty())
			{
				return;
			}
			const Array<Array<Point>> contours = Contours(polygon, offset);
			if (!contours.isEmpty())
			{
				Array<uint32> coverage;
				// The outer ring and the holes are collected together, since the open areas can
				// only be left out while the coverage is being built.
				detail::CollectPolygonWithHoles(coverage, contours.asVector(), image.width(), image.height());
				detail::PaintCoverage(image, coverage, color);
			}
		}

		void OverwritePolygon(
			Image& image, const Polygon& polygon, const Vec2 offset, const Color color, const Antialiased antialiased)
		{
			if (image.isEmpty())
			{
				return;
			}
			const Array<Array<Point>> contours = Contours(polygon, offset);
			if (!contours.isEmpty())
			{
				detail::OverwritePolygon(
					image, contours.asVector(), color, antialiased.getBool(), U"Polygon::overwrite");
			}
		}

		/// inner + outer without overflow: sums beyond int32 stay beyond what any painter accepts.
		[[nodiscard]] int32 FrameThickness(const int32 inner, const int32 outer) noexcept
		{
			// Widening the first operand makes the whole sum 64-bit. With both thicknesses at
			// 2147483647 the sum is 4294967294 and is clamped to 2147483647, where an int32
			// addition would overflow, which is undefined.
			const int64 sum = (int64{ inner } + outer);
			return static_cast<int32>(
				std::clamp<int64>(sum, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
		}

		/// The rounded rectangle's outline pushed out to the middle of the frame.
		[[nodiscard]] LineString FrameLine(const RoundRect& roundRect, const int32 inner, const int32 outer)
		{
			// The frame reaches from inner inside the edge to outer outside it, and its middle
			// lies at half their difference. With inner 2 and outer 6 the offset is 2 and
			// FrameThickness gives 8, so 4 to each side covers -2 to 6. When inner is the larger
			// one the offset is negative and the line moves inwards. The difference is taken in 64
			// bits for the same reason as the sum above.
			const double offset = (static_cast<double>(int64{ outer } - inner) * 0.5);
			return LineString{ detail::BuildRoundRectOutline(roundRect, offset) };
		}
	}

	const Triangle& Triangle::paint(Image& image, const Color& color) const
	{
		const Vec2 corners[3] = { p0, p1, p2 };
		PaintConvex(image, corners, color);
		return *this;
	}

	const Triangle& Triangle::overwrite(Image& image, const Color& color, const Antialiased antialiased) const
	{
		const Vec2 corners[3] = { p0, p1, p2 };
		OverwriteConvex(image, corners, color, antialiased.getBool(), U"Triangle::overwrite");
		return *this;
	}

	// The frame is a closed line string through the three corners, so its joints and caps are
	// those of PaintLineString. The thickness is a single value here, not split into an inner and
	// an outer part as for RoundRect.
	const Triangle& Triangle::paintFrame(Image& image, const int32 thickness, const Color& color) const
	{
		LineString{ p0, p1, p2 }.paintClosed(image, thickness, color);
		return *this;
	}

	const Triangle& Triangle::overwriteFrame(
		Image& image, const int32 thickness, const Color& color, const Antialiased antialiased) const
	{
		LineString{ p0, p1, p2 }.overwriteClosed(image, thickness, color, antialiased);
		return *this;
	}

	// The corners go to the convex fill in the order p0 to p3, which therefore has to run around
	// the quad and not across it.
	const Quad& Quad::paint(Image& image, const Color& color) const
	{
		const Vec2 corners[4] = { p0, p1, p2, p3 };
		PaintConvex(image, corners, color);
		return *this;
	}

	const Quad& Quad::overwrite(Image& image, const Color& color, const Antialiased antialiased) const
	{
		const Vec2 corners[4] = { p0, p1, p2, p3 };
		OverwriteConvex(image, corners, color, antialiased.getBool(), U"Quad::overwrite");
		return *this;
	}

	const Quad& Quad::paintFrame(Image& image, const int32 thickness, const Color& color) const
	{
		LineString{ p0, p1, p2, p3 }.paintClosed(image, thickness, color);
		return *this;
	}

	// The corners are passed in the same order as in paintFrame, so both verbs follow the same
	// four edges, the last one from p3 back to p0.
	const Quad& Quad::overwriteFrame(
		Image& image, const int32 thickness, const Color& color, const Antialiased antialiased) const
	{
		LineString{ p0, p1, p2, p3 }.overwriteClosed(image, thickness, color, antialiased);
		return *this;
	}

	const Polygon& Polygon::paint(Image& image, const Color& color) const
	{
		PaintPolygon(image, *this, Vec2{ 0, 0 }, color);
		return *this;
	}

	// The two numbers are only packed into a vector; this gives the same result as the overload
	// that takes the offset as one.
	const Polygon& Polygon::paint(Image& image, const double x, const double y, const Color& color) const
	{
		PaintPolygon(image, *this, Vec2{ x, y }, color);
		return *this;
	}

	const Polygon& Polygon::paint(Image& image, const Vec2& offset, const Color& color) const
	{
		PaintPolygon(image, *this, offset, color);
		return *this;
	}

	const Polygon& Polygon::overwrite(Image& image, const Color& color, const Antialiased antialiased) const
	{
		OverwritePolygon(image, *this, Vec2{ 0, 0 }, color, antialiased);
		return *this;
	}

	const Polygon& Polygon::overwrite(
		Image& image, const double x, const double y, const Color& color, const Antialiased antialiased) const
	{
		OverwritePolygon(image, *this, Vec2{ x, y }, color, antialiased);
		return *this;
	}

	const Polygon& Polygon::overwrite(
		Image& image, const Vec2& offset, const Color& color, const Antialiased antialiased) const
	{
		OverwritePolygon(image, *this, offset, color, antialiased);
		return *this;
	}

	// The shape is turned into a polygon first and filled by the polygon painter. The argument 24
	// must stay equal to the one in overwrite, or the two verbs would fill different outlines.
	const RoundRect& RoundRect::paint(Image& image, const Color& color) const
	{
		asPolygon(24).paint(image, color);
		return *this;
	}

	const RoundRect& RoundRect::overwrite(Image& image, const Color& color, const Antialiased antialiased) const
	{
		asPolygon(24).overwrite(image, color, antialiased);
		return *this;
	}

	const RoundRect& RoundRect::paintFrame(
		Image& image, const int32 innerThickness, const int32 outerThickness, const Color& color) const
	{
		// The line's position and its thickness both come from the same two values and only fit
		// together: changing one without the other would shift the frame off its edges. The line
		// string is a temporary, so the reference that paintClosed returns must not be kept; the
		// method returns the rectangle instead.
		FrameLine(*this, innerThickness, outerThickness)
			.paintClosed(image, FrameThickness(innerThickness, outerThickness), color);
		return *this;
	}

	const RoundRect& RoundRect::overwriteFrame(Image& image, const int32 innerThickness, const int32 outerThickness,
		const Color& color, const Antialiased antialiased) const
	{
		FrameLine(*this, innerThickness, outerThickness)
			.overwriteClosed(image, FrameThickness(innerThickness, outerThickness), color, antialiased);
		return *this;
	}
}
