#pragma once
#include "engine/core/Types.hpp"
#include "engine/font/ShapedGlyph.hpp"

namespace vlk
{
	/// Placement and advance of one glyph at its face's pixel size; all zero when it did not load.
	struct GlyphMetrics
	{
		GlyphIndex glyphIndex = 0;

		/// Padding on every side of a distance-field image; 0 for bitmaps.
		int32 buffer = 0;

		/// From the pen to the ink's (or image's) left edge.
		int16 left = 0;

		/// From the baseline up to the ink's (or image's) top edge.
		int16 top = 0;

		int16 width = 0;

		int16 height = 0;

		int16 ascender = 0;

		int16 descender = 0;

		double xAdvance = 0.0;

		double yAdvance = 0.0;

		[[nodiscard]] friend bool operator==(const GlyphMetrics&, const GlyphMetrics&) = default;
	};
}
