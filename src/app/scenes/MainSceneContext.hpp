#pragma once
#include <memory>

namespace Tarnwick
{
	class MainScene;
	class UI;

	/// What the flight scene shares with its drone and its UI.
	struct MainSceneContext
	{
		MainScene* owner = nullptr;
		/// Empty until the UI root exists.
		std::shared_ptr<UI> ui;
	};
}
