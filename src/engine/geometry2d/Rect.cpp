/*
 * Derives rotated quads, a polygon and point lists from an integer rectangle, mostly by asking a
 * temporary RectF; only the corner outline reads the integer corners directly.
 */
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RectF.hpp"

namespace vlk
{
	// The double-precision rectangle is exact for every int32 field, so the geometry is shared with it.

	Quad Rect::rotated(const double angle) const noexcept
	{
		return RectF{ *this }.rotated(angle);
	}

	Quad Rect::rotatedAt(const double _x, const double _y, const double angle) const noexcept
	{
		return RectF{ *this }.rotatedAt(_x, _y, angle);
	}

	Quad Rect::rotatedAt(const Vec2 pivot, const double angle) const noexcept
	{
		return RectF{ *this }.rotatedAt(pivot, angle);
	}

	Polygon Rect::asPolygon() const
	{
		return RectF{ *this }.asPolygon();
	}

	LineString Rect::outline(const CloseRing closeRing) const
	{
		// The far corners are summed in int32 before they become doubles, so x = 2147483647 with w
		// = 1 puts tr at x = -2147483648.
		LineString points{ Vec2{ tl() }, Vec2{ tr() }, Vec2{ br() }, Vec2{ bl() } };

		if (closeRing)
		{
			// Repeating tl as a fifth point supplies the left side.
			points.push_back(Vec2{ tl() });
		}

		return points;
	}

	LineString Rect::outline(const double distanceFromOrigin, const double length) const
	{
		return RectF{ *this }.outline(distanceFromOrigin, length);
	}
}
