// The real-root solvers behind the curve and ellipse intersections (IntersectAt.cpp, ShapeMathBezier.cpp, Bezier.cpp):
// closed forms to degree four (Cardano's cubic, its trigonometric form for three real roots, Ferrari's quartic),
// Polynomial's roots by isolation between the derivative's roots, and the monotone pieces that find each sign change
// to full precision. The closed forms work on a fixed four-root list and allocate only the list they return. Their
// absolute tolerances decide which near-tangent contacts count; PolynomialTest holds them to numpy's roots.
#include "engine/geometry2d/Polynomial.hpp"
#include <algorithm>
#include <cmath>

namespace vlk::detail
{
	namespace
	{
		constexpr double Epsilon12 = 1e-12;

		// One unit in the last place above 1e-14.
		constexpr double ToleranceFactor = 1.0000000000000002e-14;

		constexpr double BisectTolerance = 1e-6;

		void SortAscending(Array<double>& values)
		{
			std::sort(values.begin(), values.end());
		}

		[[nodiscard]] int Sign(const double x) noexcept
		{
			return ((0.0 < x) - (x < 0.0));
		}

		[[nodiscard]] double SignedCubeRoot(const double x) noexcept
		{
			const double r = std::pow(std::abs(x), (1.0 / 3.0));
			return ((x < 0.0) ? -r : r);
		}
	}

	namespace
	{
		/// A closed form's result without allocating: up to four roots, or no value.
		struct Roots
		{
			std::array<double, 4> v{};

			size_t n = 0;

			bool value = true;

			static Roots None() noexcept
			{
				Roots r;
				r.value = false;
				return r;
			}

			void push(const double x) noexcept { v[n++] = x; }

			/// Appends another result's roots when it has a value.
			void append(const Roots& other) noexcept
			{
				if (other.value)
				{
					for (size_t i = 0; i < other.n; ++i)
					{
						push(other.v[i]);
					}
				}
			}

			/// Insertion sort, as std::sort does for so few values (the same order, NaN included).
			void sort() noexcept
			{
				for (size_t i = 1; i < n; ++i)
				{
					const double x = v[i];
					size_t j = i;

					if (x < v[0])
					{
						for (; 0 < j; --j)
						{
							v[j] = v[j - 1];
						}
					}
					else
					{
						for (; x < v[j - 1]; --j)
						{
							v[j] = v[j - 1];
						}
					}

					v[j] = x;
				}
			}

			/// An empty list becomes no value.
			[[nodiscard]] Roots noneIfEmpty() const noexcept { return ((n == 0) ? None() : *this); }

			[[nodiscard]] Optional<Array<double>> toOptional() const
			{
				if (not value)
				{
					return none;
				}

				return Array<double>(v.begin(), (v.begin() + n));
			}
		};

		[[nodiscard]] Roots Linear(const double a, const double b) noexcept
		{
			Roots roots;

			if (a != 0.0)
			{
				roots.push(-b / a);
				return roots;
			}

			if (b != 0.0)
			{
				return Roots::None();
			}

			return roots;
		}

		[[nodiscard]] Roots Quadratic(const double a, const double b, const double c) noexcept
		{
			if (a == 0.0)
			{
				return Linear(b, c);
			}

			Roots roots;

			if (c == 0.0)
			{
				roots.push(0.0);
				roots.append(Linear(a, b));
				return roots;
			}

			const double d = ((b * b) - (4.0 * a * c));

			if (std::abs(d) <= Epsilon12)
			{
				roots.push((b * -0.5) / a);
				return roots;
			}

			if (Epsilon12 < d)
			{
				const double q = ((0.0 < b) ? (-b - std::sqrt(d)) : (std::sqrt(d) - b));
				const double r1 = ((2.0 * c) / q);
				const double r2 = (q / (2.0 * a));
				roots.push((r2 < r1) ? r2 : r1);
				roots.push((r2 < r1) ? r1 : r2);
				return roots;
			}

			return Roots::None();
		}

