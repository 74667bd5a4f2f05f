// The crossing points of outlines where a curve or an ellipse takes part. Each pair comes down to the real roots of a
// polynomial in a parameter of one shape (its parametric form put into the other's implicit equation), solved by
// Polynomial.cpp and mapped back to points. The ShapeMath pair tests answer intersects() as "has a value" from here,
// and CubicMeetsEllipse gives that same answer for a cubic curve and an ellipse mostly without solving.
#include "engine/geometry2d/IntersectAt.hpp"
#include <algorithm>
#include <cmath>
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polynomial.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/detail/CurveEllipse.hpp"
#include "engine/geometry2d/detail/SegmentEllipse.hpp"

namespace vlk::ShapeMath
{
	namespace
	{
		[[nodiscard]] Optional<Array<Vec2>> NoneIfEmpty(Array<Vec2>&& points)
		{
			if (points.isEmpty())
			{
				return none;
			}

			return std::move(points);
		}

		/// Segment-curve parameters: a little slack at both ends, then clamped.
		template <class Curve>
		void AddSegmentCurvePoints(
			Array<Vec2>& points, const Optional<Array<double>>& roots, const Line& line, const Curve& curve)
		{
			if (not roots)
			{
				return;
			}

			for (double t : *roots)
			{
				if (not((-1e-12 < t) && (t < (1.0 + 1e-12))))
				{
					continue;
				}

				t = std::clamp(t, 0.0, 1.0);
				const Vec2 p = curve.getPos(t);

				if (SegmentPointDistanceSq(line, p) < 1.0)
				{
					points.push_back(p);
				}
			}
		}

		/// The line through the segment as n . P + k = 0.
		struct ImplicitLine
		{
			Vec2 n;

			double k;

			explicit ImplicitLine(const Line& line) noexcept
				: n{ (line.begin.y - line.end.y), (line.end.x - line.begin.x) },
				  k{ ((line.begin.x * line.end.y) - (line.begin.y * line.end.x)) }
			{}
		};

		/// Closed ellipse inequality without the zero-axis guard (the callers check the axes).
		[[nodiscard]] bool InsideEllipse(const Vec2& p, const Ellipse& e) noexcept
		{
			const double dx = (p.x - e.x);
			const double dy = (p.y - e.y);
			return ((((dx * dx) / (e.a * e.a)) + ((dy * dy) / (e.b * e.b))) <= 1.0);
		}

		/// Open-interval overlap of the control-point box with the ellipse's box.
		[[nodiscard]] bool BoxesOverlap(const RectF& box, const Ellipse& e) noexcept
		{
			const RectF eb{ (e.x - e.a), (e.y - e.b), (2.0 * e.a), (2.0 * e.b) };
			return ((eb.x < (box.x + box.w)) && (box.x < (eb.x + eb.w)) && (eb.y < (box.y + box.h)) &&
				(box.y < (eb.y + eb.h)));
		}

		/// Coefficients, lowest first, of b^2 (X(t) - x)^2 + a^2 (Y(t) - y)^2 - a^2 b^2 for X, Y given lowest first.
		[[nodiscard]] Array<double> EllipseOnCurve(const Array<Vec2>& curve, const Ellipse& e)
		{
			Array<Vec2> c = curve;
			c[0] -= e.center;
			const size_t n = ((2 * c.size()) - 1);
			Array<double> result(n, 0.0);
			const double a2 = (e.a * e.a);
			const double b2 = (e.b * e.b);

			for (size_t i = 0; i < c.size(); ++i)
			{
				for (size_t j = 0; j < c.size(); ++j)
				{
					result[i + j] += ((b2 * c[i].x * c[j].x) + (a2 * c[i].y * c[j].y));
				}
			}

			result[0] -= (a2 * b2);
			return result;
		}

		/// The containment fallback of the curve-ellipse pairs.
		[[nodiscard]] Optional<Array<Vec2>> CurveEnds(const Vec2& first, const Vec2& last, const Ellipse& e)
		{
			if ((e.a != 0.0) && (e.b != 0.0) && (InsideEllipse(first, e) || InsideEllipse(last, e)))
			{
				return Array<Vec2>{};
			}

			return none;
		}

