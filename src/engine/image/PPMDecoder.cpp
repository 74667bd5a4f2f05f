// The Netpbm decoder, for the codec registry's default set (chosen by extension, the format has no signature) and
// the `ppm` fuzz target. The header and the text rasters go through a small buffered byte stream, the binary rasters
// a row per read. Numbers saturate rather than overflow, and the least raster the header can stand for must be in
// the source before the image is allocated.
#include "engine/image/PPMDecoder.hpp"
#include <algorithm>
#include <vector>
#include "engine/core/log/EngineLog.hpp"
#include "engine/fs/IReader.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/detail/CodecBytes.hpp"

namespace vlk
{
	namespace
	{
		/// Numbers stop growing here: far above any side or maximum value, far below overflow.
		constexpr uint64 NumberCap = (uint64{ 1 } << 40);

		constexpr int End = -1;

		void Fail(const char32_t* message)
		{
			WriteEngineLog(LogSeverity::Fail, StringView{ message });
		}

		[[nodiscard]] bool IsSpace(const int c) noexcept
		{
			return ((c == ' ') || (c == '\t') || (c == '\n') || (c == '\r'));
		}

		[[nodiscard]] bool IsDigit(const int c) noexcept
		{
			return ((c >= '0') && (c <= '9'));
		}

		/// The reader's bytes through a small buffer, for the header and the text rasters.
		class ByteStream
		{
		public:
			explicit ByteStream(IReader& reader)
				: m_reader{ reader },
				  m_base{ reader.getPos() }
			{}

			[[nodiscard]] int get()
			{
				const int c = peek();
				if (c != End)
				{
					++m_index;
				}
				return c;
			}

			[[nodiscard]] int peek()
			{
				if ((m_index == m_length) && !refill())
				{
					return End;
				}
				return m_bytes[m_index];
			}

			/// The reader position of the next byte.
			[[nodiscard]] int64 position() const noexcept { return (m_base + m_index); }

		private:
			[[nodiscard]] bool refill()
			{
				m_base += m_length;
				m_index = 0;
				m_length = std::max<int64>(m_reader.read(m_bytes, sizeof(m_bytes)), 0);
				return (m_length > 0);
			}

			IReader& m_reader;

			int64 m_base = 0;

			int64 m_index = 0;

			int64 m_length = 0;

			uint8 m_bytes[4096];
		};

		enum class Parse
		{
			Ok,
			Invalid,
		};

		struct Header
		{
			int kind = 0; // the magic's digit

			uint64 width = 0;

			uint64 height = 0;

			uint64 maxValue = 1;

			/// Reader position of the first raster byte.
			int64 rasterStart = 0;
		};

		/// Skips white space, then reads a decimal number ended by one white-space byte (or the end, when
		/// `endAllowed`). Saturates at NumberCap.
		[[nodiscard]] Parse ReadNumber(ByteStream& s, uint64& value, const bool endAllowed)
		{
			int c = s.get();
			while (IsSpace(c))
			{
				c = s.get();
			}
			if (!IsDigit(c))
			{
				return Parse::Invalid;
			}
			value = 0;
			for (; IsDigit(c); c = s.get())
			{
				value = std::min(NumberCap, (value * 10) + static_cast<uint64>(c - '0'));
			}
			return ((IsSpace(c) || (endAllowed && (c == End))) ? Parse::Ok : Parse::Invalid);
		}

		[[nodiscard]] bool HasMaxValue(const int kind) noexcept
		{
			return ((kind != 1) && (kind != 4));
		}

		/// Magic, one separator (CR LF counts as one), comment lines, width, height and the maximum value. Each
		/// number read is stored as soon as it is complete.
		[[nodiscard]] Parse ReadHeader(ByteStream& s, Header& h)
		{
			const int p = s.get();
			const int digit = s.get();
			if ((p != 'P') || (digit < '1') || (digit > '6'))
			{
				return Parse::Invalid;
			}
			h.kind = (digit - '0');
			const int separator = s.get();
			if (!IsSpace(separator))
			{
				return Parse::Invalid;
			}
			if ((separator == '\r') && (s.peek() == '\n'))
			{
				(void)s.get();
			}
			while (s.peek() == '#')
			{
				int c = s.get();
				while ((c != '\n') && (c != End))
				{
					c = s.get();
				}
			}
			uint64 value = 0;
			if (ReadNumber(s, value, false) != Parse::Ok)
			{
				return Parse::Invalid;
			}
			h.width = value;
			// A text bitmap may end right after its height only when it has no pixels, which is refused anyway.
			if (ReadNumber(s, value, false) != Parse::Ok)
			{
				return Parse::Invalid;
			}
			h.height = value;
			if (HasMaxValue(h.kind))
			{
				if (ReadNumber(s, value, false) != Parse::Ok)
				{
					return Parse::Invalid;
				}
				h.maxValue = value;
			}
			h.rasterStart = s.position();
			return Parse::Ok;
		}

