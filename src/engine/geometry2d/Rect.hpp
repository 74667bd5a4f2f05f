#pragma once
// The Rect value, the integer rectangle of window bounds, viewports and scissor rectangles. Its members are inline
// here or split over Rect.cpp, RectParts.cpp, RectPairs.cpp (through ShapeMath), RectRounded.cpp, RectDraw.cpp and
// RectMouse.cpp, with painting in image/ and texture mapping in render/2d/. Scripts bind its fields and members
// through script/api/rect.txt, so a changed signature needs its row there changed too.
#include "engine/core/YesNo.hpp"
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Palette.hpp"

namespace vlk
{
	class Image;
	struct Quad;
	struct Line;
	struct Triangle;
	struct Circle;
	struct Ellipse;
	struct RoundRect;
	struct Bezier2;
	struct RectF;
	class LineString;
	class Polygon;
	class Texture;
	struct TextureRegion;
	struct TexturedQuad;

	namespace Arg
	{
		struct center;
	}

	/// Axis-aligned integer rectangle: top-left corner (x, y), width and height.
	/// It covers x <= px < x + w, y <= py < y + h. Sums of fields wrap as two's complement.
	struct Rect
	{
		union
		{
			struct
			{
				int32 x;
				int32 y;
			};

			/// (x, y)
			Point pos;
		};

		union
		{
			struct
			{
				int32 w;
				int32 h;
			};

			/// (w, h)
			Point size;
		};

		constexpr Rect() noexcept
			: x{ 0 },
			  y{ 0 },
			  w{ 0 },
			  h{ 0 }
		{}

		constexpr Rect(const int32 _x, const int32 _y, const int32 _w, const int32 _h) noexcept
			: x{ _x },
			  y{ _y },
			  w{ _w },
			  h{ _h }
		{}

		constexpr Rect(const int32 _x, const int32 _y, const Point _size) noexcept
			: x{ _x },
			  y{ _y },
			  w{ _size.x },
			  h{ _size.y }
		{}

		constexpr Rect(const Point _pos, const int32 _w, const int32 _h) noexcept
			: x{ _pos.x },
			  y{ _pos.y },
			  w{ _w },
			  h{ _h }
		{}

		constexpr Rect(const Point _pos, const Point _size) noexcept
			: x{ _pos.x },
			  y{ _pos.y },
			  w{ _size.x },
			  h{ _size.y }
		{}

		[[nodiscard]] friend constexpr bool operator==(const Rect& a, const Rect& b) noexcept
		{
			return ((a.x == b.x) && (a.y == b.y) && (a.w == b.w) && (a.h == b.h));
		}

		[[nodiscard]] constexpr int32 leftX() const noexcept { return x; }

		[[nodiscard]] constexpr int32 rightX() const noexcept { return detail::WrappingAdd(x, w); }

		[[nodiscard]] constexpr int32 topY() const noexcept { return y; }

		[[nodiscard]] constexpr int32 bottomY() const noexcept { return detail::WrappingAdd(y, h); }

		[[nodiscard]] constexpr Point tl() const noexcept { return { x, y }; }

		[[nodiscard]] constexpr Point tr() const noexcept { return { rightX(), y }; }

		[[nodiscard]] constexpr Point br() const noexcept { return { rightX(), bottomY() }; }

		[[nodiscard]] constexpr Point bl() const noexcept { return { x, bottomY() }; }

		/// In double precision, so it never wraps.
		[[nodiscard]] constexpr Vec2 center() const noexcept { return { centerX(), centerY() }; }

		[[nodiscard]] constexpr double centerX() const noexcept { return (x + (w * 0.5)); }

		[[nodiscard]] constexpr double centerY() const noexcept { return (y + (h * 0.5)); }

		/// True when the width or the height is 0 (a negative size is not empty).
		[[nodiscard]] constexpr bool isEmpty() const noexcept { return ((w == 0) || (h == 0)); }

		[[nodiscard]] constexpr Rect stretched(const int32 d) const noexcept { return stretched(d, d); }

