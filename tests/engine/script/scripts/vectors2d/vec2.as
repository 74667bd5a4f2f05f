// Vec2: construction and conversions, arithmetic (scalar division multiplies by the reciprocal), comparisons,
// lengths and their guards, rotation and angles, swizzles, the hash, and the constants and anchors of Vec2::.
#include "support.inc"

void test_construction_and_conversions()
{
	Vec2 v = { 1.5, 2.5 };
	Test::AssertEq(v.x, 1.5);
	Test::AssertEq(v.y, 2.5);
	Vec2 c(v);
	c.y = -1;
	Test::AssertText(c, "(1.5, -1)");
	Test::AssertText(v, "(1.5, 2.5)");
	const Vec2 p(Point(Int32Max, Int32Min));
	Test::AssertEq(p.x, 2147483647.0);
	Test::AssertEq(p.y, -2147483648.0);
	// Widening a float is exact.
	Test::AssertBits(Vec2(Float2(0.1, 0)).x, 0x3FB99999A0000000);
	Test::AssertText(Vec2(-1.7, 2.7).asPoint(), "(-1, 2)");
	const Array<double> elements = { 1.5, 2.5, 0, 0 };
	const Array<uint64> indices = { 0, 1, 2, 99 };
	for (uint i = 0; i < indices.size(); ++i)
	{
		Test::AssertEq(v.elem(indices[i]), elements[i]);
	}
}

void test_arithmetic()
{
	// 3 × (1/10), not 3 / 10.
	Test::AssertBits((Vec2(3, 0) / 10).x, 0x3FD3333333333334);
	Test::AssertBits((Vec2(3, 0) / Vec2(10, 1)).x, 0x3FD3333333333333);
	Vec2 d(3, 0);
	d /= 10;
	Test::AssertBits(d.x, 0x3FD3333333333334);
	d = Vec2(3, 0);
	d /= Vec2(10, 1);
	Test::AssertBits(d.x, 0x3FD3333333333333);
	Test::AssertBits((-Vec2(0, 1)).x, 0x8000000000000000);
	Test::AssertText(Vec2(1, 2) + Vec2(0.5, 0.5), "(1.5, 2.5)");
	Test::AssertText(Vec2(1, 2) - Vec2(0.5, 0.5), "(0.5, 1.5)");
	Test::AssertText(Vec2(1, 2) * 1.5, "(1.5, 3)");
	Test::AssertText(1.5 * Vec2(1, 2), "(1.5, 3)");
	Test::AssertText(Vec2(1, 2) * Vec2(3, -1), "(3, -2)");
	Vec2 v(1, 2);
	v += Vec2(1, 1);
	v -= Vec2(0.5, 0);
	v *= 2;
	v *= Vec2(1, 0.5);
	Test::AssertText(v, "(3, 3)");
	Test::AssertText(Vec2(1, 0) / 0, "(inf, nan)");
}

void test_comparisons_and_tests()
{
	const Vec2 nan(NaNValue(), 0);
	Test::Assert(!(nan == nan));
	Test::Assert(Vec2(-0.0, 0) == Vec2(0, 0));
	Test::Assert(Vec2(1, 2).epsilonEquals(Vec2(1.25, 1.75), 0.25));
	Test::Assert(!Vec2(1, 2).epsilonEquals(Vec2(1.5, 2), 0.25));
	Test::Assert(Vec2(1, 1).hasSameDirection(Vec2(1, 0)));
	Test::Assert(Vec2(1, 1).hasOppositeDirection(Vec2(-1, 0)));
	const Array<Vec2> neither = { Vec2(0, 1), Vec2(0, 0) };
	for (uint i = 0; i < neither.size(); ++i)
	{
		Test::Assert(!Vec2(1, 0).hasSameDirection(neither[i]));
		Test::Assert(!Vec2(1, 0).hasOppositeDirection(neither[i]));
	}
	Test::Assert(Vec2(-0.0, 0).isZero());
	Test::Assert(nan.hasNaN());
	Test::Assert(!nan.isZero());
	Test::Assert(!Vec2(1, InfValue()).hasNaN());
	Test::AssertEq(Vec2(3, -4).minComponent(), -4.0);
	Test::AssertEq(Vec2(3, -4).maxComponent(), 3.0);
}