		// x^3 + p x + q by the sign of d = (p / 3)^3 + (q / 2)^2: Cardano's formula for the one real root of d > 0,
		// the trigonometric (Viete) form for the three of d < 0, and a double root where |d| is within 1e-12. Of
		// three roots the middle one, nearest 0, comes from their product (-q) instead of a third cosine, which lies
		// near a zero of the cosine and would lose digits.
		[[nodiscard]] Roots DepressedCubic(const double p, const double q) noexcept
		{
			Roots roots;

			if (std::abs(q) < Epsilon12)
			{
				roots.push(0.0);

				if (0.0 <= -p)
				{
					const double s = std::sqrt(-p);
					roots.push(s);
					roots.push(-s);
				}
			}
			else if (p != 0.0)
			{
				const double a = (p / 3.0);
				const double h = (q / 2.0);
				const double d = ((a * a * a) + (h * h));

				if (std::abs(d) < Epsilon12)
				{
					const double e = std::cbrt(h);
					roots.push(-2.0 * e);
					roots.push(e);
				}
				else if (0.0 < d)
				{
					const double s = std::sqrt(d);
					roots.push(std::cbrt(s - h) + std::cbrt(-h - s));
				}
				else if (d < 0.0)
				{
					const double t = (2.0 * std::sqrt(-p / 3.0));
					const double theta = (std::atan2((2.0 * std::sqrt(-d)), -q) / 3.0);
					const double r1 = (t * std::cos(theta));
					const double r2 = (t * std::cos(theta + 2.0943951023931957));
					const double r3 = (((r1 != 0.0) && (r2 != 0.0)) ? (-q / (r1 * r2)) : (-r1 - r2));
					roots.push(r1);
					roots.push(r2);
					roots.push(r3);
				}
			}
			else
			{
				roots.push(std::cbrt(-q));
			}

			roots.sort();
			return roots;
		}

		[[nodiscard]] Roots Cubic(const double a, const double b, const double c) noexcept
		{
			Roots roots;

			if (std::abs(c) < Epsilon12)
			{
				roots.push(0.0);
				roots.append(Quadratic(1.0, a, b));
			}
			else
			{
				const double p = std::fma((-a / 3.0), a, b);
				const double q = std::fma(std::fma((a / 13.5), a, (-b / 3.0)), a, c);
				const Roots depressed = DepressedCubic(p, q);

				for (size_t i = 0; i < depressed.n; ++i)
				{
					roots.push(std::fma(-a, (1.0 / 3.0), depressed.v[i]));
				}
			}

			roots.sort();
			return roots;
		}

		[[nodiscard]] Roots Biquadratic(const double a, const double b, const double c) noexcept
		{
			Roots roots;
			const Roots squares = Quadratic(a, b, c);

			if (squares.value)
			{
				for (size_t i = 0; i < squares.n; ++i)
				{
					double y = squares.v[i];

					if (-Epsilon12 < y)
					{
						y = std::max(y, 0.0);
						roots.push(std::sqrt(y));
						roots.push(-std::sqrt(y));
					}
				}
			}

			roots.sort();
			return roots.noneIfEmpty();
		}

		[[nodiscard]] Roots DepressedQuartic(const double p, const double q, const double r) noexcept
		{
			if (q == 0.0)
			{
				return Biquadratic(1.0, p, r);
			}

			Roots roots;

			if (r == 0.0)
			{
				roots.push(0.0);
				roots.append(DepressedCubic(p, q));
			}
			else
			{
				// Ferrari: the smallest root of the resolvent splits the quartic into two quadratics.
				const Roots resolvent = Cubic(-p, (-4.0 * r), ((4.0 * p * r) - (q * q)));

				if (resolvent.n != 0)
				{
					const double e = resolvent.v[0];

					if (-Epsilon12 < (e - p))
					{
						const double d = std::sqrt(std::max((e - p), 0.0));
						const double g = (-q / (2.0 * d));
						roots.append(Quadratic(1.0, d, std::fma(0.5, e, g)));
						roots.append(Quadratic(1.0, -d, std::fma(0.5, e, -g)));
					}
				}
			}

			roots.sort();
			return roots.noneIfEmpty();
		}
	}

	Optional<Array<double>> SolveLinear(const double a, const double b)
	{
		return Linear(a, b).toOptional();
	}

