// The controller guide: which picture, how large, where.
#include <gtest/gtest.h>
#include "app/ui/TutorialMenu.hpp"
#include "support/app/SceneHarness.hpp"

using namespace Tarnwick;
using Input::DroneControllMode;
using vlk::test::app::SceneTestEngine;
namespace slot = vlk::test::app::slot;

// Checks the controller guide's texture name for a language and mode, the rectangles that one Draw
// records, and that four language and mode pairs end in four distinct textures. The name test runs
// without an engine; the drawing tests share a fixture that registers the textures once the test
// engine exists. They clear the recorded calls before each Draw, and the guide draws only while
// shown is set.
TEST(TutorialMenu, PicksThePictureByLanguageAndMode)
{
	struct Case
	{
		Language language;
		vlk::int32 mode;
		const char32_t* name;
	};
	// The last three cases fix the fallbacks: language 7 gives the English picture, modes 5 and -1
	// the second one.
	for (const Case c : {
			 Case{ Language::Japanese, 0, U"ControllerMode1JP" },
			 Case{ Language::Japanese, 1, U"ControllerMode2JP" },
			 Case{ Language::English, 0, U"ControllerMode1EN" },
			 Case{ Language::English, 1, U"ControllerMode2EN" },
			 Case{ Language{ 7 }, 0, U"ControllerMode1EN" },
			 Case{ Language::English, 5, U"ControllerMode2EN" },
			 Case{ Language::Japanese, -1, U"ControllerMode2JP" },
		 })
	{
		EXPECT_EQ(TutorialMenu::TextureName(c.language, DroneControllMode{ c.mode }), vlk::StringView{ c.name });
	}
}

namespace
{
	class GuideDraw : public ::testing::Test
	{
	protected:
		// Members are built before this body runs, so the engine already exists although it is
		// declared below.
		GuideDraw() { TutorialMenu::RegisterTextures(); }

		SceneTestEngine engine;
		TutorialMenu menu;
	};
}

TEST_F(GuideDraw, DrawsNothingUnlessShown)
{
	engine.clearCalls();
	menu.Draw(Language::English, DroneControllMode::Mode1);
	EXPECT_TRUE(engine.callsOf(slot::FilledRect).empty());
	EXPECT_TRUE(engine.callsOf(slot::TexturedRect).empty());
}

TEST_F(GuideDraw, DarkensAndCentresThePictureScaledByTheHeight)
{
	struct Case
	{
		vlk::Point scene;
		// The scale is the scene's height times 0.0008: 720 gives 0.576, so the picture becomes
		// 864 x 576. The width only moves the centre.
		float centreX, centreY, scale;
	};
	menu.shown = true;
	// 1500 x 1000 pictures; odd sizes truncate the halves.
	for (const Case c : { Case{ { 800, 600 }, 400, 300, 0.48f }, Case{ { 1280, 720 }, 640, 360, 0.576f },
			 Case{ { 801, 601 }, 400, 300, 601 * 0.0008f } })
	{
		SCOPED_TRACE(c.scene.y);
		engine.setSceneSize(c.scene);
		// Without this, the second pass would find two fills and two pictures.
		engine.clearCalls();
		menu.Draw(Language::English, DroneControllMode::Mode1);
		const auto fills = engine.callsOf(slot::FilledRect);
		ASSERT_EQ(fills.size(), 1u);
		EXPECT_EQ(fills[0].args,
			(std::vector<float>{ 0, 0, float(c.scene.x), float(c.scene.y), 0, 0, 0, float(200.0 / 255.0) }));
		const auto pictures = engine.callsOf(slot::TexturedRect);
		ASSERT_EQ(pictures.size(), 1u);
		EXPECT_NE(pictures[0].texture, 0u);
		// Left, top, right, bottom.
		const auto& r = pictures[0].args;
		EXPECT_NEAR(r[2] - r[0], 1500 * c.scale, 1e-3);
		EXPECT_NEAR(r[3] - r[1], 1000 * c.scale, 1e-3);
		EXPECT_NEAR((r[0] + r[2]) / 2, c.centreX, 1e-3);
		EXPECT_NEAR((r[1] + r[3]) / 2, c.centreY, 1e-3);
	}
}

TEST_F(GuideDraw, AnotherLanguageOrModeShowsAnotherPicture)
{
	menu.shown = true;
	std::vector<vlk::uint64> textures;
	for (const auto& [language, mode] : { std::pair{ Language::English, DroneControllMode::Mode1 },
			 std::pair{ Language::Japanese, DroneControllMode::Mode1 },
			 std::pair{ Language::Japanese, DroneControllMode::Mode2 },
			 std::pair{ Language::English, DroneControllMode::Mode2 } })
	{
		engine.clearCalls();
		menu.Draw(language, mode);
		const auto pictures = engine.callsOf(slot::TexturedRect);
		ASSERT_EQ(pictures.size(), 1u);
		textures.push_back(pictures[0].texture);
	}
	// std::unique only finds equal neighbours, hence the sort; it returns the end when nothing
	// repeats. The front is then the smallest id, so a nonzero one rules out 0 for all four.
	std::sort(textures.begin(), textures.end());
	EXPECT_EQ(std::unique(textures.begin(), textures.end()), textures.end()) << "four different pictures";
	EXPECT_NE(textures.front(), 0u);
}
