// Keyboard text entry and the immediate-mode widgets from scripts: TextInputMode, TextInput, TextEditState and
// SimpleGUI. A width or a character limit of None_t is the engine's "none".
#include <angelscript.h>
#include <new>
#include "engine/core/Optional.hpp"
#include "engine/font/ColorPicker.hpp"
#include "engine/font/SimpleGUI.hpp"
#include "engine/font/TextBox.hpp"
#include "engine/input/TextInput.hpp"
#include "engine/input/TextInputMode.hpp"
#include "engine/script/ScriptArray.hpp"
#include "engine/script/ScriptOptional.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// The text is edited in place through the reference, but the cursor comes in by value: a
		// script learns the engine's result only from the return value.
		std::size_t UpdateTextAt(String& text, const std::size_t cursor, const uint32 mode)
		{
			return TextInput::UpdateText(text, cursor, static_cast<TextInputMode>(mode));
		}

		// The form without a cursor. It has its own name because asFUNCTION needs a single,
		// unambiguous function.
		void UpdateTextAtEnd(String& text, const uint32 mode)
		{
			TextInput::UpdateText(text, static_cast<TextInputMode>(mode));
		}

		// Builds the state in memory that the script engine supplies; DestroyState is its
		// counterpart.
		void ConstructState(TextEditState* self) { new (self) TextEditState(); }

		void CopyState(const TextEditState& other, TextEditState* self) { new (self) TextEditState(other); }

		void ConstructStateFromText(const String& text, TextEditState* self) { new (self) TextEditState(text); }

		// Runs the destructor only. The memory belongs to the script engine and must not be freed
		// here.
		void DestroyState(TextEditState* self) { self->~TextEditState(); }

		/// The text goes and the timings start over; whether the box has the keyboard is kept.
		void ClearState(TextEditState& state)
		{
			state.clear();
			// The stopwatches are reset one by one, so the result does not depend on what clear()
			// does with them.
			state.leftPressStopwatch.reset();
			state.rightPressStopwatch.reset();
			state.cursorStopwatch.reset();
		}

		// Builds a new engine array from the script's array, whose elements must be Strings. The
		// callers below pass it as a temporary, which lives until the widget call returns.
		[[nodiscard]] Array<String> Options(const CScriptArray& options) { return FromScriptArray<String>(options); }

		// Widgets with an optional width come as a pair: one function takes a double, the other a
		// ScriptNoneArgument. Scripts pick between them by the type of the argument, as there is
		// no single parameter that accepts both.
		RectF HeadlineRegionWidth(const String& text, const Vec2& pos, const double width)
		{
			return SimpleGUI::HeadlineRegion(text, pos, width);
		}

		// The unnamed argument carries no data; it only selects this overload, and the engine
		// receives none.
		RectF HeadlineRegionNone(const String& text, const Vec2& pos, ScriptNoneArgument)
		{
			return SimpleGUI::HeadlineRegion(text, pos, none);
		}

		void HeadlineWidth(const String& text, const Vec2& pos, const double width, const bool enabled)
		{
			SimpleGUI::Headline(text, pos, width, enabled);
		}

		void HeadlineNone(const String& text, const Vec2& pos, ScriptNoneArgument, const bool enabled)
		{
			SimpleGUI::Headline(text, pos, none, enabled);
		}

		// The bool is the engine's answer for this call; nothing is remembered here between calls.
		bool ButtonWidth(const String& label, const Vec2& pos, const double width, const bool enabled)
		{
			return SimpleGUI::Button(label, pos, width, enabled);
		}

		bool ButtonNone(const String& label, const Vec2& pos, ScriptNoneArgument, const bool enabled)
		{
			return SimpleGUI::Button(label, pos, none, enabled);
		}

		// The slider functions are numbered because the engine overloads one name. The value is
		// held by the caller and changed through the reference; this form leaves the range to the
		// engine.
		bool Slider1(double& value, const Vec2& pos, const double sliderWidth, const bool enabled)
		{
			return SimpleGUI::Slider(value, pos, sliderWidth, enabled);
		}

		// min and max come before the position. With six parameters, four of them plain doubles, a
		// swapped pair would still compile.
		bool Slider2(double& value, const double min, const double max, const Vec2& pos, const double sliderWidth,
			const bool enabled)
		{
			return SimpleGUI::Slider(value, min, max, pos, sliderWidth, enabled);
		}

		// The label comes before the value here, and the label width before the slider width.
		bool Slider3(const String& label, double& value, const Vec2& pos, const double labelWidth,
			const double sliderWidth, const bool enabled)
		{
			return SimpleGUI::Slider(label, value, pos, labelWidth, sliderWidth, enabled);
		}

		bool Slider4(const String& label, double& value, const double min, const double max, const Vec2& pos,
			const double labelWidth, const double sliderWidth, const bool enabled)
		{
			return SimpleGUI::Slider(label, value, min, max, pos, labelWidth, sliderWidth, enabled);
		}

		// The vertical forms take a height where the horizontal ones take a width, and have no
		// labelled variant here.
		bool VerticalSlider1(double& value, const Vec2& pos, const double sliderHeight, const bool enabled)
		{
			return SimpleGUI::VerticalSlider(value, pos, sliderHeight, enabled);
		}

		bool VerticalSlider2(double& value, const double min, const double max, const Vec2& pos,
			const double sliderHeight, const bool enabled)
		{
			return SimpleGUI::VerticalSlider(value, min, max, pos, sliderHeight, enabled);
		}

		// checked belongs to the script and is updated through the reference.
		bool CheckBoxWidth(bool& checked, const String& label, const Vec2& pos, const double width, const bool enabled)
		{
			return SimpleGUI::CheckBox(checked, label, pos, width, enabled);
		}

		bool CheckBoxNone(bool& checked, const String& label, const Vec2& pos, ScriptNoneArgument, const bool enabled)
		{
			return SimpleGUI::CheckBox(checked, label, pos, none, enabled);
		}

		// The selected index is the script's own variable, passed by reference, while the options
		// are copied anew on each call. Long lists therefore cost a conversion every time the
		// widget is drawn.
		bool RadioButtonsWidth(std::size_t& index, const CScriptArray& options, const Vec2& pos, const double width,
			const bool enabled)
		{
			return SimpleGUI::RadioButtons(index, Options(options), pos, width, enabled);
		}

		bool RadioButtonsNone(std::size_t& index, const CScriptArray& options, const Vec2& pos, ScriptNoneArgument,
			const bool enabled)
		{
			return SimpleGUI::RadioButtons(index, Options(options), pos, none, enabled);
		}

		bool HorizontalRadioButtonsWidth(std::size_t& index, const CScriptArray& options, const Vec2& pos,
			const double width, const bool enabled)
		{
			return SimpleGUI::HorizontalRadioButtons(index, Options(options), pos, width, enabled);
		}

		bool HorizontalRadioButtonsNone(std::size_t& index, const CScriptArray& options, const Vec2& pos, ScriptNoneArgument,
			const bool enabled)
		{
			return SimpleGUI::HorizontalRadioButtons(index, Options(options), pos, none, enabled);
		}

		// The state must outlive the call, since it carries the text and timings from one call to
		// the next. maxChars and the none of TextBoxNone fill the same engine parameter.
		bool TextBoxLimit(TextEditState& state, const Vec2& pos, const double width, const std::size_t maxChars,
			const bool enabled)
		{
			return SimpleGUI::TextBox(state, pos, width, maxChars, enabled);
		}

		bool TextBoxNone(TextEditState& state, const Vec2& pos, const double width, ScriptNoneArgument, const bool enabled)
		{
			return SimpleGUI::TextBox(state, pos, width, none, enabled);
		}

		// The SimpleGUI:: prefix is essential: without it the name would find this very function,
		// with the same parameters, and recurse endlessly.
		bool ColorPicker(HSV& hsv, const Vec2& pos, const bool enabled) { return SimpleGUI::ColorPicker(hsv, pos, enabled); }
	}
}

#include "gui.inc"
#include "simplegui.inc"
