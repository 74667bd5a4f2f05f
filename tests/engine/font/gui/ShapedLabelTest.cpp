// The labels the GUI component keeps shaped: every widget, its region function and the text box must show and
// measure the label of this call, whatever was kept before, and follow a change of the GUI font.
#include <cmath>
#include <functional>
#include "engine/core/FakeClock.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/TextBox.hpp"
#include "engine/text/Format.hpp"
#include "GuiTestSupport.hpp"

namespace vlk::test
{
	namespace
	{
		// Shapes the text with a new DrawableText on each call, so the expected widths never come
		// from the labels the GUI component keeps. The font is asked for each time too, which
		// keeps the helper right after the GUI font has been replaced.
		[[nodiscard]] double Width(const String& text)
		{
			return DrawableText{ SimpleGUI::GetFont(), text }.region().w;
		}

		/// The glyphs drawn since the frame began: their atlas parts and their left edges from the first one.
		struct Glyphs
		{
			std::vector<FloatRect> uv;

			// Measured from the first textured rectangle of the frame, not from the screen's edge,
			// so a label drawn by a widget with some padding can be compared with one drawn at (0,
			// 0).
			std::vector<float> lefts;

			// Filled by glyphsOf only. freshGlyphs leaves it empty, so don't compare textures
			// against its result.
			std::vector<TextureID> textures;

			/// The same glyphs; the first `placed` of them also at the same offsets.
			[[nodiscard]] bool sameShape(const Glyphs& other, const std::size_t placed) const
			{
				// The sizes must match before the loop, because it uses the same index in both
				// lists.
				if (uv.size() != other.uv.size())
				{
					return false;
				}
				for (std::size_t i = 0; i < uv.size(); ++i)
				{
					const FloatRect& a = uv[i];
					const FloatRect& b = other.uv[i];
					// The atlas parts must be exactly equal, since they tell which glyph was
					// drawn. The offsets get a tolerance of 0.001 because they are differences of
					// float positions that started at different places.
					if ((a.left != b.left) || (a.top != b.top) || (a.right != b.right) || (a.bottom != b.bottom) ||
						((i < placed) && (std::abs(lefts[i] - other.lefts[i]) > 1e-3f)))
					{
						return false;
					}
				}
				return true;
			}
		};

		class SimpleGUIShapedLabels : public ::testing::Test
		{
		protected:
			GuiTestEngine engine;

			// Runs the callback in a frame of its own and copies out what the renderer double
			// recorded. The result is a copy, so it stays valid while later calls begin further
			// frames, and an expected and a drawn set can be taken one after the other.
			[[nodiscard]] Glyphs glyphsOf(const std::function<void()>& draw)
			{
				engine.nextFrame();
				draw();
				Glyphs glyphs;
				for (const auto& g : engine.renderer2D().texturedRects)
				{
					glyphs.uv.push_back(g.uv);
					// front() is reached only inside the loop, so a callback that draws no glyphs,
					// as with the empty label, gives empty lists and never touches a missing
					// element.
					glyphs.lefts.push_back(g.rect.left - engine.renderer2D().texturedRects.front().rect.left);
					glyphs.textures.push_back(g.texture);
				}
				return glyphs;
			}

			/// The texts drawn one after the other by fresh DrawableTexts, as the widgets write them.
			[[nodiscard]] Glyphs freshGlyphs(const Array<String>& texts)
			{
				// Each text is drawn in its own frame, so its offsets start again at 0. For {
				// "Sound", "B" } the offset of "B" is therefore 0 here, while a widget's "B" is
				// measured from the first glyph of "Sound". That is why sameShape checks the
				// offsets of only the first `placed` glyphs.
				Glyphs all;
				for (const String& text : texts)
				{
					const Glyphs one =
						glyphsOf([&] { DrawableText{ SimpleGUI::GetFont(), text }.draw(Vec2{ 0, 0 }); });
					all.uv.insert(all.uv.end(), one.uv.begin(), one.uv.end());
					all.lefts.insert(all.lefts.end(), one.lefts.begin(), one.lefts.end());
				}
				return all;
			}
		};

