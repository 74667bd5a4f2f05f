#pragma once
#include "engine/image/IImageEncoder.hpp"

namespace vlk
{
	/// Writes baseline JPEG over TurboJPEG: 4:2:0 chroma, quality 90, the library's default (fast) DCT; alpha is
	/// dropped.
	class JPEGEncoder : public IImageEncoder
	{
	public:
		using IImageEncoder::save;

		[[nodiscard]] StringView name() const override;

		[[nodiscard]] ImageFormat imageFormat() const noexcept override;

		/// "jpg", "jpeg".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		/// Empty for an empty image or when the library fails.
		[[nodiscard]] ByteBuffer encode(const Image& image) const override;

		/// False for an empty image, a closed writer, a failed compression, or a write not taken whole.
		bool save(const Image& image, IWriter& writer) const override;
	};
}
