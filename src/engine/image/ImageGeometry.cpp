// Image's orientation and cut-outs: mirror, flip, the quarter and half turns, clipped and border. The turns are the
// part that costs: square images turn in place, others into a new image through 4 x 4 register transposes where
// the machine has SSE2, tiled so that source and result lines stay in the cache.
#include <algorithm>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include "engine/geometry2d/Rect.hpp"
#include "engine/image/Image.hpp"

namespace vlk
{
	namespace
	{
		// Square images turn in place, a tile of 8 × 8 four-way exchanges at a time so that the four rows each tile
		// touches stay in the cache.
		constexpr std::size_t TileSide = 8;

		/// Calls `exchange` for each (x, y) of n / 2 rows by (n + 1) / 2 columns: every four-pixel cycle of a quarter
		/// turn starts at exactly one of them, and the centre of an odd side, which no turn moves, at none.
		template <class Exchange>
		void ForEachQuarterPixel(const std::size_t n, Exchange exchange) noexcept
		{
			const std::size_t rows = (n / 2);
			const std::size_t columns = ((n + 1) / 2);
			for (std::size_t ty = 0; ty < rows; ty += TileSide)
			{
				const std::size_t yEnd = std::min(rows, ty + TileSide);
				for (std::size_t tx = 0; tx < columns; tx += TileSide)
				{
					const std::size_t xEnd = std::min(columns, tx + TileSide);
					for (std::size_t y = ty; y < yEnd; ++y)
					{
						for (std::size_t x = tx; x < xEnd; ++x)
						{
							exchange(x, y);
						}
					}
				}
			}
		}

		// A quarter turn into a new image reads source tiles of 128 rows by 16 columns, 4 x 4 pixels at a time:
		// the tile's source lines and the result rows it writes stay in the cache (the best of 32 to 256 rows by
		// 8 to 32 columns, measured at 1920 x 1080 and 4096 x 4096).
		constexpr std::size_t TurnTileRows = 128;

		constexpr std::size_t TurnTileColumns = 16;

#if defined(__SSE2__)
		/// The 4 x 4 pixels held a row per register, transposed.
		inline void Transpose4(__m128i& a, __m128i& b, __m128i& c, __m128i& d) noexcept
		{
			const __m128i ab0 = _mm_unpacklo_epi32(a, b);
			const __m128i cd0 = _mm_unpacklo_epi32(c, d);
			const __m128i ab1 = _mm_unpackhi_epi32(a, b);
			const __m128i cd1 = _mm_unpackhi_epi32(c, d);
			a = _mm_unpacklo_epi64(ab0, cd0);
			b = _mm_unpackhi_epi64(ab0, cd0);
			c = _mm_unpacklo_epi64(ab1, cd1);
			d = _mm_unpackhi_epi64(ab1, cd1);
		}
#endif

		/// Source pixel (x, y) of a w x h image goes to result pixel (h - 1 - y, x) clockwise, else (y, w - 1 - x).
		/// Local pointers: a Color store may alias anything, so going through the images would fetch their sizes
		/// and pointers again for every pixel.
		template <bool Clockwise>
		void TurnInto(const Color* const src, Color* const dst, const std::size_t w, const std::size_t h) noexcept
		{
			const auto target = [w, h](const std::size_t x, const std::size_t y) {
				return (Clockwise ? ((x * h) + (h - 1 - y)) : (((w - 1 - x) * h) + y));
			};
			std::size_t w4 = 0;
			std::size_t h4 = 0;
#if defined(__SSE2__)
			w4 = (w & ~std::size_t{ 3 });
			h4 = (h & ~std::size_t{ 3 });
			for (std::size_t ty = 0; ty < h4; ty += TurnTileRows)
			{
				const std::size_t yEnd = std::min(h4, ty + TurnTileRows);
				for (std::size_t tx = 0; tx < w4; tx += TurnTileColumns)
				{
					const std::size_t xEnd = std::min(w4, tx + TurnTileColumns);
					for (std::size_t y = ty; y < yEnd; y += 4)
					{
						const Color* const row = (src + (y * w));
						for (std::size_t x = tx; x < xEnd; x += 4)
						{
							__m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
							__m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + w + x));
							__m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + (2 * w) + x));
							__m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + (3 * w) + x));
							if constexpr (Clockwise)
							{
								// Source rows run right to left in the result: the block's bottom row comes first.
								Transpose4(d, c, b, a);
								Color* const out = (dst + target(x, y + 3));
								_mm_storeu_si128(reinterpret_cast<__m128i*>(out), d);
								_mm_storeu_si128(reinterpret_cast<__m128i*>(out + h), c);
								_mm_storeu_si128(reinterpret_cast<__m128i*>(out + (2 * h)), b);
								_mm_storeu_si128(reinterpret_cast<__m128i*>(out + (3 * h)), a);
							}
							else
							{
								Transpose4(a, b, c, d);
								Color* const out = (dst + target(x, y));
								_mm_storeu_si128(reinterpret_cast<__m128i*>(out), a);
								_mm_storeu_si128(reinterpret_cast<__m128i*>(out - h), b);
								_mm_storeu_si128(reinterpret_cast<__m128i*>(out - (2 * h)), c);
								_mm_storeu_si128(reinterpret_cast<__m128i*>(out - (3 * h)), d);
							}
						}
					}
				}
			}
