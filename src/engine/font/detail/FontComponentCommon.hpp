// velkor: internal
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include "engine/core/asset/AssetPool.hpp"
#include "engine/font/IVelkorFont.hpp"
#include "engine/font/detail/FontFaceRecord.hpp"
#include "engine/font/detail/IFallbackShaper.hpp"
#include "engine/render/texture/Texture.hpp"

namespace vlk
{
	struct EngineFontCandidate;
}

namespace vlk::detail
{
	class FreeTypeLibrary;

	/// What the font component and its headless twin do alike: the pool of records, creation, shaping, glyph
	/// queries, measuring and the cache operations. The two add start-up, drawing, cached-glyph queries, the
	/// emoji and icon faces and the shaders.
	class FontComponentCommon : public IVelkorFont, public IFallbackShaper
	{
	public:
		FontComponentCommon();

		~FontComponentCommon() override;

		[[nodiscard]] std::size_t getFontCount() const override;

		[[nodiscard]] FontID create(Typeface typeface, FontMethod fontMethod, int32 fontSize, FontStyle style) override;

		[[nodiscard]] FontID create(
			StringView path, std::size_t faceIndex, FontMethod fontMethod, int32 fontSize, FontStyle style) override;

		void release(FontID id) override;

		bool addFallback(FontID id, FallbackReference fallback) override;

		void setIndentSize(FontID id, int32 indentSize) override;

		[[nodiscard]] const FontFaceInfo& getFaceInfo(FontID id) override;

		[[nodiscard]] FontMethod getFontMethod(FontID id) override;

		void setBufferThickness(FontID id, int32 thickness) override;

		[[nodiscard]] int32 getBufferThickness(FontID id) override;

		[[nodiscard]] bool hasGlyph(FontID id, StringView ch) override;

		[[nodiscard]] GlyphIndex getGlyphIndex(FontID id, StringView ch) override;

		[[nodiscard]] Array<ShapedGlyph> shapeText(
			FontID id, StringView text, bool useFallback, bool ligatures) override;

		[[nodiscard]] GlyphMetrics getGlyphMetrics(FontID id, StringView ch) override;

		[[nodiscard]] GlyphMetrics getGlyphMetricsByIndex(FontID id, GlyphIndex glyphIndex) override;

		[[nodiscard]] GlyphOutline getGlyphOutline(FontID id, StringView ch, bool closeRing) override;

		[[nodiscard]] GlyphOutline getGlyphOutlineByIndex(FontID id, GlyphIndex glyphIndex, bool closeRing) override;

		[[nodiscard]] Array<GlyphOutline> getTextOutlines(
			FontID id, StringView text, bool closeRing, bool ligatures) override;

		[[nodiscard]] GlyphPolygons getGlyphPolygons(FontID id, StringView ch) override;

		[[nodiscard]] GlyphPolygons getGlyphPolygonsByIndex(FontID id, GlyphIndex glyphIndex) override;

		[[nodiscard]] Array<GlyphPolygons> getTextPolygons(FontID id, StringView text, bool ligatures) override;

		[[nodiscard]] GlyphBitmap getGlyphBitmap(FontID id, StringView ch) override;

		[[nodiscard]] GlyphBitmap getGlyphBitmapByIndex(FontID id, GlyphIndex glyphIndex) override;

		[[nodiscard]] GlyphSDF getGlyphSDF(FontID id, StringView ch, int32 buffer) override;

		[[nodiscard]] GlyphSDF getGlyphSDFByIndex(FontID id, GlyphIndex glyphIndex, int32 buffer) override;

		[[nodiscard]] GlyphMSDF getGlyphMSDF(FontID id, StringView ch, int32 buffer) override;

		[[nodiscard]] GlyphMSDF getGlyphMSDFByIndex(FontID id, GlyphIndex glyphIndex, int32 buffer) override;

		bool preload(FontID id, StringView text) override;

		[[nodiscard]] const Texture& getTexture(FontID id) override;

		[[nodiscard]] Array<double> getXAdvances(
			FontID id, StringView text, const Array<ShapedGlyph>& clusters, double fontSize) override;

		[[nodiscard]] RectF region(FontID id, StringView text, const Array<ShapedGlyph>& clusters, const Vec2& pos,
			double fontSize, double lineHeightScale) override;

		[[nodiscard]] RectF regionBase(FontID id, StringView text, const Array<ShapedGlyph>& clusters, const Vec2& pos,
			double fontSize, double lineHeightScale) override;

		[[nodiscard]] RectF regionFallback(
			FontID id, const ShapedGlyph& cluster, const Vec2& pos, double fontSize, double lineHeightScale) override;

		[[nodiscard]] RectF regionBaseFallback(
			FontID id, const ShapedGlyph& cluster, const Vec2& pos, double fontSize, double lineHeightScale) override;

		[[nodiscard]] double xAdvanceFallback(FontID id, const ShapedGlyph& cluster, double fontSize) override;

		[[nodiscard]] bool isTypefaceAvailable(Typeface typeface) override;

		[[nodiscard]] Array<ShapedGlyph> shapeWithoutFallback(FontID id, StringView text, bool ligatures) override;

		[[nodiscard]] bool hasColorEmoji(StringView emoji) override;

		[[nodiscard]] GlyphIndex getColorEmojiGlyphIndex(StringView emoji) override;

		[[nodiscard]] Image renderColorEmoji(GlyphIndex glyphIndex) override;

		[[nodiscard]] bool hasIconGlyph(uint8 iconType, char32 code) override;

		[[nodiscard]] GlyphIndex getIconGlyphIndex(uint8 iconType, char32 code) override;

		[[nodiscard]] Image renderIcon(uint8 iconType, char32 code, int32 size) override;

		[[nodiscard]] Image renderIconSDF(uint8 iconType, char32 code, int32 size, int32 buffer) override;

		[[nodiscard]] Image renderIconMSDF(uint8 iconType, char32 code, int32 size, int32 buffer) override;

		/// The record of the ID; the null record for an ID the pool lacks.
		[[nodiscard]] FontFaceRecord& record(FontID id);

	protected:
		/// The start-up both share: FreeType, the null record, then `afterNullRecord` (the shaders), the engine
		/// fonts, the emoji and icon faces. `prefix` names the component in its messages.
		void initFontsAndFaces(StringView prefix, const std::function<void()>& afterNullRecord);

		std::unique_ptr<FreeTypeLibrary> m_library;

		AssetPool<FontFaceRecord> m_fonts{ U"Font" };

		/// What getTexture gives for a record without a cache.
		std::unique_ptr<Texture> m_noTexture;

	private:
		struct SpecialFaces;

		/// Warns, once for each typeface, when `resolved` names no file, so that the font will be empty.
		void reportMissingTypeface(Typeface typeface, const EngineFontCandidate& resolved);

		std::unique_ptr<SpecialFaces> m_faces;

		/// One bit for each typeface already warned about.
		std::atomic<uint32> m_reportedTypefaces{ 0 };
	};
}
