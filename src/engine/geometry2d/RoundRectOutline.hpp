#pragma once
#include "engine/core/Array.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk::detail
{
	/// The outline of the rounded rectangle pushed outwards by offset (which may be 0 or negative): an open ring,
	/// clockwise, starting at the top end of the top-right arc. Each corner gets CornerPointCount(scale * radius)
	/// points; an end point that would repeat the next arc's first point (straight sides of length 0) is dropped.
	[[nodiscard]] Array<Vec2> BuildRoundRectOutline(const RoundRect& roundRect, double offset, float scale);

	/// The same at the current 2D transform's largest scale factor, so that the corners get finer when the shape is
	/// drawn enlarged.
	[[nodiscard]] Array<Vec2> BuildRoundRectOutline(const RoundRect& roundRect, double offset);

	/// The polygon ring of a rounded rectangle at the given quality (scale max(quality, 3) / 24);
	/// empty when min(w / 2, h / 2, r) <= 0.
	[[nodiscard]] Array<Vec2> RoundRectRing(const RoundRect& roundRect, uint32 quality);
}