#endif
			// What the blocks left: the columns from w4 on in every row, and every column of the rows from h4 on.
			for (std::size_t y = 0; y < h; ++y)
			{
				const Color* const row = (src + (y * w));
				for (std::size_t x = ((y < h4) ? w4 : 0); x < w; ++x)
				{
					dst[target(x, y)] = row[x];
				}
			}
		}

		/// A quarter turn into a new image, clockwise or not.
		[[nodiscard]] Image Turned(const Image& image, const bool clockwise)
		{
			const std::size_t w = static_cast<std::size_t>(image.width());
			const std::size_t h = static_cast<std::size_t>(image.height());
			// Unset: the turn sets every pixel.
			Image result{ h, w, detail::UnsetPixels{} };
			if (clockwise)
			{
				TurnInto<true>(image.data(), result.data(), w, h);
			}
			else
			{
				TurnInto<false>(image.data(), result.data(), w, h);
			}
			return result;
		}

		/// A quarter turn in place: square images by exchanges, others through a new image.
		void TurnQuarter(Image& image, const bool clockwise)
		{
			if (image.isEmpty())
			{
				return;
			}
			const std::size_t w = static_cast<std::size_t>(image.width());
			const std::size_t h = static_cast<std::size_t>(image.height());
			if (w == h)
			{
				Color* const p = image.data();
				ForEachQuarterPixel(w, [p, n = w, clockwise](const std::size_t x, const std::size_t y) {
					// The four pixels that trade places, in clockwise order.
					Color& a = p[y * n + x];
					Color& b = p[x * n + (n - 1 - y)];
					Color& c = p[(n - 1 - y) * n + (n - 1 - x)];
					Color& d = p[(n - 1 - x) * n + y];
					const Color first = a;
					if (clockwise)
					{
						a = d;
						d = c;
						c = b;
						b = first;
					}
					else
					{
						a = b;
						b = c;
						c = d;
						d = first;
					}
				});
				return;
			}
			image = Turned(image, clockwise);
		}

		/// Reverses the pixels of [first, last): std::reverse swaps one 4-byte pixel at a time, this four from each
		/// end, each group turned around in a register.
		void ReversePixels(Color* first, Color* last) noexcept
		{
#if defined(__SSE2__)
			static_assert(sizeof(Color) == 4);
			while ((last - first) >= 8)
			{
				last -= 4;
				const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
				const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last));
				_mm_storeu_si128(reinterpret_cast<__m128i*>(first), _mm_shuffle_epi32(tail, 0x1B));
				_mm_storeu_si128(reinterpret_cast<__m128i*>(last), _mm_shuffle_epi32(head, 0x1B));
				first += 4;
			}
