#pragma once
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/YesNo.hpp"
#include "engine/image/Palette.hpp"

namespace vlk
{
	class Image;
	struct Quad;
	class LineString;
	class Polygon;
	class Texture;
	struct TextureRegion;
	struct TexturedQuad;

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

		// Painting into an Image, clipped to it: paint blends r, g, b by the colour's alpha and keeps the pixel's
		// alpha; overwrite sets all four bytes. The frames are four bands reaching innerThickness inwards and
		// outerThickness outwards; nothing when w or h is 0 or less.

		const Rect& paint(Image& image, const Color& color) const;

		const Rect& overwrite(Image& image, const Color& color) const;

		const Rect& paintFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color) const;

		const Rect& overwriteFrame(Image& image, int32 innerThickness, int32 outerThickness, const Color& color) const;
	};
}
