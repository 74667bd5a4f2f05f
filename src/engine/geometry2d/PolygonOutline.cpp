/*
 * Copies the outer ring into a line string, either whole or only the part of a given length from a
 * given distance along it; holes are left out.
 */
#include <cmath>
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"

namespace vlk
{
	LineString Polygon::outline(const CloseRing closeRing) const
	{
		const Array<Vec2>& outer = m_detail->m_polygon.outer();
		LineString points{ outer };

		if (closeRing && (not outer.isEmpty()))
		{
			points.push_back(outer.front());
		}

		return points;
	}

	LineString Polygon::outline(const double distanceFromOrigin, const double length) const
	{
		const Array<Vec2>& ring = m_detail->m_polygon.outer();
		const size_t n = ring.size();
		LineString points;

		if (n == 0)
		{
			return points;
		}

		// A negative length runs back from the distance, yet the points still come in ring order:
		// distance 10 with length -4 gives the part from 6 to 10.
		const double start = ((length <= 0.0) ? (distanceFromOrigin + length) : distanceFromOrigin);
		const double len = std::abs(length);
		double perimeter = 0.0;

		for (size_t i = 0; i < n; ++i)
		{
			perimeter += ring[i].distanceFrom(ring[(i + 1) % n]);
		}

		// fmod keeps the sign of start, so a negative one is wrapped forward: -3 on a perimeter of
		// 10 becomes 7.
		double s = std::fmod(start, perimeter);
		s += ((start < 0.0) ? perimeter : 0.0);
		const double end = (s + std::min(perimeter, len));
		double t0 = 0.0;

		// Two rounds at most: the part starts within the first and ends within the second.
		for (size_t j = 0; j < (2 * n); ++j)
		{
			const Vec2 a = ring[j % n];
			const Vec2 b = ring[(j + 1) % n];
			const double e = a.distanceFrom(b);
			const double t1 = (t0 + e);

			if (points.isEmpty())
			{
				// Written with not so that a NaN s, which a ring of zero perimeter gives, skips
				// every edge and leaves the result empty.
				if (not(s <= t1))
				{
					t0 = t1;
					continue;
				}

				points.push_back((e == 0.0) ? b : (a + ((b - a) * ((s - t0) / e))));
			}

			if (end <= t1)
			{
				points.push_back(a + (b - a).setLength(end - t0));
				break;
			}

			points.push_back(b);
			t0 = t1;
		}

		return points;
	}
}
