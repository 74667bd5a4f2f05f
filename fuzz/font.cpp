// replay-area: font
// Font faces from untrusted bytes read in place: open and set up at a size, shape a mixed text with and without
// ligatures, load every glyph as each method does, measure it, render it as a bitmap and pack it into an atlas, and
// render its SDF and MSDF fields.
// The first byte chooses the face index, style and method.
#include "FuzzTarget.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/font/FontMethod.hpp"
#include "engine/font/FontStyle.hpp"
#include "engine/font/detail/DistanceField.hpp"
#include "engine/font/detail/FreeTypeLibrary.hpp"
#include "engine/font/detail/GlyphAtlas.hpp"
#include "engine/font/detail/GlyphLoad.hpp"
#include "engine/font/detail/GlyphRender.hpp"
#include "engine/font/detail/ShapingFace.hpp"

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
			// Fields cost per pixel and edge: glyphs far beyond any font's proportions are measured only.
			GlyphMetrics field;
			if (detail::DistanceGlyphMetrics(face.ftFace(), glyph.codepoint, 2, face.info(), field) &&
				(int64(field.width) + 4) * (int64(field.height) + 4) <= 128 * 128)
			{
				const GlyphSDF sdf = detail::RenderSDFGlyph(face.ftFace(), glyph.codepoint, 2, face.info());
				const GlyphMSDF msdf = detail::RenderMSDFGlyph(face.ftFace(), glyph.codepoint, -1, face.info());
				VELKOR_FUZZ_CHECK(sdf.image.isEmpty() ||
					(sdf.image.width() == sdf.width + 4 && sdf.image.height() == sdf.height + 4));
				VELKOR_FUZZ_CHECK(msdf.buffer == 0);
				VELKOR_FUZZ_CHECK(
					msdf.image.isEmpty() || (msdf.image.width() == msdf.width && msdf.image.height() == msdf.height));
			}
			const GlyphBitmap bitmap = detail::RenderBitmapGlyph(face.ftFace(), glyph.codepoint, face.info());
			const bool kept = !bitmap.image.isEmpty();
			VELKOR_FUZZ_CHECK(!kept ||
				(bitmap.image.width() <= detail::MaxGlyphImageSide &&
					bitmap.image.height() <= detail::MaxGlyphImageSide));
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
