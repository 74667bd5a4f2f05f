#pragma once
#include "engine/image/IImageEncoder.hpp"

namespace vlk
{
	/// Writes 8-bit RGBA PNG files, non-interlaced, every row filter allowed, libpng's default compression.
	class PNGEncoder : public IImageEncoder
	{
	public:
		using IImageEncoder::save;

		[[nodiscard]] StringView name() const override;

		[[nodiscard]] ImageFormat imageFormat() const noexcept override;

		/// "png".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		/// Empty for an empty image or on failure.
		[[nodiscard]] ByteBuffer encode(const Image& image) const override;

		/// False for an empty image, a closed writer, or a write that the writer did not take whole.
		bool save(const Image& image, IWriter& writer) const override;
	};
}
