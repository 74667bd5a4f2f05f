#pragma once
// ShapeMath, the free pair tests that every shape's intersects() and contains() forward to, and the pieces they share
// (round-rectangle parts, segment distances, bounding boxes). Their sources are ShapeMath<Shape>.cpp by the first
// shape, with the crossing points in IntersectAt.cpp and the polygon containments in PolygonPairs.cpp. The tests check
// every pair against Boost.Geometry and GEOS, so an edge rule changed here shows there.
#include <array>
#include <cstddef>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/detail/PointInTriangle.hpp"

namespace vlk
{
	struct Triangle;
	struct Quad;
	struct RoundRect;
	struct Rect;
	struct Ellipse;
	struct Bezier2;
	struct Bezier3;
	class LineString;
	class Polygon;

	/// A rounded rectangle as two crossing bands and four corner discs, with d = min(w / 2, h / 2, r).
	struct RoundRectParts
	{
		RectF outer;

		/// (x, y + d, w, h - 2d)
		RectF horizontalBand;

		/// (x + d, y, w - 2d, h)
		RectF verticalBand;

		Circle topLeft;

		Circle topRight;

		Circle bottomRight;

		Circle bottomLeft;
	};

	namespace ShapeMath
	{
		/// Inside when the three edge values are all negative or all non-negative: points on an edge count as inside
		/// for corners clockwise on screen and as outside for the other order.
		[[nodiscard]] bool Intersects_Vec2_Triangle(const Vec2& point, const Triangle& triangle) noexcept;

		/// The triangle test on (p0, p1, p3), then on (p3, p1, p2).
		[[nodiscard]] bool Intersects_Vec2_Quad(const Vec2& point, const Quad& quad) noexcept;

		[[nodiscard]] bool Intersects_Point_Quad(const Point& point, const Quad& quad) noexcept;

		[[nodiscard]] bool Intersects_Vec2_RoundRect(const Vec2& point, const RoundRect& roundRect) noexcept;

		/// Not empty, inside the bounding rectangle (half-open), then inside a triangle: a point in a hole is outside.
		[[nodiscard]] bool Intersects_Vec2_Polygon(const Vec2& point, const Polygon& polygon) noexcept;

		/// a + t (b - a) with t the projection of p clamped to [0, 1]; a for a segment of length 0.
		[[nodiscard]] Vec2 ClosestPointOnSegment(const Vec2& p, const Vec2& a, const Vec2& b) noexcept;

		[[nodiscard]] double PointSegmentDistance(const Vec2& p, const Line& line) noexcept;

		[[nodiscard]] RoundRectParts DecomposeRoundRect(const RoundRect& roundRect) noexcept;

		/// Inside the outer rectangle (half-open), then inside a band (half-open) or a corner disc (rim included).
		[[nodiscard]] bool PointInRoundRectParts(const Vec2& point, const RoundRectParts& parts) noexcept;

		// Helpers the pair tests are built from.

		/// (min x, min y, max x - min x, max y - min y); all zeros for no points.
		[[nodiscard]] RectF BoundingRect_Points(const Vec2* points, size_t count) noexcept;

		[[nodiscard]] RectF BoundingRect_LineString(const LineString& lineString) noexcept;

		/// The squared distance from p to the segment; |p - begin|^2 for a segment of length 0.
		[[nodiscard]] double SegmentPointDistanceSq(const Line& line, const Vec2& p) noexcept;

		/// The distance (not squared) from p to the curve, through the stationary points of the squared distance.
		[[nodiscard]] double PointBezier2Distance(const Vec2& p, const Bezier2& curve);

		/// Rim included, for either winding.
		[[nodiscard]] bool CircleTriangleOverlap(const Circle& circle, const Triangle& triangle) noexcept;

		[[nodiscard]] bool RoundRectPartsIntersectsCircle(const RoundRectParts& parts, const Circle& circle) noexcept;

		[[nodiscard]] bool RoundRectPartsIntersectsRectF(const RoundRectParts& parts, const RectF& rect) noexcept;

		[[nodiscard]] bool RoundRectPartsIntersectsTriangle(
			const RoundRectParts& parts, const Triangle& triangle) noexcept;

		/// Top, right, bottom and left edges, clockwise on screen, each shortened by the unclamped r at both ends.
		[[nodiscard]] std::array<Line, 4> RoundRectEdges(const RoundRect& roundRect) noexcept;

