#pragma once
// The Ellipse value, axis-aligned only. Its members are split over Ellipse.cpp, EllipsePairs.cpp (through ShapeMath,
// whose ellipse pairs solve the crossing polynomials of IntersectAt.cpp), EllipseDraw.cpp and EllipseMouse.cpp;
// painting shares image/ShapePaintingCircle.cpp with the circle. Scripts bind its fields and members through
// script/api/ellipse.txt, so a changed signature needs its row there changed too.
#include <cstddef>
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
	struct Triangle;
	struct Quad;
	struct RoundRect;
	class LineString;
	struct Circle;
	class Polygon;

	/// Axis-aligned ellipse: centre (x, y), horizontal semi-axis a and vertical semi-axis b.
	/// The point at angle t (0 up, clockwise) is (x + a sin t, y - b cos t).
	struct Ellipse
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

		double a;

		double b;

		constexpr Ellipse() noexcept
			: x{ 0.0 },
			  y{ 0.0 },
			  a{ 0.0 },
			  b{ 0.0 }
		{}

		constexpr Ellipse(const double _x, const double _y, const double _a, const double _b) noexcept
			: x{ _x },
			  y{ _y },
			  a{ _a },
			  b{ _b }
		{}

		constexpr Ellipse(const Vec2 _center, const double _a, const double _b) noexcept
			: x{ _center.x },
			  y{ _center.y },
			  a{ _a },
			  b{ _b }
		{}

		explicit Ellipse(const Circle& circle) noexcept;

		/// A circle of radius r at the origin.
		explicit constexpr Ellipse(const double r) noexcept
			: Ellipse{ 0.0, 0.0, r, r }
		{}

		constexpr Ellipse(const double _a, const double _b) noexcept
			: Ellipse{ 0.0, 0.0, _a, _b }
		{}

		constexpr Ellipse(const double _x, const double _y, const double r) noexcept
			: Ellipse{ _x, _y, r, r }
		{}

		/// Both semi-axes 0: nothing is inside.
		explicit constexpr Ellipse(const Vec2& _center) noexcept
			: Ellipse{ _center.x, _center.y, 0.0, 0.0 }
		{}

		constexpr Ellipse(const Vec2& _center, const double r) noexcept
			: Ellipse{ _center.x, _center.y, r, r }
		{}

		/// The semi-axes (axis.x, axis.y).
		constexpr Ellipse(const double _x, const double _y, const Vec2& axis) noexcept
			: Ellipse{ _x, _y, axis.x, axis.y }
		{}

		constexpr Ellipse(const Vec2& _center, const Vec2& axis) noexcept
			: Ellipse{ _center.x, _center.y, axis.x, axis.y }
		{}

		/// The ellipse inscribed in the rectangle.
		explicit Ellipse(const RectF& rect) noexcept;

		/// Compares the doubles: a NaN field makes it false.
		[[nodiscard]] friend constexpr bool operator==(const Ellipse& l, const Ellipse& r) noexcept
		{
			return ((l.x == r.x) && (l.y == r.y) && (l.a == r.a) && (l.b == r.b));
		}

		// Values, changes and measures. The in-place forms return the ellipse; nothing is clamped or validated, so
		// negative semi-axes are used as stored.

		constexpr Ellipse& set(const double _x, const double _y, const double _a, const double _b) noexcept
		{
			x = _x;
			y = _y;
			a = _a;
			b = _b;
			return *this;
		}

		constexpr Ellipse& set(const Vec2& _center, const double r) noexcept { return set(_center.x, _center.y, r, r); }

		constexpr Ellipse& set(const Vec2& _center, const double _a, const double _b) noexcept
		{
			return set(_center.x, _center.y, _a, _b);
		}

		constexpr Ellipse& set(const double _x, const double _y, const Vec2& axis) noexcept
		{
			return set(_x, _y, axis.x, axis.y);
		}

		constexpr Ellipse& set(const Vec2& _center, const Vec2& axis) noexcept
		{
			return set(_center.x, _center.y, axis.x, axis.y);
		}

		/// The circle's centre, both semi-axes r.
		Ellipse& set(const Circle& circle) noexcept;

		/// The ellipse inscribed in the rectangle.
		Ellipse& set(const RectF& rect) noexcept;

		constexpr Ellipse& set(const Ellipse& ellipse) noexcept
		{
			return set(ellipse.x, ellipse.y, ellipse.a, ellipse.b);
		}

		constexpr Ellipse& setCenter(const double _x, const double _y) noexcept
		{
			x = _x;
			y = _y;
			return *this;
		}

		constexpr Ellipse& setCenter(const Vec2& _center) noexcept { return setCenter(_center.x, _center.y); }

		constexpr Ellipse& setPos(const double _x, const double _y) noexcept { return setCenter(_x, _y); }

		constexpr Ellipse& setPos(const Vec2& _center) noexcept { return setCenter(_center.x, _center.y); }

		/// Both semi-axes r.
		constexpr Ellipse& setAxes(const double r) noexcept { return setAxes(r, r); }

		constexpr Ellipse& setAxes(const double _a, const double _b) noexcept
		{
			a = _a;
			b = _b;
			return *this;
		}

		constexpr Ellipse& setAxes(const Vec2& axis) noexcept { return setAxes(axis.x, axis.y); }

		[[nodiscard]] constexpr Ellipse movedBy(const double dx, const double dy) const noexcept
		{
			return { (x + dx), (y + dy), a, b };
		}

		[[nodiscard]] constexpr Ellipse movedBy(const Vec2& v) const noexcept { return movedBy(v.x, v.y); }

		constexpr Ellipse& moveBy(const double dx, const double dy) noexcept
		{
			x += dx;
			y += dy;
			return *this;
		}

		constexpr Ellipse& moveBy(const Vec2& v) noexcept { return moveBy(v.x, v.y); }

		/// Semi-axes a + size and b + size.
		[[nodiscard]] constexpr Ellipse stretched(const double size) const noexcept { return stretched(size, size); }

		[[nodiscard]] constexpr Ellipse stretched(const double dx, const double dy) const noexcept
		{
			return { x, y, (a + dx), (b + dy) };
		}

		[[nodiscard]] constexpr Ellipse scaled(const double s) const noexcept { return scaled(s, s); }

		[[nodiscard]] constexpr Ellipse scaled(const double sx, const double sy) const noexcept
		{
			return { x, y, (a * sx), (b * sy) };
		}

		[[nodiscard]] constexpr Vec2 top() const noexcept { return { x, (y - b) }; }

		[[nodiscard]] constexpr Vec2 right() const noexcept { return { (x + a), y }; }

		[[nodiscard]] constexpr Vec2 bottom() const noexcept { return { x, (y + b) }; }

		[[nodiscard]] constexpr Vec2 left() const noexcept { return { (x - a), y }; }

		/// left() to right().
		[[nodiscard]] Line horizontalDiameter() const noexcept;

		/// top() to bottom().
		[[nodiscard]] Line verticalDiameter() const noexcept;

		[[nodiscard]] constexpr double area() const noexcept { return ((a * b) * 3.141592653589793); }

		/// Same centre, radius b when b > a and a otherwise (so a when either is NaN).
		[[nodiscard]] Circle boundingCircle() const noexcept;

		/// Size (2a, 2b) around the centre.
		[[nodiscard]] RectF boundingRect() const noexcept;

		/// x, y, a and b each p + (q - p) * t; t is not clamped.
		[[nodiscard]] constexpr Ellipse lerp(const Ellipse& other, const double t) const noexcept
		{
			return { (x + ((other.x - x) * t)), (y + ((other.y - y) * t)), (a + ((other.a - a) * t)),
				(b + ((other.b - b) * t)) };
		}

		/// 64-bit FNV-1a of the four doubles' bytes (so 0.0 and -0.0 differ).
		[[nodiscard]] size_t hash() const noexcept;

		/// max(quality, 3) points clockwise from the top, fanned from the first; empty when a or b is 0
		/// or when the quality is above 65,536 (16-bit indices).
		[[nodiscard]] Polygon asPolygon(uint32 quality = 24) const;

		const Ellipse& draw(const ColorF& color = Palette::White) const;

		/// innerColor at the centre, outerColor at the rim.
		const Ellipse& draw(const ColorF& innerColor, const ColorF& outerColor) const;

		/// A ring centred on the ellipse.
		const Ellipse& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// A ring whose inner ellipse has the semi-axes a - innerThickness and b - innerThickness and which reaches
		/// innerThickness + outerThickness outwards from it.
		const Ellipse& drawFrame(
			double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		/// The closed ellipse inequality; false for a zero semi-axis.
		[[nodiscard]] bool intersects(const Vec2& p) const noexcept;

		// Shape pairs; a zero semi-axis makes every inside test false.

		[[nodiscard]] bool intersects(const Point& other) const;
		[[nodiscard]] bool intersects(const Line& other) const;
		[[nodiscard]] bool intersects(const Bezier2& other) const;
		[[nodiscard]] bool intersects(const Bezier3& other) const;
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
		/// Every corner or end point inside.
		[[nodiscard]] bool contains(const Line& other) const;
		[[nodiscard]] bool contains(const Rect& other) const;
		[[nodiscard]] bool contains(const RectF& other) const;
		[[nodiscard]] bool contains(const Circle& other) const;
		[[nodiscard]] bool contains(const Ellipse& other) const;
		[[nodiscard]] bool contains(const Triangle& other) const;
		[[nodiscard]] bool contains(const Quad& other) const;

		/// The cursor's scene position (Cursor::PosF) lies in the ellipse, the rim included; never for a zero semi-axis.
		[[nodiscard]] bool mouseOver() const;

		/// The button went down (clicked), is held (pressed) or went up (released) in this frame, and mouseOver();
		/// the cursor is read only when the button state holds.
		[[nodiscard]] bool leftClicked() const;
		[[nodiscard]] bool leftPressed() const;
		[[nodiscard]] bool leftReleased() const;
		[[nodiscard]] bool rightClicked() const;
		[[nodiscard]] bool rightPressed() const;
		[[nodiscard]] bool rightReleased() const;

		// Painting into an Image, pixel by pixel over the ellipse's window clipped to the image, without
		// antialiasing; a non-finite value paints nothing. paint blends r, g, b by the colour's alpha and keeps the
		// pixel's alpha; overwrite sets all four bytes.

		const Ellipse& paint(Image& image, const Color& color) const;

		const Ellipse& overwrite(Image& image, const Color& color) const;
	};
}
