// Font, the handle games and the engine's own overlays hold: each constructor asks the font component for a record
// and counts the creation, and every query forwards the handle's ID to the component, which answers for an unknown
// or released ID with the null font. The handle keeps no state of its own beyond the shared ID.
#include "engine/font/Font.hpp"

#include "engine/core/log/EngineLog.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/render/RenderAssetCreation.hpp"

namespace vlk
{
	namespace
	{
		// Looks the component up on every call, so no handle stores a pointer to it. The result is
		// dereferenced at once, so the component must exist before any font call that comes
		// through here.
		[[nodiscard]] IVelkorFont& Component()
		{
			return *VELKOR_ENGINE(Font);
		}

		// The view points at the caller's variable, which is why ch is taken by reference: a
		// by-value parameter would be gone on return, leaving the view dangling. Use the view only
		// while ch lives.
		[[nodiscard]] StringView One(const char32& ch) noexcept
		{
			return StringView{ &ch, 1 };
		}
	}

	Font::Font() = default;

	// Without a method the font is a Bitmap one, and without a face index it is face 0 of the
	// file.
	Font::Font(const int32 fontSize, const StringView path, const FontStyle style)
		: Font{ FontMethod::Bitmap, fontSize, path, 0, style }
	{}

	Font::Font(const int32 fontSize, const StringView path, const std::size_t faceIndex, const FontStyle style)
		: Font{ FontMethod::Bitmap, fontSize, path, faceIndex, style }
	{}

	Font::Font(const int32 fontSize, const Typeface typeface, const FontStyle style)
		: Font{ FontMethod::Bitmap, fontSize, typeface, style }
	{}

	Font::Font(const FontMethod fontMethod, const int32 fontSize, const StringView path, const FontStyle style)
		: Font{ fontMethod, fontSize, path, 0, style }
	{}

	// The path constructors all end here. Note the changed order: create takes the path and face
	// before the method and size. The lambda captures by reference, so it must run within this
	// initializer.
	Font::Font(const FontMethod fontMethod, const int32 fontSize, const StringView path, const std::size_t faceIndex,
		const FontStyle style)
		: AssetHandle{ CreateTag{}, detail::CountEveryCreation([&](IVelkorFont& owner) {
						  return owner.create(path, faceIndex, fontMethod, fontSize, style);
					  }) }
	{}

	// No path is worked out here; the component receives the typeface itself.
	Font::Font(const FontMethod fontMethod, const int32 fontSize, const Typeface typeface, const FontStyle style)
		: AssetHandle{ CreateTag{}, detail::CountEveryCreation([&](IVelkorFont& owner) {
						  return owner.create(typeface, fontMethod, fontSize, style);
					  }) }
	{}

	// Wraps an ID that already exists: no create call, and so nothing counted.
	Font::Font(const detail::AssetIDTag tag, const FontID id)
		: AssetHandle{ tag, id }
	{}

	bool Font::addFallback(const Font& fallback) const
	{
		// Only the fallback is checked here. This font's own ID goes to the component as it is.
		if (fallback.isEmpty())
		{
			WriteEngineLog(LogSeverity::Fail, U"Font::addFallback() failed (font is empty)");
			return false;
		}
		return Component().addFallback(id(), fallback.weakIDWrapper());
	}

	// Refers to the component's own string, not a copy; copy it if it has to outlive the font.
	const String& Font::familyName() const
	{
		return Component().getFaceInfo(id()).familyName;
	}

	const String& Font::styleName() const
	{
		return Component().getFaceInfo(id()).styleName;
	}

	bool Font::hasColor() const
	{
		return Component().getFaceInfo(id()).hasColor;
	}

	int32 Font::fontSize() const
	{
		return Component().getFaceInfo(id()).fontSize;
	}

	int32 Font::ascender() const
	{
		return Component().getFaceInfo(id()).ascender;
	}

