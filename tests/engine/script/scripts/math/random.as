// The random draws: results of empty and reversed ranges, and how many draws each form takes.
#include "support.inc"

void DrawNegativeMax() { Random(int(-5)); }
void DrawZeroUnsignedMax() { Random(uint(0)); }
void DrawEmptyClosedOpen() { RandomClosedOpen(int8(5), int8(5)); }
void DrawLowestClosedOpen() { RandomClosedOpen(int8(-128), int8(-128)); }
void DrawOpenWithoutRoom() { RandomOpen(5, 6); }
void DrawReversedDouble() { Random(2.0, 1.0); }
void DrawInfiniteSpan() { Random(0.0, InfValue()); }
void DrawNaNBound() { RandomClosed(NaNValue(), 1.0); }
void DrawClosedPoint() { RandomClosed(1.0, 1.0); }
void DrawBoolCertain() { RandomBool(1.0); }
void DrawBoolNever() { RandomBool(0.0); }
void DrawFullByte() { Random(uint8(0), uint8(255)); }
void DrawUnit() { Random(); }
void DrawFloatRange() { Random(float(0), float(1)); }
void DrawOpenFloatEqual() { RandomOpen(1.0, 1.0); }
void DrawReversedOpenClosed() { RandomOpenClosed(3.0, 1.0); }
void DrawColorF() { RandomColorF(); }
void DrawHSV() { RandomHSV(); }
void DrawColor() { RandomColor(); }
void DrawVec2() { RandomVec2(); }
void DrawVec2Box() { RandomVec2(1.0, 2.0); }
void DrawVec3() { RandomVec3(); }
void DrawVec3Box() { RandomVec3(1.0, 2.0, 3.0); }
void DrawVec4Box() { RandomVec4(1.0, 2.0, 3.0, 4.0); }
void DrawPointMax() { RandomPoint(-1, 5); }

void test_draw_counts()
{
	const Array<Action@> actions = { @DrawNegativeMax, @DrawZeroUnsignedMax, @DrawEmptyClosedOpen, @DrawLowestClosedOpen,
		@DrawOpenWithoutRoom, @DrawReversedDouble, @DrawInfiniteSpan, @DrawNaNBound, @DrawClosedPoint, @DrawBoolCertain,
		@DrawBoolNever, @DrawFullByte, @DrawUnit, @DrawFloatRange, @DrawOpenFloatEqual, @DrawReversedOpenClosed, @DrawColorF,
		@DrawHSV, @DrawColor, @DrawVec2, @DrawVec2Box, @DrawVec3, @DrawVec3Box, @DrawVec4Box, @DrawPointMax };
	const Array<int> draws = { 0, 1, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 2, 2, 3, 4, 1 };
	Test::AssertEq(actions.size(), draws.size());
	for (uint i = 0; i < actions.size(); ++i)
	{
		Test::Assert(DrawsOf(actions[i]) == draws[i], "draws of case " + Test::Format(i));
	}
}

void test_empty_and_reversed_ranges_give_the_minimum()
{
	Test::AssertEq(Random(int(-5)), 0);
	Test::AssertEq(Random(uint(0)), 0);
	Test::AssertEq(RandomClosedOpen(int8(5), int8(5)), 5);
	Test::AssertEq(RandomClosedOpen(int8(-128), int8(-128)), -128);
	Test::AssertEq(RandomOpen(5, 6), 5);
	Test::AssertEq(RandomClosed(1.0, 1.0), 1.0);
	Test::AssertEq(Random(2.0, 1.0), 2.0);
	Test::AssertEq(Random(0.0, InfValue()), 0.0);
	Test::AssertEq(Random(uint8(9), uint8(3)), 9);
	Test::AssertEq(RandomOpenClosed(int(7), int(7)), 7);
	Test::AssertEq(RandomOpenClosed(int(2147483647), int(2147483647)), 2147483647);
}

void test_ranges_hold_their_draws()
{
	for (uint i = 0; i < 200; ++i)
	{
		Test::AssertEq(RandomOpen(5, 7), 6);
		const int closed = RandomClosed(-2, 2);
		Test::Assert(closed >= -2 && closed <= 2);
		const double half = RandomClosedOpen(1.0, 2.0);
		Test::Assert(half >= 1.0 && half < 2.0);
		const double open = RandomOpen(0.0, 1.0);
		Test::Assert(open > 0.0 && open < 1.0);
		const float f = RandomOpenClosed(float(0), float(1));
		Test::Assert(f > 0 && f <= 1);
		const uint8 small = Random(uint8(3));
		Test::Assert(small <= 3);
		const int64 wide = RandomClosedOpen(int64(-9223372036854775807), int64(-9223372036854775806));
		Test::AssertEq(wide, -9223372036854775807);
	}
}

void test_full_byte_range_is_the_low_byte_of_one_draw()
{
	Reseed(11);
	const uint64 word = RandomUint64();
	Reseed(11);
	Test::AssertEq(Random(uint8(0), uint8(255)), word & 0xFF);
	Reseed(11);
	Test::AssertEq(Random(uint8(0), uint8(3)), word & 3);
	Reseed(11);
	Test::AssertEq(RandomInt8(), int(word & 0xFF) - 128);
	Reseed(11);
	Test::AssertEq(RandomUint16(), word & 0xFFFF);
}

void test_reseed_repeats_a_sequence()
{
	Reseed(42);
	const double a = Random();
	const int b = Random(0, 9);
	const bool c = RandomBool();
	const double d = RandomClosed(-1.0, 1.0);
	Reseed(42);
	Test::AssertEq(Random(), a);
	Test::AssertEq(Random(0, 9), b);
	Test::Assert(RandomBool() == c);
	Test::AssertEq(RandomClosed(-1.0, 1.0), d);
}

void test_bool_ends()
{
	for (uint i = 0; i < 100; ++i)
	{
		Test::Assert(RandomBool(1.0));
		Test::Assert(!RandomBool(0.0));
		Test::Assert(!RandomBool(-1.0));
	}
}
