#pragma once
#include "engine/image/IImageEncoder.hpp"

namespace vlk
{
	/// The six Netpbm kinds the writing routine can produce.
	enum class PPMType : uint8
	{
		AsciiPBM,
		AsciiPGM,
		AsciiPPM,
		BinaryPBM,
		BinaryPGM,
		BinaryPPM,
	};

	/// Writes Netpbm files; encode and both save forms write the text pixmap "P3", whatever the extension.
	/// Alpha is never written; greymaps and bitmaps take the luma 0.587 G + 0.299 R + 0.114 B.
	class PPMEncoder : public IImageEncoder
	{
	public:
		using IImageEncoder::save;

		[[nodiscard]] StringView name() const override;

		[[nodiscard]] ImageFormat imageFormat() const noexcept override;

		/// "ppm", "pgm", "pbm", "pnm".
		[[nodiscard]] const Array<String>& fileExtensions() const override;

		/// The P3 file; empty for an empty image.
		[[nodiscard]] ByteBuffer encode(const Image& image) const override;

		/// The P3 file; false for an empty image, a closed writer, or a write that the writer did not take whole.
		bool save(const Image& image, IWriter& writer) const override;

		/// Writes the image as `type` at the writer's position. False for an empty image, a closed writer (nothing
		/// written) or a write that the writer did not take whole.
		static bool Write(const Image& image, IWriter& writer, PPMType type);
	};
}
