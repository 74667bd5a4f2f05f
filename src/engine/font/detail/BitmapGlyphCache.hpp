// velkor: internal
#pragma once
#include "engine/font/detail/AtlasGlyphCache.hpp"

namespace vlk::detail
{
	/// Coverage bitmaps on a transparent white atlas; unscaled text lands on whole pixels.
	class BitmapGlyphCache final : public AtlasGlyphCache
	{
	public:
		BitmapGlyphCache();

		/// Bitmap glyphs have no buffer: the thickness is not kept.
		void setBufferThickness(int32) override {}

		[[nodiscard]] int32 getBufferThickness() const override { return 0; }

		[[nodiscard]] int32 getGlyphBufferThickness(GlyphIndex) const override { return 0; }

	private:
		[[nodiscard]] GlyphMetrics renderGlyph(FontFaceRecord& font, GlyphIndex glyphIndex, Image& image) override;
	};
}
