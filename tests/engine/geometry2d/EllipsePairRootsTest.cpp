// Two-ellipse pairs whose crossing polynomial has near-double roots or roots at s = +-1, where closed forms with
// absolute thresholds lose crossings: centres almost or exactly level, and contacts at an ellipse's left or right end.
#include <cmath>
#include <random>
#include <string>
#include <gtest/gtest.h>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/IntersectAt.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "GeometryTestSupport.hpp"

using namespace vlk;
using namespace vlk::ShapeMath;

namespace
{
	using vlk::test::Pi;

	[[nodiscard]] double Offset(const Ellipse& e, const Vec2& p)
	{
		const double dx = (p.x - e.x), dy = (p.y - e.y);
		return ((((dx * dx) / (e.a * e.a)) + ((dy * dy) / (e.b * e.b))) - 1.0);
	}

	/// What sampling e2's implicit function along e1's outline says: the crossings (sign changes), and whether the
	/// outline lies inside e2. Not decided when the function comes within the margin of zero anywhere.
	struct Sampled
	{
		bool decided = false;
		size_t crossings = 0;
		bool inside = false;
	};

	[[nodiscard]] Sampled Sample(const Ellipse& e1, const Ellipse& e2)
	{
		constexpr int Steps = 100000;
		Sampled result;
		double previous = 0.0;

		for (int i = 0; i <= Steps; ++i)
		{
			const double t = ((2.0 * Pi * i) / Steps);
			const double v = Offset(e2, Vec2{ (e1.x + (e1.a * std::cos(t))), (e1.y + (e1.b * std::sin(t))) });

			if (std::abs(v) < 1e-6)
			{
				return result;
			}

			if ((0 < i) && ((v < 0.0) != (previous < 0.0)))
			{
				++result.crossings;
			}

			previous = v;
			result.inside = (v < 0.0);
		}

		result.decided = true;
		return result;
	}

	[[nodiscard]] std::string Describe(const Ellipse& e1, const Ellipse& e2)
	{
		char text[256];
		std::snprintf(text, sizeof(text), "(%.17g, %.17g, %.17g, %.17g) / (%.17g, %.17g, %.17g, %.17g)", e1.x, e1.y,
			e1.a, e1.b, e2.x, e2.y, e2.a, e2.b);
		return text;
	}
}

// Centres level to within 1e-14 .. 1e-2 (a tenth exactly level): the crossings above and below come in pairs at
// almost the same s. Every pair function that decides on the ellipse polynomial must agree with the sampled outline.
TEST(EllipsePairRoots, NearlyLevelCentresAgreeWithTheSampledOutline)
{
	std::mt19937_64 rng{ 20261217 };
	const auto uniform = [&](const double lo, const double hi) {
		return std::uniform_real_distribution<double>{ lo, hi }(rng);
	};
	size_t decided = 0, crossing = 0;

	for (int round = 0; round < 400; ++round)
	{
		Ellipse e1{ uniform(-60, 60), uniform(-60, 60), uniform(3, 40), uniform(3, 40) };
		const bool circle = ((round % 3) == 0);

		if (circle)
		{
			e1.b = e1.a;
		}

		const double level = (((round % 10) == 0) ? 0.0 : (std::pow(10.0, uniform(-14, -2)) * ((round % 2) ? 1 : -1)));
		const Ellipse e2{ uniform(-60, 60), (e1.y + level), uniform(3, 40), uniform(3, 40) };
		const Sampled one = Sample(e1, e2);
		const Sampled two = Sample(e2, e1);

		if ((not one.decided) || (not two.decided))
		{
			continue;
		}

		++decided;
		const std::string pair = Describe(e1, e2);
		const auto points = IntersectAt_Ellipse_Ellipse(e1, e2);
		ASSERT_EQ(((points && (not points->isEmpty())) ? points->size() : 0u), one.crossings) << pair;

		for (const Vec2& p : points.value_or(Array<Vec2>{}))
		{
			EXPECT_NEAR(Offset(e1, p), 0.0, 1e-8) << pair;
			EXPECT_NEAR(Offset(e2, p), 0.0, 1e-8) << pair;
		}

		const bool crosses = (0 < one.crossings);
		crossing += crosses;
		const bool meet = (crosses || one.inside || two.inside);
		EXPECT_EQ(points.has_value(), meet) << pair;
		EXPECT_EQ(Intersects_Ellipse_Ellipse(e1, e2), meet) << pair;
		EXPECT_EQ(Intersects_Ellipse_Ellipse(e2, e1), meet) << pair;
		EXPECT_EQ(Contains_Ellipse_Ellipse(e2, e1), ((not crosses) && one.inside)) << pair;
		EXPECT_EQ(Contains_Ellipse_Ellipse(e1, e2), ((not crosses) && two.inside)) << pair;

		if (circle)
		{
			const Circle c{ e1.center, e1.a };
			EXPECT_EQ(Intersects_Circle_Ellipse(c, e2), meet) << pair;
			EXPECT_EQ(Intersects_Ellipse_Circle(e2, c), meet) << pair;
			EXPECT_EQ(Contains_Circle_Ellipse(c, e2), ((not crosses) && two.inside)) << pair;
			EXPECT_EQ(Contains_Ellipse_Circle(e2, c), ((not crosses) && one.inside)) << pair;
		}
	}

	EXPECT_GE(decided, 300u);
	EXPECT_GE(crossing, 100u);
}

