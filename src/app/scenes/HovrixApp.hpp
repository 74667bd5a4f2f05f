#pragma once
#include <memory>
#include "app/scenes/AppContext.hpp"
#include "engine/text/String.hpp"

namespace Tarnwick
{
	class WindowManager;

	/// The application object: prepares the window, the scenes and the settings, runs the frames and saves the
	/// settings at the end. Main is written as set-up, frames and shut-down, so that a test can run frames itself.
	class HovrixApp
	{
	public:
		vlk::String makerName;
		vlk::String productName;
		vlk::String version;

		/// Whether SetUp registers the flight scene; without it the logo stays (a benchmark's reference).
		bool flightScene = true;

		/// The whole life of the application: set-up, the frame loop while the engine goes on, shut-down.
		void Main();

		/// Window, licence entry, scenes, settings, window size and listeners, in that order.
		void SetUp();

		/// One frame before System::Update: the window manager, then the scenes unless a size change runs or the
		/// window is minimised. False when the scene manager failed and the loop must end.
		[[nodiscard]] bool Frame();

		/// Hides the window, then saves the settings; the scenes go with the application object.
		void ShutDown();

		/// Set up by SetUp.
		[[nodiscard]] AppSceneManager& sceneManager() noexcept { return *m_sceneManager; }

		[[nodiscard]] AppConfig& config() noexcept { return *m_config; }

	private:
		std::unique_ptr<AppSceneManager> m_sceneManager;

		std::shared_ptr<AppConfig> m_config;

		WindowManager* m_windowManager = nullptr;
	};
}
