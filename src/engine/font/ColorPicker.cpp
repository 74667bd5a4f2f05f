/*
 * Draws the colour picker and edits the caller's HSV in one call, keeping no state of its own
 * between frames. Input comes first: a held left button over the wheel sets hue and saturation,
 * over the bar the value. Panel, wheel, marker, bar and arrows are then drawn from the updated
 * colour, so a drag shows in the same frame. The result compares the converted colours from before
 * and after.
 */
#include "engine/font/ColorPicker.hpp"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "engine/core/component/EngineComponents.hpp"
#include "engine/font/IVelkorGUI.hpp"
#include "engine/font/detail/SimpleGUIStyle.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/render/texture/TexturedCircle.hpp"

namespace vlk::SimpleGUI
{
	namespace
	{
		namespace Style = detail::SimpleGUIStyle;

		constexpr ColorF Panel{ 0.66, 0.66, 0.66, 1.0 };
		constexpr ColorF PanelDisabled{ 0.75, 0.75, 0.75, 1.0 };
		constexpr ColorF Veil{ 1.0, 1.0, 1.0, 0.5 };
		constexpr ColorF Arrow{ 0.2, 0.2, 0.2, 1.0 };
		constexpr ColorF ArrowDisabled{ 0.5, 0.5, 0.5, 1.0 };
		constexpr ColorF MarkerRingDisabled{ 0.75, 0.75, 0.75, 1.0 };

		// Saturation 1 lies this far from the wheel's centre. Input divides by it and the marker
		// multiplies by it, so both must use the same radius.
		constexpr double MarkerRadius = 48.5;

		[[nodiscard]] Triangle MovedTo(const Triangle& t, const Vec2& pos)
		{
			return Triangle{ t.p0 + pos, t.p1 + pos, t.p2 + pos };
		}

		// Exact comparison is enough: an unedited HSV goes through the same conversion twice and
		// gives equal channels.
		[[nodiscard]] bool SameColor(const ColorF& a, const ColorF& b)
		{
			return (a.r == b.r) && (a.g == b.g) && (a.b == b.b) && (a.a == b.a);
		}
	}

	bool ColorPicker(HSV& hsv, const Vec2& pos, const bool enabled)
	{
		return ColorPickerCentered(hsv, pos + Vec2{ 80, 58 }, enabled);
	}

	bool ColorPickerCentered(HSV& hsv, const Vec2& center, const bool enabled)
	{
		const HSV before = hsv;
		const RectF region{ center - Vec2{ 80, 58 }, 160, 116 };
		const Vec2 c{ center.x - 22.0, center.y };
		const bool held = MouseL.pressed();
		// The circle ends at center.x + 36, short of the bar's area at center.x + 40, so one frame
		// cannot edit both.
		const bool wheelHovered = RectF{ c - Vec2{ 53, 53 }, 106, 106 }.mouseOver() || Circle{ c, 58 }.mouseOver();

		bool wheelDragged = false;
		if (enabled && wheelHovered && held)
		{
			const Vec2 d = Cursor::PosF() - c;
			// Swapped arguments put 0 straight up and turn clockwise: d = (10, 0) gives 90
			// degrees; d = (-10, 0) gives -90, which the + 360 and fmod below make 270.
			double angle = std::atan2(d.x, -d.y);
			if (angle <= -std::numbers::pi)
			{
				angle += 2.0 * std::numbers::pi;
			}
			hsv.h = std::fmod(angle * (180.0 / std::numbers::pi) + 360.0, 360.0);
			hsv.s = std::min(1.0, std::min(49.0, d.length()) / MarkerRadius);
			wheelDragged = true;
		}

		const RectF bar{ center.x + 44.0, center.y - 48.0, 24.0, 96.0 };
		const RectF barArea{ bar.x - 4.0, bar.y - 8.0, 36.0, 112.0 };
		const bool barHovered = barArea.mouseOver();
		bool valueDragged = false;
		if (enabled && barHovered && held)
		{
			// Dividing by 95 rather than 96 lets the last pixel row reach 0; 19 pixels down gives
			// 0.8. The clamp serves the 8-pixel margins above and below the bar.
			hsv.v = std::clamp(1.0 - (Cursor::PosF().y - bar.y) / (bar.h - 1.0), 0.0, 1.0);
			valueDragged = true;
		}

		// No client-area test and no capture here: a drag ends where the cursor leaves the areas.
		if (enabled && (wheelHovered || barHovered))
		{
			Style::RequestHandCursor();
		}

		region.draw(Style::Background);
		RoundRect{ center.x - 74.0, center.y - 52.0, 148.0, 104.0, 2.2 }.draw(enabled ? Panel : PanelDisabled);
		const Texture& wheel = VELKOR_ENGINE(GUI)->getColorPickerTexture();
		TexturedCircle{ wheel, 0.0f, 0.0f, 1.0f, 1.0f, Circle{ c, 49 } }.draw(ColorF{ 1.0 });
		if (!enabled)
		{
			Circle{ c, 50 }.draw(Veil);
		}

		const double theta = hsv.h * (std::numbers::pi / 180.0);
		const Vec2 marker{ c.x + std::sin(theta) * hsv.s * MarkerRadius, c.y - std::cos(theta) * hsv.s * MarkerRadius };
		Circle{ marker, 5 }.draw(HSV{ hsv.h, hsv.s, 1.0, 1.0 });
		if (enabled)
		{
			// The ring's grey follows the saturation: black at the pale centre, white at the rim.
			Circle{ marker, wheelDragged ? 6.0 : 5.0 }.drawFrame(2.0, HSV{ 0.0, 0.0, hsv.s, 1.0 });
		}
		else
		{
			Circle{ marker, 5 }.draw(Veil);
			Circle{ marker, 5 }.drawFrame(2.0, MarkerRingDisabled);
		}

		bar.draw(HSV{ hsv.h, hsv.s, 1.0, 1.0 }, HSV{ hsv.h, hsv.s, 0.0, 1.0 });
		if (!enabled)
		{
			bar.draw(Veil);
		}
		const double arrowY = bar.y + (1.0 - hsv.v) * bar.h;
		const ColorF& arrow = enabled ? Arrow : ArrowDisabled;
		MovedTo(Triangle{ 10.0, std::numbers::pi / 2.0 }, Vec2{ bar.x - 6.0, arrowY }).draw(arrow);
		MovedTo(Triangle{ 10.0, 3.0 * std::numbers::pi / 2.0 }, Vec2{ bar.x + bar.w + 6.0, arrowY }).draw(arrow);

		if (valueDragged)
		{
			RectF{ c - Vec2{ 18, 18 }, 36, 36 }.draw(HSV{ hsv.h, hsv.s, hsv.v, 1.0 });
		}
		return !SameColor(before.toColorF(), hsv.toColorF());
	}
}
