#pragma once
#include "engine/image/IImageDecoder.hpp"

namespace vlk
{
	/// WebP over libwebp (lossy, lossless, with or without alpha; still images only) to RGBA, decoded straight into
	/// the image. Sides outside 1..16384 are refused from the bitstream features before any pixel memory exists.
	/// Damaged input gives the empty image and one fail-level line with the library's status.
	class WebPDecoder : public IImageDecoder
	{
	public:
		using IImageDecoder::decode;
		using IImageDecoder::getImageInfo;

		[[nodiscard]] StringView name() const override;

		[[nodiscard]] ImageFormat imageFormat() const noexcept override;

		/// "RIFF" at bytes 0-3 and "WEBP" at bytes 8-11.
		[[nodiscard]] bool matchesSignature(const uint8 (&bytes)[16]) const override;

		/// "webp".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		/// The library's header probe over the first 32 bytes, then up to 1024; the canvas size of an extended
		/// header. Under 32 bytes: no value and one fail line.
		[[nodiscard]] Optional<ImageInfo> getImageInfo(IReader& reader, StringView path) const override;

		[[nodiscard]] Image decode(IReader& reader, StringView path) const override;
	};
}
