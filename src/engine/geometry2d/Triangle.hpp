#pragma once
// The Triangle value, three corners in any order. Its members are split over Triangle.cpp, TrianglePairs.cpp
// (through ShapeMath), TriangleDraw.cpp and TriangleMouse.cpp, with painting in image/. Scripts bind its fields and
// members through script/api/triangle.txt and may pass any index, so the indexed members check theirs; a changed
// signature needs its row there changed too.
#include <cstddef>
#include "engine/core/YesNo.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Palette.hpp"

namespace vlk
{
	class Image;
	struct Line;
	struct Bezier2;
	struct Bezier3;
	struct Rect;
	struct Ellipse;
	struct Quad;
	struct RoundRect;
	struct Circle;
	struct RectF;
	class LineString;
	class Polygon;

	/// Three corners. No orientation is required; "outwards" assumes corners clockwise on screen.
	struct Triangle
	{
		Vec2 p0;

		Vec2 p1;

		Vec2 p2;

		constexpr Triangle() noexcept = default;

		constexpr Triangle(const double x0, const double y0, const double x1, const double y1, const double x2,
			const double y2) noexcept
			: p0{ x0, y0 },
			  p1{ x1, y1 },
			  p2{ x2, y2 }
		{}

		constexpr Triangle(const Vec2 _p0, const Vec2 _p1, const Vec2 _p2) noexcept
			: p0{ _p0 },
			  p1{ _p1 },
			  p2{ _p2 }
		{}

		// Equilateral triangles: the first corner straight above the centroid at sides * sqrt(3) / 3, the others
		// below right and below left, clockwise on screen. The forms without an angle use no trigonometry, so p0.x
		// is exactly the centre's x and p1.y equals p2.y.

		/// Centroid at the origin.
		explicit constexpr Triangle(const double sides) noexcept
			: p0{ 0.0, (sides * -0.5773502691896257) },
			  p1{ (sides * 0.5), (sides / 3.4641016151377544) },
			  p2{ -(sides * 0.5), (sides / 3.4641016151377544) }
		{}

		/// Centroid at (x, y).
		explicit constexpr Triangle(const double x, const double y, const double sides) noexcept
			: p0{ (x + 0.0), (y - (sides * 0.5773502691896257)) },
			  p1{ (x + (sides * 0.5)), (y + (sides / 3.4641016151377544)) },
			  p2{ (x - (sides * 0.5)), (y + (sides / 3.4641016151377544)) }
		{}

		explicit constexpr Triangle(const Vec2 pos, const double sides) noexcept
			: Triangle{ pos.x, pos.y, sides }
		{}

		/// Centroid at the origin, turned clockwise on screen by angle (0 keeps p0 straight up).
		explicit Triangle(double sides, double angle) noexcept;

		/// Triangle(sides, angle) with every corner then moved by (x, y).
		explicit Triangle(double x, double y, double sides, double angle) noexcept;

		explicit Triangle(Vec2 pos, double sides, double angle) noexcept;

		[[nodiscard]] friend constexpr bool operator==(const Triangle&, const Triangle&) noexcept = default;

		// Values, changes and measures. The in-place forms return the triangle; degenerate triangles are accepted.

		constexpr Triangle& set(const double x0, const double y0, const double x1, const double y1, const double x2,
			const double y2) noexcept
		{
			return set(Vec2{ x0, y0 }, Vec2{ x1, y1 }, Vec2{ x2, y2 });
		}

		constexpr Triangle& set(const Vec2& _p0, const Vec2& _p1, const Vec2& _p2) noexcept
		{
			p0 = _p0;
			p1 = _p1;
			p2 = _p2;
			return *this;
		}

		constexpr Triangle& set(const Triangle& triangle) noexcept
		{
			return set(triangle.p0, triangle.p1, triangle.p2);
		}

		[[nodiscard]] constexpr Triangle movedBy(const double x, const double y) const noexcept
		{
			return movedBy(Vec2{ x, y });
		}

