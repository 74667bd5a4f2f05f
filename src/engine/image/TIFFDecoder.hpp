#pragma once
#include "engine/image/IImageDecoder.hpp"

namespace vlk
{
	/// TIFF over libtiff, on the reader itself: the first directory's 8-bit samples, contiguous or one plane after
	/// another, with 3 samples as opaque RGB and 4 as RGBA (the photometric tag is not read). One or two samples give
	/// a transparent black image of the right size; other sample depths give the empty image silently. Before any
	/// pixel memory: sides 1..16384, every strip inside the source, and no more samples than the compression can
	/// expand the strips into; libtiff's single allocations stay under max(64 MiB, source size). Damaged files and
	/// tiles give the empty image and one fail-level line with libtiff's first error.
	class TIFFDecoder : public IImageDecoder
	{
	public:
		using IImageDecoder::decode;
		using IImageDecoder::getImageInfo;

		[[nodiscard]] StringView name() const override;

		[[nodiscard]] ImageFormat imageFormat() const noexcept override;

		/// "II*\0" or "MM\0*".
		[[nodiscard]] bool matchesSignature(const uint8 (&bytes)[16]) const override;

		/// "tif", "tiff".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		/// The width and length entries of the first directory (where the header points), read without the
		/// library; 0 for an entry that is missing. No value, silently, when the header or the directory is not
		/// inside the source.
		[[nodiscard]] Optional<ImageInfo> getImageInfo(IReader& reader, StringView path) const override;

		[[nodiscard]] Image decode(IReader& reader, StringView path) const override;
	};
}
