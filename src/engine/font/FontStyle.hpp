#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// Synthetic bold and oblique, and monochrome (unsmoothed) rendering.
	enum class FontStyle : uint8
	{
		Default = 0,

		Bold = 1,

		Italic = 2,

		BoldItalic = 3,

		Bitmap = 4,

		BoldBitmap = 5,

		ItalicBitmap = 6,

		BoldItalicBitmap = 7,
	};
}
