#pragma once
#include "engine/core/Types.hpp"
#include "engine/font/FontMethod.hpp"
#include "engine/font/ShapedGlyph.hpp"

struct FT_FaceRec_;

namespace vlk
{
	struct FontFaceInfo;
}

namespace vlk::detail
{
	/// Loads a glyph as an unhinted outline, then applies the style's synthetic bold (bit 1) and oblique (bit 2).
	[[nodiscard]] bool LoadOutlineGlyph(FT_FaceRec_* face, GlyphIndex glyphIndex, uint8 style);

	/// Loads a glyph as the bitmap method does: unhinted, embedded strikes allowed with the bitmap bit 4 and
	/// refused without it, with the style's synthesis.
	[[nodiscard]] bool LoadBitmapMethodGlyph(FT_FaceRec_* face, GlyphIndex glyphIndex, uint8 style);

	/// The horizontal advance in pixels of a glyph loaded as its measurement for `method` loads it (a colour face
	/// first as colour, unsynthesised); 0 when it does not load.
	[[nodiscard]] double GlyphXAdvance(
		FT_FaceRec_* face, GlyphIndex glyphIndex, const FontFaceInfo& info, FontMethod method);
}
