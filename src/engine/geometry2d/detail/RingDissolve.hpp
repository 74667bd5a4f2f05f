#pragma once
// Needs the geometry library's models; included by the repair sources only.
#include <boost/geometry/geometries/multi_polygon.hpp>
#include "engine/geometry2d/detail/PolygonDetail.hpp"

namespace vlk::detail
{
	using GeometryMultiPolygon = boost::geometry::model::multi_polygon<GeometryPolygon>;

	/// The area a ring encloses, without self-crossings: the ring is split at every crossing and touching into simple
	/// loops, each oriented, and their union returned. Expects finite coordinates; the library's overlay may throw.
	[[nodiscard]] GeometryMultiPolygon DissolveRing(const Array<Vec2>& ring);
}
