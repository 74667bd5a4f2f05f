/*
 * Per-pixel colour changes for Image that leave alpha as it is. The in-place members do the work,
 * and each const counterpart copies the image, runs the in-place member on the copy and returns
 * it. Where a channel's result depends on that channel alone and needs costly or clamped
 * arithmetic, a 256-entry table is built once and applied by ApplyTable. Operations that mix
 * channels work on each pixel directly.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include "engine/image/Image.hpp"

namespace vlk
{
	namespace
	{
		using ByteTable = std::array<uint8, 256>;

		// A uint8 index cannot leave the 256 entries, so no bounds check is needed.
		void ApplyTable(Image& image, const ByteTable& table) noexcept
		{
			for (Color& pixel : image)
			{
				pixel.r = table[pixel.r];
				pixel.g = table[pixel.g];
				pixel.b = table[pixel.b];
			}
		}

		[[nodiscard]] uint8 SepiaChannel(const double red, const double green, const double blue) noexcept
		{
			// Inputs and weights are not negative, so only the upper end needs a clamp. White
			// gives red 1.351 × 255 = 344.5, stored as 255, and blue 0.937 × 255 = 238.9,
			// truncated to 238.
			const double value = ((red + green) + blue);
			return static_cast<uint8>((value > 255.0) ? 255.0 : value);
		}
	}

	Image& Image::negate()
	{
		for (Color& pixel : *this)
		{
			pixel.r = static_cast<uint8>(255 - pixel.r);
			pixel.g = static_cast<uint8>(255 - pixel.g);
			pixel.b = static_cast<uint8>(255 - pixel.b);
		}
		return *this;
	}

	Image Image::negated() const
	{
		Image result{ *this };
		result.negate();
		return result;
	}

	Image& Image::grayscale()
	{
		for (Color& pixel : *this)
		{
			// Truncates: pure red gives 76.245 and is stored as 76.
			const auto y = static_cast<uint8>(0.299 * pixel.r + 0.587 * pixel.g + 0.114 * pixel.b);
			pixel.r = pixel.g = pixel.b = y;
		}
		return *this;
	}

	Image Image::grayscaled() const
	{
		Image result{ *this };
		result.grayscale();
		return result;
	}

	Image& Image::sepia()
	{
		for (Color& pixel : *this)
		{
			// Copies are taken first because each new channel needs all three old values.
			const double r = pixel.r;
			const double g = pixel.g;
			const double b = pixel.b;
			pixel.r = SepiaChannel(0.393 * r, 0.769 * g, 0.189 * b);
			pixel.g = SepiaChannel(0.349 * r, 0.686 * g, 0.168 * b);
			pixel.b = SepiaChannel(0.272 * r, 0.534 * g, 0.131 * b);
		}
		return *this;
	}

	Image Image::sepiaed() const
	{
		Image result{ *this };
		result.sepia();
		return result;
	}

	Image& Image::posterize(const int32 levels)
	{
		if (isEmpty())
		{
			return *this;
		}
		// At least two levels keep k from being zero, which the table divides by.
		const int32 n = ((levels < 2) ? 2 : ((levels > 256) ? 256 : levels));
		const double k = (n - 1);
		ByteTable table;
		for (int32 i = 0; i < 256; ++i)
		{
			// Rounds to the nearest of n evenly spaced levels. With n = 2, 127 gives floor(0.998)
			// = 0 and 128 gives floor(1.002) = 1, stored as 255.
			table[i] = static_cast<uint8>(std::floor(i / 255.0 * k + 0.5) / k * 255.0);
		}
		ApplyTable(*this, table);
		return *this;
	}

	Image Image::posterized(const int32 levels) const
	{
		Image result{ *this };
		result.posterize(levels);
		return result;
	}

	Image& Image::brighten(const int32 level)
	{
		if (isEmpty() || (level == 0))
		{
			return *this;
		}
		ByteTable table;
		for (int64 i = 0; i < 256; ++i)
		{
			// In 64 bit: a level near the int32 limits must saturate, not wrap.
			const int64 value = (i + level);
			table[i] = static_cast<uint8>((value < 0) ? 0 : ((value > 255) ? 255 : value));
		}
		ApplyTable(*this, table);
		return *this;
	}

	Image Image::brightened(const int32 level) const
	{
		Image result{ *this };
		result.brighten(level);
		return result;
	}

	Image& Image::gammaCorrect(const double gamma)
	{
		if (isEmpty())
		{
			return *this;
		}
		ByteTable table{};
		// pow(0, negative) is infinite and its conversion to a byte undefined: such a gamma (and NaN) gives black,
		// as Color::gamma does.
		if (gamma > 0.0)
		{
			// A gamma above 1 lightens the mid-tones: with 2, input 64 becomes sqrt(0.251) × 255 =
			// 127.7, stored as 127.
			const double e = (1.0 / gamma);
			for (int32 i = 0; i < 256; ++i)
			{
				table[i] = static_cast<uint8>(std::pow(i / 255.0, e) * 255.0);
			}
		}
		ApplyTable(*this, table);
		return *this;
	}

	Image Image::gammaCorrected(const double gamma) const
	{
		Image result{ *this };
		result.gammaCorrect(gamma);
		return result;
	}

	Image& Image::threshold(const uint8 t, const InvertColor invertColor)
	{
		const double limit = (t / 255.0);
		const uint8 above = (invertColor ? 0 : 255);
		const uint8 below = static_cast<uint8>(255 - above);
		Color* pixel = data();
		for (const Color* const last = (pixel + num_pixels()); pixel != last; ++pixel)
		{
			// The test is strict, so a pixel exactly at the limit gets `below`.
			const uint8 value = ((pixel->grayscale() > limit) ? above : below);
			pixel->r = pixel->g = pixel->b = value;
		}
		return *this;
	}

	Image Image::thresholded(const uint8 t, const InvertColor invertColor) const
	{
		Image result{ *this };
		result.threshold(t, invertColor);
		return result;
	}

	// Swapping red and blue is its own inverse, so a second call restores the order.
	Image& Image::RGBAtoBGRA()
	{
		Color* pixel = data();
		for (const Color* const last = (pixel + num_pixels()); pixel != last; ++pixel)
		{
			std::swap(pixel->r, pixel->b);
		}
		return *this;
	}
}
