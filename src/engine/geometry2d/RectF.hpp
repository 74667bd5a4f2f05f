#pragma once
// The RectF value, the double-precision rectangle: every shape's bounding box, and what a Rect scales into. Its
// members are inline here or split over RectF.cpp and the Rect*.cpp sources it shares with Rect (parts, pairs,
// rounding, drawing, mouse), with painting in image/ and texture mapping in render/2d/. Scripts bind its fields and
// members through script/api/rect.txt, so a changed signature needs its row there changed too.
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Palette.hpp"

namespace vlk
{
	class Image;
	class Texture;
	struct TextureRegion;
	struct TexturedQuad;
	struct Triangle;

	/// Axis-aligned rectangle in double precision: top-left corner (x, y), width and height.
	/// It covers x <= px < x + w, y <= py < y + h.
	struct RectF
	{
		union
		{
			struct
			{
				double x;
				double y;
			};

			/// (x, y)
			Vec2 pos;
		};

		union
		{
			struct
			{
				double w;
				double h;
			};

			/// (w, h)
			Vec2 size;
		};

		constexpr RectF() noexcept
			: x{ 0.0 },
			  y{ 0.0 },
			  w{ 0.0 },
			  h{ 0.0 }
		{}

		constexpr RectF(const double _x, const double _y, const double _w, const double _h) noexcept
			: x{ _x },
			  y{ _y },
			  w{ _w },
			  h{ _h }
		{}

		constexpr RectF(const double _x, const double _y, const Vec2 _size) noexcept
			: x{ _x },
			  y{ _y },
			  w{ _size.x },
			  h{ _size.y }
		{}

		constexpr RectF(const Vec2 _pos, const double _w, const double _h) noexcept
			: x{ _pos.x },
			  y{ _pos.y },
			  w{ _w },
			  h{ _h }
		{}

		constexpr RectF(const Vec2 _pos, const Vec2 _size) noexcept
			: x{ _pos.x },
			  y{ _pos.y },
			  w{ _size.x },
			  h{ _size.y }
		{}

		/// Exact.
		constexpr RectF(const Rect& r) noexcept
			: x{ static_cast<double>(r.x) },
			  y{ static_cast<double>(r.y) },
			  w{ static_cast<double>(r.w) },
			  h{ static_cast<double>(r.h) }
		{}

		/// Compares the doubles: a NaN field makes it false.
		[[nodiscard]] friend constexpr bool operator==(const RectF& a, const RectF& b) noexcept
		{
			return ((a.x == b.x) && (a.y == b.y) && (a.w == b.w) && (a.h == b.h));
		}

		[[nodiscard]] constexpr double leftX() const noexcept { return x; }

		[[nodiscard]] constexpr double rightX() const noexcept { return (x + w); }

		[[nodiscard]] constexpr double topY() const noexcept { return y; }

		[[nodiscard]] constexpr double bottomY() const noexcept { return (y + h); }

		[[nodiscard]] constexpr Vec2 tl() const noexcept { return { x, y }; }

		[[nodiscard]] constexpr Vec2 tr() const noexcept { return { (x + w), y }; }

		[[nodiscard]] constexpr Vec2 br() const noexcept { return { (x + w), (y + h) }; }

		[[nodiscard]] constexpr Vec2 bl() const noexcept { return { x, (y + h) }; }

		[[nodiscard]] constexpr Vec2 center() const noexcept { return { centerX(), centerY() }; }

		[[nodiscard]] constexpr double centerX() const noexcept { return (x + (w * 0.5)); }

		[[nodiscard]] constexpr double centerY() const noexcept { return (y + (h * 0.5)); }

		/// True when the width or the height is 0 (a negative size is not empty).
		[[nodiscard]] constexpr bool isEmpty() const noexcept { return ((w == 0.0) || (h == 0.0)); }

		[[nodiscard]] constexpr RectF stretched(const double d) const noexcept { return stretched(d, d); }

