/*
 * Runs a SceneManager by hand on a FakeClock, inside an engine whose renderers are test doubles,
 * and checks the overlay that the default fade draws put over a scene. The 2D double stores each
 * filled rectangle and, together with PlainScene, a shared list of draw events, so that both the
 * geometry and the order of drawing can be compared. Those lists are static and outlive an engine,
 * so the fixture empties them before it builds the next one.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "EngineDoubles.hpp"
#include "../FakeClock.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/SceneManager.hpp"
#include "engine/render/headless/CRenderer2D_Null.hpp"
#include "engine/render/headless/CRenderer_Null.hpp"

using namespace vlk;

namespace
{
	struct FilledRect
	{
		FloatRect rect;
		Float4 color;
		Mat3x2 localTransform;
	};

	/// Keeps every single-colour rectangle with the local transform it was drawn under.
	struct FillRecorder : CRenderer2D_Null
	{
		static inline std::vector<FilledRect> fills;

		/// "draw" and "fill" in call order.
		static inline std::vector<std::string> events;

		void addRect(const FloatRect& rect, const Float4& color) override
		{
			// The matrix is stored by value, so the transform that is put back after the fill does
			// not alter the record.
			fills.push_back({ rect, color, getLocalTransform() });
			events.push_back("fill");
		}

		// The headless renderer answers the identity whatever is set; this one keeps the local transform.
		void setLocalTransform(const Mat3x2& matrix) override { m_local = matrix; }

		[[nodiscard]] const Mat3x2& getLocalTransform() const override { return m_local; }

		Mat3x2 m_local = Mat3x2::Identity();
	};

	struct SceneSizedRenderer : CRenderer_Null
	{
		// Scene::Rect() must come out as this size, which is how the test can expect a fill of
		// exactly 640 by 360.
		Point sceneBufferSize() const override { return Point{ 640, 360 }; }
	};

	struct Counter
	{
		int draws = 0;
	};

	/// Keeps the default fade draws.
	class PlainScene : public IScene<int, Counter>
	{
	public:
		using IScene::IScene;

		void draw() const override
		{
			++getData().draws;
			FillRecorder::events.push_back("draw");
		}
	};

	class SceneFade : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			FillRecorder::fills.clear();
			FillRecorder::events.clear();
			// The doubles go into the table first, because the engine receives its factories on
			// construction.
			VelkorEngine::FactoryTable table = test::RecordingTable();
			test::Replace<IVelkorRenderer2D, FillRecorder>(table);
			test::Replace<IVelkorRenderer, SceneSizedRenderer>(table);
			m_engine = std::make_unique<VelkorEngine>(table);
		}

		void TearDown() override { m_engine.reset(); }

		std::unique_ptr<VelkorEngine> m_engine;
	};

	// Both fades last 1000 ms here: the fade-in by init, the fade-out as half of a 2000 ms change.
	// A fade-in overlay thins out, so 250 ms gives 1 - 0.25 = 0.75; a fade-out overlay thickens,
	// so 250 ms gives 0.25 and 900 ms gives 0.9.
	struct FadeCase
	{
		const char* name;
		bool fadeIn; // the first scene's fade-in, else the fade-out of a change
		int64 elapsedMs;
		float alpha;
	};

	class SceneFadeCases : public SceneFade, public ::testing::WithParamInterface<FadeCase>
	{};

	TEST_P(SceneFadeCases, FillsTheSceneInTheFadeColourUnderAnIdentityTransform)
	{
		const FadeCase& c = GetParam();
		FakeClock clock;
		SceneManager<int, Counter> manager{ &clock };
		manager.add<PlainScene>(1).add<PlainScene>(2);
		manager.setFadeColor(ColorF{ 0.25, 0.5, 0.75, 1.0 });
		if (c.fadeIn)
		{
			ASSERT_TRUE(manager.init(1, 1000));
		}
		else
		{
			ASSERT_TRUE(manager.init(1, 0));
			// With a zero fade-in this update draws scene 1 plainly. That is the first of the two
			// draws expected below for a fade-out, and it adds no fill.
			ASSERT_TRUE(manager.update());
			ASSERT_TRUE(manager.changeScene(2, 2000));
		}
		// A transform other than the identity shows two things: the fill ignores it, and the
		// manager puts it back afterwards.
		const Mat3x2 camera = Mat3x2::Translate(Float2{ 5.0f, 7.0f });
		IVelkorRenderer2D& renderer = *VELKOR_ENGINE(Renderer2D);
		renderer.setLocalTransform(camera);

		clock.advanceMicrosec(c.elapsedMs * 1000);
		ASSERT_TRUE(manager.update());

		ASSERT_EQ(FillRecorder::fills.size(), 1u);
		const FilledRect& fill = FillRecorder::fills.front();
		EXPECT_EQ(fill.rect, Scene::Rect().asFloatRect());
		EXPECT_EQ(fill.rect, (FloatRect{ 0.0f, 0.0f, 640.0f, 360.0f }));
		EXPECT_EQ(fill.color.x, 0.25f);
		EXPECT_EQ(fill.color.y, 0.5f);
		EXPECT_EQ(fill.color.z, 0.75f);
		EXPECT_FLOAT_EQ(fill.color.w, c.alpha);
		EXPECT_EQ(fill.localTransform, Mat3x2::Identity());
		EXPECT_EQ(renderer.getLocalTransform(), camera);
		EXPECT_EQ(manager.get()->draws, c.fadeIn ? 1 : 2);
		// The fill comes after the scene's own drawing.
		ASSERT_GE(FillRecorder::events.size(), 2u);
		EXPECT_EQ(FillRecorder::events.back(), "fill");
		EXPECT_EQ(FillRecorder::events[FillRecorder::events.size() - 2], "draw");
	}

	INSTANTIATE_TEST_SUITE_P(Fades, SceneFadeCases,
		::testing::Values(FadeCase{ "FadeInAtAQuarter", true, 250, 0.75f },
			FadeCase{ "FadeInAtTheStart", true, 0, 1.0f }, FadeCase{ "FadeOutAtAQuarter", false, 250, 0.25f },
			FadeCase{ "FadeOutNearTheEnd", false, 900, 0.9f }),
		[](const auto& info) { return std::string{ info.param.name }; });

	TEST_F(SceneFade, ActiveSceneAndZeroTimeFadesDrawNoOverlay)
	{
		FakeClock clock;
		SceneManager<int, Counter> manager{ &clock };
		manager.add<PlainScene>(1).add<PlainScene>(2);
		ASSERT_TRUE(manager.init(1, 0));
		ASSERT_TRUE(manager.update());
		ASSERT_TRUE(manager.changeScene(2, 0));
		ASSERT_TRUE(manager.update());
		EXPECT_TRUE(FillRecorder::fills.empty());
		// One draw comes from each scene: the zero-time change completes within the second update,
		// which already draws scene 2.
		EXPECT_EQ(manager.get()->draws, 2);
	}
}
