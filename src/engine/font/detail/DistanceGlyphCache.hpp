// velkor: internal
#pragma once
#include "engine/font/detail/AtlasGlyphCache.hpp"

namespace vlk::detail
{
	/// Distance-field glyphs at unrounded positions, each glyph rendered with the buffer current when it was
	/// first needed.
	class DistanceGlyphCache : public AtlasGlyphCache
	{
	public:
		void setBufferThickness(int32 thickness) override;

		[[nodiscard]] int32 getBufferThickness() const override { return m_bufferThickness; }

		[[nodiscard]] int32 getGlyphBufferThickness(GlyphIndex glyphIndex) const override;

	protected:
		explicit DistanceGlyphCache(Color background);

		int32 m_bufferThickness = 2;
	};

	/// One distance channel in alpha on a transparent white atlas.
	class SDFGlyphCache final : public DistanceGlyphCache
	{
	public:
		SDFGlyphCache();

	private:
		[[nodiscard]] GlyphMetrics renderGlyph(FontFaceRecord& font, GlyphIndex glyphIndex, Image& image) override;
	};

	/// Three distance channels in RGB on a transparent black atlas.
	class MSDFGlyphCache final : public DistanceGlyphCache
	{
	public:
		MSDFGlyphCache();

	private:
		[[nodiscard]] GlyphMetrics renderGlyph(FontFaceRecord& font, GlyphIndex glyphIndex, Image& image) override;
	};
}
