// The bitmap decoder's reading, for the codec registry's default set and the `bmp` fuzz target: the 54-byte header,
// the palette, then the raster a few rows per read, each row converted to colours as it arrives. A hostile header
// must not make it allocate what the source cannot fill, so every stated size is checked before the image exists.
#include "engine/image/BMPDecoder.hpp"
#include <algorithm>
#include <cstring>
#include <vector>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/IReader.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/detail/CodecBytes.hpp"

namespace vlk
{
	namespace
	{
		constexpr int64 HeaderSize = 54;

		constexpr uint32 InfoHeaderSize = 40;

		/// Rows read per call.
		constexpr int64 RowGroup = 4;

		void Fail(const char32_t* message)
		{
			WriteEngineLog(LogSeverity::Fail, StringView{ message });
		}

		[[nodiscard]] bool IsSupportedBitCount(const uint32 bits) noexcept
		{
			return ((bits == 1) || (bits == 4) || (bits == 8) || (bits == 16) || (bits == 24) || (bits == 32));
		}

		/// Palette indices of `bits` bits, most significant first; the table has 256 entries, so every index is
		/// inside it (entries past the file's palette are (0, 0, 0, 255)).
		template <uint32 Bits>
		void ConvertIndexed(const uint8* src, Color* dst, const uint32 width, const Color* palette) noexcept
		{
			constexpr uint32 PerByte = (8 / Bits);
			constexpr uint32 Mask = ((1u << Bits) - 1);
			for (uint32 x = 0; x < width; ++x)
			{
				const uint32 shift = (8 - Bits) - ((x % PerByte) * Bits);
				dst[x] = palette[(src[x / PerByte] >> shift) & Mask];
			}
		}

		void Convert16(const uint8* src, Color* dst, const uint32 width) noexcept
		{
			for (uint32 x = 0; x < width; ++x)
			{
				const uint32 word = detail::ReadUint16LE(src + (x * 2));
				dst[x] = Color{ static_cast<uint8>(((word >> 10) & 0x1F) << 3),
					static_cast<uint8>(((word >> 5) & 0x1F) << 3), static_cast<uint8>((word & 0x1F) << 3), 255 };
			}
		}

		template <uint32 Bytes>
		void ConvertBGR(const uint8* src, Color* dst, const uint32 width) noexcept
		{
			for (uint32 x = 0; x < width; ++x, src += Bytes)
			{
				dst[x] = Color{ src[2], src[1], src[0], 255 };
			}
		}

		using RowConverter = void (*)(const uint8* src, Color* dst, uint32 width, const Color* palette);

		[[nodiscard]] RowConverter ConverterFor(const uint32 bits) noexcept
		{
			switch (bits)
			{
			case 1:
				return ConvertIndexed<1>;
			case 4:
				return ConvertIndexed<4>;
			case 8:
				return ConvertIndexed<8>;
			case 16:
				return [](const uint8* s, Color* d, const uint32 w, const Color*) { Convert16(s, d, w); };
			case 24:
				return [](const uint8* s, Color* d, const uint32 w, const Color*) { ConvertBGR<3>(s, d, w); };
			default:
				return [](const uint8* s, Color* d, const uint32 w, const Color*) { ConvertBGR<4>(s, d, w); };
			}
		}
	}

	StringView BMPDecoder::name() const
	{
		return U"BMP";
	}

	ImageFormat BMPDecoder::imageFormat() const noexcept
	{
		return ImageFormat::BMP;
	}

	bool BMPDecoder::matchesSignature(const uint8 (&bytes)[16]) const
	{
		return ((bytes[0] == 'B') && (bytes[1] == 'M'));
	}

	const Array<String>& BMPDecoder::fileExtensions() const
	{
		static const Array<String> extensions{ String{ U"bmp" } };
		return extensions;
	}

	Optional<ImageInfo> BMPDecoder::getImageInfo(IReader& reader, StringView) const
	{
		uint8 header[30];
		if (reader.peek(header, sizeof(header)) < static_cast<int64>(sizeof(header)))
		{
			Fail(U"❌ BMPDecoder::getImageInfo(): Offset is invalid");
			return none;
		}
		const int32 width = static_cast<int32>(detail::ReadUint32LE(header + 18));
		const int64 height = static_cast<int32>(detail::ReadUint32LE(header + 22));
		const int32 absHeight = static_cast<int32>(std::min<int64>((height < 0) ? -height : height, INT32_MAX));
		const uint32 bits = detail::ReadUint16LE(header + 28);
		return ImageInfo{ Point{ width, absHeight }, ImageFormat::BMP,
			((bits == 32) ? ImagePixelFormat::R8G8B8X8 : ImagePixelFormat::R8G8B8), false };
	}

