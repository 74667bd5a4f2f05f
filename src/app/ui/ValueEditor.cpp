// The settings pages' slider for one parameter, with a value box beside it that looks like an entry but only shows.
#include "app/ui/ValueEditor.hpp"
#include <numbers>
#include "engine/font/SimpleGUI.hpp"
#include "engine/font/TextBox.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/text/Fmt.hpp"

namespace Tarnwick
{
	ValueEditor::ValueEditor(RootContext<UI>& context, EditableParameter& parameter, const vlk::String& label)
		: UIComponent{ context },
		  parameter{ parameter },
		  label{ label }
	{}

	ValueEditor::~ValueEditor() = default;

	vlk::String ValueEditor::DefaultFormat(const double value)
	{
		return vlk::Fmt(U"{:.2f}", value);
	}

	vlk::String ValueEditor::DegreesFormat(const double radians)
	{
		return vlk::Fmt(U"{:.0f}°", radians * 180.0 / std::numbers::pi);
	}

	// The slider is the only way in: the box is drawn from a fresh edit state each frame, so nothing typed survives,
	// and the cursor over it stays the arrow. The change is applied after both are drawn (the box shows the value
	// before it), through SetValue, which clamps it and tells the parameter's listener before onAction runs.
	void ValueEditor::Draw(const vlk::Vec2& p)
	{
		double v = parameter.value;
		const bool changed =
			vlk::SimpleGUI::Slider(label, v, parameter.min, parameter.max, p, labelWidth, sliderWidth, enabled);
		const vlk::RectF slider = vlk::SimpleGUI::SliderRegion(p, labelWidth, sliderWidth);

		// A fresh state every frame: whatever is typed or clicked in the box is thrown away with it.
		const vlk::Vec2 boxPos{ p.x + labelWidth + 2.0 + sliderWidth, p.y };
		vlk::TextEditState state{ format(parameter.value) };
		vlk::SimpleGUI::TextBox(state, boxPos, valueWidth, MaxValueChars, enabled);
		// After the box's own I-beam request: the last request of the frame wins.
		if (vlk::SimpleGUI::TextBoxRegion(boxPos, valueWidth).mouseOver())
		{
			vlk::Cursor::RequestStyle(vlk::CursorStyle::Arrow);
		}

		const vlk::RectF hover{ slider.x, slider.y, slider.w + valueWidth + 2.0, slider.h };
		const vlk::Point corner{ vlk::int32(hover.x), vlk::int32(hover.y) };
		if (hover.mouseOver())
		{
			onHover(UIActionArgs{ label, corner, -1 });
		}
		if (changed)
		{
			parameter.SetValue(v);
			onAction(UIActionArgs{ label, corner, -1 });
		}
	}
}
