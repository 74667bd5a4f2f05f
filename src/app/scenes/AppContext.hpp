#pragma once
#include <memory>
#include "app/core/AppConfig.hpp"
#include "engine/core/engine/SceneManager.hpp"
#include "engine/text/String.hpp"

namespace Tarnwick
{
	/// What the scenes share: the settings, filled once by the application before any scene reads them.
	struct AppContext
	{
		std::shared_ptr<AppConfig> config;
	};

	using AppSceneManager = vlk::SceneManager<vlk::String, AppContext>;

	using AppScene = vlk::IScene<vlk::String, AppContext>;
}
