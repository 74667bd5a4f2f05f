/*
 * Answers whether the cursor lies in the quad, alone or together with a mouse button's state.
 */
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/detail/MouseButtonTests.hpp"
#include "engine/input/Cursor.hpp"

namespace vlk
{
	bool Quad::mouseOver() const
	{
		return ShapeMath::Intersects_Vec2_Quad(Cursor::PosF(), *this);
	}

	VELKOR_DEFINE_MOUSE_BUTTON_TESTS(Quad)
}