		[[nodiscard]] bool EllipseContainsAxisEnds(const Ellipse& container, const Ellipse& e) noexcept
		{
			return (container.intersects(Vec2{ e.x, (e.y - e.b) }) && container.intersects(Vec2{ (e.x + e.a), e.y }) &&
				container.intersects(Vec2{ e.x, (e.y + e.b) }) && container.intersects(Vec2{ (e.x - e.a), e.y }));
		}

		/// The crossings of e1's outline with e2's, from parameters s of e1's x = x1 + a1 s.
		class EllipseCrossings
		{
		public:
			EllipseCrossings(const Ellipse& e1, const Ellipse& e2) noexcept
				: m_e1{ e1 },
				  m_e2{ e2 },
				  m_a22{ (e2.a * e2.a) },
				  m_b22{ (e2.b * e2.b) }
			{}

			/// e2's value at p, minus one.
			[[nodiscard]] double offset(const Vec2& p) const noexcept
			{
				return (((((p.x - m_e2.x) * (p.x - m_e2.x)) / m_a22) + (((p.y - m_e2.y) * (p.y - m_e2.y)) / m_b22)) -
					1.0);
			}

			/// Both points over s (upper first) that lie on e2 within 1e-8. Where neither does although one comes
			/// close, s came from a polynomial whose roots are ill-conditioned (near-double, or at e1's left or
			/// right end where the square root is steep): the closer one is refined along e1's outline by angle.
			bool add(double s)
			{
				s = std::clamp(s, -1.0, 1.0);
				const double l = std::sqrt(1.0 - (s * s));
				const Vec2 upper{ (m_e1.x + (m_e1.a * s)), (m_e1.y + (m_e1.b * l)) };
				const Vec2 lower{ (m_e1.x + (m_e1.a * s)), (m_e1.y - (m_e1.b * l)) };
				const double upperOffset = offset(upper);
				const double lowerOffset = offset(lower);
				const size_t earlier = m_points.size();
				bool found = false;

				// Both candidates are kept (a contact at s = +-1 gives its point twice), but not a point that
				// another s already gave: near-double roots give the same two points twice.
				for (const auto& [p, value] : { std::pair{ upper, upperOffset }, std::pair{ lower, lowerOffset } })
				{
					if (std::abs(value) < 1e-8)
					{
						found = true;

						if (isNew(p, earlier))
						{
							m_points.push_back(p);
						}
					}
				}

				if (found)
				{
					return true;
				}

				// Near-double roots on both sides of a critical point are one root on each half of e1, so both halves
				// are refined.
				const double angle = std::acos(s);

				for (const double start : { angle, -angle })
				{
					if (const Optional<Vec2> p = refined(start); p && isNew(*p, m_points.size()))
					{
						m_points.push_back(*p);
						found = true;
					}
				}

				return found;
			}

			/// Only the candidates over s that lie on e2 within 1e-8, as they are (and new, as in add).
			void addAsFound(const double s)
			{
				const double l = std::sqrt(1.0 - (s * s));
				const size_t earlier = m_points.size();

				for (const Vec2& p : { Vec2{ (m_e1.x + (m_e1.a * s)), (m_e1.y + (m_e1.b * l)) },
						 Vec2{ (m_e1.x + (m_e1.a * s)), (m_e1.y - (m_e1.b * l)) } })
				{
					if ((std::abs(offset(p)) < 1e-8) && isNew(p, earlier))
					{
						m_points.push_back(p);
					}
				}
			}

			/// Points farther apart than one contact's precision.
			[[nodiscard]] size_t distinctCount() const noexcept
			{
				size_t count = 0;

				for (size_t i = 0; i < m_points.size(); ++i)
				{
					count += isNew(m_points[i], i);
				}

				return count;
			}

			[[nodiscard]] Array<Vec2>& points() noexcept { return m_points; }

		private:
			const Ellipse& m_e1;

			const Ellipse& m_e2;

			double m_a22;

			double m_b22;

			Array<Vec2> m_points;

			[[nodiscard]] Vec2 at(const double angle) const noexcept
			{
				return { (m_e1.x + (m_e1.a * std::cos(angle))), (m_e1.y + (m_e1.b * std::sin(angle))) };
			}

