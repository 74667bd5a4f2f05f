#pragma once

// Random colours, from the calling thread's default generator. The ranged forms draw blue first, then green, then
// red (value, saturation, hue for HSV); alpha is opaque.
namespace vlk
{
	struct Color;
	struct ColorF;
	struct HSV;
	struct Point;
	struct Vec2;

	/// The colour of a hue uniform in [0, 360) (HueToColor).
	[[nodiscard]] Color RandomColor();

	/// Each channel uniform in its closed range [x, y], the bounds read as uint32 and the result kept to 8 bits; a
	/// reversed range gives its x without drawing.
	[[nodiscard]] Color RandomColor(const Point& rMinMax, const Point& gMinMax, const Point& bMinMax);

	/// The colour of a hue uniform in [0, 360) (HueToColorF).
	[[nodiscard]] ColorF RandomColorF();

	/// Each channel uniform in [x, y).
	[[nodiscard]] ColorF RandomColorF(const Vec2& rMinMax, const Vec2& gMinMax, const Vec2& bMinMax);

	/// A hue uniform in [0, 360) at full saturation and value.
	[[nodiscard]] HSV RandomHSV();

	/// Each component uniform in [x, y).
	[[nodiscard]] HSV RandomHSV(const Vec2& hMinMax, const Vec2& sMinMax, const Vec2& vMinMax);
}