		/// sample / maximum, rounded to 0-255; at or above the maximum 255.
		[[nodiscard]] uint8 Scale(const uint64 sample, const uint64 maxValue) noexcept
		{
			const double x = (static_cast<double>(sample) / static_cast<double>(maxValue));
			if (x >= 1.0)
			{
				return 255;
			}
			return static_cast<uint8>((x * 255.0) + 0.5);
		}

		/// The next number of a text raster; false at the end or at anything but digits and white space.
		[[nodiscard]] bool NextValue(ByteStream& s, uint64& value)
		{
			return (ReadNumber(s, value, true) == Parse::Ok);
		}

		[[nodiscard]] bool ReadTextBitmap(ByteStream& s, Image& image)
		{
			Color* pixels = image.data();
			const uint32 count = image.num_pixels();
			for (uint32 i = 0; i < count;)
			{
				const int c = s.get();
				if (c == '0')
				{
					pixels[i++] = Color{ 255, 255, 255, 255 };
				}
				else if (c == '1')
				{
					pixels[i++] = Color{ 0, 0, 0, 255 };
				}
				else if (!IsSpace(c))
				{
					return false;
				}
			}
			return true;
		}

		[[nodiscard]] bool ReadTextSamples(ByteStream& s, Image& image, const uint32 channels, const uint64 maxValue)
		{
			Color* pixels = image.data();
			const uint32 count = image.num_pixels();
			for (uint32 i = 0; i < count; ++i)
			{
				uint8 samples[3];
				for (uint32 k = 0; k < channels; ++k)
				{
					uint64 value = 0;
					if (!NextValue(s, value))
					{
						return false;
					}
					samples[k] = Scale(value, maxValue);
				}
				pixels[i] = ((channels == 1) ? Color{ samples[0], samples[0], samples[0], 255 }
											 : Color{ samples[0], samples[1], samples[2], 255 });
			}
			return true;
		}

		[[nodiscard]] bool ReadBinaryBitmap(IReader& reader, Image& image)
		{
			const uint32 width = static_cast<uint32>(image.width());
			std::vector<uint8> row((width + 7) / 8);
			for (int32 y = 0; y < image.height(); ++y)
			{
				if (reader.read(row.data(), static_cast<int64>(row.size())) != static_cast<int64>(row.size()))
				{
					return false;
				}
				Color* pixels = image[static_cast<std::size_t>(y)];
				for (uint32 x = 0; x < width; ++x)
				{
					const bool black = ((row[x / 8] >> (7 - (x % 8))) & 1);
					pixels[x] = (black ? Color{ 0, 0, 0, 255 } : Color{ 255, 255, 255, 255 });
				}
			}
			return true;
		}

		[[nodiscard]] bool ReadBinarySamples(
			IReader& reader, Image& image, const uint32 channels, const uint64 maxValue)
		{
			uint8 scale[256];
			for (uint32 i = 0; i < 256; ++i)
			{
				scale[i] = Scale(i, maxValue);
			}
			const uint32 width = static_cast<uint32>(image.width());
			std::vector<uint8> row(std::size_t{ width } * channels);
			for (int32 y = 0; y < image.height(); ++y)
			{
				if (reader.read(row.data(), static_cast<int64>(row.size())) != static_cast<int64>(row.size()))
				{
					return false;
				}
				Color* pixels = image[static_cast<std::size_t>(y)];
				const uint8* p = row.data();
				for (uint32 x = 0; x < width; ++x, p += channels)
				{
					pixels[x] = ((channels == 1) ? Color{ scale[p[0]], scale[p[0]], scale[p[0]], 255 }
												 : Color{ scale[p[0]], scale[p[1]], scale[p[2]], 255 });
				}
			}
			return true;
		}

