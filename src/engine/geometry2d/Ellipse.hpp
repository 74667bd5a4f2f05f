#pragma once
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

		/// Compares the doubles: a NaN field makes it false.
		[[nodiscard]] friend constexpr bool operator==(const Ellipse& l, const Ellipse& r) noexcept
		{
			return ((l.x == r.x) && (l.y == r.y) && (l.a == r.a) && (l.b == r.b));
		}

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
