#pragma once
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// The properties of an opened font face at its pixel size. A face that is not open reports empty names,
	/// zeros and an indent of 8.
	struct FontFaceInfo
	{
		String familyName;

		String styleName;

		uint32 num_glyphs = 0;

		bool hasColor = false;

		/// The pixel size in use: the requested one, or the width of the chosen colour strike.
		int32 fontSize = 0;

		/// Horizontal advance of U+0020 in pixels.
		double spaceWidth = 0.0;

		/// Distance between tab stops, in space widths.
		uint32 indentSize = 8;

		/// The FontStyle bits: 1 bold, 2 italic, 4 bitmap.
		uint8 style = 0;

		/// Pixels above the baseline.
		int16 ascender = 0;

		/// Pixels below the baseline, as a positive number.
		int16 descender = 0;

		[[nodiscard]] friend bool operator==(const FontFaceInfo&, const FontFaceInfo&) = default;
	};
}
