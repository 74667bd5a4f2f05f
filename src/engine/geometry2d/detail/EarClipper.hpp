// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk::detail
{
	/// One ring handed to the ear clipper.
	struct RingView
	{
		const Vec2* points = nullptr;

		size_t count = 0;
	};

	/// Triangulates the outer ring (rings[0]) with the holes (the rest) by ear clipping. The indices point into the
	/// concatenation of all rings in the order given; triangles wind like a clockwise-on-screen outer ring. Any input
	/// ends: rings that cross themselves or hold NaN give whatever triangles were found. The caller keeps the total
	/// point count within 16-bit indices.
	[[nodiscard]] Array<TriangleIndex> EarClip(const RingView* rings, size_t ringCount);
}
