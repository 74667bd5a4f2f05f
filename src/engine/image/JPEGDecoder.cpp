#include "engine/image/JPEGDecoder.hpp"
#include <cstring>
#include <memory>
#include <new>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/IReader.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/JPEGLibrary.hpp"
#include "engine/image/JPEGSegments.hpp"

namespace vlk
{
	namespace
	{
		/// Huffman coding spends at least one bit on every 8 x 8 block of every scan: at most 512 pixels a byte.
		/// Real files stay far below this bound; a header promising more is not backed by its data.
		constexpr uint64 MaxHuffmanPixelsPerByte = 4096;

		constexpr StringView Operation = U"JPEGDecoder::decode";

		// The library writes rows whole, top to bottom, each pixel with 255 in its fourth byte. So the last pixel
		// of each row, set to alpha 0 beforehand, tells whether that row was written.

		void MarkRowEnds(Image& image) noexcept
		{
			const std::size_t last = static_cast<std::size_t>(image.width() - 1);
			for (int32 y = 0; y < image.height(); ++y)
			{
				image[static_cast<std::size_t>(y)][last] = Color{ 0, 0, 0, 0 };
			}
		}

		[[nodiscard]] bool EveryRowWritten(const Image& image) noexcept
		{
			const std::size_t last = static_cast<std::size_t>(image.width() - 1);
			for (int32 y = 0; y < image.height(); ++y)
			{
				if (image[static_cast<std::size_t>(y)][last].a != 255)
				{
					return false;
				}
			}
			return true;
		}
	}

	StringView JPEGDecoder::name() const
	{
		return U"JPEG";
	}

	ImageFormat JPEGDecoder::imageFormat() const noexcept
	{
		return ImageFormat::JPEG;
	}

	bool JPEGDecoder::matchesSignature(const uint8 (&bytes)[16]) const
	{
		if ((bytes[0] != 0xFF) || (bytes[1] != 0xD8) || (bytes[2] != 0xFF))
		{
			return false;
		}
		return (((bytes[3] == 0xE0) && (std::memcmp(bytes + 6, "JFIF", 4) == 0)) ||
			((bytes[3] == 0xE1) && (std::memcmp(bytes + 6, "Exif", 4) == 0)));
	}

	const Array<String>& JPEGDecoder::fileExtensions() const
	{
		static const Array<String> extensions{ String{ U"jpg" }, String{ U"jpeg" } };
		return extensions;
	}

	Optional<ImageInfo> JPEGDecoder::getImageInfo(IReader& reader, StringView) const
	{
		const Optional<detail::JPEGFrame> frame = detail::FindJPEGFrame(reader);
		if (!frame)
		{
			return none;
		}
		return ImageInfo{ Point{ static_cast<int32>(frame->width), static_cast<int32>(frame->height) },
			ImageFormat::JPEG, ImagePixelFormat::R8G8B8, false };
	}

	Image JPEGDecoder::decode(IReader& reader, StringView) const
	{
		const Optional<detail::JPEGFrame> frame = detail::FindJPEGFrame(reader);

		// The bytes the reader really delivers, never more than its size says are left.
		const int64 size = reader.size();
		const int64 pos = reader.getPos();
		const int64 left = (((size > 0) && (0 <= pos) && (pos < size)) ? (size - pos) : 0);
		// Unset: only the bytes delivered are handed to the library.
		const std::unique_ptr<uint8[]> buffer{ new (std::nothrow) uint8[static_cast<std::size_t>(left)] };
		if (!buffer)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): Out of memory for {} source bytes", Operation, left);
			return {};
		}
		const int64 delivered = ((left > 0) ? reader.read(buffer.get(), left) : 0);
		const uint8* const source = buffer.get();
		const unsigned long sourceSize = static_cast<unsigned long>((delivered > 0) ? delivered : 0);

		const detail::TurboJPEGHandle decompressor{ false };
		if (!decompressor.get())
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): {}", Operation, String{ U"TurboJPEG could not start" });
			return {};
		}
		int width = 0;
		int height = 0;
		int subsampling = 0;
		int colorspace = 0;
		const int header =
			tjDecompressHeader3(decompressor.get(), source, sourceSize, &width, &height, &subsampling, &colorspace);
		// TurboJPEG also returns -1 for a warning; a header that gave a size is good enough to go on. A stream that
		// ends before its frame header may report success without one.
		if ((width <= 0) || (height <= 0))
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): {}", Operation,
				(header != 0) ? decompressor.errorText() : String{ U"No frame header" });
			return {};
		}
		if ((width > int(Image::MaxSide)) || (height > int(Image::MaxSide)))
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): Image size {}x{} is not supported", Operation, width, height);
			return {};
		}
		const uint64 pixels = (uint64(width) * uint64(height));
		if ((!frame || frame->isHuffman()) && (pixels > (MaxHuffmanPixelsPerByte * sourceSize)))
		{
			WriteEngineLog(
				LogSeverity::Fail, U"❌ {}(): The data is too short for a {}x{} image", Operation, width, height);
			return {};
		}

		// Unset but for the row ends: an image is only handed out when every row was written.
		Image image{ static_cast<std::size_t>(width), static_cast<std::size_t>(height), detail::UnsetPixels{} };
		MarkRowEnds(image);
		const int result = tjDecompress2(
			decompressor.get(), source, sourceSize, image.dataAsUint8(), width, width * 4, height, TJPF_RGBX, 0);
		// A warning (also -1) is recoverable when the library still delivered every row; a success has delivered
		// them all.
		if (!EveryRowWritten(image))
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): {}", Operation,
				(result != 0) ? decompressor.errorText() : String{ U"Rows are missing" });
			return {};
		}
		return image;
	}
}
