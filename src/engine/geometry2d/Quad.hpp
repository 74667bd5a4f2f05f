#pragma once
// The Quad value, any four corners: what rectangles turn and shear into and what textures are mapped onto
// (render/2d/ShapeTextureMapping.cpp). Its members are split over Quad.cpp, QuadPairs.cpp (through ShapeMath),
// QuadDraw.cpp and QuadMouse.cpp, with painting in image/. Scripts bind its fields and members through
// script/api/quad.txt, so a changed signature needs its row there changed too.
#include <cstddef>
#include "engine/core/YesNo.hpp"
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Palette.hpp"

namespace vlk
{
	class Image;
	struct Bezier2;
	struct Bezier3;
	struct Circle;
	struct Ellipse;
	struct RoundRect;
	struct Rect;
	struct RectF;
	struct Line;
	struct Triangle;
	class LineString;
	class Polygon;
	class Texture;
	struct TextureRegion;
	struct TexturedQuad;

	/// A quadrilateral by its four corners in order; any winding, self-crossing or degenerate quad is allowed.
	/// Side i runs from corner i to corner (i + 1) mod 4. It is split into the triangles (p0, p1, p3) and (p3, p1, p2).
	struct Quad
	{
		Vec2 p0;

		Vec2 p1;

		Vec2 p2;

		Vec2 p3;

		constexpr Quad() noexcept = default;

		constexpr Quad(const double x0, const double y0, const double x1, const double y1, const double x2,
			const double y2, const double x3, const double y3) noexcept
			: p0{ x0, y0 },
			  p1{ x1, y1 },
			  p2{ x2, y2 },
			  p3{ x3, y3 }
		{}

		constexpr Quad(const Vec2 _p0, const Vec2 _p1, const Vec2 _p2, const Vec2 _p3) noexcept
			: p0{ _p0 },
			  p1{ _p1 },
			  p2{ _p2 },
			  p3{ _p3 }
		{}

		/// tl, tr, br, bl, the sums formed in int32 (wrapping).
		explicit Quad(const Rect& rect) noexcept;

		/// tl, tr, br, bl.
		explicit Quad(const RectF& rect) noexcept;

		/// Compares the doubles corner by corner: a NaN coordinate makes it false.
		[[nodiscard]] friend constexpr bool operator==(const Quad&, const Quad&) noexcept = default;

		Quad& set(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) noexcept;

		Quad& set(const Vec2& _p0, const Vec2& _p1, const Vec2& _p2, const Vec2& _p3) noexcept;

		Quad& set(const Quad& quad) noexcept;

		[[nodiscard]] Quad movedBy(double x, double y) const noexcept;

		[[nodiscard]] Quad movedBy(Vec2 v) const noexcept;

		Quad& moveBy(double x, double y) noexcept;

		Quad& moveBy(Vec2 v) noexcept;

		/// Every side moved outwards by d for clockwise corners (inwards for the other winding);
		/// parallel neighbouring sides give non-finite corners.
		[[nodiscard]] Quad stretched(double d) const noexcept;

		[[nodiscard]] Quad rotatedAt(double x, double y, double angle) const noexcept;

		/// Turned about pos; a positive angle turns clockwise on screen.
		[[nodiscard]] Quad rotatedAt(Vec2 pos, double angle) const noexcept;

		[[nodiscard]] Quad scaled(double s) const noexcept;

		[[nodiscard]] Quad scaled(double sx, double sy) const noexcept;

		[[nodiscard]] Quad scaled(Vec2 s) const noexcept;

		Quad& scale(double s) noexcept;

		Quad& scale(double sx, double sy) noexcept;

		Quad& scale(Vec2 s) noexcept;

		[[nodiscard]] Quad scaledAt(Vec2 pos, double s) const noexcept;

		[[nodiscard]] Quad scaledAt(Vec2 pos, double sx, double sy) const noexcept;

		[[nodiscard]] Quad scaledAt(Vec2 pos, Vec2 s) const noexcept;

		Quad& scaleAt(Vec2 pos, double s) noexcept;

		Quad& scaleAt(Vec2 pos, double sx, double sy) noexcept;

		Quad& scaleAt(Vec2 pos, Vec2 s) noexcept;

		/// Corner i; throws std::out_of_range for i > 3.
		[[nodiscard]] Vec2& p(size_t index);

		[[nodiscard]] const Vec2& p(size_t index) const;

		/// Copy of corner i; throws std::out_of_range for i > 3.
		[[nodiscard]] Vec2 point(size_t index) const;

		/// Side i; throws std::out_of_range for i > 3.
		[[nodiscard]] Line side(size_t index) const;

