// SimpleGUI's immediate-mode widgets (headline, button, check box, radio buttons, sliders; the text box and the
// colour picker have files of their own): each call draws its widget for this frame in the GUI font and answers the
// mouse at once, so the game keeps the state and nothing is kept here between frames but the labels the GUI
// component shaped. Each Region function gives its widget's rectangle from the same sizes the widget draws with.
#include "engine/font/SimpleGUI.hpp"
#include <algorithm>
#include <cmath>
#include <memory>
#include "engine/core/component/EngineComponents.hpp"
#include "engine/font/CGUI.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/IVelkorGUI.hpp"
#include "engine/font/detail/SimpleGUIStyle.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/input/Mouse.hpp"

namespace vlk
{
	namespace
	{
		using ShapedLabel = std::shared_ptr<const DrawableText>;

		/// The label in the GUI font: the GUI component keeps the labels it can, so a widget and its region
		/// function, frame after frame, shape each label once.
		[[nodiscard]] ShapedLabel Shaped(const String& text)
		{
			IVelkorGUI* gui = VELKOR_ENGINE(GUI);
			// Only CGUI keeps shaped labels; with another implementation of the interface the
			// label is shaped anew on each call.
			if (CGUI* kept = dynamic_cast<CGUI*>(gui))
			{
				return kept->shapedLabel(text);
			}
			return std::make_shared<const DrawableText>(gui->getFont(), text);
		}
	}

	namespace detail::SimpleGUIStyle
	{
		double TextWidth(const String& text)
		{
			return Shaped(text)->region().w;
		}

		int32 FontHeight()
		{
			return SimpleGUI::GetFont().height();
		}

		void DrawLabel(const String& text, const Vec2& pos, const ColorF& color)
		{
			Shaped(text)->draw(pos, color);
		}

		void RequestHandCursor()
		{
			Cursor::RequestStyle(CursorStyle::Hand);
		}
	}

	namespace
	{
		using namespace detail::SimpleGUIStyle;

		// The literal 18.0 in the centre and region sums below is half of this height, so the two
		// have to change together.
		constexpr double RowHeight = 36.0;

		// Gives the y at which a label must start to sit centred on centerY, raised by lift. With
		// a font height of 28, centerY 100 and lift 1, that is 100 - 14 - 1 = 85.
		[[nodiscard]] double LabelTop(const double centerY, const double lift = 1.0)
		{
			return centerY - FontHeight() / 2.0 - lift;
		}

		// The 48 is 8 before the box, 24 for the box, 8 up to the label at x 40, and 8 after it. A
		// label 60.3 wide gives ceil(108.3) = 109; a given width is taken as it is, even if the
		// label does not fit.
		[[nodiscard]] double CheckBoxWidth(const DrawableText& label, const Optional<double>& width)
		{
			return width ? *width : std::ceil(label.region().w + 48.0);
		}

		[[nodiscard]] Array<ShapedLabel> ShapedOptions(const Array<String>& options)
		{
			Array<ShapedLabel> labels;
			labels.reserve(options.size());
			for (const String& option : options)
			{
				labels.push_back(Shaped(option));
			}
			return labels;
		}

		/// The width of one radio item: the given one, else the widest label plus the circle.
		[[nodiscard]] double RadioItemWidth(const Array<ShapedLabel>& labels, const Optional<double>& width)
		{
			if (width)
			{
				return *width;
			}
			// No options leave the width at 0. The 43 is the label's offset of 35 plus 8 to its
			// right: labels 50.2 and 71.5 wide give 94 and 115, so 115 is used for all.
			double widest = 0.0;
			for (const ShapedLabel& label : labels)
			{
				widest = std::max(widest, std::ceil(label->region().w + 43.0));
			}
			return widest;
		}

		[[nodiscard]] double RadioItemWidth(const Array<String>& options, const Optional<double>& width)
		{
			return width ? *width : RadioItemWidth(ShapedOptions(options), width);
		}

		// Rows are 36 high with gaps of 4, and the last has no gap after it: 3 options give 120 -
		// 4 = 116. Without options the sum is -4, which the max raises to 0.
		[[nodiscard]] double RadioBlockHeight(const std::size_t count)
		{
			return std::max(0.0, 40.0 * double(count) - 4.0);
		}