void test_setting_moving_and_metrics()
{
	Vec2 v(3, 4);
	v.clear();
	Test::AssertText(v, "(0, 0)");
	Test::AssertText(Vec2(1, 2).withX(7), "(7, 2)");
	Test::AssertText(Vec2(1, 2).withY(7), "(1, 7)");
	Test::AssertText(v.set(5, 6), "(5, 6)");
	Test::AssertText(v.set(Vec2(8, 9)), "(8, 9)");
	Test::AssertText(v.movedBy(1, -1), "(9, 8)");
	Test::AssertText(v.movedBy(Vec2(1, 1)), "(9, 10)");
	Test::AssertText(v.moveBy(1, 1).moveBy(Vec2(-9, -10)), "(0, 0)");
	Test::AssertEq(Vec2(1, 2).dot(Vec2(3, 4)), 11.0);
	Test::AssertEq(Vec2(1, 2).cross(Vec2(3, 4)), -2.0);
	Test::AssertEq(Vec2(3, 4).length(), 5.0);
	Test::AssertEq(Vec2(3, 4).lengthSq(), 25.0);
	Test::AssertEq(Vec2(3, 4).invLength(), 0.2);
	Test::AssertEq(Vec2(0, 0).invLength(), InfValue());
	Test::AssertEq(Vec2(-3, 4).manhattanLength(), 7.0);
	Test::AssertEq(Vec2(-3, 4).manhattanDistanceFrom(1, 1), 7.0);
	Test::AssertEq(Vec2(-3, 4).manhattanDistanceFrom(Vec2(-3, -4)), 8.0);
	Test::AssertEq(Vec2(0, 0).distanceFrom(3, 4), 5.0);
	Test::AssertEq(Vec2(0, 0).distanceFrom(Vec2(-3, 4)), 5.0);
	Test::AssertEq(Vec2(1, 1).distanceFromSq(3, 4), 13.0);
	Test::AssertEq(Vec2(1, 1).distanceFromSq(Vec2(3, 4.5)), 16.25);
}

void test_length_changes()
{
	Test::AssertText(Vec2(3, 4).withLength(10), "(6, 8)");
	Test::AssertText(Vec2(0, 0).withLength(10), "(0, 0)");
	Vec2 v(0, 0);
	Test::AssertText(v.setLength(10), "(0, 0)");
	v = Vec2(0, 2);
	Test::AssertText(v.setLength(3), "(0, 3)");
	// Only a longer vector is shortened.
	Test::AssertText(Vec2(3, 4).limitLength(5), "(3, 4)");
	Test::AssertText(Vec2(6, 8).limitLength(5), "(3, 4)");
	v = Vec2(6, 8);
	Test::AssertText(v.limitLengthSelf(5), "(3, 4)");
	Test::AssertText(Vec2(0, -2).normalized(), "(0, -1)");
	Test::AssertText(Vec2(0, 0).normalized(), "(0, 0)");
	// A squared length of 0 (also by underflow): normalized keeps the vector, normalize sets (0, 0).
	const Array<Vec2> tiny = { Vec2(1e-200, 0), Vec2(-0.0, 0) };
	for (uint i = 0; i < tiny.size(); ++i)
	{
		Test::AssertBits(tiny[i].normalized().x, AsUint64(tiny[i].x));
		Vec2 n = tiny[i];
		n.normalize();
		Test::AssertBits(n.x, 0);
		Test::AssertBits(n.y, 0);
	}
	v = Vec2(3, 4);
	Test::AssertText(v.normalize(), "(0.6, 0.8)");
}