		[[nodiscard]] constexpr Rect stretched(const int32 dx, const int32 dy) const noexcept
		{
			return { detail::WrappingSub(x, dx), detail::WrappingSub(y, dy),
				detail::WrappingAdd(w, detail::WrappingMul(dx, 2)),
				detail::WrappingAdd(h, detail::WrappingMul(dy, 2)) };
		}

		[[nodiscard]] constexpr Rect stretched(const Point d) const noexcept { return stretched(d.x, d.y); }

		/// The corners tl, tr, br, bl turned about the centre; a positive angle turns clockwise on screen.
		[[nodiscard]] Quad rotated(double angle) const noexcept;

		[[nodiscard]] Quad rotatedAt(double _x, double _y, double angle) const noexcept;

		[[nodiscard]] Quad rotatedAt(Vec2 pivot, double angle) const noexcept;

		/// The four corners with the triangles (0, 1, 3) and (3, 1, 2); empty when w <= 0 or h <= 0.
		[[nodiscard]] Polygon asPolygon() const;

		/// The rectangle, as doubles, with corner radius r.
		[[nodiscard]] RoundRect rounded(double r) const noexcept;

		/// A polygon with one corner radius each (top-left, top-right, bottom-right, bottom-left), scaled down together
		/// until they fit; the arcs get finer under a larger 2D scale. Radii of 0 give the plain corners.
		[[nodiscard]] Polygon rounded(double tl, double tr, double br, double bl) const;

		/// tl, tr, br, bl, and tl again when closeRing is true.
		[[nodiscard]] LineString outline(CloseRing closeRing = CloseRing::No) const;

		/// The piece of the perimeter (clockwise from tl) that starts at a distance along it.
		/// A negative length runs backwards from that distance.
		[[nodiscard]] LineString outline(double distanceFromOrigin, double length) const;

		/// The whole texture mapped onto the rectangle: corners tl, tr, br, bl, centred on the rectangle's centre.
		[[nodiscard]] TexturedQuad operator()(const Texture& texture) const;

		/// The region's part of its texture mapped onto the rectangle.
		[[nodiscard]] TexturedQuad operator()(const TextureRegion& textureRegion) const;

		/// Right and bottom formed in int32, then converted.
		[[nodiscard]] constexpr FloatRect asFloatRect() const noexcept
		{
			return { static_cast<float>(x), static_cast<float>(y), static_cast<float>(rightX()),
				static_cast<float>(bottomY()) };
		}

		/// Filled with one colour.
		const Rect& draw(const ColorF& color = Palette::White) const;

		/// A vertical gradient: the top corners in the top colour, the bottom corners in the bottom colour.
		const Rect& draw(const ColorF& topColor, const ColorF& bottomColor) const;