		// A negative label width counts as 0 and the slider part is at least 40, which keeps the
		// handle's travel in SliderCentered positive: 40 - 16 - 16 = 8.
		[[nodiscard]] double SliderWidth(const double labelWidth, const double sliderWidth)
		{
			return std::max(0.0, labelWidth) + std::max(40.0, sliderWidth);
		}

		/// Clamps the value into the range and gives its place on the track, 0 at `min`. A range without extent
		/// (or any t that is not finite) places it at the left end.
		[[nodiscard]] double ClampToRange(double& value, const double min, const double max)
		{
			// Sorting the ends lets a range run backwards. The place still uses min and max as
			// given: for min 10, max 0 and value 2.5, t is -7.5 / -10 = 0.75.
			const double lo = std::min(min, max);
			const double hi = std::max(min, max);
			// std::max keeps lo for a NaN value.
			value = (value > hi) ? hi : std::max(lo, value);
			const double t = (value - min) / (max - min);
			return std::isfinite(t) ? t : 0.0;
		}

		/// A NaN entry value counts as changed.
		[[nodiscard]] bool Changed(const double before, const double after)
		{
			return !(before == after);
		}

		struct RadioItem
		{
			Vec2 center;
			Vec2 labelPos;
		};

		// Draws and handles the items of both radio layouts, which differ only in the positions
		// they pass. There must be a label for each item. An index beyond the items selects none,
		// so all circles are drawn open until one is clicked.
		bool DrawRadioItems(std::size_t& index, const Array<ShapedLabel>& labels, const RectF& region,
			const Array<RadioItem>& items, const bool enabled)
		{
			region.draw(Background);
			bool changed = false;
			for (std::size_t i = 0; i < items.size(); ++i)
			{
				const Vec2 c = items[i].center;
				// Only this square around the circle reacts to the mouse; the label beside it does
				// not.
				const RectF hit{ c.x - 9.5, c.y - 9.5, 19.0, 19.0 };
				const Circle circle{ c, 9.5 };
				if (i == index)
				{
					const ColorF& color = enabled ? RadioSelected : RadioSelectedDisabled;
					circle.drawFrame(2.0, 0.5, color);
					Circle{ c, 4.5 }.draw(color);
				}
				else
				{
					circle.drawFrame(2.0, 0.5, enabled ? RadioUnselected : RadioUnselectedDisabled);
				}
				if (enabled && Cursor::OnClientRect() && hit.mouseOver())
				{
					RequestHandCursor();
					// A click on the selected item is no change. The circle has already been
					// drawn, so a new selection appears filled from the next call on.
					if (hit.leftClicked() && (i != index))
					{
						index = i;
						changed = true;
					}
				}
			}
			// Labels go in a second pass, so no later circle is painted over an earlier label when
			// items are narrow.
			for (std::size_t i = 0; i < items.size(); ++i)
			{
				labels[i]->draw(items[i].labelPos, LabelColor(enabled));
			}
			return changed;
		}

		/// `tw` is the label's width rounded up.
		bool ButtonAt(const DrawableText& text, const double tw, const Vec2& center, const Optional<double>& width,
			const bool enabled)
		{
			// A given width may be smaller than the label: with w 50 and tw 80 the label starts 15
			// left of the region and spills evenly on both sides.
			const double w = width ? *width : tw + 40.0;
			const RectF region{ center.x - w / 2.0, center.y - 18.0, w, RowHeight };
			const RoundRect shape{ region, 4.8 };
			const bool hovered = enabled && region.mouseOver();
			// True only in the frame the button goes down, so holding it does not report again.
			const bool pushed = hovered && Cursor::OnClientRect() && MouseL.down();
			if (enabled)
			{
				shape.draw(hovered ? MouseOver : ButtonFill);
			}
			else
			{
				shape.draw(ButtonFillDisabled);
			}
			// Leaving the frame out for the frame of the press is the whole press feedback.
			if (!pushed)
			{
				shape.drawFrame(1.0, 0.0, ButtonFrame);
			}
			text.draw(Vec2{ region.x + (w - tw) / 2.0, LabelTop(center.y) }, LabelColor(enabled));
			if (hovered)
			{
				RequestHandCursor();
			}
			return pushed;
		}

