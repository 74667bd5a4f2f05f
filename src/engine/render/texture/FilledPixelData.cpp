/*
 * Builds the bytes of a single-colour texture. One pixel is encoded in a small scratch buffer
 * according to the format and then copied to every position. The result starts zeroed, so a format
 * without an encoding still returns a buffer of the full size. Half floats are made with integer
 * arithmetic on the float's bits.
 */
#include "engine/render/texture/FilledPixelData.hpp"
#include <bit>
#include <cstring>
#include "engine/core/log/EngineLog.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/texture/TextureFormat.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	uint16 ToHalfFloat(const float value) noexcept
	{
		const uint32 bits = std::bit_cast<uint32>(value);
		const uint32 sign = ((bits >> 16) & 0x8000u);
		const uint32 exponent = ((bits >> 23) & 0xFFu);
		uint32 mantissa = (bits & 0x7FFFFFu);

		if (exponent == 0xFFu)
		{
			// Infinity keeps a zero mantissa. For NaN, bit 0x200 is forced on, because a payload
			// held only in the 13 dropped bits would otherwise turn into infinity.
			return static_cast<uint16>(sign | 0x7C00u | (mantissa ? (0x200u | (mantissa >> 13)) : 0u));
		}

		// Moves the exponent from bias 127 to bias 15: 1.0 has 127, becomes 15 and ends as 0x3C00,
		// while 65536.0 has 143, becomes 31 and overflows to infinity.
		const int32 halfExponent = (int32(exponent) - 127 + 15);
		if (halfExponent >= 31)
		{
			return static_cast<uint16>(sign | 0x7C00u);
		}
		if (halfExponent <= 0)
		{
			// Subnormal half, or zero below its range.
			if (halfExponent < -10)
			{
				// The value is below 2^-25, less than half the smallest subnormal (2^-24), so it
				// rounds to a zero that keeps its sign.
				return static_cast<uint16>(sign);
			}
			// A subnormal has no implied leading 1, so it must be written out before the shift.
			// For 2^-24, halfExponent is -9, the shift 23 and the result 1.
			mantissa |= 0x800000u;
			const uint32 shift = uint32(14 - halfExponent);
			uint32 half = (mantissa >> shift);
			const uint32 rest = (mantissa & ((1u << shift) - 1u));
			const uint32 halfway = (1u << (shift - 1));
			// A tie goes to the even neighbour: 2^-25 is exactly halfway between 0 and 1 and gives
			// 0.
			if ((rest > halfway) || ((rest == halfway) && (half & 1u)))
			{
				++half;
			}
			return static_cast<uint16>(sign | half);
		}

		uint32 half = ((uint32(halfExponent) << 10) | (mantissa >> 13));
		const uint32 rest = (mantissa & 0x1FFFu);
		// The 13 dropped bits are compared with their midpoint 0x1000. 65520.0 is a tie above the
		// odd 0x7BFF, so it rounds up to 0x7C00, infinity.
		if ((rest > 0x1000u) || ((rest == 0x1000u) && (half & 1u)))
		{
			// May carry into the exponent, up to infinity: still the right rounding.
			++half;
		}
		return static_cast<uint16>(sign | half);
	}

	Array<uint8> MakeFilledPixelData(const Point& size, const ColorF& color, const TextureFormat& format)
	{
		const uint32 pixelSize = format.pixelSize();
		// Must come before the casts below, where a negative side would become a huge unsigned
		// count.
		if ((size.x <= 0) || (size.y <= 0) || (pixelSize == 0))
		{
			return {};
		}

		// Multiplied as size_t because 50000 × 50000 already exceeds the int32 range.
		const std::size_t pixelCount = (std::size_t(size.x) * std::size_t(size.y));
		Array<uint8> data(pixelCount * pixelSize, uint8{ 0 });

		uint8 pixel[16] = {};
		const float rgba[4] = { float(color.r), float(color.g), float(color.b), float(color.a) };
		if ((format == TextureFormat::R8G8B8A8_Unorm) || (format == TextureFormat::R8G8B8A8_Unorm_SRGB))
		{
			const Color c{ color };
			pixel[0] = c.r;
			pixel[1] = c.g;
			pixel[2] = c.b;
			pixel[3] = c.a;
		}
		else if ((format == TextureFormat::R16G16_Float) || (format == TextureFormat::R16G16B16A16_Float))
		{
			// Two bytes per channel: a 4-byte pixel takes red and green, an 8-byte pixel all four.
			for (uint32 i = 0; i < (pixelSize / 2); ++i)
			{
				const uint16 half = ToHalfFloat(rgba[i]);
				std::memcpy(pixel + (2 * i), &half, 2);
			}
		}
		else if ((format == TextureFormat::R32_Float) || (format == TextureFormat::R32G32_Float) ||
			(format == TextureFormat::R32G32B32A32_Float))
		{
			// The pixel size picks the channels: 4 bytes copy red, 8 red and green, 16 all four.
			std::memcpy(pixel, rgba, pixelSize);
		}
		else
		{
			if (format == TextureFormat::R10G10B10A2_Unorm)
			{
				WriteEngineLog(LogSeverity::Fail,
					U"DynamicTexture color fill with TextureFormat::R10G10B10A2_Unorm is not yet implemented");
			}
			else if (format == TextureFormat::R11G11B10_UFloat)
			{
				WriteEngineLog(LogSeverity::Fail,
					U"DynamicTexture color fill with TextureFormat::R11G11B10_UFloat is not yet implemented");
			}
			return data;
		}

		uint8* out = data.data();
		for (std::size_t i = 0; i < pixelCount; ++i, out += pixelSize)
		{
			std::memcpy(out, pixel, pixelSize);
		}
		return data;
	}
}
