// ColorF: arithmetic that carries the left alpha, field edits, conversions, swizzles and the byte hash.
#include "support.inc"

void test_arithmetic_keeps_the_left_alpha()
{
	const ColorF x(0.2, 0.4, 0.6, 0.5);
	const ColorF y(0.1, 0.1, 0.1, 0.9);
	ExpectColorF(x + y, 0.2 + 0.1, 0.4 + 0.1, 0.6 + 0.1, 0.5);
	ExpectColorF(x - y, 0.2 - 0.1, 0.4 - 0.1, 0.6 - 0.1, 0.5);
	ExpectColorF(x * y, 0.2 * 0.1, 0.4 * 0.1, 0.6 * 0.1, 0.5 * 0.9);
	const ColorF c(0.25, 0.5, 1.0, 0.5);
	ExpectColorF(2.0 * c, 0.5, 1.0, 2.0, 0.5);
	ExpectColorF(c * 2.0, 0.5, 1.0, 2.0, 0.5);
	ColorF z = x;
	z += y;
	ExpectColorF(z, 0.2 + 0.1, 0.4 + 0.1, 0.6 + 0.1, 0.5);
	z = x;
	z -= y;
	ExpectColorF(z, 0.2 - 0.1, 0.4 - 0.1, 0.6 - 0.1, 0.5);
	z = c;
	z *= 4.0;
	ExpectColorF(z, 1.0, 2.0, 4.0, 0.5);
	z = x;
	z *= y;
	ExpectColorF(z, 0.2 * 0.1, 0.4 * 0.1, 0.6 * 0.1, 0.5 * 0.9);
}

void test_elements_and_field_edits()
{
	const ColorF c(0.1, 0.2, 0.3, 0.4);
	const Array<double> expected = { 0.1, 0.2, 0.3, 0.4, 0.0, 0.0 };
	const Array<uint64> indices = { 0, 1, 2, 3, 4, 0xFFFFFFFFFFFFFFFF };
	for (uint i = 0; i < indices.size(); ++i)
	{
		Test::AssertEq(c.elem(indices[i]), expected[i]);
	}
	ExpectColorF(c.withR(9), 9, 0.2, 0.3, 0.4);
	ExpectColorF(c.withG(9), 0.1, 9, 0.3, 0.4);
	ExpectColorF(c.withB(9), 0.1, 0.2, 9, 0.4);
	ExpectColorF(c.withA(9), 0.1, 0.2, 0.3, 9);
	ColorF d = c;
	d.setR(1).setG(2).setB(3).setA(4);
	ExpectColorF(d, 1, 2, 3, 4);
	ExpectColorF(d.setRGB(5), 5, 5, 5, 4);
	ExpectColorF(d.setRGB(6, 7, 8), 6, 7, 8, 4);
	ExpectColorF(d.set(0.5), 0.5, 0.5, 0.5, 1);
	ExpectColorF(d.set(0.5, 0.25), 0.5, 0.5, 0.5, 0.25);
	ExpectColorF(d.set(1, 2, 3), 1, 2, 3, 1);
	ExpectColorF(d.set(c), 0.1, 0.2, 0.3, 0.4);
}

void test_constructors_and_assignments()
{
	// A Color's channels divide by 255, exactly as C++ divides them.
	const ColorF f = ColorF(Color(255, 128, 0, 255));
	ExpectColorF(f, 1.0, 128.0 / 255.0, 0.0, 1.0);
	Test::AssertText(f.toColor(), "(255, 128, 0, 255)");
	ExpectColorF(ColorF(Color(255, 0, 0, 128)), 1.0, 0.0, 0.0, 128.0 / 255.0);
	ExpectColorF(ColorF(Color(51, 0, 0), 0.25), 0.2, 0.0, 0.0, 0.25);
	ExpectColorF(ColorF(0.5), 0.5, 0.5, 0.5, 1.0);
	ExpectColorF(ColorF(0.5, 0.75), 0.5, 0.5, 0.5, 0.75);
	ExpectColorF(ColorF(ColorF(1, 2, 3, 4), 5), 1, 2, 3, 5);
	ExpectColorF(ColorF(ParseVec3("(1, 2, 3)")), 1, 2, 3, 1);
	ExpectColorF(ColorF(ParseVec3("(1, 2, 3)"), 0.5), 1, 2, 3, 0.5);
	ExpectColorF(ColorF(ParseVec4("(1, 2, 3, 4)")), 1, 2, 3, 4);
	ExpectColorF(ColorF(HSV(180)), 0, 1, 1, 1);
	ExpectColorF(ColorF(HSV(180), 0.5), 0, 1, 1, 0.5);
	ExpectColorF(ColorF(String("#FF000033")), 1, 0, 0, 0.2);
	ExpectColorF(ColorF(String("nonsense")), 0, 0, 0, 1);
	ColorF c(9, 9, 9, 9);
	c = Color(0, 51, 255, 0);
	ExpectColorF(c, 0.0, 0.2, 1.0, 0.0);
	c = HSV(120, 1, 0.5, 0.25);
	ExpectColorF(c, 0.0, 0.5, 0.0, 0.25);
	c = ColorF(4, 3, 2, 1);
	ExpectColorF(c, 4, 3, 2, 1);
}

