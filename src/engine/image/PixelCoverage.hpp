// velkor: internal
#pragma once
#include <cstddef>
#include <span>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"

// The pixel sets that the shape painters blend into images: 8-connected, non-antialiased rasterisations of
// lines, thick polylines and filled polygons on a W x H image, as lists of linear indices y * W + x.
// Nothing outside the image is recorded. A shape with any point outside +-32767 (or a thickness above 32767)
// records nothing: the 16.16 arithmetic holds only within that range.
//
// The Collect functions append to a list in any order, possibly several times; the Coverage functions return
// the finished list, strictly ascending.

namespace vlk::detail
{
	/// The largest coordinate (and thickness) a coverage shape may use.
	inline constexpr int32 MaxCoverageCoordinate = 32767;

	/// The 8-connected line from the left end point to the right one, clipped to the image.
	void CollectThinLine(Array<uint32>& out, Point p0, Point p1, int32 width, int32 height);

	/// The filled midpoint circle, each span clipped to the image.
	void CollectFilledCircle(Array<uint32>& out, Point center, int32 radius, int32 width, int32 height);

	/// A segment of thickness t; capFlags bit 1 puts a round cap at p0, bit 2 at p1. t <= 1 is the thin line.
	void CollectThickSegment(
		Array<uint32>& out, Point p0, Point p1, int32 thickness, uint32 capFlags, int32 width, int32 height);

	/// A convex polygon of three or four points whose points carry `shift` fractional bits (0 or 16), outline
	/// included. The fill's vertex steps stop at a quad's four edges, so more points are not filled whole.
	void CollectConvexPolygon(
		Array<uint32>& out, std::span<const Point> points, int32 shift, int32 width, int32 height);

	/// The even-odd fill of the contours (the outer ring, then the holes), outlines included.
	void CollectPolygonWithHoles(Array<uint32>& out, std::span<const Array<Point>> contours, int32 width, int32 height);

	/// Sorts the list and removes repeated indices.
	void FinishCoverage(Array<uint32>& list);

	[[nodiscard]] Array<uint32> ThinLineCoverage(Point p0, Point p1, int32 width, int32 height);

	[[nodiscard]] Array<uint32> FilledCircleCoverage(Point center, int32 radius, int32 width, int32 height);

	/// A line of thickness t with round caps at both ends (t <= 1: the thin line).
	[[nodiscard]] Array<uint32> LineCoverage(Point p0, Point p1, int32 thickness, int32 width, int32 height);

	/// A polyline of thickness t; closed adds the segment back to the first point. Fewer than 2 points: nothing.
	[[nodiscard]] Array<uint32> LineStringCoverage(
		std::span<const Point> points, int32 thickness, bool closed, int32 width, int32 height);

	[[nodiscard]] Array<uint32> TriangleCoverage(const Point (&corners)[3], int32 width, int32 height);

	[[nodiscard]] Array<uint32> QuadCoverage(const Point (&corners)[4], int32 width, int32 height);

	[[nodiscard]] Array<uint32> PolygonCoverage(std::span<const Array<Point>> contours, int32 width, int32 height);
}
