// Densification: a distance not above 0 throws the geometry library's own exception, which the oracle's support
// object catches, so that this source needs no header of the library.
#include <cmath>
#include <limits>
#include <stdexcept>
#include <gtest/gtest.h>
#include "GeometryTestSupport.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "support/LibraryOracle.hpp"

using namespace vlk;
using namespace vlk::test;

TEST(LineStringSimplify, Densify)
{
	const LineString ten{ Vec2{ 0, 0 }, Vec2{ 10, 0 } };
	ExpectPoints(ten.densified(4), { { 0, 0 }, { 10.0 / 3, 0 }, { 20.0 / 3, 0 }, { 10, 0 } }, 1e-12);
	EXPECT_EQ(ten.densified(20), ten);

	// A closed line densifies its closing side and stays open.
	const LineString corner{ Vec2{ 0, 0 }, Vec2{ 4, 0 }, Vec2{ 4, 4 } };
	const LineString ring = corner.densified(3, CloseRing::Yes);
	ExpectPoints(ring, { { 0, 0 }, { 2, 0 }, { 4, 0 }, { 4, 2 }, { 4, 4 }, { 2, 2 } }, 1e-12);

	for (const double bad : { 0.0, -1.0, std::nan("") })
	{
		EXPECT_TRUE(ThrowsLibraryInvalidInput([&] { (void)ten.densified(bad); })) << bad;
	}

	// Too many points are refused before anything is allocated; a non-finite point gives the copy.
	EXPECT_THROW((void)ten.densified(1e-300), std::length_error);
	EXPECT_THROW((void)ten.densified(std::numeric_limits<double>::denorm_min()), std::length_error);
	const LineString far{ Vec2{ 0, 0 }, Vec2{ std::numeric_limits<double>::infinity(), 0 } };
	EXPECT_EQ(far.densified(1), far);
	EXPECT_EQ((LineString{ Vec2{ 3, 3 } }.densified(0)), (LineString{ Vec2{ 3, 3 } }));
}