		/// `w` is CheckBoxWidth of the label.
		bool CheckBoxAt(bool& checked, const DrawableText& text, const Vec2& center, const double w, const bool enabled)
		{
			const bool before = checked;
			const RectF region{ center.x - w / 2.0, center.y - 18.0, w, RowHeight };
			const RectF box{ region.x + 8.0, center.y - 12.0, 24.0, 24.0 };
			const RoundRect shape{ box, 3.2 };
			const bool hovered = enabled && box.mouseOver();
			region.draw(Background);
			if (checked)
			{
				shape.draw(enabled ? (hovered ? CheckedHovered : Checked) : CheckedDisabled);
				// The tick is two quads that share the edge from (-2.5, 2.5) to (-2.5, 8.5)
				// relative to the box centre, so moving that edge means changing both.
				const Vec2 c = box.center();
				Quad{
					Vec2{ c.x - 9.5, c.y + 1.5 }, Vec2{ c.x - 6.0, c.y - 1.0 }, Vec2{ c.x - 2.5, c.y + 2.5 },
					Vec2{ c.x - 2.5, c.y + 8.5 }
				}.draw(CheckMark);
				Quad{
					Vec2{ c.x - 2.5, c.y + 8.5 }, Vec2{ c.x - 2.5, c.y + 2.5 }, Vec2{ c.x + 5.75, c.y - 8.25 },
					Vec2{ c.x + 8.5, c.y - 5.5 }
				}.draw(CheckMark);
			}
			else
			{
				// The border is what stays visible of this shape once the inner one covers it: an
				// inset of 1.25 per side leaves 24 - 2.5 = 21.5.
				shape.draw(enabled ? UncheckedOuter : UncheckedOuterDisabled);
				const ColorF& inner = enabled ? (hovered ? MouseOver : UncheckedInner) : UncheckedInnerDisabled;
				RoundRect{ RectF{ box.x + 1.25, box.y + 1.25, 21.5, 21.5 }, 3.2 }.draw(inner);
			}
			text.draw(Vec2{ region.x + 40.0, LabelTop(center.y) }, LabelColor(enabled));
			// Input comes after drawing, so the flipped state shows from the next call, while the
			// return value reports it now.
			if (hovered && Cursor::OnClientRect())
			{
				RequestHandCursor();
				if (box.leftClicked())
				{
					checked = !checked;
				}
			}
			return (checked != before);
		}

		/// `iw` is RadioItemWidth of the labels.
		bool RadioButtonsAt(std::size_t& index, const Array<ShapedLabel>& labels, const Vec2& center,
			const double iw, const bool enabled)
		{
			const double h = RadioBlockHeight(labels.size());
			const RectF region{ center.x - iw / 2.0, center.y - h / 2.0, iw, h };
			// The first circle sits half a row below the top and the others follow 40 apart. Three
			// options around y 100 give a region from 42 to 158 and circles at 60, 100 and 140.
			const double y0 = region.y + 18.0;
			// Cuts the fraction off so that labels start on a whole x even when an odd width
			// around a whole centre puts the region at a half.
			const double labelX = std::trunc(region.x + 35.0);
			Array<RadioItem> items;
			items.reserve(labels.size());
			for (std::size_t i = 0; i < labels.size(); ++i)
			{
				const double y = y0 + 40.0 * double(i);
				items.push_back(RadioItem{ Vec2{ region.x + 17.5, y }, Vec2{ labelX, LabelTop(y, 1.5) } });
			}
			return DrawRadioItems(index, labels, region, items, enabled);
		}

		/// `iw` is RadioItemWidth of the labels.
		bool HorizontalRadioButtonsAt(std::size_t& index, const Array<ShapedLabel>& labels, const Vec2& center,
			const double iw, const bool enabled)
		{
			// All items share one width, so item i starts at i * iw. Without options the region
			// has no width and nothing can change.
			const double w = double(labels.size()) * iw;
			const RectF region{ center.x - w / 2.0, center.y - 18.0, w, RowHeight };
			Array<RadioItem> items;
			items.reserve(labels.size());
			for (std::size_t i = 0; i < labels.size(); ++i)
			{
				const double x = region.x + double(i) * iw;
				items.push_back(RadioItem{ Vec2{ x + 17.5, center.y }, Vec2{ x + 35.0, LabelTop(center.y, 1.5) } });
			}
			return DrawRadioItems(index, labels, region, items, enabled);
		}
	}

