#pragma once
#include "engine/image/IImageEncoder.hpp"

namespace vlk
{
	/// Writes uncompressed 32-bit top-down TGA files, alpha kept.
	class TGAEncoder : public IImageEncoder
	{
	public:
		using IImageEncoder::save;

		[[nodiscard]] StringView name() const override;

		[[nodiscard]] ImageFormat imageFormat() const noexcept override;

		/// "tga".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		/// Empty for an empty image.
		[[nodiscard]] ByteBuffer encode(const Image& image) const override;

		/// False for an empty image, a closed writer, or a write that the writer did not take whole.
		bool save(const Image& image, IWriter& writer) const override;
	};
}
