#pragma once
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	class StringView;

	/// Image file formats. The names of ImageFormatName are the exact names of the codecs.
	enum class ImageFormat : uint8
	{
		Unknown = 0,
		Unspecified = 0,
		DDS = 1,
		PNG = 2,
		JPEG = 3,
		JPEG2000 = 4,
		BMP = 5,
		WebP = 6,
		GIF = 7,
		TIFF = 8,
		TGA = 9,
		PPM = 10,
		SVG = 11,
	};

	/// How a file stores its pixels, as getImageInfo reports it.
	enum class ImagePixelFormat : uint8
	{
		Unknown = 0,
		R8G8B8 = 1,
		R8G8B8X8 = 2,
		/// Also reported for palette images.
		R8G8B8A8 = 3,
		Grey8 = 4,
		Grey16 = 5,
		Grey8A8 = 6,
		Grey16A16 = 7,
	};

	/// What a decoder tells about a file without decoding its pixels.
	struct ImageInfo
	{
		Point size{ 0, 0 };

		ImageFormat imageFormat = ImageFormat::Unspecified;

		ImagePixelFormat pixelFormat = ImagePixelFormat::Unknown;

		bool isAnimated = false;

		[[nodiscard]] friend constexpr bool operator==(const ImageInfo&, const ImageInfo&) noexcept = default;
	};

	/// "DDS", "PNG", ... "SVG" for 1 to 11; "" for Unspecified and every other value.
	[[nodiscard]] StringView ImageFormatName(ImageFormat format) noexcept;
}