#endif
			std::reverse(first, last);
		}

		/// Exchanges two rows of n pixels, 16 bytes at a time where it can.
		void SwapPixels(Color* a, Color* b, const std::size_t n) noexcept
		{
			std::size_t i = 0;
#if defined(__SSE2__)
			for (; (i + 4) <= n; i += 4)
			{
				const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
				const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
				_mm_storeu_si128(reinterpret_cast<__m128i*>(a + i), y);
				_mm_storeu_si128(reinterpret_cast<__m128i*>(b + i), x);
			}
#endif
			std::swap_ranges(a + i, a + n, b + i);
		}

		[[nodiscard]] int64 Clamp64(const int64 value, const int64 low, const int64 high) noexcept
		{
			return std::min(std::max(value, low), high);
		}
	}

	Image& Image::mirror()
	{
		for (std::size_t y = 0; y < m_height; ++y)
		{
			Color* const row = (*this)[y];
			ReversePixels(row, row + m_width);
		}
		return *this;
	}

	Image Image::mirrored() const
	{
		Image result{ *this };
		result.mirror();
		return result;
	}

	Image& Image::flip()
	{
		for (std::size_t y = 0; y < (m_height / 2); ++y)
		{
			SwapPixels((*this)[y], (*this)[m_height - 1 - y], m_width);
		}
		return *this;
	}

	Image Image::flipped() const
	{
		Image result{ *this };
		result.flip();
		return result;
	}

	Image& Image::rotate90()
	{
		TurnQuarter(*this, true);
		return *this;
	}

	Image Image::rotated90() const
	{
		// Straight into the new image: a copy turned in place would pass over the pixels once more.
		return Turned(*this, true);
	}

	Image& Image::rotate180()
	{
		ReversePixels(data(), data() + num_pixels());
		return *this;
	}

	Image Image::rotated180() const
	{
		Image result{ *this };
		result.rotate180();
		return result;
	}

	Image& Image::rotate270()
	{
		TurnQuarter(*this, false);
		return *this;
	}

	Image Image::rotated270() const
	{
		return Turned(*this, false);
	}

	Image Image::clipped(const Rect& rect) const
	{
		return clipped(rect.x, rect.y, rect.w, rect.h);
	}

	Image Image::clipped(const int32 x, const int32 y, const int32 w, const int32 h) const
	{
		// Negative sides read as unsigned are far above the limit.
		if ((static_cast<uint32>(w) > MaxSide) || (static_cast<uint32>(h) > MaxSide))
		{
			return {};
		}
		Image result{ static_cast<std::size_t>(w), static_cast<std::size_t>(h), Color{ 0, 0, 0, 0 } };
		const int64 width = m_width;
		const int64 height = m_height;
		const int64 x0 = Clamp64(x, 0, width);
		const int64 x1 = Clamp64(int64{ x } + w, 0, width);
		const int64 y0 = Clamp64(y, 0, height);
		const int64 y1 = Clamp64(int64{ y } + h, 0, height);
		if ((x0 >= x1) || (y0 >= y1))
		{
			return result;
		}
		const int64 dx = Clamp64(-int64{ x }, 0, w);
		const int64 dy = Clamp64(-int64{ y }, 0, h);
		for (int64 sy = y0; sy < y1; ++sy)
		{
			std::memcpy(result[static_cast<std::size_t>(dy + (sy - y0))] + dx,
				(*this)[static_cast<std::size_t>(sy)] + x0, static_cast<std::size_t>(x1 - x0) * sizeof(Color));
		}
		return result;
	}

	Image Image::clipped(const Point pos, const int32 w, const int32 h) const
	{
		return clipped(pos.x, pos.y, w, h);
	}

	Image Image::clipped(const int32 x, const int32 y, const Point size) const
	{
		return clipped(x, y, size.x, size.y);
	}

	Image Image::clipped(const Point pos, const Point size) const
	{
		return clipped(pos.x, pos.y, size.x, size.y);
	}

	Image Image::squareClipped() const
	{
		const int32 side = std::min(width(), height());
		return clipped((width() - side) / 2, (height() - side) / 2, side, side);
	}

	Image& Image::border(const int32 thickness, const Color color)
	{
		return border(thickness, thickness, thickness, thickness, color);
	}

	Image& Image::border(const int32 top, const int32 right, const int32 bottom, const int32 left, const Color color)
	{
		if (isEmpty() || ((top <= 0) && (right <= 0) && (bottom <= 0) && (left <= 0)))
		{
			return *this;
		}
		const int64 t = std::max(top, 0);
		const int64 r = std::max(right, 0);
		const int64 b = std::max(bottom, 0);
		const int64 l = std::max(left, 0);
		// In 64 bit: thicknesses near the int32 limit must not wrap below MaxSide.
		const int64 newWidth = (l + m_width + r);
		const int64 newHeight = (t + m_height + b);
		if ((newWidth > MaxSide) || (newHeight > MaxSide))
		{
			release();
			return *this;
		}
		Image result{ static_cast<std::size_t>(newWidth), static_cast<std::size_t>(newHeight), color };
		for (std::size_t y = 0; y < m_height; ++y)
		{
			std::memcpy(result[static_cast<std::size_t>(t) + y] + l, (*this)[y], m_width * sizeof(Color));
		}
		*this = std::move(result);
		return *this;
	}

	Image Image::bordered(const int32 thickness, const Color color) const
	{
		Image result{ *this };
		result.border(thickness, color);
		return result;
	}

	Image Image::bordered(
		const int32 top, const int32 right, const int32 bottom, const int32 left, const Color color) const
	{
		Image result{ *this };
		result.border(top, right, bottom, left, color);
		return result;
	}
}