			/// Newton's method on e2's value along e1 by angle, from a start already close; kept only when it ends
			/// on e2 within 1e-8 without leaving the start's neighbourhood.
			[[nodiscard]] Optional<Vec2> refined(const double start) const noexcept
			{
				if (not(std::abs(offset(at(start))) < 1e-5))
				{
					return none;
				}

				double angle = start;

				for (int i = 0; i < 8; ++i)
				{
					const double c = std::cos(angle), sn = std::sin(angle);
					const double dx = ((m_e1.x + (m_e1.a * c)) - m_e2.x);
					const double dy = ((m_e1.y + (m_e1.b * sn)) - m_e2.y);
					const double value = ((((dx * dx) / m_a22) + ((dy * dy) / m_b22)) - 1.0);
					const double slope = (2.0 * (((-m_e1.a * sn * dx) / m_a22) + ((m_e1.b * c * dy) / m_b22)));

					if ((value == 0.0) || (slope == 0.0) || (not std::isfinite(value / slope)))
					{
						break;
					}

					angle -= (value / slope);

					if (not(std::abs(angle - start) < 1e-3))
					{
						return none;
					}
				}

				const Vec2 p = at(angle);

				if (std::abs(offset(p)) < 1e-8)
				{
					return p;
				}

				return none;
			}

			/// Not within 1e-6 of e1's size of the first points: closer crossings are one contact at the precision
			/// that the 1e-8 acceptance gives.
			[[nodiscard]] bool isNew(const Vec2& p, const size_t first) const noexcept
			{
				const double near = (1e-6 * (std::abs(m_e1.a) + std::abs(m_e1.b)));

				for (size_t i = 0; i < first; ++i)
				{
					const Vec2& q = m_points[i];

					if ((std::abs(p.x - q.x) <= near) && (std::abs(p.y - q.y) <= near))
					{
						return false;
					}
				}

				return true;
			}
		};

		template <class Curve>
		[[nodiscard]] Optional<Array<Vec2>> LineStringCurve(const Curve& curve, const LineString& lineString)
		{
			if (lineString.isEmpty())
			{
				return none;
			}

			Array<Vec2> points;

			for (size_t i = 1; i < lineString.size(); ++i)
			{
				const Line segment{ lineString[i - 1], lineString[i] };
				Optional<Array<Vec2>> found;

				if constexpr (std::is_same_v<Curve, Bezier2>)
				{
					found = IntersectAt_Line_Bezier2(segment, curve);
				}
				else
				{
					found = IntersectAt_Line_Bezier3(segment, curve);
				}

				if (found)
				{
					points.insert(points.end(), found->begin(), found->end());
				}
			}

			if (points.isEmpty())
			{
				return none;
			}

			return RemoveRepeatedPoints(std::move(points));
		}
	}

	Optional<Array<Vec2>> IntersectAt_Line_Bezier2(const Line& line, const Bezier2& curve)
	{
		const ImplicitLine l{ line };
		const double a = l.n.dot((curve.p0 - (curve.p1 * 2.0)) + curve.p2);
		const double b = (2.0 * l.n.dot(curve.p1 - curve.p0));
		const double c = (l.n.dot(curve.p0) + l.k);
		Array<Vec2> points;
		AddSegmentCurvePoints(points, detail::SolveQuadratic(a, b, c), line, curve);
		return NoneIfEmpty(std::move(points));
	}

	Optional<Array<Vec2>> IntersectAt_Line_Bezier3(const Line& line, const Bezier3& curve)
	{
		const ImplicitLine l{ line };
		const Vec2 d = ((((-curve.p0) + (curve.p1 * 3.0)) - (curve.p2 * 3.0)) + curve.p3);
		const Vec2 e = (((curve.p0 * 3.0) - (curve.p1 * 6.0)) + (curve.p2 * 3.0));
		const Vec2 g = ((curve.p1 - curve.p0) * 3.0);
		const double nd = l.n.dot(d);
		const double ne = l.n.dot(e);
		const double ng = l.n.dot(g);
		const double n0 = (l.n.dot(curve.p0) + l.k);
		Array<Vec2> points;
		AddSegmentCurvePoints(points,
			((nd != 0.0) ? detail::SolveCubic((ne / nd), (ng / nd), (n0 / nd)) : detail::SolveQuadratic(ne, ng, n0)),
			line, curve);
		return NoneIfEmpty(std::move(points));
	}

