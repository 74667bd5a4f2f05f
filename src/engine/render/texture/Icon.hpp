#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// An icon: the type chooses the icon font, the code the glyph in it (0: none).
	struct Icon
	{
		uint8 type = 0;

		uint32 code = 0;
	};
}
