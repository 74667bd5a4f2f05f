// velkor: internal
#pragma once
// The colours and the label rules that every simple-GUI widget shares.
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	class Font;
}

namespace vlk::detail::SimpleGUIStyle
{
	inline constexpr ColorF Background{ 1.0, 1.0, 1.0, 1.0 };
	inline constexpr ColorF Label{ 0.11, 0.11, 0.11, 1.0 };
	inline constexpr ColorF LabelDisabled{ 0.67, 0.67, 0.67, 1.0 };
	inline constexpr ColorF MouseOver{ 0.9, 0.95, 1.0, 1.0 };
	inline constexpr ColorF ButtonFill{ 1.0, 1.0, 1.0, 1.0 };
	inline constexpr ColorF ButtonFillDisabled{ 0.92, 0.92, 0.92, 1.0 };
	inline constexpr ColorF ButtonFrame{ 0.67, 0.67, 0.67, 1.0 };
	inline constexpr ColorF Track{ 0.33, 0.33, 0.33, 1.0 };
	inline constexpr ColorF TrackDisabled{ 0.75, 0.75, 0.75, 1.0 };
	inline constexpr ColorF Fill{ 0.35, 0.7, 1.0, 1.0 };
	inline constexpr ColorF FillDisabled{ 0.75, 0.85, 1.0, 1.0 };
	inline constexpr ColorF HandleFill{ 1.0, 1.0, 1.0, 1.0 };
	inline constexpr ColorF HandleFillDisabled{ 0.92, 0.92, 0.92, 1.0 };
	inline constexpr ColorF HandleFrame{ 0.33, 0.33, 0.33, 1.0 };
	inline constexpr ColorF HandleFrameDisabled{ 0.67, 0.67, 0.67, 1.0 };
	inline constexpr ColorF Checked{ 0.35, 0.7, 1.0, 1.0 };
	inline constexpr ColorF CheckedHovered{ 0.45, 0.8, 1.0, 1.0 };
	inline constexpr ColorF CheckedDisabled{ 0.75, 0.85, 1.0, 1.0 };
	inline constexpr ColorF UncheckedOuter{ 0.67, 0.67, 0.67, 1.0 };
	inline constexpr ColorF UncheckedOuterDisabled{ 0.75, 0.75, 0.75, 1.0 };
	inline constexpr ColorF UncheckedInner{ 0.95, 0.95, 0.95, 1.0 };
	inline constexpr ColorF UncheckedInnerDisabled{ 0.8, 0.8, 0.8, 1.0 };
	inline constexpr ColorF CheckMark{ 1.0, 1.0, 1.0, 1.0 };
	inline constexpr ColorF RadioSelected{ 0.35, 0.7, 1.0, 1.0 };
	inline constexpr ColorF RadioSelectedDisabled{ 0.75, 0.75, 0.75, 1.0 };
	inline constexpr ColorF RadioUnselected{ 0.5, 0.5, 0.5, 1.0 };
	inline constexpr ColorF RadioUnselectedDisabled{ 0.75, 0.75, 0.75, 1.0 };

	[[nodiscard]] inline constexpr const ColorF& LabelColor(const bool enabled)
	{
		return enabled ? Label : LabelDisabled;
	}

	/// Width of the text's box in the GUI font, from its kept shape.
	[[nodiscard]] double TextWidth(const String& text);

	/// The GUI font's ascender plus descender.
	[[nodiscard]] int32 FontHeight();

	/// Draws the text in the GUI font with its box's top-left at pos.
	void DrawLabel(const String& text, const Vec2& pos, const ColorF& color);

	void RequestHandCursor();
}
