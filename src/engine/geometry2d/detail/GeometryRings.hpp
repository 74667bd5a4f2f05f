// velkor: internal
#pragma once
#include <algorithm>
#include "engine/core/Array.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk::detail
{
	/// Brings a ring that the geometry library produced into the open model: consecutive repeats go, and a last point
	/// equal to the first is dropped (its output rings may come closed even for an open polygon type).
	inline void OpenRing(Array<Vec2>& ring)
	{
		ring.erase(std::unique(ring.begin(), ring.end()), ring.end());

		while ((ring.size() >= 2) && (ring.back() == ring.front()))
		{
			ring.pop_back();
		}
	}

	/// OpenRing on the outer and every inner ring of a library polygon.
	template <class GeometryPolygonType>
	inline void OpenRings(GeometryPolygonType& polygon)
	{
		OpenRing(polygon.outer());

		for (auto& inner : polygon.inners())
		{
			OpenRing(inner);
		}
	}
}
