// The flight scene drives its UI: the title shows the panels, the keys and listeners reach every panel, the scene
// posts its messages, and the panels draw in registry order with the guide and the tool tip above them.
#include <algorithm>
#include <gtest/gtest.h>
#include "UITestSupport.hpp"
#include "app/core/WindowManager.hpp"
#include "app/ui/Information.hpp"
#include "app/ui/WindMeter.hpp"

using namespace Tarnwick;
using Tarnwick::test::UIScene;
namespace slot = vlk::test::app::slot;

namespace
{
	constexpr vlk::uint8 LoopKeyC = 0x43, LoopKeyR = 0x52, LoopKeyM = 0x4D, LoopKeyTab = 0x09;

	class SceneLoops : public UIScene
	{
	protected:
		[[nodiscard]] Information& info() const { return ui().GetMenuUI<Information>(U"Information"); }

		// Null when no message has this id, so the tests assert on it before they read a field.
		// They look it up again after each frame instead of keeping the pointer.
		[[nodiscard]] const InformationMessage* message(const char32_t* id) const { return info().find(id); }
	};
}

TEST_F(SceneLoops, TheTitlesEndShowsEveryPanelAndTheySlideIn)
{
	for (const auto& [name, component] : ui().components)
	{
		EXPECT_TRUE(component->hidden) << name.toUTF8();
	}
	// The running phase ends after 4 s.
	frames(241);
	for (const auto& [name, component] : ui().components)
	{
		EXPECT_FALSE(component->hidden) << name.toUTF8();
	}
	// 30 frames at 1/60 s are 0.5 s, more than the 0.3 s that the wind meter needs for its 200
	// pixels, so the slide is over.
	frames(30);
	EXPECT_EQ(ui().GetMenuUI<WindMeter>(U"WindMeter").region, (vlk::Rect{ 600, 0, 200, 270 }));
	EXPECT_EQ(info().region, (vlk::Rect{ 0, 0, 800, 100 }));
	for (const auto& [name, component] : ui().components)
	{
		EXPECT_FALSE(component->animating) << name.toUTF8();
	}
}

TEST_F(SceneLoops, KeysAndTheCountdownPostTheirMessages)
{
	// The scene acts on the release of the key: no press is simulated.
	engine.keyboard().wentUp = { LoopKeyC };
	frame();
	ASSERT_NE(message(U"ControllMode"), nullptr);
	EXPECT_EQ(message(U"ControllMode")->textKey, TextId::ControlModeChangedTo2);
	// The second release switches back to the first mode. Its message takes the place of the
	// earlier one under the same id and adds no entry.
	engine.keyboard().wentUp = { LoopKeyC };
	frame();
	EXPECT_EQ(message(U"ControllMode")->textKey, TextId::ControlModeChangedTo1);

	engine.keyboard().wentUp = { LoopKeyR };
	frame();
	ASSERT_NE(message(U"ResetPosition"), nullptr);
	EXPECT_EQ(message(U"ResetPosition")->textKey, TextId::ReturnedToStart);

	frames(283);
	// Far outside the field, to start the countdown; a few frames later the warning carries 20 as
	// its number.
	scene->player->position = vlk::Vec2{ 400000.0, 0.0 };
	frames(3);
	ASSERT_NE(message(U"OutOfField"), nullptr);
	EXPECT_EQ(message(U"OutOfField")->textKey, TextId::LeavingFieldWarning);
	EXPECT_EQ(message(U"OutOfField")->intArgument, 20);
	EXPECT_EQ(info().messages.back().first, vlk::String{ U"OutOfField" }) << "a new id goes last";

	// Back inside: the warning is replaced by the empty text in place.
	scene->player->position = vlk::Vec2{ 0.0, 0.0 };
	frame();
	EXPECT_EQ(message(U"OutOfField")->textKey, TextId::EmptyMessage);
	EXPECT_EQ(message(U"OutOfField")->intArgument, -1);
	// ControllMode, ResetPosition and OutOfField: leaving the warning does not remove its entry,
	// it only empties it.
	EXPECT_EQ(info().messages.size(), 3u);
}

TEST_F(SceneLoops, MTogglesEachPanelByItsOwnTarget)
{
	showAll();
	// Sets the flag alone, while the panel stays where showAll left it. The panels now disagree,
	// so a single M has to show this one and hide the other four; setting all of them to one
	// common state would fail.
	ui().GetMenuUI<WindMeter>(U"WindMeter").hidden = true;
	engine.keyboard().wentUp = { LoopKeyM };
	frame();
	for (const auto& [name, component] : ui().components)
	{
		EXPECT_EQ(component->hidden, name != vlk::String{ U"WindMeter" }) << name.toUTF8();
		// The wind meter was in place already: shown again, it snaps back in the same frame.
		EXPECT_EQ(component->animating, name != vlk::String{ U"WindMeter" }) << name.toUTF8();
	}
}

