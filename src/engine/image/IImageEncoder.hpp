#pragma once
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/image/ImageFormat.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class ByteBuffer;
	class IWriter;
	class Image;

	/// One image file format's encoder; stateless like the decoders.
	class IImageEncoder
	{
	public:
		virtual ~IImageEncoder() = default;

		[[nodiscard]] virtual StringView name() const = 0;

		[[nodiscard]] virtual ImageFormat imageFormat() const noexcept = 0;

		/// Lower case, without the dot.
		[[nodiscard]] virtual const Array<String>& fileExtensions() const = 0;

		/// Writes the file at `path`, replacing it through a synced temporary. False when it cannot be written, and then
		/// the old file is whole.
		virtual bool save(const Image& image, StringView path) const;

		/// The whole file in memory; empty on failure.
		[[nodiscard]] virtual ByteBuffer encode(const Image& image) const = 0;

		/// Writes the file at the writer's position; false when the writer is closed or a write fails.
		virtual bool save(const Image& image, IWriter& writer) const = 0;
	};
}
