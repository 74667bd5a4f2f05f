#pragma once
#include "engine/image/ImageFormat.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class ByteBuffer;
	class Image;

	/// Encoding through the image encoder component. The encoder is the one named ImageFormatName(format), or for
	/// Unspecified the first that lists the path's lower-cased extension.
	namespace ImageEncoder
	{
		/// False for an empty image, when no encoder fits, when the file cannot be written, or with no engine.
		bool Save(const Image& image, ImageFormat format, StringView path);

		/// The encoded file; empty on failure.
		[[nodiscard]] ByteBuffer Encode(const Image& image, ImageFormat format);
	}
}
