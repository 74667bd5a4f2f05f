// velkor: internal
#pragma once
#include <vector>
#include "engine/font/GlyphImages.hpp"
#include "engine/font/detail/GlyphAtlas.hpp"
#include "engine/font/detail/IGlyphCache.hpp"

namespace vlk::detail
{
	/// The body every glyph cache shares: caching into the atlas, placing, drawing, measuring and the cut layout
	/// of drawInRect. A cache kind supplies its renderer, its background and buffer rules, and whether unscaled
	/// text lands on whole pixels.
	class AtlasGlyphCache : public IGlyphCache
	{
	public:
		bool drawInRect(FontFaceRecord& font, StringView text, const Array<ShapedGlyph>& clusters, const RectF& area,
			double size, const TextStyle& textStyle, const ColorF& color, double lineHeightScale) override;

		RectF draw(FontFaceRecord& font, StringView text, const Array<ShapedGlyph>& clusters, bool fromBaseline,
			const Vec2& pos, double size, const TextStyle& textStyle, const ColorF& color,
			double lineHeightScale) override;

		bool fitsInRect(FontFaceRecord& font, StringView text, const Array<ShapedGlyph>& clusters, const RectF& area,
			double size, double lineHeightScale) override;

		RectF drawFallback(FontFaceRecord& font, const ShapedGlyph& cluster, bool fromBaseline, const Vec2& pos,
			double size, const ColorF& color, double lineHeightScale) override;

		Array<double> getXAdvances(
			FontFaceRecord& font, StringView text, const Array<ShapedGlyph>& clusters, double size) override;

		double xAdvanceFallback(FontFaceRecord& font, const ShapedGlyph& cluster, double size) override;

		RectF region(FontFaceRecord& font, StringView text, const Array<ShapedGlyph>& clusters, bool fromBaseline,
			const Vec2& pos, double size, double lineHeightScale) override;

		RectF regionFallback(FontFaceRecord& font, const ShapedGlyph& cluster, bool fromBaseline, const Vec2& pos,
			double size, double lineHeightScale) override;

		bool preload(FontFaceRecord& font, StringView text) override;

		[[nodiscard]] const Texture& getTexture() override;

		[[nodiscard]] TextureRegion getGlyphTextureRegion(FontFaceRecord& font, GlyphIndex glyphIndex) override;

		[[nodiscard]] const GlyphMetrics* findCachedMetrics(GlyphIndex glyphIndex) const override;

		[[nodiscard]] const GlyphAtlas& atlas() const noexcept { return m_atlas; }

	protected:
		AtlasGlyphCache(Color background, bool roundUnscaled);

		/// Renders the glyph into `image` as this kind of cache stores it and gives its metrics; glyph index 0 and
		/// an empty image when it fails. The image is the cache's, kept from glyph to glyph.
		[[nodiscard]] virtual GlyphMetrics renderGlyph(FontFaceRecord& font, GlyphIndex glyphIndex, Image& image) = 0;

		GlyphAtlas m_atlas;

	private:
		struct CutLayout;

		class GlyphQuads;

		bool m_roundUnscaled;

		/// The entries of the text being drawn, kept so that a warm draw allocates nothing.
		std::vector<const GlyphCacheEntry*> m_entries;

		/// The glyph being cached, kept so that a cold draw does not allocate an image for every glyph.
		Image m_glyphImage;

		/// Caches what the clusters lack; with `entries`, also gives each cluster's entry (null for one not taken).
		[[nodiscard]] bool cacheGlyphs(FontFaceRecord& font, const Array<ShapedGlyph>& clusters, bool ownClustersOnly,
			std::vector<const GlyphCacheEntry*>* entries = nullptr);

		[[nodiscard]] bool cacheGlyph(FontFaceRecord& font, GlyphIndex glyphIndex);

		/// Draws the cached glyph at the pen and returns its advance.
		double placeGlyph(
			const GlyphCacheEntry* entry, const Vec2& pen, bool fromBaseline, double scale, GlyphQuads& quads) const;

		[[nodiscard]] double advanceOf(GlyphIndex glyphIndex, double scale) const;

		/// Draws (with a style) or measures the clusters whose entries cacheGlyphs gave.
		[[nodiscard]] RectF walk(FontFaceRecord& font, StringView text, const Array<ShapedGlyph>& clusters,
			const std::vector<const GlyphCacheEntry*>& entries, bool fromBaseline, const Vec2& pos, double size,
			const TextStyle* textStyle, const ColorF& color, double lineHeightScale);

		[[nodiscard]] bool layoutInRect(FontFaceRecord& font, StringView text, const Array<ShapedGlyph>& clusters,
			const RectF& area, double size, double lineHeightScale, CutLayout& layout);
	};
}
