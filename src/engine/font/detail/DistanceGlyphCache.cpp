/*
 * Supplies an atlas glyph cache with distance-field glyphs: the shared base keeps the buffer
 * thickness, and each subclass renders with it through the font record, handing back image and
 * metrics separately.
 */
#include "engine/font/detail/DistanceGlyphCache.hpp"

#include <algorithm>

#include "engine/font/detail/FontFaceRecord.hpp"

namespace vlk::detail
{
	DistanceGlyphCache::DistanceGlyphCache(const Color background)
		: AtlasGlyphCache{ background, false }
	{}

	void DistanceGlyphCache::setBufferThickness(const int32 thickness)
	{
		// Only later renders see the new value; -3 is stored as 0.
		m_bufferThickness = std::max(thickness, 0);
	}

	int32 DistanceGlyphCache::getGlyphBufferThickness(const GlyphIndex glyphIndex) const
	{
		const GlyphCacheEntry* entry = m_atlas.find(glyphIndex);
		// A glyph rendered at 2 still answers 2 after the thickness is set to 5.
		return entry ? entry->metrics.buffer : m_bufferThickness;
	}

	SDFGlyphCache::SDFGlyphCache()
		: DistanceGlyphCache{ Color{ 255, 255, 255, 0 } }
	{}

	GlyphMetrics SDFGlyphCache::renderGlyph(FontFaceRecord& font, const GlyphIndex glyphIndex, Image& image)
	{
		GlyphSDF glyph = font.renderSDF(glyphIndex, m_bufferThickness);
		image = std::move(glyph.image);
		return static_cast<const GlyphMetrics&>(glyph);
	}

	MSDFGlyphCache::MSDFGlyphCache()
		: DistanceGlyphCache{ Color{ 0, 0, 0, 0 } }
	{}

	GlyphMetrics MSDFGlyphCache::renderGlyph(FontFaceRecord& font, const GlyphIndex glyphIndex, Image& image)
	{
		GlyphMSDF glyph = font.renderMSDF(glyphIndex, m_bufferThickness);
		image = std::move(glyph.image);
		// Returned by value, so the metrics outlive the local glyph, whose image has already been
		// moved out.
		return static_cast<const GlyphMetrics&>(glyph);
	}
}
