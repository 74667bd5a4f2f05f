/*
 * Turns an image into GIF bytes, held in a buffer or sent to a writer. Both public entry points
 * turn away an empty image, wrap their destination in a byte sink and run the same Encode. That
 * reduces the pixels to palette indices first, then hands them to giflib, whose output comes back
 * through a write callback into the sink.
 */
#include "engine/image/GIFEncoder.hpp"
#include <new>
#include <vector>
#include <gif_lib.h>
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/IWriter.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/detail/CodecBytes.hpp"

namespace vlk
{
	namespace
	{
		constexpr int TransparentIndex = 255;

		// GIF counts delays in hundredths of a second, so this is one second.
		constexpr int DelayHundredths = 100;

		// giflib takes a count other than the one requested as a failed write, so a refusal by the
		// sink is reported as 0.
		int WriteToSink(GifFileType* gif, const GifByteType* bytes, const int count)
		{
			return (static_cast<detail::ByteSink*>(gif->UserData)->write(bytes, std::size_t(count)) ? count : 0);
		}

		/// The indices and the 256-entry map of the image.
		struct Quantized
		{
			std::vector<GifByteType> indices;
			GifColorType colors[256] = {};
			bool transparent = false;
		};

		// giflib wants separate red, green and blue planes, kept here back to back in one vector.
		// For a 2x1 image, reds sit at 0 and 1, greens at 2 and 3, blues at 4 and 5.
		[[nodiscard]] bool Quantize(const Image& image, Quantized& out)
		{
			const std::size_t count = image.num_pixels();
			std::vector<GifByteType> planes;
			try
			{
				planes.resize(count * 3);
				out.indices.resize(count);
			}
			catch (const std::bad_alloc&)
			{
				return false;
			}
			const Color* pixels = image.data();
			for (std::size_t i = 0; i < count; ++i)
			{
				planes[i] = pixels[i].r;
				planes[count + i] = pixels[i].g;
				planes[(2 * count) + i] = pixels[i].b;
				out.transparent = (out.transparent || (pixels[i].a == 0));
			}
			// Asking for 255 colours confines the quantizer to indices 0 to 254, so no opaque
			// pixel can land on TransparentIndex.
			int colours = (out.transparent ? 255 : 256);
			if (GifQuantizeBuffer(unsigned(image.width()), unsigned(image.height()), &colours, planes.data(),
					planes.data() + count, planes.data() + (2 * count), out.indices.data(), out.colors) != GIF_OK)
			{
				return false;
			}
			if (out.transparent)
			{
				out.colors[TransparentIndex] = GifColorType{ 0, 0, 0 };
				for (std::size_t i = 0; i < count; ++i)
				{
					if (pixels[i].a == 0)
					{
						out.indices[i] = TransparentIndex;
					}
				}
			}
			return true;
		}

		/// The whole file into the sink; false when a library call or a write fails.
		[[nodiscard]] bool Encode(const Image& image, detail::ByteSink& sink)
		{
			Quantized quantized;
			if (!Quantize(image, quantized))
			{
				return false;
			}
			ColorMapObject* const map = GifMakeMapObject(256, quantized.colors);
			if (!map)
			{
				return false;
			}
			int error = 0;
			GifFileType* const gif = EGifOpen(&sink, WriteToSink, &error);
			if (!gif)
			{
				GifFreeMapObject(map);
				return false;
			}
			// Must precede the screen descriptor, since that call writes the version header.
			EGifSetGifVersion(gif, true);
			const int width = image.width();
			const int height = image.height();
			GraphicsControlBlock control{};
			control.DisposalMode = DISPOSAL_UNSPECIFIED;
			control.UserInputFlag = false;
			control.DelayTime = DelayHundredths;
			control.TransparentColor = (quantized.transparent ? TransparentIndex : NO_TRANSPARENT_COLOR);
			GifByteType extension[4] = {};
			EGifGCBToExtension(&control, extension);
			// The order is the file's record order, and the first failure skips the rest, rows
			// included.
			bool ok = ((EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) == GIF_OK) &&
				(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK) &&
				(EGifPutImageDesc(gif, 0, 0, width, height, false, map) == GIF_OK));
			for (int y = 0; ok && (y < height); ++y)
			{
				ok = (EGifPutLine(gif, quantized.indices.data() + (std::size_t(y) * std::size_t(width)), width) ==
					GIF_OK);
			}
			// Closing writes the trailer, and frees the handle whatever happened.
			const bool closed = (EGifCloseFile(gif, &error) == GIF_OK);
			GifFreeMapObject(map);
			// Evaluated after the close, so a failed trailer write counts too.
			return (ok && closed && sink.ok());
		}
	}

	StringView GIFEncoder::name() const
	{
		return U"GIF";
	}

	ImageFormat GIFEncoder::imageFormat() const noexcept
	{
		return ImageFormat::GIF;
	}

	const Array<String>& GIFEncoder::fileExtensions() const
	{
		static const Array<String> extensions{ String{ U"gif" } };
		return extensions;
	}

	ByteBuffer GIFEncoder::encode(const Image& image) const
	{
		ByteBuffer buffer;
		if (image.isEmpty())
		{
			return buffer;
		}
		detail::ByteSink sink{ buffer };
		if (!Encode(image, sink))
		{
			// A fresh buffer drops whatever was written before the failure.
			return {};
		}
		return buffer;
	}

	bool GIFEncoder::save(const Image& image, IWriter& writer) const
	{
		if (image.isEmpty() || !writer.isOpen())
		{
			return false;
		}
		detail::ByteSink sink{ writer };
		// On failure the writer may already hold part of the file.
		return Encode(image, sink);
	}
}