	Optional<Array<double>> SolveQuadratic(const double a, const double b, const double c)
	{
		return Quadratic(a, b, c).toOptional();
	}

	Optional<Array<double>> SolveDepressedCubic(const double p, const double q)
	{
		return DepressedCubic(p, q).toOptional();
	}

	Optional<Array<double>> SolveCubic(const double a, const double b, const double c)
	{
		return Cubic(a, b, c).toOptional();
	}

	Optional<Array<double>> SolveBiquadratic(const double a, const double b, const double c)
	{
		return Biquadratic(a, b, c).toOptional();
	}

	Optional<Array<double>> SolveDepressedQuartic(const double p, const double q, const double r)
	{
		return DepressedQuartic(p, q, r).toOptional();
	}

	Optional<Array<double>> SolveQuartic(const double a, const double b, const double c, const double d)
	{
		const double a2 = (a * a);
		const double p = std::fma(-0.375, a2, b);
		const double q = std::fma(std::fma(0.125, a2, (-0.5 * b)), a, c);
		const double r = std::fma(std::fma(std::fma(-0.01171875, a2, (0.0625 * b)), a, (-0.25 * c)), a, d);
		Roots roots = DepressedQuartic(p, q, r);

		for (size_t i = 0; i < roots.n; ++i)
		{
			roots.v[i] -= (a * 0.25);
		}

		return roots.toOptional();
	}

	Polynomial::Polynomial(const std::initializer_list<double> highestFirst)
		: m_coefficients(std::rbegin(highestFirst), std::rend(highestFirst))
	{}

	Polynomial::Polynomial(const Array<double>& highestFirst)
		: m_coefficients(highestFirst.rbegin(), highestFirst.rend())
	{}

	Polynomial Polynomial::FromLowestFirst(Array<double> coefficients)
	{
		Polynomial p;
		p.m_coefficients = std::move(coefficients);
		return p;
	}

	double Polynomial::evaluate(const double x) const noexcept
	{
		double value = 0.0;

		for (auto it = m_coefficients.rbegin(); it != m_coefficients.rend(); ++it)
		{
			value = ((value * x) + *it);
		}

		return value;
	}

	Polynomial Polynomial::derivative() const
	{
		Array<double> d;

		for (size_t k = 1; k < m_coefficients.size(); ++k)
		{
			d.push_back(static_cast<double>(k) * m_coefficients[k]);
		}

		return FromLowestFirst(std::move(d));
	}

	Array<double> Polynomial::roots()
	{
		while ((not m_coefficients.isEmpty()) && (std::abs(m_coefficients.back()) <= 1e-15))
		{
			m_coefficients.pop_back();
		}

		const Array<double>& c = m_coefficients;

		switch (c.size())
		{
		case 2:
			if (c[1] != 0.0)
			{
				return { (-c[0] / c[1]) };
			}

			return {};
		case 3:
		{
			const double e = (c[1] / c[2]);
			const double g = ((e * e) - ((4.0 * c[0]) / c[2]));

			if (0.0 < g)
			{
				return { ((std::sqrt(g) - e) / 2.0), ((-e - std::sqrt(g)) / 2.0) };
			}

			if (g == 0.0)
			{
				return { (-e / 2.0) };
			}

			return {};
		}
		case 4:
			return cubicRoots();
		case 5:
			return quarticRoots();
		default:
			return {};
		}
	}

	Array<double> Polynomial::cubicRoots() const
	{
		const Array<double>& c = m_coefficients;
		const double f = (c[2] / c[3]);
		const double b = (c[1] / c[3]);
		const double p = (((3.0 * b) - (f * f)) / 3.0);
		const double q = ((((2.0 * f * f * f) - (9.0 * b * f)) + (27.0 * (c[0] / c[3]))) / 27.0);
		const double d = (((p * p * p) / 27.0) + ((q * q) / 4.0));
		const double s = (f / 3.0);
		const double h = (q / 2.0);
		const double tolerance = zeroTolerance();

		if ((tolerance < std::abs(d)) && (0.0 < d))
		{
			const double sd = std::sqrt(d);
			return { ((SignedCubeRoot(sd - h) + SignedCubeRoot(-h - sd)) - s) };
		}

		if ((tolerance < std::abs(d)) && (d < 0.0))
		{
			const double t = std::sqrt(-p / 3.0);
			const double theta = (std::atan2(std::sqrt(-d), -h) / 3.0);
			const double cs = std::cos(theta);
			const double sn = std::sin(theta);
			constexpr double Sqrt3 = 1.7320508075688772;
			return { (((2.0 * t) * cs) - s), ((-t * (cs + (Sqrt3 * sn))) - s), ((-t * (cs - (Sqrt3 * sn))) - s) };
		}

		const double u = -SignedCubeRoot(h);
		return { ((2.0 * u) - s), (-u - s) };
	}

