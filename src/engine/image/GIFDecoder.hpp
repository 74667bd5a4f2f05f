#pragma once
#include "engine/image/IImageDecoder.hpp"

namespace vlk
{
	/// GIF over giflib: the first frame alone, at its own size, through its local colour map or else the global
	/// one; the last graphics control block before the frame sets its transparent index. Only that frame is
	/// decoded. Its sides must be 1..16384 and its pixels at most 4096 per source byte (what 12-bit LZW codes can
	/// stand for) before anything is allocated. Damaged input gives the empty image and one fail-level line.
	class GIFDecoder : public IImageDecoder
	{
	public:
		using IImageDecoder::decode;
		using IImageDecoder::getImageInfo;

		[[nodiscard]] StringView name() const override;

		[[nodiscard]] ImageFormat imageFormat() const noexcept override;

		/// "GIF87a" or "GIF89a".
		[[nodiscard]] bool matchesSignature(const uint8 (&bytes)[16]) const override;

		/// "gif".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		/// The logical screen's size from the first 10 bytes (not the frame's); never animated. Under 10 bytes:
		/// no value and one fail line.
		[[nodiscard]] Optional<ImageInfo> getImageInfo(IReader& reader, StringView path) const override;

		[[nodiscard]] Image decode(IReader& reader, StringView path) const override;
	};
}
