/*
 * Sets the contract between the engine's font component and the code that measures, renders and
 * draws text. Callers hold no font object, only an ID from create; ID 0 stands for the null font,
 * and calls about a font name it by that ID. Text usually takes two stages: shapeText turns it
 * into clusters, then the measuring and drawing calls take the same text together with those
 * clusters. Clusters that came from a fallback font have calls of their own, which take one
 * cluster and no text. Emoji, icon, shader and typeface queries take no font ID.
 */
#pragma once
#include <cstddef>
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/font/CachedGlyph.hpp"
#include "engine/font/FontFaceInfo.hpp"
#include "engine/font/FontMethod.hpp"
#include "engine/font/FontStyle.hpp"
#include "engine/font/GlyphImages.hpp"
#include "engine/font/ShapedGlyph.hpp"
#include "engine/font/TextStyle.hpp"
#include "engine/font/Typeface.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/image/Color.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	using FontID = uint64;

	class PixelShader;
	class Texture;

	// Declared only: FallbackReference needs the name, and a weak_ptr may be formed over an
	// incomplete type.
	template <class Handle>
	class AssetIDWrapper;

	template <class Kind>
	class AssetHandle;

	// Font.hpp includes this header, so including it here in turn would make the two circular.
	class Font;

	/// Font component (engine slot 8): owns every font by ID; the font handles, drawable texts, the glyph caches
	/// of other fonts and the emoji and icon functions call it.
	class IVelkorFont : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Font;

		using FallbackReference = std::weak_ptr<AssetIDWrapper<AssetHandle<Font>>>;

		virtual void init() = 0;

		/// Fonts held, the null font included.
		[[nodiscard]] virtual std::size_t getFontCount() const = 0;

		// The caller owns the returned ID and has to hand it to release once; a Font handle does
		// so through AssetKindTraits.
		[[nodiscard]] virtual FontID create(
			Typeface typeface, FontMethod fontMethod, int32 fontSize, FontStyle style) = 0;

		/// 0 when the file does not open as a font, and for methods and sizes the component cannot serve.
		[[nodiscard]] virtual FontID create(
			StringView path, std::size_t faceIndex, FontMethod fontMethod, int32 fontSize, FontStyle style) = 0;

		/// Deletes the font of the ID; ID 0 (the null font) and IDs the component never issued are ignored.
		virtual void release(FontID id) = 0;

		// The reference is weak, so a fallback list keeps no font alive and two fonts can name
		// each other without a cycle of ownership. List order matters: ShapedGlyph::fontIndex
		// counts it from 1.
		virtual bool addFallback(FontID id, FallbackReference fallback) = 0;

		// Counted in space widths like FontFaceInfo::indentSize: at a spaceWidth of 6 pixels, 4
		// sets tab stops 24 pixels apart.
		virtual void setIndentSize(FontID id, int32 indentSize) = 0;

		// Hands out a reference, so read what is needed instead of keeping it: release deletes the
		// font behind the ID.
		[[nodiscard]] virtual const FontFaceInfo& getFaceInfo(FontID id) = 0;

		[[nodiscard]] virtual FontMethod getFontMethod(FontID id) = 0;

		virtual void setBufferThickness(FontID id, int32 thickness) = 0;

		[[nodiscard]] virtual int32 getBufferThickness(FontID id) = 0;

		[[nodiscard]] virtual bool hasGlyph(FontID id, StringView ch) = 0;

		// An index means something only in the face it came from; 0 is that face's missing-glyph
		// box.
		[[nodiscard]] virtual GlyphIndex getGlyphIndex(FontID id, StringView ch) = 0;

		// Clusters come in visual order, so pos need not rise. With ligatures, "afib" can shape to
		// three glyphs at pos 0, 1 and 3, the middle one covering two characters.
		[[nodiscard]] virtual Array<ShapedGlyph> shapeText(
			FontID id, StringView text, bool useFallback, bool ligatures) = 0;

		[[nodiscard]] virtual GlyphMetrics getGlyphMetrics(FontID id, StringView ch) = 0;

		[[nodiscard]] virtual GlyphMetrics getGlyphMetricsByIndex(FontID id, GlyphIndex glyphIndex) = 0;

		[[nodiscard]] virtual GlyphOutline getGlyphOutline(FontID id, StringView ch, bool closeRing) = 0;

		[[nodiscard]] virtual GlyphOutline getGlyphOutlineByIndex(FontID id, GlyphIndex glyphIndex, bool closeRing) = 0;

		[[nodiscard]] virtual Array<GlyphOutline> getTextOutlines(
			FontID id, StringView text, bool closeRing, bool ligatures) = 0;

		[[nodiscard]] virtual GlyphPolygons getGlyphPolygons(FontID id, StringView ch) = 0;

		[[nodiscard]] virtual GlyphPolygons getGlyphPolygonsByIndex(FontID id, GlyphIndex glyphIndex) = 0;

		[[nodiscard]] virtual Array<GlyphPolygons> getTextPolygons(FontID id, StringView text, bool ligatures) = 0;

		[[nodiscard]] virtual GlyphBitmap getGlyphBitmap(FontID id, StringView ch) = 0;

		[[nodiscard]] virtual GlyphBitmap getGlyphBitmapByIndex(FontID id, GlyphIndex glyphIndex) = 0;

		[[nodiscard]] virtual GlyphSDF getGlyphSDF(FontID id, StringView ch, int32 buffer) = 0;

		[[nodiscard]] virtual GlyphSDF getGlyphSDFByIndex(FontID id, GlyphIndex glyphIndex, int32 buffer) = 0;

		[[nodiscard]] virtual GlyphMSDF getGlyphMSDF(FontID id, StringView ch, int32 buffer) = 0;

		[[nodiscard]] virtual GlyphMSDF getGlyphMSDFByIndex(FontID id, GlyphIndex glyphIndex, int32 buffer) = 0;

		// LoadFontAsset may call this on a loading task, where it must stop at the atlas image and
		// leave the texture to the first draw.
		virtual bool preload(FontID id, StringView text) = 0;

		[[nodiscard]] virtual const Texture& getTexture(FontID id) = 0;

		[[nodiscard]] virtual CachedGlyph getCachedGlyph(FontID id, StringView ch) = 0;

		[[nodiscard]] virtual CachedGlyph getCachedGlyphByIndex(FontID id, GlyphIndex glyphIndex) = 0;

		[[nodiscard]] virtual Array<CachedGlyph> getCachedGlyphs(FontID id, StringView text, bool ligatures) = 0;

		// The clusters must come from this same text, since their pos values index into it.
		[[nodiscard]] virtual Array<double> getXAdvances(
			FontID id, StringView text, const Array<ShapedGlyph>& clusters, double fontSize) = 0;

		[[nodiscard]] virtual RectF region(FontID id, StringView text, const Array<ShapedGlyph>& clusters,
			const Vec2& pos, double fontSize, double lineHeightScale) = 0;

		[[nodiscard]] virtual RectF regionBase(FontID id, StringView text, const Array<ShapedGlyph>& clusters,
			const Vec2& pos, double fontSize, double lineHeightScale) = 0;

		virtual bool drawInRect(FontID id, StringView text, const Array<ShapedGlyph>& clusters, const RectF& area,
			double fontSize, const TextStyle& textStyle, const ColorF& color, double lineHeightScale) = 0;

		virtual RectF draw(FontID id, StringView text, const Array<ShapedGlyph>& clusters, const Vec2& pos,
			double fontSize, const TextStyle& textStyle, const ColorF& color, double lineHeightScale) = 0;

		// Takes the layout arguments of drawInRect without style and colour, so the fit can be
		// asked for before anything is drawn.
		[[nodiscard]] virtual bool fitsInRect(FontID id, StringView text, const Array<ShapedGlyph>& clusters,
			const RectF& area, double fontSize, double lineHeightScale) = 0;

		virtual RectF drawBase(FontID id, StringView text, const Array<ShapedGlyph>& clusters, const Vec2& pos,
			double fontSize, const TextStyle& textStyle, const ColorF& color, double lineHeightScale) = 0;

		// For a cluster whose fontIndex is not 0: its glyph index belongs to the fallback's face
		// and would pick an unrelated glyph in the main one.
		virtual RectF drawFallback(FontID id, const ShapedGlyph& cluster, const Vec2& pos, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) = 0;

		virtual RectF drawBaseFallback(FontID id, const ShapedGlyph& cluster, const Vec2& pos, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) = 0;

		[[nodiscard]] virtual RectF regionFallback(
			FontID id, const ShapedGlyph& cluster, const Vec2& pos, double fontSize, double lineHeightScale) = 0;

		[[nodiscard]] virtual RectF regionBaseFallback(
			FontID id, const ShapedGlyph& cluster, const Vec2& pos, double fontSize, double lineHeightScale) = 0;

		[[nodiscard]] virtual double xAdvanceFallback(FontID id, const ShapedGlyph& cluster, double fontSize) = 0;

		[[nodiscard]] virtual bool hasColorEmoji(StringView emoji) = 0;

		// renderColorEmoji takes this index, not the emoji text, so the lookup comes first.
		[[nodiscard]] virtual GlyphIndex getColorEmojiGlyphIndex(StringView emoji) = 0;

		[[nodiscard]] virtual Image renderColorEmoji(GlyphIndex glyphIndex) = 0;

		[[nodiscard]] virtual bool hasIconGlyph(uint8 iconType, char32 code) = 0;

		[[nodiscard]] virtual GlyphIndex getIconGlyphIndex(uint8 iconType, char32 code) = 0;

		[[nodiscard]] virtual Image renderIcon(uint8 iconType, char32 code, int32 size) = 0;

		[[nodiscard]] virtual Image renderIconSDF(uint8 iconType, char32 code, int32 size, int32 buffer) = 0;

		[[nodiscard]] virtual Image renderIconMSDF(uint8 iconType, char32 code, int32 size, int32 buffer) = 0;

		[[nodiscard]] virtual const PixelShader& getFontShader(
			FontMethod method, TextStyle::Type type, bool hasColor) = 0;

		[[nodiscard]] virtual bool isTypefaceAvailable(Typeface typeface) = 0;
	};
}
