/*
 * Builds axis-aligned ellipses from circles and rectangles, and derives their diameters, bounds,
 * hash and polygon form. The polygon is a ring of points on the rim, cut into a triangle fan.
 */
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonBuilder.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/text/Hash.hpp"

namespace vlk
{
	Ellipse::Ellipse(const Circle& circle) noexcept
		: x{ circle.x },
		  y{ circle.y },
		  a{ circle.r },
		  b{ circle.r }
	{}

	// The rectangle (10, 20, 40, 10) gives centre (30, 25), a 20 and b 5; boundingRect() turns
	// these back into the same rectangle.
	Ellipse::Ellipse(const RectF& rect) noexcept
		: x{ (rect.x + (rect.w * 0.5)) },
		  y{ (rect.y + (rect.h * 0.5)) },
		  a{ (rect.w * 0.5) },
		  b{ (rect.h * 0.5) }
	{}

	Ellipse& Ellipse::set(const Circle& circle) noexcept
	{
		return (*this = Ellipse{ circle });
	}

	Ellipse& Ellipse::set(const RectF& rect) noexcept
	{
		return (*this = Ellipse{ rect });
	}

	Line Ellipse::horizontalDiameter() const noexcept
	{
		return { left(), right() };
	}

	Line Ellipse::verticalDiameter() const noexcept
	{
		return { top(), bottom() };
	}

	Circle Ellipse::boundingCircle() const noexcept
	{
		return { x, y, ((a < b) ? b : a) };
	}

	RectF Ellipse::boundingRect() const noexcept
	{
		const double w = (a * 2);
		const double h = (b * 2);
		return { (x - (w * 0.5)), (y - (h * 0.5)), w, h };
	}

	size_t Ellipse::hash() const noexcept
	{
		// Guards the hash below, which reads the whole object: padding or a new field would change
		// what it covers.
		static_assert(sizeof(Ellipse) == (sizeof(double) * 4));
		return Hash::FNV1a(this, sizeof(Ellipse));
	}

	Polygon Ellipse::asPolygon(const uint32 quality) const
	{
		if ((a == 0.0) || (b == 0.0) || (not detail::AllFinite(x, y, a, b)) || (quality > detail::MaxIndexedVertices))
		{
			return {};
		}

		// A fan of n points has n - 2 triangles, so at least 3 points are needed, and this also
		// keeps the subtraction below from wrapping.
		const uint32 n = ((quality < 3) ? 3 : quality);
		const Array<Vec2> outer = detail::EllipseRing(x, y, a, b, n);

		Array<TriangleIndex> indices;
		indices.reserve(n - 2);
		detail::AppendFan(indices, n);

		// The top is vertex 0 by construction; the other extremes come from the points.
		double minX = outer[0].x, maxX = outer[0].x, maxY = outer[0].y;

		for (const Vec2& p : outer)
		{
			minX = ((p.x < minX) ? p.x : minX);
			maxX = ((maxX < p.x) ? p.x : maxX);
			maxY = ((maxY < p.y) ? p.y : maxY);
		}

		const double top = (y - b);
		// The box fits the points, not the ellipse: with n 3 the lower two points lie at y + b /
		// 2, so the height is 1.5 b rather than 2 b.
		return { outer, indices, RectF{ minX, top, (maxX - minX), (maxY - top) }, SkipValidation::Yes };
	}
}
