// The body of every glyph cache: a glyph is rendered by the cache's kind on first use, packed into the font's atlas,
// and drawn as a textured quad of the atlas texture through the 2D renderer; measuring walks the same advances. The
// atlas is uploaded once per draw, after the glyphs it lacked are added. Like the record that owns it, a cache has
// no lock; a glyph added to the table can move its entries, so every held entry is looked up again after one.
#include "engine/font/detail/AtlasGlyphCache.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine/System.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/detail/FontFaceRecord.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/BackendTraits.hpp"

namespace vlk::detail
{
	namespace
	{
		/// The fallback font of a cluster, held for the call; null when the entry is gone or out of range.
		[[nodiscard]] std::shared_ptr<Font::IDWrapperType> LockFallback(
			const FontFaceRecord& font, const uint32 fontIndex)
		{
			if (fontIndex == 0 || fontIndex > font.fallbackCount())
			{
				return nullptr;
			}
			auto fallback = font.fallbackAt(fontIndex - 1).lock();
			if (!fallback || !EngineAvailable())
			{
				return nullptr;
			}
			return fallback;
		}

		[[nodiscard]] IVelkorFont& FontComponent()
		{
			return *VELKOR_ENGINE(Font);
		}

		/// The null font has no size: its texts measure 0, not NaN.
		[[nodiscard]] double DrawScale(const FontFaceInfo& info, const double size)
		{
			return (info.fontSize > 0) ? (size / info.fontSize) : 0.0;
		}

		[[nodiscard]] double LineHeight(const FontFaceInfo& info, const double scale, const double lineHeightScale)
		{
			return (info.ascender + info.descender) * scale * lineHeightScale;
		}

		[[nodiscard]] RectF ResultRect(const FontFaceInfo& info, const bool fromBaseline, const Vec2& pos,
			const double scale, const double width, const double height)
		{
			const double top = fromBaseline ? (pos.y - info.ascender * scale) : pos.y;
			return RectF{ pos.x, top, width, height };
		}

		/// std::round (halves away from zero, the sign of zero kept) without its library call, once per glyph.
		[[nodiscard]] double RoundHalfAway(const double v) noexcept
		{
			// From 2^52 on every double is whole (or NaN/infinite): the library's answer.
			if (!(std::fabs(v) < 4503599627370496.0))
			{
				return std::round(v);
			}
			const double whole = double(int64(v));
			const double part = v - whole;
			if (part >= 0.5)
			{
				return whole + 1.0;
			}
			if (part <= -0.5)
			{
				return whole - 1.0;
			}
			return std::copysign(whole, v);
		}

		[[nodiscard]] char32 CharAt(const StringView text, const std::size_t pos) noexcept
		{
			return (pos < text.size()) ? text[pos] : char32{ 0 };
		}
	}

	struct AtlasGlyphCache::CutLayout
	{
		Array<Vec2> positions;
		Array<double> advances;
		Array<ShapedGlyph> dots;
		double dotAdvance = 0.0;
		std::size_t keep = 0;
		bool fits = false;
	};

	/// The glyph quads of one draw from the atlas texture. The renderer and the texture's size are looked up at the
	/// first quad instead of at every glyph; the sums and float roundings are those of Texture::operator(),
	/// TextureRegion::scaled and TextureRegion::draw, so each quad is the one a texture region would give.
	class AtlasGlyphCache::GlyphQuads
	{
	public:
		GlyphQuads(const Texture& texture, const ColorF& color)
			: m_texture{ texture },
			  m_color{ color.toFloat4() }
		{}

		/// After a fallback draw: that font may be this one, and its atlas may have grown.
		void lookUpAgain() noexcept { m_renderer = nullptr; }

		void add(const GlyphCacheEntry& entry, const double x, const double y, const double scale)
		{
			if (!m_renderer)
			{
				const Point size = m_texture.size();
				m_width = size.x;
				m_height = size.y;
				m_renderer = VELKOR_ENGINE(Renderer2D);
			}
			const double rx = entry.regionX, ry = entry.regionY, rw = entry.regionWidth, rh = entry.regionHeight;
			const FloatRect uv{ float(rx / m_width), float(ry / m_height), float((rx + rw) / m_width),
				float((ry + rh) / m_height) };
			float w = float(rw), h = float(rh);
			if (scale != 1.0)
			{
				w = float(w * scale);
				h = float(h * scale);
			}
			m_renderer->addTexturedRect(
				m_texture, FloatRect{ float(x), float(y), float(x + w), float(y + h) }, uv, m_color);
		}

	private:
		const Texture& m_texture;

