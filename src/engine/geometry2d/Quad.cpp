// Quad's values, transforms, parts, measures, outline walk and polygon, and its point containment. The quad is taken
// as stored, any winding or crossing; its triangles (p0, p1, p3) and (p3, p1, p2) serve asPolygon() and the point
// tests. The other pair tests live in QuadPairs.cpp over ShapeMath, drawing in QuadDraw.cpp.
#include "engine/geometry2d/Quad.hpp"
#include <cmath>
#include <stdexcept>
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonBuilder.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/ShapeOutline.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/text/Hash.hpp"

namespace vlk
{
	// The corners go round the rectangle instead of row by row, so neighbouring indices are joined
	// by a side. With positive sizes and y pointing down they run clockwise, the winding for which
	// stretched() moves the sides outwards.
	Quad::Quad(const Rect& rect) noexcept
		: p0{ Vec2{ rect.tl() } },
		  p1{ Vec2{ rect.tr() } },
		  p2{ Vec2{ rect.br() } },
		  p3{ Vec2{ rect.bl() } }
	{}

	Quad::Quad(const RectF& rect) noexcept
		: p0{ rect.tl() },
		  p1{ rect.tr() },
		  p2{ rect.br() },
		  p3{ rect.bl() }
	{}

	Quad& Quad::set(const double x0, const double y0, const double x1, const double y1, const double x2,
		const double y2, const double x3, const double y3) noexcept
	{
		return (*this = Quad{ x0, y0, x1, y1, x2, y2, x3, y3 });
	}

	Quad& Quad::set(const Vec2& _p0, const Vec2& _p1, const Vec2& _p2, const Vec2& _p3) noexcept
	{
		// The new quad is complete before the assignment starts, so the references may name this
		// quad's own corners: q.set(q.p1, q.p2, q.p3, q.p0) shifts the corners by one without
		// reading one already overwritten.
		return (*this = Quad{ _p0, _p1, _p2, _p3 });
	}

	Quad& Quad::set(const Quad& quad) noexcept
	{
		return (*this = quad);
	}

	Quad Quad::movedBy(const double x, const double y) const noexcept
	{
		return movedBy(Vec2{ x, y });
	}

	Quad Quad::movedBy(const Vec2 v) const noexcept
	{
		return { (p0 + v), (p1 + v), (p2 + v), (p3 + v) };
	}

	Quad& Quad::moveBy(const double x, const double y) noexcept
	{
		// The changing forms assign the result of the matching const form, so each formula exists
		// once and both forms agree.
		return (*this = movedBy(x, y));
	}

	Quad& Quad::moveBy(const Vec2 v) noexcept
	{
		return (*this = movedBy(v));
	}

	Quad Quad::stretched(const double d) const noexcept
	{
		const Vec2 corners[4] = { p0, p1, p2, p3 };
		Vec2 result[4];
		detail::StretchRing(corners, 4, d, result);
		return { result[0], result[1], result[2], result[3] };
	}

	Quad Quad::rotatedAt(const double x, const double y, const double angle) const noexcept
	{
		return rotatedAt(Vec2{ x, y }, angle);
	}

	Quad Quad::rotatedAt(const Vec2 pos, const double angle) const noexcept
	{
		// Sine and cosine are taken once for the four corners; the angle is in radians. About (0,
		// 0) with a quarter turn, (1, 0) becomes (0, 1), which lies below the centre when y points
		// down, hence clockwise on screen.
		const double s = std::sin(angle);
		const double c = std::cos(angle);
		const auto turn = [&](const Vec2 v) {
			return Vec2{ ((((v.x - pos.x) * c) - ((v.y - pos.y) * s)) + pos.x),
				((((v.y - pos.y) * c) + ((v.x - pos.x) * s)) + pos.y) };
		};
		return { turn(p0), turn(p1), turn(p2), turn(p3) };
	}

	Quad Quad::scaled(const double s) const noexcept
	{
		return scaled(s, s);
	}

	Quad Quad::scaled(const double sx, const double sy) const noexcept
	{
		// The origin is the fixed point, so the quad's position scales along with its size: by 2,
		// the corner (10, 20) goes to (20, 40). One negative factor mirrors the quad and reverses
		// its winding.
		const auto scale = [&](const Vec2 v) { return Vec2{ (v.x * sx), (v.y * sy) }; };
		return { scale(p0), scale(p1), scale(p2), scale(p3) };
	}

	Quad Quad::scaled(const Vec2 s) const noexcept
	{
		return scaled(s.x, s.y);
	}

	Quad& Quad::scale(const double s) noexcept
	{
		return (*this = scaled(s));
	}

	Quad& Quad::scale(const double sx, const double sy) noexcept
	{
		return (*this = scaled(sx, sy));
	}

