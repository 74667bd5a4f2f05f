// The radio rows of the menus: a click on another item stores it (and tells the observable's listener after
// storing), a click on the selected one does nothing, a value without an item selects none and is kept.
#include <vector>
#include <gtest/gtest.h>
#include "WidgetTestSupport.hpp"
#include "app/core/ObservableEnum.hpp"
#include "app/ui/EnumSelectionButtons.hpp"

using namespace Tarnwick;
using namespace Tarnwick::test;

namespace
{
	constexpr vlk::Vec2 At{ 100.0, 200.0 };
	/// The selected item's inner dot.
	constexpr float DotRadius = 4.5f;

	class Selection : public Widgets
	{
	protected:
		/// Clicks item i of the row that shows `names` at `At` in the next frame.
		void clickItem(const vlk::Array<vlk::String>& names, const std::size_t i)
		{
			// Asks the GUI for the row's region with the same texts that the row will show,
			// because its width depends on them. Wrong texts would put the pointer beside the
			// item.
			const vlk::RectF row = vlk::SimpleGUI::HorizontalRadioButtonsRegion(names, At);
			// The items share the width equally: item 1 of 2 starts at row.x + row.w / 2. The
			// added 17.5 and 18 lead into the item, 18 being half of the 36-px row.
			pointAt(row.x + double(i) * row.w / double(names.size()) + 17.5, row.y + 18.0);
			press();
		}

		/// Off every row, nothing pressed.
		void away()
		{
			// The button goes up before the next clickItem, so that its press counts as a new
			// click.
			release();
			pointAt(700.0, 500.0);
		}
	};
}

TEST_F(Selection, ObservableButtonsStoreThenTellTheListenerOnlyForAnotherItem)
{
	struct Case
	{
		const char* what;
		bool enabled;
		int click;
		Language expected;
		int calls;
	};
	// A click of -1 means that none is made. The disabled case clicks the other item, which would
	// be stored if the row were enabled.
	for (const Case c : { Case{ "the selected item", true, 0, Language::English, 0 },
			 Case{ "the other item", true, 1, Language::Japanese, 1 },
			 Case{ "disabled", false, 1, Language::English, 0 }, Case{ "no click", true, -1, Language::English, 0 } })
	{
		SCOPED_TRACE(c.what);
		ObservableEnum<Language> target{ Language::English };
		ObservableEnumSelectionButtons<ObservableEnum<Language>> buttons{ ui().context, target };
		buttons.enabled = c.enabled;
		int actions = 0;
		// Counted to show that a selection is not reported through onAction; the count stays 0
		// even where a value is stored.
		buttons.onAction = [&](UIActionArgs) { ++actions; };
		std::vector<Language> told;
		target.onChange = [&](const Language value) {
			told.push_back(value);
			EXPECT_EQ(target.value, value) << "stored before the listener runs";
		};
		away();
		if (c.click >= 0)
		{
			// The default value only picks the enum. The buttons have no labels here, so they show
			// these names.
			clickItem(EnumeratorNames(Language{}), std::size_t(c.click));
		}
		// Drawing is also where the click is handled, so the value changes within this call.
		widgetFrame([&] { buttons.Draw(At); });
		EXPECT_EQ(target.value, c.expected);
		EXPECT_EQ(int(told.size()), c.calls);
		EXPECT_EQ(actions, 0);
		// Another frame without a click: the dot is counted with the pointer off the row, and a
		// second call to the listener would show here.
		away();
		widgetFrame([&] { buttons.Draw(At); });
		EXPECT_EQ(circles(DotRadius), 1) << "one item selected";
		EXPECT_EQ(int(told.size()), c.calls) << "nothing more without a click";
	}
}

TEST_F(Selection, PlainButtonsStoreWithoutTellingAnyone)
{
	// The buttons work on this variable itself, so it must outlive them and is read directly after
	// each frame.
	WindUnit::Mode mode = WindUnit::Mode::Auto;
	EnumSelectionButtons<WindUnit::Mode> buttons{ ui().context, mode };
	int actions = 0;
	buttons.onAction = [&](UIActionArgs) { ++actions; };
	const auto& names = EnumeratorNames(WindUnit::Mode{});
	clickItem(names, 1);
	widgetFrame([&] { buttons.Draw(At); });
	EXPECT_EQ(mode, WindUnit::Mode::Fix);
	away();
	// A click on Fix while Fix is selected must leave it; a row that toggled would go back to
	// Auto.
	clickItem(names, 1);
	widgetFrame([&] { buttons.Draw(At); });
	EXPECT_EQ(mode, WindUnit::Mode::Fix) << "the selected item again";
	away();
	clickItem(names, 0);
	widgetFrame([&] { buttons.Draw(At); });
	EXPECT_EQ(mode, WindUnit::Mode::Auto);
	EXPECT_EQ(actions, 0);
}

