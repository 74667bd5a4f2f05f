// The value editor: its slider clamps and reports each changed frame once, its box only shows the value of the
// frame before, the cursor over the box is an arrow, and a disabled editor changes nothing but still reports hover.
#include <algorithm>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include "WidgetTestSupport.hpp"
#include "app/ui/ValueEditor.hpp"
#include "engine/font/detail/SimpleGUIStyle.hpp"

using namespace Tarnwick;
using namespace Tarnwick::test;
namespace style = vlk::detail::SimpleGUIStyle;

namespace
{
	// EditorAt (100, 100): the slider row spans x 100-540, its track 308-532 with the handle's centre 316-524, all in the
	// row's centre line y = 118; the value box lies at x 542-652.
	constexpr double TrackY = 118.0;
	constexpr vlk::Vec2 EditorAt{ 100.0, 100.0 };

	// The callbacks append to vectors and the tests compare whole lists, so a check covers how
	// often the editor reported as well as in what order. Members are built in declaration order:
	// the parameter has to exist before the editor that works on it.
	class ValueEditing : public Widgets
	{
	protected:
		ValueEditing()
		{
			// A change is announced before it takes effect: the callback gets the new value first,
			// while parameter.value still holds the old one. A test that reads parameter.value
			// must do so after the frame.
			parameter.onChange = [this](const double now, const double before) {
				changes.emplace_back(now, before);
				EXPECT_EQ(parameter.value, before) << "told before the value is stored";
			};
			// Wraps the default formatter to note the value the box's text is made from, one entry
			// for each drawn frame.
			editor.format = [this](const double value) {
				formatted.push_back(value);
				return ValueEditor::DefaultFormat(value);
			};
			editor.onAction = [this](const UIActionArgs args) { actions.push_back(args); };
			editor.onHover = [this](const UIActionArgs args) { hovers.push_back(args); };
		}

		// Hides UIScene::frame: the scene is neither updated nor drawn here, and input set before
		// the call counts for this frame.
		void frame()
		{
			widgetFrame([this] { editor.Draw(EditorAt); });
		}

		// The range is 0 to 4 and the value starts at 1. The handle's travel of 208 px covers
		// these 4 units, so 52 px make one unit.
		EditableParameter parameter{ 0.0, 4.0, 1.0, 1.0 };
		ValueEditor editor{ ui().context, parameter, U"Amount" };
		std::vector<std::pair<double, double>> changes;
		std::vector<double> formatted;
		std::vector<UIActionArgs> actions;
		std::vector<UIActionArgs> hovers;
	};
}

TEST_F(ValueEditing, ADragClampsAtBothEndsAndEachChangedFrameIsReportedOnce)
{
	// (420 - 316) / (524 - 316) = 104 / 208 = 0.5, and half of the range 0 to 4 is 2.
	pointAt(420.0, TrackY);
	press();
	frame();
	ASSERT_EQ(changes, (std::vector<std::pair<double, double>>{ { 2.0, 1.0 } })) << "the track's middle";
	EXPECT_EQ(parameter.value, 2.0);
	ASSERT_EQ(actions.size(), 1u);
	EXPECT_EQ(actions[0].text, U"Amount");
	EXPECT_EQ(actions[0].position, (vlk::Point{ 100, 100 }));
	EXPECT_EQ(actions[0].id, -1);

	frame();
	EXPECT_EQ(changes.size(), 1u) << "held still: no change, no call";
	EXPECT_EQ(actions.size(), 1u);

	// 530 is still on the track but right of 524, the handle's last centre, so the value is
	// already 4. 535 lies off the track; the held button keeps the drag going, and the clamped
	// value stays at 4.
	pointAt(530.0, TrackY);
	frame();
	pointAt(535.0, TrackY);
	frame();
	EXPECT_EQ(parameter.value, 4.0) << "past the right end";
	pointAt(305.0, TrackY);
	frame();
	EXPECT_EQ(parameter.value, 0.0) << "past the left end";
	release();
	frame();
	frame();
	// Seven frames give three entries: the one held still, the second one past the right end and
	// the two after the release add none.
	EXPECT_EQ(changes, (std::vector<std::pair<double, double>>{ { 2.0, 1.0 }, { 4.0, 2.0 }, { 0.0, 4.0 } }));
	EXPECT_EQ(actions.size(), 3u);
}