	namespace SimpleGUI
	{
		const Font& GetFont()
		{
			return VELKOR_ENGINE(GUI)->getFont();
		}

		void Headline(const String& text, const Vec2& pos, const Optional<double>& width, const bool enabled)
		{
			// The local owner has to outlive the reference below: it may be the only one holding
			// the label.
			const ShapedLabel shaped = Shaped(text);
			const DrawableText& label = *shaped;
			const double tw = label.region().w;
			const RectF region{ pos.x, pos.y, width ? *width : std::ceil(tw + 20.0), 40.0 };
			region.draw(Background);
			// Centres the rounded width: a label 75.4 wide gives a region of ceil(95.4) = 96, and
			// (96 - 76) / 2 = 10 on each side.
			label.draw(
				Vec2{ region.x + (region.w - std::ceil(tw)) / 2.0, LabelTop(region.y + 20.0) }, LabelColor(enabled));
		}

		RectF HeadlineRegion(const String& text, const Vec2& pos, const Optional<double>& width)
		{
			// Must stay the same sum as in Headline, or callers would lay out around a wrong
			// rectangle.
			const double w = width ? *width : std::ceil(TextWidth(text) + 20.0);
			return RectF{ pos.x, pos.y, w, 40.0 };
		}

		bool Button(const String& label, const Vec2& pos, const Optional<double>& width, const bool enabled)
		{
			const ShapedLabel text = Shaped(label);
			const double tw = std::ceil(text->region().w);
			// ButtonAt works this width out again and subtracts half of it from the centre; both
			// sums must agree for the left edge to land on pos.x.
			const double w = width ? *width : tw + 40.0;
			return ButtonAt(*text, tw, Vec2{ pos.x + w / 2.0, pos.y + 18.0 }, width, enabled);
		}

		bool ButtonCentered(const String& label, const Vec2& center, const Optional<double>& width, const bool enabled)
		{
			const ShapedLabel text = Shaped(label);
			return ButtonAt(*text, std::ceil(text->region().w), center, width, enabled);
		}

		RectF ButtonRegion(const String& label, const Vec2& pos, const Optional<double>& width)
		{
			return RectF{ pos.x, pos.y, width ? *width : std::ceil(TextWidth(label)) + 40.0, RowHeight };
		}

		bool CheckBox(
			bool& checked, const String& label, const Vec2& pos, const Optional<double>& width, const bool enabled)
		{
			const ShapedLabel text = Shaped(label);
			const double w = CheckBoxWidth(*text, width);
			return CheckBoxAt(checked, *text, Vec2{ pos.x + w / 2.0, pos.y + 18.0 }, w, enabled);
		}

		bool CheckBoxCentered(
			bool& checked, const String& label, const Vec2& center, const Optional<double>& width, const bool enabled)
		{
			const ShapedLabel text = Shaped(label);
			return CheckBoxAt(checked, *text, center, CheckBoxWidth(*text, width), enabled);
		}

		RectF CheckBoxRegion(const String& label, const Vec2& pos, const Optional<double>& width)
		{
			return RectF{ pos.x, pos.y, width ? *width : std::ceil(TextWidth(label) + 48.0), RowHeight };
		}

		bool RadioButtons(std::size_t& index, const Array<String>& options, const Vec2& pos,
			const Optional<double>& width, const bool enabled)
		{
			const Array<ShapedLabel> labels = ShapedOptions(options);
			const double iw = RadioItemWidth(labels, width);
			const double h = RadioBlockHeight(options.size());
			return RadioButtonsAt(index, labels, Vec2{ pos.x + iw / 2.0, pos.y + h / 2.0 }, iw, enabled);
		}

		bool RadioButtonsCentered(std::size_t& index, const Array<String>& options, const Vec2& center,
			const Optional<double>& width, const bool enabled)
		{
			const Array<ShapedLabel> labels = ShapedOptions(options);
			return RadioButtonsAt(index, labels, center, RadioItemWidth(labels, width), enabled);
		}

		RectF RadioButtonsCenteredRegion(
			const Array<String>& options, const Vec2& center, const Optional<double>& width)
		{
			const double iw = RadioItemWidth(options, width);
			const double h = RadioBlockHeight(options.size());
			return RectF{ center.x - iw / 2.0, center.y - h / 2.0, iw, h };
		}