		[[nodiscard]] constexpr RectF stretched(const double dx, const double dy) const noexcept
		{
			return { (x - dx), (y - dy), (w + (2 * dx)), (h + (2 * dy)) };
		}

		[[nodiscard]] constexpr RectF stretched(const Vec2 d) const noexcept { return stretched(d.x, d.y); }

		/// The common part; rectangles that only touch give a zero-width (or zero-height) result on the shared edge,
		/// rectangles apart give (0, 0, 0, 0).
		[[nodiscard]] constexpr RectF getOverlap(const RectF& other) const noexcept
		{
			const double left = ((x < other.x) ? other.x : x);
			const double right = (((x + w) < (other.x + other.w)) ? (x + w) : (other.x + other.w));
			const double width = (right - left);

			if (width >= 0.0)
			{
				const double top = ((y < other.y) ? other.y : y);
				const double bottom = (((y + h) < (other.y + other.h)) ? (y + h) : (other.y + other.h));
				const double height = (bottom - top);

				if (height >= 0.0)
				{
					return { left, top, width, height };
				}
			}

			return Empty();
		}

		/// Half-open: x <= p.x < x + w and y <= p.y < y + h.
		[[nodiscard]] constexpr bool intersects(const Vec2 p) const noexcept
		{
			return ((x <= p.x) && (p.x < (x + w)) && (y <= p.y) && (p.y < (y + h)));
		}

		/// Overlap with open intervals: touching edges do not count. The Rect's far edges are formed in int32.
		[[nodiscard]] constexpr bool intersects(const Rect& r) const noexcept
		{
			return (((x + w) > r.x) && (x < r.rightX()) && ((y + h) > r.y) && (y < r.bottomY()));
		}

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

		/// Each field truncated towards zero (NaN gives 0, out-of-range values the int32 ends).
		[[nodiscard]] constexpr Rect asRect() const noexcept
		{
			return { detail::SaturatingInt32(x), detail::SaturatingInt32(y), detail::SaturatingInt32(w),
				detail::SaturatingInt32(h) };
		}

		/// Right and bottom formed in double, then rounded to float.
		[[nodiscard]] constexpr FloatRect asFloatRect() const noexcept
		{
			return { static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w),
				static_cast<float>(y + h) };
		}

		/// Filled with one colour.
		const RectF& draw(const ColorF& color = Palette::White) const;

		/// A vertical gradient: the top corners in the top colour, the bottom corners in the bottom colour.
		const RectF& draw(const ColorF& topColor, const ColorF& bottomColor) const;

