#pragma once
#include <functional>
#include "app/core/EditableParameter.hpp"
#include "app/ui/UIComponent.hpp"
#include "engine/text/String.hpp"

namespace Tarnwick
{
	/// A labelled slider bound to a parameter, with a box beside it that only shows the value.
	class ValueEditor : public UIComponent
	{
	public:
		ValueEditor(RootContext<UI>& context, EditableParameter& parameter, const vlk::String& label);

		~ValueEditor() override;

		/// Slider, value box and hover at the top-left position; a changed slider goes through SetValue, then
		/// onAction. The box shows the value from before this frame's change.
		void Draw(const vlk::Vec2& position);

		/// The text of the value box: two decimals.
		[[nodiscard]] static vlk::String DefaultFormat(double value);

		/// Radians shown as whole degrees with a degree sign.
		[[nodiscard]] static vlk::String DegreesFormat(double radians);

		EditableParameter& parameter;
		bool enabled = true;
		vlk::String label;
		double labelWidth = 200.0;
		double sliderWidth = 240.0;
		double valueWidth = 110.0;
		std::function<vlk::String(double)> format = &ValueEditor::DefaultFormat;

		/// The value box holds no more characters than this.
		static constexpr std::size_t MaxValueChars = 6;
	};
}