void test_queries_and_conversions()
{
	const ColorF c(0.1, 0.2, 0.3, 0.4);
	Test::AssertEq(c.grayscale(), 0.2 * 0.587 + 0.1 * 0.299 + 0.3 * 0.114);
	Test::AssertEq(c.minRGBComponent(), 0.1);
	Test::AssertEq(c.maxRGBComponent(), 0.3);
	Test::AssertEq(c.minComponent(), 0.1);
	Test::AssertEq(c.maxComponent(), 0.4);
	ExpectColorF(ColorF(0, 0, 0, 0).lerp(ColorF(1, 2, 4, 8), 0.5), 0.5, 1, 2, 4);
	ExpectColorF(ColorF(0, 0, 0, 0).lerp(ColorF(1, 2, 4, 8), -1), -1, -2, -4, -8);
	ExpectColorF(ColorF(0.25, 1, 0, 1).gamma(2.0), 0.5, 1, 0, 1);
	ExpectColorF(ColorF(0.25, 1, 0, 0.3).gamma(0.0), 0, 0, 0, 0.3);
	Test::AssertText(ColorF(1.5, -0.2, 0.5, 0.999).toColor(), "(255, 0, 128, 255)");
	Test::AssertText(ColorF(ParseDouble("nan"), 0.5, 2, 1).toColor(), "(0, 128, 255, 255)");
	Test::Assert(ColorF(ParseDouble("nan")) != ColorF(ParseDouble("nan")));
	Test::Assert(ColorF(0.5, 0.25) == ColorF(0.5, 0.5, 0.5, 0.25));
}

void test_srgb_round_trip()
{
	const Array<double> values = { 0.5, 0.0, 1.0, 0.04045, 0.003, 0.75 };
	for (uint i = 0; i < values.size(); ++i)
	{
		const ColorF c = ColorF(values[i], 0.25).applySRGBCurve().removeSRGBCurve();
		ExpectColorFNear(c, values[i], values[i], values[i], 0.25, 1e-15);
	}
	Test::AssertNear(ColorF(0.5).removeSRGBCurve().r, 0.21404114, 1e-8);
}

void test_swizzles()
{
	const ColorF c(0.1, 0.2, 0.3, 0.4);
	Test::AssertText(c.rg(), "(0.1, 0.2)");
	Test::AssertText(c.gb(), "(0.2, 0.3)");
	Test::AssertText(c.ba(), "(0.3, 0.4)");
	Test::AssertText(c.rgb(), "(0.1, 0.2, 0.3)");
	Test::AssertText(c.gba(), "(0.2, 0.3, 0.4)");
	Test::AssertText(c.bgr(), "(0.3, 0.2, 0.1)");
	Test::AssertText(c.rgba(), "(0.1, 0.2, 0.3, 0.4)");
	Test::AssertText(c.toVec4(), "(0.1, 0.2, 0.3, 0.4)");
	Test::AssertText(c.rgb0(), "(0.1, 0.2, 0.3, 0)");
	Test::AssertText(c.rgb1(), "(0.1, 0.2, 0.3, 1)");
	Test::AssertText(c.argb(), "(0.4, 0.1, 0.2, 0.3)");
	Test::AssertText(c.abgr(), "(0.4, 0.3, 0.2, 0.1)");
	Test::AssertText(c.toFloat4(), "(0.1, 0.2, 0.3, 0.4)");
}

void test_constants()
{
	ExpectColorF(ColorF::Zero(), 0, 0, 0, 0);
	ExpectColorF(ColorF::One(), 1, 1, 1, 1);
	ExpectColorF(AlphaF(0.25), 1, 1, 1, 0.25);
	// The script compiler reads some literals one unit in the last place off ("0.75" is 0.75000000000000011), so
	// the expected alpha is computed, as the engine computes it.
	ExpectColorF(Transparency(0.25), 1, 1, 1, 1.0 - 0.25);
	Test::AssertBits(Transparency(0.25).a, 0x3FE8000000000000);
}

void test_hash_follows_the_bytes()
{
	// 0.0 and -0.0 compare equal but are different bytes.
	const ColorF plus(0, 0, 0, 1);
	const ColorF minus(ParseDouble("-0.0"), 0, 0, 1);
	Test::Assert(plus == minus);
	Test::Assert(plus.hash() != minus.hash());
	Test::AssertEq(plus.hash(), ColorF(0.0, 1.0).hash());
}
