#pragma once
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/YesNo.hpp"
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

		/// Equilateral triangle with the given side length centred at the origin; with angle 0 the first corner
		/// points straight up and the corners run clockwise on screen.
		explicit Triangle(double sides, double angle = 0.0) noexcept;

		[[nodiscard]] friend constexpr bool operator==(const Triangle&, const Triangle&) noexcept = default;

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
