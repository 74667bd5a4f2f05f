/*
 * Lets the pilot choose a control mode and shows the matching gamepad picture. The buttons work on
 * the config's mode entry, and Draw reads that entry back to pick the texture by language and
 * mode.
 */
#include "app/ui/MenuPage_Controller.hpp"
#include "app/scenes/MainScene.hpp"
#include "app/ui/TutorialMenu.hpp"
#include "app/ui/UI.hpp"
#include "engine/core/engine/TextureAsset.hpp"
#include "engine/render/texture/TextureRegion.hpp"

namespace Tarnwick
{
	MenuPage_Controller::MenuPage_Controller(
		RootContext<UI>& context, const vlk::int32 leftEdge, const vlk::String& pageTitle)
		: MenuPage{ context, leftEdge, pageTitle },
		  modeButtons{ context, ownerScene().getData().config->controllMode }
	{
		modeButtons.onHover = [this](const UIActionArgs args) {
			showHelp(TextId::ControlModeHelp, args.position, vlk::Point{ 50, 25 });
		};
	}

	MenuPage_Controller::~MenuPage_Controller() = default;

	void MenuPage_Controller::OnLanguageChanged()
	{
		title = text(TextId::ControllerSettingsTitle);
		if (context.root->language == Language::Japanese)
		{
			modeButtons.labels = { U"モード1", U"モード2" };
		}
		else
		{
			// Removes the Japanese names left from an earlier language setting.
			modeButtons.labels.clear();
		}
	}

	void MenuPage_Controller::Draw()
	{
		if (!isDrawn())
		{
			return;
		}
		MenuPage::Draw();
		const vlk::Rect& c = contentRect;
		modeButtons.Draw(vlk::Vec2{ c.x + 20.0, c.y + 90.0 });

		// Read after the buttons, so a new mode shows its picture in the same frame.
		const Input::DroneControllMode mode = ownerScene().getData().config->controllMode.value;
		// The content height is fixed at 600, so the scale is 600 * 0.0008 = 0.48 in any window
		// size.
		const vlk::TextureRegion picture =
			vlk::TextureAsset{ TutorialMenu::TextureName(context.root->language, mode) }.scaled(c.h * 0.0008);
		// Centred across the content, with its top level with the mode buttons.
		picture.draw(c.x + c.w / 2 - picture.size.x / 2.0, c.y + 90.0);
	}
}
