/*
 * Tests the cursor against the ellipse equation, counting the boundary as inside; a zero axis
 * returns false before it can divide.
 */
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/detail/MouseButtonTests.hpp"
#include "engine/input/Cursor.hpp"

namespace vlk
{
	bool Ellipse::mouseOver() const
	{
		if ((a == 0.0) || (b == 0.0))
		{
			return false;
		}

		const Vec2 cursor = Cursor::PosF();
		const double dx = (x - cursor.x);
		const double dy = (y - cursor.y);
		return ((((dx * dx) / (a * a)) + ((dy * dy) / (b * b))) <= 1.0);
	}

	VELKOR_DEFINE_MOUSE_BUTTON_TESTS(Ellipse)
}
