/*
 * Fixes which result the ring validator gives for each kind of fault, and that the Polygon
 * constructor accepts a ring set exactly when that result is Valid. Separate tests cover the
 * duplicate and winding helpers, coordinates large enough to overflow, and what SkipValidation
 * lets through. The last test shows a limit that holds even when validation is skipped: the points
 * of all rings together must fit 16-bit indices.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonValidation.hpp"
#include "GeometryTestSupport.hpp"

using namespace vlk;

namespace
{
	using Ring = Array<Vec2>;

	using vlk::test::NaN;

	/// Clockwise on screen.
	const Ring ValidationSquare = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };

	struct ValidationCase
	{
		std::string name;

		Ring outer;

		Array<Ring> holes;

		// A single result, so a row with several faults also fixes which one is reported.
		PolygonValidationResult expected;
	};

	PolygonValidationResult Validate(const Ring& outer, const Array<Ring>& holes)
	{
		return detail::ValidatePolygonRings(outer.data(), outer.size(), holes);
	}
}

TEST(PolygonValidation, OneRowPerOutcome)
{
	using R = PolygonValidationResult;
	// Moving the last bow tie point from x = 10 to x = 4 raises the signed area from 0 to 30,
	// which passes the orientation test and lets the crossing be reported. The collinear row has
	// area 0 as well, yet counts as a spike. The diamond touches the middle of each side and so
	// cuts the interior into four separate corners.
	const std::vector<ValidationCase> cases = {
		{ "square", ValidationSquare, {}, R::Valid },
		{ "square with hole", ValidationSquare, { { { 2, 2 }, { 2, 8 }, { 8, 8 }, { 8, 2 } } }, R::Valid },
		{ "counter-clockwise", { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } }, {}, R::WrongOrientation },
		// The symmetric bow tie has signed area 0, so the orientation test fires first.
		{ "symmetric bow tie", { { 0, 0 }, { 10, 0 }, { 0, 10 }, { 10, 10 } }, {}, R::WrongOrientation },
		{ "asymmetric bow tie", { { 0, 0 }, { 10, 0 }, { 0, 10 }, { 4, 10 } }, {}, R::SelfIntersections },
		{ "closing point repeated", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, 0 } }, {}, R::DuplicatePoints },
		{ "spike", { { 0, 0 }, { 10, 0 }, { 20, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, {}, R::Spikes },
		{ "three collinear points", { { 0, 0 }, { 5, 0 }, { 10, 0 } }, {}, R::Spikes },
		{ "NaN", { { 0, 0 }, { 10, 0 }, { 10, NaN }, { 0, 10 } }, {}, R::InvalidCoordinate },
		{ "infinity", { { 0, 0 }, { std::numeric_limits<double>::infinity(), 0 }, { 10, 10 }, { 0, 10 } }, {},
			R::InvalidCoordinate },
		{ "two-point hole", ValidationSquare, { { { 2, 2 }, { 8, 8 } } }, R::FewPoints },
		{ "hole outside", ValidationSquare, { { { 20, 2 }, { 20, 8 }, { 28, 8 }, { 28, 2 } } }, R::InteriorRingsOutside },
		{ "nested holes", ValidationSquare,
			{ { { 1, 1 }, { 1, 9 }, { 9, 9 }, { 9, 1 } }, { { 3, 3 }, { 3, 7 }, { 7, 7 }, { 7, 3 } } },
			R::NestedInteriorRings },
		{ "diamond hole touching every side", ValidationSquare, { { { 5, 0 }, { 0, 5 }, { 5, 10 }, { 10, 5 } } },
			R::DisconnectedInterior },
		{ "hole crossing the outline", ValidationSquare, { { { 5, 2 }, { 5, 8 }, { 15, 8 }, { 15, 2 } } }, R::SelfIntersections },
		{ "hole with a repeated point", ValidationSquare, { { { 2, 2 }, { 2, 8 }, { 8, 8 }, { 8, 2 }, { 2, 2 } } },
			R::DuplicatePoints },
	};

	for (const ValidationCase& c : cases)
	{
		EXPECT_EQ(Validate(c.outer, c.holes), c.expected) << c.name;
		// The constructor keeps exactly the valid ones.
		EXPECT_EQ(static_cast<bool>(Polygon(c.outer, c.holes)), (c.expected == R::Valid)) << c.name;
	}

	// The codes keep the library's order.
	EXPECT_EQ(static_cast<int>(R::InvalidCoordinate), 13);
	// Fixed by number, so an enumerator inserted ahead of these two would show up here.
	EXPECT_EQ(static_cast<int>(R::OtherFailure), 14);
}

TEST(PolygonValidation, HugeCoordinatesAreRefusedWithoutThrowing)
{
	// The library's rescaling overflows on these; the answer is a refusal, not an exception.
	const Ring huge = { { 0, 0 }, { 1e300, 0 }, { 1e300, 1e300 }, { 0, 10 } };
	// Multiplying two coordinates of 1e300 exceeds the range of double. The test asks for a
	// refusal without tying it to one code.
	EXPECT_NE(Validate(huge, {}), PolygonValidationResult::Valid);
	EXPECT_FALSE(Polygon(huge, { { { 1, 1 }, { 1, 2 }, { 2, 1 } } }));
}

TEST(PolygonValidation, DuplicatePointsFollowEquality)
{
	// 0.0 and -0.0 compare equal although their bits differ, so these points count as duplicates;
	// a bytewise comparison would miss them.
	const Ring zeros = { { 0.0, 1 }, { 5, 5 }, { -0.0, 1 } };
	EXPECT_TRUE(detail::HasDuplicatePoints(zeros.data(), zeros.size()));

	// NaN is unequal even to itself, so the repeated point isn't a duplicate here. Such rings are
	// refused as InvalidCoordinate instead.
	const Ring nans = { { NaN, 1 }, { 5, 5 }, { NaN, 1 } };
	EXPECT_FALSE(detail::HasDuplicatePoints(nans.data(), nans.size()));
	EXPECT_FALSE(detail::HasDuplicatePoints(ValidationSquare.data(), ValidationSquare.size()));
	// A null pointer is allowed as long as the count is 0.
	EXPECT_FALSE(detail::HasDuplicatePoints(nullptr, 0));
}

TEST(PolygonValidation, ClockwiseOnScreen)
{
	EXPECT_TRUE(detail::IsClockwise(ValidationSquare.data(), ValidationSquare.size()));
	const Ring reversed(ValidationSquare.rbegin(), ValidationSquare.rend());
	EXPECT_FALSE(detail::IsClockwise(reversed.data(), reversed.size()));
	// Two points enclose no area, so the answer is false whatever their order.
	EXPECT_FALSE(detail::IsClockwise(ValidationSquare.data(), 2));
}

TEST(PolygonValidation, SkippingAcceptsWhatTheCheckRefuses)
{
	const Ring closed = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, 0 } };
	EXPECT_FALSE(Polygon(closed));
	const Polygon kept(closed, {}, SkipValidation::Yes);
	ASSERT_TRUE(kept);
	// The repeated closing point stays in the ring: skipping validation doesn't tidy the input.
	EXPECT_EQ(kept.outer().size(), 5u);

	// A short hole refuses the polygon when checked and is dropped when not.
	const Array<Ring> shortHole = { { { 2, 2 }, { 8, 8 } } };
	EXPECT_FALSE(Polygon(ValidationSquare, shortHole));
	const Polygon dropped(ValidationSquare, shortHole, SkipValidation::Yes);
	ASSERT_TRUE(dropped);
	EXPECT_EQ(dropped.num_holes(), 0u);
	// 4 - 2 = 2, the count for the plain square, so the dropped hole leaves no trace in the
	// triangles.
	EXPECT_EQ(dropped.num_triangles(), 2u);

	for (size_t n = 0; n < 3; ++n)
	{
		// The minimum of three points holds even without validation. Passing a pointer and a count
		// lets the same array serve for each n.
		EXPECT_FALSE(Polygon(ValidationSquare.data(), n, {}, SkipValidation::Yes)) << n;
	}
}

TEST(PolygonValidation, MoreThanSixteenBitIndicesIsRefused)
{
	// A 65,532-point ring with a 5-point hole: one point too many for 16-bit indices.
	const size_t n = 65532;
	Ring outer(n);

	for (size_t i = 0; i < n; ++i)
	{
		const double t = ((6.283185307179586 * static_cast<double>(i)) / static_cast<double>(n));
		outer[i] = { (1000.0 * std::sin(t)), (-1000.0 * std::cos(t)) };
	}

	const Ring hole = { { -10, -10 }, { -10, 10 }, { 0, 12 }, { 10, 10 }, { 10, -10 } };
	// 65,532 + 5 = 65,537 points would need index 65,536, one above the 16-bit maximum of 65,535.
	// Validation is off, so the refusal comes from the size limit.
	EXPECT_FALSE(Polygon(outer, { hole }, SkipValidation::Yes));

	// One point fewer gives exactly 65,536 points with a highest index of 65,535, the largest
	// polygon that fits.
	const Ring smallHole(hole.begin(), (hole.begin() + 4));
	const Polygon fits(outer, { smallHole }, SkipValidation::Yes);
	ASSERT_TRUE(fits);
	EXPECT_EQ(fits.vertices().size(), 65536u);
}
