// One font's record: its face (an embedded resource read in place, or a file), its method (a face without outlines
// falls back to bitmaps), its glyph cache and fallback fonts, and the shaping that takes runs of missing glyphs from
// those fallbacks. The glyph queries forward to the renderers in GlyphRender and GlyphOutline. A record has no lock:
// its owner keeps calls on one record from overlapping.
#include "engine/font/detail/FontFaceRecord.hpp"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/font/detail/DistanceField.hpp"
#include "engine/font/detail/FreeTypeLibrary.hpp"
#include "engine/font/detail/GlyphOutline.hpp"
#include "engine/font/detail/GlyphRender.hpp"
#include "engine/font/detail/IFallbackShaper.hpp"
#include "engine/fs/EmbeddedFiles.hpp"
#include "engine/fs/FileSystem.hpp"

namespace vlk::detail
{
	namespace
	{
		[[nodiscard]] bool PathExists(const StringView path)
		{
			try
			{
				return FileSystem::Exists(path);
			}
			catch (const std::filesystem::filesystem_error&)
			{
				return false;
			}
		}

		struct GlyphCluster
		{
			GlyphIndex glyph;
			uint32 cluster;
		};
	}

	FontFaceRecord::FontFaceRecord()
		: m_glyphCache{ MakeGlyphCache(FontMethod::Bitmap) },
		  m_loaded{ true }
	{}

	FontFaceRecord::FontFaceRecord(FreeTypeLibrary& library, const StringView path, const std::size_t faceIndex,
		const FontMethod method, const int32 fontSize, const FontStyle style)
	{
		bool opened = false;
		if (FileSystem::IsResource(path))
		{
			const auto bytes = FindEmbeddedFile(path);
			if (!bytes)
			{
				return;
			}
			m_resourceData = bytes->data();
			m_resourceSize = bytes->size();
			opened = m_face.load(library, m_resourceData, m_resourceSize, faceIndex, fontSize, style, method);
		}
		else
		{
			// A path that names nothing fails silently; only existing input that does not open is reported.
			if (!PathExists(path))
			{
				return;
			}
			opened = m_face.load(library, path, faceIndex, fontSize, style, method);
		}
		if (!opened)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ Font `{}`: FreeType error {}", path, m_face.loadError());
			release();
			return;
		}

