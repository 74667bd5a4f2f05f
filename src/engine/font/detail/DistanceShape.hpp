// velkor: internal
#pragma once
#include <array>
#include <vector>
#include "engine/core/Types.hpp"

struct FT_Outline_;

namespace vlk::detail
{
	struct ShapePoint
	{
		double x = 0.0;
		double y = 0.0;
	};

	/// Channel bits of an edge's colour: an edge counts for every channel whose bit it carries.
	enum EdgeChannel : uint8
	{
		EdgeRed = 1,
		EdgeGreen = 2,
		EdgeBlue = 4,
		EdgeYellow = EdgeRed | EdgeGreen,
		EdgeMagenta = EdgeRed | EdgeBlue,
		EdgeCyan = EdgeGreen | EdgeBlue,
		EdgeWhite = EdgeRed | EdgeGreen | EdgeBlue,
	};

	/// A line (degree 1), quadratic (2) or cubic (3) Bézier edge.
	struct ShapeEdge
	{
		std::array<ShapePoint, 4> p{};

		uint8 degree = 1;

		uint8 color = EdgeWhite;

		[[nodiscard]] ShapePoint point(double t) const noexcept;

		/// The derivative at t; at a degenerate end, the direction towards the next distinct control point.
		[[nodiscard]] ShapePoint direction(double t) const noexcept;

		/// The part between t0 and t1, same degree and colour.
		[[nodiscard]] ShapeEdge part(double t0, double t1) const noexcept;
	};

	/// The distance from a point to an edge, signed positive on the edge's right-hand side (the inside of a
	/// clockwise contour), with the edge parameter of the nearest point.
	struct EdgeDistance
	{
		double distance = 1e300;

		/// |cos| of the angle between the edge and the nearest-point direction; breaks ties at shared ends.
		double dot = 1.0;

		double t = 0.0;

		[[nodiscard]] bool closerThan(const EdgeDistance& other) const noexcept;
	};

	[[nodiscard]] EdgeDistance SignedEdgeDistance(const ShapeEdge& edge, ShapePoint point) noexcept;

	/// The signed distance to the edge's line through its nearer end when the nearest point is that end and the
	/// point lies beyond it; else the distance as given.
	[[nodiscard]] double PseudoDistance(const ShapeEdge& edge, const EdgeDistance& distance, ShapePoint point) noexcept;

	struct ShapeBound
	{
		double left = 1e300;
		double bottom = 1e300;
		double right = -1e300;
		double top = -1e300;
	};

	/// A glyph's outline in pixels, y up, as closed contours of curved edges. Outer contours run clockwise.
	struct DistanceShape
	{
		std::vector<std::vector<ShapeEdge>> contours;

		/// With `trimmed`, the edges distances are taken to: the contours' edges cut where they cross, without the
		/// parts that lie inside the glyph. The contours still decide the winding.
		std::vector<ShapeEdge> outlineEdges;

		bool trimmed = false;

		/// Splits every one-edge contour into three parts, so that it can carry three colours.
		void normalize();

		/// Colours the edges so that each sharp corner lies between two edges of different colours (threshold in
		/// radians); smooth contours stay white.
		void colorEdges(double angleThreshold = 3.0);

		/// The exact box of the edges, curve extremes included; inverted (left > right) without edges.
		[[nodiscard]] ShapeBound bound() const noexcept;

		/// The non-zero winding number's crossings of the horizontal line at y, as (x, +1/-1), sorted by x.
		void rowCrossings(double y, std::vector<std::pair<double, int>>& out) const;

		/// The non-zero winding number at a point.
		[[nodiscard]] int windingAt(ShapePoint point, std::vector<std::pair<double, int>>& scratch) const;

		/// Fills `outlineEdges` with the parts of the edges that separate inside from outside, where contours
		/// overlap or a contour crosses itself; leaves `trimmed` false when there is nothing to cut.
		void trimOverlaps();

		[[nodiscard]] bool hasEdges() const noexcept;
	};

	/// The shape of a FreeType outline (26.6 units to pixels); contours of a counter-clockwise (PostScript)
	/// outline are reversed. False when the walk fails.
	[[nodiscard]] bool ShapeFromOutline(FT_Outline_& outline, DistanceShape& shape);
}
