// A settings page on its own: its place and content area, its slide in and out, what it draws and its return
// button.
#include <cmath>
#include <vector>
#include <gtest/gtest.h>
#include "UITestSupport.hpp"
#include "app/ui/MenuPage.hpp"

using namespace Tarnwick;
using Tarnwick::test::UIScene;
namespace slot = vlk::test::app::slot;

namespace
{
	// Fixture for one page whose left edge at rest is x = 70. The constructor initializes the page
	// and lays it out hidden, so a test begins with it just right of the 800 px window. Show or
	// Hide starts a slide, and repeated step() calls carry it out until animating turns false.
	class Page : public UIScene
	{
	protected:
		Page()
			: page{ ui().context, 70, U"Body Settings" }
		{
			page.Initialize();
			page.OnResize(vlk::Scene::Rect());
		}

		/// The page's own step at 1/60 s.
		void step() { page.Update(1.0 / 60.0); }

		MenuPage page;
	};
}

TEST_F(Page, CoversTheWindowRightOfTheStripWithACentredContentArea)
{
	struct Case
	{
		vlk::Point window;
		vlk::Rect region;
		vlk::Rect content;
	};
	for (const Case c : { Case{ { 800, 600 }, { 70, 0, 730, 600 }, { 70, 0, 730, 600 } },
			 Case{ { 1280, 720 }, { 70, 0, 1210, 720 }, { 310, 60, 730, 600 } } })
	{
		SCOPED_TRACE(c.window.x);
		engine.setSceneSize(c.window);
		page.hidden = true;
		// Layout reads both the scene size and the hidden flag at the moment of the call, so each
		// change to either has to come before OnResize.
		page.OnResize(vlk::Scene::Rect());
		EXPECT_EQ(page.region.x, c.window.x) << "hidden: just right of the window";
		page.hidden = false;
		page.OnResize(vlk::Scene::Rect());
		EXPECT_EQ(page.region, c.region);
		// The content area is 730 x 600, centred in the region: at 1280 x 720 that is 70 + (1210 -
		// 730) / 2 = 310 across and (720 - 600) / 2 = 60 down.
		EXPECT_EQ(page.ContentRect(), c.content);
		EXPECT_EQ(page.contentRect, c.content);
	}
}

TEST_F(Page, SlidesInWithALongGlideAndOutFastThenTurnsInvisible)
{
	ASSERT_EQ(page.region.x, 800);
	page.Show();
	std::vector<vlk::int32> xs;
	// The cap of 400 steps ends the loop if the page fails to arrive; the check on xs.back() then
	// reports it.
	while (page.animating && (xs.size() < 400))
	{
		step();
		xs.push_back(page.region.x);
	}
	ASSERT_FALSE(xs.empty());
	EXPECT_GE(800 - xs[0], 121);
	EXPECT_LE(800 - xs[0], 122);
	EXPECT_EQ(xs.back(), 70) << "arrives exactly";
	for (std::size_t i = 1; i < xs.size(); ++i)
	{
		// The extra one in the distance and the truncation keep the last pixels moving: from 71
		// the step gives 71 - 2 / 6 = 70.67, which becomes 70.
		ASSERT_LT(xs[i], xs[i - 1]) << "moves every frame";
		ASSERT_GE(xs[i], 70);
		// Each step is a sixtieth of ten times the distance left plus one, truncated toward zero.
		const double expected = xs[i - 1] - (xs[i - 1] - 70 + 1.0) * 10.0 / 60.0;
		ASSERT_TRUE((xs[i] == vlk::int32(expected)) || (xs[i] == 70)) << i;
	}
	EXPECT_GT(xs.size(), 20u) << "decelerates: a long tail";
	EXPECT_TRUE(page.visible);

	page.Hide();
	xs.clear();
	while (page.animating && (xs.size() < 100))
	{
		step();
		xs.push_back(page.region.x);
	}
	EXPECT_EQ(xs.back(), 800);
	EXPECT_EQ(xs[0], 70 + 385) << "out at 30 x (distance + 40) px/s: 770 / 2";
	// By the same rule with truncation the positions are 455, 647, 743, 791 and 800, so five steps
	// are enough.
	EXPECT_LE(xs.size(), 5u);
	EXPECT_TRUE(page.visible) << "visible while it arrives";
	step();
	EXPECT_FALSE(page.visible) << "cleared once out";
	EXPECT_EQ(page.region.x, 800);
}

