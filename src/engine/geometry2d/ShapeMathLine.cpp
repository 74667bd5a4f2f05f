// The ShapeMath pair tests whose first shape is a segment, and the segment-point distance that the point tests share.
// The shapes' intersects() members forward here. Against a curve the segment asks IntersectAt for points; against a
// rectangle, triangle or quad it meets when an end lies inside or it crosses an edge; a rounded rectangle is taken as
// its two bands and four corner discs.
#include <cmath>
#include "engine/geometry2d/IntersectAt.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/detail/SegmentEllipse.hpp"

namespace vlk::ShapeMath
{
	double SegmentPointDistanceSq(const Line& line, const Vec2& p) noexcept
	{
		const Vec2 d = (line.end - line.begin);
		const double lengthSq = d.lengthSq();

		if (lengthSq == 0.0)
		{
			return (p - line.begin).lengthSq();
		}

		double t = ((p - line.begin).dot(d) / lengthSq);
		t = ((t < 0.0) ? 0.0 : ((1.0 < t) ? 1.0 : t));
		return (p - (line.begin + (d * t))).lengthSq();
	}

	// The parameters of the crossing on both segments from cross products, with an absolute threshold of 1e-10 on
	// the denominator: below it the segments count as parallel, and only collinear ones (both cross products below it
	// as well) can meet, by the projection of one's ends onto the other. A segment of length 0 is tested as a point.
	bool Intersects_Line_Line(const Line& a, const Line& b) noexcept
	{
		constexpr double Eps = 1e-10;
		const Vec2 u = (a.end - a.begin);
		const Vec2 v = (b.end - b.begin);
		const Vec2 w = (b.begin - a.begin);
		const double den = u.cross(v);
		const double s = w.cross(v);
		const double t = w.cross(u);

		if (Eps <= std::abs(den))
		{
			const double ps = (s / den);
			const double pt = (t / den);
			return ((0.0 <= ps) && (ps <= 1.0) && (0.0 <= pt) && (pt <= 1.0));
		}

		if (not((std::abs(s) < Eps) && (std::abs(t) < Eps)))
		{
			return false;
		}

		// Collinear: project each segment's ends onto the other.
		const double lu = u.lengthSq();
		const double lv = v.lengthSq();
		const auto within = [](const double value, const double length) {
			return ((0.0 <= value) && (value <= length));
		};

		if (lu < Eps)
		{
			if (lv < Eps)
			{
				return (w.lengthSq() < Eps);
			}
		}
		else
		{
			if (within(w.dot(u), lu) || within((b.end - a.begin).dot(u), lu))
			{
				return true;
			}

			if (lv < Eps)
			{
				return false;
			}
		}

		return (within((a.begin - b.begin).dot(v), lv) || within((a.end - b.begin).dot(v), lv));
	}

	bool Intersects_Line_Circle(const Line& line, const Circle& circle) noexcept
	{
		const Vec2 d = (line.end - line.begin);
		const Vec2 ca = (circle.center - line.begin);
		const double f = ca.dot(d);
		const double dd = d.lengthSq();
		double distanceSq = 0.0;

		if (f <= 0.0)
		{
			distanceSq = ca.lengthSq();
		}
		else if (dd <= f)
		{
			distanceSq = (circle.center - line.end).lengthSq();
		}
		else
		{
			distanceSq = (ca.lengthSq() - ((f * f) / dd));
		}

		return (distanceSq <= (circle.r * circle.r));
	}

	bool Intersects_Line_Ellipse(const Line& line, const Ellipse& ellipse) noexcept
	{
		using Kind = detail::SegmentEllipseRoots::Kind;
		const detail::SegmentEllipseRoots roots = detail::SolveSegmentEllipse(line, ellipse);

		switch (roots.kind)
		{
		case Kind::Tangent:
			return detail::InUnitInterval(roots.t1);
		case Kind::Two:
			// Either root inside, or the roots on both sides: the segment lies inside the ellipse.
			return (detail::InUnitInterval(roots.t2) || (not detail::SameSideOutside(roots.t1, roots.t2)));
		default:
			return false;
		}
	}

	bool Intersects_Line_Bezier2(const Line& line, const Bezier2& curve)
	{
		return IntersectAt_Line_Bezier2(line, curve).has_value();
	}

	bool Intersects_Line_Bezier3(const Line& line, const Bezier3& curve)
	{
		return IntersectAt_Line_Bezier3(line, curve).has_value();
	}

	bool Intersects_Line_LineString(const Line& line, const LineString& lineString) noexcept
	{
		for (size_t i = 1; i < lineString.size(); ++i)
		{
			if (Intersects_Line_Line(line, Line{ lineString[i - 1], lineString[i] }))
			{
				return true;
			}
		}

		return false;
	}

	bool Intersects_Line_Polygon(const Line& line, const Polygon& polygon) noexcept
	{
		return polygon.intersects(line);
	}

	bool Intersects_Line_Quad(const Line& line, const Quad& quad) noexcept
	{
		if (Intersects_Vec2_Quad(line.begin, quad) || Intersects_Vec2_Quad(line.end, quad))
		{
			return true;
		}

		return (Intersects_Line_Line(line, Line{ quad.p0, quad.p1 }) ||
			Intersects_Line_Line(line, Line{ quad.p1, quad.p2 }) ||
			Intersects_Line_Line(line, Line{ quad.p2, quad.p3 }) ||
			Intersects_Line_Line(line, Line{ quad.p3, quad.p0 }));
	}

	bool Intersects_Line_Rect(const Line& line, const Rect& rect) noexcept
	{
		return Intersects_Line_RectF(line, RectF{ rect });
	}

	bool Intersects_Line_RectF(const Line& line, const RectF& rect) noexcept
	{
		if (rect.intersects(line.begin) || rect.intersects(line.end))
		{
			return true;
		}

		return (Intersects_Line_Line(line, Line{ rect.tl(), rect.tr() }) ||
			Intersects_Line_Line(line, Line{ rect.tr(), rect.br() }) ||
			Intersects_Line_Line(line, Line{ rect.br(), rect.bl() }) ||
			Intersects_Line_Line(line, Line{ rect.bl(), rect.tl() }));
	}

	bool Intersects_Line_RoundRect(const Line& line, const RoundRect& roundRect) noexcept
	{
		const RoundRectParts parts = DecomposeRoundRect(roundRect);

		if (not Intersects_Line_RectF(line, parts.outer))
		{
			return false;
		}

		return (Intersects_Line_RectF(line, parts.horizontalBand) || Intersects_Line_RectF(line, parts.verticalBand) ||
			Intersects_Line_Circle(line, parts.topLeft) || Intersects_Line_Circle(line, parts.topRight) ||
			Intersects_Line_Circle(line, parts.bottomRight) || Intersects_Line_Circle(line, parts.bottomLeft));
	}

	bool Intersects_Line_Triangle(const Line& line, const Triangle& triangle) noexcept
	{
		if (Intersects_Vec2_Triangle(line.begin, triangle) || Intersects_Vec2_Triangle(line.end, triangle))
		{
			return true;
		}

		return (Intersects_Line_Line(line, Line{ triangle.p0, triangle.p1 }) ||
			Intersects_Line_Line(line, Line{ triangle.p1, triangle.p2 }) ||
			Intersects_Line_Line(line, Line{ triangle.p2, triangle.p0 }));
	}
}