		TEST_F(SimpleGUIShapedLabels, WidgetsAndRegionsFollowEveryChangeOfLabel)
		{
			const Vec2 pos{ 40, 50 };
			const String other = U"B";
			struct Widget
			{
				const char* name;
				std::function<void(const String&)> draw;
				std::function<double(const String&)> regionWidth;
				std::function<double(const String&)> expectedWidth;
				/// Radio buttons also write "B", at a place of its own.
				bool withOther;
			};
			bool checked = false;
			double value = 0.25;
			std::size_t index = 0;
			// Both items of a radio group share one width, that of the wider item, so the expected
			// width is the larger of the two. With a label narrower than "B" it is "B" that
			// decides.
			const auto radioWidth = [&](const String& label) {
				return std::max(std::ceil(Width(label) + 43.0), std::ceil(Width(other) + 43.0));
			};
			// One table row gives the drawing call, the region function and the width expected
			// from fresh shaping, so a new labelled widget is covered by adding a row. The
			// slider's region takes no label, hence its constant 200 + 120 = 320. The lambdas
			// refer to the locals above and must not outlive this test.
			const std::vector<Widget> widgets = {
				{ "button", [&](const String& l) { SimpleGUI::Button(l, pos); },
					[&](const String& l) { return SimpleGUI::ButtonRegion(l, pos).w; },
					[&](const String& l) { return std::ceil(Width(l)) + 40.0; }, false },
				{ "centred button", [&](const String& l) { SimpleGUI::ButtonCentered(l, pos); },
					[&](const String& l) { return SimpleGUI::ButtonRegion(l, pos).w; },
					[&](const String& l) { return std::ceil(Width(l)) + 40.0; }, false },
				{ "check box", [&](const String& l) { SimpleGUI::CheckBox(checked, l, pos); },
					[&](const String& l) { return SimpleGUI::CheckBoxRegion(l, pos).w; },
					[&](const String& l) { return std::ceil(Width(l) + 48.0); }, false },
				{ "headline", [&](const String& l) { SimpleGUI::Headline(l, pos); },
					[&](const String& l) { return SimpleGUI::HeadlineRegion(l, pos).w; },
					[&](const String& l) { return std::ceil(Width(l) + 20.0); }, false },
				{ "slider", [&](const String& l) { SimpleGUI::Slider(l, value, pos, 200.0, 120.0); },
					[&](const String&) { return SimpleGUI::SliderRegion(pos, 200.0, 120.0).w; },
					[&](const String&) { return 320.0; }, false },
				{ "radio buttons", [&](const String& l) { SimpleGUI::RadioButtons(index, { l, other }, pos); },
					[&](const String& l) { return SimpleGUI::RadioButtonsCenteredRegion({ l, other }, pos).w; },
					radioWidth, true },
				{ "horizontal radio buttons",
					[&](const String& l) { SimpleGUI::HorizontalRadioButtons(index, { l, other }, pos); },
					[&](const String& l) { return SimpleGUI::HorizontalRadioButtonsRegion({ l, other }, pos).w; },
					[&](const String& l) { return 2.0 * radioWidth(l); }, true },
			};
			// "Music" has as many characters as "Sound"; the empty label draws nothing.
			const Array<String> labels{ U"Sound", U"Music", U"Sound", U"音量 Volume", U"", U"Music", U"Sound" };
			for (const Widget& widget : widgets)
			{
				SCOPED_TRACE(widget.name);
				// The order of the labels matters: "Sound" comes back after others, once directly
				// after "Music" and once after a detour, so a label kept under the wrong key or
				// left over from the previous call would show up as wrong glyphs or a wrong width.
				for (const String& label : labels)
				{
					SCOPED_TRACE(label.toUTF8());
					const Array<String> texts = widget.withOther ? Array<String>{ label, other } : Array<String>{ label };
					const Glyphs expected = freshGlyphs(texts);
					const Glyphs drawn = glyphsOf([&] { widget.draw(label); });
					// The second argument is the glyph count of the label alone. For radio buttons
					// `expected` also holds the glyph of "B", whose atlas part is still compared
					// but whose offset is not.
					EXPECT_TRUE(drawn.sameShape(expected, freshGlyphs({ label }).uv.size()))
						<< drawn.uv.size() << " glyphs drawn, " << expected.uv.size() << " expected";
					EXPECT_DOUBLE_EQ(widget.regionWidth(label), widget.expectedWidth(label));
				}
			}
			// These two checks keep the loop meaningful: if the labels had equal widths or the
			// same first glyph, a stale label could pass the comparisons above.
			EXPECT_GT(Width(U"音量 Volume"), Width(U"Sound"));
			EXPECT_NE(freshGlyphs({ U"Sound" }).uv[0].left, freshGlyphs({ U"Music" }).uv[0].left);
		}

		TEST_F(SimpleGUIShapedLabels, ANewGUIFontShowsInTheNextCall)
		{
			const Vec2 pos{ 40, 50 };
			// Held by value, because init() below replaces the font and the old id and texture are
			// still needed for the comparisons afterwards.
			const Font before = SimpleGUI::GetFont();
			const Glyphs first = glyphsOf([&] { SimpleGUI::Button(U"Sound", pos); });
			ASSERT_FALSE(first.textures.empty());
			EXPECT_EQ(first.textures[0], before.getTexture().id());
			const double width = SimpleGUI::ButtonRegion(U"Sound", pos).w;

			// A second init() gives the component a new font while "Sound" has already been shaped
			// with the old one. The next assertion makes sure the ids really differ, without which
			// the rest would prove nothing.
			VELKOR_ENGINE(GUI)->init();
			const Font& after = SimpleGUI::GetFont();
			ASSERT_NE(after.id(), before.id());
			EXPECT_EQ(engine.gui().shapedLabel(U"Sound")->font, after);
			const Glyphs second = glyphsOf([&] { SimpleGUI::Button(U"Sound", pos); });
			ASSERT_EQ(second.textures.size(), first.textures.size());
			for (const TextureID texture : second.textures)
			{
				EXPECT_EQ(texture, after.getTexture().id());
				EXPECT_NE(texture, before.getTexture().id());
			}
			EXPECT_DOUBLE_EQ(SimpleGUI::ButtonRegion(U"Sound", pos).w, width) << "the same face and size";
		}

