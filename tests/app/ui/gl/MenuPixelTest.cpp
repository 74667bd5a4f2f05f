// An open settings page in pixels on the OpenGL back end under Xvfb: the strip and the page darken the field by
// their own amounts, the title is white, the separator spans the content and the section boxes are light grey.
#include <algorithm>
#include <memory>
#include <gtest/gtest.h>
#include "app/core/AppConfig.hpp"
#include "app/scenes/MainScene.hpp"
#include "app/sim/Player.hpp"
#include "app/ui/MainMenu.hpp"
#include "app/ui/UI.hpp"
#include "engine/core/engine/Scene.hpp"
#include "gl4/GLTestEngine.hpp"

using namespace Tarnwick;

namespace
{
	class GLMenu : public ::testing::Test
	{
	protected:
		GLMenu()
		{
			context->config = std::make_shared<AppConfig>();
			gl.endFrame();
			scene = std::make_unique<MainScene>(MainScene::InitData{ U"MainScene", context, nullptr });
			scene->update();
			scene->titleSequence.state = 3;
			menu().hidden = false;
			menu().animating = false;
			menu().OnResize(vlk::Scene::Rect());
		}

		~GLMenu() override { scene.reset(); }

		[[nodiscard]] MainMenu& menu() const { return scene->context.ui->GetMenuUI<MainMenu>(U"MainMenu"); }

		/// The page opened as its button opens it, already at rest.
		void open(const vlk::int32 id)
		{
			menu().OpenPage(UIActionArgs{ U"", vlk::Point{ 0, 0 }, id });
			MenuPage& page = *menu().pages[std::size_t(id)];
			page.animating = false;
			page.OnResize(vlk::Scene::Rect());
		}

		vlk::test::GLTestEngine& gl = vlk::test::GLTestEngine::Get();
		std::shared_ptr<AppContext> context = std::make_shared<AppContext>();
		std::unique_ptr<MainScene> scene;
	};

	[[nodiscard]] bool White(const vlk::Color c)
	{
		return (c.r >= 240) && (c.g >= 240) && (c.b >= 240);
	}
}

TEST_F(GLMenu, TheConfigPageCoversTheFieldRightOfTheDarkerStrip)
{
	// The field alone: the strip out of sight, every panel left out.
	menu().visible = false;
	for (auto& [name, component] : scene->context.ui->components)
	{
		component->visible = false;
	}
	scene->draw();
	const vlk::Image ground = gl.captureFrame();
	menu().visible = true;
	open(3);
	scene->draw();
	const vlk::Image frame = gl.captureFrame();
	ASSERT_EQ(frame.width(), 800);

	struct Spot
	{
		int x, y;
		double keep;
		const char* what;
	};
	for (const Spot s : { Spot{ 35, 30, 105.0 / 255.0, "the strip: black at 150/255" },
			 Spot{ 600, 575, 75.0 / 255.0, "the page: black at 180/255" } })
	{
		SCOPED_TRACE(s.what);
		EXPECT_NEAR(frame[s.y][s.x].r, ground[s.y][s.x].r * s.keep, 2.0);
		EXPECT_NEAR(frame[s.y][s.x].g, ground[s.y][s.x].g * s.keep, 2.0);
		EXPECT_NEAR(frame[s.y][s.x].b, ground[s.y][s.x].b * s.keep, 2.0);
	}

	int title = 0;
	for (int y = 10; y < 70; ++y)
	{
		for (int x = 90; x < 400; ++x)
		{
			title += White(frame[y][x]);
		}
	}
	EXPECT_GE(title, 100) << "\"Config\" in the large font";

	for (int x = 100; x <= 770; ++x)
	{
		int brightest = 0;
		for (int y = 78; y <= 81; ++y)
		{
			brightest = std::max(brightest, int(frame[y][x].g));
		}
		ASSERT_GE(brightest, frame[95][x].g + 60) << "the separator at x " << x;
	}

	// Inside the screen-size box, right of its buttons: the box's grey, opaque over the page.
	const vlk::Color box = frame[180][720];
	EXPECT_NEAR(box.r, 240, 2);
	EXPECT_NEAR(box.g, 240, 2);
	EXPECT_NEAR(box.b, 240, 2);
	// Its 5-px white frame centred on the box's edge x = 105.
	EXPECT_TRUE(White(frame[180][104])) << int(frame[180][104].r);
}
