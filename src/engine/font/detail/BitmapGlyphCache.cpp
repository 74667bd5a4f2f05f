/*
 * Plugs the font record's own bitmap renderer into the shared atlas caching and drawing.
 */
#include "engine/font/detail/BitmapGlyphCache.hpp"

#include "engine/font/detail/FontFaceRecord.hpp"

namespace vlk::detail
{
	// The background is white even at zero alpha, so filtering across it adds no dark fringe.
	BitmapGlyphCache::BitmapGlyphCache()
		: AtlasGlyphCache{ Color{ 255, 255, 255, 0 }, true }
	{}

	GlyphMetrics BitmapGlyphCache::renderGlyph(FontFaceRecord& font, const GlyphIndex glyphIndex, Image& image)
	{
		return font.renderBitmapInto(glyphIndex, image);
	}
}
