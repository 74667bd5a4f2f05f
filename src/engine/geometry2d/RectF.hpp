#pragma once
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

		/// Overlap with open intervals: touching edges do not count.
		[[nodiscard]] constexpr bool intersects(const Rect& r) const noexcept
		{
			const double rx = r.x, ry = r.y, rw = r.w, rh = r.h;
			return (((x + w) > rx) && (x < (rx + rw)) && ((y + h) > ry) && (y < (ry + rh)));
		}

		/// The corners tl, tr, br, bl turned about the centre; a positive angle turns clockwise on screen.
		[[nodiscard]] Quad rotated(double angle) const noexcept;

		[[nodiscard]] Quad rotatedAt(double _x, double _y, double angle) const noexcept;

		[[nodiscard]] Quad rotatedAt(Vec2 pivot, double angle) const noexcept;

		/// The four corners with the triangles (0, 1, 3) and (3, 1, 2); empty when w <= 0 or h <= 0.
		[[nodiscard]] Polygon asPolygon() const;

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

		// Painting into an Image: as Rect's, with x, y, w and h truncated towards zero; a non-finite field paints
		// nothing.

		const RectF& paint(Image& image, const Color& color) const;

		const RectF& overwrite(Image& image, const Color& color) const;

		const RectF& paintFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color) const;

		const RectF& overwriteFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color) const;
	};
}