		/// The fewest raster bytes that can hold the header's pixels: the binary raster, or one character per
		/// bitmap pixel and the shortest text of the samples with one separator between values.
		/// This is the allocation guard for the text forms too: a hostile header cannot promise more pixels than its
		/// file has characters, since every pixel costs at least one digit.
		[[nodiscard]] uint64 LeastRasterBytes(const Header& h) noexcept
		{
			const uint64 n = (h.width * h.height);
			switch (h.kind)
			{
			case 1:
				return n;
			case 2:
				return ((2 * n) - 1);
			case 3:
				return ((6 * n) - 1);
			case 4:
				return (((h.width + 7) / 8) * h.height);
			case 5:
				return n;
			default:
				return (3 * n);
			}
		}
	}

	StringView PPMDecoder::name() const
	{
		return U"PPM";
	}

	ImageFormat PPMDecoder::imageFormat() const noexcept
	{
		return ImageFormat::PPM;
	}

	bool PPMDecoder::matchesSignature(const uint8 (&)[16]) const
	{
		return false;
	}

	const Array<String>& PPMDecoder::fileExtensions() const
	{
		static const Array<String> extensions{ String{ U"ppm" }, String{ U"pgm" }, String{ U"pbm" }, String{ U"pnm" } };
		return extensions;
	}

	Optional<ImageInfo> PPMDecoder::getImageInfo(IReader& reader, StringView) const
	{
		const int64 start = reader.getPos();
		Header h;
		{
			ByteStream s{ reader };
			(void)ReadHeader(s, h);
		}
		reader.setPos(start);
		const auto side = [](const uint64 n) { return static_cast<int32>(std::min<uint64>(n, INT32_MAX)); };
		return ImageInfo{ Point{ side(h.width), side(h.height) }, ImageFormat::PPM, ImagePixelFormat::R8G8B8, false };
	}

	Image PPMDecoder::decode(IReader& reader, StringView) const
	{
		Header h;
		ByteStream s{ reader };
		if ((ReadHeader(s, h) != Parse::Ok) || (h.width < 1) || (h.width > Image::MaxSide) || (h.height < 1) ||
			(h.height > Image::MaxSide) || (h.maxValue == 0))
		{
			Fail(U"❌ PPMDecoder::decode(): Invalid header");
			return {};
		}
		const bool binary = (h.kind >= 4);
		if (binary && (h.maxValue > 255))
		{
			return {};
		}

		const uint64 least = LeastRasterBytes(h);
		const int64 size = reader.size();
		if (size >= 0)
		{
			const uint64 left = ((size > h.rasterStart) ? static_cast<uint64>(size - h.rasterStart) : 0);
			if (least > left)
			{
				Fail(U"❌ PPMDecoder::decode(): Pixel data is truncated");
				return {};
			}
		}
		// Binary greymaps and pixmaps are taken from the end of the file, whatever lies between header and raster.
		if (binary && !reader.setPos(((h.kind == 4) || (size < 0)) ? h.rasterStart : (size - int64(least))))
		{
			Fail(U"❌ PPMDecoder::decode(): Pixel data is truncated");
			return {};
		}

		// Unset: each reader sets every pixel or reports the raster incomplete, and then the image is dropped.
		Image image{ static_cast<std::size_t>(h.width), static_cast<std::size_t>(h.height), detail::UnsetPixels{} };
		bool complete = false;
		switch (h.kind)
		{
		case 1:
			complete = ReadTextBitmap(s, image);
			break;
		case 2:
			complete = ReadTextSamples(s, image, 1, h.maxValue);
			break;
		case 3:
			complete = ReadTextSamples(s, image, 3, h.maxValue);
			break;
		case 4:
			complete = ReadBinaryBitmap(reader, image);
			break;
		case 5:
			complete = ReadBinarySamples(reader, image, 1, h.maxValue);
			break;
		default:
			complete = ReadBinarySamples(reader, image, 3, h.maxValue);
			break;
		}
		if (!complete)
		{
			Fail(binary ? U"❌ PPMDecoder::decode(): Pixel data is truncated"
						: U"❌ PPMDecoder::decode(): Invalid pixel data");
			return {};
		}
		return image;
	}
}
