#pragma once
#include <cmath>
#include "engine/core/Array.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/detail/Buffer.hpp"

namespace vlk::test
{
	/// The shoelace area of an open ring, without the sign.
	[[nodiscard]] inline double Area(const Array<Vec2>& ring)
	{
		double twice = 0;

		for (size_t i = 0; i < ring.size(); ++i)
		{
			twice += ring[i].cross(ring[(i + 1) % ring.size()]);
		}

		return std::abs(twice / 2);
	}

	/// Outer area less the holes.
	[[nodiscard]] inline double Area(const detail::PolygonRings& rings)
	{
		double area = Area(rings.outer);

		for (const Array<Vec2>& hole : rings.holes)
		{
			area -= Area(hole);
		}

		return area;
	}
}
