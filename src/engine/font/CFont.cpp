// The font component of the drawing back ends (the headless engine takes CFont_Headless): init loads the ten font
// pixel shaders after the common start-up, and each draw runs the font's glyph cache inside a TextDraw, which sets
// the distance-field parameters and binds the shader of the font's method and the text's style for that call only.
// The records, shaping and measuring are FontComponentCommon's; what this file adds is what needs a renderer.
#include "engine/font/CFont.hpp"

#include <array>

#include "engine/core/Error.hpp"
#include "engine/core/Optional.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/2d/ScopedCustomShader2D.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/ShaderGroup.hpp"

namespace vlk
{
	namespace
	{
		constexpr std::array<const char32*, CFont::ShaderCount> ShaderNames{ U"bitmapfont", U"texture", U"sdffont",
			U"sdffont_outline", U"sdffont_shadow", U"sdffont_outlineshadow", U"msdffont", U"msdffont_outline",
			U"msdffont_shadow", U"msdffont_outlineshadow" };

		[[nodiscard]] PixelShader LoadFontShader(const StringView name)
		{
			const String hlsl = String{ U"engine/shader/d3d11/" } + String{ name } + U".ps";
			const String glsl = String{ U"engine/shader/glsl/" } + String{ name } + U".frag";
			// The active renderer's language, so that a component in a test engine loads what its renderer reads.
			const ShaderGroup group{ HLSL{ Resource(hlsl) }, GLSL{ Resource(glsl), { { U"PSConstants2D", 0 } } } };
			return group.toPixelShader(detail::RendererKindTag{ ToRendererKind(System::GetRendererType()) });
		}

		/// Chooses the shader, the parameters and the colour of one text draw; the shader scope ends with it.
		class TextDraw
		{
		public:
			TextDraw(CFont& component, const FontFaceInfo& info, const FontMethod method, const TextStyle& style,
				const ColorF& color)
				: color{ detail::TextDrawColor(color, info.hasColor) }
			{
				const auto form = detail::TextParameterFormOf(method, style.type, info.hasColor);
				if (form != detail::TextParameterForm::None)
				{
					const std::array<Float4, 3> params{ Float4{ style.innerThreshold, style.outerThreshold,
															style.shadowOffset.x, style.shadowOffset.y },
						style.outlineColor, style.shadowColor };
					if (form == detail::TextParameterForm::Adjusted)
					{
						Graphics2D::Internal::SetSDFParametersAdjusted(params);
					}
					else
					{
						Graphics2D::Internal::SetSDFParameters(params);
					}
				}
				if (detail::FontShaderIndex(method, style.type, info.hasColor) >= 0)
				{
					m_scope.emplace(component.getFontShader(method, style.type, info.hasColor));
				}
			}

			const ColorF color;

		private:
			Optional<ScopedCustomShader2D> m_scope;
		};
	}

	namespace detail
	{
		// The table runs bitmap, colour texture, then SDF and MSDF with four styles each in their enum order, so a
		// field method's shader is method * 4 + style - 2. A face with colour glyphs samples the texture as it is
		// whatever its method, and a bitmap font draws every style with its one shader.
		int32 FontShaderIndex(const FontMethod method, const TextStyle::Type type, const bool hasColor) noexcept
		{
			const int32 t = int32(type);
			if (t > int32(TextStyle::Type::OutlineShadow))
			{
				return -1;
			}
			if (hasColor)
			{
				return 1;
			}
			const int32 m = int32(method);
			if (m == 0)
			{
				return 0;
			}
			if (m > 2)
			{
				return -1;
			}
			return m * 4 + t - 2;
		}

		TextParameterForm TextParameterFormOf(
			const FontMethod method, const TextStyle::Type type, const bool hasColor) noexcept
		{
			if (type == TextStyle::Type::Default || hasColor)
			{
				return TextParameterForm::None;
			}
			return (method == FontMethod::SDF) ? TextParameterForm::Adjusted : TextParameterForm::Unchanged;
		}

		ColorF TextDrawColor(const ColorF& color, const bool hasColor) noexcept
		{
			return hasColor ? ColorF{ 1.0, 1.0, 1.0, color.a } : color;
		}
	}

	CFont::CFont() = default;

	CFont::~CFont()
	{
		m_shaders.reset();
		m_noShader.reset();
	}

	void CFont::init()
	{
		initFontsAndFaces(U"CFont", [this] {
			m_noShader = std::make_unique<PixelShader>();
			m_shaders = std::make_unique<PixelShader[]>(ShaderCount);
			for (std::size_t i = 0; i < ShaderCount; ++i)
			{
				m_shaders[i] = LoadFontShader(ShaderNames[i]);
			}
			for (std::size_t i = 0; i < ShaderCount; ++i)
			{
				if (m_shaders[i].isEmpty())
				{
					throw EngineError{ U"CFont::init(): Failed to load font shaders" };
				}
			}
		});
	}

	const PixelShader& CFont::getFontShader(const FontMethod method, const TextStyle::Type type, const bool hasColor)
	{
		const int32 index = detail::FontShaderIndex(method, type, hasColor);
		if (index < 0 || !m_shaders)
		{
			return *m_noShader;
		}
		return m_shaders[index];
	}

