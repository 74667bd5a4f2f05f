/*
 * Works on closed rings given as corner arrays: one function cuts out a piece of the perimeter as
 * a line string, the other offsets the edges to form a new ring. The walk turns its request into a
 * start and an end distance, then adds up edge lengths until both are passed.
 */
#include "engine/geometry2d/ShapeOutline.hpp"
#include <cmath>
#include "engine/geometry2d/LineString.hpp"

namespace vlk::detail
{
	LineString WalkPerimeter(const Vec2* corners, const double* edgeLengths, const size_t count,
		double distanceFromOrigin, double length, const WalkStart walkStart)
	{
		double perimeter = 0.0;

		for (size_t i = 0; i < count; ++i)
		{
			perimeter += edgeLengths[i];
		}

		// A backward piece becomes a forward one: distance 10 with length -4 starts at 6 and runs
		// 4, so the points still come in corner order.
		if (length <= 0.0)
		{
			distanceFromOrigin += length;
			length = -length;
		}

		double start = std::fmod(distanceFromOrigin, perimeter);

		// fmod keeps the sign of its first argument: -3 on a perimeter of 40 stays -3 and becomes
		// 37 here.
		if (distanceFromOrigin < 0.0)
		{
			start += perimeter;
		}

		// Capped at one lap past the start, so end is at most two perimeters and the loop's count
		// * 2 edges can reach it.
		const double end = (start + ((length < perimeter) ? length : perimeter));

		LineString result;
		bool started = false;
		double edgeStart = 0.0;

		for (size_t i = 0; i < (count * 2); ++i)
		{
			const Vec2 a = corners[i % count];
			const Vec2 b = corners[(i + 1) % count];
			const double edgeLength = edgeLengths[i % count];
			const double edgeEnd = (edgeStart + edgeLength);

			if (not started)
			{
				// Written so that a NaN start never begins the walk.
				if (start <= edgeEnd)
				{
					if (walkStart == WalkStart::Fraction)
					{
						result.push_back(
							(edgeLength == 0.0) ? a : (a + ((b - a) * ((start - edgeStart) / edgeLength))));
					}
					else
					{
						result.push_back(a + (b - a).setLength(start - edgeStart));
					}

					started = true;

					// Start and end share this edge, so the result is just two points.
					if (edgeEnd >= end)
					{
						result.push_back(a + (b - a).setLength(end - edgeStart));
						return result;
					}

					result.push_back(b);
				}
			}
			else
			{
				if (end <= edgeEnd)
				{
					result.push_back(a + (b - a).setLength(end - edgeStart));
					return result;
				}

				result.push_back(b);
			}

			edgeStart = edgeEnd;
		}

		return result;
	}

	void StretchRing(const Vec2* corners, const size_t count, const double d, Vec2* result) noexcept
	{
		constexpr size_t MaxCorners = 4;
		Vec2 moved[MaxCorners];
		Vec2 direction[MaxCorners];

		// The buffers above hold four corners; a larger ring returns with result unwritten.
		if (count > MaxCorners)
		{
			return;
		}

		for (size_t i = 0; i < count; ++i)
		{
			const Vec2 begin = corners[i];
			const Vec2 dir = (corners[(i + 1) % count] - begin);
			const double len = dir.length();
			const Vec2 normal{ dir.y, -dir.x };
			// An edge of no length has no normal, so its point stays put instead of being divided
			// by zero.
			moved[i] = ((len != 0.0) ? (begin + (normal * (d / len))) : begin);
			direction[i] = dir;
		}

		for (size_t k = 0; k < count; ++k)
		{
			// The moved edge that ends at corner k (a, a + u) and the one that starts there (b, b + v).
			const size_t previous = ((k + count - 1) % count);
			const Vec2 a = moved[previous];
			const Vec2 u = direction[previous];
			const Vec2 b = moved[k];
			const Vec2 v = direction[k];
			const double c1 = v.cross(a - b);
			const double c2 = v.cross(b - (a + u));
			// c1 / (c1 + c2) is how far along u the lines cross. For the square (0, 0), (10, 0),
			// (10, 10), (0, 10) with d = 1, corner 0 has a = (-1, 10), u = (0, -10), c1 = 110 and
			// c2 = -10, so the factor is 1.1 and the corner becomes (-1, -1).
			result[k] = (a + (u * (c1 / (c1 + c2))));
		}
	}
}
