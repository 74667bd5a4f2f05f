#pragma once
// The RoundRect value, a rectangle with one corner radius. Its members are split over RoundRect.cpp,
// RoundRectPairs.cpp (through ShapeMath, which takes it apart into two bands and four discs), RoundRectDraw.cpp and
// RoundRectMouse.cpp, with painting in image/ and texture mapping in render/2d/. Scripts bind its fields and members
// through script/api/roundrect.txt, so a changed signature needs its row there changed too.
#include <cstddef>
#include "engine/core/YesNo.hpp"
#include "engine/geometry2d/RectF.hpp"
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
	struct Circle;
	struct Ellipse;
	struct Triangle;
	struct Quad;
	class LineString;
	class Polygon;
	class Texture;
	struct TextureRegion;
	struct TexturedRoundRect;

	/// A rectangle with rounded corners: top-left (x, y), width w, height h and corner radius r.
	/// Nothing is normalised on storage; each operation says how it treats negative sizes and radii.
	struct RoundRect
	{
		union
		{
			struct
			{
				double x;
				double y;
				double w;
				double h;
			};

			/// (x, y, w, h)
			RectF rect;
		};

		double r;

		constexpr RoundRect() noexcept
			: x{ 0.0 },
			  y{ 0.0 },
			  w{ 0.0 },
			  h{ 0.0 },
			  r{ 0.0 }
		{}

		constexpr RoundRect(
			const double _x, const double _y, const double _w, const double _h, const double _r) noexcept
			: x{ _x },
			  y{ _y },
			  w{ _w },
			  h{ _h },
			  r{ _r }
		{}

		constexpr RoundRect(const Vec2 pos, const double _w, const double _h, const double _r) noexcept
			: x{ pos.x },
			  y{ pos.y },
			  w{ _w },
			  h{ _h },
			  r{ _r }
		{}

		constexpr RoundRect(const double _x, const double _y, const Vec2 size, const double _r) noexcept
			: x{ _x },
			  y{ _y },
			  w{ size.x },
			  h{ size.y },
			  r{ _r }
		{}

		/// A square.
		constexpr RoundRect(const Vec2 pos, const double size, const double _r) noexcept
			: x{ pos.x },
			  y{ pos.y },
			  w{ size },
			  h{ size },
			  r{ _r }
		{}

		constexpr RoundRect(const Vec2 pos, const Vec2 size, const double _r) noexcept
			: x{ pos.x },
			  y{ pos.y },
			  w{ size.x },
			  h{ size.y },
			  r{ _r }
		{}

		constexpr RoundRect(const RectF& _rect, const double _r) noexcept
			: x{ _rect.x },
			  y{ _rect.y },
			  w{ _rect.w },
			  h{ _rect.h },
			  r{ _r }
		{}

		/// Compares the doubles: a NaN field makes it false.
		[[nodiscard]] friend constexpr bool operator==(const RoundRect& a, const RoundRect& b) noexcept
		{
			return ((a.x == b.x) && (a.y == b.y) && (a.w == b.w) && (a.h == b.h) && (a.r == b.r));
		}

		constexpr RoundRect& set(
			const double _x, const double _y, const double _w, const double _h, const double _r) noexcept
		{
			x = _x;
			y = _y;
			w = _w;
			h = _h;
			r = _r;
			return *this;
		}

		constexpr RoundRect& set(const Vec2& pos, const double _w, const double _h, const double _r) noexcept
		{
			return set(pos.x, pos.y, _w, _h, _r);
		}

		constexpr RoundRect& set(const double _x, const double _y, const Vec2& size, const double _r) noexcept
		{
			return set(_x, _y, size.x, size.y, _r);
		}

		constexpr RoundRect& set(const Vec2& pos, const Vec2& size, const double _r) noexcept
		{
			return set(pos.x, pos.y, size.x, size.y, _r);
		}

		constexpr RoundRect& set(const RectF& _rect, const double _r) noexcept
		{
			return set(_rect.x, _rect.y, _rect.w, _rect.h, _r);
		}

		constexpr RoundRect& set(const RoundRect& other) noexcept
		{
			return set(other.x, other.y, other.w, other.h, other.r);
		}

		constexpr RoundRect& setPos(const double _x, const double _y) noexcept
		{
			x = _x;
			y = _y;
			return *this;
		}

		constexpr RoundRect& setPos(const Vec2 pos) noexcept { return setPos(pos.x, pos.y); }

		constexpr RoundRect& setCenter(const double cx, const double cy) noexcept
		{
			return setPos((cx - (w * 0.5)), (cy - (h * 0.5)));
		}

		constexpr RoundRect& setCenter(const Vec2 c) noexcept { return setCenter(c.x, c.y); }

		constexpr RoundRect& setSize(const double _w, const double _h) noexcept
		{
			w = _w;
			h = _h;
			return *this;
		}

		constexpr RoundRect& setSize(const Vec2 size) noexcept { return setSize(size.x, size.y); }

		[[nodiscard]] constexpr RoundRect movedBy(const double dx, const double dy) const noexcept
		{
			return { (x + dx), (y + dy), w, h, r };
		}

		[[nodiscard]] constexpr RoundRect movedBy(const Vec2 v) const noexcept { return movedBy(v.x, v.y); }

		constexpr RoundRect& moveBy(const double dx, const double dy) noexcept
		{
			x += dx;
			y += dy;
			return *this;
		}

		constexpr RoundRect& moveBy(const Vec2 v) noexcept { return moveBy(v.x, v.y); }

		[[nodiscard]] constexpr RoundRect stretched(const double d) const noexcept { return stretched(d, d); }

		[[nodiscard]] constexpr RoundRect stretched(const double dx, const double dy) const noexcept
		{
			return { (x - dx), (y - dy), (w + (2 * dx)), (h + (2 * dy)), r };
		}

		[[nodiscard]] constexpr RoundRect stretched(const Vec2 d) const noexcept { return stretched(d.x, d.y); }

		/// Each side moved outwards by its own amount.
		[[nodiscard]] constexpr RoundRect stretched(
			const double top, const double right, const double bottom, const double left) const noexcept
		{
			return { (x - left), (y - top), (left + w + right), (top + h + bottom), r };
		}

		[[nodiscard]] constexpr Vec2 topCenter() const noexcept { return { (x + (w * 0.5)), y }; }

		[[nodiscard]] constexpr Vec2 rightCenter() const noexcept { return { (x + w), (y + (h * 0.5)) }; }

		[[nodiscard]] constexpr Vec2 bottomCenter() const noexcept { return { (x + (w * 0.5)), (y + h) }; }

		[[nodiscard]] constexpr Vec2 leftCenter() const noexcept { return { x, (y + (h * 0.5)) }; }

		[[nodiscard]] constexpr Vec2 center() const noexcept { return { (x + (w * 0.5)), (y + (h * 0.5)) }; }

		/// w * h less the four corners outside the arcs; r is used as stored.
		[[nodiscard]] constexpr double area() const noexcept { return ((w * h) - ((r * 0.8584073464102069) * r)); }

		[[nodiscard]] constexpr double perimeter() const noexcept { return (((w + h) * 2) - (r * 1.7168146928204138)); }

		/// The outline ring fanned from its first point; empty when min(w/2, h/2, r) <= 0.
		/// The quality scales the corner point rule by max(quality, 3) / 24.
		[[nodiscard]] Polygon asPolygon(uint32 quality = 24) const;

		/// The whole texture mapped onto the rounded rectangle.
		[[nodiscard]] TexturedRoundRect operator()(const Texture& texture) const;

		/// The region's part of its texture mapped onto the rounded rectangle.
		[[nodiscard]] TexturedRoundRect operator()(const TextureRegion& textureRegion) const;

		/// Every field a + (b - a) * t; t is not clamped.
		[[nodiscard]] constexpr RoundRect lerp(const RoundRect& other, const double t) const noexcept
		{
			return { (x + ((other.x - x) * t)), (y + ((other.y - y) * t)), (w + ((other.w - w) * t)),
				(h + ((other.h - h) * t)), (r + ((other.r - r) * t)) };
		}

		/// 64-bit FNV-1a of the five doubles' bytes (so 0.0 and -0.0 differ).
		[[nodiscard]] size_t hash() const noexcept;

		[[nodiscard]] bool intersects(const Point& point) const noexcept;

		[[nodiscard]] bool intersects(const Vec2& point) const noexcept;

		[[nodiscard]] bool intersects(const Line& other) const;
		[[nodiscard]] bool intersects(const Rect& other) const;
		[[nodiscard]] bool intersects(const RectF& other) const;
		[[nodiscard]] bool intersects(const Circle& other) const;
		[[nodiscard]] bool intersects(const Ellipse& other) const;
		[[nodiscard]] bool intersects(const Triangle& other) const;
		[[nodiscard]] bool intersects(const Quad& other) const;
		[[nodiscard]] bool intersects(const RoundRect& other) const;
		[[nodiscard]] bool intersects(const Polygon& other) const;
		[[nodiscard]] bool intersects(const LineString& other) const;

		/// Filled; the renderer clamps the radius.
		const RoundRect& draw(const ColorF& color = Palette::White) const;

		/// A frame centred on the outline.
		const RoundRect& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// The band between the rounded rectangle grown by outerThickness and the one shrunk by innerThickness;
		/// nothing for an empty rectangle, a negative thickness or two zero thicknesses. A radius of 0 or below
		/// draws the plain rectangle frame; a band that would close fills the grown rounded rectangle.
		const RoundRect& drawFrame(
			double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		/// The soft shadow of the rounded rectangle moved by offset and grown by spread; nothing for a negative blur,
		/// the rectangle shadow for a radius of exactly 0.
		const RoundRect& drawShadow(const Vec2& offset, double blurRadius, double spread = 0.0,
			const ColorF& color = ColorF{ 0.0, 0.5 }, bool fill = true) const;

		/// The cursor's scene position (Cursor::PosF) lies in the rounded rectangle: the outer rectangle half-open,
		/// the corner rims included.
		[[nodiscard]] bool mouseOver() const;

		/// The button went down (clicked), is held (pressed) or went up (released) in this frame, and mouseOver();
		/// the cursor is read only when the button state holds.
		[[nodiscard]] bool leftClicked() const;
		[[nodiscard]] bool leftPressed() const;
		[[nodiscard]] bool leftReleased() const;
		[[nodiscard]] bool rightClicked() const;
		[[nodiscard]] bool rightPressed() const;
		[[nodiscard]] bool rightReleased() const;

		// Painting into an Image. The filled forms paint asPolygon(24) (nothing when it is empty); the frames are
		// the outline pushed out by (outer - inner) / 2, at the 2D renderer's current largest scale (1 without an
		// engine), as a closed line string of thickness inner + outer.

		const RoundRect& paint(Image& image, const Color& color) const;

		const RoundRect& overwrite(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const RoundRect& paintFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color) const;

		const RoundRect& overwriteFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color,
			Antialiased antialiased = Antialiased::Yes) const;
	};
}
