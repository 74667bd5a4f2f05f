#pragma once
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	struct Line;
	struct Bezier2;
	struct Bezier3;
	struct Ellipse;
	struct RoundRect;
	class LineString;

	// Where two outlines cross. No value: apart; points: the crossings (a tangent contact may repeat its point);
	// an empty list: no crossing, but one shape lies inside the other (or the two ellipses are equal).
	namespace ShapeMath
	{
		/// Crossings with parameters in (-1e-12, 1 + 1e-12), clamped, that lie less than 1 unit from the segment.
		[[nodiscard]] Optional<Array<Vec2>> IntersectAt_Line_Bezier2(const Line& line, const Bezier2& curve);

		[[nodiscard]] Optional<Array<Vec2>> IntersectAt_Line_Bezier3(const Line& line, const Bezier3& curve);

		/// An empty list for a segment wholly inside the ellipse; a segment of length 0 meets nothing.
		[[nodiscard]] Optional<Array<Vec2>> IntersectAt_Line_Ellipse(const Line& line, const Ellipse& ellipse);

		/// An empty list when the curve has no crossing and an end lies inside the ellipse.
		[[nodiscard]] Optional<Array<Vec2>> IntersectAt_Bezier2_Ellipse(const Bezier2& curve, const Ellipse& ellipse);

		[[nodiscard]] Optional<Array<Vec2>> IntersectAt_Bezier3_Ellipse(const Bezier3& curve, const Ellipse& ellipse);

		[[nodiscard]] Optional<Array<Vec2>> IntersectAt_Ellipse_Ellipse(const Ellipse& e1, const Ellipse& e2);

		/// Points on the straight edges and on the corner arcs (each arc only within its corner's r x r square).
		[[nodiscard]] Optional<Array<Vec2>> IntersectAt_Ellipse_RoundRect(
			const Ellipse& ellipse, const RoundRect& roundRect);

		/// The crossings of every segment in order, repeats removed.
		[[nodiscard]] Optional<Array<Vec2>> IntersectAt_LineString_Bezier2(
			const Bezier2& curve, const LineString& lineString);

		[[nodiscard]] Optional<Array<Vec2>> IntersectAt_LineString_Bezier3(
			const Bezier3& curve, const LineString& lineString);

		/// Drops each point equal to its predecessor, then the last when it equals the first and two or more remain.
		[[nodiscard]] Array<Vec2> RemoveRepeatedPoints(Array<Vec2> points);
	}
}
