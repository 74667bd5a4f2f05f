// Discs, rings and ellipses painted into images pixel by pixel, over each shape's window clipped to the image.
#include <algorithm>
#include <cmath>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/SaturatingCast.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/detail/ShapePainting.hpp"

namespace vlk
{
	namespace
	{
		using detail::BlendRGB;
		using detail::BlendRGBA;
		using detail::SaturatingInt32;

		/// Columns (or rows) from max(0, trunc(from)) to min(size, trunc(to)), end exclusive.
		struct Span
		{
			int32 begin;
			int32 end;
		};

		[[nodiscard]] Span Window(const double from, const double to, const int32 size) noexcept
		{
			return { std::max(0, SaturatingInt32(from)), std::min(size, SaturatingInt32(to)) };
		}

		[[nodiscard]] bool AllFinite(std::initializer_list<double> values) noexcept
		{
			return std::all_of(values.begin(), values.end(), [](const double v) { return std::isfinite(v); });
		}

		/// Full coverage: overwrite sets the pixel; paint takes r, g, b when opaque, else blends by alpha.
		void Cover(Color& pixel, const Color color, const bool overwrite) noexcept
		{
			if (overwrite)
			{
				pixel = color;
			}
			else
			{
				BlendRGB(pixel, color, color.a);
			}
		}

		/// Partial coverage of weight w (0..255) as an opaque colour would have it; a paint of alpha a below 255
		/// scales it by a instead (scaled: trunc(coverage * a)).
		void CoverPartly(Color& pixel, const Color color, const uint32 weight, const bool overwrite) noexcept
		{
			if (overwrite)
			{
				BlendRGBA(pixel, color, weight);
			}
			else
			{
				BlendRGB(pixel, color, weight);
			}
		}

		void Disc(Image& image, const Circle& circle, const Color color, const bool antialiased, const bool overwrite)
		{
			const double x = circle.x;
			const double y = circle.y;
			const double r = circle.r;
			if (image.isEmpty() || !AllFinite({ x, y, r }))
			{
				return;
			}
			// paint's window starts one pixel further out; both are clipped to the image.
			const double start = (overwrite ? 0.0 : 1.0);
			const Span columns = Window((x - r - start), (x + r + 1), image.width());
			const Span rows = Window((y - r - start), (y + r + 1), image.height());
			const double reach = (r + 0.5);
			const double reach2 = (reach * reach);
			const double alpha = color.a;
			for (int32 py = rows.begin; py < rows.end; ++py)
			{
				Color* const row = image[py];
				for (int32 px = columns.begin; px < columns.end; ++px)
				{
					Color& pixel = row[px];
					if (!antialiased)
					{
						const double dx = (x - px);
						const double dy = (y - py);
						if (((dx * dx) + (dy * dy)) <= reach2)
						{
							Cover(pixel, color, overwrite);
						}
						continue;
					}
					const double dx = ((px + 0.5) - x);
					const double dy = ((py + 0.5) - y);
					const double c = (reach - std::sqrt((dx * dx) + (dy * dy)));
					if (c > 1.0)
					{
						Cover(pixel, color, overwrite);
					}
					else if (c > 0.0)
					{
						const bool scaled = (!overwrite && (color.a != 255));
						CoverPartly(pixel, color, uint32((scaled ? alpha : 255.0) * c), overwrite);
					}
				}
			}
		}

		void Ring(Image& image, const Circle& circle, const double inner, const double outer, const Color color,
			const bool antialiased, const bool overwrite)
		{
			const double x = circle.x;
			const double y = circle.y;
			const double r = circle.r;
			if (image.isEmpty() || !AllFinite({ x, y, r, inner, outer }))
			{
				return;
			}
			const Span columns = Window((x - r - outer), (x + r + 1 + outer), image.width());
			const Span rows = Window((y - r - outer), (y + r + 1 + outer), image.height());
			const double lo = ((r - inner + 0.5) * (r - inner + 0.5));
			const double hi = ((r + outer + 0.5) * (r + outer + 0.5));
			const double u = (std::sqrt(lo) - 0.5);
			const double t = (std::sqrt(lo) + 0.5);
			const double w = (std::sqrt(hi) - 0.5);
			const double v = (std::sqrt(hi) + 0.5);
			const double ramp = ((!overwrite && (color.a != 255)) ? double(color.a) : 255.0);
			for (int32 py = rows.begin; py < rows.end; ++py)
			{
				Color* const row = image[py];
				for (int32 px = columns.begin; px < columns.end; ++px)
				{
					Color& pixel = row[px];
					const double dx = (x - px);
					const double dy = (y - py);
					const double e2 = ((dx * dx) + (dy * dy));
					if (!antialiased)
					{
						if ((lo <= e2) && (e2 <= hi))
						{
							Cover(pixel, color, overwrite);
						}
						continue;
					}
					const double e = std::sqrt(e2);
					if (!((u < e) && (e < v)))
					{
						continue;
					}
					if (e < t)
					{
						CoverPartly(pixel, color, uint32((e - u) * ramp), overwrite);
					}
					else if (e > w)
					{
						CoverPartly(pixel, color, uint32((v - e) * ramp), overwrite);
					}
					else
					{
						Cover(pixel, color, overwrite);
					}
				}
			}
		}

		void FillEllipse(Image& image, const Ellipse& ellipse, const Color color, const bool overwrite)
		{
			const double x = ellipse.x;
			const double y = ellipse.y;
			const double a = ellipse.a;
			const double b = ellipse.b;
			if (image.isEmpty() || !AllFinite({ x, y, a, b }))
			{
				return;
			}
			const Span columns = Window((x - a), (x + a + 1), image.width());
			const Span rows = Window((y - b), (y + b + 1), image.height());
			const double a2 = ((a + 0.5) * (a + 0.5));
			const double b2 = ((b + 0.5) * (b + 0.5));
			const double limit = (a2 * b2);
			for (int32 py = rows.begin; py < rows.end; ++py)
			{
				Color* const row = image[py];
				const double dy = (py - y);
				for (int32 px = columns.begin; px < columns.end; ++px)
				{
					const double dx = (px - x);
					if ((((dy * dy) * a2) + ((dx * dx) * b2)) <= limit)
					{
						Cover(row[px], color, overwrite);
					}
				}
			}
		}
	}

	const Circle& Circle::paint(Image& image, const Color& color, const Antialiased antialiased) const
	{
		Disc(image, *this, color, antialiased.getBool(), false);
		return *this;
	}

	const Circle& Circle::overwrite(Image& image, const Color& color, const Antialiased antialiased) const
	{
		Disc(image, *this, color, antialiased.getBool(), true);
		return *this;
	}

	const Circle& Circle::paintFrame(Image& image, const double innerThickness, const double outerThickness,
		const Color& color, const Antialiased antialiased) const
	{
		Ring(image, *this, innerThickness, outerThickness, color, antialiased.getBool(), false);
		return *this;
	}

	const Circle& Circle::overwriteFrame(Image& image, const double innerThickness, const double outerThickness,
		const Color& color, const Antialiased antialiased) const
	{
		Ring(image, *this, innerThickness, outerThickness, color, antialiased.getBool(), true);
		return *this;
	}

	const Ellipse& Ellipse::paint(Image& image, const Color& color) const
	{
		FillEllipse(image, *this, color, false);
		return *this;
	}

	const Ellipse& Ellipse::overwrite(Image& image, const Color& color) const
	{
		FillEllipse(image, *this, color, true);
		return *this;
	}
}
