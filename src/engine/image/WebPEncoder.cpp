/*
 * Compresses an image to lossy WebP through libwebp, into a new buffer or straight to a writer.
 * Both paths wrap their destination in a ByteSink and share Encode, which imports the pixels and
 * has the library push its output through a callback. On failure the buffer path drops partial
 * output, while bytes a writer has already taken are not withdrawn.
 */
#include "engine/image/WebPEncoder.hpp"
#include <webp/encode.h>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/IWriter.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/detail/CodecBytes.hpp"

namespace vlk
{
	namespace
	{
		constexpr float Quality = 90.0f;

		// Returning 0 makes libwebp abandon the encoding, so a refused write ends the work early.
		int WriteToSink(const uint8_t* data, const std::size_t size, const WebPPicture* picture)
		{
			return (static_cast<detail::ByteSink*>(picture->custom_ptr)->write(data, size) ? 1 : 0);
		}

		/// The encoding of the whole image into the sink; false (after one fail line unless the sink refused a
		/// write) when the library fails.
		[[nodiscard]] bool Encode(const Image& image, detail::ByteSink& sink, const StringView operation)
		{
			WebPPicture picture;
			WebPConfig config;
			// Both calls overwrite their whole structure, so they come before any field is set. No
			// pixel memory exists yet, hence no free on this exit.
			if (!WebPPictureInit(&picture) || !WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, Quality))
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ {}(): The library did not initialise", operation);
				return false;
			}
			picture.width = image.width();
			picture.height = image.height();
			// Needs width and height set first. It copies the pixels into memory the picture owns,
			// so every exit from here on must free it.
			if (!WebPPictureImportRGBA(&picture, image.dataAsUint8(), image.width() * 4))
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ {}(): Out of memory for the picture", operation);
				WebPPictureFree(&picture);
				return false;
			}
			config.thread_level = 1;
			config.method = 4;
			config.alpha_filtering = 1;
			config.pass = 1;
			if (!WebPValidateConfig(&config))
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ {}(): The configuration is invalid", operation);
				WebPPictureFree(&picture);
				return false;
			}
			picture.writer = WriteToSink;
			picture.custom_ptr = &sink;
			const bool encoded = (WebPEncode(&config, &picture) != 0);
			if (!encoded && sink.ok())
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ {}(): Encoding error {}", operation, int(picture.error_code));
			}
			WebPPictureFree(&picture);
			return (encoded && sink.ok());
		}
	}

	StringView WebPEncoder::name() const
	{
		return U"WebP";
	}

	ImageFormat WebPEncoder::imageFormat() const noexcept
	{
		return ImageFormat::WebP;
	}

	const Array<String>& WebPEncoder::fileExtensions() const
	{
		static const Array<String> extensions{ String{ U"webp" } };
		return extensions;
	}

	ByteBuffer WebPEncoder::encode(const Image& image) const
	{
		ByteBuffer buffer;
		if (image.isEmpty())
		{
			return buffer;
		}
		detail::ByteSink sink{ buffer };
		if (!Encode(image, sink, U"WebPEncoder::encode"))
		{
			// The buffer may already hold part of a file, so a fresh empty one is returned.
			return {};
		}
		return buffer;
	}

	bool WebPEncoder::save(const Image& image, IWriter& writer) const
	{
		if (image.isEmpty() || !writer.isOpen())
		{
			return false;
		}
		detail::ByteSink sink{ writer };
		return Encode(image, sink, U"WebPEncoder::save");
	}
}