		m_method = method;
		const bool distanceField = (method == FontMethod::SDF || method == FontMethod::MSDF);
		if (distanceField && !FT_IS_SCALABLE(m_face.ftFace()))
		{
			WriteEngineLog(LogSeverity::Warning,
				U"Font `{}` doesn't have FT_FACE_FLAG_SCALABLE property, fallback to FontMethod::Bitmap",
				m_face.info().familyName);
			m_method = FontMethod::Bitmap;
		}
		m_glyphCache = MakeGlyphCache(m_method);
		m_loaded = true;
	}

	FontFaceRecord::~FontFaceRecord()
	{
		release();
	}

	void FontFaceRecord::release()
	{
		m_glyphCache.reset();
		m_fallbacks.clear();
		m_face.release();
		m_resourceData = nullptr;
		m_resourceSize = 0;
	}

	bool FontFaceRecord::addFallback(FallbackReference fallback)
	{
		m_fallbacks.push_back(std::move(fallback));
		return true;
	}

	void FontFaceRecord::setIndentSize(const int32 indentSize) noexcept
	{
		m_face.info().indentSize = static_cast<uint32>(indentSize);
	}

	Array<ShapedGlyph> FontFaceRecord::shapeText(const StringView text, const bool useFallback, const bool ligatures)
	{
		const auto shaped = m_face.shape(text, ligatures);
		Array<ShapedGlyph> result;
		result.reserve(shaped.size());
		if (!useFallback || m_fallbacks.empty() || !m_fallbackShaper)
		{
			for (const hb_glyph_info_t& info : shaped)
			{
				result.push_back({ info.codepoint, 0, info.cluster });
			}
			return result;
		}

		// The face shapes the whole text; then each run of missing glyphs that share one cluster is shaped again,
		// whole, by the first fallback that has every glyph of it, so that a sequence (a base and its marks, an emoji
		// with its modifiers) is never split between fonts. A run no fallback covers stays missing.
		// A fallback may be this very face: copy the glyphs before any nested shaping overwrites the buffer.
		std::vector<GlyphCluster> glyphs;
		glyphs.reserve(shaped.size());
		for (const hb_glyph_info_t& info : shaped)
		{
			glyphs.push_back({ info.codepoint, info.cluster });
		}
		std::vector<uint32> clusters;

		for (std::size_t i = 0; i < glyphs.size();)
		{
			if (glyphs[i].glyph != 0)
			{
				result.push_back({ glyphs[i].glyph, 0, glyphs[i].cluster });
				++i;
				continue;
			}
			const uint32 cluster = glyphs[i].cluster;
			std::size_t runEnd = i + 1;
			while (runEnd < glyphs.size() && glyphs[runEnd].cluster == cluster)
			{
				++runEnd;
			}
			// The run's characters end at the next larger cluster of the whole text, in either direction.
			if (clusters.empty())
			{
				for (const GlyphCluster& glyph : glyphs)
				{
					clusters.push_back(glyph.cluster);
				}
				std::sort(clusters.begin(), clusters.end());
			}
			const auto next = std::upper_bound(clusters.begin(), clusters.end(), cluster);
			const std::size_t start = std::min<std::size_t>(cluster, text.size());
			const std::size_t end = (next == clusters.end()) ? text.size() : std::min<std::size_t>(*next, text.size());
			const StringView runText = text.substr(start, end - start);

			bool ended = false;
			for (std::size_t entry = 0; entry < m_fallbacks.size() && !ended; ++entry)
			{
				const auto fallback = m_fallbacks[entry].lock();
				if (!fallback)
				{
					continue;
				}
				const Array<ShapedGlyph> taken =
					m_fallbackShaper->shapeWithoutFallback(fallback->id(), runText, ligatures);
				const bool complete = std::all_of(
					taken.begin(), taken.end(), [](const ShapedGlyph& glyph) { return glyph.glyphIndex != 0; });
				if (complete)
				{
					for (const ShapedGlyph& glyph : taken)
					{
						result.push_back({ glyph.glyphIndex, uint32(entry + 1), cluster });
					}
					ended = true;
				}
			}
			if (!ended)
			{
				for (std::size_t k = i; k < runEnd; ++k)
				{
					result.push_back({ 0, 0, cluster });
				}
			}
			i = runEnd;
		}
		return result;
	}

	GlyphIndex FontFaceRecord::getGlyphIndex(const StringView text)
	{
		const auto shaped = m_face.shape(text, true);
		return (shaped.size() == 1) ? shaped.front().codepoint : 0;
	}

	bool FontFaceRecord::hasGlyph(const StringView text)
	{
		return getGlyphIndex(text) != 0;
	}

	GlyphMetrics FontFaceRecord::getGlyphMetrics(const GlyphIndex glyphIndex)
	{
		const int32 buffer = m_glyphCache ? m_glyphCache->getGlyphBufferThickness(glyphIndex) : 0;
		return GetGlyphMetrics(m_face.ftFace(), glyphIndex, m_face.info(), m_method, buffer);
	}

	GlyphBitmap FontFaceRecord::renderBitmap(const GlyphIndex glyphIndex)
	{
		return RenderBitmapGlyph(m_face.ftFace(), glyphIndex, m_face.info());
	}

	GlyphMetrics FontFaceRecord::renderBitmapInto(const GlyphIndex glyphIndex, Image& image)
	{
		return RenderBitmapGlyphInto(m_face.ftFace(), glyphIndex, m_face.info(), image);
	}

	GlyphSDF FontFaceRecord::renderSDF(const GlyphIndex glyphIndex, const int32 buffer)
	{
		return RenderSDFGlyph(m_face.ftFace(), glyphIndex, buffer, m_face.info());
	}

	GlyphMSDF FontFaceRecord::renderMSDF(const GlyphIndex glyphIndex, const int32 buffer)
	{
		return RenderMSDFGlyph(m_face.ftFace(), glyphIndex, buffer, m_face.info());
	}

	GlyphOutline FontFaceRecord::renderOutline(const GlyphIndex glyphIndex, const bool closeRing)
	{
		return RenderOutlineGlyph(m_face.ftFace(), glyphIndex, closeRing, m_face.info());
	}

	Array<GlyphOutline> FontFaceRecord::renderOutlines(
		const StringView text, const bool closeRing, const bool ligatures)
	{
		const Array<ShapedGlyph> glyphs = shapeText(text, false, ligatures);
		Array<GlyphOutline> result;
		result.reserve(glyphs.size());
		for (const ShapedGlyph& glyph : glyphs)
		{
			result.push_back(renderOutline(glyph.glyphIndex, closeRing));
		}
		return result;
	}

	GlyphPolygons FontFaceRecord::renderPolygons(const GlyphIndex glyphIndex)
	{
		return OutlineToPolygons(renderOutline(glyphIndex, false));
	}

	Array<GlyphPolygons> FontFaceRecord::renderPolygonsOfText(const StringView text, const bool ligatures)
	{
		const Array<ShapedGlyph> glyphs = shapeText(text, false, ligatures);
		Array<GlyphPolygons> result;
		result.reserve(glyphs.size());
		for (const ShapedGlyph& glyph : glyphs)
		{
			result.push_back(renderPolygons(glyph.glyphIndex));
		}
		return result;
	}
}
