// The Targa decoder, for the codec registry's default set (chosen by extension, the format has no signature) and the
// `tga` fuzz target: uncompressed true colour only, the other image types refused by name. The raster must be in the
// source before the image is allocated; 32-bit rows are read straight into the image and their red and blue swapped
// in place, 24-bit rows pass through one row buffer.
#include "engine/image/TGADecoder.hpp"
#include <algorithm>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/IReader.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/detail/CodecBytes.hpp"

namespace vlk
{
	namespace
	{
		constexpr int64 HeaderSize = 18;

		constexpr uint8 TrueColorType = 2;

		constexpr uint8 RightToLeft = 0x10;

		constexpr uint8 TopToBottom = 0x20;

		void Fail(const char32_t* message)
		{
			WriteEngineLog(LogSeverity::Fail, StringView{ message });
		}

		/// The one line for a file of a kind the decoder does not read.
		void RefuseImageType(const uint8 type)
		{
			switch (type)
			{
			case 0:
				Fail(U"❌ TGADecoder::decode(): The file holds no image");
				break;
			case 1:
				Fail(U"❌ TGADecoder::decode(): Colour-mapped TGA is not supported");
				break;
			case 3:
				Fail(U"❌ TGADecoder::decode(): Greyscale TGA is not supported");
				break;
			case 9:
			case 10:
			case 11:
				Fail(U"❌ TGADecoder::decode(): Run-length encoded TGA is not supported");
				break;
			default:
				WriteEngineLog(LogSeverity::Fail, U"❌ TGADecoder::decode(): Image type {} is invalid", type);
				break;
			}
		}

		/// B, G, R, A to R, G, B, A in place; four pixels a step where the machine has SSE2.
		void SwapRedBlue(Color* pixels, const uint32 count) noexcept
		{
			uint32 x = 0;
#if defined(__SSE2__)
			const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
			const __m128i low = _mm_set1_epi32(0xFF);
			for (; (x + 4) <= count; x += 4)
			{
				__m128i* const p = reinterpret_cast<__m128i*>(pixels + x);
				const __m128i v = _mm_loadu_si128(p);
				const __m128i red = _mm_and_si128(_mm_srli_epi32(v, 16), low);
				const __m128i blue = _mm_slli_epi32(_mm_and_si128(v, low), 16);
				_mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(v, keep), _mm_or_si128(red, blue)));
			}
#endif
			for (; x < count; ++x)
			{
				std::swap(pixels[x].r, pixels[x].b);
			}
		}
	}

	StringView TGADecoder::name() const
	{
		return U"TGA";
	}

	ImageFormat TGADecoder::imageFormat() const noexcept
	{
		return ImageFormat::TGA;
	}

	bool TGADecoder::matchesSignature(const uint8 (&)[16]) const
	{
		return false;
	}

	const Array<String>& TGADecoder::fileExtensions() const
	{
		static const Array<String> extensions{ String{ U"tga" } };
		return extensions;
	}

	Optional<ImageInfo> TGADecoder::getImageInfo(IReader& reader, StringView) const
	{
		uint8 header[HeaderSize];
		if (reader.peek(header, HeaderSize) < HeaderSize)
		{
			Fail(U"❌ TGADecoder::getImageInfo(): Failed to load the header");
			return none;
		}
		ImagePixelFormat pixelFormat = ImagePixelFormat::Unknown;
		if (header[2] == TrueColorType)
		{
			if (header[16] == 24)
			{
				pixelFormat = ImagePixelFormat::R8G8B8X8;
			}
			else if (header[16] == 32)
			{
				pixelFormat = ImagePixelFormat::R8G8B8A8;
			}
		}
		return ImageInfo{ Point{ detail::ReadUint16LE(header + 12), detail::ReadUint16LE(header + 14) },
			ImageFormat::TGA, pixelFormat, false };
	}

	Image TGADecoder::decode(IReader& reader, StringView) const
	{
		uint8 header[HeaderSize];
		if (reader.read(header, HeaderSize) != HeaderSize)
		{
			Fail(U"❌ TGADecoder::decode(): Failed to load the header");
			return {};
		}
		// Colour maps and run-length data are not read; taking them as raw pixels would give noise.
		const uint32 depth = header[16];
		if (header[2] != TrueColorType)
		{
			RefuseImageType(header[2]);
			return {};
		}
		if ((depth != 24) && (depth != 32))
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ TGADecoder::decode(): Pixel depth {} is not supported", depth);
			return {};
		}
		const uint32 width = detail::ReadUint16LE(header + 12);
		const uint32 height = detail::ReadUint16LE(header + 14);
		if ((width == 0) || (height == 0) || (width > Image::MaxSide) || (height > Image::MaxSide))
		{
			WriteEngineLog(
				LogSeverity::Fail, U"❌ TGADecoder::decode(): Image size {}x{} is not supported", width, height);
			return {};
		}

		const int64 idLength = header[0];
		const int64 bytesPerPixel = (depth / 8);
		const int64 rowBytes = (bytesPerPixel * width);
		const int64 left = detail::BytesLeft(reader);
		if ((left >= 0) && ((idLength + (rowBytes * height)) > left))
		{
			Fail(U"❌ TGADecoder::decode(): Pixel data is truncated");
			return {};
		}
		if ((idLength != 0) && !reader.setPos(reader.getPos() + idLength))
		{
			Fail(U"❌ TGADecoder::decode(): Pixel data is truncated");
			return {};
		}

		// Unset: every row is read or converted whole, and a short read drops the image.
		Image image{ width, height, detail::UnsetPixels{} };
		// 32-bit rows go straight into the image; 24-bit rows pass through one row buffer.
		std::vector<uint8> row((depth == 24) ? static_cast<std::size_t>(rowBytes) : 0);
		const bool topDown = ((header[17] & TopToBottom) != 0);
		const bool rightToLeft = ((header[17] & RightToLeft) != 0);
		for (uint32 i = 0; i < height; ++i)
		{
			Color* pixels = image[topDown ? i : (height - 1 - i)];
			uint8* target = ((depth == 24) ? row.data() : reinterpret_cast<uint8*>(pixels));
			if (reader.read(target, rowBytes) != rowBytes)
			{
				Fail(U"❌ TGADecoder::decode(): Pixel data is truncated");
				return {};
			}
			if (depth == 24)
			{
				for (uint32 x = 0; x < width; ++x)
				{
					const uint8* p = (row.data() + (x * 3));
					pixels[x] = Color{ p[2], p[1], p[0], 255 };
				}
			}
			else
			{
				SwapRedBlue(pixels, width);
			}
			if (rightToLeft)
			{
				std::reverse(pixels, pixels + width);
			}
		}
		return image;
	}
}
