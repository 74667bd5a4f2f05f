#include "engine/font/detail/BitmapGlyphCache.hpp"

#include "engine/font/detail/FontFaceRecord.hpp"

namespace vlk::detail
{
	BitmapGlyphCache::BitmapGlyphCache()
		: AtlasGlyphCache{ Color{ 255, 255, 255, 0 }, true }
	{}

	AtlasGlyphCache::RenderedGlyph BitmapGlyphCache::renderGlyph(FontFaceRecord& font, const GlyphIndex glyphIndex)
	{
		GlyphBitmap bitmap = font.renderBitmap(glyphIndex);
		return { static_cast<const GlyphMetrics&>(bitmap), std::move(bitmap.image) };
	}
}
