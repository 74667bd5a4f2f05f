#pragma once
// The rings that the buffers and the polygon simplification hand to the polygon constructor. Kept apart from the
// public headers; the geometry library itself stays inside BoostBuffer.cpp.
#include "engine/core/Array.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	class LineString;

	namespace detail
	{
		/// An outer ring and its holes, every ring open and free of consecutive duplicates. An empty outer ring
		/// means no result.
		struct PolygonRings
		{
			Array<Vec2> outer;

			Array<Array<Vec2>> holes;
		};

		/// The four line-string buffers: closed forms of 3 or more points also join round p0; round ends only when
		/// the first and last points differ. Holes are kept.
		[[nodiscard]] PolygonRings BufferLineString(
			const LineString& points, double distance, int32 quality, bool closed, bool round);

		/// Whether the rings can be the buffer of the line at a positive distance: the area holds the rectangle
		/// around the longest side, the line lies inside, and no corner of a hole lies deep inside a side's rectangle
		/// or, for round joins (arcPoints points a circle; 0 for mitres), inside a join's circle (the ends' too when
		/// they are round).
		[[nodiscard]] bool LooksLikeLineBuffer(const PolygonRings& rings, const LineString& points, bool closed,
			double distance, uint32 arcPoints, bool roundEnds);

		/// Drops holes of an area below a millionth of the distance squared: slivers between offset sides that
		/// nearly meet, which the overlay keeps or not by rounding.
		void DropSliverHoles(PolygonRings& rings, double distance);

		/// The line's buffer as the union of a rectangle per side and a piece per join: a circle of joinPoints
		/// points, or a mitre (limit 5) when joinPoints is 0; the ends of an open line get circles of endPoints
		/// points, or stay flat for 0. No result when the union is not one piece.
		[[nodiscard]] PolygonRings UnionOfSegmentBuffers(
			const LineString& points, bool closed, double distance, uint32 joinPoints, uint32 endPoints);

		/// The polygon buffers over the rings as stored (open, clockwise on screen). Distance 0 gives the rings back.
		[[nodiscard]] PolygonRings BufferPolygon(
			const Array<Vec2>& outer, const Array<Array<Vec2>>& holes, double distance, bool round);

		/// Quad and triangle buffers over the shape's own corners, either order; only the outer ring is kept.
		[[nodiscard]] PolygonRings BufferCorners(const Vec2* corners, size_t count, double distance, bool round);

		/// Douglas-Peucker over every ring; maxDistance <= 0 gives the rings back.
		[[nodiscard]] PolygonRings SimplifyPolygon(
			const Array<Vec2>& outer, const Array<Array<Vec2>>& holes, double maxDistance);
	}
}
