// Float2: the twin of Vec2 in single precision: narrowing from Vec2 rounds to the nearest float (and overflows to
// infinity), every operation rounds to float, and the constants and anchors of Float2::.
#include "support.inc"

void test_construction_and_narrowing()
{
	Float2 f = { 1.5f, 2.5f };
	Test::AssertText(f, "(1.5, 2.5)");
	const Float2 n(Vec2(0.1, 1e300));
	Test::AssertEq(FloatBits(n.x), 0x3DCCCCCD);
	Test::AssertEq(n.y, InfValue());
	// The float is widened and written with five decimal places.
	Test::AssertText(Float2(0.1, 0).x, "0.1");
	Test::AssertText(Float2(0.1, 2.000001), "(0.1, 2)");
	const Float2 big(Point(Int32Max, 16777217));
	Test::AssertEq(big.x, 2147483648.0);
	Test::AssertEq(big.y, 16777216.0);
	Float2 c(f);
	c.x = -1;
	Test::AssertText(c, "(-1, 2.5)");
	Test::AssertText(Float2(-1.7f, 2.7f).asPoint(), "(-1, 2)");
	Test::AssertEq(Float2(1, 2).elem(2), 0.0);
	Test::AssertEq(Float2(1, 2).elem(1), 2.0);
}

void test_arithmetic_rounds_to_float()
{
	// 5 × float(1/3) in float, one ulp above 5/3.
	Test::AssertEq(FloatBits((Float2(5, 0) / 3).x), 0x3FD55556);
	Test::AssertEq(FloatBits((Float2(5, 0) / Float2(3, 1)).x), 0x3FD55555);
	Test::AssertEq(FloatBits((Float2(1, 0) / Float2(3, 1)).x), 0x3EAAAAAB);
	Test::AssertText(Float2(1, 2) + Float2(0.5f, 0.5f), "(1.5, 2.5)");
	Test::AssertText(Float2(1, 2) - Float2(0.5f, 0.5f), "(0.5, 1.5)");
	Test::AssertText(Float2(1, 2) * 1.5f, "(1.5, 3)");
	Test::AssertText(1.5f * Float2(1, 2), "(1.5, 3)");
	Test::AssertText(Float2(1, 2) * Float2(3, -1), "(3, -2)");
	Test::AssertText(-Float2(1, -2), "(-1, 2)");
	Float2 v(1, 2);
	v += Float2(1, 1);
	v -= Float2(0.5f, 0);
	v *= 2;
	v *= Float2(1, 0.5f);
	v /= 2;
	v /= Float2(0.5f, 1);
	Test::AssertText(v, "(3, 1.5)");
	// 16777216 + 1 is not a float.
	Test::AssertEq((Float2(16777216, 0) + Float2(1, 0)).x, 16777216.0);
}

void test_comparisons_lengths_and_angles()
{
	Test::Assert(Float2(-0.0f, 0) == Float2(0, 0));
	Test::Assert(!(Float2(NaNValue(), 0) == Float2(NaNValue(), 0)));
	Test::Assert(Float2(NaNValue(), 0).hasNaN());
	Test::Assert(Float2(-0.0f, 0).isZero());
	Test::Assert(Float2(1, 2).epsilonEquals(Float2(1.25f, 1.75f), 0.25f));
	Test::Assert(Float2(1, 1).hasSameDirection(Float2(1, 0)));
	Test::Assert(Float2(1, 1).hasOppositeDirection(Float2(-1, 0)));
	Test::AssertEq(Float2(3, -4).minComponent(), -4.0);
	Test::AssertEq(Float2(3, -4).maxComponent(), 3.0);
	Test::AssertEq(Float2(3, 4).length(), 5.0);
	Test::AssertEq(Float2(3, 4).lengthSq(), 25.0);
	Test::AssertEq(Float2(3, 4).invLength(), double(0.2f));
	Test::AssertEq(Float2(0, 0).invLength(), InfValue());
	Test::AssertEq(Float2(-3, 4).manhattanLength(), 7.0);
	Test::AssertEq(Float2(-3, 4).manhattanDistanceFrom(1, 1), 7.0);
	Test::AssertEq(Float2(-3, 4).manhattanDistanceFrom(Float2(-3, -4)), 8.0);
	Test::AssertEq(Float2(0, 0).distanceFrom(3, 4), 5.0);
	Test::AssertEq(Float2(0, 0).distanceFrom(Float2(3, 4)), 5.0);
	Test::AssertEq(Float2(1, 1).distanceFromSq(3, 4), 13.0);
	Test::AssertEq(Float2(1, 1).distanceFromSq(Float2(3, 4)), 13.0);
	Test::AssertEq(Float2(1, 2).dot(Float2(3, 4)), 11.0);
	Test::AssertEq(Float2(1, 2).cross(Float2(3, 4)), -2.0);
	Test::AssertText(Float2(6, 8).limitLength(5), "(3, 4)");
	Test::AssertText(Float2(3, 4).limitLength(5), "(3, 4)");
	Test::AssertText(Float2(3, 4).withLength(10), "(6, 8)");
	Test::AssertText(Float2(0, 0).withLength(10), "(0, 0)");
	Test::AssertText(Float2(0, -2).normalized(), "(0, -1)");
	Float2 tiny(1e-30f, 0);
	Test::AssertEq(FloatBits(tiny.normalized().x), FloatBits(tiny.x));
	Test::AssertText(tiny.normalize(), "(0, 0)");
	Test::AssertEq(Float2(1, 0).getAngle(), double(Math::HalfPiF));
	Test::AssertEq(Float2(0, -1).getAngle(Float2(1, 0)), double(Math::HalfPiF));
	Test::Assert(IsNaN(Float2(0, 0).getAngle()));
	Test::AssertText(Float2(0, -1).getPerpendicularCW(), "(1, 0)");
	Test::AssertText(Float2(0, -1).getPerpendicularCCW(), "(-1, 0)");
	Test::AssertText(Float2(2, 3).projection(Float2(0, 2)), "(0, 3)");
	Test::AssertText(Float2(2, 3).projection(Float2(0, 0)), "(0, 0)");
	Test::AssertText(Float2(1, 1).getPointByAngleAndDistance(0, 5), "(1, -4)");
	Test::AssertText(Float2(1, 2).getMidpoint(Float2(2, 5)), "(1.5, 3.5)");
	Test::AssertText(Float2(1, 2).lerp(Float2(3, 6), 0.25f), "(1.5, 3)");
	const Float2 turned = Float2(2, 1).rotatedAt(Float2(1, 1), Math::HalfPiF);
	Test::AssertNear(turned.x, 1, 1e-6);
	Test::AssertEq(turned.y, 2.0);
	Float2 r(0, -1);
	r.rotate(Math::HalfPiF);
	Test::AssertNear(r.x, 1, 1e-6);
	Test::AssertNear(r.y, 0, 1e-6);
	Test::Assert(Float2(0, -1).rotated(Math::HalfPiF) == r);
}

