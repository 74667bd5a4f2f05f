#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/detail/MouseButtonTests.hpp"
#include "engine/input/Cursor.hpp"

namespace vlk
{
	bool Rect::mouseOver() const
	{
		// The edges wrap in int32 like every other sum of the fields, then compare as doubles.
		const Vec2 cursor = Cursor::PosF();
		return ((x <= cursor.x) && (cursor.x < rightX()) && (y <= cursor.y) && (cursor.y < bottomY()));
	}

	bool RectF::mouseOver() const
	{
		return intersects(Cursor::PosF());
	}

	VELKOR_DEFINE_MOUSE_BUTTON_TESTS(Rect)
	VELKOR_DEFINE_MOUSE_BUTTON_TESTS(RectF)
}