	Optional<Array<Vec2>> IntersectAt_Line_Ellipse(const Line& line, const Ellipse& ellipse)
	{
		using Kind = detail::SegmentEllipseRoots::Kind;
		const detail::SegmentEllipseRoots roots = detail::SolveSegmentEllipse(line, ellipse);
		const Vec2 d = (line.end - line.begin);

		if (roots.kind == Kind::None)
		{
			return none;
		}

		if (roots.kind == Kind::Tangent)
		{
			if (detail::InUnitInterval(roots.t1))
			{
				return Array<Vec2>{ (line.begin + (d * roots.t1)) };
			}

			return none;
		}

		Array<Vec2> points;

		for (const double t : { roots.t2, roots.t1 })
		{
			if (detail::InUnitInterval(t))
			{
				points.push_back(line.begin + (d * t));
			}
		}

		if (points.isEmpty() && detail::SameSideOutside(roots.t1, roots.t2))
		{
			return none;
		}

		return points;
	}

	Optional<Array<Vec2>> IntersectAt_Bezier2_Ellipse(const Bezier2& curve, const Ellipse& ellipse)
	{
		const Vec2 controls[] = { curve.p0, curve.p1, curve.p2 };

		if (not BoxesOverlap(BoundingRect_Points(controls, 3), ellipse))
		{
			return none;
		}

		// P(t) = p0 + 2(p1 - p0) t + (p0 - 2p1 + p2) t^2
		const Array<Vec2> terms{ curve.p0, ((curve.p1 - curve.p0) * 2.0), ((curve.p0 - (curve.p1 * 2.0)) + curve.p2) };
		detail::Polynomial quartic = detail::Polynomial::FromLowestFirst(EllipseOnCurve(terms, ellipse));
		Array<Vec2> points;

		for (const double t : quartic.roots())
		{
			if (detail::InUnitInterval(t))
			{
				points.push_back(terms[0] + (terms[1] * t) + (terms[2] * (t * t)));
			}
		}

		if (points.isEmpty())
		{
			return CurveEnds(curve.p0, curve.p2, ellipse);
		}

		return points;
	}

	Optional<Array<Vec2>> IntersectAt_Bezier3_Ellipse(const Bezier3& curve, const Ellipse& ellipse)
	{
		const Vec2 controls[] = { curve.p0, curve.p1, curve.p2, curve.p3 };

		if (not BoxesOverlap(BoundingRect_Points(controls, 4), ellipse))
		{
			return none;
		}

		const Vec2 d = ((((-curve.p0) + (curve.p1 * 3.0)) - (curve.p2 * 3.0)) + curve.p3);
		const Vec2 e = (((curve.p0 * 3.0) - (curve.p1 * 6.0)) + (curve.p2 * 3.0));
		const Vec2 g = ((curve.p1 - curve.p0) * 3.0);
		const Array<Vec2> terms{ curve.p0, g, e, d };
		const detail::Polynomial sextic = detail::Polynomial::FromLowestFirst(EllipseOnCurve(terms, ellipse));
		Array<double> roots = sextic.rootsInRange(0.0, 1.0);
		std::sort(roots.begin(), roots.end());
		Array<Vec2> points;
		bool first = true;
		double previous = 0.0;

		for (const double t : roots)
		{
			if ((not first) && (std::abs(t - previous) < 1e-15))
			{
				continue;
			}

			first = false;
			previous = t;

			if (detail::InUnitInterval(t))
			{
				points.push_back(curve.p0 + (g * t) + (e * (t * t)) + (d * (t * t * t)));
			}
		}

		if (points.isEmpty())
		{
			return CurveEnds(curve.p0, curve.p3, ellipse);
		}

		return points;
	}