	int32 Font::descender() const
	{
		return Component().getFaceInfo(id()).descender;
	}

	// The descender counts as a positive distance below the baseline, hence the sum: ascender 38
	// and descender 10 give 48. No extra line gap is added.
	int32 Font::height() const
	{
		const FontFaceInfo& info = Component().getFaceInfo(id());
		return int32(info.ascender) + int32(info.descender);
	}

	double Font::spaceWidth() const
	{
		return Component().getFaceInfo(id()).spaceWidth;
	}

	int32 Font::indentSize() const
	{
		return int32(Component().getFaceInfo(id()).indentSize);
	}

	uint32 Font::num_glyphs() const
	{
		return Component().getFaceInfo(id()).num_glyphs;
	}

	// Asked of the component directly, as the method is not read from the face info like the
	// values above.
	FontMethod Font::method() const
	{
		return Component().getFontMethod(id());
	}

	// Const because the handle does not change: the value is set in the component under the ID, so
	// all handles sharing that ID see it. Returning the handle allows chaining, as in
	// font.setIndentSize(8).setBufferThickness(3).
	const Font& Font::setIndentSize(const int32 indentSize) const
	{
		Component().setIndentSize(id(), indentSize);
		return *this;
	}

	const Font& Font::setBufferThickness(const int32 thickness) const
	{
		Component().setBufferThickness(id(), thickness);
		return *this;
	}

	int32 Font::getBufferThickness() const
	{
		return Component().getBufferThickness(id());
	}

	bool Font::hasGlyph(const char32 ch) const
	{
		// The parameter ch lives until this call returns, so the view is valid throughout the
		// query.
		return Component().hasGlyph(id(), One(ch));
	}

	// Takes a view because one character may need several code points, such as a letter with a
	// combining mark.
	bool Font::hasGlyph(const StringView ch) const
	{
		return Component().hasGlyph(id(), ch);
	}

	GlyphIndex Font::getGlyphIndex(const char32 ch) const
	{
		return Component().getGlyphIndex(id(), One(ch));
	}

	GlyphIndex Font::getGlyphIndex(const StringView ch) const
	{
		return Component().getGlyphIndex(id(), ch);
	}

	Array<ShapedGlyph> Font::shapeText(const StringView text, const bool useFallback, const bool ligatures) const
	{
		return Component().shapeText(id(), text, useFallback, ligatures);
	}

	GlyphBitmap Font::getGlyphBitmapByIndex(const GlyphIndex glyphIndex) const
	{
		return Component().getGlyphBitmapByIndex(id(), glyphIndex);
	}

	bool Font::preload(const StringView text) const
	{
		return Component().preload(id(), text);
	}

	// A reference to the component's texture, not a copy.
	const Texture& Font::getTexture() const
	{
		return Component().getTexture(id());
	}

	CachedGlyph Font::getCachedGlyph(const StringView ch) const
	{
		return Component().getCachedGlyph(id(), ch);
	}

	Array<CachedGlyph> Font::getCachedGlyphs(const StringView text, const bool ligatures) const
	{
		return Component().getCachedGlyphs(id(), text, ligatures);
	}

	DrawableText Font::operator()(const String& text) const
	{
		return DrawableText{ *this, text };
	}

	DrawableText Font::operator()(String&& text) const
	{
		// A named parameter is an lvalue even when declared String&&; without the move, the
		// copying constructor would be chosen.
		return DrawableText{ *this, std::move(text) };
	}

	namespace detail
	{
		// Needs no font handle, unlike the members above, so a typeface can be tested before any
		// font is made from it.
		bool IsTypefaceAvailable(const Typeface typeface)
		{
			return Component().isTypefaceAvailable(typeface);
		}

		const PixelShader& GetFontPixelShader(const FontMethod method, const TextStyle::Type type, const bool hasColor)
		{
			return Component().getFontShader(method, type, hasColor);
		}
	}
}
