#pragma once
#include "engine/core/Array.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk::ShapeMath
{
	/// The valid polygons that an outline with holes stands for: the polygon itself when it is valid, else the pieces
	/// of its repaired form (each ring dissolved into simple loops, the holes cut out of the outline and what sticks
	/// out of it kept as pieces of its own). Rings with a non-finite coordinate, or that cannot be repaired, give none.
	[[nodiscard]] Array<Polygon> BuildCorrectedPolygons(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes);

	/// The largest piece of BuildCorrectedPolygons (the first of equal areas), or the empty polygon.
	[[nodiscard]] Polygon CorrectToLargestPolygon(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes);

	/// Closed rings such as a glyph's contours: each clockwise ring is an outline, repaired; each other ring becomes a
	/// hole of the outline that contains its first point and whose edge is nearest to it, or is dropped.
	[[nodiscard]] Array<Polygon> RingsToPolygons(const Array<Array<Vec2>>& rings);
}