	// Two outlines meet where a quartic in e1's horizontal parameter s has roots in [-1, 1], each root standing for an
	// upper and a lower point of e1, each kept when it lies on e2. The closed form's roots come first and, when they
	// give four distinct crossings (the most two ellipses have), they are the answer; otherwise the quartic's monotone
	// pieces are searched as well and their ends tried for contacts, each candidate refined along e1 where the roots
	// are ill-conditioned. Without a point, one ellipse whose four axis ends lie inside the other is containment.
	Optional<Array<Vec2>> IntersectAt_Ellipse_Ellipse(const Ellipse& e1, const Ellipse& e2)
	{
		if (e1 == e2)
		{
			return Array<Vec2>{};
		}

		const RectF box1{ (e1.x - e1.a), (e1.y - e1.b), (2.0 * e1.a), (2.0 * e1.b) };
		const RectF box2{ (e2.x - e2.a), (e2.y - e2.b), (2.0 * e2.a), (2.0 * e2.b) };

		if ((not Intersects_RectF_Ellipse(box2, e1)) || (not Intersects_RectF_Ellipse(box1, e2)))
		{
			return none;
		}

		// e1 as x = x1 + a1 s, y = y1 +- b1 sqrt(1 - s^2), put into e2's equation.
		const double a22 = (e2.a * e2.a);
		const double b22 = (e2.b * e2.b);
		const double k = ((e1.b / e2.b) * (e1.b / e2.b));
		const double m = (((e1.a / e2.a) * (e1.a / e2.a)) - k);
		const double o = ((2.0 * e1.a * (e1.x - e2.x)) / a22);
		const double g = ((-2.0 * e1.b * (e1.y - e2.y)) / b22);
		const double f =
			(((((e1.y - e2.y) * (e1.y - e2.y)) / b22) + (((e1.x - e2.x) * (e1.x - e2.x)) / a22) + k) - 1.0);
		const double q4 = (m * m);
		const double q3 = (2.0 * m * o);
		const double q2 = (((o * o) + (g * g)) + (2.0 * m * f));
		const double q1 = (2.0 * o * f);
		const double q0 = ((f * f) - (g * g));
		Optional<Array<double>> roots;

		if ((q4 != 0.0) && ((q3 != 0.0) || (q1 != 0.0)))
		{
			roots = detail::SolveQuartic((q3 / q4), (q2 / q4), (q1 / q4), (q0 / q4));
		}
		else if (q4 != 0.0)
		{
			roots = detail::SolveBiquadratic(q4, q2, q0);
		}
		else if (q3 != 0.0)
		{
			roots = detail::SolveCubic((q2 / q3), (q1 / q3), (q0 / q3));
		}
		else
		{
			roots = detail::SolveQuadratic(q2, q1, q0);
		}

		// The closed forms' absolute thresholds can lose near-double roots (crossings at almost the same s, as when
		// the centres are almost level) and roots at s = +-1: each root is also looked for where the polynomial's
		// monotone pieces on [-1, 1] change sign, and a contact without a sign change at their ends.
		// Two ellipses cross at most four times: four distinct points from the closed form are all of them.
		if (roots && (roots->size() == 4))
		{
			EllipseCrossings closedForm{ e1, e2 };

			for (const double s : *roots)
			{
				if (std::abs(s) <= 1.0)
				{
					closedForm.addAsFound(s);
				}
			}

			if (closedForm.distinctCount() == 4)
			{
				return std::move(closedForm.points());
			}
		}

		const double lowestFirst[] = { q0, q1, q2, q3, q4 };
		const detail::MonotonePieces pieces = detail::SplitMonotone(lowestFirst, -1.0, 1.0);
		std::array<bool, detail::MonotonePieces::MaxDegree> used{};
		std::array<bool, detail::MonotonePieces::MaxDegree> touched{};
		EllipseCrossings crossings{ e1, e2 };

		if (roots)
		{
			for (double s : *roots)
			{
				if (not(std::abs(s) <= 1.0))
				{
					continue;
				}

				// A closed-form root where the piece changes sign becomes that piece's polished root.
				const size_t piece = pieces.pieceOf(s);

				if (pieces.roots[piece] && (not used[piece]))
				{
					s = *pieces.roots[piece];
					used[piece] = true;
				}

				touched[piece] = (crossings.add(s) || touched[piece]);
			}
		}

		for (size_t piece = 0; piece < pieces.count; ++piece)
		{
			if (pieces.roots[piece] && (not used[piece]))
			{
				touched[piece] = crossings.add(*pieces.roots[piece]);
			}
		}

		for (size_t i = 0; i <= pieces.count; ++i)
		{
			const bool before = ((0 < i) && touched[i - 1]);
			const bool after = ((i < pieces.count) && touched[i]);

			if ((not before) && (not after) && crossings.add(pieces.bounds[i]))
			{
				if (0 < i)
				{
					touched[i - 1] = true;
				}

				if (i < pieces.count)
				{
					touched[i] = true;
				}
			}
		}

		Array<Vec2>& points = crossings.points();

		if (not points.isEmpty())
		{
			return std::move(points);
		}

		if (EllipseContainsAxisEnds(e1, e2) || EllipseContainsAxisEnds(e2, e1))
		{
			return Array<Vec2>{};
		}

		return none;
	}

