// The integer point draws: each coordinate is one bounded integer draw, x first. A rectangle's last cell is computed
// in wrapping 32-bit arithmetic, with no signed overflow; a side whose last cell wraps before its start gives the
// start.
#include "engine/geometry2d/RandomPoint.hpp"
#include "engine/core/Random.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	namespace
	{
		/// The last cell of a side, wrapping in 32 bits.
		[[nodiscard]] int32 Side(const int32 start, const int32 length)
		{
			const auto hi = static_cast<int32>(static_cast<uint32>(start) + static_cast<uint32>(length) - 1u);
			return Random(start, hi);
		}
	}

	Point RandomPoint(const Point& xMinMax, const Point& yMinMax)
	{
		const int32 px = Random(xMinMax.x, xMinMax.y);
		const int32 py = Random(yMinMax.x, yMinMax.y);
		return Point{ px, py };
	}

	Point RandomPoint(const Rect& rect)
	{
		const int32 px = Side(rect.x, rect.w);
		const int32 py = Side(rect.y, rect.h);
		return Point{ px, py };
	}

	Point RandomPoint(const int32 xMax, const int32 yMax)
	{
		const int32 px = Random(xMax);
		const int32 py = Random(yMax);
		return Point{ px, py };
	}
}
