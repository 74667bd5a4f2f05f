// The GIF decoder over giflib, for the codec registry's default set and the `gif` fuzz target. giflib pulls its
// bytes through a read callback on the engine's reader, and reports damage as an error code that becomes the one
// fail-level line. The frame's indices are decoded whole into a raster of their own before the image is made, so a
// library failure halfway leaves nothing half-painted behind.
#include "engine/image/GIFDecoder.hpp"
#include <cstring>
#include <memory>
#include <new>
#include <gif_lib.h>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/IReader.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/detail/CodecBytes.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	namespace
	{
		constexpr StringView Operation = U"GIFDecoder::decode";

		/// One LZW code of at most 12 bits stands for at most 4096 pixels.
		constexpr uint64 MaxPixelsPerByte = 4096;

		int ReadFromReader(GifFileType* gif, GifByteType* bytes, const int count)
		{
			if (count <= 0)
			{
				return 0;
			}
			const int64 got = static_cast<IReader*>(gif->UserData)->read(bytes, count);
			return ((got > 0) ? static_cast<int>(got) : 0);
		}

		void FailGif(const int error)
		{
			const char* text = GifErrorString(error);
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): {}", Operation,
				text ? TextCodec::DecodeUTF8(text) : String{ U"Unknown GIF error" });
		}

		struct GifCloser
		{
			GifFileType* gif;

			~GifCloser()
			{
				int ignored = 0;
				DGifCloseFile(gif, &ignored);
			}
		};
	}

	StringView GIFDecoder::name() const
	{
		return U"GIF";
	}

	ImageFormat GIFDecoder::imageFormat() const noexcept
	{
		return ImageFormat::GIF;
	}

	bool GIFDecoder::matchesSignature(const uint8 (&bytes)[16]) const
	{
		return ((std::memcmp(bytes, "GIF87a", 6) == 0) || (std::memcmp(bytes, "GIF89a", 6) == 0));
	}

	const Array<String>& GIFDecoder::fileExtensions() const
	{
		static const Array<String> extensions{ String{ U"gif" } };
		return extensions;
	}

	Optional<ImageInfo> GIFDecoder::getImageInfo(IReader& reader, StringView) const
	{
		uint8 head[10];
		if (reader.peek(head, sizeof(head)) < static_cast<int64>(sizeof(head)))
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ GIFDecoder::getImageInfo(): File size is invalid");
			return none;
		}
		return ImageInfo{ Point{ detail::ReadUint16LE(head + 6), detail::ReadUint16LE(head + 8) }, ImageFormat::GIF,
			ImagePixelFormat::R8G8B8A8, false };
	}

	// The records before the first image descriptor are walked by hand rather than through DGifSlurp, which would
	// decode every frame of an animation into memory; only the graphics control blocks among them matter here. The
	// frame's pixel count is bounded by the source's size before the raster is allocated: a 12-bit LZW code expands to
	// at most 4096 indices, so a larger frame than that many per byte cannot be filled and is refused up front.
	Image GIFDecoder::decode(IReader& reader, StringView) const
	{
		const int64 sourceBytes = detail::BytesLeft(reader);
		int error = 0;
		GifFileType* const gif = DGifOpen(&reader, ReadFromReader, &error);
		if (!gif)
		{
			FailGif(error);
			return {};
		}
		const GifCloser closer{ gif };

		// The records before the first image: extensions, of which the control blocks set the transparency.
		int transparent = -1;
		for (;;)
		{
			GifRecordType type = UNDEFINED_RECORD_TYPE;
			if (DGifGetRecordType(gif, &type) != GIF_OK)
			{
				FailGif(gif->Error);
				return {};
			}
			if (type == IMAGE_DESC_RECORD_TYPE)
			{
				break;
			}
			if (type == TERMINATE_RECORD_TYPE)
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ {}(): The file holds no image", Operation);
				return {};
			}
			if (type != EXTENSION_RECORD_TYPE)
			{
				continue;
			}
			int code = 0;
			GifByteType* block = nullptr;
			if (DGifGetExtension(gif, &code, &block) != GIF_OK)
			{
				FailGif(gif->Error);
				return {};
			}
			if ((code == GRAPHICS_EXT_FUNC_CODE) && block && (block[0] == 4))
			{
				transparent = ((block[1] & 0x01) ? int(block[4]) : -1);
			}
			while (block)
			{
				if (DGifGetExtensionNext(gif, &block) != GIF_OK)
				{
					FailGif(gif->Error);
					return {};
				}
			}
		}
		if (DGifGetImageDesc(gif) != GIF_OK)
		{
			FailGif(gif->Error);
			return {};
		}

		const GifImageDesc& frame = gif->Image;
		const int width = frame.Width;
		const int height = frame.Height;
		if ((width < 1) || (height < 1) || (width > int(Image::MaxSide)) || (height > int(Image::MaxSide)))
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): Image size {}x{} is not supported", Operation, width, height);
			return {};
		}
		if ((uint64(width) * uint64(height)) > (MaxPixelsPerByte * uint64((sourceBytes > 0) ? sourceBytes : 0)))
		{
			WriteEngineLog(
				LogSeverity::Fail, U"❌ {}(): The data is too short for a {}x{} image", Operation, width, height);
			return {};
		}
		const ColorMapObject* const map = (frame.ColorMap ? frame.ColorMap : gif->SColorMap);
		if (!map || !map->Colors)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): The image has no colour map", Operation);
			return {};
		}
		Color palette[256] = {};
		for (int i = 0; (i < map->ColorCount) && (i < 256); ++i)
		{
			palette[i] = Color{ map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue, 255 };
		}
		if (transparent >= 0)
		{
			palette[transparent] = Color{ 0, 0, 0, 0 };
		}

		// Left unset: the library writes every index or fails.
		const std::size_t count = (std::size_t(width) * std::size_t(height));
		const std::unique_ptr<GifPixelType[]> raster{ new (std::nothrow) GifPixelType[count] };
		if (!raster)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): Out of memory for a {}x{} image", Operation, width, height);
			return {};
		}
		const auto readRow = [&](const int y) {
			return (DGifGetLine(gif, raster.get() + (std::size_t(y) * std::size_t(width)), width) == GIF_OK);
		};
		bool read = true;
		if (frame.Interlace)
		{
			// The four passes, each row stored where it shows.
			constexpr int Start[4] = { 0, 4, 2, 1 };
			constexpr int Step[4] = { 8, 8, 4, 2 };
			for (int pass = 0; read && (pass < 4); ++pass)
			{
				for (int y = Start[pass]; read && (y < height); y += Step[pass])
				{
					read = readRow(y);
				}
			}
		}
		else
		{
			// Rows in order are one run of indices: one call decodes them all.
			read = (DGifGetLine(gif, raster.get(), static_cast<int>(count)) == GIF_OK);
		}
		if (!read)
		{
			FailGif(gif->Error);
			return {};
		}

		// Unset: the loop below sets every pixel.
		Image image{ static_cast<std::size_t>(width), static_cast<std::size_t>(height), detail::UnsetPixels{} };
		Color* pixels = image.data();
		for (std::size_t i = 0; i < count; ++i)
		{
			pixels[i] = palette[raster[i]];
		}
		return image;
	}
}
