// The out-of-line parts, transforms and measures of Rect and RectF: sides, corner points, triangles, shears, quads,
// centred construction, scaling (a Rect scales into a RectF), lerp and hashes. A Rect's far edges are formed in int32
// (wrapping, as all its sums do), then converted. Their inline members are in Rect.hpp and RectF.hpp, the pair tests
// in RectPairs.cpp.
#include <array>
#include <cmath>
#include <stdexcept>
#include "engine/core/Anchor.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/text/Hash.hpp"

namespace vlk
{
	namespace
	{
		/// The corners tl, tr, br, bl as doubles.
		struct Corners
		{
			Vec2 tl, tr, br, bl;
		};

		[[nodiscard]] Corners CornersOf(const Rect& r) noexcept
		{
			// Each corner is complete as an integer point before it is widened, so the conversion
			// adds no rounding and does not undo a wrapped edge.
			return { Vec2{ r.tl() }, Vec2{ r.tr() }, Vec2{ r.br() }, Vec2{ r.bl() } };
		}

		[[nodiscard]] Corners CornersOf(const RectF& r) noexcept
		{
			// Here the far edges are sums of doubles, so nothing wraps.
			return { r.tl(), r.tr(), r.br(), r.bl() };
		}

		/// Clockwise on screen from the top-left corner.
		[[nodiscard]] std::array<Line, 4> Sides(const Corners& c) noexcept
		{
			// Each side starts where the one before it ends, and the last returns to tl. The order
			// top, right, bottom, left is a contract: top() to left() and side() pick their result
			// by index.
			return { Line{ c.tl, c.tr }, Line{ c.tr, c.br }, Line{ c.br, c.bl }, Line{ c.bl, c.tl } };
		}

		[[nodiscard]] Line Side(const Corners& c, const size_t index, const char* what)
		{
			// Must come before the subscript, since std::array's operator[] is not required to
			// check its index. The index is unsigned, so a negative value converted to size_t is
			// large and is caught here too.
			if (index > 3)
			{
				throw std::out_of_range{ what };
			}

			return Sides(c)[index];
		}

		// Both triangles share the diagonal from tr to bl and have the same winding, the split
		// that RectF::asPolygon() uses. The caller passes the message so that the exception names
		// the right class.
		[[nodiscard]] Triangle TriangleOf(const Corners& c, const size_t index, const char* what)
		{
			switch (index)
			{
			case 0:
				return Triangle{ c.tl, c.tr, c.bl };
			case 1:
				return Triangle{ c.bl, c.tr, c.br };
			default:
				throw std::out_of_range{ what };
			}
		}

		[[nodiscard]] Quad ShearedX(const Corners& c, const double s) noexcept
		{
			// The two edges move in opposite directions, so the centre stays put and the slant is
			// 2s in total. For (0, 0, 10, 10) and s = 2 the corners become (2, 0), (12, 0), (8,
			// 10) and (-2, 10).
			return Quad{ c.tl.movedBy(s, 0), c.tr.movedBy(s, 0), c.br.movedBy(-s, 0), c.bl.movedBy(-s, 0) };
		}

		[[nodiscard]] Quad ShearedY(const Corners& c, const double s) noexcept
		{
			// For (0, 0, 10, 10) and s = 2 the corners become (0, -2), (10, 2), (10, 12) and (0,
			// 8).
			return Quad{ c.tl.movedBy(0, -s), c.tr.movedBy(0, s), c.br.movedBy(0, s), c.bl.movedBy(0, -s) };
		}

		[[nodiscard]] Quad AsQuad(const Corners& c) noexcept
		{
			return Quad{ c.tl, c.tr, c.br, c.bl };
		}
	}

	// Rect

	Rect::Rect(const Arg::center center, const int32 _size) noexcept
		: Rect{ center, _size, _size }
	{}

	Rect::Rect(const Arg::center center, const int32 _w, const int32 _h) noexcept
		: Rect{ detail::SaturatingInt32(center.value.x), detail::SaturatingInt32(center.value.y), _w, _h }
	{
		// Until this call x and y hold the centre, already cut to integers, and not the top-left
		// corner. The size has to be in place first, because the corner is worked out from it.
		setCenter(x, y);
	}

	Rect::Rect(const Arg::center center, const Point _size) noexcept
		: Rect{ center, _size.x, _size.y }
	{}

	RectF Rect::scaled(const double s) const noexcept
	{
		// Scaling in double keeps fractions that a Rect could not hold: (0, 0, 5, 5) scaled by 0.5
		// gives (1.25, 1.25, 2.5, 2.5).
		return RectF{ *this }.scaled(s);
	}

	RectF Rect::scaled(const double sx, const double sy) const noexcept
	{
		return RectF{ *this }.scaled(sx, sy);
	}

	RectF Rect::scaled(const Vec2 s) const noexcept
	{
		return RectF{ *this }.scaled(s);
	}

	RectF Rect::scaledAt(const Vec2 pos, const double s) const noexcept
	{
		return RectF{ *this }.scaledAt(pos, s);
	}

	RectF Rect::scaledAt(const Vec2 pos, const double sx, const double sy) const noexcept
	{
		// The position scales along with the size, and only pos stays fixed: (10, 0, 4, 4) about
		// (0, 0) by 2 gives (20, 0, 8, 8).
		return RectF{ *this }.scaledAt(pos, sx, sy);
	}

