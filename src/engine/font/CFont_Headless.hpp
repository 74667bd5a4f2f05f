// velkor: internal
#pragma once
#include <memory>
#include "engine/font/detail/FontComponentCommon.hpp"

namespace vlk
{
	class PixelShader;

	/// The font component without a device: everything on the CPU works as with CFont, the draws measure, the
	/// rectangle draws are false and there are no font shaders.
	class CFont_Headless : public detail::FontComponentCommon
	{
	public:
		CFont_Headless();

		~CFont_Headless() override;

		void init() override;

		/// Forgets the metrics kept for the ID as well.
		void release(FontID id) override;

		/// The glyph's metrics and an empty region: the glyph cache is not touched.
		[[nodiscard]] CachedGlyph getCachedGlyph(FontID id, StringView ch) override;

		[[nodiscard]] CachedGlyph getCachedGlyphByIndex(FontID id, GlyphIndex glyphIndex) override;

		[[nodiscard]] Array<CachedGlyph> getCachedGlyphs(FontID id, StringView text, bool ligatures) override;

		/// Always false.
		bool drawInRect(FontID id, StringView text, const Array<ShapedGlyph>& clusters, const RectF& area,
			double fontSize, const TextStyle& textStyle, const ColorF& color, double lineHeightScale) override;

		RectF draw(FontID id, StringView text, const Array<ShapedGlyph>& clusters, const Vec2& pos, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) override;

		/// Always false.
		[[nodiscard]] bool fitsInRect(FontID id, StringView text, const Array<ShapedGlyph>& clusters, const RectF& area,
			double fontSize, double lineHeightScale) override;

		RectF drawBase(FontID id, StringView text, const Array<ShapedGlyph>& clusters, const Vec2& pos, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) override;

		RectF drawFallback(FontID id, const ShapedGlyph& cluster, const Vec2& pos, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) override;

		RectF drawBaseFallback(FontID id, const ShapedGlyph& cluster, const Vec2& pos, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) override;

		/// The one empty shader, whatever is asked.
		[[nodiscard]] const PixelShader& getFontShader(FontMethod method, TextStyle::Type type, bool hasColor) override;

	private:
		struct KeptMetrics;

		[[nodiscard]] bool keepsMetrics(FontID id) const;

		/// The glyph's metrics, kept per font and glyph (when `keep`) with the buffer they were made for.
		[[nodiscard]] CachedGlyph metricsOnly(
			FontID id, bool keep, detail::FontFaceRecord& font, GlyphIndex glyphIndex, char32 codePoint);

		std::unique_ptr<PixelShader> m_shader;

		std::unique_ptr<KeptMetrics> m_kept;
	};
}