TEST_F(SceneLoops, TabHidesEveryPanelWhileHeldAndReleaseShowsThemAll)
{
	// Starts out suppressed, to show that releasing Tab makes every panel visible and does not
	// bring back its earlier state.
	ui().GetMenuUI<WindMeter>(U"WindMeter").visible = false;
	engine.keyboard().held = { LoopKeyTab };
	frame();
	EXPECT_TRUE(ui().tutorialMenu.shown);
	for (const auto& [name, component] : ui().components)
	{
		EXPECT_FALSE(component->visible) << name.toUTF8();
	}
	engine.keyboard().held.clear();
	// The held keys and the released keys are separate lists of the test keyboard, so letting go
	// of a key means changing both.
	engine.keyboard().wentUp = { LoopKeyTab };
	frame();
	EXPECT_FALSE(ui().tutorialMenu.shown);
	for (const auto& [name, component] : ui().components)
	{
		EXPECT_TRUE(component->visible) << name.toUTF8();
	}
}

TEST_F(SceneLoops, TheClientSizeAndLanguageListenersReachEveryPanel)
{
	showAll();
	// No frame runs between this call and the checks, so the panels must be laid out within the
	// listener itself. The wind meter keeps to the right edge: 1280 - 200 = 1080.
	WindowManager::GetInstance().onClientSizeChanged(vlk::Rect{ 0, 0, 1280, 720 });
	EXPECT_EQ(ui().GetMenuUI<WindMeter>(U"WindMeter").region, (vlk::Rect{ 1080, 0, 200, 270 }));
	EXPECT_EQ(info().region, (vlk::Rect{ 0, 0, 1280, 100 }));

	context->config->language.Set(Language::Japanese);
	EXPECT_EQ(ui().language, Language::Japanese);

	// The scene's settings reach the UI at start-up.
	scene.reset();
	// Written straight to the value while no scene exists, so no listener can pass it on. The new
	// scene has to read it by itself. The reset above comes first because the assignment alone
	// would build the second scene while the first still lives.
	context->config->language.value = Language::Japanese;
	scene = std::make_unique<MainScene>(MainScene::InitData{ U"MainScene", context, nullptr });
	frame();
	EXPECT_EQ(ui().language, Language::Japanese);
}

TEST_F(SceneLoops, TheWindMeterDrawsOverTheStripAndTheToolTipOverEverything)
{
	showAll();
	ui().ShowInformation(InformationMessage{}, U"ResetPosition");
	ui().toolTip.Show(U"Help", vlk::Point{ 300, 200 }, vlk::Point{ 15, 15 });
	frame();
	const auto& calls = engine.renderer2D().calls;
	// Gives the index of the first call in the slot whose first four arguments are the rectangle's
	// left, top, right and bottom, or -1. The wind meter's { 600, 0, 200, 270 } is thus sought as
	// 600, 0, 800, 270. Calls are recorded in drawing order, so a larger index means drawn later,
	// on top.
	const auto at = [&](const int slotNumber, const vlk::Rect& rect) {
		for (std::size_t i = 0; i < calls.size(); ++i)
		{
			const auto& a = calls[i].args;
			if ((calls[i].slot == slotNumber) && (a.size() >= 4) && (a[0] == rect.x) && (a[1] == rect.y) &&
				(a[2] == rect.x + rect.w) && (a[3] == rect.y + rect.h))
			{
				return std::ptrdiff_t(i);
			}
		}
		// Has the same type as the return in the loop, which a lambda with a deduced return type
		// requires.
		return std::ptrdiff_t{ -1 };
	};
	const std::ptrdiff_t strip = at(Tarnwick::test::GradientRectSlot, vlk::Rect{ 0, 0, 800, 100 });
	const std::ptrdiff_t alti = at(slot::FilledRect, vlk::Rect{ 710, 290, 90, 260 });
	const std::ptrdiff_t bar = at(slot::FilledRect, vlk::Rect{ 0, 560, 800, 40 });
	const std::ptrdiff_t wind = at(slot::FilledRect, vlk::Rect{ 600, 0, 200, 270 });
	const auto shadows = engine.callsOf(Tarnwick::test::RectShadowSlot);
	// Needed before the comparisons: a missing rectangle is -1 and would pass as "drawn earlier".
	ASSERT_GE(strip, 0);
	ASSERT_GE(alti, 0);
	ASSERT_GE(bar, 0);
	ASSERT_GE(wind, 0);
	EXPECT_LT(strip, alti);
	EXPECT_LT(alti, bar);
	EXPECT_LT(bar, wind);
	ASSERT_FALSE(shadows.empty());
	// The search stops at the first shadow. If even that one comes after the wind meter, so do any
	// later ones.
	const auto last = std::find_if(
		calls.begin(), calls.end(), [](const auto& call) { return call.slot == Tarnwick::test::RectShadowSlot; });
	EXPECT_GT(last - calls.begin(), wind) << "the tool tip last";
}