		/// A frame centred on the edges.
		const RectF& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// A frame reaching innerThickness inwards and outerThickness outwards; nothing for an empty rectangle,
		/// a negative thickness or two zero thicknesses, the grown rectangle filled when the frame would close.
		const RectF& drawFrame(
			double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		/// A frame centred on the edges, shaded from the inner to the outer edge; nothing is checked.
		const RectF& drawFrame(double thickness, const ColorF& innerColor, const ColorF& outerColor) const;

		/// A frame reaching innerThickness inwards and outerThickness outwards, shaded; nothing is checked.
		const RectF& drawFrame(
			double innerThickness, double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const;

		/// The soft shadow of the rectangle moved by offset and grown by spread; the blur is cut to the shadow's
		/// smaller side. Nothing for a negative blur; with fill false the inside is left undrawn.
		const RectF& drawShadow(const Vec2& offset, double blurRadius, double spread = 0.0,
			const ColorF& color = ColorF{ 0.0, 0.5 }, bool fill = true) const;

		/// The cursor's scene position (Cursor::PosF) lies in the rectangle (half-open).
		[[nodiscard]] bool mouseOver() const;

		/// The button went down (clicked), is held (pressed) or went up (released) in this frame, and mouseOver();
		/// the cursor is read only when the button state holds.
		[[nodiscard]] bool leftClicked() const;
		[[nodiscard]] bool leftPressed() const;
		[[nodiscard]] bool leftReleased() const;
		[[nodiscard]] bool rightClicked() const;
		[[nodiscard]] bool rightPressed() const;
		[[nodiscard]] bool rightReleased() const;

		[[nodiscard]] static constexpr RectF Empty() noexcept { return {}; }

		// Construction, setters, measures, parts and shape tests.

		/// (0, 0, size, size)
		explicit constexpr RectF(const double _size) noexcept
			: RectF{ 0.0, 0.0, _size, _size }
		{}

		/// (0, 0, w, h)
		constexpr RectF(const double _w, const double _h) noexcept
			: RectF{ 0.0, 0.0, _w, _h }
		{}

		/// (0, 0, size.x, size.y)
		explicit constexpr RectF(const Vec2 _size) noexcept
			: RectF{ 0.0, 0.0, _size.x, _size.y }
		{}

		constexpr RectF(const double _x, const double _y, const double _size) noexcept
			: RectF{ _x, _y, _size, _size }
		{}

		constexpr RectF(const Vec2 _pos, const double _size) noexcept
			: RectF{ _pos.x, _pos.y, _size, _size }
		{}

		/// Centred on the centre truncated to integers, with the integer size: x = trunc(cx) - w * 0.5.
		RectF(Arg::center center, int32 _size) noexcept;

		RectF(Arg::center center, int32 _w, int32 _h) noexcept;

		RectF(Arg::center center, Point _size) noexcept;

		/// The rectangle spanned by two corners in either order.
		[[nodiscard]] static constexpr RectF FromPoints(const Vec2 a, const Vec2 b) noexcept
		{
			const double left = ((a.x < b.x) ? a.x : b.x);
			const double top = ((a.y < b.y) ? a.y : b.y);
			return { left, top, (((a.x < b.x) ? b.x : a.x) - left), (((a.y < b.y) ? b.y : a.y) - top) };
		}

		constexpr RectF& setPos(const double _x, const double _y) noexcept
		{
			x = _x;
			y = _y;
			return *this;
		}

		constexpr RectF& setPos(const Vec2 _pos) noexcept { return setPos(_pos.x, _pos.y); }

		/// Keeps the size: x = cx - w * 0.5, y = cy - h * 0.5.
		constexpr RectF& setCenter(const double cx, const double cy) noexcept
		{
			return setPos((cx - (w * 0.5)), (cy - (h * 0.5)));
		}

		constexpr RectF& setCenter(const Vec2 _center) noexcept { return setCenter(_center.x, _center.y); }

		constexpr RectF& setSize(const double _w, const double _h) noexcept
		{
			w = _w;
			h = _h;
			return *this;
		}

		constexpr RectF& setSize(const Vec2 _size) noexcept { return setSize(_size.x, _size.y); }

		constexpr RectF& set(const double _x, const double _y, const double _w, const double _h) noexcept
		{
			return setPos(_x, _y).setSize(_w, _h);
		}

		constexpr RectF& set(const double _x, const double _y, const double _size) noexcept
		{
			return set(_x, _y, _size, _size);
		}

		constexpr RectF& set(const double _x, const double _y, const Vec2 _size) noexcept
		{
			return set(_x, _y, _size.x, _size.y);
		}

		constexpr RectF& set(const Vec2 _pos, const double _size) noexcept
		{
			return set(_pos.x, _pos.y, _size, _size);
		}

		constexpr RectF& set(const Vec2 _pos, const double _w, const double _h) noexcept
		{
			return set(_pos.x, _pos.y, _w, _h);
		}

		constexpr RectF& set(const Vec2 _pos, const Vec2 _size) noexcept
		{
			return set(_pos.x, _pos.y, _size.x, _size.y);
		}

		constexpr RectF& set(const Rect& r) noexcept { return (*this = RectF{ r }); }

		constexpr RectF& set(const RectF& r) noexcept { return set(r.x, r.y, r.w, r.h); }

		[[nodiscard]] constexpr RectF movedBy(const double dx, const double dy) const noexcept
		{
			return { (x + dx), (y + dy), w, h };
		}

		[[nodiscard]] constexpr RectF movedBy(const Vec2 d) const noexcept { return movedBy(d.x, d.y); }

		constexpr RectF& moveBy(const double dx, const double dy) noexcept { return (*this = movedBy(dx, dy)); }

		constexpr RectF& moveBy(const Vec2 d) noexcept { return moveBy(d.x, d.y); }

		/// Each edge moved outwards by its own amount (negative moves it inwards).
		[[nodiscard]] constexpr RectF stretched(
			const double top, const double right, const double bottom, const double left) const noexcept
		{
			return { (x - left), (y - top), (w + left + right), (h + top + bottom) };
		}

		/// Scaled about the centre: w' = w sx, x' = (x + w / 2) - w' / 2.
		[[nodiscard]] constexpr RectF scaled(const double sx, const double sy) const noexcept
		{
			const double sw = (w * sx);
			const double sh = (h * sy);
			return { ((x + (w * 0.5)) - (sw * 0.5)), ((y + (h * 0.5)) - (sh * 0.5)), sw, sh };
		}

		[[nodiscard]] constexpr RectF scaled(const double s) const noexcept { return scaled(s, s); }

		[[nodiscard]] constexpr RectF scaled(const Vec2 s) const noexcept { return scaled(s.x, s.y); }

		/// Scaled about a point: x' = p.x + (x - p.x) sx, w' = w sx.
		[[nodiscard]] constexpr RectF scaledAt(const Vec2 pos, const double sx, const double sy) const noexcept
		{
			return { (pos.x + ((x - pos.x) * sx)), (pos.y + ((y - pos.y) * sy)), (w * sx), (h * sy) };
		}

		[[nodiscard]] constexpr RectF scaledAt(const Vec2 pos, const double s) const noexcept
		{
			return scaledAt(pos, s, s);
		}

		[[nodiscard]] constexpr RectF scaledAt(const Vec2 pos, const Vec2 s) const noexcept
		{
			return scaledAt(pos, s.x, s.y);
		}

		/// Neither side is 0; a NaN side counts as not 0.
		[[nodiscard]] constexpr bool hasArea() const noexcept { return ((w != 0.0) && (h != 0.0)); }

		[[nodiscard]] explicit constexpr operator bool() const noexcept { return hasArea(); }

		[[nodiscard]] constexpr Vec2 topCenter() const noexcept { return { centerX(), y }; }

		[[nodiscard]] constexpr Vec2 rightCenter() const noexcept { return { (x + w), centerY() }; }

		[[nodiscard]] constexpr Vec2 bottomCenter() const noexcept { return { centerX(), (y + h) }; }

		[[nodiscard]] constexpr Vec2 leftCenter() const noexcept { return { x, centerY() }; }

		// The sides run clockwise on screen: top left to right, right downwards, bottom right to left, left upwards.

		[[nodiscard]] Line top() const noexcept;

		[[nodiscard]] Line right() const noexcept;

		[[nodiscard]] Line bottom() const noexcept;

		[[nodiscard]] Line left() const noexcept;

		/// The corners tl, tr, br, bl for 0 to 3; std::out_of_range for other indices.
		[[nodiscard]] Vec2 point(size_t index) const;

		/// The sides top, right, bottom, left for 0 to 3; std::out_of_range for other indices.
		[[nodiscard]] Line side(size_t index) const;

		/// (tl, tr, bl) for 0 and (bl, tr, br) for 1; std::out_of_range for other indices.
		[[nodiscard]] Triangle triangle(size_t index) const;

		[[nodiscard]] constexpr double area() const noexcept { return (w * h); }

		[[nodiscard]] constexpr double perimeter() const noexcept { return ((w + h) * 2.0); }

		/// The top edge moved right by s and the bottom edge left by s.
		[[nodiscard]] Quad shearedX(double s) const noexcept;

		/// The left edge moved up by s and the right edge down by s.
		[[nodiscard]] Quad shearedY(double s) const noexcept;

		/// tl, tr, br, bl
		[[nodiscard]] Quad asQuad() const noexcept;

		/// a + (b - a) t for each field.
		[[nodiscard]] constexpr RectF lerp(const RectF& other, const double t) const noexcept
		{
			return { (x + ((other.x - x) * t)), (y + ((other.y - y) * t)), (w + ((other.w - w) * t)),
				(h + ((other.h - h) * t)) };
		}

		/// 64-bit FNV-1a over the bytes of x, y, w, h, so 0.0 and -0.0 hash differently.
		[[nodiscard]] uint64 hash() const noexcept;

		/// The integer point by the half-open test, in double.
		[[nodiscard]] constexpr bool intersects(const Point& p) const noexcept { return intersects(Vec2{ p }); }

		/// Closer than 1 to a segment or curve counts; rectangles that only touch do not overlap.
		[[nodiscard]] bool intersects(const Line& other) const noexcept;
		[[nodiscard]] bool intersects(const Bezier2& other) const;
		[[nodiscard]] constexpr bool intersects(const RectF& other) const noexcept
		{
			return (((x + w) > other.x) && (x < (other.x + other.w)) && ((y + h) > other.y) &&
				(y < (other.y + other.h)));
		}
		[[nodiscard]] bool intersects(const Circle& other) const noexcept;
		[[nodiscard]] bool intersects(const Ellipse& other) const noexcept;
		[[nodiscard]] bool intersects(const Triangle& other) const noexcept;
		[[nodiscard]] bool intersects(const Quad& other) const noexcept;
		[[nodiscard]] bool intersects(const RoundRect& other) const noexcept;
		[[nodiscard]] bool intersects(const Polygon& other) const noexcept;
		[[nodiscard]] bool intersects(const LineString& other) const noexcept;

		/// The rules of Rect::contains, in double.
		[[nodiscard]] constexpr bool contains(const Point& p) const noexcept { return intersects(p); }
		[[nodiscard]] constexpr bool contains(const Vec2& p) const noexcept { return intersects(p); }
		[[nodiscard]] bool contains(const Line& other) const noexcept;
		/// The Rect's far edges formed in int32.
		[[nodiscard]] constexpr bool contains(const Rect& other) const noexcept
		{
			return ((other.x >= x) && (other.y >= y) && (other.rightX() <= (x + w)) && (other.bottomY() <= (y + h)));
		}
		[[nodiscard]] constexpr bool contains(const RectF& other) const noexcept
		{
			return ((other.x >= x) && (other.y >= y) && ((other.x + other.w) <= (x + w)) &&
				((other.y + other.h) <= (y + h)));
		}
		[[nodiscard]] bool contains(const Circle& other) const noexcept;
		[[nodiscard]] bool contains(const Ellipse& other) const noexcept;
		[[nodiscard]] bool contains(const Triangle& other) const noexcept;
		[[nodiscard]] bool contains(const Quad& other) const noexcept;
		[[nodiscard]] bool contains(const RoundRect& other) const noexcept;
		[[nodiscard]] bool contains(const Polygon& other) const noexcept;
		[[nodiscard]] bool contains(const LineString& other) const noexcept;

		// Painting into an Image: as Rect's, with x, y, w and h truncated towards zero; a non-finite field paints
		// nothing.

		const RectF& paint(Image& image, const Color& color) const;

		const RectF& overwrite(Image& image, const Color& color) const;

		const RectF& paintFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color) const;

		const RectF& overwriteFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color) const;
	};
}