	// The quartic's roots are isolated rather than taken from Ferrari's form: between neighbouring critical points
	// (the roots of the cubic derivative) where the value changes sign, and beyond the outer ones out to Fujiwara's
	// bound, each bracket then polished by NewtonPolish. That keeps close roots apart, and a critical value within
	// the tolerance (relative to the polynomial's largest term at the root bound) is a tangent's double root, given
	// twice, where the closed form's square roots would lose both.
	Array<double> Polynomial::quarticRoots() const
	{
		Array<double> mc = m_coefficients;
		const double lead = mc[4];

		for (double& v : mc)
		{
			v /= lead;
		}

		if ((std::abs(mc[0]) < (std::abs(mc[3]) * ToleranceFactor)))
		{
			mc[0] = 0.0;
		}

		const Polynomial m = FromLowestFirst(std::move(mc));
		const Polynomial dm = m.derivative();
		Polynomial critical = dm;
		Array<double> c = critical.roots();
		SortAscending(c);

		Array<double> result;

		if (c.isEmpty())
		{
			return result;
		}

		const auto [lo, hi] = m.adjustedRootBounds();

		// Both bounds 0: no sign change in p(x) or p(-x), so 0 is the only candidate. The tolerance below would then
		// be 2 |p(1e-15)|, about 2 |c0|, and every critical value would count as a double root.
		if ((lo == 0.0) && (hi == 0.0) && (m.coefficients()[0] != 0.0))
		{
			return result;
		}

		const double tolerance = m.zeroTolerance(std::max(std::abs(lo), std::abs(hi)));
		const auto valueAt = [&](const double x) {
			const double v = m.evaluate(x);
			return ((std::abs(v) < tolerance) ? 0.0 : v);
		};
		const double delta = std::max(1e-15, ((hi - lo) * 0.1 * 0.25));

		struct Start
		{
			double x, lo, hi;
		};

		Array<Start> starts;
		const size_t n = c.size();
		size_t i = 0;
		const double first = valueAt(c[0]);

		if (first == 0.0)
		{
			result.push_back(c[0]);
			result.push_back(c[0]);
			i = 1;
		}
		else if (Sign(m.evaluate(c[0] - delta) - first) != Sign(first))
		{
			starts.push_back({ (c[0] - delta), lo, c[0] });
		}

		while ((i + 1) < n)
		{
			const double v0 = valueAt(c[i]);
			const double v1 = valueAt(c[i + 1]);

			if (v1 == 0.0)
			{
				result.push_back(c[i + 1]);
				result.push_back(c[i + 1]);
				i += 2;
				continue;
			}

			if (Sign(v0) != Sign(v1))
			{
				starts.push_back({ ((c[i] + c[i + 1]) * 0.5), c[i], c[i + 1] });
			}

			++i;
		}

		const double last = valueAt(c[n - 1]);

		if ((last != 0.0) && (Sign(m.evaluate(c[n - 1] + delta) - last) != Sign(last)))
		{
			starts.push_back({ (c[n - 1] + delta), c[n - 1], hi });
		}

		for (const Start& s : starts)
		{
			result.push_back(NewtonPolish(s.x, m, dm, 32, s.lo, s.hi));
		}

		return result;
	}

