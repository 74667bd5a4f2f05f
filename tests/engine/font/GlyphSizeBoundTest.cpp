// A glyph's image is bounded by what its face's size can need: a damaged outline far beyond it is refused with
// one line, keeps its advance, and leaves the glyph cache usable; the glyphs of real faces all stay within it.
#include <gtest/gtest.h>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "../../support/LogCapture.hpp"
#include "engine/font/FontFaceInfo.hpp"
#include "engine/font/detail/AtlasGlyphCache.hpp"
#include "engine/font/detail/FontFaceRecord.hpp"
#include "engine/font/detail/FreeTypeLibrary.hpp"
#include "engine/font/detail/GlyphRender.hpp"
#include "FontDrawSupport.hpp"
#include "FontTestSupport.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"

namespace vlk::test
{
	namespace
	{
		using detail::FontFaceRecord;

		// The static is built on the first call and outlives the records made with it, since each
		// record is gone at the end of its loop pass.
		[[nodiscard]] detail::FreeTypeLibrary& BoundLibrary()
		{
			static detail::FreeTypeLibrary library;
			return library;
		}

		[[nodiscard]] std::vector<String> FailLines(const LogCapture& log)
		{
			std::vector<String> lines;
			for (const LogCapture::Line& line : log.lines())
			{
				if (line.severity == LogSeverity::Fail)
				{
					lines.push_back(line.text);
				}
			}
			return lines;
		}
	}

	TEST(GlyphSizeBound, ADamagedGlyphIsRefusedWithOneLineAndKeepsItsAdvance)
	{
		// The same text is expected for all three methods, so the size reported must not depend on
		// the method or on the buffer of 2 passed to the distance-field renders.
		const String refused = U"❌ Glyph 3 of font `Oversized Glyph Regular` is 1920x3531 pixels at size 24, beyond "
							   U"the 64 pixels its size can need: not rendered";
		FontDrawEngine engine;
		for (const FontMethod method : { FontMethod::Bitmap, FontMethod::SDF, FontMethod::MSDF })
		{
			SCOPED_TRACE(int(method));
			const Font font{ method, 24, Path(VELKOR_OVERSIZED_GLYPH_FONT) };
			ASSERT_FALSE(font.isEmpty());
			// The direct render calls and the later draw work on this same record.
			FontFaceRecord& record = engine.font().record(font.id());
			const GlyphIndex small = font.getGlyphIndex(U'a');
			const GlyphIndex huge = font.getGlyphIndex(U'b');
			// The expected line names glyph 3, so the index is pinned before anything is rendered.
			ASSERT_EQ(huge, 3u);

			LogCapture log;
			Image image;
			GlyphMetrics metrics;
			switch (method)
			{
			case FontMethod::Bitmap:
				metrics = record.renderBitmapInto(huge, image);
				break;
			case FontMethod::SDF:
			{
				GlyphSDF sdf = record.renderSDF(huge, 2);
				metrics = sdf;
				image = std::move(sdf.image);
				break;
			}
			default:
			{
				GlyphMSDF msdf = record.renderMSDF(huge, 2);
				metrics = msdf;
				image = std::move(msdf.image);
				break;
			}
			}
			EXPECT_TRUE(image.isEmpty());
			EXPECT_EQ(metrics.glyphIndex, huge);
			EXPECT_GT(metrics.xAdvance, 0.0);
			// Comparing the whole list fails on a missing line as well as on a second one.
			EXPECT_EQ(FailLines(log), std::vector<String>{ refused });

			// Drawn: the cache keeps an empty entry for it, draws the others and advances over it.
			log.clear();
			auto& renderer = engine.renderer2D();
			renderer.clearLogs();
			const double width = font(U"abab").draw(Vec2{ 10, 20 }).w;
			// Four characters give two quads, both for "a". The distance between them is therefore
			// the advance of "a" plus that of "b", and the whole width is twice that.
			ASSERT_EQ(renderer.texturedRects.size(), 2u);
			const double advance = renderer.texturedRects[1].rect.left - renderer.texturedRects[0].rect.left;
			EXPECT_NEAR(width, 2 * advance, 1.0);
			EXPECT_GT(advance, metrics.xAdvance);
			const auto& atlas = dynamic_cast<const detail::AtlasGlyphCache&>(*record.getGlyphCache()).atlas();
			// Room for an image 3531 pixels high would have pushed the atlas far past this height.
			EXPECT_LE(atlas.atlasImage.height(), 256);
			ASSERT_NE(atlas.find(huge), nullptr);
			EXPECT_EQ(atlas.find(huge)->regionWidth, 0);
			EXPECT_GT(atlas.find(small)->regionWidth, 0);
			// The log was cleared before drawing, so this line comes from the cache's own attempt.
			// "b" occurs twice in the text but is logged once, because the empty entry stops a
			// second attempt.
			EXPECT_EQ(FailLines(log), std::vector<String>{ refused });
		}
	}

	TEST(GlyphSizeBound, EveryGlyphOfRealFacesStaysWithinIt)
	{
		struct Case
		{
			const char* path;
			int32 size;
			FontStyle style;
		};
		const Case cases[] = {
			{ DejaVuSans, 24, FontStyle::Default },
			{ DejaVuSans, 7, FontStyle::BoldItalic },
			{ MplusRegular, 24, FontStyle::Bold },
			{ DejaVuSansMono, 48, FontStyle::Italic },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.path);
			auto record =
				std::make_unique<FontFaceRecord>(BoundLibrary(), Path(c.path), 0, FontMethod::Bitmap, c.size, c.style);
			ASSERT_TRUE(record->isLoaded());
			LogCapture log;
			Image image;
			int32 rendered = 0;
			for (GlyphIndex g = 0; g < record->getInfo().num_glyphs; ++g)
			{
				(void)record->renderBitmapInto(g, image);
				// One image serves all glyphs, so the count relies on the call leaving it empty
				// for a glyph without pixels.
				rendered += image.isEmpty() ? 0 : 1;
			}
			// Without this, a face that rendered nothing would pass the check for an empty log.
			EXPECT_GT(rendered, int32(record->getInfo().num_glyphs / 2));
			// The streamed message is evaluated only on failure, so front() is not called on an
			// empty list.
			EXPECT_TRUE(FailLines(log).empty()) << FailLines(log).front().toUTF8();
		}
	}
}
