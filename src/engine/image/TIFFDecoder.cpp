// The TIFF decoder over libtiff (opened lazily with the first TIFF file), for the codec registry's default set and
// the `tiff` fuzz target. libtiff works on the engine's reader through client callbacks bounded to the bytes left
// at the decode's start, keeps its first error for the one fail-level line and sends nothing to stderr. The image
// info is read from the first directory by hand, so asking a file's size never opens the library.
#include "engine/image/TIFFDecoder.hpp"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>
#include <tiffio.h>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/IReader.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/detail/CodecBytes.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	namespace
	{
		constexpr StringView Operation = U"TIFFDecoder::decode";

		constexpr tmsize_t MinSingleAllocation = tmsize_t{ 64 } << 20;

		/// The reader as libtiff's file: offsets count from where the reader stood when the decode began.
		struct Client
		{
			IReader* reader = nullptr;
			int64 base = 0;
			int64 size = 0;
			bool open = true;
			std::string firstError;
		};

		tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t count)
		{
			Client& client = *static_cast<Client*>(handle);
			const int64 left = client.size - (client.reader->getPos() - client.base);
			const int64 wanted = ((count < left) ? int64(count) : left);
			if (wanted <= 0)
			{
				return 0;
			}
			const int64 got = client.reader->read(buffer, wanted);
			return ((got > 0) ? tmsize_t(got) : 0);
		}

		tmsize_t WriteProc(thandle_t, void*, tmsize_t)
		{
			return 0;
		}

		toff_t SeekProc(thandle_t handle, const toff_t offset, const int whence)
		{
			Client& client = *static_cast<Client*>(handle);
			const int64 delta = static_cast<int64>(offset);
			int64 target = delta;
			if (whence == SEEK_CUR)
			{
				target = (client.reader->getPos() - client.base) + delta;
			}
			else if (whence == SEEK_END)
			{
				target = client.size + delta;
			}
			if ((target < 0) || (target > client.size) || !client.reader->setPos(client.base + target))
			{
				return static_cast<toff_t>(-1);
			}
			return static_cast<toff_t>(target);
		}

		int CloseProc(thandle_t handle)
		{
			Client& client = *static_cast<Client*>(handle);
			if (!client.open)
			{
				return -1;
			}
			client.open = false;
			return 0;
		}

		toff_t SizeProc(thandle_t handle)
		{
			return static_cast<toff_t>(static_cast<Client*>(handle)->size);
		}

		int MapProc(thandle_t, void**, toff_t*)
		{
			return 0;
		}

		void UnmapProc(thandle_t, void*, toff_t)
		{}

		int KeepFirstError(TIFF*, void* user, const char*, const char* format, va_list args)
		{
			Client& client = *static_cast<Client*>(user);
			if (client.firstError.empty())
			{
				char text[512];
				std::vsnprintf(text, sizeof(text), format, args);
				client.firstError = text;
			}
			return 1;
		}

		int DropWarning(TIFF*, void*, const char*, const char*, va_list)
		{
			return 1;
		}

		/// Messages that some of libtiff's older paths still send to the process-wide handlers would go to stderr.
		void SilenceGlobalHandlers()
		{
			static std::once_flag once;
			std::call_once(once, [] {
				TIFFSetErrorHandler(nullptr);
				TIFFSetWarningHandler(nullptr);
			});
		}

		void Fail(const Client& client, const StringView fallback)
		{
			if (client.firstError.empty())
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ {}(): {}", Operation, fallback);
			}
			else
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ {}(): {}", Operation, TextCodec::DecodeUTF8(client.firstError));
			}
		}

		/// The most bytes of samples one byte of a strip can become: 0 where no bound is known.
		[[nodiscard]] uint64 Expansion(const uint16 compression) noexcept
		{
			switch (compression)
			{
			case COMPRESSION_NONE:
				return 1;
			case COMPRESSION_PACKBITS:
				return 64;
			case COMPRESSION_ADOBE_DEFLATE:
			case COMPRESSION_DEFLATE:
				return 1032;
			case COMPRESSION_LZW:
				return 4096;
			default:
				return 0;
			}
		}

		struct TiffCloser
		{
			TIFF* tif;

			~TiffCloser() { TIFFClose(tif); }
		};

		/// 16 or 32 bits in the file's byte order.
		[[nodiscard]] uint32 Number(const uint8* bytes, const int count, const bool little) noexcept
		{
			uint32 value = 0;
			for (int i = 0; i < count; ++i)
			{
				value |= uint32{ bytes[little ? i : (count - 1 - i)] } << (8 * i);
			}
			return value;
		}
	}

	StringView TIFFDecoder::name() const
	{
		return U"TIFF";
	}

	ImageFormat TIFFDecoder::imageFormat() const noexcept
	{
		return ImageFormat::TIFF;
	}

	bool TIFFDecoder::matchesSignature(const uint8 (&bytes)[16]) const
	{
		return ((std::memcmp(bytes, "II\x2A\x00", 4) == 0) || (std::memcmp(bytes, "MM\x00\x2A", 4) == 0));
	}

	const Array<String>& TIFFDecoder::fileExtensions() const
	{
		static const Array<String> extensions{ String{ U"tif" }, String{ U"tiff" } };
		return extensions;
	}

	Optional<ImageInfo> TIFFDecoder::getImageInfo(IReader& reader, StringView) const
	{
		const int64 base = reader.getPos();
		const int64 size = detail::BytesLeft(reader);
		uint8 header[8];
		if ((size < 8) || (reader.peek(header, base, 8) < 8))
		{
			return none;
		}
		const bool little = ((header[0] == 'I') && (header[1] == 'I'));
		// Classic TIFF only: BigTIFF's header has another shape.
		if (Number(header + 2, 2, little) != 42)
		{
			return none;
		}
		const int64 directory = Number(header + 4, 4, little);
		uint8 count[2];
		if ((directory > (size - 2)) || (reader.peek(count, base + directory, 2) < 2))
		{
			return none;
		}
		const int64 entries = Number(count, 2, little);
		if ((entries * 12) > (size - directory - 2))
		{
			return none;
		}
		uint32 width = 0;
		uint32 length = 0;
		for (int64 i = 0; i < entries; ++i)
		{
			uint8 entry[12];
			if (reader.peek(entry, base + directory + 2 + (12 * i), 12) < 12)
			{
				return none;
			}
			const uint32 tag = Number(entry, 2, little);
			const uint32 type = Number(entry + 2, 2, little);
			if (((tag != 256) && (tag != 257)) || ((type != 3) && (type != 4)))
			{
				continue;
			}
			const uint32 value = Number(entry + 8, (type == 3) ? 2 : 4, little);
			(tag == 256 ? width : length) = value;
		}
		return ImageInfo{ Point{ static_cast<int32>(width), static_cast<int32>(length) }, ImageFormat::TIFF,
			ImagePixelFormat::R8G8B8A8, false };
	}

	// libtiff trusts a directory's strip offsets and counts, so the guards come before any pixel memory: the
	// library's single allocations are capped near the source's own size, every strip must lie inside the source, and
	// the samples the header promises must fit what the strips can expand to under their compression (the worst ratio
	// of each codec in `Expansion`; an unknown codec is left to libtiff's own cap). Then the rows are read one
	// scanline at a time into one line buffer and spread into RGBA, which works alike for every strip layout and
	// for both planar configurations.
	Image TIFFDecoder::decode(IReader& reader, StringView) const
	{
		SilenceGlobalHandlers();
		Client client;
		client.reader = &reader;
		client.base = reader.getPos();
		client.size = detail::BytesLeft(reader);
		if (client.size < 0)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): Failed to read the source", Operation);
			return {};
		}

		TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
		if (!options)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): Out of memory for the library's options", Operation);
			return {};
		}
		TIFFOpenOptionsSetMaxSingleMemAlloc(
			options, (client.size > MinSingleAllocation) ? tmsize_t(client.size) : MinSingleAllocation);
		TIFFOpenOptionsSetErrorHandlerExtR(options, KeepFirstError, &client);
		TIFFOpenOptionsSetWarningHandlerExtR(options, DropWarning, nullptr);
		TIFF* const tif = TIFFClientOpenExt(
			"", "r", &client, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc, UnmapProc, options);
		TIFFOpenOptionsFree(options);
		if (!tif)
		{
			Fail(client, U"TIFFClientOpen() failed");
			return {};
		}
		const TiffCloser closer{ tif };

		uint32 width = 0;
		uint32 length = 0;
		uint16 bits = 1;
		uint16 samples = 1;
		uint16 planar = PLANARCONFIG_CONTIG;
		uint16 compression = COMPRESSION_NONE;
		TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
		TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &length);
		TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
		TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
		TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
		TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
		if ((width < 1) || (length < 1) || (width > Image::MaxSide) || (length > Image::MaxSide))
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): Image size {}x{} is not supported", Operation, width, length);
			return {};
		}
		// Other depths are not read: the scanlines would not hold one byte a sample.
		if (bits != 8)
		{
			return {};
		}

		if (!TIFFIsTiled(tif))
		{
			const uint32 strips = TIFFNumberOfStrips(tif);
			uint64 stripBytes = 0;
			for (uint32 s = 0; s < strips; ++s)
			{
				int error = 0;
				const uint64 offset = TIFFGetStrileOffsetWithErr(tif, s, &error);
				const uint64 count = (error ? 0 : TIFFGetStrileByteCountWithErr(tif, s, &error));
				if (error || (offset > uint64(client.size)) || (count > (uint64(client.size) - offset)))
				{
					WriteEngineLog(LogSeverity::Fail, U"❌ {}(): Strip {} lies outside the file", Operation, s);
					return {};
				}
				stripBytes += count;
			}
			const uint64 expansion = Expansion(compression);
			if ((expansion != 0) && ((uint64(width) * length * samples) > (expansion * stripBytes)))
			{
				WriteEngineLog(
					LogSeverity::Fail, U"❌ {}(): The data is too short for a {}x{} image", Operation, width, length);
				return {};
			}
		}

		const tmsize_t lineSize = TIFFScanlineSize(tif);
		const bool separate = (planar == PLANARCONFIG_SEPARATE);
		const uint64 needed = (separate ? uint64(width) : (uint64(width) * samples));
		if ((lineSize <= 0) || (uint64(lineSize) < needed))
		{
			Fail(client, U"The scanlines are shorter than the rows");
			return {};
		}
		std::vector<uint8> line;
		try
		{
			line.resize(std::size_t(lineSize));
		}
		catch (const std::bad_alloc&)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): Out of memory for a scanline", Operation);
			return {};
		}

		// Colour rows are written whole, plane by plane or all at once, and a failed scanline drops the image; any
		// other layout leaves the pixels as they start, transparent black.
		const bool colour = ((samples == 3) || (samples == 4));
		const bool written = (colour && ((planar == PLANARCONFIG_CONTIG) || separate));
		Image image = (written ? Image{ std::size_t(width), std::size_t(length), detail::UnsetPixels{} }
							   : Image{ std::size_t(width), std::size_t(length), Color{ 0, 0, 0, 0 } });
		uint8* const pixels = image.dataAsUint8();
		const auto readLine = [&](const uint32 row, const uint16 plane) {
			if (TIFFReadScanline(tif, line.data(), row, plane) < 0)
			{
				Fail(client, U"TIFFReadScanline() failed");
				return false;
			}
			return true;
		};
		if (planar == PLANARCONFIG_CONTIG)
		{
			for (uint32 row = 0; row < length; ++row)
			{
				if (!readLine(row, 0))
				{
					return {};
				}
				if (!colour)
				{
					continue;
				}
				uint8* out = pixels + (std::size_t(row) * width * 4);
				const uint8* in = line.data();
				for (uint32 x = 0; x < width; ++x, out += 4, in += samples)
				{
					out[0] = in[0];
					out[1] = in[1];
					out[2] = in[2];
					out[3] = ((samples == 4) ? in[3] : uint8{ 255 });
				}
			}
		}
		else if (separate && colour)
		{
			// Plane by plane, each in row order: compressed strips cannot be read out of order.
			for (uint16 plane = 0; plane < samples; ++plane)
			{
				for (uint32 row = 0; row < length; ++row)
				{
					if (!readLine(row, plane))
					{
						return {};
					}
					uint8* out = pixels + (std::size_t(row) * width * 4) + plane;
					for (uint32 x = 0; x < width; ++x, out += 4)
					{
						*out = line[x];
					}
				}
			}
			if (samples == 3)
			{
				for (std::size_t i = 0; i < image.num_pixels(); ++i)
				{
					pixels[(i * 4) + 3] = 255;
				}
			}
		}
		return image;
	}
}