TEST_F(Selection, AValueWithoutAnItemSelectsNoneAndIsKeptUntilAClick)
{
	// Three labels give the items 0 to 2, so -1 lies just below them, 3 just above and 1000 far
	// outside.
	for (const vlk::int32 raw : { -1, 3, 1000 })
	{
		SCOPED_TRACE(raw);
		ObservableEnum<WindowSize> target{ static_cast<WindowSize>(raw) };
		ObservableEnumSelectionButtons<ObservableEnum<WindowSize>> buttons{ ui().context, target };
		buttons.labels = { U"800 x 600", U"1280 x 720", U"FullScreen" };
		std::vector<WindowSize> told;
		target.onChange = [&](const WindowSize value) { told.push_back(value); };
		away();
		widgetFrame([&] { buttons.Draw(At); });
		// Drawn twice, so that a value altered by the first frame would also show up in the second
		// as a selected item.
		widgetFrame([&] { buttons.Draw(At); });
		EXPECT_EQ(circles(DotRadius), 0) << "no item selected";
		EXPECT_EQ(vlk::int32(target.value), raw) << "written back unchanged";
		EXPECT_TRUE(told.empty());

		// From a value without an item every item counts as another one, so this click is stored
		// and told once.
		clickItem(buttons.labels, 1);
		widgetFrame([&] { buttons.Draw(At); });
		EXPECT_EQ(target.value, WindowSize::Size1280x720);
		EXPECT_EQ(told, (std::vector<WindowSize>{ WindowSize::Size1280x720 }));
		away();
		widgetFrame([&] { buttons.Draw(At); });
		EXPECT_EQ(circles(DotRadius), 1);
	}
}

TEST_F(Selection, WithoutLabelsTheRowsShowTheEnumeratorNames)
{
	using Names = vlk::Array<vlk::String>;
	EXPECT_EQ(EnumeratorNames(WindUnit::Mode{}), (Names{ U"Auto", U"Fix" }));
	EXPECT_EQ(EnumeratorNames(Language{}), (Names{ U"English", U"Japanese" }));
	EXPECT_EQ(EnumeratorNames(Input::DroneControllMode{}), (Names{ U"Mode1", U"Mode2" }));
	// None has a name too, so without labels this row would show four items, one more than the
	// three labels used above.
	EXPECT_EQ(EnumeratorNames(WindowSize{}), (Names{ U"None", U"Size800x600", U"Size1280x720", U"FullScreen" }));

	// Labels replace the names; emptied again, the names come back.
	ObservableEnum<Input::DroneControllMode> target{ Input::DroneControllMode::Mode1 };
	ObservableEnumSelectionButtons<ObservableEnum<Input::DroneControllMode>> buttons{ ui().context, target };
	buttons.labels = { U"モード1", U"モード2" };
	clickItem(buttons.labels, 1);
	widgetFrame([&] { buttons.Draw(At); });
	EXPECT_EQ(target.value, Input::DroneControllMode::Mode2);
	// The row's width changes with its texts, so the next click is placed by the enumerator names
	// and no longer by the labels.
	buttons.labels.clear();
	away();
	clickItem(EnumeratorNames(Input::DroneControllMode{}), 0);
	widgetFrame([&] { buttons.Draw(At); });
	EXPECT_EQ(target.value, Input::DroneControllMode::Mode1);
}

TEST_F(Selection, HoverReportsTheFormsTextAndTheRowsCorner)
{
	// Fractions on purpose: the reported corner is (100, 200), so it is cut down to whole pixels.
	// Rounding would give 101.
	const vlk::Vec2 at{ 100.7, 200.2 };
	WindUnit::Mode mode = WindUnit::Mode::Auto;
	EnumSelectionButtons<WindUnit::Mode> plain{ ui().context, mode };
	ObservableEnum<Language> language{ Language::English };
	ObservableEnumSelectionButtons<ObservableEnum<Language>> observable{ ui().context, language };
	std::vector<UIActionArgs> hovers;
	plain.onHover = [&](const UIActionArgs args) { hovers.push_back(args); };
	// Both rows append to the same list, and the plain one is drawn first, so its entry is
	// hovers[0].
	observable.onHover = plain.onHover;

	pointAt(102.0, 203.0);
	widgetFrame([&] {
		plain.Draw(at);
		observable.Draw(at);
	});
	ASSERT_EQ(hovers.size(), 2u);
	EXPECT_EQ(hovers[0].text, U"EnumSelectionButtons");
	EXPECT_EQ(hovers[1].text, U"OvservableEnumSelectionButtons");
	for (const UIActionArgs& args : hovers)
	{
		EXPECT_EQ(args.position, (vlk::Point{ 100, 200 }));
		EXPECT_EQ(args.id, -1);
	}

	hovers.clear();
	// The row ends at 200.2 + 36 = 236.2, so 240 is just below it.
	pointAt(102.0, 240.0);
	widgetFrame([&] {
		plain.Draw(at);
		observable.Draw(at);
	});
	EXPECT_TRUE(hovers.empty()) << "below the 36-px row";
}
