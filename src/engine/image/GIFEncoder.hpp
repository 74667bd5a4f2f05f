#pragma once
#include "engine/image/IImageEncoder.hpp"

namespace vlk
{
	/// Writes a one-frame GIF89a over giflib: giflib's median cut (on 5-bit channels) to a 256-entry local map, a
	/// control block with delay 100. When some pixel has alpha 0, 255 colours are used and index 255 (black) is
	/// transparent exactly at those pixels; every other pixel is opaque.
	class GIFEncoder : public IImageEncoder
	{
	public:
		using IImageEncoder::save;

		[[nodiscard]] StringView name() const override;

		[[nodiscard]] ImageFormat imageFormat() const noexcept override;

		/// "gif".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		/// Empty for an empty image or when the library fails.
		[[nodiscard]] ByteBuffer encode(const Image& image) const override;

		/// False for an empty image, a closed writer, a library failure, or a write not taken whole.
		bool save(const Image& image, IWriter& writer) const override;
	};
}
