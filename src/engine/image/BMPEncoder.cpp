/*
 * Turns an image into a 24-bit bitmap, either in memory or straight into a writer. Both paths turn
 * away an empty image first, then share one routine that sends a header and the rows, last to
 * first, through a byte sink. The sink's state carries failure back: the row loop stops on it, and
 * the callers answer with an empty buffer or false.
 */
#include "engine/image/BMPEncoder.hpp"
#include <vector>
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/IWriter.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/detail/CodecBytes.hpp"

namespace vlk
{
	namespace
	{
		constexpr uint32 HeaderSize = 54;

		[[nodiscard]] uint32 RowSize(const Image& image) noexcept
		{
			const uint32 width = static_cast<uint32>(image.width());
			// Rows are padded to a multiple of four bytes, and with three bytes a pixel the
			// padding equals width % 4: width 5 gives 15 + 1 = 16.
			return ((3 * width) + (width % 4));
		}

		[[nodiscard]] uint64 FileSize(const Image& image) noexcept
		{
			return (HeaderSize + (uint64{ RowSize(image) } * static_cast<uint32>(image.height())));
		}

		[[nodiscard]] bool Write(const Image& image, detail::ByteSink& sink)
		{
			const uint32 rowSize = RowSize(image);
			const uint32 imageBytes = (rowSize * static_cast<uint32>(image.height()));
			// Fields not written below stay zero, among them the compression at offset 30, where
			// zero means uncompressed. A 5 by 2 image has 32 image bytes and a file size of 86.
			uint8 header[HeaderSize] = { 'B', 'M' };
			detail::WriteUint32LE(header + 2, HeaderSize + imageBytes);
			detail::WriteUint32LE(header + 10, HeaderSize);
			detail::WriteUint32LE(header + 14, 40);
			detail::WriteUint32LE(header + 18, static_cast<uint32>(image.width()));
			// A positive height declares bottom-up rows, so the loop below must start at the last
			// one.
			detail::WriteUint32LE(header + 22, static_cast<uint32>(image.height()));
			detail::WriteUint16LE(header + 26, 1);
			detail::WriteUint16LE(header + 28, 24);
			detail::WriteUint32LE(header + 34, imageBytes);
			sink.write(header, sizeof(header));

			// The padding bytes stay zero.
			std::vector<uint8> row(rowSize);
			for (int32 y = (image.height() - 1); (y >= 0) && sink.ok(); --y)
			{
				const Color* pixels = image[static_cast<std::size_t>(y)];
				for (int32 x = 0; x < image.width(); ++x)
				{
					row[x * 3] = pixels[x].b;
					row[x * 3 + 1] = pixels[x].g;
					row[x * 3 + 2] = pixels[x].r;
				}
				sink.write(row.data(), row.size());
			}
			return sink.ok();
		}
	}

	StringView BMPEncoder::name() const
	{
		return U"BMP";
	}

	ImageFormat BMPEncoder::imageFormat() const noexcept
	{
		return ImageFormat::BMP;
	}

	const Array<String>& BMPEncoder::fileExtensions() const
	{
		static const Array<String> extensions{ String{ U"bmp" } };
		return extensions;
	}

	ByteBuffer BMPEncoder::encode(const Image& image) const
	{
		ByteBuffer buffer;
		if (image.isEmpty())
		{
			return buffer;
		}
		buffer.reserve(static_cast<std::size_t>(FileSize(image)));
		detail::ByteSink sink{ buffer };
		if (!Write(image, sink))
		{
			return {};
		}
		return buffer;
	}

	bool BMPEncoder::save(const Image& image, IWriter& writer) const
	{
		if (image.isEmpty() || !writer.isOpen())
		{
			return false;
		}
		detail::ByteSink sink{ writer };
		return Write(image, sink);
	}
}
