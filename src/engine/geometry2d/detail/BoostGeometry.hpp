// velkor: internal
#pragma once
// The geometry library's algorithms over the engine's own types. Their templates are instantiated in
// BoostGeometry.cpp and BoostBuffer.cpp only, so that no other source pays for compiling them.
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/PolygonValidation.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/detail/GeometryGuard.hpp"
#include "engine/geometry2d/detail/GeometryPolygon.hpp"

namespace vlk::detail
{
	// The functions below that may fail throw GeometryFailure where the library throws its own exception (degenerate
	// overlay input, or integer rescaling of huge coordinates); TryGeometry turns that into no result.

	[[nodiscard]] double Area(const Array<Vec2>& ring);

	[[nodiscard]] double Area(const GeometryPolygon& polygon);

	/// Brings the rings into the model's orientation.
	void Correct(GeometryPolygon& polygon);

	[[nodiscard]] Vec2 Centroid(const Array<Vec2>& ring);

	[[nodiscard]] Array<Vec2> ConvexHull(const Array<Vec2>& ring);

	[[nodiscard]] GeometryMultiPolygon Union(const GeometryPolygon& a, const GeometryPolygon& b);

	/// The union with the box from min to max.
	[[nodiscard]] GeometryMultiPolygon UnionWithBox(const GeometryPolygon& polygon, Vec2 min, Vec2 max);

	[[nodiscard]] GeometryMultiPolygon Union(const GeometryMultiPolygon& a, const GeometryPolygon& b);

	[[nodiscard]] GeometryMultiPolygon Union(const GeometryMultiPolygon& a, const GeometryMultiPolygon& b);

	[[nodiscard]] GeometryMultiPolygon Difference(const GeometryMultiPolygon& a, const GeometryMultiPolygon& b);

	/// The library's validity test: Valid, or a failure that never reads as Valid.
	[[nodiscard]] PolygonValidationResult LibraryValidity(const GeometryPolygon& polygon);

	// The relations answer false when the library refuses the input (self-crossing rings built without validation
	// make it throw), as the kernel never throws.

	[[nodiscard]] bool IntersectsBox(const GeometryPolygon& polygon, Vec2 min, Vec2 max) noexcept;

	[[nodiscard]] bool Intersects(const GeometryPolygon& a, const GeometryPolygon& b) noexcept;

	/// Whether inner lies within outer.
	[[nodiscard]] bool Within(const GeometryPolygon& inner, const GeometryPolygon& outer) noexcept;

	/// Whether the ring, brought into the model's orientation whatever its corner order, lies within the polygon.
	[[nodiscard]] bool RingWithin(const Vec2* ring, size_t count, const GeometryPolygon& polygon) noexcept;

	// Buffers: every result piece as the library gives it (rings may come closed). The line is taken over.

	/// Miter joins (limit 5), flat ends, square points.
	[[nodiscard]] GeometryMultiPolygon BufferLineMitered(Array<Vec2>&& line, double distance);

	/// Round joins and points of the given point counts per circle; round ends of endPoints, or flat ends for 0.
	[[nodiscard]] GeometryMultiPolygon BufferLineRounded(
		Array<Vec2>&& line, double distance, uint32 joinPoints, uint32 endPoints, uint32 pointPoints);

	/// Round joins (divided 4 times), round ends of 4 points, round points of 3.
	[[nodiscard]] GeometryMultiPolygon BufferAreaRounded(const GeometryPolygon& polygon, double distance);

	/// Miter joins of the given limit, round ends of 4 points, round points of 3.
	[[nodiscard]] GeometryMultiPolygon BufferAreaMitered(
		const GeometryPolygon& polygon, double distance, double miterLimit);

	/// Douglas-Peucker over an open polyline.
	[[nodiscard]] Array<Vec2> SimplifyLine(const Vec2* points, size_t count, double maxDistance);

	/// The library's densification, into an array that has room for capacity points first.
	[[nodiscard]] Array<Vec2> DensifyLine(Array<Vec2>&& line, double maxDistance, size_t capacity);

	/// Throws the library's own invalid-input exception, which densification gives for a distance not above 0.
	[[noreturn]] void ThrowInvalidInput();
}