TEST_F(ValueEditing, TheBoxShowsTheOldValueInTheFrameOfAChangeAndTheNewOneAfter)
{
	frame();
	EXPECT_EQ(formatted, (std::vector<double>{ 1.0 }));
	// Cleared so that the list starts with the frame of the press; the two entries at the end are
	// then that frame and the next.
	formatted.clear();
	pointAt(420.0, TrackY);
	press();
	frame();
	EXPECT_EQ(formatted, (std::vector<double>{ 1.0 })) << "formatted before the change is stored";
	release();
	frame();
	EXPECT_EQ(formatted, (std::vector<double>{ 1.0, 2.0 }));
	EXPECT_EQ(ValueEditor::DefaultFormat(2.0), U"2.00");
	EXPECT_EQ(ValueEditor::DefaultFormat(2.0 / 3.0), U"0.67");
}

TEST_F(ValueEditing, ClickingAndTypingInTheBoxLeaveNoTrace)
{
	pointAt(600.0, TrackY);
	frame();
	// A copy taken with the pointer already over the box, so hover drawing is part of the baseline
	// and a later difference would come from the click or the typing.
	const auto shown = engine.renderer2D().calls;

	press();
	frame();
	release();
	type(U'9');
	frame();
	type(U'\r');
	frame();
	frame();
	EXPECT_EQ(engine.renderer2D().calls, shown) << "the box draws as before the click";
	EXPECT_EQ(parameter.value, 1.0);
	EXPECT_TRUE(changes.empty());
	EXPECT_TRUE(actions.empty());
	for (const double value : formatted)
	{
		EXPECT_EQ(value, 1.0);
	}
}

TEST_F(ValueEditing, TheCursorOverTheBoxIsAnArrowRequestedAfterTheBoxsIBeam)
{
	pointAt(600.0, TrackY);
	frame();
	// A reference to the live list, which widgetFrame empties before drawing, so the checks below
	// see the latest frame's requests alone.
	const auto& requests = engine.cursor().styleRequests;
	ASSERT_EQ(requests, (std::vector<vlk::CursorStyle>{ vlk::CursorStyle::IBeam, vlk::CursorStyle::Arrow }));

	pointAt(420.0, TrackY);
	frame();
	ASSERT_FALSE(requests.empty());
	EXPECT_EQ(requests.back(), vlk::CursorStyle::Hand) << "over the track";
	EXPECT_EQ(std::count(requests.begin(), requests.end(), vlk::CursorStyle::Arrow), 0);

	editor.enabled = false;
	pointAt(600.0, TrackY);
	frame();
	EXPECT_EQ(requests, (std::vector<vlk::CursorStyle>{ vlk::CursorStyle::Arrow })) << "disabled: no I-beam";
}

TEST_F(ValueEditing, HoverCoversTheSliderAndTheBoxWithTheLabelAndTheRowsCorner)
{
	struct Case
	{
		double x, y;
		bool hovered;
	};
	// The row lies at y 100-136 and hover reaches from x 100 to 652. The misses are 2 px outside:
	// 654 to the right, 98 to the left, 138 below and 98 above.
	for (const Case c : { Case{ 101.0, 101.0, true }, Case{ 420.0, TrackY, true }, Case{ 651.0, 135.0, true },
			 Case{ 654.0, TrackY, false }, Case{ 98.0, TrackY, false }, Case{ 300.0, 138.0, false },
			 Case{ 300.0, 98.0, false } })
	{
		SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
		hovers.clear();
		pointAt(c.x, c.y);
		frame();
		ASSERT_EQ(hovers.size(), c.hovered ? 1u : 0u);
		if (c.hovered)
		{
			EXPECT_EQ(hovers[0].text, U"Amount");
			EXPECT_EQ(hovers[0].position, (vlk::Point{ 100, 100 }));
			EXPECT_EQ(hovers[0].id, -1);
		}
	}
}

TEST_F(ValueEditing, ADisabledEditorDrawsGreyedChangesNothingAndStillReportsHover)
{
	editor.enabled = false;
	pointAt(420.0, TrackY);
	press();
	frame();
	frame();
	EXPECT_EQ(parameter.value, 1.0);
	EXPECT_TRUE(changes.empty());
	EXPECT_TRUE(actions.empty());
	// Two frames give two hovers: hover is reported per frame, not once on entering.
	EXPECT_EQ(hovers.size(), 2u);
	EXPECT_GT(withColour(style::TrackDisabled), 0);
	EXPECT_GT(withColour(style::FillDisabled), 0);
	EXPECT_EQ(withColour(style::Track), 0);
	EXPECT_EQ(withColour(style::Fill), 0);

	// The press itself belonged to the first disabled frame; since then the button is merely held,
	// with the pointer still at 420, the place for 2.
	editor.enabled = true;
	frame();
	EXPECT_EQ(parameter.value, 2.0) << "enabled again, the held press moves it";
	EXPECT_GT(withColour(style::Track), 0);
	EXPECT_GT(withColour(style::Fill), 0);
}
