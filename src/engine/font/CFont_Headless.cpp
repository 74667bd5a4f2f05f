#include "engine/font/CFont_Headless.hpp"

#include "engine/render/shader/PixelShader.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] CachedGlyph MetricsOnly(
			detail::FontFaceRecord& font, const GlyphIndex glyphIndex, const char32 codePoint)
		{
			CachedGlyph glyph;
			glyph.metrics = font.getGlyphMetrics(glyphIndex);
			glyph.codePoint = codePoint;
			return glyph;
		}
	}

	CFont_Headless::CFont_Headless() = default;

	CFont_Headless::~CFont_Headless() = default;

	void CFont_Headless::init()
	{
		initFontsAndFaces(U"CFont_Headless", {});
		m_shader = std::make_unique<PixelShader>();
	}

	CachedGlyph CFont_Headless::getCachedGlyph(const FontID id, const StringView ch)
	{
		if (ch.empty())
		{
			return {};
		}
		detail::FontFaceRecord& font = record(id);
		return MetricsOnly(font, font.getGlyphIndex(ch), ch.front());
	}

	CachedGlyph CFont_Headless::getCachedGlyphByIndex(const FontID id, const GlyphIndex glyphIndex)
	{
		return MetricsOnly(record(id), glyphIndex, 0);
	}

	Array<CachedGlyph> CFont_Headless::getCachedGlyphs(const FontID id, const StringView text, const bool ligatures)
	{
		detail::FontFaceRecord& font = record(id);
		const Array<ShapedGlyph> clusters = font.shapeText(text, false, ligatures);
		Array<CachedGlyph> result;
		result.reserve(clusters.size());
		for (const ShapedGlyph& cluster : clusters)
		{
			result.push_back(
				MetricsOnly(font, cluster.glyphIndex, (cluster.pos < text.size()) ? text[cluster.pos] : char32{ 0 }));
		}
		return result;
	}

	bool CFont_Headless::drawInRect(
		FontID, StringView, const Array<ShapedGlyph>&, const RectF&, double, const TextStyle&, const ColorF&, double)
	{
		return false;
	}

	RectF CFont_Headless::draw(const FontID id, const StringView text, const Array<ShapedGlyph>& clusters,
		const Vec2& pos, const double fontSize, const TextStyle&, const ColorF&, const double lineHeightScale)
	{
		return region(id, text, clusters, pos, fontSize, lineHeightScale);
	}

	bool CFont_Headless::fitsInRect(FontID, StringView, const Array<ShapedGlyph>&, const RectF&, double, double)
	{
		return false;
	}

	RectF CFont_Headless::drawBase(const FontID id, const StringView text, const Array<ShapedGlyph>& clusters,
		const Vec2& pos, const double fontSize, const TextStyle&, const ColorF&, const double lineHeightScale)
	{
		return regionBase(id, text, clusters, pos, fontSize, lineHeightScale);
	}

	RectF CFont_Headless::drawFallback(const FontID id, const ShapedGlyph& cluster, const Vec2& pos,
		const double fontSize, const TextStyle&, const ColorF&, const double lineHeightScale)
	{
		return regionFallback(id, cluster, pos, fontSize, lineHeightScale);
	}

	RectF CFont_Headless::drawBaseFallback(const FontID id, const ShapedGlyph& cluster, const Vec2& pos,
		const double fontSize, const TextStyle&, const ColorF&, const double lineHeightScale)
	{
		return regionBaseFallback(id, cluster, pos, fontSize, lineHeightScale);
	}

	const PixelShader& CFont_Headless::getFontShader(FontMethod, TextStyle::Type, bool)
	{
		return *m_shader;
	}
}
