/*
 * Exercises the public font handles and the component interface on the headless font component,
 * which shapes and measures real font files but draws nothing. The fixture builds the recording
 * engine and then starts the component, so a test can read the monitor's counter, the font count
 * and the recorded draws around each handle operation. Many checks compare with a value taken
 * earlier in the same test, so the order of statements matters. The tests after the fixture's own
 * build their engine themselves or go without one, because they look at what init logs and at what
 * a handle does when no engine exists.
 */
#include <gtest/gtest.h>
#include "engine/core/engine/FontAsset.hpp"
#include "engine/font/CFont_Headless.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/EngineFonts.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "../../support/LogCapture.hpp"
#include "../../support/RenderDoubles.hpp"
#include "FontTestSupport.hpp"

namespace vlk::test
{
	namespace
	{
		/// The recording doubles with the headless font component started.
		class HeadlessFont : public ::testing::Test
		{
		protected:
			// Built before SetUp() runs, so the font slot is filled when init() is called, and
			// destroyed after the test body, so a test's local fonts go first.
			RenderTestEngine engine;

			void SetUp() override { component().init(); }

			[[nodiscard]] static IVelkorFont& component() { return *VELKOR_ENGINE(Font); }

			[[nodiscard]] CountingAssetMonitor& monitor() const { return engine.monitor(); }
		};
	}

	TEST_F(HeadlessFont, HandleEdgeCases)
	{
		const std::size_t base = component().getFontCount();
		EXPECT_EQ(base, 1u) << "the null font";
		// Taken after init(), so whatever startup registered with the monitor stays out of the
		// differences below.
		const int created = monitor().created;

		const Font none;
		EXPECT_TRUE(none.isEmpty());
		EXPECT_EQ(none.fontSize(), 0);
		EXPECT_EQ(none.indentSize(), 8);
		EXPECT_EQ(none.height(), 0);
		EXPECT_EQ(none.spaceWidth(), 0.0);
		EXPECT_EQ(none.method(), FontMethod::Bitmap);
		EXPECT_TRUE(none.familyName().empty());
		EXPECT_EQ(monitor().created, created) << "Font() counts nothing";

		const Font missing{ 20, U"/nowhere/at/all.ttf" };
		EXPECT_TRUE(missing.isEmpty());
		EXPECT_EQ(monitor().created, created + 1) << "a failed creation still counts";
		// An unknown method, a zero size and a negative size are each refused but counted: one for
		// the missing file plus three here gives created + 4, while the font count stays at base.
		for (const Font& refused :
			{ Font{ FontMethod(3), 20, Path(DejaVuSans) }, Font{ 0, Path(DejaVuSans) }, Font{ -4, Path(DejaVuSans) } })
		{
			EXPECT_TRUE(refused.isEmpty());
		}
		EXPECT_EQ(monitor().created, created + 4);
		EXPECT_EQ(component().getFontCount(), base);

		{
			const Font font{ 20, Path(DejaVuSans) };
			ASSERT_FALSE(font.isEmpty());
			EXPECT_EQ(component().getFontCount(), base + 1);
			EXPECT_EQ(font.height(), font.ascender() + font.descender());
			EXPECT_EQ(font.fontSize(), 20);
			EXPECT_EQ(font.familyName(), U"DejaVu Sans");
			{
				// Both handles share one ID, so the end of this scope must not release the font
				// that the outer handle still uses.
				const Font copy = font;
				EXPECT_EQ(copy.id(), font.id());
			}
			EXPECT_EQ(font.fontSize(), 20) << "usable through the other copy";
			EXPECT_EQ(&font.setIndentSize(4), &font);
			EXPECT_EQ(font.indentSize(), 4);
			EXPECT_EQ(font.setBufferThickness(5).getBufferThickness(), 0) << "bitmap fonts keep no buffer";

			LogCapture log;
			EXPECT_FALSE(font.addFallback(Font{}));
			EXPECT_TRUE(log.contains(LogSeverity::Fail, U"Font::addFallback() failed (font is empty)"));
			{
				const Font cjk{ 20, Path(CJKCollection) };
				EXPECT_TRUE(font.addFallback(cjk));
				// DejaVu Sans has no glyph for the second character, so shaping takes it from the
				// first fallback, index 1. Index 0 is the font itself.
				EXPECT_EQ(font.shapeText(U"A漢").at(1).fontIndex, 1u);
				EXPECT_EQ(component().getFontCount(), base + 2);
			}
			EXPECT_EQ(component().getFontCount(), base + 1) << "a fallback is not kept alive";
			// With the fallback released, the same text must still shape. The second character now
			// stays with index 0 although that font has no glyph for it.
			const auto shaped = font.shapeText(U"A漢");
			EXPECT_EQ(shaped.at(1).fontIndex, 0u);
			EXPECT_GT(font(U"A漢").region().w, 0.0);

			const CachedGlyph empty = font.getCachedGlyph(U"");
			EXPECT_EQ(empty.metrics, GlyphMetrics{});
			EXPECT_EQ(empty.codePoint, 0);
			EXPECT_TRUE(empty.region.texture.isEmpty());
			const Array<CachedGlyph> ab = font.getCachedGlyphs(U"ab", false);
			ASSERT_EQ(ab.size(), 2u);
			EXPECT_EQ(ab[0].codePoint, U'a');
			EXPECT_EQ(ab[1].codePoint, U'b');
			EXPECT_EQ(ab[1].metrics, component().getGlyphMetrics(font.id(), U"b"));
			EXPECT_TRUE(ab[1].region.texture.isEmpty()) << "the headless component reads no atlas";
			EXPECT_TRUE(font.hasGlyph(U'a'));
			EXPECT_FALSE(font.hasGlyph(U'漢'));
			EXPECT_TRUE(font.preload(U"hello"));
		}
		EXPECT_EQ(component().getFontCount(), base);
		EXPECT_TRUE(detail::IsTypefaceAvailable(Typeface::Mplus_Light));
		EXPECT_FALSE(detail::IsTypefaceAvailable(Typeface::Icon_MaterialDesign));
	}

