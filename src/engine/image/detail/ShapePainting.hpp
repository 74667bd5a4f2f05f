// velkor: internal
#pragma once
#include <cstddef>
#include <cstring>
#include <span>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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

	/// count pixels in a row set to the colour, four at a time as one 16-byte store.
	inline void FillRun(Color* pixels, const std::size_t count, const Color color) noexcept
	{
		uint8 pattern[16];
		for (int k = 0; k < 16; k += 4)
		{
			std::memcpy((pattern + k), &color, 4);
		}
		uint8* bytes = reinterpret_cast<uint8*>(pixels);
		std::size_t i = 0;
		for (; (i + 4) <= count; i += 4, bytes += 16)
		{
			std::memcpy(bytes, pattern, 16);
		}
		for (; i < count; ++i, bytes += 4)
		{
			std::memcpy(bytes, pattern, 4);
		}
	}

	/// BlendRGB on count pixels in a row with one weight, four pixels at a time in SSE2 registers (every x86-64
	/// processor has them), alpha blended with weight 0 and so unchanged: x / 255 is (x + 1 + (x >> 8)) >> 8 for
	/// every x up to 255 * 255.
	inline void BlendRGBRun(Color* pixels, const std::size_t count, const Color color, const uint32 weight) noexcept
	{
		std::size_t i = 0;
#if defined(__SSE2__)
		const short keep = static_cast<short>(255 - weight);
		const __m128i add = _mm_setr_epi16(short(color.r * weight), short(color.g * weight), short(color.b * weight), 0,
			short(color.r * weight), short(color.g * weight), short(color.b * weight), 0);
		const __m128i scale = _mm_setr_epi16(keep, keep, keep, 255, keep, keep, keep, 255);
		const __m128i one = _mm_set1_epi16(1);
		const __m128i zero = _mm_setzero_si128();
		const auto blend = [&](const __m128i d) {
			const __m128i v = _mm_add_epi16(add, _mm_mullo_epi16(d, scale));
			return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
		};
		for (; (i + 4) <= count; i += 4)
		{
			__m128i* const at = reinterpret_cast<__m128i*>(pixels + i);
			const __m128i d = _mm_loadu_si128(at);
			_mm_storeu_si128(
				at, _mm_packus_epi16(blend(_mm_unpacklo_epi8(d, zero)), blend(_mm_unpackhi_epi8(d, zero))));
		}
#endif
		for (; i < count; ++i)
		{
			BlendRGB(pixels[i], color, weight);
		}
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

	/// Every pixel of a coverage list as collected (any order, indices repeated) blended once with the colour's
	/// alpha as weight, alpha kept. A dense list is freed of repeats by a bitmap over its index range instead of a
	/// sort; the pixels are the same.
	void PaintCoverage(Image& image, Array<uint32>& collected, Color color);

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
