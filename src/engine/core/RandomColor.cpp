/*
 * Turns draws from the calling thread's default generator into colours: the forms without
 * arguments vary only the hue, while the ranged forms draw each component on its own, in a fixed
 * order, so equal generator states and arguments give equal results.
 */
#include "engine/core/RandomColor.hpp"
#include "engine/core/Random.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"

// Draws of several components are separate statements: the order of argument evaluation would otherwise be the
// compiler's choice.
namespace vlk
{
	namespace
	{
		[[nodiscard]] uint8 Channel(const Point& minMax)
		{
			const auto lo = static_cast<uint32>(minMax.x);
			const auto hi = static_cast<uint32>(minMax.y);
			// DrawBetween needs lo <= hi, so a reversed range returns lo undrawn; the cast keeps
			// the low 8 bits, so a drawn 260 becomes 4.
			return static_cast<uint8>((lo > hi) ? lo : detail::DrawBetween(lo, hi, GetDefaultRNG()));
		}
	}

	Color RandomColor()
	{
		return HueToColor(Random(0.0, 360.0));
	}

	Color RandomColor(const Point& rMinMax, const Point& gMinMax, const Point& bMinMax)
	{
		const uint8 blue = Channel(bMinMax);
		const uint8 green = Channel(gMinMax);
		const uint8 red = Channel(rMinMax);
		return Color{ red, green, blue, 255 };
	}

	ColorF RandomColorF()
	{
		return HueToColorF(Random(0.0, 360.0));
	}

	ColorF RandomColorF(const Vec2& rMinMax, const Vec2& gMinMax, const Vec2& bMinMax)
	{
		// Equal bounds still consume one word, but reversed ones return x and consume none, which
		// shifts the draws after them.
		const double blue = Random(bMinMax.x, bMinMax.y);
		const double green = Random(gMinMax.x, gMinMax.y);
		const double red = Random(rMinMax.x, rMinMax.y);
		return ColorF{ red, green, blue, 1.0 };
	}

	HSV RandomHSV()
	{
		return HSV{ Random(0.0, 360.0), 1.0, 1.0, 1.0 };
	}

	HSV RandomHSV(const Vec2& hMinMax, const Vec2& sMinMax, const Vec2& vMinMax)
	{
		const double value = Random(vMinMax.x, vMinMax.y);
		const double saturation = Random(sMinMax.x, sMinMax.y);
		const double hue = Random(hMinMax.x, hMinMax.y);
		return HSV{ hue, saturation, value, 1.0 };
	}
}