	TEST_F(HeadlessFont, DrawsMeasureAndRectanglesAreFalse)
	{
		const Font font{ 20, Path(MplusLight) };
		// The tab and the newline make drawing and measuring agree on control characters as well
		// as on glyphs.
		const DrawableText text = font(U"ab\tc\nd");
		const Vec2 pos{ 12.5, 7 };
		EXPECT_EQ(text.draw(pos), text.region(pos));
		EXPECT_EQ(text.drawBase(pos), text.regionBase(pos));
		EXPECT_GT(text.region(pos).w, 0.0);
		// The answer is false although 1000 by 1000 is ample for this short text at size 20, so a
		// false from this component does not mean that the text was too long.
		EXPECT_FALSE(text.draw(RectF{ 0, 0, 1000, 1000 }));
		EXPECT_FALSE(component().fitsInRect(font.id(), text.text, text.clusters, RectF{ 0, 0, 1000, 1000 }, 20, 1));
		EXPECT_EQ(component().drawFallback(font.id(), text.clusters[0], pos, 20, TextStyle{}, ColorF{ 1 }, 1),
			component().regionFallback(font.id(), text.clusters[0], pos, 20, 1));
		EXPECT_TRUE(engine.renderer2D().texturedRects.empty());

		for (const FontMethod method : { FontMethod::Bitmap, FontMethod::SDF, FontMethod::MSDF })
		{
			for (uint8 type = 0; type <= 4; ++type)
			{
				EXPECT_TRUE(component().getFontShader(method, TextStyle::Type(type), false).isEmpty());
				EXPECT_TRUE(component().getFontShader(method, TextStyle::Type(type), true).isEmpty());
			}
		}
	}