	// Isolation for any degree: the derivative's roots in [lo, hi], found the same way, cut the range into pieces on
	// which the polynomial is monotone, so each holds at most one root, found by bisection. A critical point whose
	// value is already within the tolerance is taken as a root itself: there the polynomial touches 0 without
	// changing sign. This solves the sextic of a cubic curve against an ellipse, which no closed form does.
	Array<double> Polynomial::rootsInRange(double lo, const double hi) const
	{
		Array<double> roots;

		if (m_coefficients.size() < 2)
		{
			return roots;
		}

		const auto add = [&](const Optional<double>& root) {
			if (root)
			{
				roots.push_back(*root);
			}
		};

		if (m_coefficients.size() == 2)
		{
			add(bisect(lo, hi));
			return roots;
		}

		const Array<double> critical = derivative().rootsInRange(lo, hi);

		if (not critical.isEmpty())
		{
			add(bisect(lo, critical.front()));

			for (size_t i = 0; (i + 1) < critical.size(); ++i)
			{
				const double c0 = critical[i];
				const double c1 = critical[i + 1];

				if (std::abs(evaluate(c0)) <= BisectTolerance)
				{
					roots.push_back(c0);
				}
				else if (std::abs(evaluate(c1)) <= BisectTolerance)
				{
					roots.push_back(c1);
				}
				else
				{
					add(bisect(c0, c1));
				}
			}

			lo = critical.back();
		}

		add(bisect(lo, hi));
		return roots;
	}

	Optional<double> Polynomial::bisect(double lo, double hi) const
	{
		if ((not std::isfinite(lo)) || (not std::isfinite(hi)))
		{
			return none;
		}

		double fLo = evaluate(lo);
		const double fHi = evaluate(hi);

		if (std::abs(fLo) <= BisectTolerance)
		{
			return lo;
		}

		if (std::abs(fHi) <= BisectTolerance)
		{
			return hi;
		}

		if (not((fLo * fHi) <= 0.0))
		{
			return none;
		}

		// ceil(log2(width / 1e-15)); a NaN or infinite count must not reach the integer conversion.
		const double count = std::ceil((std::log(hi - lo) + (15.0 * std::log(10.0))) / std::log(2.0));

		if ((not std::isfinite(count)) || (count <= 0.0))
		{
			return none;
		}

		double root = lo;

		for (int i = 0; i < static_cast<int>(count); ++i)
		{
			root = ((lo + hi) * 0.5);
			const double fMid = evaluate(root);

			if (std::abs(fMid) <= BisectTolerance)
			{
				break;
			}

			if (Sign(fLo) != Sign(fMid))
			{
				hi = root;
			}
			else
			{
				lo = root;
				fLo = fMid;
			}
		}

		return root;
	}

	namespace
	{
		/// Fujiwara's bounds of a coefficient list, lowest first.
		[[nodiscard]] std::pair<double, double> FujiwaraBounds(Array<double> c)
		{
			if (c.size() < 2)
			{
				return { 0.0, 0.0 };
			}

			const size_t n = (c.size() - 1);

			if (c[n] != 1.0)
			{
				const double lead = c[n];

				for (double& v : c)
				{
					v /= lead;
				}
			}

			double upper = 0.0;
			double lower = 0.0;

			for (size_t k = 0; k < n; ++k)
			{
				const double magnitude = ((k == 0) ? std::abs(c[k] / 2.0) : std::abs(c[k]));
				const double term = std::pow(magnitude, (1.0 / static_cast<double>(n - k)));

				if (c[k] < 0.0)
				{
					upper = std::max(upper, term);
				}

				const bool sameParity = ((k % 2) == (n % 2));

				if (sameParity ? (c[k] < 0.0) : (0.0 < c[k]))
				{
					lower = std::max(lower, term);
				}
			}

			return { (-2.0 * lower), (2.0 * upper) };
		}
	}

	std::pair<double, double> Polynomial::rootBounds() const
	{
		return FujiwaraBounds(m_coefficients);
	}

	std::pair<double, double> Polynomial::reciprocalRootBounds() const
	{
		// x^n p(1/x) has the coefficients reversed; zero roots of p (leading zeros there) lower its degree.
		Array<double> reversed(m_coefficients.rbegin(), m_coefficients.rend());

		while ((not reversed.isEmpty()) && (reversed.back() == 0.0))
		{
			reversed.pop_back();
		}

		const auto [lo, hi] = FujiwaraBounds(std::move(reversed));
		return { ((lo == 0.0) ? 0.0 : (1.0 / lo)), ((hi == 0.0) ? 0.0 : (1.0 / hi)) };
	}