	CachedGlyph CFont::cachedGlyph(detail::FontFaceRecord& font, const GlyphIndex glyphIndex, const char32 codePoint)
	{
		CachedGlyph glyph;
		glyph.codePoint = codePoint;
		detail::IGlyphCache* cache = font.getGlyphCache();
		if (cache)
		{
			glyph.region = cache->getGlyphTextureRegion(font, glyphIndex);
			// A distance field is cached with the metrics its outline gives, so the outline is not loaded again
			// on every call (the widgets ask each frame). A glyph that did not render is cached empty, without an
			// advance, and is measured from its outline as before.
			const GlyphMetrics* cached = cache->findCachedMetrics(glyphIndex);
			const bool field = (font.getMethod() == FontMethod::SDF) || (font.getMethod() == FontMethod::MSDF);
			if (field && cached && (cached->glyphIndex == glyphIndex) && (cached->xAdvance != 0))
			{
				glyph.metrics = *cached;
				return glyph;
			}
		}
		glyph.metrics = font.getGlyphMetrics(glyphIndex);
		if (cache)
		{
			glyph.metrics.buffer = cache->getGlyphBufferThickness(glyphIndex);
		}
		return glyph;
	}

	CachedGlyph CFont::getCachedGlyph(const FontID id, const StringView ch)
	{
		if (ch.empty())
		{
			return {};
		}
		detail::FontFaceRecord& font = record(id);
		return cachedGlyph(font, font.getGlyphIndex(ch), ch.front());
	}

	CachedGlyph CFont::getCachedGlyphByIndex(const FontID id, const GlyphIndex glyphIndex)
	{
		return cachedGlyph(record(id), glyphIndex, 0);
	}

	Array<CachedGlyph> CFont::getCachedGlyphs(const FontID id, const StringView text, const bool ligatures)
	{
		detail::FontFaceRecord& font = record(id);
		const Array<ShapedGlyph> clusters = font.shapeText(text, false, ligatures);
		Array<CachedGlyph> result;
		result.reserve(clusters.size());
		for (const ShapedGlyph& cluster : clusters)
		{
			result.push_back(
				cachedGlyph(font, cluster.glyphIndex, (cluster.pos < text.size()) ? text[cluster.pos] : char32{ 0 }));
		}
		return result;
	}

	bool CFont::drawInRect(const FontID id, const StringView text, const Array<ShapedGlyph>& clusters,
		const RectF& area, const double fontSize, const TextStyle& textStyle, const ColorF& color,
		const double lineHeightScale)
	{
		detail::FontFaceRecord& font = record(id);
		detail::IGlyphCache* cache = font.getGlyphCache();
		if (!cache)
		{
			return false;
		}
		const TextDraw drawing{ *this, font.getInfo(), font.getMethod(), textStyle, color };
		return cache->drawInRect(font, text, clusters, area, fontSize, textStyle, drawing.color, lineHeightScale);
	}

	RectF CFont::draw(const FontID id, const StringView text, const Array<ShapedGlyph>& clusters, const Vec2& pos,
		const double fontSize, const TextStyle& textStyle, const ColorF& color, const double lineHeightScale)
	{
		detail::FontFaceRecord& font = record(id);
		detail::IGlyphCache* cache = font.getGlyphCache();
		if (!cache)
		{
			return RectF{ 0, 0, 0, 0 };
		}
		const TextDraw drawing{ *this, font.getInfo(), font.getMethod(), textStyle, color };
		return cache->draw(font, text, clusters, false, pos, fontSize, textStyle, drawing.color, lineHeightScale);
	}

	bool CFont::fitsInRect(const FontID id, const StringView text, const Array<ShapedGlyph>& clusters,
		const RectF& area, const double fontSize, const double lineHeightScale)
	{
		detail::FontFaceRecord& font = record(id);
		detail::IGlyphCache* cache = font.getGlyphCache();
		return cache && cache->fitsInRect(font, text, clusters, area, fontSize, lineHeightScale);
	}

	RectF CFont::drawBase(const FontID id, const StringView text, const Array<ShapedGlyph>& clusters, const Vec2& pos,
		const double fontSize, const TextStyle& textStyle, const ColorF& color, const double lineHeightScale)
	{
		detail::FontFaceRecord& font = record(id);
		detail::IGlyphCache* cache = font.getGlyphCache();
		if (!cache)
		{
			return RectF{ 0, 0, 0, 0 };
		}
		const TextDraw drawing{ *this, font.getInfo(), font.getMethod(), textStyle, color };
		return cache->draw(font, text, clusters, true, pos, fontSize, textStyle, drawing.color, lineHeightScale);
	}

	RectF CFont::drawFallback(const FontID id, const ShapedGlyph& cluster, const Vec2& pos, const double fontSize,
		const TextStyle& textStyle, const ColorF& color, const double lineHeightScale)
	{
		detail::FontFaceRecord& font = record(id);
		detail::IGlyphCache* cache = font.getGlyphCache();
		if (!cache)
		{
			return RectF{ 0, 0, 0, 0 };
		}
		const TextDraw drawing{ *this, font.getInfo(), font.getMethod(), textStyle, color };
		return cache->drawFallback(font, cluster, false, pos, fontSize, drawing.color, lineHeightScale);
	}

	RectF CFont::drawBaseFallback(const FontID id, const ShapedGlyph& cluster, const Vec2& pos, const double fontSize,
		const TextStyle& textStyle, const ColorF& color, const double lineHeightScale)
	{
		detail::FontFaceRecord& font = record(id);
		detail::IGlyphCache* cache = font.getGlyphCache();
		if (!cache)
		{
			return RectF{ 0, 0, 0, 0 };
		}
		const TextDraw drawing{ *this, font.getInfo(), font.getMethod(), textStyle, color };
		return cache->drawFallback(font, cluster, true, pos, fontSize, drawing.color, lineHeightScale);
	}
}
