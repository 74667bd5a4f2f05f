#pragma once
#include "engine/image/IImageEncoder.hpp"

namespace vlk
{
	/// Writes lossy WebP over libwebp: quality 90, method 4, alpha kept (filtered), one entropy pass.
	class WebPEncoder : public IImageEncoder
	{
	public:
		using IImageEncoder::save;

		[[nodiscard]] StringView name() const override;

		[[nodiscard]] ImageFormat imageFormat() const noexcept override;

		/// "webp".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		/// Empty for an empty image or when the library fails.
		[[nodiscard]] ByteBuffer encode(const Image& image) const override;

		/// False for an empty image, a closed writer, a failed encoding, or a write not taken whole.
		bool save(const Image& image, IWriter& writer) const override;
	};
}
