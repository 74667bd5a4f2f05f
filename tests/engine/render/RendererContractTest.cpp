/*
 * Checks how a scene is fitted into a back buffer and which renderer calls the static Scene
 * functions make. The composition scales by the smaller of the two size ratios, centres the
 * result, and derives an integer viewport from the pixel centres that the scene rectangle covers.
 * The later tests pin the scene defaults and run the Scene functions against a fake renderer whose
 * call log is compared and then cleared between groups.
 */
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
	// For 1920x1080 and 800x600 the ratios are 2.4 and 1.8. The smaller one fits both axes, giving
	// 1440x1080, and the 480 columns left over are split into 240 on each side.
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

TEST(LetterboxComposition, TheViewportIsThePixelsTheSceneCovers)
{
	struct Case
	{
		Point backBuffer;
		Point scene;
		Rect viewport;
	};
	const Case cases[] = {
		{ { 1920, 1080 }, { 800, 600 }, { 240, 0, 1440, 1080 } },
		// x is 159.99997 in single precision.
		{ { 1280, 720 }, { 800, 600 }, { 160, 0, 960, 720 } },
		// Bars of 27.27 rows: rows 27-572, the same bar above and below.
		{ { 800, 600 }, { 330, 225 }, { 0, 27, 800, 546 } },
		// Bars of 195.45 columns: columns 195-604.
		{ { 800, 600 }, { 225, 330 }, { 195, 0, 410, 600 } },
		// Bars of 0.4 columns cover no pixel centre.
		{ { 800, 600 }, { 333, 250 }, { 0, 0, 800, 600 } },
		// Bars of 0.5 rows: row 0's centre lies on the scene's top edge, row 600's on its bottom edge.
		{ { 800, 601 }, { 800, 600 }, { 0, 0, 800, 600 } },
		{ { 800, 800 }, { 800, 600 }, { 0, 100, 800, 600 } },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.scene.x << "x" << c.scene.y << " in " << c.backBuffer.x << "x"
										<< c.backBuffer.y);
		const LetterboxComposition l = detail::MakeLetterboxComposition(c.backBuffer, c.scene);
		EXPECT_EQ(l.viewport, c.viewport);
		// As many bar pixels at one side as at the other, or one more at the bottom or right.
		const int32 before = (l.viewport.y + l.viewport.x);
		const int32 after = (c.backBuffer.y - l.viewport.y - l.viewport.h) + (c.backBuffer.x - l.viewport.x - l.viewport.w);
		// The scene fills at least one axis, so bars exist on one axis at most and adding x and y
		// gives the bar on that axis. For 800x601 the sums are 0 before and 1 after.
		EXPECT_GE(after, before);
		EXPECT_LE(after, before + 1);
	}
}

TEST(LetterboxComposition, CoveredPixelsTakeACentreOnTheTopOrLeftEdgeOnly)
{
	// Pixel i has its centre at i + 0.5 and counts when left <= centre < right. From 0.5 to 2.5
	// that takes pixels 0 and 1; the centre of pixel 2 lies on the right edge and is left out.
	EXPECT_EQ(detail::CoveredPixels(RectF{ 0.5, 1.5, 2.0, 2.0 }), Rect(0, 1, 2, 2));
	EXPECT_EQ(detail::CoveredPixels(RectF{ 0.51, 1.49, 1.98, 2.02 }), Rect(1, 1, 1, 3));
	// The span from 3.2 to 3.4 holds no centre, so the size is 0 while the position stays at 3.
	EXPECT_EQ(detail::CoveredPixels(RectF{ 3.2, 3.2, 0.2, 0.2 }), Rect(3, 3, 0, 0));
	// From -1.7 to 0.7 the centres -1.5, -0.5 and 0.5 are inside, which are pixels -2, -1 and 0.
	// Rounding toward zero would give the wrong start for negative positions.
	EXPECT_EQ(detail::CoveredPixels(RectF{ -1.7, 0, 2.4, 1 }), Rect(-2, 0, 3, 1));
}

// A zero or negative size on either side has no usable ratio. Scale 1 with empty rectangles keeps
// later divisions by the scale finite, such as the one that maps client positions to the scene.
TEST(LetterboxComposition, EmptySizesGiveAFiniteComposition)
{
	for (const auto& [backBuffer, scene] : { std::pair{ Point{ 0, 0 }, Point{ 800, 600 } },
			 std::pair{ Point{ 800, 600 }, Point{ 0, 0 } }, std::pair{ Point{ 800, 600 }, Point{ 800, -1 } } })
	{
		const LetterboxComposition l = detail::MakeLetterboxComposition(backBuffer, scene);
		EXPECT_EQ(l.scale, 1.0f);
		EXPECT_EQ(l.sceneRect, RectF(0, 0, 0, 0));
		EXPECT_EQ(l.viewport, Rect(0, 0, 0, 0));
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
	// The enumerators are pinned as numbers, so inserting or reordering modes before Keep shows up
	// here.
	EXPECT_EQ(static_cast<int>(ResizeMode::Actual), 0);
	EXPECT_EQ(static_cast<int>(ResizeMode::Keep), 2);
}

TEST(SceneFront, EachFunctionReachesItsRendererSlot)
{
	// The engine comes first because the static Scene functions reach the renderer through it.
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
	// Six queries, six log entries: the size is asked from the renderer on each call and not
	// remembered by Scene. The parentheses build six copies of the string.
	EXPECT_EQ(renderer.calls, Calls(6, "sceneBufferSize"));
	renderer.calls.clear();

	const ColorF red{ 1, 0, 0, 1 }, blue{ 0, 0, 1, 1 };
	Scene::SetBackground(red);
	EXPECT_EQ(Scene::GetBackground(), red);
	Scene::SetLetterbox(blue);
	EXPECT_EQ(Scene::GetLetterBox(), blue);
	Scene::SetResizeMode(ResizeMode::Keep);
	EXPECT_EQ(Scene::GetResizeMode(), ResizeMode::Keep);
	// Setters and getters alternate in the log, so a getter that answered without asking the
	// renderer would leave a gap.
	EXPECT_EQ(renderer.calls,
		(Calls{ "SetBackground", "GetBackground", "SetLetterbox", "GetLetterBox", "SetResizeMode", "GetResizeMode" }));
	renderer.calls.clear();

	// (p - scene rectangle corner) / scale.
	EXPECT_EQ(Scene::ClientToScene(Vec2{ 210, 420 }), Vec2(100, 200));
	EXPECT_EQ(renderer.calls, (Calls{ "getLetterboxComposition" }));
}
