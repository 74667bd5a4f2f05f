/*
 * Connects the controls of the settings page to the entries of the application's config, which the
 * constructor fetches through the flight scene. That scene and its config must therefore exist
 * before the page is built. OnLanguageChanged fills in the title and labels, and Draw stacks three
 * boxed sections below the base page's title.
 */
#include "app/ui/MenuPage_Config.hpp"
#include "app/scenes/MainScene.hpp"
#include "app/ui/UI.hpp"

namespace Tarnwick
{
	namespace
	{
		constexpr vlk::Point HelpOffset{ 100, 25 };
	}

	MenuPage_Config::MenuPage_Config(RootContext<UI>& context, const vlk::int32 leftEdge, const vlk::String& pageTitle)
		: MenuPage{ context, leftEdge, pageTitle },
		  windowSizeButtons{ context, ownerScene().getData().config->windowSize },
		  languageButtons{ context, ownerScene().getData().config->language },
		  bodyVolumeEditor{ context, ownerScene().getData().config->bodySEVolume, U"" },
		  windVolumeEditor{ context, ownerScene().getData().config->windSEVolume, U"" },
		  systemVolumeEditor{ context, ownerScene().getData().config->systemSEVolume, U"" }
	{
		const auto help = [this](const TextId key) {
			return [this, key](const UIActionArgs args) { showHelp(key, args.position, HelpOffset); };
		};
		windowSizeButtons.onHover = help(TextId::WindowSizeHelp);
		languageButtons.onHover = help(TextId::LanguageHelp);
		bodyVolumeEditor.onHover = help(TextId::BodyVolumeHelp);
		windVolumeEditor.onHover = help(TextId::WindVolumeHelp);
		systemVolumeEditor.onHover = help(TextId::SystemVolumeHelp);
	}

	MenuPage_Config::~MenuPage_Config() = default;

	void MenuPage_Config::OnLanguageChanged()
	{
		// The language comes from the root, the same source text() uses, and not from the config
		// entry the language buttons edit.
		const bool japanese = (context.root->language == Language::Japanese);
		title = text(TextId::ConfigTitle);
		bodyVolumeEditor.label = text(TextId::BodyVolume);
		windVolumeEditor.label = text(TextId::WindVolume);
		systemVolumeEditor.label = text(TextId::SystemVolume);
		// The volume editors start with empty labels and the size names need translating, so both
		// get their wording here.
		windowSizeButtons.labels = { U"800 x 600", U"1280 x 720", japanese ? U"フルスクリーン" : U"FullScreen" };
		if (japanese)
		{
			languageButtons.labels = { U"English", U"日本語" };
		}
		else
		{
			// Drops the names a Japanese setting may have left behind; otherwise they would remain
			// after a switch to another language.
			languageButtons.labels.clear();
		}
	}

	void MenuPage_Config::Draw()
	{
		if (!isDrawn())
		{
			return;
		}
		MenuPage::Draw();
		const vlk::Rect& c = contentRect;
		const double x0 = c.x + 40.0;
		const double y = c.y + 110.0;

		drawSection(TextId::WindowSizeSection, TextId::WindowSizeHelp, x0, y, 640.0, 90.0);
		windowSizeButtons.Draw(vlk::Vec2{ x0 + 20.0, y + 45.0 });

		drawSection(TextId::LanguageSection, TextId::LanguageHelp, x0, y + 130.0, 640.0, 90.0);
		languageButtons.Draw(vlk::Vec2{ x0 + 20.0, y + 175.0 });

		// The last box ends at y + 435, which is 545 px below the content's top and so inside its
		// 600 px height.
		drawSection(TextId::SoundSection, TextId::SoundHelp, x0, y + 260.0, 640.0, 180.0);
		bodyVolumeEditor.Draw(vlk::Vec2{ x0 + 20.0, y + 305.0 });
		windVolumeEditor.Draw(vlk::Vec2{ x0 + 20.0, y + 345.0 });
		systemVolumeEditor.Draw(vlk::Vec2{ x0 + 20.0, y + 385.0 });
	}
}
