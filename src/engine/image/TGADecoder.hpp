#pragma once
#include "engine/image/IImageDecoder.hpp"

namespace vlk
{
	/// Uncompressed true-colour Truevision TGA (image type 2) at 24 and 32 bits, in any of the four origins; the
	/// fourth byte of a 32-bit pixel is its alpha. TGA has no signature: it is chosen by format or extension.
	/// Other image types and depths give the empty image without a message; a header whose raster is not all in
	/// the source gives the empty image and one fail-level line, before anything is allocated for it.
	class TGADecoder : public IImageDecoder
	{
	public:
		using IImageDecoder::decode;
		using IImageDecoder::getImageInfo;

		[[nodiscard]] StringView name() const override;

		[[nodiscard]] ImageFormat imageFormat() const noexcept override;

		/// Never matches.
		[[nodiscard]] bool matchesSignature(const uint8 (&bytes)[16]) const override;

		/// "tga".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		/// From the 18-byte header: type 2 at depth 24 reports R8G8B8X8, at 32 R8G8B8A8; anything else Unknown.
		[[nodiscard]] Optional<ImageInfo> getImageInfo(IReader& reader, StringView path) const override;

		[[nodiscard]] Image decode(IReader& reader, StringView path) const override;
	};
}
