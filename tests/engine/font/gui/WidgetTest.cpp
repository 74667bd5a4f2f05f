// The simple-GUI widgets on the recording doubles: their regions, what they draw where, and how they answer the
// mouse. Text widths are measured in the GUI font, whatever the font component made of it.
#include <cmath>
#include <limits>
#include "engine/font/DrawableText.hpp"
#include "engine/font/detail/SimpleGUIStyle.hpp"
#include "engine/input/Keyboard.hpp"
#include "GuiTestSupport.hpp"

namespace vlk::test
{
	namespace
	{
		namespace Style = detail::SimpleGUIStyle;

		// Expected widths are computed from this measurement, so the tests need no fixed numbers
		// that hold only for one font rendering.
		[[nodiscard]] double TextWidth(const String& text)
		{
			return DrawableText{ SimpleGUI::GetFont(), text }.region().w;
		}

		// The expected rectangles come from sums and divisions of doubles, so tiny rounding
		// differences are accepted; a real offset of even a fraction of a pixel is not.
		[[nodiscard]] bool SameRect(const RectF& a, const RectF& b)
		{
			return (std::abs(a.x - b.x) < 1e-9) && (std::abs(a.y - b.y) < 1e-9) && (std::abs(a.w - b.w) < 1e-9) &&
				(std::abs(a.h - b.h) < 1e-9);
		}

		// All tests work on a recording: the widget is called once in a new frame, then colorAt,
		// the textured rectangles and the cursor requests tell what it drew and asked for. Input
		// has to be set after nextFrame() and before the widget call.
		class SimpleGUIWidgets : public ::testing::Test
		{
		protected:
			GuiTestEngine engine;

			/// Draws the check box at (100, 100) with the label "Sound" once, the cursor at `at`.
			bool checkBoxFrame(bool& checked, const Vec2& at, const bool press, const bool enabled = true)
			{
				engine.nextFrame();
				engine.moveTo(at);
				if (press)
				{
					engine.pressLeft();
				}
				// Passes no width, so the region follows the label. `checked` is the caller's
				// variable and keeps a toggle for the following frames.
				return SimpleGUI::CheckBox(checked, U"Sound", Vec2{ 100, 100 }, none, enabled);
			}
		};

		TEST_F(SimpleGUIWidgets, CheckBoxTogglesOnlyOnItsBox)
		{
			// The box is (108, 106, 24, 24); the label starts at x = 140.
			struct Case
			{
				const char* what;
				Vec2 cursor;
				bool press;
				bool enabled;
				bool onClient;
				bool toggles;
			};
			// The left and top edges belong to the box and the right edge does not: (108, 106)
			// toggles, while x = 108 + 24 = 132 is already outside.
			const Case cases[] = {
				{ "click on the box", { 120, 118 }, true, true, true, true },
				{ "click on the box's top-left pixel", { 108, 106 }, true, true, true, true },
				{ "just right of the box", { 132, 118 }, true, true, true, false },
				{ "click on the label", { 150, 118 }, true, true, true, false },
				{ "hover without a click", { 120, 118 }, false, true, true, false },
				{ "disabled", { 120, 118 }, true, false, true, false },
				{ "cursor off the client area", { 120, 118 }, true, true, false, false },
			};
			for (const Case& c : cases)
			{
				SCOPED_TRACE(c.what);
				// Both start values are tried, so a box that can only be set, or only be cleared,
				// fails.
				for (const bool start : { false, true })
				{
					bool checked = start;
					engine.nextFrame();
					engine.moveTo(c.cursor);
					if (!c.onClient)
					{
						// Only the client position leaves the window area; the position from
						// moveTo stays on the box, so this case depends on the client test alone.
						engine.cursor().client = Point{ -5, 40 };
					}
					if (c.press)
					{
						engine.pressLeft();
					}
					const bool changed = SimpleGUI::CheckBox(checked, U"Sound", Vec2{ 100, 100 }, none, c.enabled);
					EXPECT_EQ(changed, c.toggles);
					EXPECT_EQ(checked, c.toggles ? !start : start);
				}
			}
		}

		TEST_F(SimpleGUIWidgets, CheckBoxHandCursorOnlyOverTheEnabledBox)
		{
			bool checked = false;
			checkBoxFrame(checked, Vec2{ 120, 118 }, false);
			// Comparing the whole list also checks that the style is requested exactly once in the
			// frame.
			EXPECT_EQ(engine.cursor().requests, std::vector<CursorStyle>{ CursorStyle::Hand });
			checkBoxFrame(checked, Vec2{ 150, 118 }, false);
			EXPECT_TRUE(engine.cursor().requests.empty());
			checkBoxFrame(checked, Vec2{ 120, 118 }, false, false);
			EXPECT_TRUE(engine.cursor().requests.empty());
		}