	TEST_F(HeadlessFont, CachedGlyphMetricsFollowTheBufferTheFontAndItsRelease)
	{
		// Each query, asked twice, against the metrics the face gives right now for the font's current buffer.
		const auto expectFresh = [](const Font& font, const char32* text, const int32 buffer) {
			// The first pass may fill the cache and the second reads what it left, so a stale
			// entry shows in one and a wrongly stored entry in the other.
			for (int pass = 0; pass < 2; ++pass)
			{
				const Array<CachedGlyph> glyphs = font.getCachedGlyphs(text, false);
				ASSERT_FALSE(glyphs.empty());
				for (const CachedGlyph& glyph : glyphs)
				{
					const GlyphIndex index = glyph.metrics.glyphIndex;
					EXPECT_EQ(glyph.metrics, component().getGlyphMetricsByIndex(font.id(), index));
					EXPECT_EQ(glyph.metrics.buffer, buffer);
					EXPECT_EQ(component().getCachedGlyphByIndex(font.id(), index).metrics, glyph.metrics);
				}
				// Ties the single lookup to the batch lookup, which the loop above has already
				// tied to the lookup by index.
				EXPECT_EQ(font.getCachedGlyph(StringView{ text }.substr(0, 1)).metrics, glyphs[0].metrics);
			}
		};
		// Declared outside the block so that the ID and the metrics outlive the font and can be
		// used to query it after its release.
		FontID released = 0;
		GlyphMetrics small;
		{
			const Font font{ FontMethod::SDF, 20, Path(DejaVuSans) };
			ASSERT_FALSE(font.isEmpty());
			expectFresh(font, U"Aw", font.getBufferThickness());
			small = font.getCachedGlyph(U"A").metrics;
			// Both glyphs are cached by now for the default buffer, so this change must keep those
			// entries from being returned.
			font.setBufferThickness(6);
			expectFresh(font, U"Aw", 6);
			// Guards the test itself: had the default already been 6, the switch would prove
			// nothing.
			EXPECT_NE(small.buffer, 6);
			EXPECT_EQ(font.getCachedGlyph(U"A").metrics.buffer, 6);
			font.setBufferThickness(small.buffer);
			expectFresh(font, U"Aw", small.buffer);
			EXPECT_EQ(font.getCachedGlyph(U"A").metrics, small);

			// The same file and glyphs under a second font: entries must be kept apart by font.
			// The advance should about double, and the factor 1.5 leaves room for rounding.
			const Font large{ FontMethod::SDF, 40, Path(DejaVuSans) };
			expectFresh(large, U"Aw", large.getBufferThickness());
			EXPECT_GT(large.getCachedGlyph(U"A").metrics.xAdvance, 1.5 * small.xAdvance);
			released = font.id();
		}
		// The ID names nothing now: the null font's answer, not the glyph once kept for it.
		const Array<CachedGlyph> gone = component().getCachedGlyphs(released, U"A", false);
		// No glyphs at all, or glyphs with default metrics, are both accepted here.
		for (const CachedGlyph& glyph : gone)
		{
			EXPECT_EQ(glyph.metrics, GlyphMetrics{});
		}
		EXPECT_EQ(component().getCachedGlyphByIndex(released, small.glyphIndex).metrics, GlyphMetrics{});
	}

	TEST_F(HeadlessFont, ApplicationFontAssets)
	{
		struct Row
		{
			const char32* name;
			int32 size;
			Typeface typeface;
		};
		const Row rows[] = { { U"UIFontS", 20, Typeface::Mplus_Light }, { U"UIFontM", 35, Typeface::Mplus_Regular },
			{ U"UIFontL", 50, Typeface::Mplus_Regular }, { U"MenuLabel", 20, Typeface::Mplus_Regular },
			{ U"Information", 20, Typeface::Mplus_Light } };
		for (const Row& row : rows)
		{
			ASSERT_TRUE(FontAsset::Register(row.name, row.size, row.typeface));
		}
		for (const Row& row : rows)
		{
			const FontAsset font{ row.name };
			ASSERT_FALSE(font.isEmpty()) << String{ row.name }.toUTF8();
			EXPECT_EQ(font.fontSize(), row.size);
			EXPECT_EQ(font.familyName().substr(0, 6), U"M PLUS");
			const RectF english = font(U"Body Settings").region();
			const RectF japanese = font(U"機体設定").region();
			EXPECT_GT(english.w, 0.0);
			// Each full-width glyph advances by about one font size, so at size 20 the four should
			// measure 80, give or take 10.
			EXPECT_NEAR(japanese.w, 4 * row.size, row.size * 0.5) << "four full-width glyphs";
			EXPECT_EQ(font.shapeText(U"機体設定").at(0).fontIndex, 0u);
		}
		const FontAsset first{ U"UIFontS" }, second{ U"UIFontS" };
		EXPECT_EQ(first.id(), second.id());
		const FontID before = first.id();
		// Releasing the asset does not forget its registration: the next handle with this name
		// loads again, under a new ID.
		FontAsset::Release(U"UIFontS");
		const FontAsset again{ U"UIFontS" };
		EXPECT_FALSE(again.isEmpty());
		EXPECT_NE(again.id(), before);
		EXPECT_TRUE(FontAsset{ U"NoSuchFont" }.isEmpty());
	}