	std::pair<double, double> Polynomial::adjustedRootBounds() const
	{
		auto [lo, hi] = rootBounds();

		if ((lo != 0.0) && (hi == 0.0))
		{
			hi = reciprocalRootBounds().first;
		}
		else if ((lo == 0.0) && (hi != 0.0))
		{
			lo = reciprocalRootBounds().second;
		}

		if (hi < lo)
		{
			lo = hi = 0.0;
		}

		return { lo, hi };
	}

	double Polynomial::zeroTolerance(const Optional<double> bound) const
	{
		double r = 0.0;

		if (bound)
		{
			r = *bound;
		}
		else
		{
			const auto [lo, hi] = adjustedRootBounds();
			r = std::max(std::abs(lo), std::abs(hi));
		}

		if (0.001 <= r)
		{
			const Array<double>& c = m_coefficients;
			double largest = 0.0;

			if (not c.isEmpty())
			{
				const double lead = c.back();

				for (size_t k = 0; k < c.size(); ++k)
				{
					largest = std::max(largest, ((std::pow(r, static_cast<double>(k)) * c[k]) / lead));
				}
			}

			return (ToleranceFactor * largest);
		}

		return (2.0 * std::abs(evaluate(1e-15)));
	}

	size_t MonotonePieces::pieceOf(const double x) const noexcept
	{
		size_t piece = 0;

		while (((piece + 1) < count) && (bounds[piece + 1] < x))
		{
			++piece;
		}

		return piece;
	}

	namespace
	{
		/// p(x) and p'(x) by Horner's rule, coefficients lowest first.
		[[nodiscard]] std::pair<double, double> ValueAndSlope(const double* c, const size_t n, const double x) noexcept
		{
			double value = 0.0;
			double slope = 0.0;

			for (size_t k = n; 0 < k--;)
			{
				slope = ((slope * x) + value);
				value = ((value * x) + c[k]);
			}

			return { value, slope };
		}

		/// The root in [lo, hi], whose ends have the values fLo and fHi of opposite signs: from the secant's point,
		/// Newton's method, halving whenever a step would leave the shrinking bracket, until a step is below 1e-13 of
		/// the bracket (the last one squares the error).
		[[nodiscard]] double BracketedRoot(
			const double* c, const size_t n, double lo, double hi, const double fLo, const double fHi) noexcept
		{
			const bool rising = (fLo < 0.0);
			const double small = (1e-13 * (hi - lo));
			double x = (lo - ((fLo * (hi - lo)) / (fHi - fLo)));

			if (not((lo < x) && (x < hi)))
			{
				x = ((lo + hi) * 0.5);
			}

			for (int i = 0; i < 100; ++i)
			{
				const auto [value, slope] = ValueAndSlope(c, n, x);

				if (value == 0.0)
				{
					return x;
				}

				if ((value < 0.0) == rising)
				{
					lo = x;
				}
				else
				{
					hi = x;
				}

				double next = (x - (value / slope));

				if (not((lo < next) && (next < hi)))
				{
					next = ((lo + hi) * 0.5);
				}
				else if (std::abs(next - x) <= small)
				{
					return next;
				}

				if ((next == lo) || (next == hi))
				{
					return next;
				}

				x = next;
			}

			return x;
		}

