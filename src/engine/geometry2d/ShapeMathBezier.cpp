/*
 * Tests quadratic Bezier curves against points, round shapes and straight-edged shapes, and cubic
 * ones against circles and ellipses. A point is measured by its distance to the curve, and round
 * shapes go to the ellipse solvers with a circle as an ellipse of equal semi-axes. Straight-edged
 * shapes first look for a curve end inside, then try each edge as a segment.
 */
#include <algorithm>
#include <cmath>
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/IntersectAt.hpp"
#include "engine/geometry2d/Polynomial.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/detail/CurveEllipse.hpp"

namespace vlk::ShapeMath
{
	double PointBezier2Distance(const Vec2& p, const Bezier2& curve)
	{
		// The stationary points of |B(t) - p|^2.
		const Vec2 u = (curve.p1 - curve.p0);
		const Vec2 v = ((curve.p0 - (curve.p1 * 2.0)) + curve.p2);
		const Vec2 w = (curve.p0 - p);
		// With B(t) - p = w + 2ut + vt², half the derivative of its squared length is at³ + bt² +
		// ct + d. For p0 (0,0), p1 (1,1), p2 (2,0) and p (1,0) that is 4t³ - 6t² + 4t - 1, with
		// its root at t = 0.5, so the distance is 0.5.
		const double a = v.dot(v);
		const double b = (3.0 * u.dot(v));
		const double c = ((2.0 * u.dot(u)) + w.dot(v));
		const double d = w.dot(u);
		// SolveCubic takes coefficients divided by the leading one, so a must not be zero. It is
		// zero when p1 is the midpoint of p0 and p2; v then vanishes and the equation drops to a
		// lower degree.
		const Optional<Array<double>> roots =
			((a != 0.0) ? detail::SolveCubic((b / a), (c / a), (d / a)) : detail::SolveQuadratic(b, c, d));
		// The ends seed the minimum because the nearest point may be an end where the derivative
		// is not zero; they also stand alone when no roots come back.
		double best = std::min(p.distanceFrom(curve.p0), p.distanceFrom(curve.p2));

		if (roots)
		{
			for (const double t : *roots)
			{
				// The slack admits roots that rounding pushed just past an end, and the clamp
				// keeps getPos within 0 to 1.
				if ((-1e-12 < t) && (t < (1.0 + 1e-12)))
				{
					best = std::min(best, p.distanceFrom(curve.getPos(std::clamp(t, 0.0, 1.0))));
				}
			}
		}

		return best;
	}

	bool Intersects_Vec2_Bezier2(const Vec2& point, const Bezier2& curve)
	{
		// A curve has no area, so a point hits it when closer than one unit; a distance of exactly
		// 1 misses.
		return (PointBezier2Distance(point, curve) < 1.0);
	}

	bool Intersects_Point_Bezier2(const Point& point, const Bezier2& curve)
	{
		return Intersects_Vec2_Bezier2(Vec2{ point }, curve);
	}

	bool Intersects_Bezier2_Circle(const Bezier2& curve, const Circle& circle)
	{
		return IntersectAt_Bezier2_Ellipse(curve, Ellipse{ circle.center, circle.r, circle.r }).has_value();
	}

	bool Intersects_Bezier2_Ellipse(const Bezier2& curve, const Ellipse& ellipse)
	{
		return IntersectAt_Bezier2_Ellipse(curve, ellipse).has_value();
	}

	bool Intersects_Bezier2_Quad(const Bezier2& curve, const Quad& quad)
	{
		// A curve lying wholly inside crosses no edge, so the edge tests alone would miss it.
		if (Intersects_Vec2_Quad(curve.p0, quad) || Intersects_Vec2_Quad(curve.p2, quad))
		{
			return true;
		}

		return (Intersects_Line_Bezier2(Line{ quad.p0, quad.p1 }, curve) ||
			Intersects_Line_Bezier2(Line{ quad.p1, quad.p2 }, curve) ||
			Intersects_Line_Bezier2(Line{ quad.p2, quad.p3 }, curve) ||
			Intersects_Line_Bezier2(Line{ quad.p3, quad.p0 }, curve));
	}

	bool Intersects_Bezier2_Rect(const Bezier2& curve, const Rect& rect)
	{
		return Intersects_Bezier2_RectF(curve, RectF{ rect });
	}

	bool Intersects_Bezier2_RectF(const Bezier2& curve, const RectF& rect)
	{
		if (rect.intersects(curve.p0) || rect.intersects(curve.p2))
		{
			return true;
		}

		return (Intersects_Line_Bezier2(Line{ rect.tl(), rect.tr() }, curve) ||
			Intersects_Line_Bezier2(Line{ rect.tr(), rect.br() }, curve) ||
			Intersects_Line_Bezier2(Line{ rect.br(), rect.bl() }, curve) ||
			Intersects_Line_Bezier2(Line{ rect.bl(), rect.tl() }, curve));
	}

	bool Intersects_Bezier2_Triangle(const Bezier2& curve, const Triangle& triangle)
	{
		if (Intersects_Vec2_Triangle(curve.p0, triangle) || Intersects_Vec2_Triangle(curve.p2, triangle))
		{
			return true;
		}

		return (Intersects_Line_Bezier2(Line{ triangle.p0, triangle.p1 }, curve) ||
			Intersects_Line_Bezier2(Line{ triangle.p1, triangle.p2 }, curve) ||
			Intersects_Line_Bezier2(Line{ triangle.p2, triangle.p0 }, curve));
	}

	bool Intersects_Bezier3_Circle(const Bezier3& curve, const Circle& circle)
	{
		return detail::CubicMeetsEllipse(curve, Ellipse{ circle.center, circle.r, circle.r });
	}

	bool Intersects_Bezier3_Ellipse(const Bezier3& curve, const Ellipse& ellipse)
	{
		return detail::CubicMeetsEllipse(curve, ellipse);
	}
}
