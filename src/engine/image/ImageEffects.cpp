/*
 * Two area effects on Image: mosaic, which flattens tiles to their mean colour, and spread, which
 * replaces each pixel by one picked at random nearby. mosaic works in place because its tiles do
 * not overlap. spread builds a second image, since it reads pixels at arbitrary positions around
 * the current one. The single-size overloads forward to the two-axis ones, and the const versions
 * run the in-place member on a copy.
 */
#include <utility>
#include "engine/core/RandomDistributions.hpp"
#include "engine/core/SFMT19937_64.hpp"
#include "engine/image/Image.hpp"

namespace vlk
{
	namespace
	{
		/// Fills the area with its mean colour, alpha included, truncating. A 16384 × 16384 area holds more than
		/// 2^32 per channel, so the sums are 64-bit.
		void FillWithMean(
			Image& image, const std::size_t x0, const std::size_t y0, const std::size_t w, const std::size_t h) noexcept
		{
			// Guards the division by count; mosaic relies on it when it passes a right strip of
			// zero width.
			if ((w == 0) || (h == 0))
			{
				return;
			}
			uint64 r = 0, g = 0, b = 0, a = 0;
			for (std::size_t y = y0; y < (y0 + h); ++y)
			{
				const Color* const row = (image[y] + x0);
				for (std::size_t x = 0; x < w; ++x)
				{
					r += row[x].r;
					g += row[x].g;
					b += row[x].b;
					a += row[x].a;
				}
			}
			const uint64 count = (uint64{ w } * h);
			const Color mean{ static_cast<uint8>(r / count), static_cast<uint8>(g / count),
				static_cast<uint8>(b / count), static_cast<uint8>(a / count) };
			for (std::size_t y = y0; y < (y0 + h); ++y)
			{
				Color* const row = (image[y] + x0);
				for (std::size_t x = 0; x < w; ++x)
				{
					row[x] = mean;
				}
			}
		}

		/// Reflects a coordinate into 0..size - 1: -1 reads 0 and size reads size - 1.
		[[nodiscard]] std::size_t MirroredIndex(const int64 value, const int64 size) noexcept
		{
			// The pattern repeats every 2 × size. With size 4, -1 has remainder -1, becomes 7 and
			// maps to 8 - 1 - 7 = 0; 5 maps to 2. The added period is needed because C++
			// remainders take the sign of the dividend.
			const int64 period = (size * 2);
			int64 m = (value % period);
			if (m < 0)
			{
				m += period;
			}
			return static_cast<std::size_t>((m < size) ? m : (period - 1 - m));
		}
	}

	Image& Image::mosaic(const int32 size)
	{
		return mosaic(size, size);
	}

	Image& Image::mosaic(const int32 horizontal, const int32 vertical)
	{
		// A size of 1 or less on either axis leaves the image unchanged, even if the other is
		// larger.
		if (isEmpty() || (horizontal <= 1) || (vertical <= 1))
		{
			return *this;
		}
		const std::size_t bw = static_cast<std::size_t>(horizontal);
		const std::size_t bh = static_cast<std::size_t>(vertical);
		// Whole tiles first, then the remainder: width 10 with tiles of 4 gives 2 columns and a
		// right strip of 2 starting at 8. A tile wider than the image gives 0 columns and a strip
		// of the full width.
		const std::size_t columns = (m_width / bw);
		const std::size_t rows = (m_height / bh);
		const std::size_t rightX = (columns * bw);
		const std::size_t rightWidth = (m_width - rightX);
		for (std::size_t by = 0; by < rows; ++by)
		{
			for (std::size_t bx = 0; bx < columns; ++bx)
			{
				FillWithMean(*this, bx * bw, by * bh, bw, bh);
			}
			FillWithMean(*this, rightX, by * bh, rightWidth, bh);
		}
		const std::size_t bottomY = (rows * bh);
		if (bottomY < m_height)
		{
			const std::size_t bottomHeight = (m_height - bottomY);
			for (std::size_t bx = 0; bx < columns; ++bx)
			{
				FillWithMean(*this, bx * bw, bottomY, bw, bottomHeight);
			}
			FillWithMean(*this, rightX, bottomY, rightWidth, bottomHeight);
		}
		return *this;
	}

	Image Image::mosaiced(const int32 size) const
	{
		return mosaiced(size, size);
	}

	Image Image::mosaiced(const int32 horizontal, const int32 vertical) const
	{
		Image result{ *this };
		result.mosaic(horizontal, vertical);
		return result;
	}

	Image& Image::spread(const int32 size)
	{
		return spread(size, size);
	}

	Image& Image::spread(const int32 horizontal, const int32 vertical)
	{
		if (isEmpty() || (horizontal <= 0) || (vertical <= 0))
		{
			return *this;
		}
		// Seeded the same on every call, so that the effect is repeatable. The spans 2r fit in uint32 for every
		// positive int32 r.
		SFMT19937_64 random{ 12345 };
		const uint32 spanX = (static_cast<uint32>(horizontal) * 2u);
		const uint32 spanY = (static_cast<uint32>(vertical) * 2u);
		const int64 w = m_width;
		const int64 h = m_height;
		// Unset: the loop sets every pixel.
		Image result{ m_width, m_height, detail::UnsetPixels{} };
		for (int64 y = 0; y < h; ++y)
		{
			Color* const row = result[static_cast<std::size_t>(y)];
			for (int64 x = 0; x < w; ++x)
			{
				// Two draws per pixel, dx before dy, in row order: changing this order would
				// change the repeatable result.
				const int64 dx = detail::UniformUnsigned<uint32>(spanX, random);
				const int64 dy = detail::UniformUnsigned<uint32>(spanY, random);
				// Subtracting the radius lets the offset go either way. The sum is in 64 bit, so
				// large radii cannot overflow, and mirroring brings it back inside the image.
				const std::size_t sx = MirroredIndex(x + dx - horizontal, w);
				const std::size_t sy = MirroredIndex(y + dy - vertical, h);
				// Reads the untouched source, not pixels already replaced.
				row[x] = (*this)[sy][sx];
			}
		}
		*this = std::move(result);
		return *this;
	}

	Image Image::spreaded(const int32 size) const
	{
		return spreaded(size, size);
	}

	Image Image::spreaded(const int32 horizontal, const int32 vertical) const
	{
		Image result{ *this };
		result.spread(horizontal, vertical);
		return result;
	}
}