		/// The corner circles of the unclamped r: top-left, top-right, bottom-right, bottom-left.
		[[nodiscard]] std::array<Circle, 4> RoundRectCornerCircles(const RoundRect& roundRect) noexcept;

		// Containment: the first argument holds the second.

		[[nodiscard]] bool Contains_Circle_Ellipse(const Circle& circle, const Ellipse& ellipse);
		[[nodiscard]] bool Contains_Circle_LineString(const Circle& circle, const LineString& lineString) noexcept;
		[[nodiscard]] bool Contains_Circle_Polygon(const Circle& circle, const Polygon& polygon) noexcept;
		[[nodiscard]] bool Contains_Ellipse_Circle(const Ellipse& ellipse, const Circle& circle);
		[[nodiscard]] bool Contains_Ellipse_Ellipse(const Ellipse& container, const Ellipse& inner);

		/// Touching an edge of the outer ring or of a hole means not contained.
		[[nodiscard]] bool Contains_Polygon_Circle(const Polygon& polygon, const Circle& circle) noexcept;

		// The geometry library's within test; false for an invalid polygon the library refuses.
		[[nodiscard]] bool Contains_Polygon_Polygon(const Polygon& polygon, const Polygon& other) noexcept;
		[[nodiscard]] bool Contains_Polygon_Quad(const Polygon& polygon, const Quad& quad) noexcept;
		[[nodiscard]] bool Contains_Polygon_Rect(const Polygon& polygon, const Rect& rect) noexcept;
		[[nodiscard]] bool Contains_Polygon_RectF(const Polygon& polygon, const RectF& rect) noexcept;
		[[nodiscard]] bool Contains_Polygon_Triangle(const Polygon& polygon, const Triangle& triangle) noexcept;

		/// The centre half-open within the rectangle shrunk by r on every side.
		[[nodiscard]] bool Contains_Rect_Circle(const Rect& rect, const Circle& circle) noexcept;
		[[nodiscard]] bool Contains_RectF_Circle(const RectF& rect, const Circle& circle) noexcept;

		/// The ellipse's bounding box within the closed rectangle.
		[[nodiscard]] bool Contains_Rect_Ellipse(const Rect& rect, const Ellipse& ellipse) noexcept;
		[[nodiscard]] bool Contains_RectF_Ellipse(const RectF& rect, const Ellipse& ellipse) noexcept;

		/// Every end point or corner by the half-open point test (a Rect's far edges formed in int32).
		[[nodiscard]] bool Contains_Rect_Line(const Rect& rect, const Line& line) noexcept;
		[[nodiscard]] bool Contains_RectF_Line(const RectF& rect, const Line& line) noexcept;
		[[nodiscard]] bool Contains_Rect_Triangle(const Rect& rect, const Triangle& triangle) noexcept;
		[[nodiscard]] bool Contains_RectF_Triangle(const RectF& rect, const Triangle& triangle) noexcept;
		[[nodiscard]] bool Contains_Rect_Quad(const Rect& rect, const Quad& quad) noexcept;
		[[nodiscard]] bool Contains_RectF_Quad(const RectF& rect, const Quad& quad) noexcept;

		/// Closed, with the Rect's far edges formed in int32.
		[[nodiscard]] bool Contains_Rect_RectF(const Rect& rect, const RectF& other) noexcept;

		/// Every point inside (half-open); an empty line string is contained.
		[[nodiscard]] bool Contains_Rect_LineString(const Rect& rect, const LineString& lineString) noexcept;
		[[nodiscard]] bool Contains_RectF_LineString(const RectF& rect, const LineString& lineString) noexcept;
		[[nodiscard]] bool Contains_Rect_Polygon(const Rect& rect, const Polygon& polygon) noexcept;
		[[nodiscard]] bool Contains_RectF_Polygon(const RectF& rect, const Polygon& polygon) noexcept;

		// Intersection. Circles are closed, rectangles half-open for points and open for rectangle overlap; line
		// strings under 2 points meet nothing.

		/// Closer than 1 unit to the curve.
		[[nodiscard]] bool Intersects_Vec2_Bezier2(const Vec2& point, const Bezier2& curve);
		[[nodiscard]] bool Intersects_Point_Bezier2(const Point& point, const Bezier2& curve);

