/*
 * Checks how text is laid out, drawn and measured, mostly with bitmap fonts, by comparing logged
 * quads and returned boxes with values computed from glyph metrics. A test shapes a string into a
 * DrawableText, draws it through the fixture's engine and reads the recording renderer's textured
 * rectangles. That log grows with each draw, so a test clears it before a draw whose quads it
 * counts. Two tests stand outside the fixture: one compares the shader choice with a table, the
 * other makes shader creation fail. Text painted into an Image is checked by its pixels instead.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <set>
#include "engine/font/DrawableText.hpp"
#include "engine/render/2d/ScopedCustomShader2D.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "FontDrawSupport.hpp"
#include "FontTestSupport.hpp"

namespace vlk::test
{
	namespace
	{
		using Quad = LoggingRenderer2D::TexturedRect;

		// The engine is declared before the font, so it exists while the font loads and outlives
		// it at destruction. Swapping the two members would reverse both.
		class BitmapCache : public ::testing::Test
		{
		protected:
			FontDrawEngine engine;

			Font font{ 20, Path(MplusLight) };

			void SetUp() override
			{
				ASSERT_FALSE(font.isEmpty());
				renderer().clearLogs();
			}

			[[nodiscard]] LoggingRenderer2D& renderer() const { return engine.renderer2D(); }

			// Returns a copy of the log, so a result held by a test does not change with later
			// draws. Take two iterators or neighbouring elements from one call, not from two.
			[[nodiscard]] std::vector<Quad> quads() const { return renderer().texturedRects; }

			/// The glyph of a character as rendered: its ink box and advance.
			[[nodiscard]] GlyphBitmap glyph(const Font& f, const char32 ch) const
			{
				return f.getGlyphBitmapByIndex(f.getGlyphIndex(ch));
			}

			[[nodiscard]] double lineHeight() const { return font.height(); }

			[[nodiscard]] double tabWidth() const { return font.spaceWidth() * font.indentSize(); }
		};

		[[nodiscard]] bool Whole(const float v)
		{
			return v == std::round(v);
		}
	}

	// Runs each string through draw() and region(), which must return the same box, and checks the
	// last quad where the case gives a position. A trailing newline still adds a line to the
	// height, and an empty string still has the height of one line.
	TEST_F(BitmapCache, LayoutEdgeCases)
	{
		const GlyphBitmap a = glyph(font, U'a'), b = glyph(font, U'b');
		// The table relies on this: while "a" is narrower than one tab, the tab after it ends at
		// the first stop, so "b" starts exactly tabWidth() from the left edge.
		ASSERT_LT(a.xAdvance, tabWidth());
		const Vec2 pos{ 10, 20 };
		struct Case
		{
			const char* name;
			String text;
			RectF expected;
			std::size_t quadCount;
			/// Left edge of the last quad, or NaN to leave it unchecked.
			double lastLeft;
			double lastTop;
		};
		// NaN marks a position that is not checked. It equals nothing, itself included, so the
		// loop below has to test it with std::isnan.
		const double nan = std::nan("");
		const Case cases[] = {
			{ "empty", U"", RectF{ 10, 20, 0, lineHeight() }, 0, nan, nan },
			{ "a tab b", U"a\tb", RectF{ 10, 20, tabWidth() + b.xAdvance, lineHeight() }, 2,
				std::round(10 + tabWidth() + b.left), std::round(20 + font.ascender() - b.top) },
			{ "a newline b", U"a\nb", RectF{ 10, 20, std::max(a.xAdvance, b.xAdvance), 2 * lineHeight() }, 2,
				std::round(10.0 + b.left), std::round(20 + lineHeight() + font.ascender() - b.top) },
			{ "trailing tab", U"a\t", RectF{ 10, 20, tabWidth(), lineHeight() }, 1, nan, nan },
			{ "trailing newline", U"a\n", RectF{ 10, 20, a.xAdvance, 2 * lineHeight() }, 1, nan, nan },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.name);
			renderer().clearLogs();
			const DrawableText text = font(c.text);
			const RectF drawn = text.draw(pos);
			EXPECT_EQ(drawn, c.expected);
			EXPECT_EQ(text.region(pos), c.expected);
			ASSERT_EQ(quads().size(), c.quadCount);
			if (!std::isnan(c.lastLeft))
			{
				// The expected edges were rounded after the whole sum was formed. Rounding the pen
				// position and the glyph offset separately could differ by a pixel.
				EXPECT_EQ(quads().back().rect.left, c.lastLeft);
				EXPECT_EQ(quads().back().rect.top, c.lastTop);
			}
		}

		// From the baseline the box starts one ascender higher.
		EXPECT_EQ(
			font(U"ab").regionBase(pos), (RectF{ 10, 20.0 - font.ascender(), a.xAdvance + b.xAdvance, lineHeight() }));

		// There is one entry per character, five here. The tab's entry is what is left up to the
		// stop, so "a" and the tab together make one tabWidth(); the carriage return and the
		// newline advance 0.
		const Array<double> advances = font(U"a\tb\r\n").getXAdvances();
		EXPECT_EQ(advances, (Array<double>{ a.xAdvance, tabWidth() - a.xAdvance, b.xAdvance, 0, 0 }));
	}

	// At the font's own size the quads snap to whole pixels even from a fractional position. At
	// another size they do not.
	TEST_F(BitmapCache, WholePixelsOnlyAtTheBaseSize)
	{
		const DrawableText text = font(U"Body Settings 機体設定");
		text.draw(Vec2{ 10.3, 20.7 });
		ASSERT_FALSE(quads().empty());
		for (const Quad& q : quads())
		{
			EXPECT_TRUE(Whole(q.rect.left) && Whole(q.rect.top)) << q.rect.left << ", " << q.rect.top;
		}
		renderer().clearLogs();
		const RectF scaled = text.draw(30, Vec2{ 10.3, 20.7 });
		// Size 30 over the base size 20 is a factor of 1.5, applied to both sides of the box.
		EXPECT_NEAR(scaled.w, text.region().w * 1.5, 1e-9);
		EXPECT_NEAR(scaled.h, text.region().h * 1.5, 1e-9);
		bool fraction = false;
		for (const Quad& q : quads())
		{
			// One fractional edge is enough, because a scaled glyph may still land on a whole
			// pixel by chance.
			fraction = fraction || !Whole(q.rect.left) || !Whole(q.rect.top);
		}
		EXPECT_TRUE(fraction) << "a scaled text keeps its fractional positions";
	}

	// Draws into a rectangle. If the text does not fit, draw() returns false and the end is
	// replaced by three dots, or nothing is drawn where not even the dots or one line have room.
	TEST_F(BitmapCache, DrawInRectCutsAndFits)
	{
		const double dot = glyph(font, U'.').xAdvance;
		const double line = lineHeight();
		const DrawableText abc = font(U"abcdefghij");
		const Array<double> advances = abc.getXAdvances();
		// An area this wide, plus half a pixel, has room for five of the ten letters on a line.
		// With a height of 1.5 lines there is no second line to wrap to.
		const double firstFive = advances[0] + advances[1] + advances[2] + advances[3] + advances[4];
		struct Case
		{
			const char* name;
			String text;
			RectF area;
			bool fits;
			/// Quads of the text itself, then of dots.
			std::size_t kept;
			// kept and dots are compared in the final else branch alone. The three cases picked
			// out by name have their own checks, so their numbers here are not a full count: the
			// overflow case says 0 kept but requires at least one letter.
			std::size_t dots;
		};
		// The dots need three times their advance: an area of 2.5 advances draws nothing. A single
		// cluster wider than the area still counts as fitting, because it moves to the second line
		// and is drawn there whole.
		const Case cases[] = {
			{ "fits", U"abc", RectF{ 0, 0, 400, line }, true, 3, 0 },
			{ "overflow on the last line", U"abcdefghij", RectF{ 5, 7, firstFive + 0.5, line * 1.5 }, false, 0, 3 },
			{ "leading newline in one line", U"\nabc", RectF{ 0, 0, 400, line }, false, 0, 3 },
			{ "dots wider than the area", U"a", RectF{ 0, 0, dot * 2.5, line }, false, 0, 0 },
			{ "line taller than the area", U"a", RectF{ 0, 0, 400, line - 1 }, false, 0, 0 },
			{ "cluster wider than the area", U"漢", RectF{ 0, 0, dot * 3, line * 2 }, true, 1, 0 },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.name);
			renderer().clearLogs();
			const DrawableText text = font(c.text);
			EXPECT_EQ(text.draw(c.area), c.fits);
			// The query must give the same answer as the draw, since callers may ask before
			// drawing.
			EXPECT_EQ(engine.font().fitsInRect(font.id(), text.text, text.clusters, c.area, 20, 1.0), c.fits);
			// Converting one side to std::string compares the characters; two const char* would be
			// compared as addresses.
			if (c.name == std::string{ "overflow on the last line" })
			{
				// The kept text and three dots, all inside the area, on its one line.
				ASSERT_GE(quads().size(), 4u);
				// Three dots plus all ten letters would be 13 quads. Fewer than that proves
				// letters were dropped, and at least 4 proves one was kept.
				EXPECT_LT(quads().size(), 3 + c.text.size());
				for (const Quad& q : quads())
				{
					EXPECT_LE(q.rect.right, c.area.x + c.area.w);
					EXPECT_LT(q.rect.top, c.area.y + line);
				}
				const auto& last = renderer().texturedRects;
				// Equal texture coordinates show that the last three quads are the same glyph,
				// which is how the dots are recognised.
				EXPECT_EQ(last[last.size() - 1].uv, last[last.size() - 2].uv);
				EXPECT_EQ(last[last.size() - 2].uv, last[last.size() - 3].uv);
			}
			else if (c.name == std::string{ "leading newline in one line" })
			{
				ASSERT_EQ(quads().size(), 3u);
				for (const Quad& q : quads())
				{
					// The second line starts at area.y + line. The bound allows a dot's height and
					// one more pixel above that.
					EXPECT_GE(q.rect.top, c.area.y + line - glyph(font, U'.').height - 1) << "below the first line";
				}
			}
			else if (c.name == std::string{ "cluster wider than the area" })
			{
				ASSERT_GT(glyph(font, U'漢').xAdvance, c.area.w);
				ASSERT_EQ(quads().size(), 1u);
				// The second line's baseline lies at line + ascender, and the glyph's top edge is
				// glyph.top above it.
				EXPECT_EQ(quads()[0].rect.top, std::round(line - glyph(font, U'漢').top + font.ascender()))
					<< "it starts the second line";
			}
			else
			{
				EXPECT_EQ(quads().size(), c.kept + c.dots);
			}
		}
	}

	TEST_F(BitmapCache, FallbackGlyphsComeFromTheirOwnAtlasOnTheFirstBaseline)
	{
		Font latin{ 20, Path(DejaVuSans) };
		Font cjk{ 20, Path(CJKCollection) };
		ASSERT_TRUE(latin.addFallback(cjk));
		const DrawableText text = latin(U"A漢");
		ASSERT_EQ(text.clusters.size(), 2u);
		EXPECT_EQ(text.clusters[1].fontIndex, 1u);
		text.draw(Vec2{ 0, 0 });
		ASSERT_EQ(quads().size(), 2u);
		EXPECT_NE(quads()[0].texture, quads()[1].texture);
		EXPECT_EQ(quads()[0].texture, latin.getTexture().id());
		EXPECT_EQ(quads()[1].texture, cjk.getTexture().id());
		const GlyphBitmap a = glyph(latin, U'A'), kan = glyph(cjk, U'漢');
		// GlyphBitmap::top counts upwards from the baseline, so adding it to the quad's top edge
		// gives the baseline back. Both glyphs must yield the first font's ascender, although the
		// fallback has its own.
		EXPECT_EQ(quads()[0].rect.top + a.top, latin.ascender());
		EXPECT_EQ(quads()[1].rect.top + kan.top, latin.ascender()) << "the fallback sits on the first font's baseline";
		EXPECT_EQ(quads()[1].rect.left, std::round(a.xAdvance + kan.left));

		const double withFallback = text.region().w;
		// The text was shaped before the release, so its second cluster still points at the
		// fallback. Drawing must cope with that stale reference by skipping the cluster and its
		// advance.
		cjk.release();
		renderer().clearLogs();
		const RectF drawn = text.draw(Vec2{ 0, 0 });
		ASSERT_EQ(quads().size(), 1u) << "a released fallback draws nothing";
		EXPECT_DOUBLE_EQ(drawn.w, a.xAdvance);
		EXPECT_LT(drawn.w, withFallback);
	}

	TEST_F(BitmapCache, AGlyphThatDoesNotRenderIsKeptEmpty)
	{
		const DrawableText text = font(U"abc");
		Array<ShapedGlyph> clusters = text.clusters;
		// Valid indices end at num_glyphs() - 1, so this one cannot load. It sits between "a" and
		// "b" to show that the glyphs after it are still drawn.
		clusters.insert(clusters.begin() + 1, ShapedGlyph{ font.num_glyphs() + 5, 0, 1 });
		const RectF first =
			engine.font().draw(font.id(), text.text, clusters, Vec2{ 0, 0 }, 20, TextStyle{}, ColorF{ 1 }, 1);
		EXPECT_EQ(quads().size(), 3u);
		EXPECT_DOUBLE_EQ(first.w, text.region().w) << "it advances 0";

		// The count of texture changes is taken after the first draw. If the failed glyph were not
		// remembered, the second draw could try to pack it again and raise the count.
		const std::size_t mark = engine.textures().changes().size();
		renderer().clearLogs();
		(void)engine.font().draw(font.id(), text.text, clusters, Vec2{ 0, 0 }, 20, TextStyle{}, ColorF{ 1 }, 1);
		EXPECT_EQ(quads().size(), 3u);
		EXPECT_EQ(engine.textures().changes().size(), mark) << "nothing new was packed, so the atlas stays clean";
	}

	TEST_F(BitmapCache, AFullAtlasFailsAndKeepsWhatItHas)
	{
		// Glyphs of 300 pixels make 400 characters more than one atlas can hold, so preload() must
		// fail part of the way through.
		Font big{ 300, Path(MplusLight) };
		ASSERT_FALSE(big.isEmpty());
		String many;
		// Walks the code points upwards from U+4E00 and keeps those the font has. The loop ends
		// only when 400 are found, so the font must contain that many from there on.
		for (char32 ch = 0x4E00; many.size() < 400; ++ch)
		{
			if (big.hasGlyph(ch))
			{
				many.push_back(ch);
			}
		}
		EXPECT_FALSE(big.preload(many));
		const DrawableText last = big(String{ many.back() });
		// A glyph that cannot be packed makes the whole result an empty box at the origin. This
		// differs from an empty string, whose box stays at the requested position.
		EXPECT_EQ(last.draw(Vec2{ 5, 5 }), (RectF{ 0, 0, 0, 0 }));
		EXPECT_EQ(last.region(Vec2{ 5, 5 }), (RectF{ 0, 0, 0, 0 }));
		EXPECT_TRUE(last.getXAdvances().empty());
		renderer().clearLogs();
		// The first character was packed before the atlas filled up, so it must still draw.
		const DrawableText first = big(String{ many.front() });
		EXPECT_GT(first.draw(Vec2{ 5, 5 }).w, 0.0);
		EXPECT_EQ(quads().size(), 1u);
	}

	TEST(FontDispatch, ShaderIndexParametersAndColourAsATable)
	{
		using T = TextStyle::Type;
		using F = detail::TextParameterForm;
		struct Case
		{
			FontMethod method;
			T type;
			bool color;
			int32 index;
			F form;
		};
		// Index -1 means that no built-in shader applies, as for a custom shader or an enum value
		// out of range. Colour comes before the style: both colour rows without a custom shader
		// give index 1 and no parameters. Styled bitmap and MSDF text passes its parameters
		// unchanged, while SDF text has them adjusted.
		const Case cases[] = {
			{ FontMethod::Bitmap, T::Default, false, 0, F::None },
			{ FontMethod::Bitmap, T::Outline, false, 0, F::Unchanged },
			{ FontMethod::Bitmap, T::OutlineShadow, false, 0, F::Unchanged },
			{ FontMethod::Bitmap, T::CustomShader, false, -1, F::Unchanged },
			{ FontMethod::Bitmap, T::Shadow, true, 1, F::None },
			{ FontMethod::SDF, T::Default, false, 2, F::None },
			{ FontMethod::SDF, T::Outline, false, 3, F::Adjusted },
			{ FontMethod::SDF, T::Shadow, false, 4, F::Adjusted },
			{ FontMethod::SDF, T::OutlineShadow, false, 5, F::Adjusted },
			{ FontMethod::SDF, T::Default, true, 1, F::None },
			{ FontMethod::SDF, T::CustomShader, false, -1, F::Adjusted },
			{ FontMethod::MSDF, T::Default, false, 6, F::None },
			{ FontMethod::MSDF, T::OutlineShadow, false, 9, F::Unchanged },
			{ FontMethod::MSDF, T::CustomShader, true, -1, F::None },
			{ FontMethod(3), T::Default, false, -1, F::None },
			{ FontMethod::SDF, T(7), false, -1, F::Adjusted },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(testing::Message() << int(c.method) << " " << int(c.type) << " " << c.color);
			EXPECT_EQ(detail::FontShaderIndex(c.method, c.type, c.color), c.index);
			EXPECT_EQ(detail::TextParameterFormOf(c.method, c.type, c.color), c.form);
		}
		// Colour glyphs carry their own colours, so the tint becomes white and its alpha alone is
		// kept, here 0.5.
		EXPECT_EQ(detail::TextDrawColor(ColorF{ 1, 0, 0, 0.5 }, true), (ColorF{ 1, 1, 1, 0.5 }));
		EXPECT_EQ(detail::TextDrawColor(ColorF{ 1, 0, 0, 0.5 }, false), (ColorF{ 1, 0, 0, 0.5 }));
	}

	TEST_F(BitmapCache, DrawsWithTheChosenShaderAndRestoresTheCallersOne)
	{
		const PixelShader bitmapShader =
			engine.font().getFontShader(FontMethod::Bitmap, TextStyle::Type::Default, false);
		const PixelShader textureShader =
			engine.font().getFontShader(FontMethod::Bitmap, TextStyle::Type::Default, true);
		ASSERT_FALSE(bitmapShader.isEmpty());
		ASSERT_NE(bitmapShader.id(), textureShader.id());
		// The font shaders have consecutive ids in the order of the shader index, so the first id
		// plus 9 is the shader for MSDF text with outline and shadow.
		EXPECT_EQ(engine.font().getFontShader(FontMethod::MSDF, TextStyle::Type::OutlineShadow, false).id(),
			bitmapShader.id() + 9);
		EXPECT_TRUE(engine.font().getFontShader(FontMethod::SDF, TextStyle::Type::CustomShader, false).isEmpty());

		const PixelShader callers = engine.font().getFontShader(FontMethod::SDF, TextStyle::Type::Default, false);
		// A caller's shader is active during the whole test, so each draw has something to
		// restore, and the custom style has something to draw with.
		const ScopedCustomShader2D scope{ callers };
		const auto before = RecorderSnapshot::Of(engine.renderer2D()).sdf;
		const DrawableText text = font(U"ab");
		const TextStyle outline =
			TextStyle::OutlineShadow(0.2, ColorF{ 1, 0, 0, 1 }, Vec2{ 2, 3 }, ColorF{ 0, 0, 1, 1 });

		text.draw(Vec2{ 0, 0 }, ColorF{ 0.5, 0.25, 1, 0.75 });
		ASSERT_EQ(quads().size(), 2u);
		EXPECT_EQ(quads()[0].state.customPS, int64(bitmapShader.id()));
		EXPECT_EQ(quads()[0].state.sdf, before) << "the default style sends no parameters";
		EXPECT_EQ(quads()[0].colors[0], (Float4{ 0.5f, 0.25f, 1, 0.75f }));
		EXPECT_EQ(RecorderSnapshot::Of(engine.renderer2D()).customPS, int64(callers.id()));

		renderer().clearLogs();
		text.draw(outline, Vec2{ 0, 0 });
		ASSERT_EQ(quads().size(), 2u);
		EXPECT_EQ(quads()[0].state.customPS, int64(bitmapShader.id())) << "a bitmap font keeps its shader";
		// The width 0.2 is split around the edge value 0.5, giving the thresholds 0.5 + 0.1 and
		// 0.5 - 0.1. The shadow offset fills the last two components.
		EXPECT_EQ(quads()[0].state.sdf[0], (Float4{ 0.6f, 0.4f, 2, 3 })) << "sent unchanged";
		EXPECT_EQ(quads()[0].state.sdf[1], (Float4{ 1, 0, 0, 1 }));

		renderer().clearLogs();
		text.draw(TextStyle::CustomShader(), Vec2{ 0, 0 });
		ASSERT_EQ(quads().size(), 2u);
		EXPECT_EQ(quads()[0].state.customPS, int64(callers.id())) << "the caller's shader draws";

		Font emoji{ 109, Path(ColorEmoji) };
		ASSERT_TRUE(emoji.hasColor());
		// Holds the parameters left by the previous draws. The colour face must leave them alone
		// although the call passes an outline style.
		const auto sent = RecorderSnapshot::Of(engine.renderer2D()).sdf;
		renderer().clearLogs();
		emoji(U"🍣").draw(outline, Vec2{ 0, 0 }, ColorF{ 1, 0, 0, 0.5 });
		ASSERT_EQ(quads().size(), 1u);
		EXPECT_EQ(quads()[0].state.customPS, int64(textureShader.id()));
		EXPECT_EQ(quads()[0].colors[0], (Float4{ 1, 1, 1, 0.5f }));
		EXPECT_EQ(quads()[0].state.sdf, sent) << "a colour face sends nothing";
		EXPECT_EQ(RecorderSnapshot::Of(engine.renderer2D()).customPS, int64(callers.id()));
	}

	TEST_F(BitmapCache, DrawableTextMembers)
	{
		const DrawableText two = font(U"ab\ncd");
		// The box at the origin gives the plain width and height from which the anchored boxes
		// below are worked out.
		const RectF r = two.region();
		renderer().clearLogs();
		const RectF centred = two.drawAt(Vec2{ 100, 100 });
		EXPECT_DOUBLE_EQ(centred.x + centred.w / 2, 100);
		EXPECT_DOUBLE_EQ(centred.y + centred.h / 2, 100);
		EXPECT_DOUBLE_EQ(centred.h, 2 * lineHeight());
		EXPECT_EQ(two.regionAt(Vec2{ 100, 100 }), centred);
		EXPECT_EQ(two.regionAt(Vec2{ 100, 100 }), (RectF{ 100 - r.w / 2, 100 - r.h / 2, r.w, r.h }));

		const RectF base = two.drawBaseAt(Vec2{ 100, 50 });
		EXPECT_DOUBLE_EQ(base.x + base.w / 2, 100);
		// Two lines are drawn, but the anchor is the first baseline, so the box starts one
		// ascender above pos.y whatever the number of lines.
		EXPECT_DOUBLE_EQ(base.y, 50 - font.ascender()) << "the first baseline stays at pos.y";
		EXPECT_EQ(two.regionBaseAt(Vec2{ 100, 50 }), base);

		const RectF corner = two.draw(Arg::bottomRight{ Vec2{ 100, 50 } });
		EXPECT_DOUBLE_EQ(corner.x + corner.w, 100);
		EXPECT_DOUBLE_EQ(corner.y + corner.h, 50);
		const RectF top = two.draw(Arg::topCenter{ Vec2{ 100, 50 } });
		EXPECT_DOUBLE_EQ(top.x + top.w / 2, 100);
		EXPECT_DOUBLE_EQ(top.y, 50);
		const RectF left = two.draw(Arg::leftCenter{ Vec2{ 100, 50 } });
		EXPECT_DOUBLE_EQ(left.x, 100);
		EXPECT_DOUBLE_EQ(left.y + left.h / 2, 50);

		const RectF doubled = two.draw(40, Vec2{ 0, 0 });
		EXPECT_DOUBLE_EQ(doubled.w, 2 * r.w);
		EXPECT_DOUBLE_EQ(doubled.h, 2 * r.h);

		renderer().clearLogs();
		const DrawableText none;
		EXPECT_EQ(none.draw(Vec2{ 3, 4 }).w, 0.0);
		EXPECT_TRUE(quads().empty());
	}

	TEST_F(BitmapCache, WritingIntoAnImage)
	{
		const GlyphBitmap a = glyph(font, U'a'), b = glyph(font, U'b');
		// Returns the columns that hold ink in ascending order, so begin() is the leftmost and
		// rbegin() the rightmost. An image without ink gives an empty set, which must not be
		// dereferenced.
		const auto inkLeft = [](const Image& image) {
			std::set<int32> columns;
			for (int32 y = 0; y < image.height(); ++y)
			{
				for (int32 x = 0; x < image.width(); ++x)
				{
					if (image[y][x].r > 0)
					{
						columns.insert(x);
					}
				}
			}
			return columns;
		};
		const auto inkRows = [](const Image& image) {
			std::set<int32> rows;
			for (int32 y = 0; y < image.height(); ++y)
			{
				for (int32 x = 0; x < image.width(); ++x)
				{
					if (image[y][x].r > 0)
					{
						rows.insert(y);
					}
				}
			}
			return rows;
		};

		// The second letter of "a\tb" starts four spaces past the first's advance; "b" alone shows where its ink is.
		Image tab{ 200, 60, Color{ 0, 0, 0, 255 } }, alone{ 200, 60, Color{ 0, 0, 0, 255 } };
		font(U"a\tb").paint(tab, Vec2{ 10, 5 });
		// Painting adds four spaces after the advance of "a". Drawing instead runs to the next tab
		// stop, so the tabWidth() formula used for quads does not apply here.
		const double bPen = 10 + a.xAdvance + 4 * font.spaceWidth();
		font(U"b").paint(alone, Vec2{ bPen, 5 });
		const auto tabColumns = inkLeft(tab), aloneColumns = inkLeft(alone);
		// The right edge is compared because "a" has ink at the left of the first image and would
		// hide the start of "b".
		EXPECT_EQ(*tabColumns.rbegin(), *aloneColumns.rbegin());

		Image lines{ 200, 80, Color{ 0, 0, 0, 255 } }, second{ 200, 80, Color{ 0, 0, 0, 255 } };
		font(U"a\nb").paint(lines, Vec2{ 10, 5 });
		font(U"b").paint(second, Vec2{ 10, 5 + lineHeight() });
		EXPECT_EQ(*inkRows(lines).rbegin(), *inkRows(second).rbegin());
		// Both lines start at x = 10, so the leftmost ink belongs to whichever letter reaches
		// further left.
		EXPECT_EQ(*inkLeft(lines).begin(), std::min(*inkLeft(second).begin(), int32(std::round(10 + a.left))));

		// A glyph from a fallback font is skipped and takes no room.
		Font latin{ 20, Path(DejaVuSans) };
		Font cjk{ 20, Path(CJKCollection) };
		ASSERT_TRUE(latin.addFallback(cjk));
		Image mixed{ 200, 40, Color{ 0, 0, 0, 255 } }, plain{ 200, 40, Color{ 0, 0, 0, 255 } };
		latin(U"A漢B").paint(mixed, Vec2{ 5, 5 });
		latin(U"AB").paint(plain, Vec2{ 5, 5 });
		EXPECT_EQ(mixed, plain);

		// Overwrite writes the white glyph boxes whatever the image held; paint tints and blends.
		Image over{ 60, 40, Color{ 255, 0, 0, 255 } };
		font(U"b").overwrite(over, Vec2{ 5, 5 });
		const Point at{ int32(std::round(5 + b.left)), int32(std::round(5 + font.ascender() - b.top)) };
		// The corner of the glyph box must equal the glyph's own pixel, alpha included. Blending
		// would have let the red background through.
		EXPECT_EQ(over[at.y][at.x], b.image[0][0]);
		EXPECT_EQ(over[at.y + b.image.height() - 1][at.x], b.image[b.image.height() - 1][0]);
		Image tinted{ 60, 40, Color{ 0, 0, 0, 255 } };
		font(U"b").paint(tinted, Vec2{ 5, 5 }, Color{ 0, 255, 0, 255 });
		bool green = false;
		for (const Color& c : tinted)
		{
			// White glyph pixels tinted green on black have no red, whatever their coverage.
			EXPECT_EQ(c.r, 0);
			green = green || c.g > 200;
		}
		EXPECT_TRUE(green);
	}

	TEST(FontInit, AFontShaderThatDoesNotLoadStopsTheStart)
	{
		FontDrawEngine engine{ false };
		// The flag has to be set before init(), which is where the font shaders are created.
		engine.shaders().failCreations = true;
		try
		{
			engine.font().init();
			ADD_FAILURE() << "init went on without its shaders";
		}
		catch (const EngineError& error)
		{
			EXPECT_EQ(error.what(), U"CFont::init(): Failed to load font shaders");
		}
	}

	TEST_F(BitmapCache, OddTextAndPositionsDrawNothingOutOfRange)
	{
		// Between two ordinary letters stand a NUL, a lone surrogate, a control character and the
		// last Unicode code point. A string literal could not hold them all, so they are appended
		// one by one.
		String odd{ U"a" };
		odd.push_back(char32(0));
		odd.push_back(char32(0xD800));
		odd.push_back(char32(0x7F));
		odd.push_back(char32(0x10FFFF));
		odd.append(U"b");
		const DrawableText text = font(odd);
		const GlyphBitmap a = glyph(font, U'a'), b = glyph(font, U'b');
		const RectF drawn = text.draw(Vec2{ 0, 0 });
		// The odd characters may or may not have a visible replacement, so the width has a lower
		// bound and no exact value.
		EXPECT_GE(drawn.w, a.xAdvance + b.xAdvance);
		EXPECT_LE(quads().size(), text.clusters.size());
		for (const Quad& q : quads())
		{
			EXPECT_EQ(q.texture, font.getTexture().id());
		}

		const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
		// A NaN must come back in the result instead of being turned into a pixel position.
		// Rectangles with a NaN or negative width are refused with false.
		EXPECT_TRUE(std::isnan(text.draw(Vec2{ nan, 5 }).x));
		EXPECT_TRUE(std::isnan(text.draw(nan, Vec2{ 0, 0 }).h)) << "a NaN size gives NaN lines, drawn as nothing";
		EXPECT_TRUE(std::isinf(text.region(inf, Vec2{ 0, 0 }).h));
		EXPECT_FALSE(text.draw(RectF{ 0, 0, nan, 100 }));
		EXPECT_FALSE(text.draw(RectF{ 0, 0, -5, 100 }));
		(void)text.draw(RectF{ 0, 0, 300, inf });
		EXPECT_EQ(font.setIndentSize(0).indentSize(), 0);
		EXPECT_DOUBLE_EQ(font(U"a\tb").region().w, a.xAdvance + b.xAdvance) << "a tab of width 0 advances 0";
		font.setIndentSize(8);
	}

	TEST_F(BitmapCache, TheNullFontMeasuresAndDrawsNothing)
	{
		// The null font has size 0: its boxes are empty at any size, never NaN.
		const DrawableText none{ Font{}, String{ U"abc" } };
		const DrawableText empty;
		// One has characters but no font, the other has neither. Both must keep the requested
		// position and have an empty box, even at size 40.
		for (const DrawableText* text : { &none, &empty })
		{
			EXPECT_EQ(text->region(), (RectF{ 0, 0, 0, 0 }));
			EXPECT_EQ(text->region(40, Vec2{ 10, 20 }), (RectF{ 10, 20, 0, 0 }));
			EXPECT_EQ(text->regionBase(Vec2{ 10, 20 }), (RectF{ 10, 20, 0, 0 }));
			EXPECT_EQ(text->draw(Vec2{ 10, 20 }), (RectF{ 10, 20, 0, 0 }));
			EXPECT_EQ(text->regionAt(Vec2{ 10, 20 }), (RectF{ 10, 20, 0, 0 }));
		}
		EXPECT_TRUE(quads().empty());
	}
}
