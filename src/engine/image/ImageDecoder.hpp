#pragma once
#include "engine/core/Grid.hpp"
#include "engine/core/Optional.hpp"
#include "engine/image/ImageFormat.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class Image;

	/// Decoding from a path (a file, or an embedded resource when it begins with "/") through the image decoder
	/// component. A path that does not open, or no engine, gives the empty result without a message.
	namespace ImageDecoder
	{
		/// Unspecified lets the component detect the format.
		[[nodiscard]] Image Decode(StringView path, ImageFormat format = ImageFormat::Unspecified);

		[[nodiscard]] Optional<ImageInfo> GetImageInfo(StringView path, ImageFormat format = ImageFormat::Unspecified);

		/// Native 16-bit grey samples of a 16-bit grey file; the empty grid for anything else.
		[[nodiscard]] Grid<uint16> DecodeGrey16(StringView path, ImageFormat format = ImageFormat::Unspecified);
	}
}
