#pragma once
#include "engine/image/IImageDecoder.hpp"

namespace vlk
{
	/// Uncompressed Windows bitmaps with the 40-byte information header: 1, 4 and 8 bits through a palette, 16 bits
	/// as 5-5-5, 24 and 32 bits; bottom-up or top-down. The result is always opaque.
	/// Damaged input gives the empty image and one fail-level log line. Nothing is allocated for pixels before the
	/// declared sides (at most 16384 each) and the whole raster are known to be in the source.
	class BMPDecoder : public IImageDecoder
	{
	public:
		using IImageDecoder::decode;
		using IImageDecoder::getImageInfo;

		[[nodiscard]] StringView name() const override;

		[[nodiscard]] ImageFormat imageFormat() const noexcept override;

		/// "BM".
		[[nodiscard]] bool matchesSignature(const uint8 (&bytes)[16]) const override;

		/// "bmp".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		/// The size as stored (the height's absolute value) from the first 30 bytes; no field is checked.
		[[nodiscard]] Optional<ImageInfo> getImageInfo(IReader& reader, StringView path) const override;

		[[nodiscard]] Image decode(IReader& reader, StringView path) const override;
	};
}
