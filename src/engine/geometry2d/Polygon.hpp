#pragma once
// The Polygon handle, the engine's filled area with holes: triangulated once when built and drawn from those triangles
// by the 2D renderer; the image painters and the font's glyph outlines use it too. The geometry library stays behind
// PolygonDetail, so no public header includes it. Its members are split over the Polygon*.cpp sources (construction,
// transforms, pairs, buffers, holes, measures, outline, drawing); scripts reach it through script/api/polygon.txt.
#include <cstddef>
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/core/YesNo.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Palette.hpp"

namespace vlk
{
	class Image;
	struct Line;
	struct Bezier2;
	struct Bezier3;
	struct Rect;
	struct RectF;
	class LineString;
	struct PolygonDetail;
	struct Triangle;
	struct Quad;
	struct Circle;
	struct Ellipse;
	struct RoundRect;
	class Shape2D;

	/// A filled area: an outer ring (clockwise on screen) with a ready triangulation and a cached bounding rectangle.
	/// The handle always owns a valid, possibly empty detail: the default, a refused construction and a moved-from
	/// polygon are all empty but usable.
	class Polygon
	{
	public:
		Polygon();

		/// An outer ring (clockwise on screen) with holes (counter-clockwise), checked unless skipped and then
		/// triangulated. Refused input gives the empty polygon: 2 points or fewer, a failed check (a hole under 3
		/// points included), or more than 65,536 points in all. Unchecked holes under 3 points are dropped.
		explicit Polygon(const Array<Vec2>& outer, Array<Array<Vec2>> holes = {},
			SkipValidation skipValidation = SkipValidation::No);

		explicit Polygon(const Vec2* outer, size_t count, Array<Array<Vec2>> holes = {},
			SkipValidation skipValidation = SkipValidation::No);

		/// From an outer ring with its triangles and bounding rectangle taken as given (the shapes' own triangulations).
		/// Fewer than 3 points, a triangle index at or beyond the point count or, unless skipped, a ring that fails
		/// the check give the empty polygon.
		Polygon(const Array<Vec2>& outer, const Array<TriangleIndex>& indices, const RectF& boundingRect,
			SkipValidation skipValidation);

		/// The shape's vertices and triangles unchanged, never re-triangulated. Fewer than 3 vertices, or a triangle
		/// index at or beyond the vertex count, give the empty polygon.
		explicit Polygon(const Shape2D& shape);

		/// Deep copy.
		Polygon(const Polygon& other);

		/// Takes the other's detail and leaves it a fresh empty one.
		Polygon(Polygon&& other);

		~Polygon();

		Polygon& operator=(const Polygon& other);

		Polygon& operator=(Polygon&& other);

		void swap(Polygon& other) noexcept;

		[[nodiscard]] explicit operator bool() const noexcept;

		[[nodiscard]] bool isEmpty() const noexcept;

		/// (min x, min y, width, height) of the outer ring; zeros when empty.
		[[nodiscard]] const RectF& boundingRect() const noexcept;

		[[nodiscard]] size_t num_triangles() const noexcept;

		/// Triangle i of the triangulation widened to double; throws std::out_of_range past the end.
		[[nodiscard]] Triangle triangle(size_t index) const;

		/// The outer ring, first point not repeated at the end.
		[[nodiscard]] const Array<Vec2>& outer() const noexcept;

		/// The triangulation's vertices in single precision.
		[[nodiscard]] const Array<Float2>& vertices() const noexcept;

		[[nodiscard]] const Array<TriangleIndex>& indices() const noexcept;

		/// The holes as added, each open.
		[[nodiscard]] const Array<Array<Vec2>>& holes() const noexcept;

		[[nodiscard]] bool hasHoles() const noexcept;

		[[nodiscard]] size_t num_holes() const noexcept;

		/// Adds a hole ring (reversed when clockwise) and rebuilds with the check; false and unchanged when the
		/// polygon is empty, the ring has fewer than 3 points or the result is not valid.
		bool addHole(Array<Vec2> hole);

		bool addHole(const RectF& rect);

		/// A triangle or quad with corners counter-clockwise on screen gives a clockwise ring, which is refused.
		bool addHole(const Triangle& triangle);

		bool addHole(const Quad& quad);