		bool HorizontalRadioButtons(std::size_t& index, const Array<String>& options, const Vec2& pos,
			const Optional<double>& width, const bool enabled)
		{
			const Array<ShapedLabel> labels = ShapedOptions(options);
			const double iw = RadioItemWidth(labels, width);
			const double w = double(options.size()) * iw;
			return HorizontalRadioButtonsAt(index, labels, Vec2{ pos.x + w / 2.0, pos.y + 18.0 }, iw, enabled);
		}

		bool HorizontalRadioButtonsCentered(std::size_t& index, const Array<String>& options, const Vec2& center,
			const Optional<double>& width, const bool enabled)
		{
			const Array<ShapedLabel> labels = ShapedOptions(options);
			return HorizontalRadioButtonsAt(index, labels, center, RadioItemWidth(labels, width), enabled);
		}

		RectF HorizontalRadioButtonsRegion(const Array<String>& options, const Vec2& pos, const Optional<double>& width)
		{
			return RectF{ pos.x, pos.y, double(options.size()) * RadioItemWidth(options, width), RowHeight };
		}

		bool Slider(double& value, const Vec2& pos, const double sliderWidth, const bool enabled)
		{
			return Slider(String{}, value, 0.0, 1.0, pos, 0.0, sliderWidth, enabled);
		}

		bool Slider(double& value, const double min, const double max, const Vec2& pos, const double sliderWidth,
			const bool enabled)
		{
			return Slider(String{}, value, min, max, pos, 0.0, sliderWidth, enabled);
		}

		bool Slider(const String& label, double& value, const Vec2& pos, const double labelWidth,
			const double sliderWidth, const bool enabled)
		{
			return Slider(label, value, 0.0, 1.0, pos, labelWidth, sliderWidth, enabled);
		}

		bool Slider(const String& label, double& value, const double min, const double max, const Vec2& pos,
			const double labelWidth, const double sliderWidth, const bool enabled)
		{
			const double w = SliderWidth(labelWidth, sliderWidth);
			// Passes the widths on unclamped, since SliderCentered applies the same minimums; w is
			// needed here only to find the centre.
			return SliderCentered(
				label, value, min, max, Vec2{ pos.x + w / 2.0, pos.y + 18.0 }, labelWidth, sliderWidth, enabled);
		}

		// The value is clamped into the range before it is drawn, so the handle never leaves the track; a press
		// anywhere on the track, not only on the handle, moves the value there. The return says whether the value
		// differs from the one passed in, the clamp included.
		bool SliderCentered(const String& label, double& value, const double min, const double max, const Vec2& center,
			const double labelWidth, const double sliderWidth, const bool enabled)
		{
			// With label width 80, slider width 120 and the region at x 0, w is 200, the track
			// runs from 88 to 192, usable is 88 and x0 is 96. The handle is 16 wide, so t scales
			// usable, not trackW, and x0 is the handle's centre at t 0.
			const double lw = std::max(0.0, labelWidth);
			const double w = SliderWidth(labelWidth, sliderWidth);
			const RectF region{ center.x - w / 2.0, center.y - 18.0, w, RowHeight };
			const double trackLeft = region.x + lw + 8.0;
			const double trackW = (region.x + w - 8.0) - trackLeft;
			const double usable = trackW - 16.0;
			const double x0 = trackLeft + 8.0;

			const double before = value;
			const double t = ClampToRange(value, min, max);

			const RectF handle{ trackLeft + t * usable, center.y - 12.0, 16.0, 24.0 };
			const bool hovered = enabled && handle.mouseOver();
			region.draw(Background);
			RoundRect{ trackLeft, center.y - 3.0, trackW, 6.0, 2.0 }.draw(enabled ? Track : TrackDisabled);
			// The fill's end always lies under the handle: it is 16 * t from the handle's left
			// edge, within its 16 pixels.
			RoundRect{ trackLeft, center.y - 3.0, t * trackW, 6.0, 2.0 }.draw(enabled ? Fill : FillDisabled);
			const RoundRect handleShape{ handle, 4.2 };
			handleShape.draw(enabled ? (hovered ? MouseOver : HandleFill) : HandleFillDisabled);
			handleShape.drawFrame(1.0, 0.0, enabled ? HandleFrame : HandleFrameDisabled);
			DrawLabel(label, Vec2{ region.x + 8.0, LabelTop(center.y) }, LabelColor(enabled));

			// Reaches 4 past each end of the track and is taller than the handle, so presses
			// slightly off still count.
			const RectF grab{ trackLeft - 4.0, center.y - 15.0, trackW + 8.0, 30.0 };
			if (enabled && Cursor::OnClientRect())
			{
				if (grab.mouseOver() || hovered)
				{
					RequestHandCursor();
				}
				if (grab.leftPressed())
				{
					// Maps the cursor to the place of the handle's centre: in the example above, x
					// 140 gives (140 - 96) / 88 = 0.5. The clamp catches presses beyond the
					// handle's travel. The handle is already drawn, so it follows on the next
					// call.
					const double r = std::clamp((Cursor::PosF().x - x0) / usable, 0.0, 1.0);
					value = min + (max - min) * r;
				}
			}
			return Changed(before, value);
		}

