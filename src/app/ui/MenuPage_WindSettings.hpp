#pragma once
#include "app/ui/MenuPage.hpp"
#include "app/ui/WindEditor.hpp"

namespace Tarnwick
{
	/// The three wind units of the flight scene, one editor box each.
	class MenuPage_WindSettings : public MenuPage
	{
	public:
		MenuPage_WindSettings(RootContext<UI>& context, vlk::int32 left, const vlk::String& title);

		~MenuPage_WindSettings() override;

		void Draw() override;

		void OnLanguageChanged() override;

		WindEditor longWindEditor;
		WindEditor middleWindEditor;
		WindEditor shortWindEditor;
	};
}
