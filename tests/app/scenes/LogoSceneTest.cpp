// The logo scene under the real scene manager, with a stand-in for the scene it changes to.
#include <cmath>
#include <gtest/gtest.h>
#include "app/scenes/LogoScene.hpp"
#include "engine/core/engine/Scene.hpp"
#include "support/app/SceneHarness.hpp"

using namespace Tarnwick;
using vlk::test::app::SceneTestEngine;
namespace slot = vlk::test::app::slot;

namespace
{
	/// Where the logo scene goes; it notes the frame of its first update.
	struct NextScene : AppScene
	{
		static inline int constructedIn = 0;
		static inline int firstUpdateIn = 0;
		static inline int frame = 0;

		explicit NextScene(const InitData& init)
			: AppScene{ init }
		{
			constructedIn = frame;
		}

		void update() override
		{
			if (firstUpdateIn == 0)
			{
				firstUpdateIn = frame;
			}
		}
	};

	/// A scene outside any manager, for its draw alone.
	[[nodiscard]] AppScene::InitData Standalone()
	{
		return AppScene::InitData{ U"LogoScene", std::make_shared<AppContext>(), nullptr };
	}

	class LogoFrames : public ::testing::Test
	{
	protected:
		LogoFrames()
		{
			NextScene::constructedIn = NextScene::firstUpdateIn = NextScene::frame = 0;
			manager.add<LogoScene>(U"LogoScene").add<NextScene>(U"MainScene");
			manager.init(U"LogoScene", 0);
			engine.endFrame();
		}

		[[nodiscard]] bool logoDrawn() const
		{
			const auto pictures = engine.callsOf(slot::TexturedRect);
			const auto fills = engine.callsOf(slot::FilledRect);
			return (pictures.size() == 1) && (fills.size() == 1) && (pictures[0].texture != 0);
		}

		SceneTestEngine engine;
		AppSceneManager manager;
	};
}

TEST_F(LogoFrames, ShowsTheLogoForItsTimeThenChangesWithoutFade)
{
	int lastDrawn = 0;
	// The frames in which the summed frame time last stays within 2.6 s and first reaches 2.7 s.
	int lastWithin = 0;
	int firstReaching = 0;
	double summed = 0.0;
	for (int frame = 1; frame <= 200; ++frame)
	{
		NextScene::frame = frame;
		summed += vlk::Scene::DeltaTime();
		lastWithin = (summed <= 2.6) ? frame : lastWithin;
		firstReaching = ((firstReaching == 0) && (summed >= 2.7)) ? frame : firstReaching;
		engine.clearCalls();
		ASSERT_TRUE(manager.update());
		lastDrawn = logoDrawn() ? frame : lastDrawn;
		engine.endFrame();
	}
	EXPECT_NEAR(lastWithin, 156, 1);
	EXPECT_EQ(lastDrawn, lastWithin);
	// Asked in the frame that reaches 2.7 s; the zero-length fade-out takes that frame, the change the next.
	EXPECT_EQ(NextScene::constructedIn, firstReaching + 1);
	EXPECT_EQ(NextScene::firstUpdateIn, NextScene::constructedIn) << "first update in the frame of the change";
}

TEST_F(LogoFrames, IsDrawnAtExactlyItsShowTimeAndNotJustAfter)
{
	LogoScene logo{ Standalone() };
	logo.elapsed = 2.6;
	engine.clearCalls();
	logo.draw();
	EXPECT_TRUE(logoDrawn());
	logo.elapsed = std::nextafter(2.6, 3.0);
	engine.clearCalls();
	logo.draw();
	EXPECT_TRUE(engine.callsOf(slot::TexturedRect).empty());
	EXPECT_TRUE(engine.callsOf(slot::FilledRect).empty());
}

TEST_F(LogoFrames, CappedLongFramesStillShowItForTwoPointSixSeconds)
{
	int drawnFrames = 0;
	for (int frame = 1; frame <= 40; ++frame)
	{
		NextScene::frame = frame;
		engine.clearCalls();
		ASSERT_TRUE(manager.update());
		drawnFrames += logoDrawn() ? 1 : 0;
		// Half a second per frame, capped to 0.1 s by the scene clock.
		engine.endFrame(500'000'000);
	}
	EXPECT_GE(drawnFrames, 26);
	EXPECT_LE(drawnFrames, 27);
	EXPECT_GT(NextScene::constructedIn, 0);
}

TEST_F(LogoFrames, ScalesWithTheSceneHeightOnBlack)
{
	struct Case
	{
		vlk::Point scene;
		float width, height;
	};
	const LogoScene logo{ Standalone() };
	for (const Case c : { Case{ { 800, 600 }, 300, 150 }, Case{ { 1280, 720 }, 360, 180 } })
	{
		SCOPED_TRACE(c.scene.y);
		engine.setSceneSize(c.scene);
		engine.clearCalls();
		logo.draw();
		const auto fills = engine.callsOf(slot::FilledRect);
		ASSERT_EQ(fills.size(), 1u);
		EXPECT_EQ(fills[0].args, (std::vector<float>{ 0, 0, float(c.scene.x), float(c.scene.y), 0, 0, 0, 1 }));
		const auto pictures = engine.callsOf(slot::TexturedRect);
		ASSERT_EQ(pictures.size(), 1u);
		// Left, top, right, bottom around the centre.
		EXPECT_FLOAT_EQ(pictures[0].args[0], c.scene.x / 2 - c.width / 2);
		EXPECT_FLOAT_EQ(pictures[0].args[1], c.scene.y / 2 - c.height / 2);
		EXPECT_FLOAT_EQ(pictures[0].args[2], c.scene.x / 2 + c.width / 2);
		EXPECT_FLOAT_EQ(pictures[0].args[3], c.scene.y / 2 + c.height / 2);
		EXPECT_EQ(
			std::vector<float>(pictures[0].args.end() - 4, pictures[0].args.end()), (std::vector<float>{ 1, 1, 1, 1 }));
	}
}