	RectF Rect::scaledAt(const Vec2 pos, const Vec2 s) const noexcept
	{
		return RectF{ *this }.scaledAt(pos, s);
	}

	Line Rect::top() const noexcept
	{
		return Sides(CornersOf(*this))[0];
	}

	Line Rect::right() const noexcept
	{
		return Sides(CornersOf(*this))[1];
	}

	Line Rect::bottom() const noexcept
	{
		return Sides(CornersOf(*this))[2];
	}

	Line Rect::left() const noexcept
	{
		return Sides(CornersOf(*this))[3];
	}

	// Returns the integer corner directly, without the detour through doubles that the sides take.
	Point Rect::point(const size_t index) const
	{
		switch (index)
		{
		case 0:
			return tl();
		case 1:
			return tr();
		case 2:
			return br();
		case 3:
			return bl();
		default:
			throw std::out_of_range{ "Rect::point() index out of range" };
		}
	}

	Line Rect::side(const size_t index) const
	{
		return Side(CornersOf(*this), index, "Rect::side() index out of range");
	}

	Triangle Rect::triangle(const size_t index) const
	{
		return TriangleOf(CornersOf(*this), index, "Rect::triangle() index out of range");
	}

	Quad Rect::shearedX(const double s) const noexcept
	{
		return ShearedX(CornersOf(*this), s);
	}

	Quad Rect::shearedY(const double s) const noexcept
	{
		return ShearedY(CornersOf(*this), s);
	}

	Quad Rect::asQuad() const noexcept
	{
		return AsQuad(CornersOf(*this));
	}

	RectF Rect::lerp(const Rect& other, const double t) const noexcept
	{
		// The difference is taken in int32 and the product in double, so fractions survive: from
		// 10 to 20 at t = 0.25 gives 12.5. t is not clamped, and values outside 0 to 1
		// extrapolate.
		const auto step = [t](const int32 a, const int32 b) { return (a + (detail::WrappingSub(b, a) * t)); };
		return { step(x, other.x), step(y, other.y), step(w, other.w), step(h, other.h) };
	}

	RectF Rect::lerp(const RectF& other, const double t) const noexcept
	{
		// Converted first, so the differences are formed in double, unlike the overload for two
		// Rects.
		return RectF{ *this }.lerp(other, t);
	}

	RectF Rect::getOverlap(const RectF& other) const noexcept
	{
		return RectF{ *this }.getOverlap(other);
	}

	uint64 Rect::hash() const noexcept
	{
		// Hashes the object's raw bytes, so the result depends on the order of the fields and the
		// platform's byte order.
		return Hash::FNV1a(this, sizeof(*this));
	}

	// RectF

	RectF::RectF(const Arg::center center, const int32 _size) noexcept
		: RectF{ center, _size, _size }
	{}

	// The size is stored first because setCenter() reads w and h. A centre of (7.9, 3.2) with size
	// 5 by 5 snaps to (7, 3) and gives x = 4.5, y = 0.5.
	RectF::RectF(const Arg::center center, const int32 _w, const int32 _h) noexcept
		: RectF{ 0.0, 0.0, static_cast<double>(_w), static_cast<double>(_h) }
	{
		// The centre snaps to integers, the half size does not.
		setCenter(std::trunc(center.value.x), std::trunc(center.value.y));
	}

	RectF::RectF(const Arg::center center, const Point _size) noexcept
		: RectF{ center, _size.x, _size.y }
	{}

	Line RectF::top() const noexcept
	{
		return Sides(CornersOf(*this))[0];
	}

	Line RectF::right() const noexcept
	{
		return Sides(CornersOf(*this))[1];
	}

	Line RectF::bottom() const noexcept
	{
		return Sides(CornersOf(*this))[2];
	}

	Line RectF::left() const noexcept
	{
		return Sides(CornersOf(*this))[3];
	}

	Vec2 RectF::point(const size_t index) const
	{
		switch (index)
		{
		case 0:
			return tl();
		case 1:
			return tr();
		case 2:
			return br();
		case 3:
			return bl();
		default:
			throw std::out_of_range{ "RectF::point() index out of range" };
		}
	}

	Line RectF::side(const size_t index) const
	{
		return Side(CornersOf(*this), index, "RectF::side() index out of range");
	}

	Triangle RectF::triangle(const size_t index) const
	{
		return TriangleOf(CornersOf(*this), index, "RectF::triangle() index out of range");
	}

	Quad RectF::shearedX(const double s) const noexcept
	{
		return ShearedX(CornersOf(*this), s);
	}

	Quad RectF::shearedY(const double s) const noexcept
	{
		return ShearedY(CornersOf(*this), s);
	}

	Quad RectF::asQuad() const noexcept
	{
		return AsQuad(CornersOf(*this));
	}

	uint64 RectF::hash() const noexcept
	{
		return Hash::FNV1a(this, sizeof(*this));
	}

	// hash() reads whole objects, so they may hold nothing but the four fields: 4 x 4 bytes for
	// int32 and 4 x 8 for double. An added field or padding that changes the size stops the build
	// here.
	static_assert(sizeof(Rect) == 16);
	static_assert(sizeof(RectF) == 32);
}
