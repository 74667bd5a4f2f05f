/*
 * Turns an image into one of the six Netpbm kinds, row by row. The public encode and save forms
 * both go through Write with the text pixmap kind; encode supplies a memory writer and takes its
 * buffer afterwards. Write sends the header, then has FormatRow refill one shared string for each
 * row and passes it to the sink, stopping once the sink reports a failure.
 */
#include "engine/image/PPMEncoder.hpp"
#include <string>
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/IWriter.hpp"
#include "engine/fs/MemoryWriter.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/detail/CodecBytes.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] uint8 Luma(const Color c) noexcept
		{
			// The cast drops the fraction: pure green at 255 gives 149.685, stored as 149.
			return static_cast<uint8>((0.587 * c.g) + (0.299 * c.r) + (0.114 * c.b));
		}

		[[nodiscard]] bool IsDarkBit(const Color c) noexcept
		{
			// The weights sum to 1000, so the limit is luma 128 in exact integers: grey 127 gives
			// 127000 and is dark, grey 128 is not.
			return (((299 * c.r) + (587 * c.g) + (114 * c.b)) < 128000);
		}

		void AppendNumber(std::string& line, const uint32 value)
		{
			line += std::to_string(value);
		}

		/// One row of the given kind, ready to write.
		void FormatRow(const Color* pixels, const int32 width, const PPMType type, std::string& line)
		{
			// The string still holds the header or the previous row, and most cases below only
			// append.
			line.clear();
			switch (type)
			{
			case PPMType::AsciiPBM:
			case PPMType::AsciiPGM:
			case PPMType::AsciiPPM:
				for (int32 x = 0; x < width; ++x)
				{
					const Color c = pixels[x];
					if (type == PPMType::AsciiPBM)
					{
						line += ((Luma(c) < 128) ? '1' : '0');
					}
					else if (type == PPMType::AsciiPGM)
					{
						AppendNumber(line, Luma(c));
					}
					else
					{
						AppendNumber(line, c.r);
						line += ' ';
						AppendNumber(line, c.g);
						line += ' ';
						AppendNumber(line, c.b);
					}
					line += ((x + 1 < width) ? ' ' : '\n');
				}
				break;
			case PPMType::BinaryPBM:
				// Rounds up to whole bytes, so 10 pixels take 2; the zero fill leaves the padding
				// bits clear.
				line.assign(static_cast<std::size_t>((width + 7) / 8), '\0');
				for (int32 x = 0; x < width; ++x)
				{
					if (IsDarkBit(pixels[x]))
					{
						// The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
						line[x / 8] = static_cast<char>(line[x / 8] | (0x80 >> (x % 8)));
					}
				}
				break;
			case PPMType::BinaryPGM:
				for (int32 x = 0; x < width; ++x)
				{
					line += static_cast<char>(Luma(pixels[x]));
				}
				break;
			case PPMType::BinaryPPM:
				for (int32 x = 0; x < width; ++x)
				{
					line += static_cast<char>(pixels[x].r);
					line += static_cast<char>(pixels[x].g);
					line += static_cast<char>(pixels[x].b);
				}
				break;
			}
		}
	}

	StringView PPMEncoder::name() const
	{
		return U"PPM";
	}

	ImageFormat PPMEncoder::imageFormat() const noexcept
	{
		return ImageFormat::PPM;
	}

	const Array<String>& PPMEncoder::fileExtensions() const
	{
		static const Array<String> extensions{ String{ U"ppm" }, String{ U"pgm" }, String{ U"pbm" }, String{ U"pnm" } };
		return extensions;
	}

	ByteBuffer PPMEncoder::encode(const Image& image) const
	{
		MemoryWriter writer;
		if (!Write(image, writer, PPMType::AsciiPPM))
		{
			return {};
		}
		return writer.retrieve();
	}

	bool PPMEncoder::save(const Image& image, IWriter& writer) const
	{
		return Write(image, writer, PPMType::AsciiPPM);
	}

	bool PPMEncoder::Write(const Image& image, IWriter& writer, const PPMType type)
	{
		if (image.isEmpty() || !writer.isOpen())
		{
			return false;
		}
		detail::ByteSink sink{ writer };
		std::string line = "P";
		// Relies on the enumerators' order: AsciiPPM is 2, giving '3'.
		line += static_cast<char>('1' + static_cast<int>(type));
		line += '\n';
		AppendNumber(line, static_cast<uint32>(image.width()));
		line += ' ';
		AppendNumber(line, static_cast<uint32>(image.height()));
		line += '\n';
		// Bitmap headers carry no maximum value.
		if ((type != PPMType::AsciiPBM) && (type != PPMType::BinaryPBM))
		{
			line += "255\n";
		}
		sink.write(line.data(), line.size());
		for (int32 y = 0; (y < image.height()) && sink.ok(); ++y)
		{
			FormatRow(image[static_cast<std::size_t>(y)], image.width(), type, line);
			sink.write(line.data(), line.size());
		}
		return sink.ok();
	}
}