		/// Closer than 1 unit to a segment.
		[[nodiscard]] bool Intersects_Vec2_LineString(const Vec2& point, const LineString& lineString) noexcept;

		[[nodiscard]] bool Intersects_Bezier2_Circle(const Bezier2& curve, const Circle& circle);
		[[nodiscard]] bool Intersects_Bezier2_Ellipse(const Bezier2& curve, const Ellipse& ellipse);
		[[nodiscard]] bool Intersects_Bezier2_Quad(const Bezier2& curve, const Quad& quad);
		[[nodiscard]] bool Intersects_Bezier2_Rect(const Bezier2& curve, const Rect& rect);
		[[nodiscard]] bool Intersects_Bezier2_RectF(const Bezier2& curve, const RectF& rect);
		[[nodiscard]] bool Intersects_Bezier2_Triangle(const Bezier2& curve, const Triangle& triangle);
		[[nodiscard]] bool Intersects_Bezier3_Circle(const Bezier3& curve, const Circle& circle);
		[[nodiscard]] bool Intersects_Bezier3_Ellipse(const Bezier3& curve, const Ellipse& ellipse);

		[[nodiscard]] bool Intersects_Circle_Ellipse(const Circle& circle, const Ellipse& ellipse);
		[[nodiscard]] bool Intersects_Circle_LineString(const Circle& circle, const LineString& lineString) noexcept;
		[[nodiscard]] bool Intersects_Circle_Polygon(const Circle& circle, const Polygon& polygon) noexcept;
		[[nodiscard]] bool Intersects_Circle_Quad(const Circle& circle, const Quad& quad) noexcept;
		[[nodiscard]] bool Intersects_Circle_RoundRect(const Circle& circle, const RoundRect& roundRect) noexcept;
		[[nodiscard]] bool Intersects_Circle_Triangle(const Circle& circle, const Triangle& triangle) noexcept;

		[[nodiscard]] bool Intersects_Ellipse_Circle(const Ellipse& ellipse, const Circle& circle);
		[[nodiscard]] bool Intersects_Ellipse_Ellipse(const Ellipse& e1, const Ellipse& e2);
		[[nodiscard]] bool Intersects_Ellipse_LineString(const Ellipse& ellipse, const LineString& lineString) noexcept;
		[[nodiscard]] bool Intersects_Ellipse_Polygon(const Ellipse& ellipse, const Polygon& polygon) noexcept;
		[[nodiscard]] bool Intersects_Ellipse_Quad(const Ellipse& ellipse, const Quad& quad) noexcept;
		[[nodiscard]] bool Intersects_Ellipse_Rect(const Ellipse& ellipse, const Rect& rect) noexcept;
		[[nodiscard]] bool Intersects_Ellipse_RoundRect(const Ellipse& ellipse, const RoundRect& roundRect);
		[[nodiscard]] bool Intersects_Ellipse_Triangle(const Ellipse& ellipse, const Triangle& triangle) noexcept;

		[[nodiscard]] bool Intersects_Line_Bezier2(const Line& line, const Bezier2& curve);
		[[nodiscard]] bool Intersects_Line_Bezier3(const Line& line, const Bezier3& curve);
		[[nodiscard]] bool Intersects_Line_Circle(const Line& line, const Circle& circle) noexcept;
		[[nodiscard]] bool Intersects_Line_Ellipse(const Line& line, const Ellipse& ellipse) noexcept;

		/// Collinear segments meet when they overlap; two zero-length ones when less than 1e-5 apart.
		[[nodiscard]] bool Intersects_Line_Line(const Line& a, const Line& b) noexcept;
		[[nodiscard]] bool Intersects_Line_LineString(const Line& line, const LineString& lineString) noexcept;
		[[nodiscard]] bool Intersects_Line_Polygon(const Line& line, const Polygon& polygon) noexcept;
		[[nodiscard]] bool Intersects_Line_Quad(const Line& line, const Quad& quad) noexcept;
		[[nodiscard]] bool Intersects_Line_Rect(const Line& line, const Rect& rect) noexcept;
		[[nodiscard]] bool Intersects_Line_RectF(const Line& line, const RectF& rect) noexcept;
		[[nodiscard]] bool Intersects_Line_RoundRect(const Line& line, const RoundRect& roundRect) noexcept;
		[[nodiscard]] bool Intersects_Line_Triangle(const Line& line, const Triangle& triangle) noexcept;

