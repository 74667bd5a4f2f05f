/*
 * Answers the font component's calls by measuring alone. The three glyph getters find the font's
 * record and go through metricsOnly, which measures a glyph or takes its metrics from the map
 * behind m_kept, while the four draw methods return the matching region measurement. The map
 * exists from construction on, but getFontShader needs init to have run, since that makes the
 * shader it returns.
 */
#include "engine/font/CFont_Headless.hpp"
#include <functional>
#include <unordered_map>
#include "engine/render/shader/PixelShader.hpp"

namespace vlk
{
	/// Metrics come from the glyph's outline through FreeType, which is far dearer than a lookup; widgets ask for
	/// the same glyphs every frame. They depend on the record (fixed for its ID's life: IDs are not reused) and on
	/// the buffer its glyph cache gives the glyph, which is kept with them and checked on every lookup.
	struct CFont_Headless::KeptMetrics
	{
		struct Key
		{
			FontID id;
			GlyphIndex glyphIndex;

			[[nodiscard]] friend bool operator==(const Key&, const Key&) = default;
		};

		struct KeyHash
		{
			[[nodiscard]] std::size_t operator()(const Key& key) const noexcept
			{
				// Multiplying the ID first keeps swapped pairs apart: a bare XOR would give font 1
				// with glyph 5 and font 5 with glyph 1 the same value. Collisions cost only time,
				// as Key's == decides.
				return std::hash<uint64>{}((key.id * 0x9E3779B97F4A7C15ull) ^ key.glyphIndex);
			}
		};

		struct Entry
		{
			int32 buffer = 0;

			GlyphMetrics metrics;
		};

		std::unordered_map<Key, Entry, KeyHash> metrics;
	};

	CFont_Headless::CFont_Headless()
		: m_kept{ std::make_unique<KeptMetrics>() }
	{}

	// Defaulted here because the header only declares PixelShader and KeptMetrics, and unique_ptr
	// needs the complete types to delete them.
	CFont_Headless::~CFont_Headless() = default;

	void CFont_Headless::init()
	{
		// CFont loads its shaders in the step left empty here.
		initFontsAndFaces(U"CFont_Headless", {});
		m_shader = std::make_unique<PixelShader>();
	}

	void CFont_Headless::release(const FontID id)
	{
		// The map is keyed by font and glyph together, so finding one font's entries takes a pass
		// over the whole map. As IDs are not reused, entries left behind would never be asked for
		// again.
		std::erase_if(m_kept->metrics, [id](const auto& entry) { return entry.first.id == id; });
		FontComponentCommon::release(id);
	}

	bool CFont_Headless::keepsMetrics(const FontID id) const
	{
		// The null record answers for IDs the pool does not hold; those are not kept, so a later font of such an ID
		// is measured afresh.
		return (id != 0) && m_fonts.get(id);
	}

	CachedGlyph CFont_Headless::metricsOnly(const FontID id, const bool keep, detail::FontFaceRecord& font,
		const GlyphIndex glyphIndex, const char32 codePoint)
	{
		CachedGlyph glyph;
		glyph.codePoint = codePoint;
		if (!keep)
		{
			glyph.metrics = font.getGlyphMetrics(glyphIndex);
			return glyph;
		}
		const detail::IGlyphCache* cache = font.getGlyphCache();
		// Only the buffer thickness is asked of the cache, not a texture region as in CFont; a
		// font without a cache counts as 0.
		const int32 buffer = cache ? cache->getGlyphBufferThickness(glyphIndex) : 0;
		const auto [it, added] = m_kept->metrics.try_emplace(KeptMetrics::Key{ id, glyphIndex });
		// A new entry starts with buffer 0, which can equal the current buffer, so `added` must be
		// tested too or its unmeasured metrics would be returned. An entry kept for buffer 0 is
		// measured again once the cache reports 2.
		if (added || (it->second.buffer != buffer))
		{
			it->second = KeptMetrics::Entry{ buffer, font.getGlyphMetrics(glyphIndex) };
		}
		glyph.metrics = it->second.metrics;
		return glyph;
	}

	CachedGlyph CFont_Headless::getCachedGlyph(const FontID id, const StringView ch)
	{
		if (ch.empty())
		{
			return {};
		}
		detail::FontFaceRecord& font = record(id);
		// The glyph index comes from the whole of `ch`, but the code point is just its first
		// character, which the empty check above guarantees to exist.
		return metricsOnly(id, keepsMetrics(id), font, font.getGlyphIndex(ch), ch.front());
	}

	CachedGlyph CFont_Headless::getCachedGlyphByIndex(const FontID id, const GlyphIndex glyphIndex)
	{
		return metricsOnly(id, keepsMetrics(id), record(id), glyphIndex, 0);
	}

	Array<CachedGlyph> CFont_Headless::getCachedGlyphs(const FontID id, const StringView text, const bool ligatures)
	{
		detail::FontFaceRecord& font = record(id);
		const Array<ShapedGlyph> clusters = font.shapeText(text, false, ligatures);
		// Asked once, since the answer is the same for each cluster of this font.
		const bool keep = keepsMetrics(id);
		Array<CachedGlyph> result;
		result.reserve(clusters.size());
		for (const ShapedGlyph& cluster : clusters)
		{
			// A cluster position at or past the end of the text gives code point 0 instead of a
			// read out of bounds.
			result.push_back(metricsOnly(
				id, keep, font, cluster.glyphIndex, (cluster.pos < text.size()) ? text[cluster.pos] : char32{ 0 }));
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
		// Style and colour are left out of the measurement, so an outline or a shadow does not
		// change the returned region.
		return region(id, text, clusters, pos, fontSize, lineHeightScale);
	}

	bool CFont_Headless::fitsInRect(FontID, StringView, const Array<ShapedGlyph>&, const RectF&, double, double)
	{
		// Nothing is measured here, so false does not mean that the text is too large for the
		// area.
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
		// The reference holds until init runs again and replaces the shader, or the component is
		// destroyed.
		return *m_shader;
	}
}