void test_rotation_and_angles()
{
	const Vec2 turned = Vec2(0, -1).rotated(Math::HalfPi);
	Test::AssertNear(turned.x, 1, 1e-15);
	Test::AssertNear(turned.y, 0, 1e-15);
	Vec2 v(0, -1);
	v.rotate(Math::Pi);
	Test::AssertNear(v.x, 0, 1e-15);
	Test::AssertNear(v.y, 1, 1e-15);
	const Vec2 about = Vec2(2, 1).rotatedAt(Vec2(1, 1), Math::HalfPi);
	Test::AssertNear(about.x, 1, 1e-15);
	Test::AssertEq(about.y, 2.0);
	v = Vec2(2, 1);
	Test::Assert(v.rotateAt(Vec2(1, 1), Math::HalfPi) == about);
	const Array<Vec2> directions = { Vec2(0, -1), Vec2(1, 0), Vec2(0, 1), Vec2(-1, 0) };
	const Array<double> angles = { 0.0, Math::HalfPi, Math::Pi, -Math::HalfPi };
	for (uint i = 0; i < directions.size(); ++i)
	{
		Test::AssertEq(directions[i].getAngle(), angles[i]);
		Test::AssertEq(Vec2(0, -1).getAngle(directions[i]), angles[i]);
	}
	Test::Assert(IsNaN(Vec2(0, 0).getAngle()));
	Test::Assert(IsNaN(Vec2(1, 0).getAngle(Vec2(0, 0))));
	Test::AssertText(Vec2(0, -1).getPerpendicularCW(), "(1, 0)");
	Test::AssertText(Vec2(0, -1).getPerpendicularCCW(), "(-1, 0)");
	Test::AssertBits(Vec2(1, 0).getPerpendicularCW().x, 0x8000000000000000);
	Test::AssertText(Vec2(1, 2).getMidpoint(Vec2(2, 5)), "(1.5, 3.5)");
	Test::AssertText(Vec2(2, 3).projection(Vec2(1, 0)), "(2, 0)");
	Test::AssertText(Vec2(2, 3).projection(Vec2(0, 2)), "(0, 3)");
	Test::AssertText(Vec2(2, 3).projection(Vec2(0, 0)), "(0, 0)");
	Test::AssertText(Vec2(1, 1).getPointByAngleAndDistance(0, 5), "(1, -4)");
	Test::AssertText(Vec2(1, 2).lerp(Vec2(3, 6), 0.25), "(1.5, 3)");
	Test::AssertText(Vec2(1, 2).lerp(Vec2(3, 6), 2), "(5, 10)");
}

void test_vector_hits()
{
	Test::Assert(Vec2(1, 2).intersects(Point(1, 2)));
	Test::Assert(!Vec2(1, 2).intersects(Point(2, 2)));
	Test::Assert(Vec2(1, 2).intersects(Vec2(1.5, 2.5)));
	Test::Assert(!Vec2(1, 2).intersects(Vec2(1, 3)));
}

void test_swizzles_hash_and_constants()
{
	const Vec2 v(3, -4);
	const Array<Vec2> swizzles = { v.xx(), v.xy(), v.yx(), v.yy(), v.x0(), v.y0() };
	const Array<String> texts = { "(3, 3)", "(3, -4)", "(-4, 3)", "(-4, -4)", "(3, 0)", "(-4, 0)" };
	for (uint i = 0; i < swizzles.size(); ++i)
	{
		Test::AssertText(swizzles[i], texts[i]);
	}
	// Equal values, different bytes, different hashes.
	Test::Assert(Vec2(0, 0).hash() == 0x88201FB960FF6465);
	Test::Assert(Vec2(-0.0, 0).hash() == 0xD2F570EF13845AE5);
	const Array<Vec2> constants = { Vec2::Zero(), Vec2::One(), Vec2::All(), Vec2::All(-2.5), Vec2::UnitX(),
		Vec2::UnitY(), Vec2::Left(), Vec2::Right(2), Vec2::Up(), Vec2::Up(3), Vec2::Down(), Vec2::Down(0.5) };
	const Array<String> values = { "(0, 0)", "(1, 1)", "(1, 1)", "(-2.5, -2.5)", "(1, 0)", "(0, 1)", "(-1, 0)",
		"(2, 0)", "(0, -1)", "(0, -3)", "(0, 1)", "(0, 0.5)" };
	for (uint i = 0; i < constants.size(); ++i)
	{
		Test::AssertText(constants[i], values[i]);
	}
	const Array<Vec2> anchors = { Vec2::AnchorCenter(), Vec2::AnchorTopLeft(), Vec2::AnchorTopCenter(),
		Vec2::AnchorTopRight(), Vec2::AnchorRightCenter(), Vec2::AnchorBottomRight(), Vec2::AnchorBottomCenter(),
		Vec2::AnchorBottomLeft(), Vec2::AnchorLeftCenter() };
	const Array<String> fractions = { "(0.5, 0.5)", "(0, 0)", "(0.5, 0)", "(1, 0)", "(1, 0.5)", "(1, 1)",
		"(0.5, 1)", "(0, 1)", "(0, 0.5)" };
	for (uint i = 0; i < anchors.size(); ++i)
	{
		Test::AssertText(anchors[i], fractions[i]);
	}
}
