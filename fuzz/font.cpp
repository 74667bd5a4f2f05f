// replay-area: font
// Font faces from untrusted bytes read in place: open and set up at a size, shape a mixed text with and without
// ligatures, load every glyph as each method does, measure it, render it as a bitmap and pack it into an atlas,
// render its SDF and MSDF fields (each within what the size can need), and take its outline rings, closed and
// open, and its polygons.
// The first byte chooses the face index, style and method.
#include "FuzzTarget.hpp"
#include <cmath>
#include <limits>
#include <ft2build.h>
#include FT_FREETYPE_H
#include "engine/core/log/EngineLog.hpp"
#include "engine/font/FontMethod.hpp"
#include "engine/font/FontStyle.hpp"
#include "engine/font/detail/DistanceField.hpp"
#include "engine/font/detail/FreeTypeLibrary.hpp"
#include "engine/font/detail/GlyphAtlas.hpp"
#include "engine/font/detail/GlyphLoad.hpp"
#include "engine/font/detail/GlyphOutline.hpp"
#include "engine/font/detail/GlyphRender.hpp"
#include "engine/font/detail/ShapingFace.hpp"

namespace
{
	/// Every point finite and inside the ink box (one pixel of rounding beyond it), no ring empty.
	void CheckRings(const vlk::GlyphMetrics& m, const vlk::Array<vlk::LineString>& rings)
	{
		constexpr int16_t most = std::numeric_limits<int16_t>::max();
		const bool boxed = (m.width < most) && (m.height < most);
		VELKOR_FUZZ_CHECK(!rings.empty() || (m.width == 0 && m.height == 0));
		for (const vlk::LineString& ring : rings)
		{
			VELKOR_FUZZ_CHECK(!ring.empty());
			for (const vlk::Vec2& p : ring)
			{
				VELKOR_FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
				VELKOR_FUZZ_CHECK(p.x >= 0.0 && p.y >= 0.0);
				VELKOR_FUZZ_CHECK(!boxed || (p.x <= m.width + 1.0 && p.y <= m.height + 1.0));
			}
		}
	}

	/// Outlines cost per point in the walk and the polygon repair: longer ones are measured only.
	constexpr int MaxOutlinePoints = 4096;

	void TakeOutlines(vlk::detail::ShapingFace& face, const vlk::GlyphIndex glyphIndex, const vlk::uint8 style)
	{
		using namespace vlk;
		if (!detail::LoadOutlineGlyph(face.ftFace(), glyphIndex, style) ||
			face.ftFace()->glyph->format != FT_GLYPH_FORMAT_OUTLINE ||
			face.ftFace()->glyph->outline.n_points > MaxOutlinePoints)
		{
			return;
		}
		const GlyphOutline closed = detail::RenderOutlineGlyph(face.ftFace(), glyphIndex, true, face.info());
		CheckRings(closed, closed.rings);
		for (const LineString& ring : closed.rings)
		{
			VELKOR_FUZZ_CHECK(ring.back() == ring.front());
		}
		GlyphOutline open = detail::RenderOutlineGlyph(face.ftFace(), glyphIndex, false, face.info());
		CheckRings(open, open.rings);
		VELKOR_FUZZ_CHECK(open.rings.size() <= closed.rings.size());
		const GlyphPolygons polygons = detail::OutlineToPolygons(std::move(open));
		for (const Polygon& polygon : polygons.polygons)
		{
			VELKOR_FUZZ_CHECK(polygon.outer().size() >= 3);
		}
	}
}

