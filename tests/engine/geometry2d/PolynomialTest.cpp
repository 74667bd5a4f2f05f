/*
 * Checks the closed-form root solvers, the Polynomial class and the helpers SplitMonotone and
 * NewtonPolish. Small polynomials with known roots pin the exact behaviour: the order of the
 * roots, how often a double root is listed, and when a result is absent rather than empty. A file
 * of cases then gives breadth: ReadOracle parses it, and the last test runs each case through the
 * solver for its degree and through Polynomial, comparing by SameRoots or, above degree 4, by a
 * looser rule of its own.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <gtest/gtest.h>
#include "engine/geometry2d/Polynomial.hpp"
#include "GeometryTestSupport.hpp"

using namespace vlk;
using namespace vlk::detail;

namespace
{
	using vlk::test::NaN;
	using vlk::test::Inf;

	// Compares position by position, so the order in which a solver lists its roots is part of
	// what is tested. An empty expected list still demands a present result: "no value" and "a
	// value with no entries" are different answers.
	void ExpectRoots(const Optional<Array<double>>& actual, std::initializer_list<double> expected, const char* what)
	{
		ASSERT_TRUE(actual.has_value()) << what;
		// ASSERT leaves this helper on a mismatch, which keeps the indexing below within the
		// array.
		ASSERT_EQ(actual->size(), expected.size()) << what;
		size_t i = 0;

		for (const double e : expected)
		{
			EXPECT_NEAR((*actual)[i], e, 1e-12) << what << " root " << i;
			++i;
		}
	}

	// One line of the case file. There are degree + 1 coefficients, so coefficients[0] is the
	// leading one that AgreeWithNumpy divides by.
	struct PolynomialCase
	{
		int degree = 0;

		/// Highest first.
		Array<double> coefficients;

		// Must be ascending, since SameRoots sorts only the solver's list.
		Array<double> roots;
	};

	// Each line holds the degree, degree + 1 coefficients, the number of roots and the roots. For
	// example "2 1 0 -4 2 -2 2" is x^2 - 4 with the roots -2 and 2. A file that cannot be opened
	// gives an empty array, which the caller catches by its minimum case count.
	Array<PolynomialCase> ReadOracle()
	{
		Array<PolynomialCase> cases;
		std::ifstream file{ VELKOR_ROOT_CASES_FILE };
		std::string text;

		while (std::getline(file, text))
		{
			std::istringstream line{ text };
			PolynomialCase c;
			line >> c.degree;

			for (int i = 0; i <= c.degree; ++i)
			{
				double v = 0.0;
				line >> v;
				c.coefficients.push_back(v);
			}

			size_t count = 0;
			line >> count;

			for (size_t i = 0; i < count; ++i)
			{
				double v = 0.0;
				line >> v;
				c.roots.push_back(v);
			}

			cases.push_back(std::move(c));
		}

		return cases;
	}

	/// Same count and each root within the relative tolerance (absolute below magnitude 1), both sorted.
	::testing::AssertionResult SameRoots(Array<double> actual, const Array<double>& expected, const double tolerance)
	{
		// The array is a by-value copy, so sorting it leaves the caller's list in the solver's own
		// order.
		std::sort(actual.begin(), actual.end());

		if (actual.size() != expected.size())
		{
			return ::testing::AssertionFailure() << actual.size() << " roots, numpy has " << expected.size();
		}

		for (size_t i = 0; i < actual.size(); ++i)
		{
			// Written as not(<=) so that a NaN root fails: every comparison with NaN is false.
			// With tolerance 1e-8 an expected root of 1000 may be off by 1e-5, one of 0.001 by
			// 1e-8.
			if (not(std::abs(actual[i] - expected[i]) <= (tolerance * std::max(1.0, std::abs(expected[i])))))
			{
				return ::testing::AssertionFailure()
					<< "root " << i << " is " << actual[i] << ", numpy has " << expected[i];
			}
		}

		return ::testing::AssertionSuccess();
	}
}

TEST(RootSolvers, ClosedFormEdgeCases)
{
	ExpectRoots(SolveLinear(2, -4), { 2 }, "2x - 4");
	// 1 = 0 has no solution and gives no value, while 0 = 0 below holds for every x and gives a
	// present but empty list.
	EXPECT_FALSE(SolveLinear(0, 1).has_value());
	ExpectRoots(SolveLinear(0, 0), {}, "0 = 0");

	ExpectRoots(SolveQuadratic(1, 0, -4), { -2, 2 }, "x^2 - 4");
	ExpectRoots(SolveQuadratic(1, -2, 1), { 1 }, "(x - 1)^2");
	EXPECT_FALSE(SolveQuadratic(1, 0, 1).has_value());
	// The c = 0 order lists 0 first even though -b / a is smaller.
	ExpectRoots(SolveQuadratic(2, 3, 0), { 0, -1.5 }, "2x^2 + 3x");
	ExpectRoots(SolveQuadratic(0, 2, -4), { 2 }, "linear");
	EXPECT_FALSE(SolveQuadratic(0, 0, 1).has_value());
	ExpectRoots(SolveQuadratic(0, 0, 0), {}, "0 = 0");
	// Discriminants b^2 - 4c of -1e-9 and 1e-13 with a = 1, b = 0.
	EXPECT_FALSE(SolveQuadratic(1, 0, 2.5e-10).has_value());
	// The exact roots are about -1.6e-7 and 1.6e-7, which the 1e-12 tolerance would tell apart
	// from 0. A discriminant this small counts as zero, so the one root -b / 2a is listed.
	ExpectRoots(SolveQuadratic(1, 0, -2.5e-14), { 0 }, "discriminant 1e-13");
	ExpectRoots(SolveQuadratic(1, 2, -3), { -3, 1 }, "b > 0 branch");

	// SolveCubic takes a monic cubic and leaves out the leading 1: the arguments are the factors
	// of x^2, x and the constant.
	ExpectRoots(SolveCubic(0, -1, 0), { -1, 0, 1 }, "x^3 - x");
	ExpectRoots(SolveCubic(-6, 11, -6), { 1, 2, 3 }, "(x - 1)(x - 2)(x - 3)");
	ExpectRoots(SolveCubic(0, 0, -8), { 2 }, "x^3 - 8");
	// x^3 - 3x + 2 = (x - 1)^2 (x + 2); the double root is listed once here, unlike in
	// Polynomial::roots() for a quartic.
	ExpectRoots(SolveDepressedCubic(-3, 2), { -2, 1 }, "double root at 1");

	ExpectRoots(SolveBiquadratic(1, -5, 4), { -2, -1, 1, 2 }, "x^4 - 5x^2 + 4");
	// With y = x^2 this is (y + 1)(y + 2), and neither negative y has a real square root.
	EXPECT_FALSE(SolveBiquadratic(1, 3, 2).has_value());
	const auto zero = SolveBiquadratic(1, -1, 0);
	ExpectRoots(zero, { -1, 0, 0, 1 }, "x^4 - x^2");
	// y = 0 yields the pair +0 and -0. They compare equal, so only the sign bit shows that both
	// signs were taken.
	EXPECT_NE(std::signbit((*zero)[1]), std::signbit((*zero)[2])) << "0 and -0";

	ExpectRoots(SolveQuartic(-10, 35, -50, 24), { 1, 2, 3, 4 }, "(x - 1)(x - 2)(x - 3)(x - 4)");
	ExpectRoots(SolveQuartic(0, 0, 0, -16), { -2, 2 }, "x^4 - 16");
	EXPECT_FALSE(SolveQuartic(0, 0, 0, 1).has_value());
	ExpectRoots(SolveDepressedQuartic(-5, 0, 4), { -2, -1, 1, 2 }, "q = 0");
	ExpectRoots(SolveDepressedQuartic(-7, 6, 0), { -3, 0, 1, 2 }, "r = 0");
}

// Only termination without an exception is required of most calls here; what they return for such
// input is left open.
TEST(RootSolvers, NonFiniteCoefficientsEndWithoutTrapping)
{
	for (const double bad : { NaN, Inf, -Inf })
	{
		EXPECT_NO_THROW((void)SolveQuadratic(1, bad, 1));
		EXPECT_NO_THROW((void)SolveCubic(bad, 1, 1));
		EXPECT_NO_THROW((void)SolveQuartic(1, bad, 1, 1));
		Polynomial p{ 1, bad, 0, 2, 1 };
		EXPECT_NO_THROW((void)p.roots());
		const Polynomial sextic{ 1, 0, bad, 0, 0, 1, -1 };
		EXPECT_NO_THROW((void)sextic.rootsInRange(-10, 10));
		EXPECT_FALSE(sextic.bisect(bad, 1).has_value());
	}

	// The ends add up to NaN, so the interval has no midpoint, and the root 0 of x is not
	// reported.
	EXPECT_FALSE((Polynomial{ 1, 0 }).bisect(-Inf, Inf).has_value());
}

TEST(Polynomial, EvaluateDerivativeAndTrim)
{
	const Polynomial p{ 2, -3, 0, 5 };
	EXPECT_DOUBLE_EQ(p.evaluate(2), 9.0);
	// The constructor takes the highest power first, but coefficients() lists the lowest first.
	EXPECT_EQ(p.coefficients(), (Array<double>{ 5, 0, -3, 2 }));
	EXPECT_EQ(p.derivative().coefficients(), (Array<double>{ 0, -6, 6 }));
	EXPECT_DOUBLE_EQ(Polynomial{}.evaluate(3), 0.0);

	// Leading coefficients of magnitude up to 1e-15 are not a degree: a quadratic, larger root first.
	Polynomial trimmed{ 1e-15, -1e-16, 1, 0, -4 };
	const Array<double> roots = trimmed.roots();
	ASSERT_EQ(roots.size(), 2u);
	EXPECT_DOUBLE_EQ(roots[0], 2.0);
	EXPECT_DOUBLE_EQ(roots[1], -2.0);
	EXPECT_EQ(trimmed.coefficients().size(), 3u);

	Polynomial quintic{ 1, 0, 0, 0, 0, -1 };
	// An empty result does not mean that there is no root: x^5 - 1 is zero at 1.
	EXPECT_TRUE(quintic.roots().isEmpty()) << "degree 5 has no closed form";
	Polynomial linear{ 4, -2 };
	EXPECT_EQ(linear.roots(), (Array<double>{ 0.5 }));
	Polynomial constant{ 3 };
	EXPECT_TRUE(constant.roots().isEmpty());
}

TEST(Polynomial, BisectEndsAndHalving)
{
	const Polynomial square{ 1, 0, 0 };
	// An end within 1e-6 of zero is the root, even without a sign change inside.
	EXPECT_EQ(square.bisect(0, 0.5), 0.0);
	// The ends may come in either order. p(0.0005) = 2.5e-7 is within 1e-6, so that end is
	// returned exactly.
	EXPECT_EQ(square.bisect(0.5, 0.0005), 0.0005);
	EXPECT_FALSE(square.bisect(1, 2).has_value());

	const Polynomial p{ 1, 0, -2 };
	const auto root = p.bisect(0, 2);
	ASSERT_TRUE(root.has_value());
	// Halving stops at |p| <= 1e-6. The slope at the root is about 2.83, so x is then off by
	// roughly 3.5e-7 at most.
	EXPECT_NEAR(*root, std::sqrt(2.0), 1e-6);
	// Reversed or empty intervals halve no times.
	EXPECT_FALSE(p.bisect(2, 2 - 1e-16).has_value());
}

TEST(Polynomial, RootBoundsAndTolerance)
{
	// (x - 1)(x + 2)(x - 3) = x^3 - 2x^2 - 5x + 6
	const Polynomial p{ 1, -2, -5, 6 };
	const auto [lo, hi] = p.rootBounds();
	EXPECT_LE(lo, -2.0);
	EXPECT_GE(hi, 3.0);
	// The bound is twice the larger of 2 and sqrt(5), the k-th roots of the negative coefficients'
	// magnitudes, with k counted down from the leading term.
	EXPECT_NEAR(hi, 2.0 * std::sqrt(5.0), 1e-12);

	// Only negative roots: no upper bound from the coefficients, the reciprocal bounds give one.
	const Polynomial negative{ 1, 3, 2 };
	EXPECT_EQ(negative.rootBounds().second, 0.0);
	// With x negated and the coefficients reversed this is 2x^2 - 3x + 1, whose roots are bounded
	// by 2 * 3/2 = 3. No negative root is therefore nearer to zero than 1/3; the actual ones are
	// -1 and -2.
	EXPECT_NEAR(negative.reciprocalRootBounds().first, -1.0 / 3.0, 1e-15);
	EXPECT_GT(negative.zeroTolerance(), 0.0);
	EXPECT_LT(negative.zeroTolerance(), 1e-12);

	const Polynomial tiny{ 1, 0 };
	EXPECT_DOUBLE_EQ(tiny.zeroTolerance(0.0), 2e-15);
}

TEST(Polynomial, QuarticListsDoubleRootsTwiceThenRefinedRoots)
{
	// (x - 1)^2 (x + 2)(x - 3): the double root sits on a critical point.
	Polynomial doubled{ 1, -3, -3, 11, -6 };
	const Array<double> d = doubled.roots();
	ASSERT_EQ(d.size(), 4u);
	EXPECT_NEAR(d[0], 1.0, 1e-7);
	// Exact equality, because the double root is one value listed twice. It comes ahead of the
	// simple roots, so the whole list is not ascending.
	EXPECT_EQ(d[0], d[1]);
	EXPECT_NEAR(d[2], -2.0, 1e-12);
	EXPECT_NEAR(d[3], 3.0, 1e-12);

	// Four simple roots come in bracket order, which is ascending.
	Polynomial simple{ 2, -4, -26, 28, 48 };
	const Array<double> s = simple.roots();
	ASSERT_EQ(s.size(), 4u);
	const double expected[] = { -3, -1, 2, 4 };

	for (size_t i = 0; i < 4; ++i)
	{
		EXPECT_NEAR(s[i], expected[i], 1e-12) << i;
	}

	// No real root at all, and no sign change to bound one: the critical point 0 is not a double root.
	Polynomial none{ 1, 0, 2, 0, 3 };
	EXPECT_TRUE(none.roots().isEmpty());
	// This is y^4 + 2y^2 + 4 with y = x + 1: the same shape as above, with its lowest point moved
	// to x = -1.
	Polynomial shifted{ 1, 4, 8, 8, 7 };
	EXPECT_TRUE(shifted.roots().isEmpty());
	Polynomial zero{ 1, 0, 2, 0, 0 };
	EXPECT_EQ(zero.roots().size(), 2u) << "the double root 0";
}

TEST(Polynomial, RootsInRangeUpToDegreeSix)
{
	// (x + 2)(x + 1) x (x - 0.5)(x - 1)(x - 3)
	const Polynomial p{ 1, -1.5, -6.5, 4.5, 5.5, -3, 0 };
	const Array<double> roots = p.rootsInRange(-5, 5);
	const double expected[] = { -2, -1, 0, 0.5, 1, 3 };
	ASSERT_EQ(roots.size(), 6u);

	for (size_t i = 0; i < 6; ++i)
	{
		EXPECT_NEAR(roots[i], expected[i], 1e-6) << i;
	}

	const Array<double> inside = p.rootsInRange(0.25, 2);
	ASSERT_EQ(inside.size(), 2u);
	EXPECT_NEAR(inside[0], 0.5, 1e-6);
	EXPECT_NEAR(inside[1], 1.0, 1e-6);
}

// Roots 1e-7 apart and a scale far from 1 in both directions: the closed forms' absolute thresholds do not apply.
TEST(Polynomial, MonotonePiecesSeparateNearDoubleRootsAtAnyScale)
{
	// Midway between the close pair, the polynomial with scale 1 reaches only about (0.5e-7)^2 *
	// 1.05 * 0.6, or 1.6e-15, so any fixed threshold near that size would merge the two roots.
	const double roots[] = { -0.75, 0.3, (0.3 + 1e-7), 0.9 };

	for (const double scale : { 1e-12, 1.0, 1e12 })
	{
		Array<double> lowestFirst{ scale };

		for (const double r : roots)
		{
			Array<double> next((lowestFirst.size() + 1), 0.0);

			for (size_t k = 0; k < lowestFirst.size(); ++k)
			{
				// Multiplies by (x - r): each coefficient goes down by r times itself in place and
				// up one power unchanged. Starting from {1}, r = -0.75 gives {0.75, 1}, then r =
				// 0.3 gives {-0.225, 0.45, 1}.
				next[k] -= (r * lowestFirst[k]);
				next[k + 1] += lowestFirst[k];
			}

			lowestFirst = std::move(next);
		}

		const MonotonePieces pieces = SplitMonotone(Polynomial::FromLowestFirst(lowestFirst), -1.0, 1.0);
		// A quartic with three critical points in the range falls into four pieces; piece i runs
		// from bounds[i] to bounds[i + 1], so there is one bound more than there are pieces.
		ASSERT_EQ(pieces.count, 4u) << scale;
		EXPECT_EQ(pieces.bounds[0], -1.0);
		EXPECT_EQ(pieces.bounds[4], 1.0);

		for (size_t i = 0; i < 4; ++i)
		{
			ASSERT_TRUE(pieces.roots[i].has_value()) << scale << " piece " << i;
			// The tolerance is a hundredth of the gap between the close pair, so neither root can
			// pass for the other.
			EXPECT_NEAR(*pieces.roots[i], roots[i], 1e-9) << scale << " piece " << i;
			EXPECT_LT(pieces.bounds[i], *pieces.roots[i]);
			EXPECT_LT(*pieces.roots[i], pieces.bounds[i + 1]);
			EXPECT_EQ(pieces.pieceOf(roots[i]), i);
		}
	}

	// A double root is no sign change: its piece ends meet at the critical point, and no piece holds a root there.
	const MonotonePieces square = SplitMonotone(Polynomial{ 1, -1, 0.25 }, -1.0, 1.0);
	ASSERT_EQ(square.count, 2u);
	EXPECT_NEAR(square.bounds[1], 0.5, 1e-15);
	EXPECT_FALSE(square.roots[0].has_value());
	EXPECT_FALSE(square.roots[1].has_value());

	const MonotonePieces nan = SplitMonotone(Polynomial{ 1, NaN, 1 }, -1.0, 1.0);
	// With a NaN coefficient the range stays in one piece, without a root.
	EXPECT_EQ(nan.count, 1u);
	EXPECT_FALSE(nan.roots[0].has_value());
}

TEST(Polynomial, NewtonPolishRefinesInsideItsBracket)
{
	const Polynomial p{ 1, 0, -2 };
	// From 1 the Newton steps go to 1.5, then about 1.4167, and stay inside the bracket 0 to 2.
	EXPECT_NEAR(NewtonPolish(1.0, p, p.derivative(), 32, 0, 2), std::sqrt(2.0), 1e-15);
	// A flat start with no earlier derivative stays where it is.
	EXPECT_EQ(NewtonPolish(0.0, p, p.derivative(), 32, -1, 2), 0.0);
	EXPECT_NO_THROW((void)NewtonPolish(NaN, p, p.derivative(), 32, 0, 2));
}

TEST(RootSolvers, AgreeWithNumpy)
{
	const Array<PolynomialCase> cases = ReadOracle();
	// Without this a missing or cut-off file would leave the loop with little or nothing to check,
	// and the test would pass.
	ASSERT_GE(cases.size(), 1000u);
	size_t checkedInRange = 0;

	for (const PolynomialCase& c : cases)
	{
		const Array<double>& k = c.coefficients;
		// SolveCubic and SolveQuartic expect a leading 1, so the other coefficients are divided by
		// this one. SolveQuadratic takes its leading coefficient as it is.
		const double lead = k[0];
		std::ostringstream name;
		name << "degree " << c.degree << " leading " << lead;
		Polynomial p{ k };

		if (c.degree == 2)
		{
			// value_or turns "no real root" into an empty list, which then has to match a case
			// with zero roots.
			EXPECT_TRUE(SameRoots(SolveQuadratic(k[0], k[1], k[2]).value_or(Array<double>{}), c.roots, 1e-8))
				<< name.str();
		}
		else if (c.degree == 3)
		{
			EXPECT_TRUE(
				SameRoots(SolveCubic(k[1] / lead, k[2] / lead, k[3] / lead).value_or(Array<double>{}), c.roots, 1e-8))
				<< name.str();
		}
		else if (c.degree == 4)
		{
			EXPECT_TRUE(
				SameRoots(SolveQuartic(k[1] / lead, k[2] / lead, k[3] / lead, k[4] / lead).value_or(Array<double>{}),
					c.roots, 1e-6))
				<< name.str();
		}

		if (c.degree <= 4)
		{
			EXPECT_TRUE(SameRoots(p.roots(), c.roots, ((c.degree == 4) ? 1e-6 : 1e-8))) << name.str();
		}
		else
		{
			// Halving stops once |p| <= 1e-6: a flat crossing is placed only that well.
			const auto [lo, hi] = p.rootBounds();
			Array<double> found = p.rootsInRange(lo, hi);
			std::sort(found.begin(), found.end());
			ASSERT_EQ(found.size(), c.roots.size()) << name.str();

			for (size_t i = 0; i < found.size(); ++i)
			{
				const bool close = (std::abs(found[i] - c.roots[i]) <= (1e-8 * std::max(1.0, std::abs(c.roots[i]))));
				// Example: where the slope is 0.01, |p| <= 1e-6 already holds 1e-4 away from the
				// root. The 1e-3 limit keeps a very flat stretch from excusing any distance.
				const bool stopped =
					((std::abs(p.evaluate(found[i])) <= 1e-6) && (std::abs(found[i] - c.roots[i]) < 1e-3));
				EXPECT_TRUE(close || stopped) << name.str() << " root " << found[i] << ", numpy has " << c.roots[i];
			}

			++checkedInRange;
		}
	}

	// Makes sure that the branch above degree 4 really ran on a good share of the cases.
	EXPECT_GE(checkedInRange, 500u);
}
