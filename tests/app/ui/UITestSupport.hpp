#pragma once
// The flight scene with its UI on the headless scene harness, its clock stepped at 1/60 s, and readers of the
// recorded lines, rectangles and text draws.
#include <memory>
#include <vector>
#include <gtest/gtest.h>
#include "app/core/AppConfig.hpp"
#include "app/core/SoundEffectManager.hpp"
#include "app/scenes/MainScene.hpp"
#include "app/sim/Player.hpp"
#include "app/ui/UI.hpp"
#include "engine/core/engine/Scene.hpp"
#include "support/app/SceneHarness.hpp"

namespace Tarnwick::test
{
	/// addLine: style, begin, end, thickness, two colours.
	inline constexpr int LineSlot = 4;
	/// addTriangle with one colour: three points, colour.
	inline constexpr int TriangleSlot = 6;
	/// addRect with four colours: rect, then the colours of the corners clockwise from the top left.
	inline constexpr int GradientRectSlot = 7;
	/// addCircle: centre, radius, inner and outer colour.
	inline constexpr int CircleSlot = 11;
	/// addRectShadow: rect, blur, colour, fill.
	inline constexpr int RectShadowSlot = 37;
	/// addRectFrame: inner rect, thickness, two colours.
	inline constexpr int RectFrameSlot = 9;

	struct RecordedLine
	{
		vlk::Vec2 begin;
		vlk::Vec2 end;
		double thickness = 0.0;
		vlk::ColorF colour;
	};

	/// The lines among the recorded calls, in order.
	[[nodiscard]] inline std::vector<RecordedLine> Lines(const std::vector<vlk::test::RenderCall>& calls)
	{
		std::vector<RecordedLine> lines;
		for (const auto& call : calls)
		{
			if (call.slot != LineSlot)
			{
				continue;
			}
			const auto& a = call.args;
			const std::size_t n = a.size();
			lines.push_back(RecordedLine{ vlk::Vec2{ a[n - 13], a[n - 12] }, vlk::Vec2{ a[n - 11], a[n - 10] },
				a[n - 9], vlk::ColorF{ a[n - 8], a[n - 7], a[n - 6], a[n - 5] } });
		}
		return lines;
	}

	/// The flight scene after its first frame: the drone and the UI exist, the panels are laid out for 800 x 600.
	class UIScene : public ::testing::Test
	{
	protected:
		UIScene()
		{
			SoundEffectManager::GetInstance().instances.clear();
			context->config = std::make_shared<AppConfig>();
			vlk::Scene::SetMaxDeltaTime(1.0 / 60.0);
			scene = std::make_unique<MainScene>(MainScene::InitData{ U"MainScene", context, nullptr });
			engine.endFrame();
			frame();
		}

		~UIScene() override
		{
			scene.reset();
			vlk::Scene::SetMaxDeltaTime(vlk::Scene::DefaultMaxDeltaTime);
			SoundEffectManager::GetInstance().instances.clear();
		}

		/// One scene frame at 1/60 s: update, then draw; the recorded calls are this frame's.
		void frame(const bool draw = true)
		{
			engine.endFrame(vlk::test::app::SceneTestEngine::FrameNanosec + 1000);
			engine.clearCalls();
			scene->update();
			if (draw)
			{
				scene->draw();
			}
			engine.keyboard().wentUp.clear();
		}

		void frames(const int count, const bool draw = false)
		{
			for (int i = 0; i < count; ++i)
			{
				frame(draw);
			}
		}

		/// The recorded calls of one panel's Draw alone.
		template <class Panel>
		std::vector<vlk::test::RenderCall> drawOnly(Panel& panel)
		{
			engine.clearCalls();
			panel.Draw();
			return engine.renderer2D().calls;
		}

		/// Every panel in place and at rest.
		void showAll()
		{
			for (auto& [name, component] : ui().components)
			{
				component->hidden = false;
				component->animating = false;
				component->OnResize(vlk::Scene::Rect());
			}
		}

		[[nodiscard]] UI& ui() const { return *scene->context.ui; }

		vlk::test::app::SceneTestEngine engine;
		std::shared_ptr<AppContext> context = std::make_shared<AppContext>();
		std::unique_ptr<MainScene> scene;
	};
}
