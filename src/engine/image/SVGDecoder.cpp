// The SVG decoder over librsvg and cairo (opened lazily with the first document), for the codec registry's default
// set and the `svg` fuzz target. The whole source is read into memory and parsed without a base file, so the
// document can reach nothing outside itself. cairo draws straight into the image's own pixels, which are turned
// from premultiplied BGRA words into straight RGBA afterwards, so no second frame buffer is needed.
#include "engine/image/SVGDecoder.hpp"
#include <cmath>
#include <cstring>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/IReader.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/detail/CodecBytes.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	namespace
	{
		struct Document
		{
			RsvgHandle* handle = nullptr;
			double width = 0.0;
			double height = 0.0;

			Document() = default;
			Document(const Document&) = delete;
			Document& operator=(const Document&) = delete;

			~Document()
			{
				if (handle)
				{
					g_object_unref(handle);
				}
			}
		};

		/// Steps shared by the information and the decode: read, parse, size. False after one fail line.
		[[nodiscard]] bool Open(IReader& reader, Document& document, const StringView operation)
		{
			ByteBuffer source;
			if (!detail::ReadRest(reader, source))
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ {}(): Failed to read the source", operation);
				return false;
			}
			// No base file or URL: librsvg then loads nothing the document names but data: URLs.
			GError* error = nullptr;
			if (!source.isEmpty())
			{
				document.handle = rsvg_handle_new_from_data(source.data(), source.size(), &error);
			}
			if (error)
			{
				g_error_free(error);
			}
			if (!document.handle)
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ {}(): SVGDocument::loadFromData() failed", operation);
				return false;
			}
			// CSS's 96 pixels an inch; librsvg's own default is 90.
			rsvg_handle_set_dpi(document.handle, 96.0);
			if (rsvg_handle_get_intrinsic_size_in_pixels(document.handle, &document.width, &document.height))
			{
				return true;
			}
			// Percentages or no width and height: the view box.
			gboolean hasWidth = FALSE;
			gboolean hasHeight = FALSE;
			gboolean hasViewBox = FALSE;
			RsvgLength width{};
			RsvgLength height{};
			RsvgRectangle viewBox{};
			rsvg_handle_get_intrinsic_dimensions(
				document.handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
			if (!hasViewBox)
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ {}(): The document has no size", operation);
				return false;
			}
			document.width = viewBox.width;
			document.height = viewBox.height;
			return true;
		}

		/// The pixel size, when both sides round up into 1..16384.
		[[nodiscard]] bool PixelSize(const Document& document, int& width, int& height) noexcept
		{
			const double w = std::ceil(document.width);
			const double h = std::ceil(document.height);
			if (!std::isfinite(w) || !std::isfinite(h) || (w < 1.0) || (h < 1.0) || (w > double(Image::MaxSide)) ||
				(h > double(Image::MaxSide)))
			{
				return false;
			}
			width = static_cast<int>(w);
			height = static_cast<int>(h);
			return true;
		}

		void FailSize(const Document& document, const StringView operation)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): Image size {}x{} is not supported", operation,
				std::ceil(document.width), std::ceil(document.height));
		}
	}

	StringView SVGDecoder::name() const
	{
		return U"SVG";
	}

	ImageFormat SVGDecoder::imageFormat() const noexcept
	{
		return ImageFormat::SVG;
	}

	bool SVGDecoder::matchesSignature(const uint8 (&bytes)[16]) const
	{
		return ((std::memcmp(bytes, "<svg xmlns", 10) == 0) || (std::memcmp(bytes, "<svg:svg xmlns", 14) == 0) ||
			(std::memcmp(bytes, "<?xml version", 13) == 0));
	}

	const Array<String>& SVGDecoder::fileExtensions() const
	{
		static const Array<String> extensions{ String{ U"svg" } };
		return extensions;
	}

	Optional<ImageInfo> SVGDecoder::getImageInfo(IReader& reader, StringView) const
	{
		constexpr StringView Operation = U"SVGDecoder::getImageInfo";
		const int64 start = reader.getPos();
		Document document;
		const bool opened = Open(reader, document, Operation);
		reader.setPos(start);
		if (!opened)
		{
			return none;
		}
		int width = 0;
		int height = 0;
		if (!PixelSize(document, width, height))
		{
			FailSize(document, Operation);
			return none;
		}
		return ImageInfo{ Point{ width, height }, ImageFormat::SVG, ImagePixelFormat::R8G8B8A8, false };
	}

	Image SVGDecoder::decode(IReader& reader, StringView) const
	{
		constexpr StringView Operation = U"SVGDecoder::decode";
		Document document;
		if (!Open(reader, document, Operation))
		{
			return {};
		}
		int width = 0;
		int height = 0;
		if (!PixelSize(document, width, height))
		{
			FailSize(document, Operation);
			return {};
		}

		// The surface is the image's own memory: cairo's ARGB32 stride for these widths is width * 4.
		Image image{ std::size_t(width), std::size_t(height), Color{ 0, 0, 0, 0 } };
		uint8* const pixels = image.dataAsUint8();
		cairo_surface_t* const surface =
			cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, width * 4);
		cairo_t* const cr = cairo_create(surface);
		const RsvgRectangle viewport{ 0.0, 0.0, document.width, document.height };
		GError* error = nullptr;
		const bool rendered = (cairo_status(cr) == CAIRO_STATUS_SUCCESS) &&
			rsvg_handle_render_document(document.handle, cr, &viewport, &error);
		cairo_destroy(cr);
		cairo_surface_finish(surface);
		cairo_surface_destroy(surface);
		if (!rendered)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): {}", Operation,
				error ? TextCodec::DecodeUTF8(error->message) : String{ U"The surface could not be drawn on" });
			if (error)
			{
				g_error_free(error);
			}
			return {};
		}

		// Premultiplied native-endian words, B, G, R, A in memory on little-endian machines: to straight R, G, B, A.
		for (std::size_t i = 0; i < image.num_pixels(); ++i)
		{
			uint8* p = pixels + (i * 4);
			const uint32 a = p[3];
			const uint8 b = p[0];
			p[0] = p[2];
			p[2] = b;
			if (a > 0)
			{
				p[0] = static_cast<uint8>((p[0] * 255u) / a);
				p[1] = static_cast<uint8>((p[1] * 255u) / a);
				p[2] = static_cast<uint8>((p[2] * 255u) / a);
			}
		}
		return image;
	}
}
