// Subnormal numbers stay subnormal in a running engine (its sound started, with SoundTouch): literals, products
// below the normal range and parsed texts keep their IEEE bits instead of reading 0.
#include "support.inc"

void test_the_smallest_subnormal_literal_has_its_one_bit()
{
	Test::AssertBits(5e-324, 0x0000000000000001);
	Test::AssertEq(FloatBits(1.4e-45f), 0x00000001);
}

void test_a_product_below_the_normal_range_is_subnormal()
{
	double tiny = 1e-300;
	Test::AssertBits(tiny * 1e-20, 0x00000000000007E8);
	float small = 1e-30f;
	Test::AssertEq(FloatBits(small * 1e-10f), FloatBits(1e-40f));
	Test::Assert(small * 1e-10f != 0.0f, "1e-30f * 1e-10f is zero");
}

void test_a_parsed_subnormal_survives_arithmetic()
{
	Test::AssertBits(ParseDouble("1e-320") * 1.0, 0x00000000000007E8);
	Test::AssertBits(ParseDouble("4.9406564584124654e-324") * 3.0, 0x0000000000000003);
	Test::AssertBits(ParseDouble("2.2250738585072014e-308") / 4.0, 0x0004000000000000);
}
