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

		/// Full coverage of the pixels [begin, end) of a row.
		void CoverRun(Color* const row, const Span run, const Color color, const bool overwrite) noexcept
		{
			if (run.end <= run.begin)
			{
				return;
			}
			if (overwrite)
			{
				detail::FillRun((row + run.begin), std::size_t(run.end - run.begin), color);
			}
			else
			{
				detail::BlendRGBRun((row + run.begin), std::size_t(run.end - run.begin), color, color.a);
			}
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

		/// Where covered(px) holds on [window.begin, window.end): one run round `centre`, whose ends lie about
		/// halfWidth away. The ends are found from that estimate and then settled by covered itself, so the run is
		/// exactly the pixels a test of every pixel would find.
		template <class Covered>
		[[nodiscard]] Span Run(const Covered& covered, const double centre, const double halfWidth, const Span window)
		{
			if (window.begin >= window.end)
			{
				return { 0, 0 };
			}
			const auto clamp = [&](const double v) {
				return std::clamp(SaturatingInt32(std::floor(v)), window.begin, (window.end - 1));
			};
			int32 mid = clamp(centre + 0.5);
			if (!covered(mid))
			{
				// The nearest pixel is out; at a tie its neighbour may be in.
				if (((mid + 1) < window.end) && covered(mid + 1))
				{
					++mid;
				}
				else if ((mid > window.begin) && covered(mid - 1))
				{
					--mid;
				}
				else
				{
					return { 0, 0 };
				}
			}
			const double reach = ((halfWidth > 0.0) ? halfWidth : 0.0);
			int32 lo = std::min(mid, clamp(std::ceil(centre - reach)));
			int32 hi = std::max(mid, clamp(std::floor(centre + reach)));
			while (!covered(lo))
			{
				++lo;
			}
			while ((lo > window.begin) && covered(lo - 1))
			{
				--lo;
			}
			while (!covered(hi))
			{
				--hi;
			}
			while (((hi + 1) < window.end) && covered(hi + 1))
			{
				++hi;
			}
			return { lo, (hi + 1) };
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
			const bool scaled = (!overwrite && (color.a != 255));
			// Row by row the covered pixels form one run round the centre: each pixel's own test settles the
			// run's ends, and the pixels between them are covered without one.
			for (int32 py = rows.begin; py < rows.end; ++py)
			{
				Color* const row = image[py];
				if (!antialiased)
				{
					const double dy = (y - py);
					const auto covered = [&](const int32 px) {
						const double dx = (x - px);
						return (((dx * dx) + (dy * dy)) <= reach2);
					};
					CoverRun(row, Run(covered, x, std::sqrt(reach2 - (dy * dy)), columns), color, overwrite);
					continue;
				}
				const double dy = ((py + 0.5) - y);
				const auto coverage = [&](const int32 px) {
					const double dx = ((px + 0.5) - x);
					return (reach - std::sqrt((dx * dx) + (dy * dy)));
				};
				const Span outer = Run([&](const int32 px) { return (coverage(px) > 0.0); }, (x - 0.5),
					std::sqrt(reach2 - (dy * dy)), columns);
				const Span inner = Run([&](const int32 px) { return (coverage(px) > 1.0); }, (x - 0.5),
					std::sqrt(((reach - 1) * (reach - 1)) - (dy * dy)), outer);
				const auto edge = [&](const int32 px) {
					CoverPartly(row[px], color, uint32((scaled ? alpha : 255.0) * coverage(px)), overwrite);
				};
				if (inner.end <= inner.begin)
				{
					for (int32 px = outer.begin; px < outer.end; ++px)
					{
						edge(px);
					}
					continue;
				}
				for (int32 px = outer.begin; px < inner.begin; ++px)
				{
					edge(px);
				}
				CoverRun(row, inner, color, overwrite);
				for (int32 px = inner.end; px < outer.end; ++px)
				{
					edge(px);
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