// Exact contacts at e1's left or right end, in coordinates that are multiples of 1/64 so that the contact is exact:
// outside (e2 beyond the end) and inside (e2 within e1, sharing the end point; a2 <= a1 and b2^2 / b1^2 < a2 / a1
// keep it inside).
TEST(EllipsePairRoots, ContactsAtTheLeftAndRightEndsAreFound)
{
	std::mt19937_64 rng{ 20261218 };
	const auto dyadic = [&](const double lo, const double hi) {
		return (std::floor(std::uniform_real_distribution<double>{ lo, hi }(rng) * 64.0) / 64.0);
	};

	for (int round = 0; round < 400; ++round)
	{
		const Ellipse e1{ dyadic(-60, 60), dyadic(-60, 60), dyadic(3, 40), dyadic(3, 40) };
		const double side = ((round % 2) ? 1.0 : -1.0);
		const Vec2 contact{ (e1.x + (side * e1.a)), e1.y };
		const bool outside = ((round % 4) < 2);
		Ellipse e2;

		if (outside)
		{
			const double a2 = dyadic(3, 40);
			e2 = Ellipse{ (contact.x + (side * a2)), e1.y, a2, (((round % 8) < 4) ? a2 : dyadic(3, 40)) };
		}
		else
		{
			const double a2 = dyadic(1, e1.a);
			const double b2 = dyadic(0.05, (e1.b * std::sqrt(a2 / e1.a) * 0.95));
			e2 = Ellipse{ (contact.x - (side * a2)), e1.y, a2, std::max(b2, (1.0 / 64.0)) };
		}

		const std::string pair = Describe(e1, e2);

		for (const auto& [first, second] : { std::pair{ e1, e2 }, std::pair{ e2, e1 } })
		{
			const auto points = IntersectAt_Ellipse_Ellipse(first, second);
			ASSERT_TRUE(points.has_value()) << pair;
			double nearest = 1e300;

			for (const Vec2& p : *points)
			{
				nearest = std::min(nearest, p.distanceFrom(contact));
				EXPECT_NEAR(Offset(first, p), 0.0, 1e-8) << pair;
				EXPECT_NEAR(Offset(second, p), 0.0, 1e-8) << pair;
			}

			// A tangent contact is fixed only to about the square root of the 1e-8 acceptance.
			EXPECT_LT(nearest, (1e-4 * (e1.a + e1.b + e2.a + e2.b))) << pair;
			EXPECT_TRUE(Intersects_Ellipse_Ellipse(first, second)) << pair;
			EXPECT_FALSE(Contains_Ellipse_Ellipse(first, second)) << pair << ": the outlines touch";

			if (second.a == second.b)
			{
				EXPECT_TRUE(Intersects_Circle_Ellipse(Circle{ second.center, second.a }, first)) << pair;
				EXPECT_FALSE(Contains_Ellipse_Circle(first, Circle{ second.center, second.a })) << pair;
			}
		}
	}
}