		RectF SliderRegion(const Vec2& pos, const double labelWidth, const double sliderWidth)
		{
			return RectF{ pos.x, pos.y, SliderWidth(labelWidth, sliderWidth), RowHeight };
		}

		bool VerticalSlider(double& value, const Vec2& pos, const double sliderHeight, const bool enabled)
		{
			return VerticalSlider(value, 0.0, 1.0, pos, sliderHeight, enabled);
		}

		bool VerticalSlider(double& value, const double min, const double max, const Vec2& pos,
			const double sliderHeight, const bool enabled)
		{
			const double h = std::max(40.0, sliderHeight);
			return VerticalSliderCentered(
				value, min, max, Vec2{ pos.x + 18.0, pos.y + h / 2.0 }, sliderHeight, enabled);
		}

		// The horizontal slider turned upright, with min at the bottom. At height 132 and region
		// top 0, the track runs from 8 to 124, yBottom is 116 and usable is 100; the handle's top
		// goes from 108 at t 0 to 8 at t 1.
		bool VerticalSliderCentered(double& value, const double min, const double max, const Vec2& center,
			const double sliderHeight, const bool enabled)
		{
			const double h = std::max(40.0, sliderHeight);
			const RectF region{ center.x - 18.0, center.y - h / 2.0, RowHeight, h };
			const double trackTop = region.y + 8.0;
			const double trackH = h - 16.0;

			// Read before the clamp, so that pulling the value into range counts as a change.
			const double before = value;
			const double t = ClampToRange(value, min, max);

			const double yBottom = region.y + h - 16.0;
			const double usable = h - 32.0;
			const RectF handle{ center.x - 12.0, yBottom - t * usable - 8.0, 24.0, 16.0 };
			const bool hovered = enabled && handle.mouseOver();
			region.draw(Background);
			RoundRect{ center.x - 3.0, trackTop, 6.0, trackH, 2.0 }.draw(enabled ? Track : TrackDisabled);
			// Grows from the bottom: in that example t 0.25 gives a height of 29 and a top of 124
			// - 29 = 95.
			RoundRect{ center.x - 3.0, trackTop + trackH - t * trackH, 6.0, t * trackH, 2.0 }.draw(
				enabled ? Fill : FillDisabled);
			const RoundRect handleShape{ handle, 4.2 };
			handleShape.draw(enabled ? (hovered ? MouseOver : HandleFill) : HandleFillDisabled);
			handleShape.drawFrame(1.0, 0.0, enabled ? HandleFrame : HandleFrameDisabled);

			const RectF grab{ center.x - 15.0, trackTop - 4.0, 30.0, trackH + 8.0 };
			if (enabled && Cursor::OnClientRect())
			{
				if (grab.mouseOver() || hovered)
				{
					RequestHandCursor();
				}
				if (grab.leftPressed())
				{
					// Screen y grows downwards, so the cursor is subtracted from yBottom: y 91
					// gives (116 - 91) / 100 = 0.25.
					const double r = std::clamp((yBottom - Cursor::PosF().y) / usable, 0.0, 1.0);
					value = min + (max - min) * r;
				}
			}
			return Changed(before, value);
		}
	}
}
