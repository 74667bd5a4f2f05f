#pragma once
#include "engine/image/IImageDecoder.hpp"

namespace vlk
{
	/// PNG over libpng: every colour type and bit depth, interlaced or not, to 8-bit RGBA.
	/// Damaged input gives the empty result and one fail-level log line naming the operation. Nothing is allocated
	/// on a header's word: a chunk longer than the rest of the reader (when the reader cannot tell its size, an
	/// ancillary chunk over 8 MiB) and image data too short to inflate (at most 1032:1) into the rows the header
	/// promises are refused first; text and the other ancillary chunks the decoder has no use for are skipped.
	class PNGDecoder : public IImageDecoder
	{
	public:
		using IImageDecoder::decode;
		using IImageDecoder::decodeGrey16;
		using IImageDecoder::getImageInfo;

		[[nodiscard]] StringView name() const override;

		[[nodiscard]] ImageFormat imageFormat() const noexcept override;

		/// The 8-byte PNG signature.
		[[nodiscard]] bool matchesSignature(const uint8 (&bytes)[16]) const override;

		/// "png".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		/// The header only: size and how the file stores its pixels. No size limit applies.
		[[nodiscard]] Optional<ImageInfo> getImageInfo(IReader& reader, StringView path) const override;

		/// tRNS becomes alpha, 16-bit samples are scaled with rounding, gAMA is applied for a screen gamma of 2.2.
		[[nodiscard]] Image decode(IReader& reader, StringView path) const override;

		/// 16-bit grey files only, as native samples (gamma applied when the file has gAMA); else the empty grid.
		[[nodiscard]] Grid<uint16> decodeGrey16(IReader& reader, StringView path) const override;
	};
}