	Quad& Quad::scale(const Vec2 s) noexcept
	{
		return (*this = scaled(s));
	}

	Quad Quad::scaledAt(const Vec2 pos, const double s) const noexcept
	{
		return scaledAt(pos, s, s);
	}

	Quad Quad::scaledAt(const Vec2 pos, const double sx, const double sy) const noexcept
	{
		const auto scale = [&](const Vec2 v) {
			// The offset from pos is scaled and pos added back, which leaves pos itself in place.
			// With pos (10, 10) and factor 2, the corner (15, 10) has the offset 5, scaled to 10,
			// and lands on (20, 10).
			return Vec2{ (((v.x - pos.x) * sx) + pos.x), (((v.y - pos.y) * sy) + pos.y) };
		};
		return { scale(p0), scale(p1), scale(p2), scale(p3) };
	}

	Quad Quad::scaledAt(const Vec2 pos, const Vec2 s) const noexcept
	{
		return scaledAt(pos, s.x, s.y);
	}

	Quad& Quad::scaleAt(const Vec2 pos, const double s) noexcept
	{
		return (*this = scaledAt(pos, s));
	}

	Quad& Quad::scaleAt(const Vec2 pos, const double sx, const double sy) noexcept
	{
		return (*this = scaledAt(pos, sx, sy));
	}

	Quad& Quad::scaleAt(const Vec2 pos, const Vec2 s) noexcept
	{
		return (*this = scaledAt(pos, s));
	}

	Vec2& Quad::p(const size_t index)
	{
		// Casting const away is allowed because this overload runs only on a non-const quad; the
		// const overload supplies the selection and the range check.
		return const_cast<Vec2&>(static_cast<const Quad&>(*this).p(index));
	}

	const Vec2& Quad::p(const size_t index) const
	{
		// The corners are four separate members, not an array, so they are selected by name;
		// indexing onwards from p0 would not be defined.
		switch (index)
		{
		case 0:
			return p0;
		case 1:
			return p1;
		case 2:
			return p2;
		case 3:
			return p3;
		default:
			throw std::out_of_range{ "Quad::p() index out of range" };
		}
	}

	Vec2 Quad::point(const size_t index) const
	{
		// p() would refuse the index as well, but checking here makes the exception name the
		// method that was called.
		if (index > 3)
		{
			throw std::out_of_range{ "Quad::point() index out of range" };
		}

		return p(index);
	}

	Line Quad::side(const size_t index) const
	{
		if (index > 3)
		{
			throw std::out_of_range{ "Quad::side() index out of range" };
		}

		// The modulo closes the ring: side 3 runs from p3 to corner (3 + 1) % 4 = 0.
		return { p(index), p((index + 1) % 4) };
	}

	Triangle Quad::triangle(const size_t index) const
	{
		if (index > 1)
		{
			throw std::out_of_range{ "Quad::triangle() index out of range" };
		}

		// Both halves share the diagonal p1 p3. asPolygon() lists the same corners in the same
		// order, so change the two together.
		return ((index == 0) ? Triangle{ p0, p1, p3 } : Triangle{ p3, p1, p2 });
	}

	// The halves on the diagonal p0 p2 (not the p1 p3 of triangle()), each taken as an absolute area: the enclosed
	// area only while that diagonal lies inside the quad, so a dart with its notch at p1 or p3 counts more.
	double Quad::area() const noexcept
	{
		// Each cross product is twice a triangle's area, hence the final 0.5. For (0, 0), (2, 0),
		// (2, 1), (0, 1) both a and b are 2, and (2 + 2) * 0.5 gives the area 2.
		const double a = std::abs(((p0.x - p2.x) * (p1.y - p0.y)) - ((p0.x - p1.x) * (p2.y - p0.y)));
		const double b = std::abs(((p2.x - p0.x) * (p3.y - p2.y)) - ((p2.x - p3.x) * (p0.y - p2.y)));
		return ((a + b) * 0.5);
	}

	double Quad::perimeter() const noexcept
	{
		return (p0.distanceFrom(p1) + p1.distanceFrom(p2) + p2.distanceFrom(p3) + p3.distanceFrom(p0));
	}

	RectF Quad::boundingRect() const noexcept
	{
		const Vec2 corners[4] = { p0, p1, p2, p3 };
		return detail::BoundingRectOf(corners, 4);
	}

	LineString Quad::outline(const CloseRing closeRing) const
	{
		LineString points{ p0, p1, p2, p3 };

		if (closeRing)
		{
			// The closed form has five points, the last equal to the first; the open form leaves
			// out the side from p3 to p0.
			points.push_back(p0);
		}

		return points;
	}