void test_setting_moving_hits_and_swizzles()
{
	Float2 v(3, 4);
	v.clear();
	Test::AssertText(v, "(0, 0)");
	Test::AssertText(Float2(1, 2).withX(7), "(7, 2)");
	Test::AssertText(Float2(1, 2).withY(7), "(1, 7)");
	Test::AssertText(v.set(5, 6), "(5, 6)");
	Test::AssertText(v.set(Float2(8, 9)), "(8, 9)");
	Test::AssertText(v.movedBy(1, -1), "(9, 8)");
	Test::AssertText(v.movedBy(Float2(1, 1)), "(9, 10)");
	Test::AssertText(v.moveBy(1, 1).moveBy(Float2(-9, -10)), "(0, 0)");
	Test::Assert(Float2(1, 2).intersects(Point(1, 2)));
	Test::Assert(Float2(1, 2).intersects(Vec2(1.5, 2.5)));
	Test::Assert(!Float2(1, 2).intersects(Vec2(1, 3)));
	const Float2 s(3, -4);
	const Array<Float2> swizzles = { s.xx(), s.xy(), s.yx(), s.yy(), s.x0(), s.y0() };
	const Array<String> texts = { "(3, 3)", "(3, -4)", "(-4, 3)", "(-4, -4)", "(3, 0)", "(-4, 0)" };
	for (uint i = 0; i < swizzles.size(); ++i)
	{
		Test::AssertText(swizzles[i], texts[i]);
	}
}

void test_hash_and_constants()
{
	Test::Assert(Float2(0, 0).hash() == 0xA8C7F832281A39C5);
	Test::Assert(Float2(-0.0f, 0).hash() != Float2(0, 0).hash());
	const Array<Float2> constants = { Float2::Zero(), Float2::One(), Float2::All(), Float2::All(-2.5f),
		Float2::UnitX(), Float2::UnitY(), Float2::Left(), Float2::Right(2), Float2::Up(), Float2::Up(3),
		Float2::Down(), Float2::Down(0.5f) };
	const Array<String> values = { "(0, 0)", "(1, 1)", "(1, 1)", "(-2.5, -2.5)", "(1, 0)", "(0, 1)", "(-1, 0)",
		"(2, 0)", "(0, -1)", "(0, -3)", "(0, 1)", "(0, 0.5)" };
	for (uint i = 0; i < constants.size(); ++i)
	{
		Test::AssertText(constants[i], values[i]);
	}
	const Array<Float2> anchors = { Float2::AnchorCenter(), Float2::AnchorTopLeft(), Float2::AnchorTopCenter(),
		Float2::AnchorTopRight(), Float2::AnchorRightCenter(), Float2::AnchorBottomRight(),
		Float2::AnchorBottomCenter(), Float2::AnchorBottomLeft(), Float2::AnchorLeftCenter() };
	const Array<String> fractions = { "(0.5, 0.5)", "(0, 0)", "(0.5, 0)", "(1, 0)", "(1, 0.5)", "(1, 1)",
		"(0.5, 1)", "(0, 1)", "(0, 0.5)" };
	for (uint i = 0; i < anchors.size(); ++i)
	{
		Test::AssertText(anchors[i], fractions[i]);
	}
}
