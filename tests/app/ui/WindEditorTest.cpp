// The wind editor of one unit: the mode switch shows its controls in the same frame, the "Enabled" box greys the
// sliders and the dial but not the mode buttons, the scene's reset checks the box only, the phase time is never
// shown, and every control's help lands in the tool tip.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "WidgetTestSupport.hpp"
#include "app/core/TextTable.hpp"
#include "app/ui/WindEditor.hpp"
#include "engine/font/detail/SimpleGUIStyle.hpp"

using namespace Tarnwick;
using namespace Tarnwick::test;
namespace style = vlk::detail::SimpleGUIStyle;
namespace slot = vlk::test::app::slot;

namespace
{
	// WindAt (110, 113): the check box row at (260, 118), the mode buttons at (430, 118), the first slider row at
	// y 158 (x 170 in Auto, 210 in Fix), the second at y 198, the dial at (125, 158) with radius 37.5.
	constexpr vlk::Vec2 WindAt{ 110.0, 113.0 };
	// This row and the next are WindAt plus (320, 5) and plus (150, 5). They must move together
	// with it, since the click helpers compute their targets from them.
	constexpr vlk::Vec2 ModeRow{ 430.0, 118.0 };
	constexpr vlk::Vec2 CheckRow{ 260.0, 118.0 };
	// Half of the gauge's 75-px size. 37.5 is exact in a float, so the radius can be compared with
	// ==.
	constexpr float DialRadius = 37.5f;

	// Puts an editor on the scene's first wind unit and notes which of its sliders draw and
	// whether a parameter changes. The input helpers merely set state; the following frame() lets
	// the editor see it.
	class WindEditing : public Widgets
	{
	protected:
		WindEditing()
		{
			struct Watched
			{
				ValueEditor* editor;
				const char* name;
			};
			// The wrapper takes a copy of the current formatter before replacing it, so each box
			// keeps its own text, such as whole degrees for the direction. Name and formatter are
			// captured by value because w ends with each pass of the loop.
			for (const Watched w : { Watched{ &editor.directionEditor, "direction" },
					 Watched{ &editor.levelEditor, "level" }, Watched{ &editor.amountHorizontalEditor, "horizontal" },
					 Watched{ &editor.amountVerticalEditor, "vertical" }, Watched{ &editor.phaseTimeEditor, "phase" } })
			{
				// The box's text is made exactly when an editor is drawn.
				w.editor->format = [this, name = std::string{ w.name }, shown = w.editor->format](const double v) {
					drawn.push_back(name);
					return shown(v);
				};
				// One counter serves all five parameters, so a test that expects no value to move
				// checks that it is still 0.
				w.editor->parameter.onChange = [this](double, double) { ++changes; };
			}
		}

		void frame()
		{
			// Emptied first, so the list holds the editors of the latest frame in drawing order.
			drawn.clear();
			widgetFrame([this] { editor.Draw(WindAt); });
		}

		/// Clicks the mode button (0 Auto, 1 Fix) in the next frame.
		void clickMode(const std::size_t i)
		{
			// The region is measured with the enumerator names, so this helper fits the editor
			// while it shows the English buttons, not translated labels. The row is shared
			// equally: with two names, button 1 starts at row.x + row.w / 2, and the pointer goes
			// 17.5 px further in.
			const vlk::Array<vlk::String>& names = EnumeratorNames(WindUnit::Mode{});
			const vlk::RectF row = vlk::SimpleGUI::HorizontalRadioButtonsRegion(names, ModeRow);
			pointAt(row.x + double(i) * row.w / double(names.size()) + 17.5, row.y + 18.0);
			press();
		}

		/// Clicks the "Enabled" box in the next frame.
		void clickEnabled()
		{
			// The click toggles, so the same call unchecks or checks the box depending on
			// unit.enabled.
			const vlk::RectF row =
				vlk::SimpleGUI::CheckBoxRegion(GetText(Language::English, TextId::WindEnabled), CheckRow);
			pointAt(row.x + 20.0, row.y + 18.0);
			press();
		}