	LineString Quad::outline(const double distanceFromOrigin, const double length) const
	{
		const Vec2 corners[4] = { p0, p1, p2, p3 };
		// Entry i is the length of the side that starts at corners[i], the fourth leading back to
		// p0. The two arrays must stay in step, or distances would be measured along the wrong
		// sides.
		const double edgeLengths[4] = { p0.distanceFrom(p1), p1.distanceFrom(p2), p2.distanceFrom(p3),
			p3.distanceFrom(p0) };
		return detail::WalkPerimeter(corners, edgeLengths, 4, distanceFromOrigin, length, detail::WalkStart::Fraction);
	}

	Polygon Quad::asPolygon() const
	{
		// Validation is skipped below, so a NaN or infinite coordinate has to be caught here; it
		// gives the empty polygon. A crossing or collapsed quad with finite corners goes through.
		if ((not detail::AllFinite(p0.x, p0.y, p1.x, p1.y)) || (not detail::AllFinite(p2.x, p2.y, p3.x, p3.y)))
		{
			return {};
		}

		const Array<Vec2> outer = { p0, p1, p2, p3 };
		// The numbers are positions in outer, so reordering the corners there would change which
		// triangles are formed.
		const Array<TriangleIndex> indices = { { 0, 1, 3 }, { 3, 1, 2 } };
		return { outer, indices, boundingRect(), SkipValidation::Yes };
	}

	Quad Quad::lerp(const Quad& other, const double t) const noexcept
	{
		// Corners are paired by index, not by nearness: two equal outlines that start at different
		// corners do not stay still while blending. t = 0 gives this quad, and values outside 0 to
		// 1 extrapolate.
		return { p0.lerp(other.p0, t), p1.lerp(other.p1, t), p2.lerp(other.p2, t), p3.lerp(other.p3, t) };
	}

	size_t Quad::hash() const noexcept
	{
		// The hash reads raw bytes, so the quad must be exactly eight doubles. Padding or a
		// further member would bring in bytes that are not coordinates; the assertion stops the
		// build in that case.
		static_assert(sizeof(Quad) == (sizeof(double) * 8));
		return Hash::FNV1a(this, sizeof(Quad));
	}

	bool Quad::intersects(const Point& point) const noexcept
	{
		return ShapeMath::Intersects_Point_Quad(point, *this);
	}

	bool Quad::intersects(const Vec2& point) const noexcept
	{
		return ShapeMath::Intersects_Vec2_Quad(point, *this);
	}

	bool Quad::contains(const Point& point) const noexcept
	{
		return ShapeMath::Intersects_Point_Quad(point, *this);
	}

	bool Quad::contains(const Vec2& point) const noexcept
	{
		return ShapeMath::Intersects_Vec2_Quad(point, *this);
	}

	bool Quad::contains(const Line& line) const noexcept
	{
		// For a convex quad the two ends settle the matter, since everything between two inside
		// points is inside too. For a notched quad the answer speaks of the ends alone.
		return (ShapeMath::Intersects_Vec2_Quad(line.begin, *this) && ShapeMath::Intersects_Vec2_Quad(line.end, *this));
	}

	bool Quad::contains(const Rect& rect) const noexcept
	{
		// The corners in the order tl, tr, bl, br, the sums formed in int32.
		return (ShapeMath::Intersects_Point_Quad(rect.tl(), *this) &&
			ShapeMath::Intersects_Point_Quad(rect.tr(), *this) && ShapeMath::Intersects_Point_Quad(rect.bl(), *this) &&
			ShapeMath::Intersects_Point_Quad(rect.br(), *this));
	}

	bool Quad::contains(const RectF& rect) const noexcept
	{
		// The chain stops at the first corner outside, so the order affects only the cost, not the
		// answer.
		return (ShapeMath::Intersects_Vec2_Quad(rect.tl(), *this) &&
			ShapeMath::Intersects_Vec2_Quad(rect.tr(), *this) && ShapeMath::Intersects_Vec2_Quad(rect.bl(), *this) &&
			ShapeMath::Intersects_Vec2_Quad(rect.br(), *this));
	}

	bool Quad::contains(const Triangle& triangle) const noexcept
	{
		return (ShapeMath::Intersects_Vec2_Quad(triangle.p0, *this) &&
			ShapeMath::Intersects_Vec2_Quad(triangle.p1, *this) && ShapeMath::Intersects_Vec2_Quad(triangle.p2, *this));
	}

	bool Quad::contains(const Quad& quad) const noexcept
	{
		return (ShapeMath::Intersects_Vec2_Quad(quad.p0, *this) && ShapeMath::Intersects_Vec2_Quad(quad.p1, *this) &&
			ShapeMath::Intersects_Vec2_Quad(quad.p2, *this) && ShapeMath::Intersects_Vec2_Quad(quad.p3, *this));
	}
}
