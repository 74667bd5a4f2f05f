#pragma once
#include "engine/image/IImageDecoder.hpp"

namespace vlk
{
	/// JPEG over TurboJPEG (baseline, progressive and arithmetic-coded; colour or grey) to opaque RGBA; an EXIF
	/// orientation is not applied. Found by signature only when the stream starts with APP0 "JFIF" or APP1 "Exif".
	/// Damaged input gives the empty image and one fail-level line with the library's message; a stream the library
	/// could finish after a warning is kept. Sides above 16384, and Huffman-coded frames declaring more than 4096
	/// pixels per source byte, are refused before anything is allocated for pixels.
	class JPEGDecoder : public IImageDecoder
	{
	public:
		using IImageDecoder::decode;
		using IImageDecoder::getImageInfo;

		[[nodiscard]] StringView name() const override;

		[[nodiscard]] ImageFormat imageFormat() const noexcept override;

		[[nodiscard]] bool matchesSignature(const uint8 (&bytes)[16]) const override;

		/// "jpg", "jpeg".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		/// The frame header's size, found by walking the segments without the library; no value (and no message)
		/// when there is none.
		[[nodiscard]] Optional<ImageInfo> getImageInfo(IReader& reader, StringView path) const override;

		[[nodiscard]] Image decode(IReader& reader, StringView path) const override;
	};
}