TEST_F(Page, DrawsItsPanelReturnButtonAndSeparator)
{
	// The button's size follows from its texture, so a known 200 x 200 picture makes the rectangle
	// below predictable: x is 800 - 20 - (40 + 2 * 4) = 732.
	page.returnButton->texture = vlk::Texture{ vlk::detail::AssetIDTag{}, engine.textures().add({ 200, 200 }) };
	EXPECT_TRUE(drawOnly(page).empty()) << "hidden at rest";
	page.Show();
	while (page.animating)
	{
		step();
	}
	(void)drawOnly(page);
	const auto fills = engine.callsOf(slot::FilledRect);
	ASSERT_FALSE(fills.empty());
	EXPECT_EQ(fills[0].args, (std::vector<float>{ 70, 0, 800, 600, 0, 0, 0, float(180.0 / 255.0) }));

	// 200 px at 0.2, its margin's 4 px on each side and 20 px from the content's right edge.
	EXPECT_EQ(page.returnButton->rect, (vlk::Rect{ 732, 20, 40, 40 }));
	const auto pictures = engine.callsOf(slot::TexturedRect);
	ASSERT_FALSE(pictures.empty());
	const auto& quad = pictures.back().args;
	EXPECT_EQ((std::vector<float>(quad.begin(), quad.begin() + 4)), (std::vector<float>{ 732, 20, 772, 60 }));
	EXPECT_TRUE(engine.callsOf(Tarnwick::test::RectFrameSlot).empty()) << "no frame round the return button";

	const auto lines = Tarnwick::test::Lines(engine.renderer2D().calls);
	ASSERT_EQ(lines.size(), 1u);
	// The separator keeps 20 px from both sides of the content area: 70 + 20 = 90 and 800 - 20 =
	// 780.
	EXPECT_EQ(lines[0].begin, (vlk::Vec2{ 90.0, 80.0 }));
	EXPECT_EQ(lines[0].end, (vlk::Vec2{ 780.0, 80.0 }));
	EXPECT_EQ(lines[0].thickness, 1.0);
	EXPECT_EQ(lines[0].colour, (vlk::ColorF{ 1.0, 1.0, 1.0, 1.0 }));
}

TEST_F(Page, TheReturnButtonRunsTheCloseHandlerAndShowsItsHelp)
{
	int closed = 0;
	page.onClose = [&] { ++closed; };
	ImageButton& back = *page.returnButton;
	EXPECT_EQ(back.textKey, TextId::ClosePage);
	EXPECT_EQ(back.id, -1);
	EXPECT_EQ(back.scale, 0.2);
	EXPECT_FALSE(back.showFrame);
	EXPECT_FALSE(back.animated);
	page.Show();
	while (page.animating)
	{
		step();
	}
	(void)drawOnly(page);
	const vlk::Point c = back.Center();
	engine.cursor().setRaw(vlk::Vec2{ double(c.x), double(c.y) });
	engine.mouse().wentDown = { 0 };
	for (int n = 0; n < 10; ++n)
	{
		engine.endFrame();
		step();
		// The press lasts for the first pass alone; the remaining passes let the help appear and
		// would expose a handler that runs repeatedly.
		engine.mouse().wentDown.clear();
	}
	EXPECT_EQ(closed, 1);
	EXPECT_EQ(ui().toolTip.text, vlk::String{ U"Close page" });
	EXPECT_EQ(ui().toolTip.position, (vlk::Point{ c.x + 15, c.y + 15 }));

	// Invisible pages do not step their button.
	for (int n = 0; n < 30; ++n)
	{
		engine.endFrame();
		step();
	}
	ASSERT_EQ(back.state, ImageButton::Hovered);
	// The pointer still rests on the button and a new press follows, so an unchanged state shows
	// that the button was not stepped.
	page.visible = false;
	engine.mouse().wentDown = { 0 };
	engine.endFrame();
	step();
	engine.mouse().wentDown.clear();
	EXPECT_EQ(back.state, ImageButton::Hovered) << "neither pressed nor left";
}
