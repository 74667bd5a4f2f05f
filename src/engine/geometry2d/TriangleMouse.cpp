/*
 * Tests the cursor against a triangle; the macro generates the button members, which build on
 * mouseOver().
 */
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/detail/MouseButtonTests.hpp"
#include "engine/input/Cursor.hpp"

namespace vlk
{
	bool Triangle::mouseOver() const
	{
		return ShapeMath::Intersects_Vec2_Triangle(Cursor::PosF(), *this);
	}

	VELKOR_DEFINE_MOUSE_BUTTON_TESTS(Triangle)
}