VELKOR_FUZZ_TARGET(font)
{
	using namespace vlk;
	static detail::FreeTypeLibrary library;
	if (size < 2)
	{
		return;
	}
	const std::size_t faceIndex = data[0] & 0x03;
	const FontStyle style = static_cast<FontStyle>((data[0] >> 2) & 0x07);
	const FontMethod method = static_cast<FontMethod>((data[0] >> 5) % 3);
	detail::ShapingFace face;
	if (!face.load(library, data + 1, size - 1, faceIndex, 16, style, method))
	{
		VELKOR_FUZZ_CHECK(face.loadError() != 0);
		VELKOR_FUZZ_CHECK(face.shape(U"a", true).empty());
		return;
	}
	VELKOR_FUZZ_CHECK(face.info().fontSize > 0);
	detail::GlyphAtlas atlas;
	for (const bool ligatures : { true, false })
	{
		const auto glyphs = face.shape(U"office fi e\u0301 שלום 機体 \U0001F600", ligatures);
		VELKOR_FUZZ_CHECK(!glyphs.empty());
		for (const auto& glyph : glyphs)
		{
			(void)detail::GlyphXAdvance(face.ftFace(), glyph.codepoint, face.info(), method);
			(void)detail::LoadOutlineGlyph(face.ftFace(), glyph.codepoint, static_cast<uint8>(style));
			for (const FontMethod measured : { FontMethod::Bitmap, FontMethod::SDF })
			{
				const GlyphMetrics m =
					detail::GetGlyphMetrics(face.ftFace(), glyph.codepoint, face.info(), measured, 2);
				VELKOR_FUZZ_CHECK(m.width >= 0 && m.height >= 0);
			}
			// Fields cost per pixel and edge: the renderers refuse glyphs beyond what the size can need, and
			// outlines of many points are measured only.
			const int64 bound = detail::GlyphImageSideBound(face.ftFace());
			GlyphMetrics field;
			if (detail::DistanceGlyphMetrics(face.ftFace(), glyph.codepoint, 2, face.info(), field) &&
				detail::LoadOutlineGlyph(face.ftFace(), glyph.codepoint, static_cast<uint8>(style)) &&
				(face.ftFace()->glyph->outline.n_points <= MaxOutlinePoints))
			{
				const GlyphSDF sdf = detail::RenderSDFGlyph(face.ftFace(), glyph.codepoint, 2, face.info());
				const GlyphMSDF msdf = detail::RenderMSDFGlyph(face.ftFace(), glyph.codepoint, -1, face.info());
				VELKOR_FUZZ_CHECK(sdf.image.isEmpty() ||
					(sdf.image.width() == sdf.width + 4 && sdf.image.height() == sdf.height + 4));
				VELKOR_FUZZ_CHECK(sdf.image.width() <= bound + 4 && sdf.image.height() <= bound + 4);
				VELKOR_FUZZ_CHECK(msdf.buffer == 0);
				VELKOR_FUZZ_CHECK(
					msdf.image.isEmpty() || (msdf.image.width() == msdf.width && msdf.image.height() == msdf.height));
				VELKOR_FUZZ_CHECK(msdf.image.width() <= bound && msdf.image.height() <= bound);
			}
			TakeOutlines(face, glyph.codepoint, static_cast<uint8>(style));
			const GlyphBitmap bitmap = detail::RenderBitmapGlyph(face.ftFace(), glyph.codepoint, face.info());
			const bool kept = !bitmap.image.isEmpty();
			// Bitmap strikes are as large as their data; outlines are bounded by the size.
			const bool strike =
				detail::LoadBitmapMethodGlyph(face.ftFace(), glyph.codepoint, static_cast<uint8>(style)) &&
				(face.ftFace()->glyph->format == FT_GLYPH_FORMAT_BITMAP);
			VELKOR_FUZZ_CHECK(!kept ||
				(bitmap.image.width() <= detail::MaxGlyphImageSide &&
					bitmap.image.height() <= detail::MaxGlyphImageSide));
			VELKOR_FUZZ_CHECK(!kept || strike || face.info().hasColor ||
				(bitmap.image.width() <= bound && bitmap.image.height() <= bound));
			if (kept && atlas.packGlyph(face.info().fontSize, bitmap.image, bitmap))
			{
				VELKOR_FUZZ_CHECK(atlas.atlasImage.height() <= detail::MaxAtlasHeight);
				VELKOR_FUZZ_CHECK(atlas.find(bitmap.glyphIndex) != nullptr);
			}
		}
	}
	face.release();
	face.release();
}
