/*
 * Tests the cursor's scene position with the same ShapeMath point test that RoundRect::intersects
 * uses, so hovering and hit testing agree.
 */
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/detail/MouseButtonTests.hpp"
#include "engine/input/Cursor.hpp"

namespace vlk
{
	bool RoundRect::mouseOver() const
	{
		return ShapeMath::Intersects_Vec2_RoundRect(Cursor::PosF(), *this);
	}

	VELKOR_DEFINE_MOUSE_BUTTON_TESTS(RoundRect)
}