		bool addHole(const Circle& circle, uint32 quality = 24);

		bool addHole(const Ellipse& ellipse, uint32 quality = 24);

		bool addHole(const RoundRect& roundRect, uint32 quality = 24);

		/// Sum of the triangle areas, each formed in single precision.
		[[nodiscard]] double area() const noexcept;

		/// The closed outer ring and every closed hole.
		[[nodiscard]] double perimeter() const noexcept;

		/// Area centroid of the outer ring; (0, 0) when empty, the first point for a ring of zero area.
		[[nodiscard]] Vec2 centroid() const;

		/// The hull of the outer points as a checked polygon (empty for collinear points).
		[[nodiscard]] Polygon computeConvexHull() const;

		/// Unites the rectangle (or polygon) with this one; only a union of exactly one piece replaces the polygon.
		bool append(const RectF& rect);

		bool append(const Polygon& other);

		/// The area within distance (shrunk for a negative one), mitre joins with limit 5; the largest piece of the
		/// repaired result, or the empty polygon. Distance 0 gives a copy.
		[[nodiscard]] Polygon calculateBuffer(double distance) const;

		/// As calculateBuffer with round joins.
		[[nodiscard]] Polygon calculateRoundBuffer(double distance) const;

		/// Douglas-Peucker over every ring, checked again; maxDistance <= 0 gives a copy.
		[[nodiscard]] Polygon simplified(double maxDistance = 2.0) const;

		/// The outer ring, with its first point repeated at the end when closed; holes are not included.
		[[nodiscard]] LineString outline(CloseRing closeRing = CloseRing::No) const;

		/// The part of the closed outer ring that starts distanceFromOrigin along it and runs length (backwards
		/// for a negative length), at most one round.
		[[nodiscard]] LineString outline(double distanceFromOrigin, double length) const;

		// Transforms move every ring, the triangulation and the bounding rectangle together; an empty polygon is left
		// as it is.

		Polygon& moveBy(double x, double y) noexcept;

		Polygon& moveBy(Vec2 v) noexcept;

		[[nodiscard]] Polygon movedBy(double x, double y) const&;

		[[nodiscard]] Polygon movedBy(Vec2 v) const&;

		/// Moves this expiring polygon and hands its data on, without a copy.
		[[nodiscard]] Polygon movedBy(Vec2 v) &&;

		/// About (0, 0); a positive angle turns clockwise on screen.
		Polygon& rotate(double angle);

		Polygon& rotateAt(double x, double y, double angle);

		Polygon& rotateAt(Vec2 center, double angle);

		[[nodiscard]] Polygon rotated(double angle) const;

		[[nodiscard]] Polygon rotatedAt(double x, double y, double angle) const;

		[[nodiscard]] Polygon rotatedAt(Vec2 center, double angle) const;

		/// (x c - y s + pos.x, y c + x s + pos.y) for every point.
		Polygon& transform(double s, double c, const Vec2& pos);

		[[nodiscard]] Polygon transformed(double s, double c, const Vec2& pos) const;

		/// About (0, 0). A mirror (an odd number of negative factors) reverses every ring, so the winding stays.
		Polygon& scale(double s);

		Polygon& scale(double sx, double sy);

		Polygon& scale(Vec2 s);

		[[nodiscard]] Polygon scaled(double s) const;

		[[nodiscard]] Polygon scaled(double sx, double sy) const;

		[[nodiscard]] Polygon scaled(Vec2 s) const;

		Polygon& scaleAt(Vec2 pos, double s);

		Polygon& scaleAt(Vec2 pos, double sx, double sy);

		Polygon& scaleAt(Vec2 pos, Vec2 s);

		[[nodiscard]] Polygon scaledAt(Vec2 pos, double s) const;

		[[nodiscard]] Polygon scaledAt(Vec2 pos, double sx, double sy) const;

		[[nodiscard]] Polygon scaledAt(Vec2 pos, Vec2 s) const;

		// Shape pairs; an empty polygon meets and holds nothing. A point in a hole is outside.

