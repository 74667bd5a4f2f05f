// velkor: internal
#pragma once
#include <memory>
#include "engine/font/detail/FontComponentCommon.hpp"

namespace vlk
{
	class PixelShader;

	/// The font component of the drawing back ends: draws through the glyph caches with the ten font shaders.
	class CFont : public detail::FontComponentCommon
	{
	public:
		/// Number of font pixel shaders.
		static constexpr std::size_t ShaderCount = 10;

		CFont();

		~CFont() override;

		/// FreeType, the null font, the font shaders, the engine fonts, then the emoji and icon faces.
		void init() override;

		[[nodiscard]] CachedGlyph getCachedGlyph(FontID id, StringView ch) override;

		[[nodiscard]] CachedGlyph getCachedGlyphByIndex(FontID id, GlyphIndex glyphIndex) override;

		[[nodiscard]] Array<CachedGlyph> getCachedGlyphs(FontID id, StringView text, bool ligatures) override;

		bool drawInRect(FontID id, StringView text, const Array<ShapedGlyph>& clusters, const RectF& area,
			double fontSize, const TextStyle& textStyle, const ColorF& color, double lineHeightScale) override;

		RectF draw(FontID id, StringView text, const Array<ShapedGlyph>& clusters, const Vec2& pos, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) override;

		[[nodiscard]] bool fitsInRect(FontID id, StringView text, const Array<ShapedGlyph>& clusters, const RectF& area,
			double fontSize, double lineHeightScale) override;

		RectF drawBase(FontID id, StringView text, const Array<ShapedGlyph>& clusters, const Vec2& pos, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) override;

		RectF drawFallback(FontID id, const ShapedGlyph& cluster, const Vec2& pos, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) override;

		RectF drawBaseFallback(FontID id, const ShapedGlyph& cluster, const Vec2& pos, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) override;

		/// Empty for a type outside Default..OutlineShadow.
		[[nodiscard]] const PixelShader& getFontShader(FontMethod method, TextStyle::Type type, bool hasColor) override;

	private:
		std::unique_ptr<PixelShader[]> m_shaders;

		std::unique_ptr<PixelShader> m_noShader;

		[[nodiscard]] CachedGlyph cachedGlyph(detail::FontFaceRecord& font, GlyphIndex glyphIndex, char32 codePoint);
	};

	namespace detail
	{
		/// Index into the font shader table, or -1 for a type the table has no shader for.
		[[nodiscard]] int32 FontShaderIndex(FontMethod method, TextStyle::Type type, bool hasColor) noexcept;

		/// Whether the style's parameters reach the renderer, and adjusted (SDF) or unchanged.
		enum class TextParameterForm : uint8
		{
			None,
			Unchanged,
			Adjusted,
		};

		[[nodiscard]] TextParameterForm TextParameterFormOf(
			FontMethod method, TextStyle::Type type, bool hasColor) noexcept;

		/// The colour a text is drawn with: as given, or white with its alpha for a face with colour glyphs.
		[[nodiscard]] ColorF TextDrawColor(const ColorF& color, bool hasColor) noexcept;
	}
}
