/*
 * Tests the cursor position against the polygon, and defines its mouse button tests through a
 * shared macro.
 */
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/detail/MouseButtonTests.hpp"
#include "engine/input/Cursor.hpp"

namespace vlk
{
	bool Polygon::mouseOver() const
	{
		return ShapeMath::Intersects_Vec2_Polygon(Cursor::PosF(), *this);
	}

	VELKOR_DEFINE_MOUSE_BUTTON_TESTS(Polygon)
}