	TEST(HeadlessFontInit, EmojiAndIconLinesOnceEachWhenTheirFontsAreMissing)
	{
		// Capturing has to begin before init(), whose log lines are what this test counts.
		LogCapture log;
		RenderTestEngine engine;
		VELKOR_ENGINE(Font)->init();
		// This program embeds no emoji or icon row; a cache filled by an earlier full-set program may hold them.
		const bool emojiThere = TypefaceFileExists(Typeface::ColorEmoji);
		// The icons count as present only with all three files, since one missing file is enough
		// for the icon line to be logged.
		const bool iconsThere = TypefaceFileExists(Typeface::Icon_Awesome_Solid) &&
			TypefaceFileExists(Typeface::Icon_Awesome_Brand) && TypefaceFileExists(Typeface::Icon_MaterialDesign);
		std::size_t emoji = 0, icons = 0;
		for (const auto& line : log.lines())
		{
			const bool info = (line.severity == LogSeverity::Info);
			emoji += (info && line.text == U"CFont_Headless::init(): Failed to create default emojis") ? 1 : 0;
			icons += (info && line.text == U"CFont_Headless::init(): Failed to create default icons") ? 1 : 0;
		}
		EXPECT_EQ(emoji, emojiThere ? 0u : 1u);
		EXPECT_EQ(icons, iconsThere ? 0u : 1u);
		IVelkorFont& font = *VELKOR_ENGINE(Font);
		EXPECT_EQ(font.hasColorEmoji(U"🍣"), emojiThere);
		// Glyph index 0 means no emoji. Without the emoji font the lookup gives 0, and rendering
		// that index gives an empty image.
		EXPECT_EQ(font.getColorEmojiGlyphIndex(U"🍣") != 0, emojiThere);
		EXPECT_EQ(font.renderColorEmoji(font.getColorEmojiGlyphIndex(U"🍣")).isEmpty(), !emojiThere);
		if (!TypefaceFileExists(Typeface::Icon_Awesome_Solid) && !TypefaceFileExists(Typeface::Icon_Awesome_Brand))
		{
			EXPECT_FALSE(font.hasIconGlyph(0, 0xF015));
			EXPECT_TRUE(font.renderIcon(0, 0xF015, 32).isEmpty());
		}
	}

	TEST(FontHandle, WithoutAnEngineReportsE200)
	{
		// EXPECT_EXIT runs this in a child process, so the exit does not end the test program. The
		// child must leave with code 1 and write E200 to its error output.
		const auto construct = [] { const Font font(20, Path(DejaVuSans)); };
		EXPECT_EXIT(construct(), ::testing::ExitedWithCode(1), "E200");
	}

	TEST(FontHandle, OutlivingTheEngineCallsNothing)
	{
		// Optional lets the handle be declared outside the engine's scope, filled while the engine
		// runs and destroyed after it.
		Optional<Font> kept;
		{
			RenderTestEngine engine;
			VELKOR_ENGINE(Font)->init();
			kept.emplace(20, Path(DejaVuSans));
			ASSERT_FALSE(kept->isEmpty());
		}
		// The handle's destructor runs here with no engine left, so it must not try to release its
		// ID through the component.
		kept.reset();
		SUCCEED() << "destroyed after the engine without a call into a gone component";
	}
}
