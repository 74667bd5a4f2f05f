#pragma once
#include <memory>
#include "app/core/AppConfig.hpp"
#include "engine/core/engine/SceneManager.hpp"
#include "engine/text/String.hpp"

namespace Tarnwick
{
	class MainScenePreload;

	/// What the scenes share: the settings, filled once by the application before any scene reads them, and what
	/// the logo scene prepares for the main scene (none where a scene runs alone).
	struct AppContext
	{
		std::shared_ptr<AppConfig> config;

		std::shared_ptr<MainScenePreload> preload;
	};

	using AppSceneManager = vlk::SceneManager<vlk::String, AppContext>;

	using AppScene = vlk::IScene<vlk::String, AppContext>;
}