		[[nodiscard]] bool Intersects_LineString_Bezier2(const LineString& lineString, const Bezier2& curve);
		[[nodiscard]] bool Intersects_LineString_Bezier3(const LineString& lineString, const Bezier3& curve);
		[[nodiscard]] bool Intersects_LineString_LineString(const LineString& a, const LineString& b) noexcept;

		[[nodiscard]] bool Intersects_Polygon_LineString(const Polygon& polygon, const LineString& lineString) noexcept;

		[[nodiscard]] bool Intersects_Quad_LineString(const Quad& quad, const LineString& lineString) noexcept;
		[[nodiscard]] bool Intersects_Quad_Polygon(const Quad& quad, const Polygon& polygon) noexcept;
		[[nodiscard]] bool Intersects_Quad_Quad(const Quad& a, const Quad& b) noexcept;
		[[nodiscard]] bool Intersects_Quad_RoundRect(const Quad& quad, const RoundRect& roundRect) noexcept;

		[[nodiscard]] bool Intersects_RectF_Circle(const RectF& rect, const Circle& circle) noexcept;

		/// The rectangle-circle test in the ellipse's circle space.
		[[nodiscard]] bool Intersects_RectF_Ellipse(const RectF& rect, const Ellipse& ellipse) noexcept;
		[[nodiscard]] bool Intersects_RectF_LineString(const RectF& rect, const LineString& lineString) noexcept;
		[[nodiscard]] bool Intersects_RectF_Polygon(const RectF& rect, const Polygon& polygon) noexcept;
		[[nodiscard]] bool Intersects_RectF_Quad(const RectF& rect, const Quad& quad) noexcept;
		[[nodiscard]] bool Intersects_RectF_RoundRect(const RectF& rect, const RoundRect& roundRect) noexcept;
		[[nodiscard]] bool Intersects_RectF_Triangle(const RectF& rect, const Triangle& triangle) noexcept;

		[[nodiscard]] bool Intersects_Rect_Ellipse(const Rect& rect, const Ellipse& ellipse) noexcept;
		[[nodiscard]] bool Intersects_Rect_Polygon(const Rect& rect, const Polygon& polygon) noexcept;
		[[nodiscard]] bool Intersects_Rect_Quad(const Rect& rect, const Quad& quad) noexcept;
		[[nodiscard]] bool Intersects_Rect_RoundRect(const Rect& rect, const RoundRect& roundRect) noexcept;
		[[nodiscard]] bool Intersects_Rect_Triangle(const Rect& rect, const Triangle& triangle) noexcept;

		[[nodiscard]] bool Intersects_RoundRect_LineString(
			const RoundRect& roundRect, const LineString& lineString) noexcept;
		[[nodiscard]] bool Intersects_RoundRect_Polygon(const RoundRect& roundRect, const Polygon& polygon) noexcept;
		[[nodiscard]] bool Intersects_RoundRect_RoundRect(const RoundRect& a, const RoundRect& b) noexcept;

		[[nodiscard]] bool Intersects_Triangle_LineString(
			const Triangle& triangle, const LineString& lineString) noexcept;
		[[nodiscard]] bool Intersects_Triangle_Polygon(const Triangle& triangle, const Polygon& polygon) noexcept;
		[[nodiscard]] bool Intersects_Triangle_Quad(const Triangle& triangle, const Quad& quad) noexcept;
		[[nodiscard]] bool Intersects_Triangle_RoundRect(const Triangle& triangle, const RoundRect& roundRect) noexcept;

		/// Separating axes on the six edges, touching counts.
		[[nodiscard]] bool Intersects_Triangle_Triangle(const Triangle& a, const Triangle& b) noexcept;
	}

	namespace detail
	{
		/// Overlap with open intervals on both axes: touching edges do not count.
		[[nodiscard]] constexpr bool RectsOverlapOpen(const RectF& a, const RectF& b) noexcept
		{
			return ((b.x < (a.x + a.w)) && (a.x < (b.x + b.w)) && (b.y < (a.y + a.h)) && (a.y < (b.y + b.h)));
		}
	}
}
