#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	class Font;

	/// Immediate-mode widgets: each call reads this frame's mouse, draws at once and returns whether the caller's
	/// value changed. Rows are 36 pixels high; every widget has a top-left form, a centred form and a region.
	/// A width left unspecified follows the label.
	namespace SimpleGUI
	{
		/// The font every widget writes with.
		[[nodiscard]] const Font& GetFont();

		void Headline(const String& text, const Vec2& pos, const Optional<double>& width = none, bool enabled = true);

		[[nodiscard]] RectF HeadlineRegion(const String& text, const Vec2& pos, const Optional<double>& width = none);

		/// True in the frame the left button goes down over it.
		bool Button(const String& label, const Vec2& pos, const Optional<double>& width = none, bool enabled = true);

		bool ButtonCentered(
			const String& label, const Vec2& center, const Optional<double>& width = none, bool enabled = true);

		[[nodiscard]] RectF ButtonRegion(const String& label, const Vec2& pos, const Optional<double>& width = none);

		/// Only the 24 x 24 box toggles; the label does not.
		bool CheckBox(bool& checked, const String& label, const Vec2& pos, const Optional<double>& width = none,
			bool enabled = true);

		bool CheckBoxCentered(bool& checked, const String& label, const Vec2& center,
			const Optional<double>& width = none, bool enabled = true);

		[[nodiscard]] RectF CheckBoxRegion(const String& label, const Vec2& pos, const Optional<double>& width = none);

		/// One option per 40-pixel row; an index outside the options selects nothing.
		bool RadioButtons(std::size_t& index, const Array<String>& options, const Vec2& pos,
			const Optional<double>& width = none, bool enabled = true);

		bool RadioButtonsCentered(std::size_t& index, const Array<String>& options, const Vec2& center,
			const Optional<double>& width = none, bool enabled = true);

		[[nodiscard]] RectF RadioButtonsCenteredRegion(
			const Array<String>& options, const Vec2& center, const Optional<double>& width = none);

		/// The options side by side, each `width` wide.
		bool HorizontalRadioButtons(std::size_t& index, const Array<String>& options, const Vec2& pos,
			const Optional<double>& width = none, bool enabled = true);

		bool HorizontalRadioButtonsCentered(std::size_t& index, const Array<String>& options, const Vec2& center,
			const Optional<double>& width = none, bool enabled = true);

		[[nodiscard]] RectF HorizontalRadioButtonsRegion(
			const Array<String>& options, const Vec2& pos, const Optional<double>& width = none);

		/// The value is clamped into the range first (which counts as a change); a press on the track jumps there.
		bool Slider(double& value, const Vec2& pos, double sliderWidth = 120.0, bool enabled = true);

		bool Slider(
			double& value, double min, double max, const Vec2& pos, double sliderWidth = 120.0, bool enabled = true);

		bool Slider(const String& label, double& value, const Vec2& pos, double labelWidth = 80.0,
			double sliderWidth = 120.0, bool enabled = true);

		bool Slider(const String& label, double& value, double min, double max, const Vec2& pos,
			double labelWidth = 80.0, double sliderWidth = 120.0, bool enabled = true);

		bool SliderCentered(const String& label, double& value, double min, double max, const Vec2& center,
			double labelWidth = 80.0, double sliderWidth = 120.0, bool enabled = true);

		[[nodiscard]] RectF SliderRegion(const Vec2& pos, double labelWidth = 80.0, double sliderWidth = 120.0);

		/// The minimum at the bottom.
		bool VerticalSlider(double& value, const Vec2& pos, double sliderHeight = 120.0, bool enabled = true);

		bool VerticalSlider(
			double& value, double min, double max, const Vec2& pos, double sliderHeight = 120.0, bool enabled = true);

		bool VerticalSliderCentered(double& value, double min, double max, const Vec2& center,
			double sliderHeight = 120.0, bool enabled = true);
	}
}