	Optional<Array<Vec2>> IntersectAt_Ellipse_RoundRect(const Ellipse& ellipse, const RoundRect& roundRect)
	{
		const std::array<Line, 4> edges = RoundRectEdges(roundRect);
		const std::array<Circle, 4> corners = RoundRectCornerCircles(roundRect);
		const Vec2 cornerPoints[] = { roundRect.rect.tl(), roundRect.rect.tr(), roundRect.rect.br(),
			roundRect.rect.bl() };
		const double r = roundRect.r;
		Array<Vec2> points;

		for (size_t side = 0; side < 4; ++side)
		{
			if (const auto found = IntersectAt_Line_Ellipse(edges[side], ellipse))
			{
				points.insert(points.end(), found->begin(), found->end());
			}

			const Circle& c = corners[side];

			if (const auto found = IntersectAt_Ellipse_Ellipse(Ellipse{ c.center, r, r }, ellipse))
			{
				// Only the arc's own quarter: the r x r square between the corner and the circle's centre.
				const Vec2 corner = cornerPoints[side];
				const RectF square{ std::min(corner.x, c.x), std::min(corner.y, c.y), std::abs(corner.x - c.x),
					std::abs(corner.y - c.y) };

				for (const Vec2& p : *found)
				{
					if (square.intersects(p))
					{
						points.push_back(p);
					}
				}
			}
		}

		if (not points.isEmpty())
		{
			return RemoveRepeatedPoints(std::move(points));
		}

		const RoundRectParts parts = DecomposeRoundRect(roundRect);

		if (PointInRoundRectParts(Vec2{ (ellipse.x + ellipse.a), ellipse.y }, parts) &&
			PointInRoundRectParts(Vec2{ ellipse.x, (ellipse.y + ellipse.b) }, parts) &&
			PointInRoundRectParts(Vec2{ (ellipse.x - ellipse.a), ellipse.y }, parts) &&
			PointInRoundRectParts(Vec2{ ellipse.x, (ellipse.y - ellipse.b) }, parts))
		{
			return Array<Vec2>{};
		}

		for (size_t side = 0; side < 4; ++side)
		{
			const Line& edge = edges[side];

			if ((edge.begin != edge.end) && (not Intersects_Line_Ellipse(edge, ellipse)))
			{
				return none;
			}

			if (not IntersectAt_Ellipse_Ellipse(Ellipse{ corners[side].center, r, r }, ellipse))
			{
				return none;
			}
		}

		return Array<Vec2>{};
	}

	Optional<Array<Vec2>> IntersectAt_LineString_Bezier2(const Bezier2& curve, const LineString& lineString)
	{
		return LineStringCurve(curve, lineString);
	}

	Optional<Array<Vec2>> IntersectAt_LineString_Bezier3(const Bezier3& curve, const LineString& lineString)
	{
		return LineStringCurve(curve, lineString);
	}

	Array<Vec2> RemoveRepeatedPoints(Array<Vec2> points)
	{
		points.erase(std::unique(points.begin(), points.end()), points.end());

		if ((2 <= points.size()) && (points.back() == points.front()))
		{
			points.pop_back();
		}

		return points;
	}
}

namespace vlk::detail
{
	namespace
	{
		/// Bernstein coefficients of a polynomial of degree 6 on [t0, t1], with the interval.
		struct BernsteinPiece
		{
			std::array<double, 7> b;

			double t0, t1;
		};