		// The isolation of rootsInRange on fixed arrays and without an absolute tolerance: the derivative's pieces,
		// split the same way one degree down, give the critical points, and each piece whose ends differ strictly
		// in sign gets its root from BracketedRoot. It finds the roots that the closed forms' thresholds lose, such
		// as the near-double crossings of two ellipses whose centres are almost level.
		void Split(const double* c, size_t n, const double lo, const double hi, MonotonePieces& pieces) noexcept
		{
			// Leading zeros lower the degree, and with it the number of critical points.
			while ((1 < n) && (c[n - 1] == 0.0))
			{
				--n;
			}

			pieces.count = 0;
			pieces.bounds[0] = lo;

			if ((2 < n) && (n <= (MonotonePieces::MaxDegree + 1)))
			{
				std::array<double, MonotonePieces::MaxDegree> d{};

				for (size_t k = 1; k < n; ++k)
				{
					d[k - 1] = (static_cast<double>(k) * c[k]);
				}

				MonotonePieces critical;
				Split(d.data(), (n - 1), lo, hi, critical);

				for (size_t i = 0; i < critical.count; ++i)
				{
					const Optional<double>& x = critical.roots[i];

					if (x && (pieces.bounds[pieces.count] < *x) && (*x < hi))
					{
						pieces.bounds[++pieces.count] = *x;
					}
				}
			}

			pieces.bounds[++pieces.count] = hi;

			for (size_t i = 0; i < pieces.count; ++i)
			{
				const double u = pieces.bounds[i];
				const double v = pieces.bounds[i + 1];
				const double fu = ValueAndSlope(c, n, u).first;
				const double fv = ValueAndSlope(c, n, v).first;

				if (((fu < 0.0) && (0.0 < fv)) || ((0.0 < fu) && (fv < 0.0)))
				{
					pieces.roots[i] = BracketedRoot(c, n, u, v, fu, fv);
				}
				else
				{
					pieces.roots[i] = none;
				}
			}
		}
	}

	MonotonePieces SplitMonotone(const std::span<const double> lowestFirst, const double lo, const double hi) noexcept
	{
		MonotonePieces pieces;
		Split(lowestFirst.data(), lowestFirst.size(), lo, hi, pieces);
		return pieces;
	}

	MonotonePieces SplitMonotone(const Polynomial& p, const double lo, const double hi) noexcept
	{
		return SplitMonotone(std::span<const double>{ p.coefficients().data(), p.coefficients().size() }, lo, hi);
	}

	// Newton's method kept inside a shrinking bracket: each step's value moves the end of the same sign, and a step
	// that would leave the bracket is replaced by the secant point of its ends (regula falsi) or, where the end values
	// are too lopsided for that, by a point a quarter in from the end with the smaller value. It stops when a step is
	// below 1e-14 of x or would go back to the previous point, so a flat stretch cannot make it cycle.
	double NewtonPolish(
		double x, const Polynomial& p, const Polynomial& dp, const int iterations, double lo, double hi) noexcept
	{
		constexpr double Relative = 1e-14;
		double fLo = p.evaluate(lo);
		double fHi = p.evaluate(hi);
		double previousStep = 0.0;
		double previousDerivative = 0.0;

		for (int i = 0; i < iterations; ++i)
		{
			double d = dp.evaluate(x);

			if (d == 0.0)
			{
				d = previousDerivative;
			}

			if (d == 0.0)
			{
				// Flat from the start: no step can be taken.
				return x;
			}

			const double v = p.evaluate(x);

			if (std::abs(v / d) <= (std::abs(x) * Relative))
			{
				return x;
			}

			double x1 = (x - (v / d));

			if ((x1 - x) == previousStep)
			{
				return x;
			}

			if ((Sign(v) != 0) && (Sign(v) == Sign(fHi)))
			{
				hi = x;
				fHi = v;
			}
			else if ((Sign(v) != 0) && (Sign(v) == Sign(fLo)))
			{
				lo = x;
				fLo = v;
			}
			else
			{
				return x1;
			}

			if ((x1 < lo) || (hi < x1))
			{
				if (Sign(fLo) == Sign(fHi))
				{
					return x;
				}

				const double delta = (fHi - fLo);
				const double w = (hi - lo);

				if (delta == 0.0)
				{
					x1 = (lo + (w / 2.0));
				}
				else if (std::abs(delta / std::min(fLo, fHi)) <= 50.0)
				{
					x1 = (lo - ((fLo / delta) * w));
				}
				else if (std::abs(fHi) <= std::abs(fLo))
				{
					x1 = (lo + (0.75 * w));
				}
				else
				{
					x1 = (lo + (0.25 * w));
				}

				if ((std::abs(x - x1) <= (std::abs(x) * Relative)) || ((x1 - x) == previousStep))
				{
					return x;
				}
			}

			previousStep = (x - x1);
			x = x1;
			previousDerivative = d;
		}

		return x;
	}
}
