#pragma once
#include "engine/core/Array.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/detail/GeometryPolygon.hpp"

namespace vlk::detail
{
	/// The area a ring encloses, without self-crossings: the ring is split at every crossing and touching into simple
	/// loops, each oriented, and their union returned. Expects finite coordinates; the library's overlay may throw
	/// GeometryFailure.
	[[nodiscard]] GeometryMultiPolygon DissolveRing(const Array<Vec2>& ring);
}
