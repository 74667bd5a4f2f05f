/*
 * Pins integer and character widths at compile time, and int32 -1 converting to 0xFFFFFFFF.
 */
#include <gtest/gtest.h>
#include "engine/core/Types.hpp"

TEST(Types, Widths)
{
	static_assert(sizeof(vlk::int8) == 1 && sizeof(vlk::uint64) == 8 && sizeof(vlk::char32) == 4);
	EXPECT_EQ(static_cast<vlk::uint32>(static_cast<vlk::int32>(-1)), 0xFFFFFFFFu);
}