		void away()
		{
			// Ends a held press and takes the pointer off the controls, so neither a drag nor a
			// hover carries into the next frame. If a click helper follows before frame(), its
			// position and press replace these, and the release and the new press fall into one
			// frame.
			release();
			pointAt(700.0, 560.0);
		}

		[[nodiscard]] std::vector<bool> editorsEnabled() const
		{
			return { editor.directionEditor.enabled, editor.levelEditor.enabled, editor.amountHorizontalEditor.enabled,
				editor.amountVerticalEditor.enabled, editor.phaseTimeEditor.enabled };
		}

		// A reference into the scene. The base destructor resets the scene after the members here
		// are destroyed, so the editor does not outlive its unit.
		WindUnit& unit = scene->wind.units[0];
		WindEditor editor{ ui().context, unit, U"Wind Long" };
		std::vector<std::string> drawn;
		int changes = 0;
	};

	using Names = std::vector<std::string>;
}

TEST_F(WindEditing, SwitchingToFixShowsTheDialAndItsSlidersInTheSameFrameAndChangesNoValue)
{
	ASSERT_EQ(unit.mode, WindUnit::Mode::Auto);
	const double direction = unit.direction.value, level = unit.level.value;
	away();
	frame();
	EXPECT_EQ(drawn, (Names{ "horizontal", "vertical" }));
	EXPECT_EQ(circles(DialRadius), 0);

	clickMode(1);
	frame();
	EXPECT_EQ(unit.mode, WindUnit::Mode::Fix);
	// This needs the click handled before the sliders are chosen; the other way round, this frame
	// would still list horizontal and vertical.
	EXPECT_EQ(drawn, (Names{ "direction", "level" })) << "in the frame of the click";
	ASSERT_EQ(circles(DialRadius), 1);
	EXPECT_EQ(editor.gauge.position, (vlk::Vec2{ 125.0, 158.0 }));
	EXPECT_EQ(editor.gauge.size, (vlk::Vec2{ 75.0, 75.0 }));
	// The first element of a rotation matrix is the cosine of its angle, taken here in float like
	// the recorded arguments.
	const auto turns = engine.callsOf(slot::SetLocalTransform);
	ASSERT_FALSE(turns.empty());
	EXPECT_NEAR(turns[0].args[0], std::cos(float(direction)), 1e-6) << "turned to the unit's direction";
	EXPECT_EQ(unit.direction.value, direction);
	EXPECT_EQ(unit.level.value, level);
	EXPECT_EQ(changes, 0);

	away();
	frame();
	frame();
	EXPECT_EQ(drawn, (Names{ "direction", "level" }));
	clickMode(0);
	frame();
	EXPECT_EQ(drawn, (Names{ "horizontal", "vertical" })) << "and back";
	EXPECT_EQ(changes, 0);
}

TEST_F(WindEditing, UncheckingEnabledGreysTheSlidersAndTheDialButNotTheModeButtons)
{
	clickEnabled();
	frame();
	ASSERT_FALSE(unit.enabled);
	// The flags of all five editors follow, including those the current mode does not draw.
	EXPECT_EQ(editorsEnabled(), (std::vector<bool>(5, false)));
	EXPECT_FALSE(editor.gauge.enabled);

	away();
	clickMode(1);
	frame();
	EXPECT_EQ(unit.mode, WindUnit::Mode::Fix) << "the mode buttons still work";
	away();
	frame();
	ASSERT_EQ(circles(DialRadius), 1);
	for (const auto& call : engine.callsOf(CircleSlot))
	{
		// In a circle call argument 2 is the radius, and the last argument is the alpha of the
		// outer colour.
		if (call.args[2] == DialRadius)
		{
			EXPECT_FLOAT_EQ(call.args.back(), 0.3f) << "the dial at 30 %";
		}
	}
	EXPECT_EQ(withColour(style::TrackDisabled), 2) << "both sliders' tracks";
	EXPECT_EQ(withColour(style::Track), 0);

	// A press on the direction track changes nothing.
	const double direction = unit.direction.value;
	// y 176 is the centre line of the first slider row, 158 + 18.
	pointAt(500.0, 176.0);
	press();
	frame();
	EXPECT_EQ(unit.direction.value, direction);
	EXPECT_EQ(changes, 0);

	away();
	clickEnabled();
	frame();
	EXPECT_TRUE(unit.enabled);
	EXPECT_EQ(editorsEnabled(), (std::vector<bool>(5, true)));
	EXPECT_TRUE(editor.gauge.enabled);
}

