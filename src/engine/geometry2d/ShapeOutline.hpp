// velkor: internal
#pragma once
#include <cstddef>
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	class LineString;
}

namespace vlk::detail
{
	/// How the first point of a perimeter walk is placed on its edge.
	enum class WalkStart
	{
		/// The edge vector set to the wanted length.
		SetLength,

		/// The edge vector scaled by the fraction of the edge (the corner itself for a zero-length edge).
		Fraction,
	};

	/// The piece of a closed ring's perimeter that starts distanceFromOrigin along it (from corner 0, in corner
	/// order) and has the given length; a negative length runs backwards from that distance. Walks at most two laps,
	/// emitting the start point, every corner passed and the end point. A zero or NaN perimeter gives no points.
	[[nodiscard]] LineString WalkPerimeter(const Vec2* corners, const double* edgeLengths, size_t count,
		double distanceFromOrigin, double length, WalkStart walkStart);

	/// Every edge of the ring (corner i to corner i + 1) moved by d along (dy, -dx) / |edge|, the new corners being
	/// the intersections of neighbouring moved edges as infinite lines. Parallel neighbours give non-finite corners.
	/// Serves triangles and quads: at most 4 corners.
	void StretchRing(const Vec2* corners, size_t count, double d, Vec2* result) noexcept;
}