		TEST_F(SimpleGUIWidgets, CheckBoxColours)
		{
			const Vec2 boxCenter{ 120, 118 };
			// This point lies 3 pixels inside the box's left edge, clear of the rim and of the
			// check mark, so it shows the pure fill colour. The rim is sampled half a pixel inside
			// the edge.
			const Vec2 innerPoint{ 111, 118 };
			const Vec2 outerRim{ 108.5, 118 };
			bool checked = false;
			checkBoxFrame(checked, Vec2{ 400, 400 }, false);
			EXPECT_TRUE(SameColor(engine.colorAt(innerPoint), Style::UncheckedInner));
			EXPECT_TRUE(SameColor(engine.colorAt(outerRim), Style::UncheckedOuter));
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 101, 101 }), Style::Background));
			// The cursor at (128, 126) is still within the box but away from the sampled point, so
			// the hover colour has to cover the whole inner area.
			checkBoxFrame(checked, boxCenter + Vec2{ 8, 8 }, false);
			EXPECT_TRUE(SameColor(engine.colorAt(innerPoint), Style::MouseOver));
			checkBoxFrame(checked, Vec2{ 400, 400 }, false, false);
			EXPECT_TRUE(SameColor(engine.colorAt(innerPoint), Style::UncheckedInnerDisabled));
			EXPECT_TRUE(SameColor(engine.colorAt(outerRim), Style::UncheckedOuterDisabled));

			checked = true;
			checkBoxFrame(checked, Vec2{ 400, 400 }, false);
			EXPECT_TRUE(SameColor(engine.colorAt(innerPoint), Style::Checked));
			// The check mark: inside its second quad, near (c.x + 5, c.y - 6).
			EXPECT_TRUE(SameColor(engine.colorAt(boxCenter + Vec2{ 5.5, -6.0 }), Style::CheckMark));
			checkBoxFrame(checked, innerPoint, false);
			EXPECT_TRUE(SameColor(engine.colorAt(innerPoint), Style::CheckedHovered));
			// The cursor stays on the box here, which shows that the disabled colour wins over the
			// hover colour.
			checkBoxFrame(checked, innerPoint, false, false);
			EXPECT_TRUE(SameColor(engine.colorAt(innerPoint), Style::CheckedDisabled));
		}

		TEST_F(SimpleGUIWidgets, CheckBoxLabelPlacementAndColour)
		{
			bool checked = false;
			checkBoxFrame(checked, Vec2{ 400, 400 }, false);
			const auto& glyphs = engine.renderer2D().texturedRects;
			ASSERT_FALSE(glyphs.empty());
			const DrawableText label{ SimpleGUI::GetFont(), U"Sound" };
			// The label begins 40 pixels right of the widget's left edge, at x = 140, and is
			// centred on the row's middle, y = 100 + 18 = 118, less one pixel.
			const RectF expected = label.region(Vec2{ 140, 118 - SimpleGUI::GetFont().height() / 2.0 - 1.0 });
			// A start value larger than any glyph position, so the first glyph always replaces it.
			double left = 1e9;
			for (const auto& g : glyphs)
			{
				left = std::min(left, double(g.rect.left));
				EXPECT_NEAR(g.colors[0].x, Style::Label.r, 1e-6);
			}
			// A glyph's image need not begin exactly at the pen position, so the leftmost edge may
			// lie up to 1 pixel before the label's start or just under 4 behind it.
			EXPECT_GE(left, expected.x - 1.0);
			EXPECT_LT(left, expected.x + 4.0);
			checkBoxFrame(checked, Vec2{ 400, 400 }, false, false);
			ASSERT_FALSE(engine.renderer2D().texturedRects.empty());
			EXPECT_NEAR(engine.renderer2D().texturedRects.front().colors[0].x, Style::LabelDisabled.r, 1e-6);
		}

		TEST_F(SimpleGUIWidgets, Regions)
		{
			const String label = U"Speed 機体";
			const double tw = TextWidth(label);
			ASSERT_GT(tw, 0.0);
			const Array<String> options{ U"One", U"Three 三" };
			// All items of a radio group are as wide as the widest one needs, so the larger text
			// width counts and the 43 pixels are added once before rounding up.
			const double iw = std::ceil(std::max(TextWidth(options[0]), TextWidth(options[1])) + 43.0);
			// The half pixel in x shows that the regions pass the position through and round only
			// the width.
			const Vec2 pos{ 10.5, 20 };
			struct Row
			{
				const char* what;
				RectF actual;
				RectF expected;
			};
			// A given width is used as it is, even one of 5 that is narrower than the text.
			// Without one the rounding differs: the button rounds the text up before adding 40,
			// the others round the sum. The radio block of two options is 36 + 40 = 76 high, so
			// its top lies 38 above the centre. Slider widths below 40 act as 40 and negative
			// label widths as 0, so (-30, -10) gives 40.
			const Row rows[] = {
				{ "headline", SimpleGUI::HeadlineRegion(label, pos), { 10.5, 20, std::ceil(tw + 20), 40 } },
				{ "headline, width", SimpleGUI::HeadlineRegion(label, pos, 33.0), { 10.5, 20, 33, 40 } },
				{ "button", SimpleGUI::ButtonRegion(label, pos), { 10.5, 20, std::ceil(tw) + 40, 36 } },
				{ "button, width below the text", SimpleGUI::ButtonRegion(label, pos, 5.0), { 10.5, 20, 5, 36 } },
				{ "check box", SimpleGUI::CheckBoxRegion(label, pos), { 10.5, 20, std::ceil(tw + 48), 36 } },
				{ "check box, width", SimpleGUI::CheckBoxRegion(label, pos, 300.0), { 10.5, 20, 300, 36 } },
				{ "horizontal radio", SimpleGUI::HorizontalRadioButtonsRegion(options, pos), { 10.5, 20, 2 * iw, 36 } },
				{ "horizontal radio, width", SimpleGUI::HorizontalRadioButtonsRegion(options, pos, 70.0),
					{ 10.5, 20, 140, 36 } },
				{ "horizontal radio, no options", SimpleGUI::HorizontalRadioButtonsRegion({}, pos),
					{ 10.5, 20, 0, 36 } },
				{ "radio block", SimpleGUI::RadioButtonsCenteredRegion(options, Vec2{ 100, 100 }),
					{ 100 - iw / 2, 100 - 38, iw, 76 } },
				{ "radio block, no options", SimpleGUI::RadioButtonsCenteredRegion({}, Vec2{ 100, 100 }),
					{ 100, 100, 0, 0 } },
				{ "slider", SimpleGUI::SliderRegion(pos, 80, 200), { 10.5, 20, 280, 36 } },
				{ "slider, narrow", SimpleGUI::SliderRegion(pos, 80, 10), { 10.5, 20, 120, 36 } },
				{ "slider, negative widths", SimpleGUI::SliderRegion(pos, -30, -10), { 10.5, 20, 40, 36 } },
			};
			for (const Row& row : rows)
			{
				EXPECT_TRUE(SameRect(row.actual, row.expected))
					<< row.what << ": (" << row.actual.x << ", " << row.actual.y << ", " << row.actual.w << ", "
					<< row.actual.h << ")";
			}
		}

		TEST_F(SimpleGUIWidgets, InitMakesTheGUIFontAndIconFallbacks)
		{
			const Font& font = SimpleGUI::GetFont();
			ASSERT_FALSE(font.isEmpty());
			EXPECT_EQ(font, engine.gui().getFont());
			EXPECT_EQ(font.familyName(), U"Noto Sans CJK JP");
			EXPECT_EQ(font.fontSize(), 20);
			// MSDF where the font component serves it, else a bitmap font of the same face and size.
			const bool msdf = !Font{ FontMethod::MSDF, 20, Typeface::CJK_Regular_JP }.isEmpty();
			EXPECT_EQ(font.method(), msdf ? FontMethod::MSDF : FontMethod::Bitmap);

			const Array<Font>& icons = engine.gui().getIconFonts();
			// The order matters, not just the count: other checks take index 0 for the Font
			// Awesome font.
			ASSERT_EQ(icons.size(), 2u);
			EXPECT_TRUE(icons[0].familyName().includes(U"FontAwesome")) << icons[0].familyName().toUTF8();
			EXPECT_TRUE(icons[1].familyName().includes(U"Material Design")) << icons[1].familyName().toUTF8();

			// A Font Awesome code point in a label comes from the Font Awesome font's atlas.
			engine.nextFrame();
			SimpleGUI::Button(U"\uF015", Vec2{ 10, 10 });
			const auto& glyphs = engine.renderer2D().texturedRects;
			// The label is a single icon, so exactly one textured rectangle is expected, and its
			// texture tells which font's atlas supplied it.
			ASSERT_EQ(glyphs.size(), 1u);
			EXPECT_EQ(glyphs[0].texture, icons[0].getTexture().id());
			EXPECT_NE(glyphs[0].texture, font.getTexture().id());
		}

		TEST_F(SimpleGUIWidgets, ButtonIsTrueOnlyInThePressFrame)
		{
			// The button at (100, 100) of width 120: region (100, 100, 120, 36).
			const auto frame = [this](const Vec2& at, const bool down, const bool held, const bool enabled = true,
								   const bool onClient = true) {
				// `down` wins over `held`, so a call with both set is the frame of the press, and
				// one with only `held` is a later frame of the same hold. Only the first kind may
				// return true.
				engine.nextFrame();
				engine.moveTo(at);
				if (!onClient)
				{
					engine.cursor().client = Point{ 800, 0 };
				}
				if (down)
				{
					engine.pressLeft();
				}
				else if (held)
				{
					engine.holdLeft();
				}
				return SimpleGUI::Button(U"OK", Vec2{ 100, 100 }, 120.0, enabled);
			};
			const Vec2 inside{ 160, 118 };
			// The frame's one-pixel band along the left edge.
			const Vec2 frameBand{ 100.5, 118 };
			EXPECT_FALSE(frame(inside, false, false));
			EXPECT_TRUE(SameColor(engine.colorAt(frameBand), Style::ButtonFrame));
			EXPECT_TRUE(SameColor(engine.colorAt(inside), Style::MouseOver));
			EXPECT_EQ(engine.cursor().requests, std::vector<CursorStyle>{ CursorStyle::Hand });
			EXPECT_TRUE(frame(inside, true, true));
			EXPECT_TRUE(SameColor(engine.colorAt(frameBand), Style::MouseOver)) << "no frame in the press frame";
			EXPECT_FALSE(frame(inside, false, true)) << "held";
			EXPECT_TRUE(SameColor(engine.colorAt(frameBand), Style::ButtonFrame));
			// The left edge at 100 belongs to the button, so 99 is outside; on the right, 100 +
			// 120 = 220 is already outside too. The mouse is then not over the button, which
			// brings back the plain fill.
			EXPECT_FALSE(frame(Vec2{ 99, 118 }, true, true)) << "left of the region";
			EXPECT_TRUE(SameColor(engine.colorAt(inside), Style::ButtonFill));
			EXPECT_FALSE(frame(Vec2{ 220, 118 }, true, true)) << "the right edge is outside";
			EXPECT_FALSE(frame(inside, true, true, true, false)) << "off the client area";
			EXPECT_EQ(engine.cursor().requests, std::vector<CursorStyle>{ CursorStyle::Hand })
				<< "the hand needs no client-area test";
			EXPECT_FALSE(frame(inside, true, true, false)) << "disabled";
			EXPECT_TRUE(engine.cursor().requests.empty());
			EXPECT_TRUE(SameColor(engine.colorAt(inside), Style::ButtonFillDisabled));
			// The press is ignored on a disabled button, so its frame stays, unlike in the press
			// frame of an enabled one.
			EXPECT_TRUE(SameColor(engine.colorAt(frameBand), Style::ButtonFrame));
		}

		TEST_F(SimpleGUIWidgets, TopLeftFormsCentreTheirWidget)
		{
			// Each top-left form draws what its centred form draws at the computed centre.
			const String label = U"Label 機";
			const double tw = TextWidth(label);
			// Collects copies of the rectangles, so the results of two calls can be compared
			// although each call begins a new frame.
			const auto firstGlyphs = [this](const auto& draw) {
				engine.nextFrame();
				draw();
				std::vector<FloatRect> rects;
				for (const auto& g : engine.renderer2D().texturedRects)
				{
					rects.push_back(g.rect);
				}
				return rects;
			};
			const auto same = [](const std::vector<FloatRect>& a, const std::vector<FloatRect>& b) {
				// Two empty lists count as different. Otherwise a pair of widgets that both draw
				// no label would pass as equal.
				if (a.empty() || (a.size() != b.size()))
				{
					return false;
				}
				for (std::size_t i = 0; i < a.size(); ++i)
				{
					if ((a[i].left != b[i].left) || (a[i].top != b[i].top))
					{
						return false;
					}
				}
				return true;
			};
			const Vec2 pos{ 50, 60 };
			EXPECT_TRUE(same(firstGlyphs([&] { SimpleGUI::Button(label, pos); }), firstGlyphs([&] {
				// Each centre is the position plus half the region's size. For the button that is
				// half of ceil(tw) + 40 across and 36 / 2 = 18 down.
				SimpleGUI::ButtonCentered(label, pos + Vec2{ (std::ceil(tw) + 40) / 2, 18 });
			})));
			bool b = false;
			EXPECT_TRUE(same(firstGlyphs([&] { SimpleGUI::CheckBox(b, label, pos); }), firstGlyphs([&] {
				SimpleGUI::CheckBoxCentered(b, label, pos + Vec2{ std::ceil(tw + 48) / 2, 18 });
			})));
			double v = 0.5;
			EXPECT_TRUE(same(firstGlyphs([&] { SimpleGUI::Slider(label, v, pos, 70, 150); }), firstGlyphs([&] {
				// The region is 70 + 150 = 220 wide, so its centre lies 110 to the right. The
				// short form used on the left has no range arguments and must behave like the
				// explicit 0 to 1 here.
				SimpleGUI::SliderCentered(label, v, 0, 1, pos + Vec2{ 110, 18 }, 70, 150);
			})));
			std::size_t index = 0;
			const Array<String> options{ label, U"B" };
			// Only the long label enters, because it is wider than "B" and so sets the width of
			// both items. The two stacked items are 76 high, which gives the 38 below; side by
			// side they are 2 * iw wide, which gives iw.
			const double iw = std::ceil(tw + 43);
			EXPECT_TRUE(same(firstGlyphs([&] { SimpleGUI::RadioButtons(index, options, pos); }), firstGlyphs([&] {
				SimpleGUI::RadioButtonsCentered(index, options, pos + Vec2{ iw / 2, 38 });
			})));
			EXPECT_TRUE(
				same(firstGlyphs([&] { SimpleGUI::HorizontalRadioButtons(index, options, pos); }), firstGlyphs([&] {
					SimpleGUI::HorizontalRadioButtonsCentered(index, options, pos + Vec2{ iw, 18 });
				})));

			// Labels sit at centre.y - fontHeight / 2 - 1: the glyph boxes of the label as DrawableText draws it.
			engine.nextFrame();
			SimpleGUI::Headline(label, pos);
			// A copy is needed here, because the next frame records the reference drawing in the
			// same list.
			const auto headline = engine.renderer2D().texturedRects;
			engine.nextFrame();
			DrawableText{ SimpleGUI::GetFont(), label }.draw(
				Vec2{ pos.x + 10, pos.y + 20 - SimpleGUI::GetFont().height() / 2.0 - 1 });
			const auto reference = engine.renderer2D().texturedRects;
			ASSERT_EQ(headline.size(), reference.size());
			for (std::size_t i = 0; i < headline.size(); ++i)
			{
				// Left edges may differ by up to half a pixel, which leaves room for a headline
				// that centres its text on whole pixels. The top edges must agree as floats.
				EXPECT_NEAR(headline[i].rect.left, reference[i].rect.left, 0.5 + 1e-6);
				EXPECT_FLOAT_EQ(headline[i].rect.top, reference[i].rect.top);
			}
		}

		TEST_F(SimpleGUIWidgets, HeadlineHasNoFrameAndNoInput)
		{
			engine.nextFrame();
			// The mouse lies on the headline and is pressed, so a missing hand request shows that
			// the widget ignores input even then.
			engine.moveTo(Vec2{ 20, 20 });
			engine.pressLeft();
			SimpleGUI::Headline(U"Title", Vec2{ 10, 10 }, 200.0);
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 10.5, 30 }), Style::Background)) << "no frame at the edge";
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 209.5, 49.5 }), Style::Background));
			// The region ends at x = 10 + 200 = 210, so half a pixel further nothing may be
			// painted. The check above it, at (209.5, 49.5), covers the last pixel inside.
			EXPECT_FALSE(engine.colorAt(Vec2{ 210.5, 30 }).has_value());
			EXPECT_TRUE(engine.cursor().requests.empty());
			ASSERT_FALSE(engine.renderer2D().texturedRects.empty());
			EXPECT_NEAR(engine.renderer2D().texturedRects[0].colors[0].x, Style::Label.r, 1e-6);
			engine.nextFrame();
			SimpleGUI::Headline(U"Title", Vec2{ 10, 10 }, 200.0, false);
			EXPECT_NEAR(engine.renderer2D().texturedRects[0].colors[0].x, Style::LabelDisabled.r, 1e-6);
		}

		TEST_F(SimpleGUIWidgets, RadioButtons)
		{
			// Three options, item width 100, at (100, 100): circles at (117.5, 118), (117.5, 158), (117.5, 198).
			const Array<String> options{ U"A", U"B", U"C" };
			struct Case
			{
				const char* what;
				std::size_t start;
				Vec2 at;
				bool press;
				bool enabled;
				bool onClient;
				std::size_t after;
				bool changed;
			};
			// The hit square reaches 9.5 pixels from the circle's centre: for the third circle, at
			// (117.5, 198), it starts at (108, 188.5), which still counts, and ends before x =
			// 127. Clicking the selected button reports no change. An index of 7 matches none of
			// the three options, so a click simply replaces it.
			const Case cases[] = {
				{ "click the second", 0, { 117.5, 158 }, true, true, true, 1, true },
				{ "the hit square's corner", 0, { 108, 188.5 }, true, true, true, 2, true },
				{ "just outside the hit square", 0, { 127, 198 }, true, true, true, 0, false },
				{ "click the selected one", 1, { 117.5, 158 }, true, true, true, 1, false },
				{ "click a label", 0, { 150, 158 }, true, true, true, 0, false },
				{ "hover", 0, { 117.5, 158 }, false, true, true, 0, false },
				{ "disabled", 0, { 117.5, 158 }, true, false, true, 0, false },
				{ "off the client area", 0, { 117.5, 158 }, true, true, false, 0, false },
				{ "an index outside the options", 7, { 117.5, 198 }, true, true, true, 2, true },
			};
			for (const Case& c : cases)
			{
				SCOPED_TRACE(c.what);
				std::size_t index = c.start;
				engine.nextFrame();
				engine.moveTo(c.at);
				if (!c.onClient)
				{
					engine.cursor().client = Point{ 0, 600 };
				}
				if (c.press)
				{
					engine.pressLeft();
				}
				EXPECT_EQ(SimpleGUI::RadioButtons(index, options, Vec2{ 100, 100 }, 100.0, c.enabled), c.changed);
				EXPECT_EQ(index, c.after);
				// A point left of x = 127 is enough as a test, because every such case lies in
				// some button's hit square vertically. No click is needed for the hand, and the
				// already selected button gets it too. Unlike the push button, the radio buttons
				// ask for it only within the client area.
				const bool hand = c.enabled && c.onClient && (c.at.x < 127);
				EXPECT_EQ(engine.cursor().requests.size(), hand ? 1u : 0u);
			}

			// The selected item shows its dot; an index outside the options shows none.
			for (const std::size_t selected : { std::size_t{ 1 }, std::size_t{ 5 } })
			{
				std::size_t index = selected;
				engine.nextFrame();
				SimpleGUI::RadioButtons(index, options, Vec2{ 100, 100 }, 100.0);
				for (std::size_t i = 0; i < 3; ++i)
				{
					// The circles are 40 pixels apart, at y = 118, 158 and 198.
					const Vec2 c{ 117.5, 118 + 40.0 * i };
					if (i == selected)
					{
						EXPECT_TRUE(SameColor(engine.colorAt(c), Style::RadioSelected));
					}
					else
					{
						EXPECT_TRUE(SameColor(engine.colorAt(c), Style::Background)) << i;
						// Nine pixels right of the centre lies the ring, so an empty middle is not
						// mistaken for a button that was not drawn at all.
						EXPECT_TRUE(SameColor(engine.colorAt(c + Vec2{ 9, 0 }), Style::RadioUnselected)) << i;
					}
				}
			}
		}

		TEST_F(SimpleGUIWidgets, HorizontalRadioButtonsAndEmptyOptionLists)
		{
			const Array<String> options{ U"A", U"B", U"C" };
			std::size_t index = 0;
			engine.nextFrame();
			// The third item begins at 100 + 2 * 80 = 260, and its circle's centre is 17.5
			// further, at x = 277.5.
			engine.moveTo(Vec2{ 100 + 2 * 80 + 17.5, 118 });
			engine.pressLeft();
			EXPECT_TRUE(SimpleGUI::HorizontalRadioButtons(index, options, Vec2{ 100, 100 }, 80.0));
			EXPECT_EQ(index, 2u);

			// An empty list draws only its empty region and changes nothing.
			for (const bool horizontal : { false, true })
			{
				// This local hides the engine's `none` inside the loop, so an empty Optional
				// cannot be passed by that name here.
				std::size_t none = 0;
				engine.nextFrame();
				engine.moveTo(Vec2{ 100, 100 });
				engine.pressLeft();
				const bool changed = horizontal ? SimpleGUI::HorizontalRadioButtons(none, {}, Vec2{ 100, 100 })
												: SimpleGUI::RadioButtons(none, {}, Vec2{ 100, 100 });
				EXPECT_FALSE(changed);
				EXPECT_EQ(none, 0u);
				// Labels, circles and background are checked separately, because each is recorded
				// or looked up in its own way.
				EXPECT_TRUE(engine.renderer2D().texturedRects.empty());
				EXPECT_TRUE(engine.renderer2D().circleFrames.empty());
				EXPECT_FALSE(engine.colorAt(Vec2{ 100, 100 }).has_value());
			}
		}

		TEST_F(SimpleGUIWidgets, SliderValues)
		{
			// Label width 80, slider width 200 at (100, 100): track from 188 to 372, the handle's centre runs from
			// x0 = 196 over 168 pixels; the grab strip is (184, 103, 192, 30).
			const double nan = std::numeric_limits<double>::quiet_NaN();
			struct Case
			{
				const char* what;
				double value;
				double min;
				double max;
				double sliderWidth;
				double labelWidth;
				Optional<Vec2> press;
				bool held;
				bool enabled;
				double after;
				bool changed;
			};
			// A press at x gives min + (max - min) * (x - 196) / 168, with the fraction held
			// within 0 and 1: 280 gives 84 / 168 = 0.5 and so 5, while 186 lies left of the
			// track's usable part and gives 0. NaN goes to the smaller bound, which is 0 even in
			// the range from 10 to 0. The strip ends before y = 103 + 30 = 133. In the narrow case
			// (120 - 116) / 8 gives 0.5.
			const Case cases[] = {
				{ "inside the range, no input", 2.5, 0, 10, 200, 80, none, false, true, 2.5, false },
				{ "above the range is clamped", 12, 0, 10, 200, 80, none, false, true, 10, true },
				{ "below the range, disabled, is clamped", -1, 0, 10, 200, 80, none, false, false, 0, true },
				{ "NaN goes to the low end", nan, 0, 10, 200, 80, none, false, true, 0, true },
				{ "NaN in a reversed range", nan, 10, 0, 200, 80, none, false, true, 0, true },
				{ "press on the strip jumps there", 2.5, 0, 10, 200, 80, Vec2{ 300, 118 }, false, true,
					10.0 * (300 - 196) / 168, true },
				{ "press left of the usable part", 2.5, 0, 10, 200, 80, Vec2{ 186, 118 }, false, true, 0, true },
				{ "held drag", 2.5, 0, 10, 200, 80, Vec2{ 280, 104 }, true, true, 5, true },
				{ "below the strip", 2.5, 0, 10, 200, 80, Vec2{ 280, 133 }, true, true, 2.5, false },
				{ "disabled ignores the press", 2.5, 0, 10, 200, 80, Vec2{ 300, 118 }, false, false, 2.5, false },
				{ "reversed range: the left end is min", 5, 10, 0, 200, 80, Vec2{ 196, 118 }, false, true, 10, true },
				{ "reversed range: the right end is max", 5, 10, 0, 200, 80, Vec2{ 364, 118 }, false, true, 0, true },
				{ "min = max", 3, 4, 4, 200, 80, Vec2{ 300, 118 }, true, true, 4, true },
				// TextWidth 10 acts as 40 and a negative label width as 0: track 108..132, x0 116, usable 8.
				{ "narrow slider", 0, 0, 1, 10, -30, Vec2{ 120, 118 }, false, true, 0.5, true },
			};
			for (const Case& c : cases)
			{
				SCOPED_TRACE(c.what);
				engine.nextFrame();
				// Cases without a press park the mouse far away, so a change in them can only come
				// from clamping.
				engine.moveTo(c.press.value_or(Vec2{ 700, 500 }));
				if (c.press)
				{
					// The held case has no press in its own frame, so dragging must work from the
					// held button alone.
					c.held ? engine.holdLeft() : engine.pressLeft();
				}
				double value = c.value;
				// The return value reports whether `value` differs afterwards, so clamping counts
				// as a change too, even when the slider is disabled.
				EXPECT_EQ(SimpleGUI::Slider(
							  U"Speed", value, c.min, c.max, Vec2{ 100, 100 }, c.labelWidth, c.sliderWidth, c.enabled),
					c.changed);
				EXPECT_DOUBLE_EQ(value, c.after);
			}
			// Off the client area nothing is dragged.
			engine.nextFrame();
			engine.moveTo(Vec2{ 300, 118 });
			engine.cursor().client = Point{ -3, 3 };
			engine.pressLeft();
			double value = 2.5;
			EXPECT_FALSE(SimpleGUI::Slider(U"Speed", value, 0, 10, Vec2{ 100, 100 }, 80, 200));
			// Here the hand does depend on the client area, in contrast to the push button.
			EXPECT_TRUE(engine.cursor().requests.empty());
		}

		TEST_F(SimpleGUIWidgets, SliderShapesAndHandCursor)
		{
			// v = 2.5 of 0..10: t = 0.25, the handle at 188 + 42 = 230 .. 246.
			double value = 2.5;
			engine.nextFrame();
			engine.moveTo(Vec2{ 700, 500 });
			SimpleGUI::Slider(U"Speed", value, 0, 10, Vec2{ 100, 100 }, 80, 200);
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 300, 118 }), Style::Track));
			// The fill lies left of the handle and the track's own colour right of it, so x = 200
			// and x = 300 are on opposite sides of the handle's 230 to 246.
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 200, 118 }), Style::Fill));
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 238, 118 }), Style::HandleFill));
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 230.5, 118 }), Style::HandleFrame)) << "frame inside the handle";
			EXPECT_FALSE(SameColor(engine.colorAt(Vec2{ 229.5, 118 }), Style::HandleFrame));
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 300, 104 }), Style::Background));
			EXPECT_TRUE(engine.cursor().requests.empty());

			// Hovering the handle, then the strip.
			engine.nextFrame();
			// The mouse is on the handle but above the sampled point, so the hover colour is
			// expected across the handle and not just under the cursor.
			engine.moveTo(Vec2{ 238, 108 });
			SimpleGUI::Slider(U"Speed", value, 0, 10, Vec2{ 100, 100 }, 80, 200);
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 238, 118 }), Style::MouseOver));
			EXPECT_EQ(engine.cursor().requests, std::vector<CursorStyle>{ CursorStyle::Hand });
			engine.nextFrame();
			// Within the strip, which ends at y = 133, but far right of the handle: the hand
			// appears although the handle is not hovered. Four pixels lower, at 134, it must be
			// gone.
			engine.moveTo(Vec2{ 350, 130 });
			SimpleGUI::Slider(U"Speed", value, 0, 10, Vec2{ 100, 100 }, 80, 200);
			EXPECT_EQ(engine.cursor().requests, std::vector<CursorStyle>{ CursorStyle::Hand });
			engine.nextFrame();
			engine.moveTo(Vec2{ 350, 134 });
			SimpleGUI::Slider(U"Speed", value, 0, 10, Vec2{ 100, 100 }, 80, 200);
			EXPECT_TRUE(engine.cursor().requests.empty());

			// Disabled colours; min = max puts the handle at the left with no fill.
			engine.nextFrame();
			// The mouse is again over the handle, so the disabled colours and the missing hand are
			// shown to hold even while hovering.
			engine.moveTo(Vec2{ 238, 108 });
			SimpleGUI::Slider(U"Speed", value, 0, 10, Vec2{ 100, 100 }, 80, 200, false);
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 300, 118 }), Style::TrackDisabled));
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 200, 118 }), Style::FillDisabled));
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 238, 118 }), Style::HandleFillDisabled));
			EXPECT_TRUE(engine.cursor().requests.empty());
			engine.nextFrame();
			engine.moveTo(Vec2{ 700, 500 });
			double same = 4;
			SimpleGUI::Slider(U"Speed", same, 4, 4, Vec2{ 100, 100 }, 80, 200);
			// With an empty range the handle's centre is at the left stop, x = 196, instead of at
			// the result of a division by zero.
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 196, 118 }), Style::HandleFill));
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 300, 118 }), Style::Track));
		}

		TEST_F(SimpleGUIWidgets, VerticalSlider)
		{
			// Height 200 at (100, 100): region (100, 100, 36, 200), the handle's centre runs from yBottom = 284 up
			// 168 pixels; the grab strip is (103, 104, 30, 192).
			struct Case
			{
				const char* what;
				double value;
				Vec2 at;
				bool press;
				double after;
				bool changed;
			};
			// The value grows upwards: it is (284 - y) / 168, so 284 gives 0, 200 gives 84 / 168 =
			// 0.5 and 116 gives 1. The strip ends before x = 103 + 30 = 133, which leaves 134
			// outside.
			const Case cases[] = {
				{ "press at the bottom", 0.5, { 118, 284 }, true, 0, true },
				{ "press at the top", 0.5, { 118, 116 }, true, 1, true },
				{ "press in the middle", 0, { 118, 200 }, true, 0.5, true },
				{ "outside the strip", 0.5, { 134, 200 }, true, 0.5, false },
				{ "clamped without input", 3, { 700, 500 }, false, 1, true },
			};
			for (const Case& c : cases)
			{
				SCOPED_TRACE(c.what);
				engine.nextFrame();
				engine.moveTo(c.at);
				if (c.press)
				{
					engine.pressLeft();
				}
				double value = c.value;
				// This form takes no range and works from 0 to 1, which is why the value 3 is
				// clamped to 1.
				EXPECT_EQ(SimpleGUI::VerticalSlider(value, Vec2{ 100, 100 }, 200.0), c.changed);
				EXPECT_DOUBLE_EQ(value, c.after);
			}
			// The fill grows from the bottom; the font is not used.
			double value = 0.25;
			engine.nextFrame();
			engine.moveTo(Vec2{ 700, 500 });
			SimpleGUI::VerticalSlider(value, 0, 1, Vec2{ 100, 100 }, 200.0);
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 118, 290 }), Style::Fill));
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 118, 150 }), Style::Track));
			// At 0.25 the handle's centre is 42 pixels above the bottom stop, at y = 284 - 42 =
			// 242. The fill is therefore sampled below it, at 290, and the bare track above it, at
			// 150.
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 118, 242 }), Style::HandleFill));
			EXPECT_TRUE(engine.renderer2D().texturedRects.empty());
			// min = max: the handle at the bottom, no fill.
			double same = 2;
			engine.nextFrame();
			engine.moveTo(Vec2{ 118, 150 });
			engine.pressLeft();
			// The press hits the strip, but a range of a single value leaves 2 unchanged, so the
			// call must report false.
			EXPECT_FALSE(SimpleGUI::VerticalSlider(same, 2, 2, Vec2{ 100, 100 }, 200.0));
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 118, 284 }), Style::HandleFill));
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 118, 270 }), Style::Track));
		}
	}
}
