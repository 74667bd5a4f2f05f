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
	};
}
