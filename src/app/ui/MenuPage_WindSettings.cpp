/*
 * Gives each of the flight scene's first three wind units an editor box on one settings page. The
 * constructor binds editors to units by index, OnLanguageChanged names them, and Draw stacks them
 * below the base page's separator.
 */
#include "app/ui/MenuPage_WindSettings.hpp"
#include "app/scenes/MainScene.hpp"
#include "app/ui/UI.hpp"

namespace Tarnwick
{
	MenuPage_WindSettings::MenuPage_WindSettings(
		RootContext<UI>& context, const vlk::int32 leftEdge, const vlk::String& pageTitle)
		: MenuPage{ context, leftEdge, pageTitle },
		  longWindEditor{ context, ownerScene().wind.units[0], U"Wind Long" },
		  middleWindEditor{ context, ownerScene().wind.units[1], U"Wind Middle" },
		  shortWindEditor{ context, ownerScene().wind.units[2], U"Wind Short" }
	{
		const auto help = [this](const TextId key) {
			return [this, key](const UIActionArgs args) { showHelp(key, args.position, vlk::Point{ 50, 25 }); };
		};
		longWindEditor.onHover = help(TextId::LongWindHelp);
		// Help keys follow the labels set in OnLanguageChanged, not the member names: unit 1 uses
		// the ShortWind texts and unit 2 the MicroWind texts.
		middleWindEditor.onHover = help(TextId::ShortWindHelp);
		shortWindEditor.onHover = help(TextId::MicroWindHelp);
	}

	MenuPage_WindSettings::~MenuPage_WindSettings() = default;

	void MenuPage_WindSettings::OnLanguageChanged()
	{
		title = text(TextId::WindSettingsTitle);
		// The middle unit is labelled with the second text as the pilot has always seen it.
		longWindEditor.name = text(TextId::LongWind);
		middleWindEditor.name = text(TextId::ShortWind);
		shortWindEditor.name = text(TextId::MicroWind);
		// Each editor refreshes its own texts once its new name is in place.
		longWindEditor.OnLanguageChanged();
		middleWindEditor.OnLanguageChanged();
		shortWindEditor.OnLanguageChanged();
	}

	void MenuPage_WindSettings::Draw()
	{
		if (!isDrawn())
		{
			return;
		}
		MenuPage::Draw();
		const vlk::Rect& c = contentRect;
		// The boxes start 160 px apart, so a taller editor would run into the next one.
		longWindEditor.Draw(vlk::Vec2{ c.x + 40.0, c.y + 113.0 });
		middleWindEditor.Draw(vlk::Vec2{ c.x + 40.0, c.y + 273.0 });
		shortWindEditor.Draw(vlk::Vec2{ c.x + 40.0, c.y + 433.0 });
	}
}
