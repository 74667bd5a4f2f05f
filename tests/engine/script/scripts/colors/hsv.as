// HSV: construction, the hue conversions (sector 0 for the hues that have none), arithmetic and elements.
#include "support.inc"

void test_hue_to_color()
{
	const Array<double> hues = { 0, 60, 120, 180, 240, 300, 360, -360, 30, 720.5 };
	const Array<String> colors = { "(255, 0, 0, 255)", "(255, 255, 0, 255)", "(0, 255, 0, 255)",
		"(0, 255, 255, 255)", "(0, 0, 255, 255)", "(255, 0, 255, 255)", "(255, 0, 0, 255)", "(255, 0, 0, 255)",
		"(255, 128, 0, 255)", "(255, 2, 0, 255)" };
	for (uint i = 0; i < hues.size(); ++i)
	{
		Test::AssertText(HueToColor(hues[i]), colors[i]);
		Test::AssertText(HueToColorF(hues[i]).toColor(), colors[i]);
	}
	ExpectColorF(HueToColorF(180), 0, 1, 1, 1);
	ExpectColorF(HueToColorF(30), 1, 0.5, 0, 1);
}

void test_hues_without_a_sector_give_sector_0()
{
	// -1e-18 / 360 lies so close to 0 that the position inside the circle rounds up to 1, i.e. sector 6.
	const Array<double> hues = { ParseDouble("nan"), ParseDouble("inf"), ParseDouble("-inf"), -1e-18, -1e-15 };
	for (uint i = 0; i < hues.size(); ++i)
	{
		const HSV hsv(hues[i], 0.5, 0.8, 1.0);
		ExpectColorF(hsv.toColorF(), 0.8, (1.0 - 0.5) * 0.8, (1.0 - 0.5) * 0.8, 1.0);
		Test::AssertText(hsv.toColor(), "(204, 102, 102, 255)");
		Test::AssertText(HueToColor(hues[i]), "(255, 0, 0, 255)");
	}
}

void test_from_rgb()
{
	ExpectHSV(HSV(ColorF(1, 0, 1, 0.5)), 300, 1, 1, 0.5);
	ExpectHSV(HSV(ColorF(0, 0.5, 0.5, 1)), 180, 1, 0.5, 1);
	ExpectHSV(HSV(ColorF(0.5, 0.5, 0.5, 1)), 0, 0, 0.5, 1);
	ExpectHSV(HSV(ColorF(0, 0, 0, 1)), 0, 0, 0, 1);
	const HSV yellow(Color(255, 255, 0, 128));
	Test::AssertNear(yellow.h, 60, 1e-12);
	Test::AssertNear(yellow.s, 1, 1e-12);
	Test::AssertEq(yellow.v, 1);
	Test::AssertEq(yellow.a, 128.0 / 255.0);
}

void test_to_color_alpha_and_out_of_range_channels()
{
	Test::AssertText(HSV(0, 1, 1, 1.7).toColor(), "(255, 0, 0, 255)");
	Test::AssertText(HSV(0, 1, 1, ParseDouble("nan")).toColor(), "(255, 0, 0, 0)");
	Test::AssertText(HSV(0, 1, 1).toColor(300), "(255, 0, 0, 44)");
	ExpectColorF(HSV(0, 1, 1, 0.25).toColorF(0.75), 1, 0, 0, 0.75);
	// Channels outside 0..255 keep the low 8 bits: 2·255 + 0.5 truncates to 510 (254), −1·255 + 0.5 to −254 (2).
	Test::AssertText(HSV(0, 1, 2).toColor(), "(254, 0, 0, 255)");
	Test::AssertText(HSV(0, 2, 1).toColor(), "(255, 2, 2, 255)");
	Test::AssertText(Color(HSV(0, 1, 2)), "(254, 0, 0, 255)");
	Color c(0);
	c = HSV(0, 1, 2, 0.5);
	Test::AssertText(c, "(254, 0, 0, 128)");
}

void test_arithmetic_and_edits()
{
	// The hue is not wrapped, s and v clamp; the sum converts as hue 10.
	const HSV sum = HSV(350, 0.5, 0.5) + HSV(20, 0.8, 0.8);
	ExpectHSV(sum, 370, 1, 1, 1);
	Test::AssertText(sum.toColor(), Test::Format(HSV(10, 1, 1).toColor()));
	ExpectHSV(HSV(10, 0.5, 0.5, 0.3) - HSV(20, 0.8, 0.1), -10, 0, 0.5 - 0.1, 0.3);
	ExpectHSV(HSV(350, 0, 0, 0).lerp(HSV(10, 1, 1, 1), 0.5), 180, 0.5, 0.5, 0.5);
	ExpectHSV(HSV(), 0, 0, 0, 1);
	ExpectHSV(HSV::Zero(), 0, 0, 0, 0);
	ExpectHSV(HSV(123.0), 123, 1, 1, 1);
	ExpectHSV(HSV(123.0, 0.5), 123, 1, 1, 0.5);
	ExpectHSV(HSV(HSV(1, 2, 3, 4), 5), 1, 2, 3, 5);
	const HSV x(1, 0.2, 0.3, 0.4);
	ExpectHSV(x.withH(9), 9, 0.2, 0.3, 0.4);
	ExpectHSV(x.withS(9), 1, 9, 0.3, 0.4);
	ExpectHSV(x.withV(9), 1, 0.2, 9, 0.4);
	ExpectHSV(x.withA(9), 1, 0.2, 0.3, 9);
	HSV y = x;
	y.setH(5).setS(6).setV(7).setA(8);
	ExpectHSV(y, 5, 6, 7, 8);
	ExpectHSV(y.setHSV(1, 2, 3), 1, 2, 3, 8);
	ExpectHSV(y.set(4, 5, 6), 4, 5, 6, 1);
	ExpectHSV(y.set(x), 1, 0.2, 0.3, 0.4);
	Test::Assert(HSV(1, 2, 3, 4) == HSV(1, 2, 3, 4));
	Test::Assert(HSV(1, 2, 3, 4) != HSV(1, 2, 3, 5));
	Test::AssertText(x.hsv(), "(1, 0.2, 0.3)");
	Test::AssertText(x.hsva(), "(1, 0.2, 0.3, 0.4)");
	Test::AssertNear(HSV(0, 0, 0.5).removeSRGBCurve().r, 0.21404114, 1e-8);
	Test::AssertNear(HSV(0, 0, 0.21404114).applySRGBCurve().g, 0.5, 1e-8);
}

void test_elements_by_index()
{
	const HSV hsv(300, 0.25, 0.5, 0.75);
	const Array<double> expected = { 300, 0.25, 0.5, 0.75, 0 };
	for (uint i = 0; i < expected.size(); ++i)
	{
		Test::AssertEq(hsv.elem(i), expected[i]);
	}
}

void test_hash_follows_the_bytes()
{
	Test::AssertEq(HSV(1, 2, 3, 4).hash(), HSV(HSV(1, 2, 3, 9), 4).hash());
	Test::Assert(HSV(0, 0, 0).hash() != HSV(ParseDouble("-0.0"), 0, 0).hash());
}
