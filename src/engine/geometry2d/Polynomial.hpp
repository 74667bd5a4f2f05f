// velkor: internal
#pragma once
#include <array>
#include <initializer_list>
#include <span>
#include <utility>
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"

namespace vlk::detail
{
	// Closed forms for degrees 1 to 4. No value: no root; an empty list: the equation is 0 = 0.
	// The absolute tolerances are part of the results: callers rely on near-tangent contacts being found.

	/// a x + b = 0
	[[nodiscard]] Optional<Array<double>> SolveLinear(double a, double b);

	/// a x^2 + b x + c = 0, ascending; for c = 0 the list is [0, -b / a] in that order.
	[[nodiscard]] Optional<Array<double>> SolveQuadratic(double a, double b, double c);

	/// x^3 + p x + q = 0, ascending; always a value.
	[[nodiscard]] Optional<Array<double>> SolveDepressedCubic(double p, double q);

	/// x^3 + a x^2 + b x + c = 0, ascending; always a value.
	[[nodiscard]] Optional<Array<double>> SolveCubic(double a, double b, double c);

	/// a x^4 + b x^2 + c = 0, ascending; a zero root of the quadratic gives both 0 and -0.
	[[nodiscard]] Optional<Array<double>> SolveBiquadratic(double a, double b, double c);

	/// y^4 + p y^2 + q y + r = 0, ascending.
	[[nodiscard]] Optional<Array<double>> SolveDepressedQuartic(double p, double q, double r);

	/// x^4 + a x^3 + b x^2 + c x + d = 0, ascending.
	[[nodiscard]] Optional<Array<double>> SolveQuartic(double a, double b, double c, double d);

	/// A real polynomial, coefficients stored lowest degree first.
	class Polynomial
	{
	public:
		Polynomial() = default;

		/// Coefficients highest degree first, as written: {1, 0, -4} is x^2 - 4.
		Polynomial(std::initializer_list<double> highestFirst);

		explicit Polynomial(const Array<double>& highestFirst);

		[[nodiscard]] static Polynomial FromLowestFirst(Array<double> coefficients);

		/// Lowest degree first.
		[[nodiscard]] const Array<double>& coefficients() const noexcept { return m_coefficients; }

		/// Horner's rule from the highest coefficient; 0 for no coefficients.
		[[nodiscard]] double evaluate(double x) const noexcept;

		[[nodiscard]] Polynomial derivative() const;

		/// Every real root of degree 1 to 4; leading coefficients of magnitude up to 1e-15 are trimmed away first
		/// (from this polynomial itself). Degree 5 and above give nothing: use rootsInRange.
		[[nodiscard]] Array<double> roots();

		/// The real roots in [lo, hi], ascending, isolated between the derivative's roots; a root lying on a critical
		/// point may appear twice.
		[[nodiscard]] Array<double> rootsInRange(double lo, double hi) const;

		/// One root in [lo, hi] by halving, or none without a sign change or for a non-finite interval.
		[[nodiscard]] Optional<double> bisect(double lo, double hi) const;

		/// Fujiwara's (lower, upper) bounds of the real roots; 0 where no root can lie on that side.
		[[nodiscard]] std::pair<double, double> rootBounds() const;

		/// The bounds of the reversed polynomial x^n p(1/x), each replaced by its reciprocal (a zero bound stays 0).
		[[nodiscard]] std::pair<double, double> reciprocalRootBounds() const;

		/// The magnitude below which a value counts as zero, for roots within the bound (the root bounds without one).
		[[nodiscard]] double zeroTolerance(Optional<double> bound = none) const;

	private:
		Array<double> m_coefficients;

		[[nodiscard]] Array<double> cubicRoots() const;

		[[nodiscard]] Array<double> quarticRoots() const;

		/// The root bounds with the reciprocal fallbacks for a missing side.
		[[nodiscard]] std::pair<double, double> adjustedRootBounds() const;
	};

	/// [lo, hi] cut at p's critical points into pieces on which p is monotone. A piece whose ends differ strictly in
	/// sign holds exactly one root, found to full precision whatever the coefficients' scale (no absolute tolerance).
	/// Works in place, without allocating.
	struct MonotonePieces
	{
		static constexpr size_t MaxDegree = 6;

		/// Pieces; bounds[0] = lo, bounds[count] = hi, the critical points inside (lo, hi) ascending between.
		size_t count = 0;

		std::array<double, (MaxDegree + 1)> bounds{};

		/// Per piece (bounds[i], bounds[i + 1]): its root, if its ends differ in sign.
		std::array<Optional<double>, MaxDegree> roots{};

		/// The piece holding x (the first for x <= lo, the last for x >= hi).
		[[nodiscard]] size_t pieceOf(double x) const noexcept;
	};

	/// Coefficients lowest first, degree up to MaxDegree (a higher degree is taken as one piece).
	[[nodiscard]] MonotonePieces SplitMonotone(std::span<const double> lowestFirst, double lo, double hi) noexcept;

	[[nodiscard]] MonotonePieces SplitMonotone(const Polynomial& p, double lo, double hi) noexcept;

	/// A safeguarded Newton iteration from x inside the bracket [lo, hi], at most the given iterations.
	[[nodiscard]] double NewtonPolish(
		double x, const Polynomial& p, const Polynomial& dp, int iterations, double lo, double hi) noexcept;
}
