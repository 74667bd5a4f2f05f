// The main menu strip, one of the flight scene's panels: five picture buttons, the four settings pages it owns, and
// the rule that an open page pauses the flight (`MainScene::paused`) and hides every other panel until it closes. At
// most one page is open; another page's button slides the open one out. The quit button only asks the engine to
// end, so the frame loop finishes and the settings are saved on the way out.
#include "app/ui/MainMenu.hpp"
#include "app/core/PicturePreload.hpp"
#include "app/scenes/MainScene.hpp"
#include "app/ui/MenuPage_BodySettings.hpp"
#include "app/ui/MenuPage_Config.hpp"
#include "app/ui/MenuPage_Controller.hpp"
#include "app/ui/MenuPage_WindSettings.hpp"
#include "app/ui/UI.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/fs/FileSystem.hpp"

namespace Tarnwick
{
	namespace
	{
		constexpr const char32_t* IconFiles[MainMenu::ButtonCount] = { U"drone.png", U"wind.png", U"controller.png",
			U"gear.png", U"power.png" };

		constexpr TextId ButtonTexts[MainMenu::ButtonCount] = { TextId::MenuBodySettings, TextId::MenuWindSettings,
			TextId::MenuControllerSettings, TextId::MenuConfig, TextId::MenuQuit };
	}

	MainMenu::MainMenu(RootContext<UI>& context)
		: MenuUI{ context }
	{}

	MainMenu::~MainMenu() = default;

	vlk::Array<vlk::String> MainMenu::IconPaths()
	{
		vlk::Array<vlk::String> paths;
		for (const char32_t* file : IconFiles)
		{
			paths.push_back(vlk::String{ U"Hovrix/image/ui/" } + file);
		}
		return paths;
	}

	void MainMenu::Initialize()
	{
		preferredWidth = 70.0;
		SetSlideTime(slideTime);
		direction = Left;
		OnResize(vlk::Scene::Rect());

		iconButtons.reserve(ButtonCount);
		icons.reserve(ButtonCount);
		pages.reserve(ButtonCount);

		for (const vlk::String& path : IconPaths())
		{
			icons.push_back(PicturePreload::Get(path, vlk::TextureDesc::Mipped));
		}

		const vlk::int32 left = vlk::int32(preferredWidth);
		pages.push_back(std::make_shared<MenuPage_BodySettings>(context, left, U"Body Settings"));
		pages.push_back(std::make_shared<MenuPage_WindSettings>(context, left, U"Wind Settings"));
		pages.push_back(std::make_shared<MenuPage_Controller>(context, left, U"Controller Settings"));
		pages.push_back(std::make_shared<MenuPage_Config>(context, left, U"Config"));

		for (vlk::int32 id = 0; id < ButtonCount; ++id)
		{
			iconButtons.emplace_back(context, ButtonTexts[id], icons[id], id);
		}

		for (const std::shared_ptr<MenuPage>& page : pages)
		{
			page->Initialize();
			page->onClose = [this] { OnPageClosed(); };
			page->OnResize(vlk::Scene::Rect());
		}

		for (ImageButton& button : iconButtons)
		{
			button.scale = 0.27;
			button.showFrame = true;
			button.animated = true;
			if (button.id == QuitId)
			{
				// The loop ends after this frame, so the settings are still saved on the way out.
				button.onAction = [](UIActionArgs) { vlk::System::Exit(); };
			}
			else
			{
				button.onAction = [this](UIActionArgs args) { OpenPage(args); };
			}
			button.onHover = [this](UIActionArgs args) {
				context.root->toolTip.Show(args.text, args.position, vlk::Point{ 15, 15 });
			};
		}
	}

	void MainMenu::Update(const double dt)
	{
		MenuUI::Update(dt);
		if (!visible)
		{
			return;
		}
		for (ImageButton& button : iconButtons)
		{
			button.Update(dt);
		}
		for (const std::shared_ptr<MenuPage>& page : pages)
		{
			page->Update(dt);
		}
	}

	void MainMenu::Draw()
	{
		if (!isDrawn())
		{
			return;
		}
		region.draw(vlk::ColorF{ 0.0, 0.0, 0.0, 150.0 / 255.0 });
		for (const ImageButton& button : iconButtons)
		{
			button.Draw();
		}
		for (const std::shared_ptr<MenuPage>& page : pages)
		{
			if (page->IsVisible())
			{
				page->Draw();
			}
		}
	}

	void MainMenu::OnResize(const vlk::Rect& window)
	{
		Layout(window);
		for (const std::shared_ptr<MenuPage>& page : pages)
		{
			page->OnResize(window);
		}
	}

	void MainMenu::OnLanguageChanged()
	{
		for (const std::shared_ptr<MenuPage>& page : pages)
		{
			page->OnLanguageChanged();
		}
	}

	void MainMenu::Hide()
	{
		hidden = true;
		animating = true;
		if (currentPage)
		{
			OnPageClosed();
		}
	}

	void MainMenu::OnMoved()
	{
		// The first layout comes before the buttons exist.
		if (iconButtons.empty())
		{
			return;
		}
		const double spacing = (region.h - 100.0) / double(iconButtons.size());
		for (std::size_t i = 0; i < iconButtons.size(); ++i)
		{
			ImageButton& button = iconButtons[i];
			button.rect = vlk::Rect{ region.x + 10, region.y + 70 + vlk::int32(double(i) * spacing),
				vlk::int32(button.texture.width() * button.scale), vlk::int32(button.texture.height() * button.scale) };
		}
	}

	void MainMenu::OpenPage(const UIActionArgs& args)
	{
		if ((args.id < 0) || (std::size_t(args.id) >= pages.size()))
		{
			return;
		}
		const std::shared_ptr<MenuPage> page = pages[std::size_t(args.id)];
		if (page == currentPage)
		{
			// Its own button again: gone at once rather than sliding out.
			page->visible = false;
			ClosePage();
			setFlightShown(true);
			return;
		}
		for (const std::shared_ptr<MenuPage>& other : pages)
		{
			if (other == page)
			{
				other->visible = true;
				other->Show();
				currentPage = page;
			}
			else
			{
				other->Hide();
			}
		}
		setFlightShown(false);
	}

	void MainMenu::ClosePage()
	{
		if (currentPage)
		{
			currentPage->Hide();
			currentPage.reset();
		}
	}

	void MainMenu::OnPageClosed()
	{
		ClosePage();
		setFlightShown(true);
	}

	void MainMenu::setFlightShown(const bool shown)
	{
		UI& ui = *context.root;
		ui.scene.owner->paused = !shown;
		for (auto& [name, component] : ui.components)
		{
			if (component.get() != this)
			{
				component->visible = shown;
			}
		}
	}
}