		Float4 m_color;

		IVelkorRenderer2D* m_renderer = nullptr;

		double m_width = 0.0;

		double m_height = 0.0;
	};

	AtlasGlyphCache::AtlasGlyphCache(const Color background, const bool roundUnscaled)
		: m_roundUnscaled{ roundUnscaled }
	{
		m_atlas.background = background;
	}

	bool AtlasGlyphCache::cacheGlyph(FontFaceRecord& font, const GlyphIndex glyphIndex)
	{
		const GlyphMetrics metrics = renderGlyph(font, glyphIndex, m_glyphImage);
		if (metrics.glyphIndex != glyphIndex)
		{
			// A glyph that does not render keeps an empty entry under its own index: it draws nothing, advances
			// 0 and is not tried again.
			GlyphCacheEntry empty;
			empty.metrics.glyphIndex = glyphIndex;
			m_atlas.glyphTable.try_emplace(glyphIndex, empty);
			return true;
		}
		if (!m_atlas.packGlyph(font.getInfo().fontSize, m_glyphImage, metrics))
		{
			return false;
		}
		m_atlas.atlasDirty = true;
		return true;
	}

	bool AtlasGlyphCache::cacheGlyphs(FontFaceRecord& font, const Array<ShapedGlyph>& clusters,
		const bool ownClustersOnly, std::vector<const GlyphCacheEntry*>* entries)
	{
		if (m_atlas.glyphTable.empty())
		{
			GlyphMetrics missing = renderGlyph(font, 0, m_glyphImage);
			missing.glyphIndex = 0;
			if (!m_atlas.packGlyph(font.getInfo().fontSize, m_glyphImage, missing))
			{
				return false;
			}
			m_atlas.atlasDirty = true;
		}
		if (entries)
		{
			entries->clear();
		}
		bool added = false;
		for (const ShapedGlyph& cluster : clusters)
		{
			const GlyphCacheEntry* entry = nullptr;
			if (!ownClustersOnly || cluster.fontIndex == 0)
			{
				entry = m_atlas.find(cluster.glyphIndex);
				if (!entry)
				{
					if (!cacheGlyph(font, cluster.glyphIndex))
					{
						return false;
					}
					added = true;
				}
			}
			if (entries)
			{
				entries->push_back(entry);
			}
		}
		// A new glyph may have moved the table's entries: look every one up again.
		if (entries && added)
		{
			for (std::size_t i = 0; i < clusters.size(); ++i)
			{
				if (!ownClustersOnly || clusters[i].fontIndex == 0)
				{
					(*entries)[i] = m_atlas.find(clusters[i].glyphIndex);
				}
			}
		}
		if (FindBackendTraits(ToRendererKind(System::GetRendererType())).refreshesGlyphAtlasOnCaching)
		{
			m_atlas.refreshTexture();
		}
		return true;
	}

	double AtlasGlyphCache::advanceOf(const GlyphIndex glyphIndex, const double scale) const
	{
		const GlyphCacheEntry* entry = m_atlas.find(glyphIndex);
		return entry ? (entry->metrics.xAdvance * scale) : 0.0;
	}

	double AtlasGlyphCache::placeGlyph(const GlyphCacheEntry* entry, const Vec2& pen, const bool fromBaseline,
		const double scale, GlyphQuads& quads) const
	{
		if (!entry)
		{
			return 0.0;
		}
		const GlyphMetrics& m = entry->metrics;
		if (entry->regionWidth > 0 && entry->regionHeight > 0)
		{
			double x = pen.x + (m.left - m.buffer) * scale;
			double y = fromBaseline ? (pen.y + (-m.top - m.buffer) * scale)
									: (pen.y + (m.ascender - m.top - m.buffer) * scale);
			if (scale == 1.0 && m_roundUnscaled)
			{
				x = RoundHalfAway(x);
				y = RoundHalfAway(y);
			}
			quads.add(*entry, x, y, scale);
		}
		return m.xAdvance * scale;
	}

