#pragma once
#include "engine/core/Array.hpp"
#include "engine/core/Grid.hpp"
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"
#include "engine/image/ImageFormat.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class IReader;
	class Image;

	/// One image file format's decoder. Decoders hold no state, so one instance serves every call and thread.
	/// The reader forms read from the reader's current position; the path only travels along.
	class IImageDecoder
	{
	public:
		virtual ~IImageDecoder() = default;

		/// The codec's name ("PNG"), equal to ImageFormatName of its format.
		[[nodiscard]] virtual StringView name() const = 0;

		[[nodiscard]] virtual ImageFormat imageFormat() const noexcept = 0;

		/// Whether a file's first 16 bytes are this format's.
		[[nodiscard]] virtual bool matchesSignature(const uint8 (&bytes)[16]) const = 0;

		/// Lower case, without the dot.
		[[nodiscard]] virtual const Array<String>& fileExtensions() const = 0;

		[[nodiscard]] virtual Optional<ImageInfo> getImageInfo(IReader& reader, StringView path) const = 0;

		/// No value when the file or resource does not open.
		[[nodiscard]] virtual Optional<ImageInfo> getImageInfo(StringView path) const;

		[[nodiscard]] virtual Image decode(IReader& reader, StringView path) const = 0;

		/// The empty image when the file or resource does not open.
		[[nodiscard]] virtual Image decode(StringView path) const;

		/// Native 16-bit grey samples; the empty grid unless the decoder supports it and the file is 16-bit grey.
		[[nodiscard]] virtual Grid<uint16> decodeGrey16(IReader& reader, StringView path) const;

		[[nodiscard]] virtual Grid<uint16> decodeGrey16(StringView path) const;
	};
}
