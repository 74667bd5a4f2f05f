// Color: the byte rule, channel arguments that keep their low 8 bits, the grey queries, lerp beyond 0..1, packing.
#include "support.inc"

const double NaN = ParseDouble("nan");

void test_to_uint8_rule()
{
	const Array<double> values = { 0.5, 0.998, 1.0, 7.0, 0.0, -0.1, NaN, 0.25 };
	const Array<int> bytes = { 128, 254, 255, 255, 0, 0, 0, 64 };
	for (uint i = 0; i < values.size(); ++i)
	{
		Test::AssertEq(Color::ToUint8(values[i]), bytes[i]);
		Test::AssertEq(Color::ToUint8(float(values[i])), bytes[i]);
		Test::AssertText(Color(ColorF(values[i], values[i])), Test::Format(Color(uint8(bytes[i]), uint8(bytes[i]))));
	}
	Test::AssertText(ToColor(0.5), "(128, 128, 128, 255)");
	Test::AssertText(ToColor(2.0), "(255, 255, 255, 255)");
	Test::AssertText(ToColor(0.0f), "(0, 0, 0, 255)");
	Test::AssertText(Color::Zero(), "(0, 0, 0, 0)");
	Test::AssertText(Color(ColorF(1.5, -0.2, 0.5, 0.999)), "(255, 0, 128, 255)");
	Test::AssertText(Color(ColorF(0.5, 0.5, 0.5), 7), "(128, 128, 128, 7)");
}

void test_channel_arguments_keep_their_low_8_bits()
{
	Color c(1, 2, 3, 4);
	Test::AssertText(c.set(300), "(44, 44, 44, 255)");
	Test::AssertText(c, "(44, 44, 44, 255)");
	Test::AssertText(Color(10, 20, 30).withR(256 + 7), "(7, 20, 30, 255)");
	Test::AssertText(Color(10, 20, 30).withG(511), "(10, 255, 30, 255)");
	Test::AssertText(Color(10, 20, 30).withB(0x1234), "(10, 20, 52, 255)");
	Test::AssertText(Color(10, 20, 30).withA(256), "(10, 20, 30, 0)");
	Color d(0, 0, 0, 0);
	d.setR(300).setG(301).setB(302).setA(303);
	Test::AssertText(d, "(44, 45, 46, 47)");
	Test::AssertText(d.setRGB(257), "(1, 1, 1, 47)");
	Test::AssertText(d.setRGB(258, 259, 260), "(2, 3, 4, 47)");
	Test::AssertText(d.set(1, 2, 3), "(1, 2, 3, 255)");
	Test::AssertText(d.set(5, 6, 7, 264), "(5, 6, 7, 8)");
	Test::AssertText(d.set(Color(9, 8)), "(9, 9, 9, 8)");
	Test::AssertText(Alpha(300), "(255, 255, 255, 44)");
}

void test_constructors_and_assignments()
{
	Test::AssertText(Color(7), "(7, 7, 7, 255)");
	Test::AssertText(Color(7, 9), "(7, 7, 7, 9)");
	Test::AssertText(Color(Color(1, 2, 3, 4), 99), "(1, 2, 3, 99)");
	Test::AssertText(Color(String("#FF8000")), "(255, 128, 0, 255)");
	Test::AssertText(Color(String("#12345")), "(0, 0, 0, 255)");
	Test::AssertText(Color(HSV(120)), "(0, 255, 0, 255)");
	Test::AssertText(Color(HSV(240, 1, 1, 0.5), 3), "(0, 0, 255, 3)");
	Color c(1, 2, 3, 4);
	c = ColorF(1, 0.5, 0, 0.25);
	Test::AssertText(c, "(255, 128, 0, 64)");
	c = HSV(60, 1, 1, 2.0);
	Test::AssertText(c, "(255, 255, 0, 255)");
	c = Color(4, 3, 2, 1);
	Test::AssertText(c, "(4, 3, 2, 1)");
}

