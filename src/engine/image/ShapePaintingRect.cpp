// Points and axis-aligned rectangles painted into images, clipped to them.
#include <algorithm>
#include <cmath>
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/SaturatingCast.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/detail/ShapePainting.hpp"

namespace vlk
{
	namespace
	{
		// Chooses what happens to a pixel once the clipping is done, so that painting and
		// overwriting share one set of bounds.
		enum class Verb : uint8
		{
			Paint,
			Overwrite,
		};

		/// The rectangle x, y, w, h (sums in 64 bits, so that no int32 field overflows) clipped to the image.
		void FillRect(Image& image, const int64 x, const int64 y, const int64 w, const int64 h, const Color color,
			const Verb verb) noexcept
		{
			// The clipped range is half open. With x = -3, w = 10 and an image 100 wide, x0 is 0
			// and x1 is 7, so seven pixels of each row are touched.
			const int64 x0 = std::max<int64>(x, 0);
			const int64 x1 = std::min<int64>(image.width(), (x + w));
			const int64 y0 = std::max<int64>(y, 0);
			const int64 y1 = std::min<int64>(image.height(), (y + h));
			// Catches rectangles wholly outside the image, empty images and negative sizes. The
			// run lengths below need it, since a negative difference cast to size_t would become
			// huge.
			if ((x1 <= x0) || (y1 <= y0))
			{
				return;
			}
			for (int64 py = y0; py < y1; ++py)
			{
				Color* const row = image[static_cast<std::size_t>(py)];
				if (verb == Verb::Overwrite)
				{
					detail::FillRun((row + x0), static_cast<std::size_t>(x1 - x0), color);
				}
				else
				{
					detail::BlendRGBRun((row + x0), static_cast<std::size_t>(x1 - x0), color, color.a);
				}
			}
		}

		/// Top, left, right and bottom bands.
		void FillFrame(Image& image, const Rect& rect, const int64 inner, const int64 outer, const Color color,
			const Verb verb) noexcept
		{
			if ((rect.w <= 0) || (rect.h <= 0))
			{
				return;
			}
			// Widened before any arithmetic, because the sums below could leave the int32 range
			// near its limits.
			const int64 x = rect.x;
			const int64 y = rect.y;
			const int64 w = rect.w;
			const int64 h = rect.h;
			// For a rectangle at 10, 10 of size 20 by 20 with inner 2 and outer 1, the top band
			// covers rows 9 to 11 and the bottom band rows 28 to 30, both 22 wide. The side bands
			// fill rows 12 to 27 at columns 9 to 11 and 28 to 30. The bands meet here without
			// sharing a pixel, so a translucent colour is blended once.
			FillRect(image, (x - outer), (y - outer), (w + 2 * outer), (inner + outer), color, verb);
			FillRect(image, (x - outer), (y + inner), (inner + outer), (h - 2 * inner), color, verb);
			FillRect(image, (x + w - inner), (y + inner), (inner + outer), (h - 2 * inner), color, verb);
			FillRect(image, (x - outer), (y + h - inner), (w + 2 * outer), (inner + outer), color, verb);
		}

		// One NaN or infinite field is enough to fail, and the RectF methods then draw nothing.
		[[nodiscard]] bool Finite(const RectF& rect) noexcept
		{
			return (std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.w) && std::isfinite(rect.h));
		}

		// Each field is converted by itself, so the right edge follows from the converted x and w,
		// not from the sum of the original values.
		[[nodiscard]] Rect Truncated(const RectF& rect) noexcept
		{
			return Rect{ detail::SaturatingInt32(rect.x), detail::SaturatingInt32(rect.y),
				detail::SaturatingInt32(rect.w), detail::SaturatingInt32(rect.h) };
		}

		void PointPixel(Image& image, const Point& point, const Color color, const Verb verb) noexcept
		{
			// The upper bounds are exclusive: in an image 100 wide, x = 99 is the last column
			// drawn. The test must come before the pixel is taken by reference.
			if ((point.x < 0) || (point.y < 0) || (point.x >= image.width()) || (point.y >= image.height()))
			{
				return;
			}
			Color& pixel = image[point];
			if (verb == Verb::Overwrite)
			{
				pixel = color;
			}
			else
			{
				detail::BlendRGB(pixel, color, color.a);
			}
		}
	}

	const Point& Point::paint(Image& image, const Color& color) const
	{
		PointPixel(image, *this, color, Verb::Paint);
		return *this;
	}

	const Point& Point::overwrite(Image& image, const Color& color) const
	{
		PointPixel(image, *this, color, Verb::Overwrite);
		return *this;
	}

	// The int32 fields widen to the 64-bit parameters at the call, before FillRect adds them up.
	const Rect& Rect::paint(Image& image, const Color& color) const
	{
		FillRect(image, x, y, w, h, color, Verb::Paint);
		return *this;
	}

	const Rect& Rect::overwrite(Image& image, const Color& color) const
	{
		FillRect(image, x, y, w, h, color, Verb::Overwrite);
		return *this;
	}

	const Rect& Rect::paintFrame(
		Image& image, const int32 innerThickness, const int32 outerThickness, const Color& color) const
	{
		FillFrame(image, *this, innerThickness, outerThickness, color, Verb::Paint);
		return *this;
	}

	const Rect& Rect::overwriteFrame(
		Image& image, const int32 innerThickness, const int32 outerThickness, const Color& color) const
	{
		FillFrame(image, *this, innerThickness, outerThickness, color, Verb::Overwrite);
		return *this;
	}

	// Drawing goes through the integer rectangle, so edges fall on whole pixels with no partial
	// coverage. A rectangle that is not finite is skipped, and the call can still be chained.
	const RectF& RectF::paint(Image& image, const Color& color) const
	{
		if (Finite(*this))
		{
			Truncated(*this).paint(image, color);
		}
		return *this;
	}

	const RectF& RectF::overwrite(Image& image, const Color& color) const
	{
		if (Finite(*this))
		{
			Truncated(*this).overwrite(image, color);
		}
		return *this;
	}

	const RectF& RectF::paintFrame(
		Image& image, const int32 innerThickness, const int32 outerThickness, const Color& color) const
	{
		if (Finite(*this))
		{
			Truncated(*this).paintFrame(image, innerThickness, outerThickness, color);
		}
		return *this;
	}

	const RectF& RectF::overwriteFrame(
		Image& image, const int32 innerThickness, const int32 outerThickness, const Color& color) const
	{
		if (Finite(*this))
		{
			Truncated(*this).overwriteFrame(image, innerThickness, outerThickness, color);
		}
		return *this;
	}
}
