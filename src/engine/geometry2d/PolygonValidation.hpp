#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	class Polygon;
	class String;

	/// Why a set of rings does not form a valid polygon; the order follows the geometry library's failure codes.
	enum class PolygonValidationResult : uint8
	{
		Valid,
		FewPoints,
		WrongTopologicalDimension,
		Spikes,
		DuplicatePoints,
		NotClosed,
		SelfIntersections,
		WrongOrientation,
		InteriorRingsOutside,
		NestedInteriorRings,
		DisconnectedInterior,
		IntersectingInteriors,
		WrongCornerOrder,
		InvalidCoordinate,
		OtherFailure,
	};

	namespace detail
	{
		/// The geometry library's validity test over the outer ring and every hole as passed, then the duplicate check
		/// on each ring. Valid means clockwise on screen outside and counter-clockwise holes inside.
		[[nodiscard]] PolygonValidationResult ValidatePolygonRings(
			const Vec2* outer, size_t count, const Array<Array<Vec2>>& holes);

		/// True when two points are equal in both coordinates (0.0 and -0.0 are one value; a NaN point equals
		/// nothing).
		[[nodiscard]] bool HasDuplicatePoints(const Vec2* points, size_t count);

		/// Clockwise on screen (y down); false for 2 points or fewer.
		[[nodiscard]] bool IsClockwise(const Vec2* points, size_t count) noexcept;

		/// Appends "((outer points),(hole points)...)" with 6 significant digits per coordinate.
		void FormatValue_Polygon(String& out, const Polygon& polygon);
	}
}
