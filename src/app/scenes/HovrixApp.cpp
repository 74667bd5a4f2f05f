// The application's life, run by `Main` (src/app/main.cpp): set-up, one frame per `System::Update` until the engine
// ends, then the shut-down that hides the window and saves the settings. Tests call SetUp, Frame and ShutDown
// themselves.
#include "app/scenes/HovrixApp.hpp"
#include "app/core/SoundEffectManager.hpp"
#include "app/core/WindowManager.hpp"
#include "app/scenes/LogoScene.hpp"
#include "app/scenes/MainScene.hpp"
#include "app/scenes/MainScenePreload.hpp"
#include "app/sim/DroneInput.hpp"
#include "engine/core/engine/AudioAsset.hpp"
#include "engine/core/UserAction.hpp"
#include "engine/core/engine/LicenseManager.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/window/Window.hpp"

namespace Tarnwick
{
	void HovrixApp::Main()
	{
		// Nothing is caught: an exception reaches the engine's handler and the old settings file stays.
		SetUp();
		if (vlk::System::Update())
		{
			do
			{
				if (!Frame())
				{
					break;
				}
			} while (vlk::System::Update());
		}
		ShutDown();
	}

	void HovrixApp::SetUp()
	{
		makerName = U"Tarnwick";
		productName = U"Hovrix";
		version = U"1.0.1.0";

		vlk::Window::SetTitle(productName + U" (version " + version + U")");
		vlk::LicenseManager::SetApplicationLicense(
			productName, vlk::LicenseInfo{ productName, U"Copyright (c) " + makerName, vlk::String{} });
		// Only the close button ends the run; Escape does not.
		vlk::System::SetTerminationTriggers(vlk::UserAction::CloseButtonClicked);
		vlk::Window::SetStyle(vlk::WindowStyle::Fixed);
		vlk::Window::SetToggleFullscreenEnabled(false);

		m_sceneManager = std::make_unique<AppSceneManager>();
		m_sceneManager->add<LogoScene>(U"LogoScene");
		if (flightScene)
		{
			m_sceneManager->add<MainScene>(U"MainScene");
		}
		m_sceneManager->setFadeColor(vlk::ColorF{ 0.0, 0.0, 0.0, 1.0 });
		m_sceneManager->init(U"LogoScene", 0);

		m_config = std::make_shared<AppConfig>();
		m_sceneManager->get()->config = m_config;
		if (flightScene)
		{
			// Loads on background tasks while the logo shows, so that the change to the title is one plain frame.
			auto preload = std::make_shared<MainScenePreload>();
			preload->Start();
			m_sceneManager->get()->preload = std::move(preload);
		}

		// The first use builds the manager and loads the effects.
		SoundEffectManager& sounds = SoundEffectManager::GetInstance();
		m_windowManager = &WindowManager::GetInstance();
		sounds.RegisterAssets();
		m_config->Load();
		Input::CurrentControllMode = m_config->controllMode.value;

		// requestedSize starts at -1, so the stored size is always applied at start-up, without the darkening.
		WindowSizeChanger& changer = m_windowManager->sizeChanger;
		if (m_config->windowSize.value != changer.requestedSize)
		{
			changer.requestedSize = m_config->windowSize.value;
			WindowSizeChanger::Apply(changer.requestedSize);
		}

		sounds.bodyVolume = m_config->bodySEVolume.value;
		sounds.windVolume = m_config->windSEVolume.value;
		sounds.systemVolume = m_config->systemSEVolume.value;

		// Last, so that loading reached neither the window nor the sounds through them.
		m_config->windowSize.onChange = [windowManager = m_windowManager](
											const WindowSize size) { windowManager->sizeChanger.Request(size); };
		m_config->bodySEVolume.onChange = [&sounds](const double value, double) { sounds.bodyVolume = value; };
		m_config->windSEVolume.onChange = [&sounds](const double value, double) { sounds.windVolume = value; };
		m_config->systemSEVolume.onChange = [&sounds](const double value, double) { sounds.systemVolume = value; };
		m_windowManager->onMinimizedChanged = [&sounds](const bool minimized) {
			// Each instance once: a second minimise or restore in a row changes nothing.
			if (minimized == sounds.paused)
			{
				return;
			}
			sounds.paused = minimized;
			for (const SoundEffectInstance& instance : sounds.instances)
			{
				if (!instance.audio)
				{
					continue;
				}
				if (minimized)
				{
					instance.audio->pause();
				}
				else
				{
					instance.audio->play();
				}
			}
		};
	}

	// The window manager first: it runs a window size change and tracks minimising. The sound effects and the scenes
	// step only while no size change runs and the window is not minimised, so neither moves through a resize or
	// while minimised; the scene manager then updates and draws the scene.
	bool HovrixApp::Frame()
	{
		m_windowManager->Update(vlk::Scene::DeltaTime());
		// The minimised flag comes from the engine's window state, which the main thread writes.
		if ((m_windowManager->sizeChanger.state == 0) && !vlk::Window::GetState().minimized)
		{
			SoundEffectManager::GetInstance().Update(vlk::Scene::DeltaTime());
			return m_sceneManager->update();
		}
		return true;
	}

	void HovrixApp::ShutDown()
	{
		// The save syncs the file and its folder, which can take most of a second on a busy disk: the window goes
		// first, and the process still ends only once the settings are on the disk. The lock is taken before when
		// it is free, so that a program started once the window is gone waits for this save before it loads; one
		// that another program holds is waited for by the save, after the window has gone.
		m_config->LockForSave();
		vlk::Window::Hide();
		m_config->Save();
	}
}
