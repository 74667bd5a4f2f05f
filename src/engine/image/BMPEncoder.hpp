#pragma once
#include "engine/image/IImageEncoder.hpp"

namespace vlk
{
	/// Writes 24-bit bottom-up bitmaps with the 54-byte header; alpha is dropped.
	class BMPEncoder : public IImageEncoder
	{
	public:
		using IImageEncoder::save;

		[[nodiscard]] StringView name() const override;

		[[nodiscard]] ImageFormat imageFormat() const noexcept override;

		/// "bmp".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		/// Empty for an empty image.
		[[nodiscard]] ByteBuffer encode(const Image& image) const override;

		/// False for an empty image, a closed writer, or a write that the writer did not take whole.
		bool save(const Image& image, IWriter& writer) const override;
	};
}
