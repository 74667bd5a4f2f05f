#pragma once
#include "app/core/TextTable.hpp"
#include "app/sim/WindSystem.hpp"
#include "app/ui/ArrowGauge.hpp"
#include "app/ui/EnumSelectionButtons.hpp"
#include "app/ui/UIComponent.hpp"
#include "app/ui/ValueEditor.hpp"

namespace Tarnwick
{
	/// The controls of one wind unit: headline, "Enabled" box, Auto/Fix buttons, and either the two variation
	/// amounts (Auto) or a direction dial with the direction and level sliders (Fix).
	class WindEditor : public UIComponent
	{
	public:
		WindEditor(RootContext<UI>& context, WindUnit& unit, const vlk::String& name);

		// The widgets' hover callbacks hold this editor's address.
		WindEditor(const WindEditor&) = delete;
		WindEditor& operator=(const WindEditor&) = delete;

		~WindEditor() override;

		/// Re-reads the sliders' labels and the mode buttons' labels in the UI language.
		void OnLanguageChanged();

		/// The whole box at the top-left position; its controls act on the unit at once.
		void Draw(const vlk::Vec2& position);

		WindUnit& unit;
		vlk::String name;
		ArrowGauge gauge{ true, vlk::Vec2{ 0.0, 0.0 }, vlk::Vec2{ 100.0, 100.0 }, 20.0 };
		ValueEditor directionEditor;
		ValueEditor levelEditor;
		ValueEditor amountHorizontalEditor;
		ValueEditor amountVerticalEditor;
		/// Labelled and given its help like the others, but never drawn.
		ValueEditor phaseTimeEditor;
		EnumSelectionButtons<WindUnit::Mode> modeButtons;

	private:
		/// The widget's help text in the tool tip at its hover position plus the offset.
		void ShowHelp(TextId key, const vlk::Point& position, vlk::Point offset) const;
	};
}
