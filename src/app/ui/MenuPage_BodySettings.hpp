#pragma once
#include "app/ui/MenuPage.hpp"
#include "app/ui/ValueEditor.hpp"

namespace Tarnwick
{
	/// The drone's five body parameters in two sections, and a button that puts them back to their defaults.
	class MenuPage_BodySettings : public MenuPage
	{
	public:
		MenuPage_BodySettings(RootContext<UI>& context, vlk::int32 left, const vlk::String& title);

		~MenuPage_BodySettings() override;

		void Draw() override;

		void OnLanguageChanged() override;

		// Declared, drawn and reset in three different orders, each kept as the pilot knows it.
		ValueEditor horizontalEditor;
		ValueEditor rotationEditor;
		ValueEditor verticalEditor;
		ValueEditor sizeEditor;
		ValueEditor weightEditor;
	};
}
