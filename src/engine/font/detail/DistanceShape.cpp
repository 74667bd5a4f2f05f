// The vector shape the distance fields are taken from: a glyph's outline as contours of line, quadratic and cubic
// Bezier edges in pixels, y up, with what DistanceField asks of it (signed and pseudo-distances to an edge, row
// crossings and winding, exact bounds, the edge colouring of the multi-channel field, the trimming of overlapping
// contours). Pure geometry in doubles, on a shape each glyph render makes for itself, so nothing here locks.
#include "engine/font/detail/DistanceShape.hpp"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace vlk::detail
{
	namespace
	{
		[[nodiscard]] ShapePoint operator+(const ShapePoint a, const ShapePoint b) noexcept
		{
			return { a.x + b.x, a.y + b.y };
		}

		[[nodiscard]] ShapePoint operator-(const ShapePoint a, const ShapePoint b) noexcept
		{
			return { a.x - b.x, a.y - b.y };
		}

		[[nodiscard]] ShapePoint operator*(const double s, const ShapePoint a) noexcept
		{
			return { s * a.x, s * a.y };
		}

		[[nodiscard]] double Dot(const ShapePoint a, const ShapePoint b) noexcept
		{
			return a.x * b.x + a.y * b.y;
		}

		[[nodiscard]] double Cross(const ShapePoint a, const ShapePoint b) noexcept
		{
			return a.x * b.y - a.y * b.x;
		}

		[[nodiscard]] double Length(const ShapePoint a) noexcept
		{
			return std::sqrt(Dot(a, a));
		}

		[[nodiscard]] ShapePoint Normalized(const ShapePoint a) noexcept
		{
			const double len = Length(a);
			return (len == 0.0) ? ShapePoint{ 0.0, 1.0 } : ShapePoint{ a.x / len, a.y / len };
		}

		[[nodiscard]] ShapePoint Lerp(const ShapePoint a, const ShapePoint b, const double t) noexcept
		{
			return a + t * (b - a);
		}

		/// Real roots of a t² + b t + c; a nearly vanishing a falls back to the linear equation.
		int SolveQuadratic(double roots[2], const double a, const double b, const double c) noexcept
		{
			if (a == 0.0 || std::abs(b) > 1e12 * std::abs(a))
			{
				if (b == 0.0)
				{
					return 0;
				}
				roots[0] = -c / b;
				return 1;
			}
			double disc = b * b - 4.0 * a * c;
			if (disc > 0.0)
			{
				disc = std::sqrt(disc);
				roots[0] = (-b + disc) / (2.0 * a);
				roots[1] = (-b - disc) / (2.0 * a);
				return 2;
			}
			if (disc == 0.0)
			{
				roots[0] = -b / (2.0 * a);
				return 1;
			}
			return 0;
		}

		/// Real roots of a t³ + b t² + c t + d: Cardano's formula on the normalised cubic, in its trigonometric form
		/// when there are three real roots (as Numerical Recipes gives it). A leading coefficient tiny beside the next
		/// is taken as zero, since dividing by it would throw the roots far off.
		int SolveCubic(double roots[3], const double a, const double b, const double c, const double d) noexcept
		{
			if (a == 0.0 || std::abs(b / a) >= 1e6)
			{
				return SolveQuadratic(roots, b, c, d);
			}
			double A = b / a;
			const double B = c / a, C = d / a;
			const double a2 = A * A;
			double q = (a2 - 3.0 * B) / 9.0;
			const double r = (A * (2.0 * a2 - 9.0 * B) + 27.0 * C) / 54.0;
			const double r2 = r * r, q3 = q * q * q;
			A /= 3.0;
			int count;
			if (r2 < q3)
			{
				const double t = std::acos(std::clamp(r / std::sqrt(q3), -1.0, 1.0));
				q = -2.0 * std::sqrt(q);
				roots[0] = q * std::cos(t / 3.0) - A;
				roots[1] = q * std::cos((t + 2.0 * M_PI) / 3.0) - A;
				roots[2] = q * std::cos((t - 2.0 * M_PI) / 3.0) - A;
				count = 3;
			}
			else
			{
				const double u = ((r < 0.0) ? 1.0 : -1.0) * std::cbrt(std::abs(r) + std::sqrt(r2 - q3));
				const double v = (u == 0.0) ? 0.0 : q / u;
				roots[0] = (u + v) - A;
				count = 1;
				if (u == v || std::abs(u - v) < 1e-12 * std::abs(u + v))
				{
					roots[1] = -0.5 * (u + v) - A;
					count = 2;
				}
			}
			// One Newton step each: the closed forms lose digits near double roots.
			for (int i = 0; i < count; ++i)
			{
				const double t = roots[i];
				const double f = ((a * t + b) * t + c) * t + d;
				const double df = (3.0 * a * t + 2.0 * b) * t + c;
				if (df != 0.0)
				{
					const double next = t - f / df;
					if (std::isfinite(next))
					{
						roots[i] = next;
					}
				}
			}
			return count;
		}

		/// Polynomial coefficients (highest first) of one coordinate of the edge.
		void Coefficients(const ShapeEdge& e, const bool y, double k[4]) noexcept
		{
			const auto c = [&](const int i) { return y ? e.p[i].y : e.p[i].x; };
			switch (e.degree)
			{
			case 1:
				k[0] = 0.0, k[1] = 0.0, k[2] = c(1) - c(0), k[3] = c(0);
				break;
			case 2:
				k[0] = 0.0, k[1] = c(0) - 2.0 * c(1) + c(2), k[2] = 2.0 * (c(1) - c(0)), k[3] = c(0);
				break;
			default:
				k[0] = -c(0) + 3.0 * c(1) - 3.0 * c(2) + c(3);
				k[1] = 3.0 * c(0) - 6.0 * c(1) + 3.0 * c(2);
				k[2] = 3.0 * (c(1) - c(0));
				k[3] = c(0);
				break;
			}
		}

		[[nodiscard]] ShapePoint SecondDerivative(const ShapeEdge& e, const double t) noexcept
		{
			if (e.degree == 2)
			{
				return 2.0 * (e.p[2] - 2.0 * e.p[1] + e.p[0]);
			}
			if (e.degree == 3)
			{
				return 6.0 * (1.0 - t) * (e.p[2] - 2.0 * e.p[1] + e.p[0]) + 6.0 * t * (e.p[3] - 2.0 * e.p[2] + e.p[1]);
			}
			return {};
		}

		/// The distance to the edge point at t, with the sign of the side and the tie-break at the ends. Two edges
		/// that meet give the same distance from their shared end; the tie goes to the one the point lies more
		/// squarely beside (the smaller |cos|), whose side then gives the right sign at the corner.
		[[nodiscard]] EdgeDistance DistanceAt(const ShapeEdge& edge, const ShapePoint point, const double t) noexcept
		{
			const ShapePoint onEdge = edge.point(t);
			const ShapePoint toPoint = point - onEdge;
			const ShapePoint dir = edge.direction(t);
			const double len = Length(toPoint);
			EdgeDistance d;
			d.t = t;
			const double side = Cross(toPoint, dir);
			d.distance = (side < 0.0) ? -len : len;
			d.dot = (t <= 0.0 || t >= 1.0) ? std::abs(Dot(Normalized(dir), Normalized(toPoint))) : 0.0;
			return d;
		}

		[[nodiscard]] bool IsCorner(const ShapePoint a, const ShapePoint b, const double crossThreshold) noexcept
		{
			return Dot(a, b) <= 0.0 || std::abs(Cross(a, b)) > crossThreshold;
		}

		/// The next colour of the cycle cyan, magenta, yellow, never sharing a single channel with `banned`.
		[[nodiscard]] uint8 NextColor(const uint8 color, const uint8 banned = 0) noexcept
		{
			const uint8 combined = color & banned;
			if (combined == EdgeRed || combined == EdgeGreen || combined == EdgeBlue)
			{
				return uint8(combined ^ EdgeWhite);
			}
			if (color == 0 || color == EdgeWhite)
			{
				return EdgeCyan;
			}
			const int shifted = color << 1;
			return uint8((shifted | (shifted >> 3)) & EdgeWhite);
		}

		/// Which third (-1, 0, 1) of a run of n edges the edge at `position` falls in.
		[[nodiscard]] int SymmetricalTrichotomy(const int position, const int n) noexcept
		{
			return int(3 + 2.875 * position / (n - 1) - 1.4375 + 0.5) - 3;
		}

		void SplitInThirds(const ShapeEdge& edge, std::vector<ShapeEdge>& out)
		{
			out.push_back(edge.part(0.0, 1.0 / 3.0));
			out.push_back(edge.part(1.0 / 3.0, 2.0 / 3.0));
			out.push_back(edge.part(2.0 / 3.0, 1.0));
		}

		struct OutlineWalk
		{
			DistanceShape* shape = nullptr;
			ShapePoint current;
			bool open = false;

			[[nodiscard]] static ShapePoint ToPixels(const FT_Vector* v) noexcept
			{
				return { double(v->x) / 64.0, double(v->y) / 64.0 };
			}

			void add(const uint8 degree, const std::array<ShapePoint, 4>& p)
			{
				ShapeEdge edge;
				edge.degree = degree;
				edge.p = p;
				bool degenerate = true;
				for (int i = 1; i <= degree; ++i)
				{
					degenerate = degenerate && (p[i].x == p[0].x && p[i].y == p[0].y);
				}
				if (!open)
				{
					shape->contours.emplace_back();
					open = true;
				}
				if (!degenerate)
				{
					shape->contours.back().push_back(edge);
				}
				current = p[degree];
			}
		};

		int WalkMoveTo(const FT_Vector* to, void* user)
		{
			auto& walk = *static_cast<OutlineWalk*>(user);
			walk.current = OutlineWalk::ToPixels(to);
			walk.shape->contours.emplace_back();
			walk.open = true;
			return 0;
		}

		int WalkLineTo(const FT_Vector* to, void* user)
		{
			auto& walk = *static_cast<OutlineWalk*>(user);
			walk.add(1, { walk.current, OutlineWalk::ToPixels(to) });
			return 0;
		}

		int WalkConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
		{
			auto& walk = *static_cast<OutlineWalk*>(user);
			walk.add(2, { walk.current, OutlineWalk::ToPixels(control), OutlineWalk::ToPixels(to) });
			return 0;
		}

		int WalkCubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
		{
			auto& walk = *static_cast<OutlineWalk*>(user);
			walk.add(3,
				{ walk.current, OutlineWalk::ToPixels(control1), OutlineWalk::ToPixels(control2),
					OutlineWalk::ToPixels(to) });
			return 0;
		}
	}

	ShapePoint ShapeEdge::point(const double t) const noexcept
	{
		switch (degree)
		{
		case 1:
			return Lerp(p[0], p[1], t);
		case 2:
			return Lerp(Lerp(p[0], p[1], t), Lerp(p[1], p[2], t), t);
		default:
		{
			const ShapePoint p12 = Lerp(p[1], p[2], t);
			return Lerp(Lerp(Lerp(p[0], p[1], t), p12, t), Lerp(p12, Lerp(p[2], p[3], t), t), t);
		}
		}
	}

	ShapePoint ShapeEdge::direction(const double t) const noexcept
	{
		ShapePoint d;
		switch (degree)
		{
		case 1:
			return p[1] - p[0];
		case 2:
			d = Lerp(p[1] - p[0], p[2] - p[1], t);
			if (d.x == 0.0 && d.y == 0.0)
			{
				return p[2] - p[0];
			}
			return d;
		default:
			d = Lerp(Lerp(p[1] - p[0], p[2] - p[1], t), Lerp(p[2] - p[1], p[3] - p[2], t), t);
			if (d.x == 0.0 && d.y == 0.0)
			{
				if (t == 0.0)
				{
					d = p[2] - p[0];
					return (d.x == 0.0 && d.y == 0.0) ? p[3] - p[0] : d;
				}
				if (t == 1.0)
				{
					d = p[3] - p[1];
					return (d.x == 0.0 && d.y == 0.0) ? p[3] - p[0] : d;
				}
			}
			return d;
		}
	}

	ShapeEdge ShapeEdge::part(const double t0, const double t1) const noexcept
	{
		// Blossoming: the control points of the sub-curve are the polar form at (t0, t1) combinations.
		const auto blossom = [this](const double a, const double b, const double c) {
			const double ts[3] = { a, b, c };
			std::array<ShapePoint, 4> q = p;
			for (int level = 0; level < degree; ++level)
			{
				for (int i = 0; i < degree - level; ++i)
				{
					q[i] = Lerp(q[i], q[i + 1], ts[level]);
				}
			}
			return q[0];
		};
		ShapeEdge result = *this;
		for (int i = 0; i <= degree; ++i)
		{
			double ts[3] = { t0, t0, t0 };
			for (int j = 0; j < i; ++j)
			{
				ts[degree - 1 - j] = t1;
			}
			result.p[i] = blossom(ts[0], ts[1], ts[2]);
		}
		return result;
	}

	bool EdgeDistance::closerThan(const EdgeDistance& other) const noexcept
	{
		const double a = std::abs(distance), b = std::abs(other.distance);
		return (a < b) || (a == b && dot < other.dot);
	}

	// The nearest point of the edge: a line's by projection, clamped to its ends; a quadratic's where the derivative
	// of the squared distance vanishes, which is a cubic solved in closed form; a cubic's by a few Newton steps on
	// the same condition from five starts along it, since its condition is a quintic. The ends always compete.
	EdgeDistance SignedEdgeDistance(const ShapeEdge& edge, const ShapePoint point) noexcept
	{
		if (edge.degree == 1)
		{
			const ShapePoint ab = edge.p[1] - edge.p[0];
			const double len2 = Dot(ab, ab);
			const double t = (len2 > 0.0) ? std::clamp(Dot(point - edge.p[0], ab) / len2, 0.0, 1.0) : 0.0;
			return DistanceAt(edge, point, t);
		}
		EdgeDistance best = DistanceAt(edge, point, 0.0);
		const auto consider = [&](const double t) {
			if (t > 0.0 && t < 1.0)
			{
				const EdgeDistance d = DistanceAt(edge, point, t);
				if (d.closerThan(best))
				{
					best = d;
				}
			}
		};
		if (const EdgeDistance end = DistanceAt(edge, point, 1.0); end.closerThan(best))
		{
			best = end;
		}
		if (edge.degree == 2)
		{
			// d/dt |B(t) - P|² = 0 is a cubic.
			const ShapePoint qa = edge.p[0] - point;
			const ShapePoint ab = edge.p[1] - edge.p[0];
			const ShapePoint br = edge.p[2] - edge.p[1] - ab;
			double roots[3];
			const int count =
				SolveCubic(roots, Dot(br, br), 3.0 * Dot(ab, br), 2.0 * Dot(ab, ab) + Dot(qa, br), Dot(qa, ab));
			for (int i = 0; i < count; ++i)
			{
				consider(roots[i]);
			}
			return best;
		}
		// Cubic: Newton steps on the same condition from several starts.
		constexpr int Starts = 4;
		constexpr int Steps = 5;
		for (int s = 0; s <= Starts; ++s)
		{
			double t = double(s) / Starts;
			for (int step = 0; step < Steps; ++step)
			{
				const ShapePoint qt = edge.point(t) - point;
				const ShapePoint d1 = edge.direction(t);
				const ShapePoint d2 = SecondDerivative(edge, t);
				// direction() is the derivative divided by 3; rescale so that the step is Newton's.
				const ShapePoint b1 = 3.0 * d1;
				const double f = Dot(qt, b1);
				const double df = Dot(b1, b1) + Dot(qt, d2);
				if (df == 0.0)
				{
					break;
				}
				t = std::clamp(t - f / df, 0.0, 1.0);
			}
			consider(t);
		}
		return best;
	}

	// Past the end of its edge the pseudo-distance runs to the tangent line extended from that end, so that the
	// channels of a multi-channel field stay straight through a corner instead of rounding about its point. It is
	// taken only where it is not larger than the true distance.
	double PseudoDistance(const ShapeEdge& edge, const EdgeDistance& distance, const ShapePoint point) noexcept
	{
		if (distance.t > 0.0 && distance.t < 1.0)
		{
			return distance.distance;
		}
		const bool atStart = distance.t <= 0.0;
		const ShapePoint end = edge.p[atStart ? 0 : edge.degree];
		const ShapePoint dir = Normalized(edge.direction(atStart ? 0.0 : 1.0));
		const ShapePoint toPoint = point - end;
		const double along = Dot(toPoint, dir);
		if (atStart ? (along < 0.0) : (along > 0.0))
		{
			const double pseudo = Cross(toPoint, dir);
			if (std::abs(pseudo) <= std::abs(distance.distance))
			{
				return pseudo;
			}
		}
		return distance.distance;
	}

	void DistanceShape::normalize()
	{
		for (auto& contour : contours)
		{
			if (contour.size() == 1)
			{
				const ShapeEdge edge = contour.front();
				contour.clear();
				SplitInThirds(edge, contour);
			}
		}
	}

	// Chlumsky's simple edge colouring, as msdfgen does it: a contour without corners stays white (every channel); a
	// teardrop, with one corner, is cut in three parts, two colours and white between them, by the symmetrical
	// trichotomy; any other contour changes colour at each corner through cyan, magenta, yellow, and its last change
	// avoids the first colour, so that the corner where the contour closes also sees two colours.
	void DistanceShape::colorEdges(const double angleThreshold)
	{
		const double crossThreshold = std::sin(angleThreshold);
		uint8 color = EdgeCyan;
		std::vector<int> corners;
		for (auto& contour : contours)
		{
			if (contour.empty())
			{
				continue;
			}
			corners.clear();
			ShapePoint previous = Normalized(contour.back().direction(1.0));
			for (int i = 0; i < int(contour.size()); ++i)
			{
				if (IsCorner(previous, Normalized(contour[i].direction(0.0)), crossThreshold))
				{
					corners.push_back(i);
				}
				previous = Normalized(contour[i].direction(1.0));
			}
			const int m = int(contour.size());
			if (corners.empty())
			{
				for (ShapeEdge& edge : contour)
				{
					edge.color = EdgeWhite;
				}
			}
			else if (corners.size() == 1)
			{
				// A teardrop: three colours around the contour, white in the middle part.
				uint8 colors[3];
				color = NextColor(color);
				colors[0] = color;
				colors[1] = EdgeWhite;
				color = NextColor(color);
				colors[2] = color;
				const int corner = corners[0];
				if (m >= 3)
				{
					for (int i = 0; i < m; ++i)
					{
						contour[(corner + i) % m].color = colors[1 + SymmetricalTrichotomy(i, m)];
					}
				}
				else
				{
					// Two edges: thirds of each, starting at the corner.
					std::vector<ShapeEdge> parts;
					for (int i = 0; i < m; ++i)
					{
						SplitInThirds(contour[(corner + i) % m], parts);
					}
					const int n = int(parts.size());
					for (int i = 0; i < n; ++i)
					{
						parts[i].color = colors[(i * 3) / n];
					}
					contour = std::move(parts);
				}
			}
			else
			{
				const int cornerCount = int(corners.size());
				int spline = 0;
				const int start = corners[0];
				color = NextColor(color);
				const uint8 initial = color;
				for (int i = 0; i < m; ++i)
				{
					const int index = (start + i) % m;
					if (spline + 1 < cornerCount && corners[spline + 1] == index)
					{
						++spline;
						color = NextColor(color, (spline == cornerCount - 1) ? initial : uint8(0));
					}
					contour[index].color = color;
				}
			}
		}
	}

	ShapeBound DistanceShape::bound() const noexcept
	{
		ShapeBound box;
		const auto extend = [&box](const ShapePoint p) {
			box.left = std::min(box.left, p.x);
			box.bottom = std::min(box.bottom, p.y);
			box.right = std::max(box.right, p.x);
			box.top = std::max(box.top, p.y);
		};
		for (const auto& contour : contours)
		{
			for (const ShapeEdge& e : contour)
			{
				extend(e.p[0]);
				extend(e.p[e.degree]);
				for (const bool y : { false, true })
				{
					double k[4];
					Coefficients(e, y, k);
					// Zeros of the derivative 3 k0 t² + 2 k1 t + k2.
					double roots[2];
					const int count = SolveQuadratic(roots, 3.0 * k[0], 2.0 * k[1], k[2]);
					for (int i = 0; i < count; ++i)
					{
						if (roots[i] > 0.0 && roots[i] < 1.0)
						{
							extend(e.point(roots[i]));
						}
					}
				}
			}
		}
		return box;
	}

	void DistanceShape::rowCrossings(const double y, std::vector<std::pair<double, int>>& out) const
	{
		out.clear();
		for (const auto& contour : contours)
		{
			for (const ShapeEdge& e : contour)
			{
				double lo = e.p[0].y, hi = e.p[0].y;
				for (int i = 1; i <= e.degree; ++i)
				{
					lo = std::min(lo, e.p[i].y);
					hi = std::max(hi, e.p[i].y);
				}
				if (y < lo || y > hi)
				{
					continue;
				}
				double k[4];
				Coefficients(e, true, k);
				double roots[3];
				const int count = SolveCubic(roots, k[0], k[1], k[2], k[3] - y);
				for (int i = 0; i < count; ++i)
				{
					const double t = roots[i];
					if (!(t >= 0.0 && t < 1.0))
					{
						continue;
					}
					const double dy = (3.0 * k[0] * t + 2.0 * k[1]) * t + k[2];
					if (dy != 0.0)
					{
						out.emplace_back(e.point(t).x, (dy > 0.0) ? 1 : -1);
					}
				}
			}
		}
		std::sort(out.begin(), out.end());
	}

	int DistanceShape::windingAt(const ShapePoint point, std::vector<std::pair<double, int>>& scratch) const
	{
		// Slightly above the point, so that the ray never meets an outline point on the 1/64 grid.
		rowCrossings(point.y + 1.0 / 4099.0, scratch);
		int winding = 0;
		for (const auto& c : scratch)
		{
			winding += (c.first > point.x) ? c.second : 0;
		}
		return winding;
	}

	// Glyphs built of overlapping contours (common in variable and CJK fonts) have edges that run inside the ink,
	// and a field taken to them would show seams there. The edges are flattened, their crossings with every edge
	// that is not their neighbour found (boxes first), and each edge is cut at them; a part is kept when the winding
	// is zero on exactly one side of it, which is the outline a union of the contours would have.
	void DistanceShape::trimOverlaps()
	{
		trimmed = false;
		outlineEdges.clear();
		struct Flat
		{
			const ShapeEdge* edge;
			std::size_t contour, index;
			std::vector<ShapePoint> points;
			double left, bottom, right, top;
			std::vector<double> cuts;
		};
		std::vector<Flat> flats;
		for (std::size_t c = 0; c < contours.size(); ++c)
		{
			for (std::size_t i = 0; i < contours[c].size(); ++i)
			{
				const ShapeEdge& e = contours[c][i];
				Flat f{ &e, c, i, {}, 1e300, 1e300, -1e300, -1e300, {} };
				double polygon = 0.0;
				for (int k = 0; k < e.degree; ++k)
				{
					polygon += Length(e.p[k + 1] - e.p[k]);
				}
				const int n = (e.degree == 1) ? 1 : std::clamp(int(std::ceil(polygon)), 4, 64);
				for (int k = 0; k <= n; ++k)
				{
					const ShapePoint p = e.point(double(k) / n);
					f.points.push_back(p);
					f.left = std::min(f.left, p.x);
					f.bottom = std::min(f.bottom, p.y);
					f.right = std::max(f.right, p.x);
					f.top = std::max(f.top, p.y);
				}
				flats.push_back(std::move(f));
			}
		}
		const auto adjacent = [this](const Flat& a, const Flat& b) {
			if (a.contour != b.contour)
			{
				return false;
			}
			const std::size_t n = contours[a.contour].size();
			return (a.index + 1) % n == b.index || (b.index + 1) % n == a.index;
		};
		constexpr double EndMargin = 1e-4;
		bool anyCut = false;
		for (std::size_t i = 0; i < flats.size(); ++i)
		{
			for (std::size_t j = i + 1; j < flats.size(); ++j)
			{
				Flat& a = flats[i];
				Flat& b = flats[j];
				if (a.right < b.left || b.right < a.left || a.top < b.bottom || b.top < a.bottom || adjacent(a, b))
				{
					continue;
				}
				const double na = double(a.points.size() - 1), nb = double(b.points.size() - 1);
				for (std::size_t s = 0; s + 1 < a.points.size(); ++s)
				{
					const ShapePoint p = a.points[s], r = a.points[s + 1] - p;
					for (std::size_t u = 0; u + 1 < b.points.size(); ++u)
					{
						const ShapePoint q = b.points[u], v = b.points[u + 1] - q;
						const double den = Cross(r, v);
						if (den == 0.0)
						{
							continue;
						}
						const double ta = Cross(q - p, v) / den, tb = Cross(q - p, r) / den;
						if (ta < 0.0 || ta > 1.0 || tb < 0.0 || tb > 1.0)
						{
							continue;
						}
						const double ea = (s + ta) / na, eb = (u + tb) / nb;
						if (ea > EndMargin && ea < 1.0 - EndMargin)
						{
							a.cuts.push_back(ea);
							anyCut = true;
						}
						if (eb > EndMargin && eb < 1.0 - EndMargin)
						{
							b.cuts.push_back(eb);
							anyCut = true;
						}
					}
				}
			}
		}
		if (!anyCut && contours.size() < 2)
		{
			return;
		}
		// Keep a part when the winding is zero on exactly one side of it.
		constexpr double Side = 1.0 / 512.0;
		std::vector<std::pair<double, int>> scratch;
		bool dropped = false;
		for (Flat& f : flats)
		{
			std::sort(f.cuts.begin(), f.cuts.end());
			f.cuts.push_back(1.0);
			double t0 = 0.0;
			for (const double t1 : f.cuts)
			{
				if (t1 - t0 < 1e-6)
				{
					continue;
				}
				const ShapeEdge part = (t0 == 0.0 && t1 == 1.0) ? *f.edge : f.edge->part(t0, t1);
				t0 = t1;
				const ShapePoint mid = part.point(0.5);
				const ShapePoint n = Normalized(part.direction(0.5));
				const ShapePoint right{ mid.x + Side * n.y, mid.y - Side * n.x };
				const ShapePoint left{ mid.x - Side * n.y, mid.y + Side * n.x };
				const bool boundary = (windingAt(right, scratch) != 0) != (windingAt(left, scratch) != 0);
				if (boundary)
				{
					outlineEdges.push_back(part);
				}
				else
				{
					dropped = true;
				}
			}
		}
		trimmed = dropped;
		if (!trimmed)
		{
			outlineEdges.clear();
		}
	}

	bool DistanceShape::hasEdges() const noexcept
	{
		return std::any_of(contours.begin(), contours.end(), [](const auto& c) { return !c.empty(); });
	}

	bool ShapeFromOutline(FT_Outline_& outline, DistanceShape& shape)
	{
		shape.contours.clear();
		OutlineWalk walk;
		walk.shape = &shape;
		FT_Outline_Funcs funcs{};
		funcs.move_to = &WalkMoveTo;
		funcs.line_to = &WalkLineTo;
		funcs.conic_to = &WalkConicTo;
		funcs.cubic_to = &WalkCubicTo;
		if (FT_Outline_Decompose(&outline, &funcs, &walk) != 0)
		{
			shape.contours.clear();
			return false;
		}
		std::erase_if(shape.contours, [](const auto& c) { return c.empty(); });
		// Counter-clockwise outers (PostScript outlines) are turned round, so that the inside lies on the right.
		if (FT_Outline_Get_Orientation(&outline) == FT_ORIENTATION_POSTSCRIPT)
		{
			for (auto& contour : shape.contours)
			{
				std::reverse(contour.begin(), contour.end());
				for (ShapeEdge& e : contour)
				{
					std::reverse(e.p.begin(), e.p.begin() + e.degree + 1);
				}
			}
		}
		return true;
	}
}
