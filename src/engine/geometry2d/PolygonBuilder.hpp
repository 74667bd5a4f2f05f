// velkor: internal
#pragma once
#include <cmath>
#include "engine/core/Array.hpp"
#include "engine/geometry2d/FastSinCos.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk::detail
{
	/// Largest vertex count that 16-bit triangle indices can address.
	inline constexpr size_t MaxIndexedVertices = 65536;

	[[nodiscard]] inline bool AllFinite(
		const double a, const double b = 0.0, const double c = 0.0, const double d = 0.0, const double e = 0.0) noexcept
	{
		return (std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(e));
	}

	/// n points of the ellipse clockwise from the top: (x + a sin t, y - b cos t) for t = i * 2pi / n.
	[[nodiscard]] inline Array<Vec2> EllipseRing(
		const double x, const double y, const double a, const double b, const uint32 n)
	{
		Array<Vec2> ring(n);

		for (uint32 i = 0; i < n; ++i)
		{
			const auto [s, c] = FastSinCos((i * 6.283185307179586) / n);
			ring[i] = { (x + (a * s)), (y - (b * c)) };
		}

		return ring;
	}

	/// The fan (first, i - 1, i) for i = first + 2 .. first + count - 1, appended.
	inline void AppendFan(Array<TriangleIndex>& indices, const size_t count)
	{
		for (size_t i = 2; i < count; ++i)
		{
			indices.push_back(TriangleIndex{ 0, static_cast<uint16>(i - 1), static_cast<uint16>(i) });
		}
	}

	/// (min x, min y, max x - min x, max y - min y) of the points; zeros for none.
	[[nodiscard]] inline RectF BoundingRectOf(const Vec2* points, const size_t count) noexcept
	{
		if (count == 0)
		{
			return {};
		}

		double minX = points[0].x, maxX = points[0].x;
		double minY = points[0].y, maxY = points[0].y;

		for (size_t i = 1; i < count; ++i)
		{
			const Vec2 p = points[i];
			minX = ((p.x < minX) ? p.x : minX);
			maxX = ((maxX < p.x) ? p.x : maxX);
			minY = ((p.y < minY) ? p.y : minY);
			maxY = ((maxY < p.y) ? p.y : maxY);
		}

		return { minX, minY, (maxX - minX), (maxY - minY) };
	}
}
