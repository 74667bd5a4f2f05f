#include "app/scenes/LogoScene.hpp"
#include "app/scenes/MainScenePreload.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/render/texture/TextureRegion.hpp"

namespace Tarnwick
{
	LogoScene::LogoScene(const InitData& init)
		: AppScene{ init },
		  logo{ vlk::Resource(U"Hovrix/image/title/logo.png") }
	{}

	void LogoScene::update()
	{
		elapsed += vlk::Scene::DeltaTime();
		// The main scene's first frame is made ready meanwhile, a bounded part each frame.
		if (const auto& preload = getData().preload)
		{
			preload->Step();
		}
		// Asked again in every frame until the manager leaves this scene; the scene is never destroyed while it
		// runs, and with no transition time the first request is the one taken.
		if (elapsed >= changeTime)
		{
			changeScene(U"MainScene", 0, false);
		}
	}

	void LogoScene::draw() const
	{
		if (elapsed > showTime)
		{
			return;
		}
		if (const auto& preload = getData().preload)
		{
			// Under the black, which covers it.
			preload->DrawUnderLogo();
		}
		vlk::Scene::Rect().draw(vlk::ColorF{ 0.0, 0.0, 0.0, 1.0 });
		logo.scaled(vlk::Scene::Height() * 0.00025).drawAt(vlk::Vec2{ vlk::Scene::Center() });
	}
}
