/*
 * Tests whether a point lies in a triangle, quad or rounded rectangle. Quads are split into two
 * triangles and rounded rectangles into bands and corner discs, and the first piece that holds the
 * point settles the answer.
 */
#include "engine/geometry2d/ShapeMath.hpp"
#include <initializer_list>
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Triangle.hpp"

namespace vlk
{
	namespace ShapeMath
	{
		bool Intersects_Vec2_Triangle(const Vec2& p, const Triangle& t) noexcept
		{
			return detail::PointInTriangle(p, t.p0, t.p1, t.p2);
		}

		bool Intersects_Vec2_Quad(const Vec2& point, const Quad& quad) noexcept
		{
			// Both halves share the diagonal p1-p3 and keep the quad's winding, so the triangle
			// edge rule acts alike on each.
			return (Intersects_Vec2_Triangle(point, Triangle{ quad.p0, quad.p1, quad.p3 }) ||
				Intersects_Vec2_Triangle(point, Triangle{ quad.p3, quad.p1, quad.p2 }));
		}

		bool Intersects_Point_Quad(const Point& point, const Quad& quad) noexcept
		{
			return (detail::PointInTriangle(point, Triangle{ quad.p0, quad.p1, quad.p3 }) ||
				detail::PointInTriangle(point, Triangle{ quad.p3, quad.p1, quad.p2 }));
		}

		bool Intersects_Vec2_RoundRect(const Vec2& point, const RoundRect& roundRect) noexcept
		{
			return PointInRoundRectParts(point, DecomposeRoundRect(roundRect));
		}

		RoundRectParts DecomposeRoundRect(const RoundRect& rr) noexcept
		{
			const double hw = (rr.w * 0.5);
			const double hh = (rr.h * 0.5);
			double d = ((hh < hw) ? hh : hw);
			// Capping d at half the shorter side keeps the bands from going negative: 100 x 40
			// with r = 30 gives d = 20, a horizontal band of height 0 and a vertical one 60 wide.
			d = ((rr.r < d) ? rr.r : d);
			const double x = rr.x, y = rr.y, w = rr.w, h = rr.h;
			return { RectF{ x, y, w, h }, RectF{ x, (y + d), w, (h - (2 * d)) }, RectF{ (x + d), y, (w - (2 * d)), h },
				Circle{ (x + d), (y + d), d }, Circle{ ((x + w) - d), (y + d), d },
				Circle{ ((x + w) - d), ((y + h) - d), d }, Circle{ (x + d), ((y + h) - d), d } };
		}

		bool PointInRoundRectParts(const Vec2& point, const RoundRectParts& parts) noexcept
		{
			// The discs include their rims, so this test must come first to keep the far edges
			// out.
			if (not parts.outer.intersects(point))
			{
				return false;
			}

			if (parts.horizontalBand.intersects(point) || parts.verticalBand.intersects(point))
			{
				return true;
			}

			for (const Circle& corner : { parts.topLeft, parts.topRight, parts.bottomRight, parts.bottomLeft })
			{
				if (point.distanceFromSq(corner.center) <= (corner.r * corner.r))
				{
					return true;
				}
			}

			return false;
		}
	}

	namespace detail
	{
		bool PointInTriangle(const Point& point, const Triangle& triangle) noexcept
		{
			// Goes through the Vec2 test, which uses the four-argument overload, so this does not
			// recurse.
			return ShapeMath::Intersects_Vec2_Triangle(Vec2{ point }, triangle);
		}
	}
}