		/// A frame centred on the edges.
		const Rect& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// A frame reaching innerThickness inwards and outerThickness outwards; nothing for an empty rectangle,
		/// a negative thickness or two zero thicknesses, the grown rectangle filled when the frame would close.
		const Rect& drawFrame(double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		/// A frame centred on the edges, shaded from the inner to the outer edge; nothing is checked.
		const Rect& drawFrame(double thickness, const ColorF& innerColor, const ColorF& outerColor) const;

		/// A frame reaching innerThickness inwards and outerThickness outwards, shaded; nothing is checked.
		const Rect& drawFrame(
			double innerThickness, double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const;

		/// The soft shadow of the rectangle moved by offset and grown by spread; nothing for a negative blur.
		const Rect& drawShadow(const Vec2& offset, double blurRadius, double spread = 0.0,
			const ColorF& color = ColorF{ 0.0, 0.5 }, bool fill = true) const;

		/// The cursor's scene position (Cursor::PosF) lies in the rectangle: half-open, with the right and bottom
		/// edges formed in int32.
		[[nodiscard]] bool mouseOver() const;

		/// The button went down (clicked), is held (pressed) or went up (released) in this frame, and mouseOver();
		/// the cursor is read only when the button state holds.
		[[nodiscard]] bool leftClicked() const;
		[[nodiscard]] bool leftPressed() const;
		[[nodiscard]] bool leftReleased() const;
		[[nodiscard]] bool rightClicked() const;
		[[nodiscard]] bool rightPressed() const;
		[[nodiscard]] bool rightReleased() const;

		[[nodiscard]] static constexpr Rect Empty() noexcept { return {}; }

		// Construction, setters, measures, parts and shape tests (int32 sums wrap).

		/// (0, 0, size, size)
		explicit constexpr Rect(const int32 _size) noexcept
			: Rect{ 0, 0, _size, _size }
		{}

		/// (0, 0, w, h)
		constexpr Rect(const int32 _w, const int32 _h) noexcept
			: Rect{ 0, 0, _w, _h }
		{}

		/// (0, 0, size.x, size.y)
		explicit constexpr Rect(const Point _size) noexcept
			: Rect{ 0, 0, _size.x, _size.y }
		{}

		constexpr Rect(const int32 _x, const int32 _y, const int32 _size) noexcept
			: Rect{ _x, _y, _size, _size }
		{}

		constexpr Rect(const Point _pos, const int32 _size) noexcept
			: Rect{ _pos.x, _pos.y, _size, _size }
		{}

		/// Centred on the centre truncated to integers: x = trunc(cx) - w / 2 in int32 (NaN gives 0, out-of-range
		/// values the int32 ends).
		Rect(Arg::center center, int32 _size) noexcept;

		Rect(Arg::center center, int32 _w, int32 _h) noexcept;

		Rect(Arg::center center, Point _size) noexcept;

		/// The rectangle spanned by two corners in either order.
		[[nodiscard]] static constexpr Rect FromPoints(const Point a, const Point b) noexcept
		{
			const int32 left = ((a.x < b.x) ? a.x : b.x);
			const int32 top = ((a.y < b.y) ? a.y : b.y);
			return { left, top, detail::WrappingSub(((a.x < b.x) ? b.x : a.x), left),
				detail::WrappingSub(((a.y < b.y) ? b.y : a.y), top) };
		}

		constexpr Rect& setPos(const int32 _x, const int32 _y) noexcept
		{
			x = _x;
			y = _y;
			return *this;
		}

		constexpr Rect& setPos(const Point _pos) noexcept { return setPos(_pos.x, _pos.y); }

		/// Keeps the size: x = cx - w / 2, y = cy - h / 2 (integer division), so an odd size lies half a unit to
		/// the right of and below the centre.
		constexpr Rect& setCenter(const int32 cx, const int32 cy) noexcept
		{
			return setPos(detail::WrappingSub(cx, (w / 2)), detail::WrappingSub(cy, (h / 2)));
		}

		constexpr Rect& setCenter(const Point _center) noexcept { return setCenter(_center.x, _center.y); }

		constexpr Rect& setSize(const int32 _w, const int32 _h) noexcept
		{
			w = _w;
			h = _h;
			return *this;
		}

		constexpr Rect& setSize(const Point _size) noexcept { return setSize(_size.x, _size.y); }

		constexpr Rect& set(const int32 _x, const int32 _y, const int32 _w, const int32 _h) noexcept
		{
			return setPos(_x, _y).setSize(_w, _h);
		}

		constexpr Rect& set(const int32 _x, const int32 _y, const int32 _size) noexcept
		{
			return set(_x, _y, _size, _size);
		}

		constexpr Rect& set(const int32 _x, const int32 _y, const Point _size) noexcept
		{
			return set(_x, _y, _size.x, _size.y);
		}

		constexpr Rect& set(const Point _pos, const int32 _size) noexcept { return set(_pos.x, _pos.y, _size, _size); }

		constexpr Rect& set(const Point _pos, const int32 _w, const int32 _h) noexcept
		{
			return set(_pos.x, _pos.y, _w, _h);
		}

		constexpr Rect& set(const Point _pos, const Point _size) noexcept
		{
			return set(_pos.x, _pos.y, _size.x, _size.y);
		}

		constexpr Rect& set(const Rect& r) noexcept { return set(r.x, r.y, r.w, r.h); }

		[[nodiscard]] constexpr Rect movedBy(const int32 dx, const int32 dy) const noexcept
		{
			return { detail::WrappingAdd(x, dx), detail::WrappingAdd(y, dy), w, h };
		}

		[[nodiscard]] constexpr Rect movedBy(const Point d) const noexcept { return movedBy(d.x, d.y); }

		constexpr Rect& moveBy(const int32 dx, const int32 dy) noexcept { return (*this = movedBy(dx, dy)); }

		constexpr Rect& moveBy(const Point d) noexcept { return moveBy(d.x, d.y); }

		/// Each edge moved outwards by its own amount (negative moves it inwards).
		[[nodiscard]] constexpr Rect stretched(
			const int32 top, const int32 right, const int32 bottom, const int32 left) const noexcept
		{
			return { detail::WrappingSub(x, left), detail::WrappingSub(y, top),
				detail::WrappingAdd(w, detail::WrappingAdd(left, right)),
				detail::WrappingAdd(h, detail::WrappingAdd(top, bottom)) };
		}

		/// Scaled about the centre, in double.
		[[nodiscard]] RectF scaled(double s) const noexcept;

		[[nodiscard]] RectF scaled(double sx, double sy) const noexcept;

		[[nodiscard]] RectF scaled(Vec2 s) const noexcept;

		/// Scaled about a point, in double.
		[[nodiscard]] RectF scaledAt(Vec2 pos, double s) const noexcept;

		[[nodiscard]] RectF scaledAt(Vec2 pos, double sx, double sy) const noexcept;

		[[nodiscard]] RectF scaledAt(Vec2 pos, Vec2 s) const noexcept;

		/// Neither side is 0 (a negative size has area).
		[[nodiscard]] constexpr bool hasArea() const noexcept { return ((w != 0) && (h != 0)); }

		[[nodiscard]] explicit constexpr operator bool() const noexcept { return hasArea(); }

		[[nodiscard]] constexpr Vec2 topCenter() const noexcept { return { centerX(), static_cast<double>(y) }; }

		[[nodiscard]] constexpr Vec2 rightCenter() const noexcept
		{
			return { static_cast<double>(rightX()), centerY() };
		}

		[[nodiscard]] constexpr Vec2 bottomCenter() const noexcept
		{
			return { centerX(), static_cast<double>(bottomY()) };
		}

		[[nodiscard]] constexpr Vec2 leftCenter() const noexcept { return { static_cast<double>(x), centerY() }; }

		// The sides run clockwise on screen: top left to right, right downwards, bottom right to left, left upwards.

		[[nodiscard]] Line top() const noexcept;

		[[nodiscard]] Line right() const noexcept;

		[[nodiscard]] Line bottom() const noexcept;

		[[nodiscard]] Line left() const noexcept;

		/// The corners tl, tr, br, bl for 0 to 3; std::out_of_range for other indices.
		[[nodiscard]] Point point(size_t index) const;

		/// The sides top, right, bottom, left for 0 to 3; std::out_of_range for other indices.
		[[nodiscard]] Line side(size_t index) const;

		/// (tl, tr, bl) for 0 and (bl, tr, br) for 1: split along the diagonal from tr to bl; std::out_of_range
		/// for other indices.
		[[nodiscard]] Triangle triangle(size_t index) const;

		/// w * h in int32.
		[[nodiscard]] constexpr int32 area() const noexcept { return detail::WrappingMul(w, h); }

		/// (w + h) * 2 in int32.
		[[nodiscard]] constexpr int32 perimeter() const noexcept
		{
			return detail::WrappingMul(detail::WrappingAdd(w, h), 2);
		}

		/// The top edge moved right by s and the bottom edge left by s.
		[[nodiscard]] Quad shearedX(double s) const noexcept;

		/// The left edge moved up by s and the right edge down by s.
		[[nodiscard]] Quad shearedY(double s) const noexcept;

		/// tl, tr, br, bl
		[[nodiscard]] Quad asQuad() const noexcept;

		/// a + (b - a) t for each field, the difference formed in int32.
		[[nodiscard]] RectF lerp(const Rect& other, double t) const noexcept;

		[[nodiscard]] RectF lerp(const RectF& other, double t) const noexcept;

		/// The common part; rectangles that only touch give a zero width (or height) on the shared edge,
		/// rectangles apart give (0, 0, 0, 0).
		[[nodiscard]] constexpr Rect getOverlap(const Rect& other) const noexcept
		{
			const int32 left = ((x < other.x) ? other.x : x);
			const int32 right = ((rightX() < other.rightX()) ? rightX() : other.rightX());
			const int32 width = detail::WrappingSub(right, left);

			if (width < 0)
			{
				return Empty();
			}

			const int32 top = ((y < other.y) ? other.y : y);
			const int32 bottom = ((bottomY() < other.bottomY()) ? bottomY() : other.bottomY());
			const int32 height = detail::WrappingSub(bottom, top);

			if (height < 0)
			{
				return Empty();
			}

			return { left, top, width, height };
		}

		/// In double.
		[[nodiscard]] RectF getOverlap(const RectF& other) const noexcept;

		/// 64-bit FNV-1a over the bytes of x, y, w, h.
		[[nodiscard]] uint64 hash() const noexcept;

		/// Half-open: x <= p.x < x + w and y <= p.y < y + h, the far edges formed in int32.
		[[nodiscard]] constexpr bool intersects(const Point& p) const noexcept
		{
			return ((x <= p.x) && (p.x < rightX()) && (y <= p.y) && (p.y < bottomY()));
		}

		/// The half-open test in double, the far edges formed in int32.
		[[nodiscard]] constexpr bool intersects(const Vec2& p) const noexcept
		{
			return ((x <= p.x) && (p.x < rightX()) && (y <= p.y) && (p.y < bottomY()));
		}

		/// Closer than 1 to a segment or curve counts; rectangles that only touch do not overlap.
		[[nodiscard]] bool intersects(const Line& other) const noexcept;
		[[nodiscard]] bool intersects(const Bezier2& other) const;
		[[nodiscard]] bool intersects(const Rect& other) const noexcept;
		[[nodiscard]] bool intersects(const RectF& other) const noexcept;
		[[nodiscard]] bool intersects(const Circle& other) const noexcept;
		[[nodiscard]] bool intersects(const Ellipse& other) const noexcept;
		[[nodiscard]] bool intersects(const Triangle& other) const noexcept;
		[[nodiscard]] bool intersects(const Quad& other) const noexcept;
		[[nodiscard]] bool intersects(const RoundRect& other) const noexcept;
		[[nodiscard]] bool intersects(const Polygon& other) const noexcept;
		[[nodiscard]] bool intersects(const LineString& other) const noexcept;

		/// Points and the corners of segments, triangles and quads by the half-open point test; rectangles (a round
		/// rectangle by its enclosing one) and ellipses (by their bounding box) closed; a circle's centre half-open
		/// within the rectangle shrunk by r.
		[[nodiscard]] constexpr bool contains(const Point& p) const noexcept { return intersects(p); }
		[[nodiscard]] constexpr bool contains(const Vec2& p) const noexcept { return intersects(p); }
		[[nodiscard]] bool contains(const Line& other) const noexcept;
		[[nodiscard]] bool contains(const Rect& other) const noexcept;
		[[nodiscard]] bool contains(const RectF& other) const noexcept;
		[[nodiscard]] bool contains(const Circle& other) const noexcept;
		[[nodiscard]] bool contains(const Ellipse& other) const noexcept;
		[[nodiscard]] bool contains(const Triangle& other) const noexcept;
		[[nodiscard]] bool contains(const Quad& other) const noexcept;
		[[nodiscard]] bool contains(const RoundRect& other) const noexcept;
		[[nodiscard]] bool contains(const Polygon& other) const noexcept;
		[[nodiscard]] bool contains(const LineString& other) const noexcept;

		// Painting into an Image, clipped to it: paint blends r, g, b by the colour's alpha and keeps the pixel's
		// alpha; overwrite sets all four bytes. The frames are four bands reaching innerThickness inwards and
		// outerThickness outwards; nothing when w or h is 0 or less.

		const Rect& paint(Image& image, const Color& color) const;

		const Rect& overwrite(Image& image, const Color& color) const;

		const Rect& paintFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color) const;

		const Rect& overwriteFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color) const;
	};
}
