#include "app/scenes/HovrixApp.hpp"
#include "app/core/WindowManager.hpp"
#include "app/scenes/LogoScene.hpp"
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
		m_sceneManager->setFadeColor(vlk::ColorF{ 0.0, 0.0, 0.0, 1.0 });
		m_sceneManager->init(U"LogoScene", 0);

		m_config = std::make_shared<AppConfig>();
		m_sceneManager->get()->config = m_config;

		m_windowManager = &WindowManager::GetInstance();
		m_config->Load();

		// requestedSize starts at -1, so the stored size is always applied at start-up, without the darkening.
		WindowSizeChanger& changer = m_windowManager->sizeChanger;
		if (m_config->windowSize.value != changer.requestedSize)
		{
			changer.requestedSize = m_config->windowSize.value;
			WindowSizeChanger::Apply(changer.requestedSize);
		}

		m_config->windowSize.onChange = [windowManager = m_windowManager](
											const WindowSize size) { windowManager->sizeChanger.Request(size); };
	}

	bool HovrixApp::Frame()
	{
		m_windowManager->Update(vlk::Scene::DeltaTime());
		// The minimised flag comes from the engine's window state, which the main thread writes.
		if ((m_windowManager->sizeChanger.state == 0) && !vlk::Window::GetState().minimized)
		{
			return m_sceneManager->update();
		}
		return true;
	}

	void HovrixApp::ShutDown()
	{
		m_config->Save();
	}
}
