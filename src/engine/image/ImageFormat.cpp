/*
 * Maps an image format to its name through a table indexed by the enum's value.
 */
#include "engine/image/ImageFormat.hpp"
#include <iterator>
#include "engine/text/StringView.hpp"

namespace vlk
{
	StringView ImageFormatName(const ImageFormat format) noexcept
	{
		// Must stay in enum order: PNG is 2 and so reads the third entry.
		static constexpr StringView Names[] = {
			U"",
			U"DDS",
			U"PNG",
			U"JPEG",
			U"JPEG2000",
			U"BMP",
			U"WebP",
			U"GIF",
			U"TIFF",
			U"TGA",
			U"PPM",
			U"SVG",
		};
		const auto index = static_cast<uint8>(format);
		return (index < std::size(Names)) ? Names[index] : StringView{};
	}
}
