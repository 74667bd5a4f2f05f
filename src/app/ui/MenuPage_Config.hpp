/*
 * Declares a page whose controls are members built directly on config entries. They are
 * constructed in the order declared, after the MenuPage base, because their initialisers call the
 * base's ownerScene() to reach the config.
 */
#pragma once
#include "app/core/AppConfig.hpp"
#include "app/ui/EnumSelectionButtons.hpp"
#include "app/ui/MenuPage.hpp"
#include "app/ui/ValueEditor.hpp"

namespace Tarnwick
{
	/// The settings kept in "config.json": screen size, language and the three sound-effect volumes.
	class MenuPage_Config : public MenuPage
	{
	public:
		MenuPage_Config(RootContext<UI>& context, vlk::int32 left, const vlk::String& title);

		~MenuPage_Config() override;

		void Draw() override;

		void OnLanguageChanged() override;

		ObservableEnumSelectionButtons<ObservableEnum<WindowSize>> windowSizeButtons;
		ObservableEnumSelectionButtons<ObservableEnum<Language>> languageButtons;
		ValueEditor bodyVolumeEditor;
		ValueEditor windVolumeEditor;
		ValueEditor systemVolumeEditor;
	};
}
