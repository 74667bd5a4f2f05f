// velkor: internal
#pragma once
#include <cstddef>
#include <span>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"

// What the shape painters share: the blends, the conversion of shape vertices to whole pixels, the blend of a
// coverage set, and the OpenCV drawing calls of the overwrite forms (OpenCV's headers stay in ShapePainting.cpp).

namespace vlk
{
	class Image;
}

namespace vlk::detail
{
	/// r, g, b become (c * w + d * (255 - w)) / 255; alpha is kept. w is 0 to 255.
	constexpr void BlendRGB(Color& pixel, const Color color, const uint32 weight) noexcept
	{
		const uint32 keep = (255 - weight);
		pixel.r = static_cast<uint8>((color.r * weight + pixel.r * keep) / 255);
		pixel.g = static_cast<uint8>((color.g * weight + pixel.g * keep) / 255);
		pixel.b = static_cast<uint8>((color.b * weight + pixel.b * keep) / 255);
	}

	/// As BlendRGB, alpha too.
	constexpr void BlendRGBA(Color& pixel, const Color color, const uint32 weight) noexcept
	{
		BlendRGB(pixel, color, weight);
		pixel.a = static_cast<uint8>((color.a * weight + pixel.a * (255 - weight)) / 255);
	}

	/// The points moved by the offset and truncated towards zero, appended to out. False, with out cleared, when a
	/// coordinate is not finite or lies beyond +-32767 (the drawing arithmetic shifts coordinates by 16 bits).
	[[nodiscard]] bool ToPixelPoints(std::span<const Vec2> points, Vec2 offset, Array<Point>& out);

	/// Every pixel of the coverage list blended once with the colour's alpha as weight, alpha kept.
	void PaintCoverage(Image& image, const Array<uint32>& coverage, Color color) noexcept;

	// The overwrite forms through OpenCV on a matrix over the image's own pixels, colour (r, g, b, a), line type
	// LINE_AA or LINE_8, shift 0. A call OpenCV refuses leaves the image as it is and logs one fail line naming
	// `operation`.

	void OverwriteLine(
		Image& image, Point p0, Point p1, int32 thickness, Color color, bool antialiased, const char32* operation);

	void OverwritePolyline(Image& image, std::span<const Point> points, bool closed, int32 thickness, Color color,
		bool antialiased, const char32* operation);

	void OverwriteConvexPolygon(
		Image& image, std::span<const Point> corners, Color color, bool antialiased, const char32* operation);

	/// All contours in one fill (even-odd, so the holes stay unpainted).
	void OverwritePolygon(
		Image& image, std::span<const Array<Point>> contours, Color color, bool antialiased, const char32* operation);
}
