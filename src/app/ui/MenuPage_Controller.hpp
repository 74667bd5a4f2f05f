#pragma once
#include "app/core/AppConfig.hpp"
#include "app/ui/EnumSelectionButtons.hpp"
#include "app/ui/MenuPage.hpp"

namespace Tarnwick
{
	/// The stick layout: the two control modes and the gamepad picture of the chosen one.
	class MenuPage_Controller : public MenuPage
	{
	public:
		MenuPage_Controller(RootContext<UI>& context, vlk::int32 left, const vlk::String& title);

		~MenuPage_Controller() override;

		void Draw() override;

		void OnLanguageChanged() override;

		ObservableEnumSelectionButtons<ObservableEnum<Input::DroneControllMode>> modeButtons;
	};
}
