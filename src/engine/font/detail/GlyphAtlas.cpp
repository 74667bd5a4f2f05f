// The glyph atlas's packing and upload, and the pen rules (tab stops, newlines) that every glyph cache's layout uses.
#include "engine/font/detail/GlyphAtlas.hpp"

#include <cmath>

namespace vlk::detail
{
	Point InitialAtlasSize(const int32 fontSize) noexcept
	{
		if (fontSize <= 16)
		{
			return { 512, 256 };
		}
		if (fontSize <= 32)
		{
			return { 768, 256 };
		}
		if (fontSize <= 48)
		{
			return { 1024, 256 };
		}
		if (fontSize <= 64)
		{
			return { 1536, 256 };
		}
		if (fontSize <= 256)
		{
			return { 2048, 256 };
		}
		return { 4096, 512 };
	}

	// Shelf packing: glyphs go left to right along a row as tall as its tallest glyph, and a glyph that does not fit
	// the width opens the next row. Glyphs arrive in the order text asks for them, so nothing is sorted, and nothing
	// placed ever moves: the image grows downwards in steps of 256 rows, and every region keeps its pixels.
	bool GlyphAtlas::packGlyph(const int32 fontSize, const Image& image, const GlyphMetrics& metrics)
	{
		if (atlasImage.isEmpty())
		{
			const Point size = InitialAtlasSize(fontSize);
			atlasImage = Image{ size, background };
		}
		const int32 w = image.width(), h = image.height();
		penPos.x += glyphPadding;
		if (penPos.x + glyphPadding + w > atlasImage.width())
		{
			penPos.x = glyphPadding;
			penPos.y += rowHeight + 2 * glyphPadding;
			rowHeight = 0;
		}
		const int64 need = int64(penPos.y) + glyphPadding + h;
		if (need > atlasImage.height())
		{
			const int64 newHeight = ((need + 255) / 256) * 256;
			if (newHeight > MaxAtlasHeight)
			{
				return false;
			}
			atlasImage.resizeRows(std::size_t(newHeight), background);
		}
		image.overwrite(atlasImage, penPos);
		glyphTable.try_emplace(
			metrics.glyphIndex, GlyphCacheEntry{ metrics, int16(penPos.x), int16(penPos.y), int16(w), int16(h) });
		rowHeight = std::max(rowHeight, h);
		penPos.x += glyphPadding + w;
		return true;
	}

	void GlyphAtlas::refreshTexture()
	{
		if (!atlasDirty)
		{
			return;
		}
		if (atlasTexture && !atlasTexture->isEmpty() && atlasImage.size() == atlasTexture->size())
		{
			atlasTexture->fill(atlasImage);
		}
		else
		{
			// Made before the old one goes, so that the two never share an ID.
			atlasTexture = DynamicTexture{ atlasImage, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped };
		}
		atlasDirty = false;
	}

	const DynamicTexture& GlyphAtlas::texture()
	{
		if (!atlasTexture)
		{
			atlasTexture.emplace();
		}
		return *atlasTexture;
	}

	double TabAdvance(
		const double spaceWidth, const double scale, const double lineStartX, const double penX, const int32 indentSize)
	{
		const double tab = spaceWidth * scale * indentSize;
		if (!(tab > 0.0) || !std::isfinite(tab))
		{
			return 0.0;
		}
		const double steps = (tab + penX - lineStartX) / tab;
		if (!std::isfinite(steps) || std::fabs(steps) > 2147483647.0)
		{
			return 0.0;
		}
		const int32 n = int32(steps);
		double stop = n * tab + lineStartX;
		if (stop - penX == 0.0)
		{
			stop = (n + 1) * tab + lineStartX;
		}
		return stop - penX;
	}

	bool ApplyControlCode(const char32 ch, Vec2& pen, int32& lineCount, const Vec2& lineStart, const double scale,
		const double lineHeightScale, const FontFaceInfo& info)
	{
		if (!IsControlCode(ch))
		{
			return false;
		}
		if (ch == U'\t')
		{
			pen.x += TabAdvance(info.spaceWidth, scale, lineStart.x, pen.x, int32(info.indentSize));
		}
		else if (ch == U'\n')
		{
			pen.x = lineStart.x;
			pen.y += (info.ascender + info.descender) * scale * lineHeightScale;
			++lineCount;
		}
		return true;
	}
}
