#pragma once
#include <cstddef>
#include "engine/core/asset/AssetHandle.hpp"
#include "engine/font/IVelkorFont.hpp"

namespace vlk
{
	class Font;
	class DrawableText;
	class PixelShader;

	template <>
	struct AssetKindTraits<Font>
	{
		static constexpr const char32* Name = U"Font";

		using Component = IVelkorFont;

		static void Release(Component& owner, const FontID id) { owner.release(id); }
	};

	/// Handle of a font owned by the font component: one shared ID holder, nothing else. Copies share the font;
	/// the last one releases it. Two handles are equal when they name the same font. A font that does not load
	/// is the null font (ID 0); every constructor but Font() counts one creation, a failed one too.
	class Font : public AssetHandle<Font>
	{
	public:
		/// The null font (ID 0). Without an engine: error 200 and exit(1).
		Font();

		Font(int32 fontSize, StringView path, FontStyle style = FontStyle::Default);

		Font(int32 fontSize, StringView path, std::size_t faceIndex, FontStyle style = FontStyle::Default);

		explicit Font(int32 fontSize, Typeface typeface = Typeface::Regular, FontStyle style = FontStyle::Default);

		Font(FontMethod fontMethod, int32 fontSize, StringView path, FontStyle style = FontStyle::Default);

		Font(FontMethod fontMethod, int32 fontSize, StringView path, std::size_t faceIndex,
			FontStyle style = FontStyle::Default);

		Font(FontMethod fontMethod, int32 fontSize, Typeface typeface = Typeface::Regular,
			FontStyle style = FontStyle::Default);

		/// Wraps an ID without the engine check (components' own members, tests).
		Font(detail::AssetIDTag tag, FontID id);

		/// Glyphs this font lacks are taken from the fallback, in the order added, while the fallback lives.
		bool addFallback(const Font& fallback) const;

		[[nodiscard]] const String& familyName() const;

		[[nodiscard]] const String& styleName() const;

		[[nodiscard]] bool hasColor() const;

		[[nodiscard]] int32 fontSize() const;

		[[nodiscard]] int32 ascender() const;

		[[nodiscard]] int32 descender() const;

		/// ascender() + descender().
		[[nodiscard]] int32 height() const;

		[[nodiscard]] double spaceWidth() const;

		/// Tab width in spaces.
		[[nodiscard]] int32 indentSize() const;

		[[nodiscard]] uint32 num_glyphs() const;

		[[nodiscard]] FontMethod method() const;

		const Font& setIndentSize(int32 indentSize) const;

		const Font& setBufferThickness(int32 thickness) const;

		[[nodiscard]] int32 getBufferThickness() const;

		[[nodiscard]] bool hasGlyph(char32 ch) const;

		[[nodiscard]] bool hasGlyph(StringView ch) const;

		[[nodiscard]] GlyphIndex getGlyphIndex(char32 ch) const;

		[[nodiscard]] GlyphIndex getGlyphIndex(StringView ch) const;

		[[nodiscard]] Array<ShapedGlyph> shapeText(
			StringView text, bool useFallback = true, bool ligatures = true) const;

		[[nodiscard]] GlyphBitmap getGlyphBitmapByIndex(GlyphIndex glyphIndex) const;

		/// Renders and caches the text's glyphs ahead of the first draw.
		bool preload(StringView text) const;

		/// The glyph cache's texture.
		[[nodiscard]] const Texture& getTexture() const;

		[[nodiscard]] CachedGlyph getCachedGlyph(StringView ch) const;

		[[nodiscard]] Array<CachedGlyph> getCachedGlyphs(StringView text, bool ligatures = true) const;

		[[nodiscard]] DrawableText operator()(const String& text) const;

		[[nodiscard]] DrawableText operator()(String&& text) const;

		void swap(Font& other) noexcept { AssetHandle::swap(other); }
	};

	namespace detail
	{
		/// Whether the typeface's engine font file is there.
		[[nodiscard]] bool IsTypefaceAvailable(Typeface typeface);

		/// The font shader of the component for the method, style type and colour flag.
		[[nodiscard]] const PixelShader& GetFontPixelShader(FontMethod method, TextStyle::Type type, bool hasColor);
	}
}
