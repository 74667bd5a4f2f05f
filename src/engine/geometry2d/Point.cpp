/*
 * Makes the point a circle's centre; r is passed on unchecked.
 */
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	Circle Point::asCircle(const double r) const noexcept
	{
		return { static_cast<double>(x), static_cast<double>(y), r };
	}
}
