/*
 * Turns WebP bytes from a reader into an RGBA image through libwebp. Probing peeks at a short
 * prefix for the picture's size, while decoding loads everything after the reader's position,
 * checks the header, allocates the image and lets the library write into it. Failures come back as
 * an empty result, and those in decoding are logged first.
 */
#include "engine/image/WebPDecoder.hpp"
#include <cstring>
#include <webp/decode.h>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/IReader.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/detail/CodecBytes.hpp"

namespace vlk
{
	namespace
	{
		// Names decode in the log lines; getImageInfo spells out its own name instead.
		constexpr StringView Operation = U"WebPDecoder::decode";

		[[nodiscard]] StringView StatusName(const VP8StatusCode status) noexcept
		{
			switch (status)
			{
			case VP8_STATUS_OK:
				return U"VP8_STATUS_OK";
			case VP8_STATUS_OUT_OF_MEMORY:
				return U"VP8_STATUS_OUT_OF_MEMORY";
			case VP8_STATUS_INVALID_PARAM:
				return U"VP8_STATUS_INVALID_PARAM";
			case VP8_STATUS_BITSTREAM_ERROR:
				return U"VP8_STATUS_BITSTREAM_ERROR";
			case VP8_STATUS_UNSUPPORTED_FEATURE:
				return U"VP8_STATUS_UNSUPPORTED_FEATURE";
			case VP8_STATUS_SUSPENDED:
				return U"VP8_STATUS_SUSPENDED";
			case VP8_STATUS_USER_ABORT:
				return U"VP8_STATUS_USER_ABORT";
			case VP8_STATUS_NOT_ENOUGH_DATA:
				return U"VP8_STATUS_NOT_ENOUGH_DATA";
			}
			// Reached by a value outside the cases above; FailStatus logs the number beside the
			// name, so it can still be told.
			return U"VP8_STATUS_UNKNOWN";
		}

		void FailStatus(const VP8StatusCode status)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): {} ({})", Operation, StatusName(status), int(status));
		}
	}

	StringView WebPDecoder::name() const
	{
		return U"WebP";
	}

	ImageFormat WebPDecoder::imageFormat() const noexcept
	{
		return ImageFormat::WebP;
	}

	bool WebPDecoder::matchesSignature(const uint8 (&bytes)[16]) const
	{
		// Bytes 4 to 7 hold the RIFF size, which differs from file to file, so they are not
		// compared.
		return ((std::memcmp(bytes, "RIFF", 4) == 0) && (std::memcmp(bytes + 8, "WEBP", 4) == 0));
	}

	const Array<String>& WebPDecoder::fileExtensions() const
	{
		static const Array<String> extensions{ String{ U"webp" } };
		return extensions;
	}

	Optional<ImageInfo> WebPDecoder::getImageInfo(IReader& reader, StringView) const
	{
		uint8 head[1024];
		if (reader.peek(head, 32) < 32)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ WebPDecoder::getImageInfo(): File size is invalid");
			return none;
		}
		int width = 0;
		int height = 0;
		// A simple lossy file needs 30 bytes here: 12 of RIFF header, 8 of chunk header and 10 of
		// frame header. Zero means the prefix did not parse, whether damaged or too short, so a
		// longer one is tried before giving up.
		if (!WebPGetInfo(head, 32, &width, &height))
		{
			const int64 got = reader.peek(head, sizeof(head));
			// A count of zero or less must be caught before the cast, which would turn a negative
			// one into a huge size.
			if ((got <= 0) || !WebPGetInfo(head, static_cast<std::size_t>(got), &width, &height))
			{
				return none;
			}
		}
		return ImageInfo{ Point{ width, height }, ImageFormat::WebP, ImagePixelFormat::R8G8B8A8, false };
	}

	Image WebPDecoder::decode(IReader& reader, StringView) const
	{
		WebPDecoderConfig config;
		if (!WebPInitDecoderConfig(&config))
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): The library's configuration did not initialise", Operation);
			return {};
		}
		ByteBuffer source;
		if (!detail::ReadRest(reader, source))
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): Failed to read the source", Operation);
			return {};
		}

		// A reader already at its end passes ReadRest with zero bytes and is turned away here.
		const VP8StatusCode features = WebPGetFeatures(source.data(), source.size(), &config.input);
		if (features != VP8_STATUS_OK)
		{
			FailStatus(features);
			return {};
		}
		// An extended header may declare a canvas of 2^24 a side: refused before anything is allocated.
		const int width = config.input.width;
		const int height = config.input.height;
		if ((width < 1) || (height < 1) || (width > int(Image::MaxSide)) || (height > int(Image::MaxSide)))
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): Image size {}x{} is not supported", Operation, width, height);
			return {};
		}

		// Unset: a decode that returns OK has written the whole picture; any other status drops the image.
		Image image{ static_cast<std::size_t>(width), static_cast<std::size_t>(height), detail::UnsetPixels{} };
		config.options.use_threads = 1;
		config.output.colorspace = MODE_RGBA;
		// The library writes into the image's own pixels, so stride and size must describe that
		// memory exactly: 640x480 gives a stride of 2560 bytes and a size of 1228800.
		config.output.is_external_memory = 1;
		config.output.u.RGBA.rgba = image.dataAsUint8();
		config.output.u.RGBA.stride = width * 4;
		config.output.u.RGBA.size = static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height);
		const VP8StatusCode status = WebPDecode(source.data(), source.size(), &config);
		// With external memory this leaves the pixels alone and frees only what the library
		// allocated itself. It runs before the status check so that both outcomes pass through it.
		WebPFreeDecBuffer(&config.output);
		if (status != VP8_STATUS_OK)
		{
			FailStatus(status);
			return {};
		}
		return image;
	}
}