	RectF AtlasGlyphCache::walk(FontFaceRecord& font, const StringView text, const Array<ShapedGlyph>& clusters,
		const std::vector<const GlyphCacheEntry*>& entries, const bool fromBaseline, const Vec2& pos, const double size,
		const TextStyle* textStyle, const ColorF& color, const double lineHeightScale)
	{
		const FontFaceInfo& info = font.getInfo();
		const double scale = DrawScale(info, size);
		Vec2 pen = pos;
		double maxX = pos.x;
		int32 lineCount = 1;
		GlyphQuads quads{ m_atlas.texture(), color };
		// The entries stay valid while no glyph is added; a fallback that is this font may add one.
		const std::size_t cachedCount = m_atlas.glyphTable.size();
		bool entriesValid = true;
		for (std::size_t i = 0; i < clusters.size(); ++i)
		{
			const ShapedGlyph& cluster = clusters[i];
			const char32 ch = CharAt(text, cluster.pos);
			if (ApplyControlCode(ch, pen, lineCount, pos, scale, lineHeightScale, info))
			{
				maxX = std::max(maxX, pen.x);
				continue;
			}
			if (cluster.fontIndex != 0)
			{
				if (const auto fallback = LockFallback(font, cluster.fontIndex))
				{
					const Vec2 baseline = fromBaseline ? pen : Vec2{ pen.x, pen.y + info.ascender * scale };
					const RectF r = textStyle
						? FontComponent().drawBaseFallback(
							  fallback->id(), cluster, baseline, size, *textStyle, color, lineHeightScale)
						: FontComponent().regionBaseFallback(fallback->id(), cluster, baseline, size, lineHeightScale);
					pen.x += r.w;
					quads.lookUpAgain();
					entriesValid = entriesValid && (m_atlas.glyphTable.size() == cachedCount);
				}
			}
			else
			{
				const GlyphCacheEntry* entry = entriesValid ? entries[i] : m_atlas.find(cluster.glyphIndex);
				if (textStyle)
				{
					pen.x += placeGlyph(entry, pen, fromBaseline, scale, quads);
				}
				else
				{
					pen.x += entry ? (entry->metrics.xAdvance * scale) : 0.0;
				}
			}
			maxX = std::max(maxX, pen.x);
		}
		return ResultRect(
			info, fromBaseline, pos, scale, maxX - pos.x, lineCount * LineHeight(info, scale, lineHeightScale));
	}

	RectF AtlasGlyphCache::draw(FontFaceRecord& font, const StringView text, const Array<ShapedGlyph>& clusters,
		const bool fromBaseline, const Vec2& pos, const double size, const TextStyle& textStyle, const ColorF& color,
		const double lineHeightScale)
	{
		std::vector<const GlyphCacheEntry*> entries = std::move(m_entries);
		RectF result{ 0, 0, 0, 0 };
		if (cacheGlyphs(font, clusters, true, &entries))
		{
			m_atlas.refreshTexture();
			result = walk(font, text, clusters, entries, fromBaseline, pos, size, &textStyle, color, lineHeightScale);
		}
		m_entries = std::move(entries);
		return result;
	}

	RectF AtlasGlyphCache::region(FontFaceRecord& font, const StringView text, const Array<ShapedGlyph>& clusters,
		const bool fromBaseline, const Vec2& pos, const double size, const double lineHeightScale)
	{
		std::vector<const GlyphCacheEntry*> entries = std::move(m_entries);
		RectF result{ 0, 0, 0, 0 };
		if (cacheGlyphs(font, clusters, true, &entries))
		{
			result =
				walk(font, text, clusters, entries, fromBaseline, pos, size, nullptr, ColorF{ 1.0 }, lineHeightScale);
		}
		m_entries = std::move(entries);
		return result;
	}

	RectF AtlasGlyphCache::drawFallback(FontFaceRecord& font, const ShapedGlyph& cluster, const bool fromBaseline,
		const Vec2& pos, const double size, const ColorF& color, const double lineHeightScale)
	{
		const Array<ShapedGlyph> one{ cluster };
		if (!cacheGlyphs(font, one, false))
		{
			return RectF{ 0, 0, 0, 0 };
		}
		m_atlas.refreshTexture();
		const FontFaceInfo& info = font.getInfo();
		const double scale = DrawScale(info, size);
		GlyphQuads quads{ m_atlas.texture(), color };
		const double advance = placeGlyph(m_atlas.find(cluster.glyphIndex), pos, fromBaseline, scale, quads);
		return ResultRect(
			info, fromBaseline, pos, scale, std::max(advance, 0.0), LineHeight(info, scale, lineHeightScale));
	}

	RectF AtlasGlyphCache::regionFallback(FontFaceRecord& font, const ShapedGlyph& cluster, const bool fromBaseline,
		const Vec2& pos, const double size, const double lineHeightScale)
	{
		const Array<ShapedGlyph> one{ cluster };
		if (!cacheGlyphs(font, one, false))
		{
			return RectF{ 0, 0, 0, 0 };
		}
		const FontFaceInfo& info = font.getInfo();
		const double scale = DrawScale(info, size);
		const double advance = advanceOf(cluster.glyphIndex, scale);
		return ResultRect(
			info, fromBaseline, pos, scale, std::max(advance, 0.0), LineHeight(info, scale, lineHeightScale));
	}

