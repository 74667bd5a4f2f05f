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

		[[nodiscard]] double Width(const String& text)
		{
			return DrawableText{ SimpleGUI::GetFont(), text }.region().w;
		}

		[[nodiscard]] bool SameRect(const RectF& a, const RectF& b)
		{
			return (std::abs(a.x - b.x) < 1e-9) && (std::abs(a.y - b.y) < 1e-9) && (std::abs(a.w - b.w) < 1e-9) &&
				(std::abs(a.h - b.h) < 1e-9);
		}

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
				for (const bool start : { false, true })
				{
					bool checked = start;
					engine.nextFrame();
					engine.moveTo(c.cursor);
					if (!c.onClient)
					{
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
			EXPECT_EQ(engine.cursor().requests, std::vector<CursorStyle>{ CursorStyle::Hand });
			checkBoxFrame(checked, Vec2{ 150, 118 }, false);
			EXPECT_TRUE(engine.cursor().requests.empty());
			checkBoxFrame(checked, Vec2{ 120, 118 }, false, false);
			EXPECT_TRUE(engine.cursor().requests.empty());
		}

		TEST_F(SimpleGUIWidgets, CheckBoxColours)
		{
			const Vec2 boxCenter{ 120, 118 };
			const Vec2 innerPoint{ 111, 118 };
			const Vec2 outerRim{ 108.5, 118 };
			bool checked = false;
			checkBoxFrame(checked, Vec2{ 400, 400 }, false);
			EXPECT_TRUE(SameColor(engine.colorAt(innerPoint), Style::UncheckedInner));
			EXPECT_TRUE(SameColor(engine.colorAt(outerRim), Style::UncheckedOuter));
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 101, 101 }), Style::Background));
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
			const RectF expected = label.region(Vec2{ 140, 118 - SimpleGUI::GetFont().height() / 2.0 - 1.0 });
			double left = 1e9;
			for (const auto& g : glyphs)
			{
				left = std::min(left, double(g.rect.left));
				EXPECT_NEAR(g.colors[0].x, Style::Label.r, 1e-6);
			}
			EXPECT_GE(left, expected.x - 1.0);
			EXPECT_LT(left, expected.x + 4.0);
			checkBoxFrame(checked, Vec2{ 400, 400 }, false, false);
			ASSERT_FALSE(engine.renderer2D().texturedRects.empty());
			EXPECT_NEAR(engine.renderer2D().texturedRects.front().colors[0].x, Style::LabelDisabled.r, 1e-6);
		}

		TEST_F(SimpleGUIWidgets, Regions)
		{
			const String label = U"Speed 機体";
			const double tw = Width(label);
			ASSERT_GT(tw, 0.0);
			const Array<String> options{ U"One", U"Three 三" };
			const double iw = std::ceil(std::max(Width(options[0]), Width(options[1])) + 43.0);
			const Vec2 pos{ 10.5, 20 };
			struct Row
			{
				const char* what;
				RectF actual;
				RectF expected;
			};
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
	}
}
