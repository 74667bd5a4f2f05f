// Bitmap glyphs and glyph metrics, for the bitmap caches, the records' queries and the emoji and icon faces: a
// glyph is loaded as its method needs, rendered by FreeType (monochrome for the bitmap style, grey coverage, or an
// emoji font's colour layer) and converted into a white image with its coverage in alpha. A hostile font's glyph
// box is held to what the face's size can need before FreeType renders it; such a glyph keeps its advance only.
#include "engine/font/detail/GlyphRender.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/font/FontFaceInfo.hpp"
#include "engine/font/detail/DistanceField.hpp"
#include "engine/font/detail/GlyphLoad.hpp"

namespace vlk::detail
{
	namespace
	{
		constexpr uint8 BitmapBit = 4;

		[[nodiscard]] double YAdvanceOr(const FT_GlyphSlot slot, const double xAdvance) noexcept
		{
			const double yAdvance = slot->metrics.vertAdvance / 64.0;
			return (yAdvance == 0.0) ? xAdvance : yAdvance;
		}

		[[nodiscard]] GlyphMetrics SlotMetrics(
			const FT_GlyphSlot slot, const GlyphIndex glyphIndex, const FontFaceInfo& info, const int32 buffer) noexcept
		{
			GlyphMetrics m;
			m.glyphIndex = glyphIndex;
			m.buffer = buffer;
			m.left = int16(slot->bitmap_left);
			m.top = int16(slot->bitmap_top);
			m.width = int16(slot->bitmap.width);
			m.height = int16(slot->bitmap.rows);
			m.ascender = info.ascender;
			m.descender = info.descender;
			m.xAdvance = slot->metrics.horiAdvance / 64.0;
			m.yAdvance = slot->metrics.vertAdvance / 64.0;
			return m;
		}

		/// Opaque-white colour channels with the alpha, as one 32-bit store, so that a row's loop vectorises.
		void StoreWhiteWithAlpha(Color* out, const uint8 alpha) noexcept
		{
			static_assert(sizeof(Color) == 4 && std::endian::native == std::endian::little);
			const uint32 pixel = 0x00FFFFFFu | (uint32{ alpha } << 24);
			std::memcpy(out, &pixel, sizeof(pixel));
		}
	}

	int32 RoundGlyphEdge(const double pixels) noexcept
	{
		return static_cast<int32>(std::round(pixels));
	}

	std::array<int32, 4> RoundGlyphBox(
		const double minX, const double minY, const double maxX, const double maxY) noexcept
	{
		const int32 left = RoundGlyphEdge(minX), bottom = RoundGlyphEdge(minY);
		const int32 right = RoundGlyphEdge(maxX), top = RoundGlyphEdge(maxY);
		return { left, top, right - left, top - bottom };
	}

	Color UnpremultiplyBGRA(const uint8 b, const uint8 g, const uint8 r, const uint8 a) noexcept
	{
		if (a == 0 || a == 255)
		{
			return Color{ r, g, b, a };
		}
		const float f = 255.0f / float(a);
		const auto channel = [f](const uint8 v) { return uint8(std::min(255.0f, float(v) * f)); };
		return Color{ channel(r), channel(g), channel(b), a };
	}

	int64 GlyphImageSideBound(FT_FaceRec_* face) noexcept
	{
		if (!face || !face->size)
		{
			return MaxGlyphImageSide;
		}
		const FT_Size_Metrics& size = face->size->metrics;
		const int64 em = std::max<int64>(size.x_ppem, size.y_ppem);
		if (em <= 0)
		{
			return MaxGlyphImageSide;
		}
		// The box in font units as pixels at this size; a damaged box counts for no more than the clamp allows.
		double box = 0.0;
		if (FT_IS_SCALABLE(face))
		{
			const double boxWidth = double(face->bbox.xMax) - double(face->bbox.xMin);
			const double boxHeight = double(face->bbox.yMax) - double(face->bbox.yMin);
			box = std::max(boxWidth * (double(size.x_scale) / 65536.0), boxHeight * (double(size.y_scale) / 65536.0)) /
				64.0;
		}
		const double side = std::clamp(std::isfinite(box) ? box : 0.0, 2.0 * double(em), 8.0 * double(em));
		return std::min<int64>(int64(std::ceil(side * 1.25)) + 4, MaxGlyphImageSide);
	}

	bool GlyphInkWithinBound(FT_FaceRec_* face, const GlyphIndex glyphIndex, const FontFaceInfo& info,
		const int64 width, const int64 height)
	{
		const int64 bound = GlyphImageSideBound(face);
		if (width <= bound && height <= bound)
		{
			return true;
		}
		WriteEngineLog(LogSeverity::Fail,
			U"❌ Glyph {} of font `{} {}` is {}x{} pixels at size {}, beyond the {} pixels its size can need: not "
			U"rendered",
			glyphIndex, info.familyName, info.styleName, width, height, face->size->metrics.y_ppem, bound);
		return false;
	}