TEST_F(WindEditing, TheScenesResetChecksTheBoxWhileTheEditorsKeepTheirState)
{
	clickEnabled();
	frame();
	away();
	frame();
	EXPECT_EQ(withColour(style::UncheckedInner), 1) << "drawn unchecked";

	// The box is drawn from unit.enabled, while the editors' own flags are set by a click on it.
	// The reset changes the unit without a click, so box and sliders differ from here on.
	scene->Reset();
	ASSERT_TRUE(unit.enabled);
	frame();
	EXPECT_EQ(withColour(style::UncheckedInner), 0) << "the box follows at once";
	EXPECT_EQ(editorsEnabled(), (std::vector<bool>(5, false)));
	EXPECT_FALSE(editor.gauge.enabled);
	EXPECT_GT(withColour(style::TrackDisabled), 0);

	// The reset left the box checked, so this click takes it from true to false. The second click
	// takes it from false to true and switches all five editors on.
	clickEnabled();
	frame();
	EXPECT_FALSE(unit.enabled);
	away();
	clickEnabled();
	frame();
	EXPECT_EQ(editorsEnabled(), (std::vector<bool>(5, true))) << "a click brings them back in line";
}

TEST_F(WindEditing, ThePhaseTimeIsNeverShown)
{
	away();
	// Auto, Fix and back to Auto. As frame() empties the list, the count looks at the frame after
	// the click, not at the click's own.
	for (const std::size_t mode : { 0u, 1u, 0u })
	{
		clickMode(mode);
		frame();
		away();
		frame();
		EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "phase"), 0) << mode;
	}
	EXPECT_EQ(editor.phaseTimeEditor.label, U"Phase Time");
	ui().language = Language::Japanese;
	editor.OnLanguageChanged();
	EXPECT_EQ(editor.phaseTimeEditor.label, GetText(Language::Japanese, TextId::WindPhaseTime))
		<< "labelled all the same";
}

TEST_F(WindEditing, LanguageChangesRelabelTheSlidersAndTheModeButtons)
{
	EXPECT_EQ(editor.directionEditor.label, U"Direction");
	EXPECT_EQ(editor.amountHorizontalEditor.label, U"Amount Horizontal");
	// English comes last, so the check after the loop also shows that the Japanese button labels
	// were cleared again.
	for (const Language language : { Language::Japanese, Language::English })
	{
		// The language has to be set before OnLanguageChanged, which looks the labels up in it.
		ui().language = language;
		editor.OnLanguageChanged();
		EXPECT_EQ(editor.directionEditor.label, GetText(language, TextId::WindDirection));
		EXPECT_EQ(editor.levelEditor.label, GetText(language, TextId::WindLevel));
		EXPECT_EQ(editor.amountHorizontalEditor.label, GetText(language, TextId::WindAmountHorizontal));
		EXPECT_EQ(editor.amountVerticalEditor.label, GetText(language, TextId::WindAmountVertical));
	}
	EXPECT_TRUE(editor.modeButtons.labels.isEmpty()) << "English: the enumerator names";
	ui().language = Language::Japanese;
	editor.OnLanguageChanged();
	// In the order of the enumerators, Auto and then Fix.
	EXPECT_EQ(editor.modeButtons.labels, (vlk::Array<vlk::String>{ U"変動気流", U"固定気流" }));
	EXPECT_EQ(editor.name, U"Wind Long") << "the name is the page's to set";
}

