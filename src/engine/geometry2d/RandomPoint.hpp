#pragma once
// Random integer points in ranges and in the cells of a rectangle, from the calling thread's default generator, so
// that Reseed repeats them; x is drawn before y. Applications call them, and the scripts through the random rows of
// the script sheet.
#include "engine/core/Types.hpp"

namespace vlk
{
	struct Point;
	struct Rect;

	/// x uniform in the closed [xMinMax.x, xMinMax.y], y likewise; a reversed range gives its first bound.
	[[nodiscard]] Point RandomPoint(const Point& xMinMax, const Point& yMinMax);

	/// A cell of the rectangle: x in [x, x + w - 1], y in [y, y + h - 1], the last cell computed in wrapping 32-bit
	/// arithmetic; a side whose last cell lies before its start gives its start.
	[[nodiscard]] Point RandomPoint(const Rect& rect);

	/// x uniform in [0, xMax], y in [0, yMax]; a negative maximum gives 0.
	[[nodiscard]] Point RandomPoint(int32 xMax, int32 yMax);
}
