#pragma once
// The Circle value, used by the 2D renderer, the image painters, Hovrix and scripts. Its members are split over
// Circle.cpp, CirclePairs.cpp (through ShapeMath), CircleDraw.cpp (nothing is drawn without an engine) and
// CircleMouse.cpp, with painting in image/ and texture mapping in render/2d/. The script sheet binds its fields and
// members (script/api/circle.txt, each row checked by the compiler): a changed signature needs its row changed too.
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
	struct RectF;
	struct Ellipse;
	struct Triangle;
	struct Quad;
	struct RoundRect;
	class LineString;
	class Polygon;
	struct LineStyle;
	class Texture;
	struct TextureRegion;
	struct TexturedCircle;

	/// A disc: centre (x, y) and radius r. Angles point up at 0 and grow clockwise on screen:
	/// the point at angle t is (x + r sin t, y - r cos t).
	struct Circle
	{
		union
		{
			struct
			{
				double x;
				double y;
			};

			/// (x, y)
			Vec2 center;
		};

		double r;

		constexpr Circle() noexcept
			: x{ 0.0 },
			  y{ 0.0 },
			  r{ 0.0 }
		{}

		explicit constexpr Circle(const double _r) noexcept
			: x{ 0.0 },
			  y{ 0.0 },
			  r{ _r }
		{}

		constexpr Circle(const double _x, const double _y, const double _r) noexcept
			: x{ _x },
			  y{ _y },
			  r{ _r }
		{}

		constexpr Circle(const Vec2 _center, const double _r) noexcept
			: x{ _center.x },
			  y{ _center.y },
			  r{ _r }
		{}

		/// Compares the doubles: a NaN field makes it false.
		[[nodiscard]] friend constexpr bool operator==(const Circle& a, const Circle& b) noexcept
		{
			return ((a.x == b.x) && (a.y == b.y) && (a.r == b.r));
		}

		// Values, changes and measures. The in-place forms return the circle; nothing is clamped or validated, so a
		// negative radius is used as stored.

		constexpr Circle& set(const double _x, const double _y, const double _r) noexcept
		{
			x = _x;
			y = _y;
			r = _r;
			return *this;
		}

		constexpr Circle& set(const Vec2 _center, const double _r) noexcept { return set(_center.x, _center.y, _r); }

		constexpr Circle& set(const Circle& circle) noexcept { return set(circle.x, circle.y, circle.r); }

		constexpr Circle& setCenter(const double _x, const double _y) noexcept
		{
			x = _x;
			y = _y;
			return *this;
		}

		constexpr Circle& setCenter(const Vec2 _center) noexcept { return setCenter(_center.x, _center.y); }

		constexpr Circle& setPos(const double _x, const double _y) noexcept { return setCenter(_x, _y); }

		constexpr Circle& setPos(const Vec2 _center) noexcept { return setCenter(_center.x, _center.y); }

		constexpr Circle& setR(const double _r) noexcept
		{
			r = _r;
			return *this;
		}

		[[nodiscard]] constexpr Circle movedBy(const double dx, const double dy) const noexcept
		{
			return { (x + dx), (y + dy), r };
		}

		[[nodiscard]] constexpr Circle movedBy(const Vec2 v) const noexcept { return movedBy(v.x, v.y); }

		constexpr Circle& moveBy(const double dx, const double dy) noexcept
		{
			x += dx;
			y += dy;
			return *this;
		}

		constexpr Circle& moveBy(const Vec2 v) noexcept { return moveBy(v.x, v.y); }

		/// Radius r + size.
		[[nodiscard]] constexpr Circle stretched(const double size) const noexcept { return { x, y, (r + size) }; }

		/// The ellipse with the semi-axes r + dx and r + dy.
		[[nodiscard]] Ellipse stretched(double dx, double dy) const noexcept;

		/// Radius r * s.
		[[nodiscard]] constexpr Circle scaled(const double s) const noexcept { return { x, y, (r * s) }; }

		/// The ellipse with the semi-axes r * sx and r * sy.
		[[nodiscard]] Ellipse scaled(double sx, double sy) const noexcept;

		[[nodiscard]] constexpr Vec2 top() const noexcept { return { x, (y - r) }; }

		[[nodiscard]] constexpr Vec2 right() const noexcept { return { (x + r), y }; }

		[[nodiscard]] constexpr Vec2 bottom() const noexcept { return { x, (y + r) }; }

		[[nodiscard]] constexpr Vec2 left() const noexcept { return { (x - r), y }; }

		/// left() to right().
		[[nodiscard]] Line horizontalDiameter() const noexcept;

		/// top() to bottom().
		[[nodiscard]] Line verticalDiameter() const noexcept;

		[[nodiscard]] constexpr double area() const noexcept { return ((r * r) * 3.141592653589793); }

		[[nodiscard]] constexpr double perimeter() const noexcept { return ((r * 2) * 3.141592653589793); }

		/// The square of side 2r around the centre.
		[[nodiscard]] RectF boundingRect() const noexcept;

		/// The rim point at the angle (0 up, clockwise on screen): (x + r sin angle, y - r cos angle).
		[[nodiscard]] Vec2 getPointByAngle(double angle) const noexcept;

		/// x, y and r each a + (b - a) * t; t is not clamped.
		[[nodiscard]] constexpr Circle lerp(const Circle& other, const double t) const noexcept
		{
			return { (x + ((other.x - x) * t)), (y + ((other.y - y) * t)), (r + ((other.r - r) * t)) };
		}

		/// 64-bit FNV-1a of the three doubles' bytes (so 0.0 and -0.0 differ).
		[[nodiscard]] size_t hash() const noexcept;

		/// The whole texture mapped onto the circle.
		[[nodiscard]] TexturedCircle operator()(const Texture& texture) const;

		/// The region's part of its texture mapped onto the circle.
		[[nodiscard]] TexturedCircle operator()(const TextureRegion& textureRegion) const;

		/// max(quality, 3) points clockwise from the top, fanned from the first; empty when r == 0
		/// or when the quality is above 65,536 (16-bit indices).
		[[nodiscard]] Polygon asPolygon(uint32 quality = 24) const;

		/// The sector from startAngle over angle (a negative angle covers [startAngle + angle, startAngle]).
		[[nodiscard]] Polygon pieAsPolygon(double startAngle, double angle, uint32 quality = 24) const;

		/// The ring segment between r - innerThickness and r + outerThickness.
		[[nodiscard]] Polygon arcAsPolygon(
			double startAngle, double angle, double innerThickness, double outerThickness, uint32 quality = 24) const;

		// Drawing. The renderer receives the inner radius and a thickness reaching outwards from it; the inner colour
		// belongs to the centre (discs) or the inner edge (rings and arcs). Nothing is checked before the call.

		const Circle& draw(const ColorF& color = Palette::White) const;

		/// innerColor at the centre, outerColor at the rim.
		const Circle& draw(const ColorF& innerColor, const ColorF& outerColor) const;

		/// A ring centred on the circle.
		const Circle& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		const Circle& drawFrame(double thickness, const ColorF& innerColor, const ColorF& outerColor) const;

		/// A ring from r - innerThickness to r + outerThickness.
		const Circle& drawFrame(
			double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		const Circle& drawFrame(
			double innerThickness, double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const;

		const Circle& drawPie(double startAngle, double angle, const ColorF& color = Palette::White) const;

		const Circle& drawPie(
			double startAngle, double angle, const ColorF& innerColor, const ColorF& outerColor) const;

		/// An arc band from r - innerThickness to r + outerThickness with square caps.
		const Circle& drawArc(double startAngle, double angle, double innerThickness = 1.0, double outerThickness = 0.0,
			const ColorF& color = Palette::White) const;

		const Circle& drawArc(double startAngle, double angle, double innerThickness, double outerThickness,
			const ColorF& innerColor, const ColorF& outerColor) const;

		const Circle& drawArc(const LineStyle& style, double startAngle, double angle, double innerThickness = 1.0,
			double outerThickness = 0.0, const ColorF& color = Palette::White) const;

		const Circle& drawArc(const LineStyle& style, double startAngle, double angle, double innerThickness,
			double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const;

		/// The soft shadow of the circle moved by offset and grown by spread; nothing for a negative blur.
		/// A blur that reaches the shadow's diameter draws the whole box-shadow texture over a square.
		const Circle& drawShadow(
			const Vec2& offset, double blurRadius, double spread = 0.0, const ColorF& color = ColorF{ 0.0, 0.5 }) const;

		// Shape pairs. Inside means a squared distance from the centre of at most r * r (the rim counts).

		[[nodiscard]] bool intersects(const Point& other) const;
		[[nodiscard]] bool intersects(const Vec2& other) const;
		[[nodiscard]] bool intersects(const Line& other) const;
		[[nodiscard]] bool intersects(const Bezier2& other) const;
		[[nodiscard]] bool intersects(const Bezier3& other) const;
		[[nodiscard]] bool intersects(const Rect& other) const;
		[[nodiscard]] bool intersects(const RectF& other) const;
		/// (r + r2)^2 >= d^2: touching circles intersect.
		[[nodiscard]] bool intersects(const Circle& other) const;
		[[nodiscard]] bool intersects(const Ellipse& other) const;
		[[nodiscard]] bool intersects(const Triangle& other) const;
		[[nodiscard]] bool intersects(const Quad& other) const;
		[[nodiscard]] bool intersects(const RoundRect& other) const;
		[[nodiscard]] bool intersects(const Polygon& other) const;
		[[nodiscard]] bool intersects(const LineString& other) const;

		[[nodiscard]] bool contains(const Point& other) const;
		[[nodiscard]] bool contains(const Vec2& other) const;
		/// Every corner or end point inside.
		[[nodiscard]] bool contains(const Line& other) const;
		[[nodiscard]] bool contains(const Rect& other) const;
		[[nodiscard]] bool contains(const RectF& other) const;
		/// r2 <= r and (r - r2)^2 >= d^2.
		[[nodiscard]] bool contains(const Circle& other) const;
		[[nodiscard]] bool contains(const Ellipse& other) const;
		[[nodiscard]] bool contains(const Triangle& other) const;
		[[nodiscard]] bool contains(const Quad& other) const;
		[[nodiscard]] bool contains(const Polygon& other) const;
		[[nodiscard]] bool contains(const LineString& other) const;

		/// The cursor's scene position (Cursor::PosF) lies in the circle, the rim included.
		[[nodiscard]] bool mouseOver() const;

		/// The button went down (clicked), is held (pressed) or went up (released) in this frame, and mouseOver();
		/// the cursor is read only when the button state holds.
		[[nodiscard]] bool leftClicked() const;
		[[nodiscard]] bool leftPressed() const;
		[[nodiscard]] bool leftReleased() const;
		[[nodiscard]] bool rightClicked() const;
		[[nodiscard]] bool rightPressed() const;
		[[nodiscard]] bool rightReleased() const;

		// Painting into an Image, pixel by pixel over the shape's window clipped to the image; a non-finite value
		// paints nothing. paint blends r, g, b by the colour's alpha and keeps the pixel's alpha; overwrite sets
		// all four bytes (blending all four at antialiased edges).

		/// The disc.
		const Circle& paint(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const Circle& overwrite(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		/// The ring reaching innerThickness inwards and outerThickness outwards of the circle.
		const Circle& paintFrame(Image& image, double innerThickness, double outerThickness, const Color& color,
			Antialiased antialiased = Antialiased::Yes) const;

		const Circle& overwriteFrame(Image& image, double innerThickness, double outerThickness, const Color& color,
			Antialiased antialiased = Antialiased::Yes) const;
	};
}
