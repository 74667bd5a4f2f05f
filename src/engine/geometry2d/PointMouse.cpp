/*
 * Tests the cursor against a point, treated as a disc of radius 1.
 */
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/detail/MouseButtonTests.hpp"
#include "engine/input/Cursor.hpp"

namespace vlk
{
	bool Point::mouseOver() const
	{
		const Vec2 cursor = Cursor::PosF();
		const double dx = (cursor.x - x);
		const double dy = (cursor.y - y);
		// Strict: an offset of (1, 0) misses.
		return (((dx * dx) + (dy * dy)) < 1.0);
	}

	VELKOR_DEFINE_MOUSE_BUTTON_TESTS(Point)
}