TEST_F(WindEditing, EachControlShowsItsHelpNextToItself)
{
	struct Case
	{
		const char* what;
		WindUnit::Mode mode;
		vlk::Vec2 cursor;
		TextId key;
		vlk::Point shownAt;
	};
	// Each cursor is 2 px inside its control's corner. The tip appears at the control's position
	// plus an offset: (55, 40) for the mode buttons, so (430, 118) gives (485, 158); (65, 40) for
	// the check box; (115, 40) for the sliders, so (170, 158) gives (285, 198).
	for (const Case c : {
			 Case{ "mode buttons", WindUnit::Mode::Auto, { 432.0, 120.0 }, TextId::WindModeHelp, { 485, 158 } },
			 Case{ "enabled box", WindUnit::Mode::Auto, { 262.0, 120.0 }, TextId::WindEnabledHelp, { 325, 158 } },
			 Case{ "amount horizontal", WindUnit::Mode::Auto, { 172.0, 160.0 }, TextId::WindAmountHorizontalHelp,
				 { 285, 198 } },
			 Case{ "amount vertical", WindUnit::Mode::Auto, { 172.0, 200.0 }, TextId::WindAmountVerticalHelp,
				 { 285, 238 } },
			 Case{ "direction", WindUnit::Mode::Fix, { 212.0, 160.0 }, TextId::WindDirectionHelp, { 325, 198 } },
			 Case{ "level", WindUnit::Mode::Fix, { 212.0, 200.0 }, TextId::WindLevelHelp, { 325, 238 } },
		 })
	{
		SCOPED_TRACE(c.what);
		// Set directly, without a click, because drawing picks the sliders by the unit's current
		// mode.
		unit.mode = c.mode;
		// Cleared so that a tip left over from the case before cannot satisfy the check.
		ui().toolTip.shown = false;
		pointAt(c.cursor.x, c.cursor.y);
		frame();
		ASSERT_TRUE(ui().toolTip.shown);
		EXPECT_EQ(ui().toolTip.text, GetText(Language::English, c.key));
		EXPECT_EQ(ui().toolTip.position, c.shownAt);
	}
	// Never drawn, so only its callback can be asked.
	editor.phaseTimeEditor.onHover(UIActionArgs{ U"", vlk::Point{ 0, 0 }, -1 });
	EXPECT_EQ(ui().toolTip.text, GetText(Language::English, TextId::WindPhaseTimeHelp));
	// The callback was given (0, 0), so what remains is the sliders' offset itself.
	EXPECT_EQ(ui().toolTip.position, (vlk::Point{ 115, 40 }));

	// The headline's hover goes to the editor's owner.
	std::vector<UIActionArgs> hovers;
	editor.onHover = [&](const UIActionArgs args) { hovers.push_back(args); };
	// 5 px right of and 3 px below WindAt, still above the control rows at y 118, so the headline
	// alone is under the pointer.
	pointAt(115.0, 116.0);
	frame();
	ASSERT_EQ(hovers.size(), 1u);
	EXPECT_EQ(hovers[0].text, U"Wind Long");
	EXPECT_EQ(hovers[0].position, (vlk::Point{ 110, 113 }));
}

TEST_F(WindEditing, TheDirectionBoxShowsWholeDegrees)
{
	struct Case
	{
		double radians;
		const char32_t* shown;
	};
	// 0.5 rad is about 28.65 degrees and rounds to 29. A full turn reads 360 and does not wrap to
	// 0.
	for (const Case c : { Case{ 0.0, U"0°" }, Case{ 0.5, U"29°" }, Case{ 2.0 * std::numbers::pi, U"360°" } })
	{
		EXPECT_EQ(editor.directionEditor.format(c.radians), c.shown) << c.radians;
	}
	EXPECT_EQ(editor.levelEditor.format(1.0), U"1.00") << "the others keep two decimals";
}