	GlyphMetrics GetGlyphMetrics(FT_FaceRec_* face, const GlyphIndex glyphIndex, const FontFaceInfo& info,
		const FontMethod method, const int32 buffer)
	{
		if (!face)
		{
			return {};
		}
		if (info.hasColor && FT_Load_Glyph(face, glyphIndex, FT_LOAD_COLOR) == 0)
		{
			GlyphMetrics m = SlotMetrics(face->glyph, glyphIndex, info, buffer);
			m.yAdvance = YAdvanceOr(face->glyph, m.xAdvance);
			return m;
		}

		if (method == FontMethod::SDF || method == FontMethod::MSDF)
		{
			// The box of the field's exact bound, as the distance-field renderers report it.
			GlyphMetrics m;
			if (DistanceGlyphMetrics(face, glyphIndex, buffer, info, m))
			{
				m.buffer = buffer;
			}
			return m;
		}

		if (!LoadBitmapMethodGlyph(face, glyphIndex, info.style))
		{
			return {};
		}
		GlyphMetrics m = SlotMetrics(face->glyph, glyphIndex, info, buffer);
		if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP)
		{
			// FreeType presets the bitmap fields of an outline to its render's size; the render gives that size.
			m.left = m.top = m.width = m.height = 0;
		}
		return m;
	}

	void ConvertGlyphBitmapInto(const uint8* buffer, const int32 pitch, const int32 width, const int32 rows,
		const int pixelMode, Image& image)
	{
		if (width <= 0 || rows <= 0 || width > MaxGlyphImageSide || rows > MaxGlyphImageSide)
		{
			image.clear();
			return;
		}
		const bool converted = buffer &&
			(pixelMode == FT_PIXEL_MODE_MONO || pixelMode == FT_PIXEL_MODE_GRAY || pixelMode == FT_PIXEL_MODE_BGRA);
		// Every pixel is written below: the storage is only resized (a kept image's is reused).
		image.resize(std::size_t(width), std::size_t(rows));
		if (!converted)
		{
			image.fill(Color{ 255, 255, 255, 255 });
			return;
		}
		switch (pixelMode)
		{
		case FT_PIXEL_MODE_MONO:
			for (int32 y = 0; y < rows; ++y)
			{
				const uint8* row = buffer + std::ptrdiff_t(y) * pitch;
				Color* out = image[y];
				for (int32 x = 0; x < width; ++x)
				{
					StoreWhiteWithAlpha(out + x, ((row[x >> 3] >> (7 - (x & 7))) & 1) ? 255 : 0);
				}
			}
			break;
		case FT_PIXEL_MODE_GRAY:
		{
			// Rows lie width bytes apart in the bitmap and width pixels apart in the image: one run over both.
			const std::size_t count = std::size_t(width) * std::size_t(rows);
			Color* out = image.data();
			for (std::size_t i = 0; i < count; ++i)
			{
				StoreWhiteWithAlpha(out + i, buffer[i]);
			}
			break;
		}
		default:
			for (int32 y = 0; y < rows; ++y)
			{
				const uint8* row = buffer + std::ptrdiff_t(y) * width * 4;
				Color* out = image[y];
				for (int32 x = 0; x < width; ++x)
				{
					const uint8* p = row + x * 4;
					out[x] = UnpremultiplyBGRA(p[0], p[1], p[2], p[3]);
				}
			}
			break;
		}
	}

	Image ConvertGlyphBitmap(
		const uint8* buffer, const int32 pitch, const int32 width, const int32 rows, const int pixelMode)
	{
		Image image;
		ConvertGlyphBitmapInto(buffer, pitch, width, rows, pixelMode, image);
		return image;
	}

	GlyphMetrics RenderBitmapGlyphInto(
		FT_FaceRec_* face, const GlyphIndex glyphIndex, const FontFaceInfo& info, Image& image)
	{
		// The image keeps its storage until the conversion resizes it, so that nothing is filled twice.
		const auto failed = [&image] {
			image.clear();
			return GlyphMetrics{};
		};
		if (!face)
		{
			return failed();
		}
		const bool loaded = info.hasColor ? (FT_Load_Glyph(face, glyphIndex, FT_LOAD_COLOR) == 0)
										  : LoadBitmapMethodGlyph(face, glyphIndex, info.style);
		if (!loaded)
		{
			return failed();
		}
		const FT_GlyphSlot slot = face->glyph;
		if (slot->format != FT_GLYPH_FORMAT_BITMAP)
		{
			// The outline's box is what the render allocates and fills: a glyph beyond the bound keeps its
			// advance and draws nothing.
			if (slot->format == FT_GLYPH_FORMAT_OUTLINE)
			{
				FT_BBox cbox;
				FT_Outline_Get_CBox(&slot->outline, &cbox);
				const int64 inkWidth = ((int64(cbox.xMax) + 63) >> 6) - (int64(cbox.xMin) >> 6);
				const int64 inkHeight = ((int64(cbox.yMax) + 63) >> 6) - (int64(cbox.yMin) >> 6);
				if (!GlyphInkWithinBound(face, glyphIndex, info, inkWidth, inkHeight))
				{
					image.clear();
					GlyphMetrics metrics = SlotMetrics(slot, glyphIndex, info, 0);
					metrics.left = metrics.top = metrics.width = metrics.height = 0;
					metrics.yAdvance = YAdvanceOr(slot, metrics.xAdvance);
					return metrics;
				}
			}
			const FT_Render_Mode mode = (info.style & BitmapBit) ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
			if (FT_Render_Glyph(slot, mode) != 0)
			{
				return failed();
			}
		}
		GlyphMetrics metrics = SlotMetrics(slot, glyphIndex, info, 0);
		metrics.yAdvance = YAdvanceOr(slot, metrics.xAdvance);
		const FT_Bitmap& bitmap = slot->bitmap;
		ConvertGlyphBitmapInto(
			bitmap.buffer, bitmap.pitch, int32(bitmap.width), int32(bitmap.rows), bitmap.pixel_mode, image);
		return metrics;
	}

	GlyphBitmap RenderBitmapGlyph(FT_FaceRec_* face, const GlyphIndex glyphIndex, const FontFaceInfo& info)
	{
		GlyphBitmap result;
		static_cast<GlyphMetrics&>(result) = RenderBitmapGlyphInto(face, glyphIndex, info, result.image);
		return result;
	}
}