	double AtlasGlyphCache::xAdvanceFallback(FontFaceRecord& font, const ShapedGlyph& cluster, const double size)
	{
		const Array<ShapedGlyph> one{ cluster };
		if (!cacheGlyphs(font, one, false))
		{
			return 0.0;
		}
		return advanceOf(cluster.glyphIndex, size / font.getInfo().fontSize);
	}

	Array<double> AtlasGlyphCache::getXAdvances(
		FontFaceRecord& font, const StringView text, const Array<ShapedGlyph>& clusters, const double size)
	{
		if (!cacheGlyphs(font, clusters, true))
		{
			return {};
		}
		const FontFaceInfo& info = font.getInfo();
		const double scale = DrawScale(info, size);
		Array<double> result;
		result.reserve(clusters.size());
		double lineX = 0.0;
		for (const ShapedGlyph& cluster : clusters)
		{
			const char32 ch = CharAt(text, cluster.pos);
			double a = 0.0;
			if (ch == U'\t')
			{
				a = TabAdvance(info.spaceWidth, scale, 0.0, lineX, int32(info.indentSize));
			}
			else if (ch == U'\n')
			{
				lineX = 0.0;
			}
			else if (IsControlCode(ch))
			{}
			else if (cluster.fontIndex != 0)
			{
				if (const auto fallback = LockFallback(font, cluster.fontIndex))
				{
					a = FontComponent().xAdvanceFallback(fallback->id(), cluster, size);
				}
			}
			else
			{
				a = advanceOf(cluster.glyphIndex, scale);
			}
			lineX += a;
			result.push_back(a);
		}
		return result;
	}

	// The layout of drawInRect and fitsInRect: glyphs wrap one by one (not at word boundaries) when the next one
	// would pass the right edge, and a newline starts a line. When a glyph lands on a line below the last that fits,
	// the text is cut: glyphs are given back from there until the room they free on the last kept line holds three
	// dots, and the dots take the place of the first glyph given back. A rectangle too small for the dots or for one
	// line draws nothing.
	bool AtlasGlyphCache::layoutInRect(FontFaceRecord& font, const StringView text, const Array<ShapedGlyph>& clusters,
		const RectF& area, const double size, const double lineHeightScale, CutLayout& layout)
	{
		if (!cacheGlyphs(font, clusters, true))
		{
			return false;
		}
		layout.dots = font.shapeText(U".", false, true);
		if (layout.dots.empty())
		{
			layout.dots.push_back(ShapedGlyph{});
		}
		(void)cacheGlyphs(font, layout.dots, true);
		m_atlas.refreshTexture();

		const FontFaceInfo& info = font.getInfo();
		const double scale = DrawScale(info, size);
		const double lineHeight = LineHeight(info, scale, lineHeightScale);
		const double right = area.x + area.w;
		layout.dotAdvance = advanceOf(layout.dots.front().glyphIndex, scale);
		const double cutWidth = 3 * layout.dotAdvance;
		if (cutWidth > area.w || lineHeight > area.h || !(area.w >= 0.0) || !(area.h >= 0.0))
		{
			return false;
		}
		const double lines = area.h / ((lineHeight == 0.0) ? 1.0 : lineHeight);
		const int32 maxLines = (lines >= 1.0) ? int32(std::min(lines, 2147483647.0)) : 1;

		Vec2 pen{ area.x, area.y };
		int32 line = 0;
		double lineWidth = 0.0, lastLineWidth = 0.0;
		layout.keep = clusters.size();
		for (std::size_t j = 0; j < clusters.size(); ++j)
		{
			const ShapedGlyph& cluster = clusters[j];
			const char32 ch = CharAt(text, cluster.pos);
			double a = 0.0;
			if (ch == U'\t')
			{
				a = TabAdvance(info.spaceWidth, scale, area.x, pen.x, int32(info.indentSize));
			}
			else if (IsControlCode(ch))
			{}
			else if (cluster.fontIndex != 0)
			{
				if (const auto fallback = LockFallback(font, cluster.fontIndex))
				{
					a = FontComponent()
							.regionBaseFallback(fallback->id(), cluster, Vec2{ pen.x, pen.y + info.ascender * scale },
								size, lineHeightScale)
							.w;
				}
			}
			else
			{
				a = advanceOf(cluster.glyphIndex, scale);
			}

			if (pen.x + a > right || ch == U'\n')
			{
				++line;
				lastLineWidth = lineWidth;
				pen = Vec2{ area.x, area.y + line * lineHeight };
			}
			layout.positions.push_back(pen);
			layout.advances.push_back(a);
			pen.x += a;

			if (line >= maxLines)
			{
				std::size_t k = j;
				if (k != 0)
				{
					double free = area.w - lastLineWidth;
					do
					{
						free += layout.advances[k];
						--k;
					} while (!(free >= cutWidth || k == 0));
				}
				layout.keep = k;
				break;
			}
			lineWidth = pen.x - area.x;
		}
		layout.fits = (layout.keep == clusters.size());
		return true;
	}

