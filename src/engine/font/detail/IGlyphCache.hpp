#pragma once
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/font/FontMethod.hpp"
#include "engine/font/GlyphMetrics.hpp"
#include "engine/font/ShapedGlyph.hpp"
#include "engine/font/TextStyle.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	class FontFaceRecord;

	/// What a font record draws and measures its glyphs through, one cache per record and method. Failures give
	/// empty results (a zero RectF, false, no advances) and log nothing.
	class IGlyphCache
	{
	public:
		virtual ~IGlyphCache() = default;

		/// Lays the text out in the area, wrapped, cut with "..." where it does not fit; true when all of it fits.
		virtual bool drawInRect(FontFaceRecord& font, StringView text, const Array<ShapedGlyph>& clusters,
			const RectF& area, double size, const TextStyle& textStyle, const ColorF& color,
			double lineHeightScale) = 0;

		virtual RectF draw(FontFaceRecord& font, StringView text, const Array<ShapedGlyph>& clusters, bool fromBaseline,
			const Vec2& pos, double size, const TextStyle& textStyle, const ColorF& color, double lineHeightScale) = 0;

		virtual bool fitsInRect(FontFaceRecord& font, StringView text, const Array<ShapedGlyph>& clusters,
			const RectF& area, double size, double lineHeightScale) = 0;

		/// One cluster that another font took from this one; the rectangle's width is its advance.
		virtual RectF drawFallback(FontFaceRecord& font, const ShapedGlyph& cluster, bool fromBaseline, const Vec2& pos,
			double size, const ColorF& color, double lineHeightScale) = 0;

		virtual Array<double> getXAdvances(
			FontFaceRecord& font, StringView text, const Array<ShapedGlyph>& clusters, double size) = 0;

		virtual double xAdvanceFallback(FontFaceRecord& font, const ShapedGlyph& cluster, double size) = 0;

		virtual RectF region(FontFaceRecord& font, StringView text, const Array<ShapedGlyph>& clusters,
			bool fromBaseline, const Vec2& pos, double size, double lineHeightScale) = 0;

		virtual RectF regionFallback(FontFaceRecord& font, const ShapedGlyph& cluster, bool fromBaseline,
			const Vec2& pos, double size, double lineHeightScale) = 0;

		virtual void setBufferThickness(int32 thickness) = 0;

		[[nodiscard]] virtual int32 getBufferThickness() const = 0;

		/// Renders and packs every glyph of the text (no fallback); true when all are cached.
		virtual bool preload(FontFaceRecord& font, StringView text) = 0;

		[[nodiscard]] virtual const Texture& getTexture() = 0;

		[[nodiscard]] virtual TextureRegion getGlyphTextureRegion(FontFaceRecord& font, GlyphIndex glyphIndex) = 0;

		[[nodiscard]] virtual int32 getGlyphBufferThickness(GlyphIndex glyphIndex) const = 0;

		/// The metrics the glyph was cached with, or null before it is cached.
		[[nodiscard]] virtual const GlyphMetrics* findCachedMetrics(GlyphIndex glyphIndex) const = 0;
	};

	/// A new cache in its initial state for `method`; none while no cache of that method exists.
	[[nodiscard]] std::unique_ptr<IGlyphCache> MakeGlyphCache(FontMethod method);
}
