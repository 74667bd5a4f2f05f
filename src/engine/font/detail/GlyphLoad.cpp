/*
 * Loads a glyph into the face's one slot, applies synthetic styles there and reads the advance
 * from it. Each load overwrites the previous glyph, so a caller must finish with the slot before
 * loading again.
 */
#include "engine/font/detail/GlyphLoad.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include "engine/font/FontFaceInfo.hpp"

namespace vlk::detail
{
	namespace
	{
		constexpr uint8 BoldBit = 1;
		constexpr uint8 ItalicBit = 2;
		constexpr uint8 BitmapBit = 4;

		[[nodiscard]] bool LoadSynthesised(
			FT_Face face, const GlyphIndex glyphIndex, const FT_Int32 flags, const uint8 style)
		{
			if (!face || FT_Load_Glyph(face, glyphIndex, flags) != 0)
			{
				return false;
			}
			if (style & BoldBit)
			{
				// Emboldening an outline also widens the slot's horiAdvance, so GlyphXAdvance
				// returns the bold width.
				FT_GlyphSlot_Embolden(face->glyph);
			}
			if (style & ItalicBit)
			{
				// Slants outlines only; a glyph loaded from an embedded strike stays upright.
				FT_GlyphSlot_Oblique(face->glyph);
			}
			return true;
		}
	}

	bool LoadOutlineGlyph(FT_FaceRec_* face, const GlyphIndex glyphIndex, const uint8 style)
	{
		return LoadSynthesised(face, glyphIndex, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_NO_AUTOHINT, style);
	}

	bool LoadBitmapMethodGlyph(FT_FaceRec_* face, const GlyphIndex glyphIndex, const uint8 style)
	{
		if (style & BitmapBit)
		{
			return LoadSynthesised(face, glyphIndex, FT_LOAD_NO_HINTING | FT_LOAD_NO_AUTOHINT, style);
		}
		return LoadOutlineGlyph(face, glyphIndex, style);
	}

	double GlyphXAdvance(
		FT_FaceRec_* face, const GlyphIndex glyphIndex, const FontFaceInfo& info, const FontMethod method)
	{
		if (!face)
		{
			return 0.0;
		}
		// A colour load that fails is not final: the method's own load is tried next.
		bool loaded = info.hasColor && (FT_Load_Glyph(face, glyphIndex, FT_LOAD_COLOR) == 0);
		if (!loaded)
		{
			loaded = (method == FontMethod::SDF || method == FontMethod::MSDF)
				? LoadOutlineGlyph(face, glyphIndex, info.style)
				: LoadBitmapMethodGlyph(face, glyphIndex, info.style);
		}
		// Slot metrics are 26.6 fixed point, so a horiAdvance of 608 gives 9.5 pixels.
		return loaded ? (face->glyph->metrics.horiAdvance / 64.0) : 0.0;
	}
}
