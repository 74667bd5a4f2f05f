/*
 * Turns an image into an uncompressed 32-bit Targa file, either as bytes in memory or straight
 * into a writer. encode and save differ only in the sink they set up for the shared Write, which
 * sends the header and then the rows from top to bottom. Empty images are turned away before Write
 * runs, and a sink failure ends in an empty buffer or false.
 */
#include "engine/image/TGAEncoder.hpp"
#include <vector>
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/IWriter.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/detail/CodecBytes.hpp"

namespace vlk
{
	namespace
	{
		constexpr uint32 HeaderSize = 18;

		[[nodiscard]] bool Write(const Image& image, detail::ByteSink& sink)
		{
			uint8 header[HeaderSize] = {};
			header[2] = 2;
			detail::WriteUint16LE(header + 12, static_cast<uint32>(image.width()));
			detail::WriteUint16LE(header + 14, static_cast<uint32>(image.height()));
			header[16] = 32;
			// Marks the first row as the top one, which lets the loop below go through the image
			// in its own order.
			header[17] = 0x20;
			sink.write(header, sizeof(header));

			std::vector<uint8> row(image.stride());
			for (int32 y = 0; (y < image.height()) && sink.ok(); ++y)
			{
				const Color* pixels = image[static_cast<std::size_t>(y)];
				for (int32 x = 0; x < image.width(); ++x)
				{
					// Targa stores blue first, so red and blue trade places.
					row[x * 4] = pixels[x].b;
					row[x * 4 + 1] = pixels[x].g;
					row[x * 4 + 2] = pixels[x].r;
					row[x * 4 + 3] = pixels[x].a;
				}
				sink.write(row.data(), row.size());
			}
			return sink.ok();
		}
	}

	StringView TGAEncoder::name() const
	{
		return U"TGA";
	}

	ImageFormat TGAEncoder::imageFormat() const noexcept
	{
		return ImageFormat::TGA;
	}

	const Array<String>& TGAEncoder::fileExtensions() const
	{
		static const Array<String> extensions{ String{ U"tga" } };
		return extensions;
	}

	ByteBuffer TGAEncoder::encode(const Image& image) const
	{
		ByteBuffer buffer;
		if (image.isEmpty())
		{
			return buffer;
		}
		buffer.reserve(static_cast<std::size_t>(HeaderSize + image.size_bytes()));
		detail::ByteSink sink{ buffer };
		if (!Write(image, sink))
		{
			return {};
		}
		return buffer;
	}

	bool TGAEncoder::save(const Image& image, IWriter& writer) const
	{
		if (image.isEmpty() || !writer.isOpen())
		{
			return false;
		}
		detail::ByteSink sink{ writer };
		return Write(image, sink);
	}
}
