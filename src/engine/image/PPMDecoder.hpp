#pragma once
#include "engine/image/IImageDecoder.hpp"

namespace vlk
{
	/// The Netpbm family, text and binary: bitmaps (P1, P4), greymaps (P2, P5) and pixmaps (P3, P6), samples scaled
	/// from the file's maximum value to 0-255; the result is opaque. There is no signature test: the format is
	/// chosen by name or by one of the extensions.
	/// Text rasters are read as tokens: white space separates values wherever it stands, and values past the last
	/// pixel are ignored. Damaged input gives the empty image and one fail-level line; a binary file with samples
	/// of two bytes gives the empty image silently. The raster (or, for text, the shortest text that can hold it)
	/// must be in the source before the image is allocated.
	class PPMDecoder : public IImageDecoder
	{
	public:
		using IImageDecoder::decode;
		using IImageDecoder::getImageInfo;

		[[nodiscard]] StringView name() const override;

		[[nodiscard]] ImageFormat imageFormat() const noexcept override;

		/// Never matches.
		[[nodiscard]] bool matchesSignature(const uint8 (&bytes)[16]) const override;

		/// "ppm", "pgm", "pbm", "pnm".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		/// Always a value: the header's width and height, 0 for a number that could not be read. The reader's
		/// position is kept.
		[[nodiscard]] Optional<ImageInfo> getImageInfo(IReader& reader, StringView path) const override;

		[[nodiscard]] Image decode(IReader& reader, StringView path) const override;
	};
}