		[[nodiscard]] constexpr Triangle movedBy(const Vec2 v) const noexcept
		{
			return { (p0 + v), (p1 + v), (p2 + v) };
		}

		constexpr Triangle& moveBy(const double x, const double y) noexcept { return moveBy(Vec2{ x, y }); }

		constexpr Triangle& moveBy(const Vec2 v) noexcept
		{
			p0 += v;
			p1 += v;
			p2 += v;
			return *this;
		}

		/// (p0 + p1 + p2) / 3
		[[nodiscard]] constexpr Vec2 centroid() const noexcept
		{
			return { (((p0.x + p1.x) + p2.x) / 3.0), (((p0.y + p1.y) + p2.y) / 3.0) };
		}

		/// Moves the triangle by (x, y) - centroid(), the offset taken once before any corner moves.
		constexpr Triangle& setCentroid(const double x, const double y) noexcept
		{
			const Vec2 c = centroid();
			return moveBy((x - c.x), (y - c.y));
		}

		constexpr Triangle& setCentroid(const Vec2 pos) noexcept { return setCentroid(pos.x, pos.y); }

		/// rotatedAt(centroid(), angle).
		[[nodiscard]] Triangle rotated(double angle) const noexcept;

		/// Every coordinate times s, about the origin.
		[[nodiscard]] Triangle scaled(double s) const noexcept;

		[[nodiscard]] Triangle scaled(double sx, double sy) const noexcept;

		[[nodiscard]] Triangle scaled(Vec2 s) const noexcept;

		Triangle& scale(double s) noexcept;

		Triangle& scale(double sx, double sy) noexcept;

		Triangle& scale(Vec2 s) noexcept;

		/// Every corner c becomes (c - pos) * s + pos per coordinate.
		[[nodiscard]] Triangle scaledAt(Vec2 pos, double s) const noexcept;

		[[nodiscard]] Triangle scaledAt(Vec2 pos, double sx, double sy) const noexcept;

		[[nodiscard]] Triangle scaledAt(Vec2 pos, Vec2 s) const noexcept;

		Triangle& scaleAt(Vec2 pos, double s) noexcept;

		Triangle& scaleAt(Vec2 pos, double sx, double sy) noexcept;

		Triangle& scaleAt(Vec2 pos, Vec2 s) noexcept;

		/// Corner i; throws std::out_of_range for i > 2.
		[[nodiscard]] Vec2& p(size_t index);

		[[nodiscard]] const Vec2& p(size_t index) const;

		/// Copy of corner i; throws std::out_of_range for i > 2.
		[[nodiscard]] Vec2 point(size_t index) const;

		/// Side i, from corner i to corner (i + 1) mod 3; throws std::out_of_range for i > 2.
		[[nodiscard]] Line side(size_t index) const;

		[[nodiscard]] double area() const noexcept;

		[[nodiscard]] double perimeter() const noexcept;

		/// Every coordinate a + (b - a) * t; t is not clamped.
		[[nodiscard]] Triangle lerp(const Triangle& other, double t) const noexcept;

		/// 64-bit FNV-1a of the six doubles' bytes (so 0.0 and -0.0 differ).
		[[nodiscard]] size_t hash() const noexcept;

		[[nodiscard]] Circle getInscribedCircle() const noexcept;

		/// Every corner turned about pos; a positive angle turns clockwise on screen.
		[[nodiscard]] Triangle rotatedAt(Vec2 pos, double angle) const noexcept;

		[[nodiscard]] Triangle rotatedAt(double x, double y, double angle) const noexcept;

		/// Every edge moved outwards by d (inwards for d < 0 or for counter-clockwise corners);
		/// a degenerate triangle gives non-finite corners.
		[[nodiscard]] Triangle stretched(double d) const noexcept;

		/// (min x, min y, max x - min x, max y - min y) of the corners.
		[[nodiscard]] RectF boundingRect() const noexcept;