	bool AtlasGlyphCache::fitsInRect(FontFaceRecord& font, const StringView text, const Array<ShapedGlyph>& clusters,
		const RectF& area, const double size, const double lineHeightScale)
	{
		CutLayout layout;
		return layoutInRect(font, text, clusters, area, size, lineHeightScale, layout) && layout.fits;
	}

	bool AtlasGlyphCache::drawInRect(FontFaceRecord& font, const StringView text, const Array<ShapedGlyph>& clusters,
		const RectF& area, const double size, const TextStyle& textStyle, const ColorF& color,
		const double lineHeightScale)
	{
		CutLayout layout;
		if (!layoutInRect(font, text, clusters, area, size, lineHeightScale, layout))
		{
			return false;
		}

		// A cut text draws the kept clusters and three dots; the dots index characters appended past the text.
		String cutText;
		StringView workingText = text;
		const Array<ShapedGlyph>* workingClusters = &clusters;
		Array<ShapedGlyph> cutClusters;
		if (!layout.fits)
		{
			cutText = String{ text };
			cutText.append(U"...");
			workingText = cutText;
			cutClusters.assign(clusters.begin(), clusters.begin() + layout.keep);
			const Vec2 first = layout.positions[layout.keep];
			layout.positions.resize(layout.keep);
			for (std::size_t d = 0; d < 3; ++d)
			{
				ShapedGlyph dot = layout.dots.front();
				dot.fontIndex = 0;
				dot.pos = text.size() + d;
				cutClusters.push_back(dot);
				layout.positions.push_back(Vec2{ first.x + d * layout.dotAdvance, first.y });
			}
			workingClusters = &cutClusters;
		}

		const FontFaceInfo& info = font.getInfo();
		const double scale = DrawScale(info, size);
		GlyphQuads quads{ m_atlas.texture(), color };
		for (std::size_t i = 0; i < workingClusters->size(); ++i)
		{
			const ShapedGlyph& cluster = (*workingClusters)[i];
			const Vec2& position = layout.positions[i];
			if (IsControlCode(CharAt(workingText, cluster.pos)))
			{
				continue;
			}
			if (cluster.fontIndex != 0)
			{
				if (const auto fallback = LockFallback(font, cluster.fontIndex))
				{
					(void)FontComponent().drawBaseFallback(fallback->id(), cluster,
						Vec2{ position.x, position.y + info.ascender * scale }, size, textStyle, color,
						lineHeightScale);
					quads.lookUpAgain();
				}
				continue;
			}
			placeGlyph(m_atlas.find(cluster.glyphIndex), position, false, scale, quads);
		}
		return layout.fits;
	}

	bool AtlasGlyphCache::preload(FontFaceRecord& font, const StringView text)
	{
		return cacheGlyphs(font, font.shapeText(text, false, true), true);
	}

	const Texture& AtlasGlyphCache::getTexture()
	{
		m_atlas.refreshTexture();
		return m_atlas.texture();
	}

	TextureRegion AtlasGlyphCache::getGlyphTextureRegion(FontFaceRecord& font, const GlyphIndex glyphIndex)
	{
		const Array<ShapedGlyph> one{ ShapedGlyph{ glyphIndex, 0, 0 } };
		if (!cacheGlyphs(font, one, true))
		{
			return TextureRegion{ Texture{}, FloatRect{}, Vec2{ 0, 0 } };
		}
		m_atlas.refreshTexture();
		const GlyphCacheEntry* entry = m_atlas.find(glyphIndex);
		if (!entry)
		{
			return TextureRegion{ Texture{}, FloatRect{}, Vec2{ 0, 0 } };
		}
		return m_atlas.texture()(entry->regionX, entry->regionY, entry->regionWidth, entry->regionHeight);
	}

	const GlyphMetrics* AtlasGlyphCache::findCachedMetrics(const GlyphIndex glyphIndex) const
	{
		const GlyphCacheEntry* entry = m_atlas.find(glyphIndex);
		return entry ? &entry->metrics : nullptr;
	}
}
