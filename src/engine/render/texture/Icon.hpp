#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	class Image;

	/// An icon: the type chooses the icon font, the code the glyph in it (0: none).
	struct Icon
	{
		uint8 type = 0;

		uint32 code = 0;

		/// Whether the icon font of the code's type has it: Material Design from U+10000 on, else Font Awesome.
		[[nodiscard]] static bool HasGlyph(uint32 code);

		/// The icon at `size` pixels, white with its coverage in alpha; empty when no icon font has it.
		[[nodiscard]] static Image CreateImage(uint32 code, int32 size);

		/// The icon as a single-channel distance field (white, distance in alpha), padded by `buffer` pixels.
		[[nodiscard]] static Image CreateSDFImage(uint32 code, int32 size, int32 buffer = 3);

		/// The icon as a multi-channel distance field (distances in RGB, alpha 255), padded by `buffer` pixels.
		[[nodiscard]] static Image CreateMSDFImage(uint32 code, int32 size, int32 buffer = 3);
	};
}