		/// p0, p1, p2, and p0 again when closeRing is true.
		[[nodiscard]] LineString outline(CloseRing closeRing = CloseRing::No) const;

		/// The piece of the perimeter p0 -> p1 -> p2 -> p0 that starts at a distance along it.
		[[nodiscard]] LineString outline(double distanceFromOrigin, double length) const;

		/// The three corners with the single triangle (0, 1, 2); never validated.
		[[nodiscard]] Polygon asPolygon() const;

		/// The area within distance of the shape, mitre joins without a practical limit; asPolygon() at distance 0,
		/// the empty polygon when the result is refused.
		[[nodiscard]] Polygon calculateBuffer(double distance) const;

		/// As calculateBuffer with round joins.
		[[nodiscard]] Polygon calculateRoundBuffer(double distance) const;

		const Triangle& draw(const ColorF& color = Palette::White) const;

		/// One colour per corner, interpolated.
		const Triangle& draw(const ColorF& color0, const ColorF& color1, const ColorF& color2) const;

		/// A closed outline centred on the edges.
		const Triangle& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// A closed outline reaching innerThickness inwards and outerThickness outwards (for clockwise corners);
		/// with no outer thickness the outer corners stay sharp.
		const Triangle& drawFrame(
			double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		// Shape pairs. Points on an edge count as inside only for corners clockwise on screen.

		[[nodiscard]] bool intersects(const Point& other) const;
		[[nodiscard]] bool intersects(const Vec2& other) const;
		[[nodiscard]] bool intersects(const Line& other) const;
		[[nodiscard]] bool intersects(const Bezier2& other) const;
		[[nodiscard]] bool intersects(const Rect& other) const;
		[[nodiscard]] bool intersects(const RectF& other) const;
		[[nodiscard]] bool intersects(const Circle& other) const;
		[[nodiscard]] bool intersects(const Ellipse& other) const;
		[[nodiscard]] bool intersects(const Triangle& other) const;
		[[nodiscard]] bool intersects(const Quad& other) const;
		[[nodiscard]] bool intersects(const RoundRect& other) const;
		[[nodiscard]] bool intersects(const Polygon& other) const;
		[[nodiscard]] bool intersects(const LineString& other) const;

		[[nodiscard]] bool contains(const Point& other) const;
		[[nodiscard]] bool contains(const Vec2& other) const;
		/// Corner tests, stopping at the first point outside; a Rect's corners are summed in int32.
		[[nodiscard]] bool contains(const Line& other) const;
		[[nodiscard]] bool contains(const Rect& other) const;
		[[nodiscard]] bool contains(const RectF& other) const;
		[[nodiscard]] bool contains(const Triangle& other) const;
		[[nodiscard]] bool contains(const Quad& other) const;

		/// The cursor's scene position (Cursor::PosF) lies in the triangle; edges count only for clockwise corners.
		[[nodiscard]] bool mouseOver() const;

		/// The button went down (clicked), is held (pressed) or went up (released) in this frame, and mouseOver();
		/// the cursor is read only when the button state holds.
		[[nodiscard]] bool leftClicked() const;
		[[nodiscard]] bool leftPressed() const;
		[[nodiscard]] bool leftReleased() const;
		[[nodiscard]] bool rightClicked() const;
		[[nodiscard]] bool rightPressed() const;
		[[nodiscard]] bool rightReleased() const;

		// Painting into an Image, the corners truncated to whole pixels; nothing for a non-finite corner or one
		// beyond +-32767. paint blends each covered pixel once (r, g, b by the colour's alpha, the pixel's alpha
		// kept); overwrite fills with OpenCV (all four bytes). The frames are the closed line string of the corners.

		const Triangle& paint(Image& image, const Color& color) const;

		const Triangle& overwrite(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const Triangle& paintFrame(Image& image, int32 thickness, const Color& color) const;

		const Triangle& overwriteFrame(
			Image& image, int32 thickness, const Color& color, Antialiased antialiased = Antialiased::Yes) const;
	};
}