		/// Triangle 0 is (p0, p1, p3), triangle 1 is (p3, p1, p2); throws std::out_of_range for i > 1.
		[[nodiscard]] Triangle triangle(size_t index) const;

		/// Over the p0-p2 diagonal, so a self-crossing or notched quad is measured by its two halves.
		[[nodiscard]] double area() const noexcept;

		[[nodiscard]] double perimeter() const noexcept;

		[[nodiscard]] RectF boundingRect() const noexcept;

		/// p0, p1, p2, p3, and p0 again when closeRing is true.
		[[nodiscard]] LineString outline(CloseRing closeRing = CloseRing::No) const;

		/// The piece of the perimeter p0 -> p1 -> p2 -> p3 -> p0 that starts at a distance along it.
		[[nodiscard]] LineString outline(double distanceFromOrigin, double length) const;

		/// The four corners with the triangles (0, 1, 3) and (3, 1, 2); never validated.
		[[nodiscard]] Polygon asPolygon() const;

		/// The area within distance of the shape, mitre joins without a practical limit; asPolygon() at distance 0,
		/// the empty polygon when the result is refused.
		[[nodiscard]] Polygon calculateBuffer(double distance) const;

		/// As calculateBuffer with round joins.
		[[nodiscard]] Polygon calculateRoundBuffer(double distance) const;

		/// Every coordinate a + (b - a) * t; t is not clamped.
		[[nodiscard]] Quad lerp(const Quad& other, double t) const noexcept;

		/// 64-bit FNV-1a of the eight doubles' bytes (so 0.0 and -0.0 differ).
		[[nodiscard]] size_t hash() const noexcept;

		[[nodiscard]] bool intersects(const Point& point) const noexcept;

		[[nodiscard]] bool intersects(const Vec2& point) const noexcept;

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

		/// Corner tests: true when every corner of the other shape lies in this quad.
		[[nodiscard]] bool contains(const Point& point) const noexcept;

		[[nodiscard]] bool contains(const Vec2& point) const noexcept;

		[[nodiscard]] bool contains(const Line& line) const noexcept;

		[[nodiscard]] bool contains(const Rect& rect) const noexcept;

		[[nodiscard]] bool contains(const RectF& rect) const noexcept;

		[[nodiscard]] bool contains(const Triangle& triangle) const noexcept;

		[[nodiscard]] bool contains(const Quad& quad) const noexcept;

		const Quad& draw(const ColorF& color = Palette::White) const;

		/// One colour per corner, in corner order.
		const Quad& draw(const ColorF& color0, const ColorF& color1, const ColorF& color2, const ColorF& color3) const;

		/// A closed outline centred on the sides.
		const Quad& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// A closed outline reaching innerThickness inwards and outerThickness outwards (for clockwise corners);
		/// with no outer thickness the outer corners stay sharp.
		const Quad& drawFrame(double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		/// The cursor's scene position (Cursor::PosF), read once, lies in the triangle (p0, p1, p3) or (p3, p1, p2)
		/// by the point-in-triangle test.
		[[nodiscard]] bool mouseOver() const;

		/// The button went down (clicked), is held (pressed) or went up (released) in this frame, and mouseOver();
		/// the cursor is read only when the button state holds.
		[[nodiscard]] bool leftClicked() const;
		[[nodiscard]] bool leftPressed() const;
		[[nodiscard]] bool leftReleased() const;
		[[nodiscard]] bool rightClicked() const;
		[[nodiscard]] bool rightPressed() const;
		[[nodiscard]] bool rightReleased() const;

		/// The whole texture mapped onto the quad, centred on the corners' mean.
		[[nodiscard]] TexturedQuad operator()(const Texture& texture) const;

		/// The region's part of its texture mapped onto the quad.
		[[nodiscard]] TexturedQuad operator()(const TextureRegion& textureRegion) const;

		/// The corners rounded to float.
		[[nodiscard]] constexpr FloatQuad asFloatQuad() const noexcept
		{
			return { Float2{ p0 }, Float2{ p1 }, Float2{ p2 }, Float2{ p3 } };
		}

		// Painting into an Image, the corners truncated to whole pixels; nothing for a non-finite corner or one
		// beyond +-32767. paint blends each covered pixel once (r, g, b by the colour's alpha, the pixel's alpha
		// kept); overwrite fills with OpenCV (all four bytes). The frames are the closed line string of the corners.

		const Quad& paint(Image& image, const Color& color) const;

		const Quad& overwrite(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const Quad& paintFrame(Image& image, int32 thickness, const Color& color) const;

		const Quad& overwriteFrame(
			Image& image, int32 thickness, const Color& color, Antialiased antialiased = Antialiased::Yes) const;
	};
}
