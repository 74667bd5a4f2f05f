#pragma once
#include <cmath>
#include "engine/core/Array.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk::test
{
	/// n points alternating between the radii, clockwise on screen from the top; turns > 1 winds it over itself.
	[[nodiscard]] inline Array<Vec2> StarRing(
		const size_t n, const double outerRadius, const double innerRadius, const Vec2 center, const int turns = 1)
	{
		Array<Vec2> ring(n);

		for (size_t i = 0; i < n; ++i)
		{
			const double t = ((6.283185307179586 * turns * static_cast<double>(i)) / static_cast<double>(n));
			const double r = (((i % 2) == 0) ? outerRadius : innerRadius);
			ring[i] = { (center.x + (r * std::sin(t))), (center.y - (r * std::cos(t))) };
		}

		return ring;
	}

	/// count counter-clockwise circles of the given points and radius, evenly on a circle of radius distance about
	/// the origin.
	[[nodiscard]] inline Array<Array<Vec2>> CircleHoles(
		const size_t count, const size_t points, const double distance, const double radius)
	{
		Array<Array<Vec2>> holes;

		for (size_t k = 0; k < count; ++k)
		{
			const double a = ((6.283185307179586 * static_cast<double>(k)) / static_cast<double>(count));
			const Vec2 c{ (distance * std::cos(a)), (distance * std::sin(a)) };
			Array<Vec2> hole(points);

			for (size_t i = 0; i < points; ++i)
			{
				const double t = ((-6.283185307179586 * static_cast<double>(i)) / static_cast<double>(points));
				hole[i] = { (c.x + (radius * std::sin(t))), (c.y - (radius * std::cos(t))) };
			}

			holes.push_back(hole);
		}

		return holes;
	}

	/// Shoelace area of one ring, positive when clockwise on screen.
	[[nodiscard]] inline double RingArea(const Array<Vec2>& ring) noexcept
	{
		double sum = 0.0;

		for (size_t i = 0, j = (ring.size() - 1); i < ring.size(); j = i++)
		{
			sum += ((ring[j].x * ring[i].y) - (ring[i].x * ring[j].y));
		}

		return (sum * 0.5);
	}

	/// The outer ring's area less the holes'.
	[[nodiscard]] inline double RingsArea(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes) noexcept
	{
		double area = RingArea(outer);

		for (const Array<Vec2>& hole : holes)
		{
			area -= std::abs(RingArea(hole));
		}

		return area;
	}
}