	// The checks run in the order the file is read, and each one ends the decode before anything sized by the
	// header is allocated: the header fields, the sides against the image's limit, the palette, the pixel offset
	// against the source's size, and the whole padded raster against the bytes left. Only then is the image made.
	// A positive stored height means bottom-up rows, so rows land from the last one up.
	Image BMPDecoder::decode(IReader& reader, StringView) const
	{
		const int64 start = reader.getPos();
		uint8 header[HeaderSize];
		if (reader.read(header, HeaderSize) != HeaderSize)
		{
			Fail(U"❌ BMPDecoder::decode(): Failed to read header");
			return {};
		}
		if (detail::ReadUint32LE(header + 14) != InfoHeaderSize)
		{
			Fail(U"❌ BMPDecoder::decode(): BMPHeader::biSize != 40");
			return {};
		}
		if (detail::ReadUint32LE(header + 30) != 0)
		{
			Fail(U"❌ BMPDecoder::decode(): Compressed BMP is not supported");
			return {};
		}
		const int64 width = static_cast<int32>(detail::ReadUint32LE(header + 18));
		const int64 storedHeight = static_cast<int32>(detail::ReadUint32LE(header + 22));
		// In 64 bits: INT32_MIN has no 32-bit absolute value.
		const int64 height = ((storedHeight < 0) ? -storedHeight : storedHeight);
		if ((width < 1) || (width > Image::MaxSide) || (height < 1) || (height > Image::MaxSide))
		{
			WriteEngineLog(
				LogSeverity::Fail, U"BMPDecoder::decode(): Image size {}x{} is not supported", width, height);
			return {};
		}
		const uint32 bits = detail::ReadUint16LE(header + 28);
		if (!IsSupportedBitCount(bits))
		{
			Fail(U"❌ BMPDecoder::decode(): BMPHeader::biBitCount is invalid");
			return {};
		}

		// Never more entries than the indices can address; the rest of the table stays opaque black.
		Color palette[256];
		std::fill(std::begin(palette), std::end(palette), Color{ 0, 0, 0, 255 });
		uint32 paletteSize = 0;
		if (bits <= 8)
		{
			const uint32 colorsUsed = detail::ReadUint32LE(header + 46);
			paletteSize = (((colorsUsed == 0) || (colorsUsed > (1u << bits))) ? (1u << bits) : colorsUsed);
			uint8 entries[256 * 4];
			const int64 paletteBytes = (int64{ paletteSize } * 4);
			if (reader.read(entries, paletteBytes) != paletteBytes)
			{
				Fail(U"❌ BMPDecoder::decode(): Pixel data is truncated");
				return {};
			}
			for (uint32 i = 0; i < paletteSize; ++i)
			{
				palette[i] = Color{ entries[i * 4 + 2], entries[i * 4 + 1], entries[i * 4], 255 };
			}
		}

		const int64 offset = detail::ReadUint32LE(header + 10);
		const int64 afterPalette = (HeaderSize + (int64{ paletteSize } * 4));
		const int64 size = reader.size();
		if ((size >= 0) && (offset > (size - start)))
		{
			Fail(U"❌ BMPDecoder::decode(): Pixel data is truncated");
			return {};
		}
		if ((afterPalette < offset) && !reader.setPos(start + offset))
		{
			Fail(U"❌ BMPDecoder::decode(): Pixel data is truncated");
			return {};
		}

		const int64 rowSize = (((width * bits) + 31) / 32) * 4;
		const int64 left = detail::BytesLeft(reader);
		if ((left >= 0) && ((rowSize * height) > left))
		{
			Fail(U"❌ BMPDecoder::decode(): Pixel data is truncated");
			return {};
		}

		// Unset: every row is converted whole, and a short read drops the image.
		Image image{ static_cast<std::size_t>(width), static_cast<std::size_t>(height), detail::UnsetPixels{} };
		std::vector<uint8> rows(static_cast<std::size_t>(rowSize * RowGroup));
		const RowConverter convert = ConverterFor(bits);
		const bool bottomUp = (storedHeight > 0);
		for (int64 row = 0; row < height; row += RowGroup)
		{
			const int64 count = std::min(RowGroup, height - row);
			if (reader.read(rows.data(), rowSize * count) != (rowSize * count))
			{
				Fail(U"❌ BMPDecoder::decode(): Pixel data is truncated");
				return {};
			}
			for (int64 k = 0; k < count; ++k)
			{
				const int64 y = (bottomUp ? (height - 1 - (row + k)) : (row + k));
				convert(rows.data() + (k * rowSize), image[static_cast<std::size_t>(y)], static_cast<uint32>(width),
					palette);
			}
		}
		return image;
	}
}
