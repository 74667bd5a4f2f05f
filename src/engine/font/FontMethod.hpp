#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// Which glyph cache a font draws from.
	enum class FontMethod : uint8
	{
		/// Coverage bitmaps.
		Bitmap = 0,

		/// Single-channel distance fields.
		SDF = 1,

		/// Multi-channel distance fields.
		MSDF = 2,
	};
}