		TEST_F(SimpleGUIShapedLabels, ALabelWithFallbackGlyphsIsShapedOnEveryCall)
		{
			// U+F015 is an icon the GUI font takes from its first icon fallback.
			const String label = U"\uF015 Home";
			// The counts are compared with this starting value instead of with fixed numbers, so
			// labels already kept by the set-up do no harm.
			const std::size_t kept = engine.gui().shapedLabelCount();
			const auto shaped = engine.gui().shapedLabel(label);
			// The extra parentheses are needed: the preprocessor does not treat braces as
			// grouping, so the comma inside them would split the macro's argument.
			ASSERT_EQ(shaped->clusters, (DrawableText{ SimpleGUI::GetFont(), label }.clusters));
			ASSERT_FALSE(shaped->clusters.empty());
			EXPECT_NE(shaped->clusters[0].fontIndex, 0u);
			EXPECT_EQ(engine.gui().shapedLabelCount(), kept);
			// Compares the returned pointers, not the contents: two calls with equal text give two
			// separate results. The plain label "Home" below shows the opposite case, where the
			// count rises by one and the second call returns the same pointer.
			EXPECT_NE(engine.gui().shapedLabel(label), shaped) << "shaped again";

			const auto plain = engine.gui().shapedLabel(U"Home");
			EXPECT_EQ(engine.gui().shapedLabelCount(), kept + 1);
			EXPECT_EQ(engine.gui().shapedLabel(U"Home"), plain);

			const Glyphs drawn = glyphsOf([&] { SimpleGUI::Button(label, Vec2{ 40, 50 }); });
			ASSERT_FALSE(drawn.textures.empty());
			ASSERT_FALSE(engine.gui().getIconFonts().empty());
			EXPECT_EQ(drawn.textures[0], engine.gui().getIconFonts()[0].getTexture().id());
		}

		TEST_F(SimpleGUIShapedLabels, ManyLabelsStayBoundedAndMeasuredRight)
		{
			// The 700 different labels exceed the bound of 512, so not all of them can still be
			// kept when the second round asks for the same ones again. That round checks that
			// labels which were dropped are measured right once more.
			for (int round = 0; round < 2; ++round)
			{
				for (int i = 0; i < 700; ++i)
				{
					const String label = U"Label " + ToString(i);
					ASSERT_DOUBLE_EQ(SimpleGUI::HeadlineRegion(label, Vec2{ 0, 0 }).w, std::ceil(Width(label) + 20.0))
						<< i;
				}
				EXPECT_LE(engine.gui().shapedLabelCount(), 512u);
				EXPECT_GT(engine.gui().shapedLabelCount(), 0u);
			}
			// A long text is measured right and not kept.
			const String longText(300, U'w');
			const std::size_t count = engine.gui().shapedLabelCount();
			EXPECT_DOUBLE_EQ(SimpleGUI::HeadlineRegion(longText, Vec2{ 0, 0 }).w, std::ceil(Width(longText) + 20.0));
			EXPECT_EQ(engine.gui().shapedLabelCount(), count);
		}

		TEST_F(SimpleGUIShapedLabels, TheTextBoxDrawsTheGlyphsOfItsTextAfterEveryChange)
		{
			FakeClock clock;
			const Vec2 boxPos{ 100, 100 };
			// "fi" would join with ligatures on; the box writes without them.
			for (const String text : { U"0.70", U"0.25", U"0.70", U"fi-office", U"", U"0.70" })
			{
				SCOPED_TRACE(text.toUTF8());
				// The `false` asks for glyphs without ligatures, so "fi-office" gives one glyph
				// for each of its nine characters, as the box is expected to draw it.
				const Array<CachedGlyph> expected = SimpleGUI::GetFont().getCachedGlyphs(text, false);
				engine.nextFrame();
				TextEditState state{ text, &clock };
				SimpleGUI::TextBox(state, boxPos, 200.0);
				const auto& drawn = engine.renderer2D().texturedRects;
				const std::size_t shown = expected.size();
				// Must stop the test on a mismatch, since the loop below indexes `drawn` by the
				// position in `expected`.
				ASSERT_EQ(drawn.size(), shown);
				double pen = boxPos.x + 8.0;
				for (std::size_t i = 0; i < shown; ++i)
				{
					const GlyphMetrics& m = expected[i].metrics;
					// A glyph of zero width has no image edge to compare, but its advance is still
					// added below, or every later glyph would be expected too far left.
					if (m.width > 0)
					{
						EXPECT_NEAR(drawn[i].rect.left, pen + m.left - m.buffer, 1e-3) << i;
						EXPECT_EQ(drawn[i].uv.left, expected[i].region.uvRect.left) << i;
					}
					pen += m.xAdvance;
				}
			}
		}
	}
}
