#pragma once
#include "engine/image/IImageDecoder.hpp"

namespace vlk
{
	/// SVG documents rendered at their own size (rounded up; the added fraction stays transparent) through librsvg
	/// and cairo, straight into the image, as straight-alpha RGBA. Only what the document holds is drawn: no file or
	/// URL it names is loaded, `data:` URLs aside, and libxml2's limits stay on. Sides are checked (1..16384) before
	/// any surface exists. Failures give the empty image and one fail-level line.
	class SVGDecoder : public IImageDecoder
	{
	public:
		using IImageDecoder::decode;
		using IImageDecoder::getImageInfo;

		[[nodiscard]] StringView name() const override;

		[[nodiscard]] ImageFormat imageFormat() const noexcept override;

		/// "<svg xmlns", "<svg:svg xmlns" or "<?xml version" at the start.
		[[nodiscard]] bool matchesSignature(const uint8 (&bytes)[16]) const override;

		/// "svg".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		/// Parses the document and reads its size, rendering nothing.
		[[nodiscard]] Optional<ImageInfo> getImageInfo(IReader& reader, StringView path) const override;

		[[nodiscard]] Image decode(IReader& reader, StringView path) const override;
	};
}