		[[nodiscard]] bool intersects(const Point& other) const;
		[[nodiscard]] bool intersects(const Vec2& other) const;
		/// The bounding rectangle, then the triangles.
		[[nodiscard]] bool intersects(const Line& other) const;
		[[nodiscard]] bool intersects(const Rect& other) const;
		/// Open-interval overlap of the bounding rectangles, then the geometry library.
		[[nodiscard]] bool intersects(const RectF& other) const;
		[[nodiscard]] bool intersects(const Circle& other) const;
		[[nodiscard]] bool intersects(const Ellipse& other) const;
		[[nodiscard]] bool intersects(const Triangle& other) const;
		[[nodiscard]] bool intersects(const Quad& other) const;
		[[nodiscard]] bool intersects(const RoundRect& other) const;
		/// Open-interval overlap of the bounding rectangles, then not disjoint in the geometry library.
		[[nodiscard]] bool intersects(const Polygon& other) const;
		[[nodiscard]] bool intersects(const LineString& other) const;

		[[nodiscard]] bool contains(const Point& other) const;
		[[nodiscard]] bool contains(const Vec2& other) const;
		[[nodiscard]] bool contains(const Rect& other) const;
		[[nodiscard]] bool contains(const RectF& other) const;
		/// Touching an edge (outer or hole) means not contained.
		[[nodiscard]] bool contains(const Circle& other) const;
		[[nodiscard]] bool contains(const Triangle& other) const;
		[[nodiscard]] bool contains(const Quad& other) const;
		[[nodiscard]] bool contains(const Polygon& other) const;

		/// The cursor's scene position lies in a triangle (a hole is outside).
		[[nodiscard]] bool mouseOver() const;

		[[nodiscard]] bool leftClicked() const;

		[[nodiscard]] bool leftPressed() const;

		[[nodiscard]] bool leftReleased() const;

		[[nodiscard]] bool rightClicked() const;

		[[nodiscard]] bool rightPressed() const;

		[[nodiscard]] bool rightReleased() const;

		/// The triangulation filled in one colour.
		const Polygon& draw(const ColorF& color = Palette::White) const;

		void draw(double x, double y, const ColorF& color = Palette::White) const;

		void draw(const Vec2& pos, const ColorF& color = Palette::White) const;

		/// The triangulation turned by the angle, then moved by pos.
		void drawTransformed(double angle, const Vec2& pos, const ColorF& color = Palette::White) const;

		void drawTransformed(double s, double c, const Vec2& pos, const ColorF& color = Palette::White) const;

		/// The outer ring and every hole as closed lines.
		const Polygon& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		void drawFrame(double x, double y, double thickness = 1.0, const ColorF& color = Palette::White) const;

		void drawFrame(const Vec2& pos, double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// Every triangle as its own closed outline.
		const Polygon& drawWireframe(double thickness = 1.0, const ColorF& color = Palette::White) const;

		void drawWireframe(double x, double y, double thickness = 1.0, const ColorF& color = Palette::White) const;

		void drawWireframe(const Vec2& pos, double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// The data behind the handle, for the shape tests and painters.
		[[nodiscard]] const PolygonDetail& _detail() const noexcept;

		// Painting into an Image: the outer ring and the holes moved by the offset and truncated to whole pixels;
		// nothing when empty, or for a non-finite vertex or one beyond +-32767. paint blends each covered pixel once
		// (r, g, b by the colour's alpha, the pixel's alpha kept); overwrite fills with OpenCV (all four bytes).
		// The holes stay unpainted.

		const Polygon& paint(Image& image, const Color& color) const;

		const Polygon& paint(Image& image, double x, double y, const Color& color) const;

		const Polygon& paint(Image& image, const Vec2& offset, const Color& color) const;

		const Polygon& overwrite(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const Polygon& overwrite(
			Image& image, double x, double y, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const Polygon& overwrite(
			Image& image, const Vec2& offset, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

	private:
		std::unique_ptr<PolygonDetail> m_detail;

		/// Takes over a built detail.
		explicit Polygon(std::unique_ptr<PolygonDetail> detail) noexcept;

		/// Appends the ring to the holes as it is and rebuilds with the check.
		bool addHoleRing(Array<Vec2>&& hole);

		/// Replaces the detail with that of other when other is not empty.
		bool replaceIfBuilt(Polygon&& other) noexcept;
	};

	inline void swap(Polygon& a, Polygon& b) noexcept
	{
		a.swap(b);
	}
}