		/// De Casteljau at the middle: the left half in place, the right half returned.
		[[nodiscard]] BernsteinPiece SplitHalves(BernsteinPiece& left) noexcept
		{
			BernsteinPiece right = left;
			const double middle = ((left.t0 + left.t1) * 0.5);
			std::array<double, 7> w = left.b;

			for (size_t level = 1; level < 7; ++level)
			{
				left.b[level] = ((w[0] + w[1]) * 0.5);

				for (size_t i = 0; (i + level) < 7; ++i)
				{
					w[i] = ((w[i] + w[i + 1]) * 0.5);
				}

				right.b[6 - level] = w[6 - level];
			}

			right.b[0] = w[0];
			left.b[6] = w[0];
			left.t1 = middle;
			right.t0 = middle;
			return right;
		}
	}

	// The sextic f(t) of IntersectAt_Bezier3_Ellipse is positive where the curve lies outside the ellipse. On a piece
	// of [0, 1] a polynomial's values lie between its smallest and largest Bernstein coefficients, so a piece whose
	// coefficients all exceed the margin holds no root the solver would accept, and a piece whose middle value lies
	// below -margin, with both curve ends outside, holds a crossing. Pieces neither way are halved by de Casteljau;
	// after 64 halvings, or when the stack is full, the sextic is solved after all.
	bool CubicMeetsEllipse(const Bezier3& curve, const Ellipse& ellipse)
	{
		using namespace ShapeMath;
		const Vec2 controls[] = { curve.p0, curve.p1, curve.p2, curve.p3 };

		if (not BoxesOverlap(BoundingRect_Points(controls, 4), ellipse))
		{
			return false;
		}

		// An end inside gives points or the empty list of a curve inside: a value either way.
		if ((ellipse.a != 0.0) && (ellipse.b != 0.0) &&
			(InsideEllipse(curve.p0, ellipse) || InsideEllipse(curve.p3, ellipse)))
		{
			return true;
		}

		const Vec2 d = ((((-curve.p0) + (curve.p1 * 3.0)) - (curve.p2 * 3.0)) + curve.p3);
		const Vec2 e = (((curve.p0 * 3.0) - (curve.p1 * 6.0)) + (curve.p2 * 3.0));
		const Vec2 g = ((curve.p1 - curve.p0) * 3.0);
		const Polynomial sextic =
			Polynomial::FromLowestFirst(EllipseOnCurve(Array<Vec2>{ curve.p0, g, e, d }, ellipse));
		const Array<double>& c = sextic.coefficients();

		// b_i = sum over k <= i of C(i, k) / C(6, k) c_k.
		constexpr double Binomial[7][7] = { { 1 }, { 1, 1 }, { 1, 2, 1 }, { 1, 3, 3, 1 }, { 1, 4, 6, 4, 1 },
			{ 1, 5, 10, 10, 5, 1 }, { 1, 6, 15, 20, 15, 6, 1 } };
		BernsteinPiece whole{ {}, 0.0, 1.0 };
		double size = 0.0;

		for (size_t i = 0; i < 7; ++i)
		{
			for (size_t k = 0; k <= i; ++k)
			{
				whole.b[i] += ((Binomial[i][k] / Binomial[6][k]) * c[k]);
			}

			size += std::abs(c[i]);
		}

		// The solver takes |value| <= 1e-6 for a root; conversion, halving and evaluation round by far less than
		// 1e-11 of the coefficients' size.
		const double margin = (1e-6 + (1e-11 * size));
		std::array<BernsteinPiece, 32> pending;
		size_t count = 0;
		pending[count++] = whole;

		for (int halvings = 0; 0 < count;)
		{
			BernsteinPiece piece = pending[--count];

			if (margin < *std::min_element(piece.b.begin(), piece.b.end()))
			{
				continue;
			}

			if (sextic.evaluate((piece.t0 + piece.t1) * 0.5) < -margin)
			{
				// Outside at both ends, clearly inside between: the outline crosses.
				return true;
			}

			if ((64 <= ++halvings) || ((count + 2) > pending.size()))
			{
				return IntersectAt_Bezier3_Ellipse(curve, ellipse).has_value();
			}

			const BernsteinPiece right = SplitHalves(piece);
			pending[count++] = right;
			pending[count++] = piece;
		}

		return false;
	}
}
