#include <gtest/gtest.h>
#include "engine/core/engine/Scene.hpp"
#include "engine/render/LetterboxComposition.hpp"
#include "engine/render/SceneDefaults.hpp"
#include "support/RenderDoubles.hpp"

using namespace vlk;

TEST(LetterboxComposition, SceneScaledAndCentred)
{
	struct Case
	{
		Point backBuffer;
		Point scene;
		float scale;
		RectF rect;
	};
	const Case cases[] = {
		{ { 1920, 1080 }, { 800, 600 }, 1.8f, { 240, 0, 1440, 1080 } },
		{ { 800, 800 }, { 800, 600 }, 1.0f, { 0, 100, 800, 600 } },
		{ { 1280, 720 }, { 800, 600 }, 1.2f, { 160, 0, 960, 720 } },
		{ { 800, 600 }, { 800, 600 }, 1.0f, { 0, 0, 800, 600 } },
		{ { 400, 1000 }, { 800, 600 }, 0.5f, { 0, 350, 400, 300 } },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.backBuffer.x << "x" << c.backBuffer.y);
		const LetterboxComposition l = detail::MakeLetterboxComposition(c.backBuffer, c.scene);
		EXPECT_FLOAT_EQ(l.scale, c.scale);
		EXPECT_NEAR(l.sceneRect.x, c.rect.x, 1e-3);
		EXPECT_NEAR(l.sceneRect.y, c.rect.y, 1e-3);
		EXPECT_NEAR(l.sceneRect.w, c.rect.w, 1e-3);
		EXPECT_NEAR(l.sceneRect.h, c.rect.h, 1e-3);
	}
}

TEST(LetterboxComposition, EmptySizesGiveAFiniteComposition)
{
	for (const auto& [backBuffer, scene] : { std::pair{ Point{ 0, 0 }, Point{ 800, 600 } },
			 std::pair{ Point{ 800, 600 }, Point{ 0, 0 } }, std::pair{ Point{ 800, 600 }, Point{ 800, -1 } } })
	{
		const LetterboxComposition l = detail::MakeLetterboxComposition(backBuffer, scene);
		EXPECT_EQ(l.scale, 1.0f);
		EXPECT_EQ(l.sceneRect, RectF(0, 0, 0, 0));
	}
}

TEST(SceneDefaults, Values)
{
	EXPECT_EQ(Scene::DefaultSceneSize, Point(800, 600));
	EXPECT_EQ(Scene::DefaultResizeMode, ResizeMode::Virtual);
	EXPECT_EQ(Scene::DefaultBackgroundColor, ColorF(11 / 255.0, 22 / 255.0, 33 / 255.0, 1));
	EXPECT_NEAR(Scene::DefaultBackgroundColor.r, 0.0431373, 1e-7);
	EXPECT_EQ(Scene::DefaultLetterBoxColor, ColorF(1 / 255.0, 2 / 255.0, 3 / 255.0, 1));
	EXPECT_EQ(Scene::DefaultSceneTextureFilter, TextureFilter::Linear);
	EXPECT_TRUE(Scene::DefaultVSyncEnabled);
	EXPECT_EQ(static_cast<int>(ResizeMode::Actual), 0);
	EXPECT_EQ(static_cast<int>(ResizeMode::Keep), 2);
}

TEST(SceneFront, EachFunctionReachesItsRendererSlot)
{
	test::RenderTestEngine engine;
	test::FakeRenderer& renderer = engine.renderer();
	using Calls = std::vector<std::string>;

	Scene::Resize(640, 480);
	EXPECT_EQ(renderer.calls, (Calls{ "Resize 640x480" }));
	renderer.calls.clear();

	EXPECT_EQ(Scene::Size(), Point(640, 480));
	EXPECT_EQ(Scene::Width(), 640);
	EXPECT_EQ(Scene::Height(), 480);
	EXPECT_EQ(Scene::Center(), Point(320, 240));
	EXPECT_EQ(Scene::CenterF(), Vec2(320, 240));
	EXPECT_EQ(Scene::Rect(), Rect(0, 0, 640, 480));
	EXPECT_EQ(renderer.calls, Calls(6, "sceneBufferSize"));
	renderer.calls.clear();

	const ColorF red{ 1, 0, 0, 1 }, blue{ 0, 0, 1, 1 };
	Scene::SetBackground(red);
	EXPECT_EQ(Scene::GetBackground(), red);
	Scene::SetLetterbox(blue);
	EXPECT_EQ(Scene::GetLetterBox(), blue);
	Scene::SetResizeMode(ResizeMode::Keep);
	EXPECT_EQ(Scene::GetResizeMode(), ResizeMode::Keep);
	EXPECT_EQ(renderer.calls,
		(Calls{ "SetBackground", "GetBackground", "SetLetterbox", "GetLetterBox", "SetResizeMode", "GetResizeMode" }));
	renderer.calls.clear();

	// (p - scene rectangle corner) / scale.
	EXPECT_EQ(Scene::ClientToScene(Vec2{ 210, 420 }), Vec2(100, 200));
	EXPECT_EQ(renderer.calls, (Calls{ "getLetterboxComposition" }));
}