void test_grey_queries()
{
	// The weighted sum falls just below the level for 65 of the 256 greys and is truncated.
	Test::AssertEq(Color(128).grayscale0_255(), 127);
	Test::AssertEq(Color(255).grayscale0_255(), 255);
	Array<int> lower;
	for (int k = 0; k < 256; ++k)
	{
		if (int(Color(uint8(k)).grayscale0_255()) < k)
		{
			lower.push_back(k);
		}
	}
	Test::AssertEq(lower.size(), 65);
	const Array<int> first = { 1, 2, 4, 8, 11 };
	for (uint i = 0; i < first.size(); ++i)
	{
		Test::AssertEq(lower[i], first[i]);
	}
	Test::AssertBits(Color(255).grayscale(), 0x3FEFFFFFFFFFFFFF);
	Test::AssertEq(Color(255).grayscale(), 0.9999999999999999);
	Test::AssertEq(Color(0).grayscale(), 0.0);
	const Color c(10, 200, 30, 5);
	Test::AssertEq(c.minRGBComponent(), 10);
	Test::AssertEq(c.maxRGBComponent(), 200);
	Test::AssertEq(c.minComponent(), 5);
	Test::AssertEq(c.maxComponent(), 200);
}

void test_lerp_keeps_the_low_8_bits_of_the_truncated_value()
{
	const Array<double> ts = { 0.5, 0.0, 1.0, 2.0, -1.0, 1.5, NaN };
	const Array<String> from_black = { "(127, 127, 127, 255)", "(0, 0, 0, 255)", "(255, 255, 255, 255)",
		"(254, 254, 254, 255)", "(1, 1, 1, 255)", "(126, 126, 126, 255)", "(0, 0, 0, 0)" };
	for (uint i = 0; i < ts.size(); ++i)
	{
		Test::AssertText(Color(0).lerp(Color(255, 255, 255), ts[i]), from_black[i]);
	}
	Test::AssertText(Color(0, 0, 0, 0).lerp(Color(255, 255, 255, 255), 0.5), "(127, 127, 127, 127)");
	Test::AssertText(Color(10, 20, 30, 40).lerp(Color(20, 10, 30, 40), 1.5), "(25, 5, 30, 40)");
	Test::AssertText(Color(10, 20, 30, 40).lerp(Color(20, 10, 30, 40), 1e30), "(0, 0, 30, 40)");
}

void test_gamma_and_curves()
{
	const Color c(64, 128, 255, 77);
	Test::AssertText(c.gamma(1.0), "(64, 128, 255, 77)");
	Test::AssertText(c.gamma(0.0), "(0, 0, 0, 77)");
	Test::AssertText(c.gamma(-2.0), "(0, 0, 0, 77)");
	Test::AssertText(c.gamma(2.0), "(127, 180, 255, 77)");
	const ColorF linear = Color(128, 0, 255, 51).removeSRGBCurve();
	Test::AssertNear(linear.r, 0.2158605, 1e-7);
	Test::AssertEq(linear.g, 0.0);
	Test::AssertEq(linear.b, 1.0);
	Test::AssertEq(linear.a, 0.2);
	Test::AssertNear(Color(128, 0, 0).applySRGBCurve().r, 0.7366469, 1e-7);
}

void test_operators_and_text()
{
	Test::AssertText(~Color(10, 20, 30, 40), "(245, 235, 225, 40)");
	Test::Assert(Color(1, 2, 3, 4) == Color(1, 2, 3, 4));
	Test::Assert(Color(1, 2, 3, 4) != Color(1, 2, 3, 5));
	Test::AssertText(Color(255, 128, 0).toHex(), "FF8000");
	Test::AssertText(Color(255, 128, 0, 10).toHex(), "FF8000");
	Test::AssertText(Color(0, 0, 0).toHex(), "000000");
	Test::AssertText(Color(1, 2, 171).toHex(), "0102AB");
}

void test_packing()
{
	Test::AssertText(Color::FromRGBA(0x11223344), "(17, 34, 51, 68)");
	Test::AssertText(Color::FromABGR(0x11223344), "(68, 51, 34, 17)");
	const Array<uint> words = { 0x11223344, 0, 0xFFFFFFFF, 0x80000001 };
	for (uint i = 0; i < words.size(); ++i)
	{
		Test::AssertEq(Color::FromABGR(words[i]).asUint32(), words[i]);
	}
	Test::AssertEq(Color(1, 2, 3, 4).asUint32(), 0x04030201);
}

void test_hash_follows_the_bytes()
{
	Test::AssertEq(Color(1, 2, 3, 4).hash(), Color(Color(1, 2, 3, 9), 4).hash());
	Test::Assert(Color(1, 2, 3, 4).hash() != Color(4, 3, 2, 1).hash());
}
