// Circular and OffsetCircular: 0 points up and angles grow clockwise, the polar form of vectors, arithmetic with
// vectors, angles that never wrap, and the centre's moves.
#include "support.inc"

void test_positions_are_clockwise_from_up()
{
	Test::AssertText(Circular(10, 0).toVec2(), "(0, -10)");
	Test::AssertText(Circular(10, 0), "(10, 0)");
	// Up to the rounding of pi: the text shows 6 digits, the polar form reads the rest.
	Test::AssertText(Circular(10, Math::HalfPi).toVec2(), "(10, 0)");
	ExpectPolar(Circular(10, Math::HalfPi).toVec2(), 10, Math::HalfPi, 1e-14);
	Test::AssertText(Circular(10, Math::Pi).toVec2(), "(0, 10)");
	ExpectPolar(Circular(10, Math::Pi).toPosition(), 10, Math::Pi, 1e-14);
	Test::AssertText(Circular(2, Math::Pi).toFloat2(), "(0, 2)");
	// The implicit conversion is the same position.
	const Vec2 v = Circular(4, 0);
	Test::AssertText(v, "(0, -4)");
	Test::AssertText(Circular(4, -Math::HalfPi).toVec2(), "(-4, 0)");
}

void test_fast_conversions_agree_with_the_exact_ones_to_single_precision()
{
	Test::AssertText(Circular(10, 0).fastToVec2(), "(0, -10)");
	Test::AssertText(Circular(10, 0).fastToFloat2(), "(0, -10)");
	const Array<double> angles = { 0.5, 1.25, -2.5, 3.0, 100.0 };
	for (uint i = 0; i < angles.size(); ++i)
	{
		const Circular c(8, angles[i]);
		// The fast position differs from the exact one by the sine's and cosine's float rounding at most.
		const Circular exact(c.toVec2());
		const Circular fast(c.fastToVec2());
		Test::AssertNear(fast.r, exact.r, 8 * 1e-6);
		Test::AssertNear(Math::Sin(fast.theta), Math::Sin(exact.theta), 1e-6);
		Test::AssertNear(Math::Cos(fast.theta), Math::Cos(exact.theta), 1e-6);
	}
	OffsetCircular o(V("(100, 100)"), 10, 0);
	Test::AssertText(o.fastToVec2(), "(100, 90)");
	Test::AssertText(o.fastToFloat2(), "(100, 90)");
}

void test_polar_form_of_vectors()
{
	// atan2(x, -y), in (-pi, pi].
	const Array<String> vectors = { "(0, -5)", "(5, 0)", "(0, 5)", "(-5, 0)", "(-3, 4)" };
	const Array<double> angles = { 0, Math::HalfPi, Math::Pi, -Math::HalfPi, Math::Atan2(-3, -4) };
	for (uint i = 0; i < vectors.size(); ++i)
	{
		const Circular c(V(vectors[i]));
		Test::AssertEq(c.r, 5);
		Test::AssertEq(c.theta, angles[i]);
	}
	// The zero vector: atan2(+0, -0) is pi.
	const Circular zero(V("(0, 0)"));
	Test::AssertEq(zero.r, 0);
	Test::AssertEq(zero.theta, Math::Pi);
	// NaN flows through.
	const double nan = ParseDouble("nan");
	Test::Assert(IsNaN(Circular(Circular(nan, 0).toVec2()).r));
	Test::Assert(IsNaN(Circular(Circular(1, nan).toVec2()).theta));
}

void test_arithmetic_with_vectors()
{
	const Circular c(10, 0);
	Test::AssertText(-c, "(0, 10)");
	Test::AssertText(c + V("(1, 1)"), "(1, -9)");
	Test::AssertText(c - V("(1, 1)"), "(-1, -11)");
	Test::AssertText(c.withR(3), "(3, 0)");
	Test::AssertText(c.withTheta(0.5), "(10, 0.5)");
	Test::AssertText(c, "(10, 0)");
}

void test_rotate_never_wraps()
{
	Circular c(1, 3);
	Test::AssertText(c.rotated(4), "(1, 7)");
	Test::AssertText(c, "(1, 3)");
	Test::AssertText(c.rotate(4).rotate(4), "(1, 11)");
	Test::AssertText(c, "(1, 11)");
	OffsetCircular o(V("(0, 0)"), 1, 3);
	Test::AssertText(o.rotated(-10), "(0, 0, 1, -7)");
	Test::AssertText(o.rotate(4), "(0, 0, 1, 7)");
}

void test_offset_position_about_the_centre()
{
	OffsetCircular o(V("(100, 100)"), 10, 0);
	Test::AssertText(o.toVec2(), "(100, 90)");
	Test::AssertText(o.toFloat2(), "(100, 90)");
	const Vec2 position = o;
	Test::AssertText(position, "(100, 90)");
	Test::AssertText(o + V("(1, 2)"), "(101, 92)");
	Test::AssertText(o - V("(1, 2)"), "(99, 88)");
	Test::AssertText(OffsetCircular(V("(3, 4)")), "(3, 4, 0, 0)");
	Test::AssertText(OffsetCircular(V("(3, 4)"), 2), "(3, 4, 2, 0)");
	Test::AssertText(o.center, "(100, 100)");
	Test::AssertEq(o.r, 10);
	Test::AssertEq(o.theta, 0);
}

void test_set_target_keeps_the_centre()
{
	OffsetCircular o(V("(100, 100)"), 10, 0);
	o.setTarget(110, 100);
	Test::AssertText(o.center, "(100, 100)");
	Test::AssertEq(o.r, 10);
	Test::AssertEq(o.theta, Math::HalfPi);
	Test::AssertEq(o.setTarget(V("(100, 110)")).theta, Math::Pi);
	Test::AssertText(o.toVec2(), "(100, 110)");
	const OffsetCircular left(V("(100, 100)"), V("(90, 100)"));
	Test::AssertText(left.center, "(100, 100)");
	Test::AssertEq(left.r, 10);
	Test::AssertEq(left.theta, -Math::HalfPi);
	// A target on the centre: radius 0 and the zero vector's angle.
	const OffsetCircular same(V("(1, 1)"), V("(1, 1)"));
	Test::AssertEq(same.r, 0);
	Test::AssertEq(same.theta, Math::Pi);
}

void test_moving_the_centre_moves_the_position()
{
	OffsetCircular o(V("(100, 100)"), 10, 0);
	o += V("(1, 2)");
	Test::AssertText(o, "(101, 102, 10, 0)");
	o -= V("(1, 2)");
	Test::AssertText(o, "(100, 100, 10, 0)");
	Test::AssertText(o.setCenter(0, 0).toVec2(), "(0, -10)");
	Test::AssertText(o.setCenter(V("(5, 5)")).toVec2(), "(5, -5)");
	Test::AssertText(o.moveBy(1, 1), "(6, 6, 10, 0)");
	Test::AssertText(o.moveBy(V("(-6, -6)")), "(0, 0, 10, 0)");
	Test::AssertText(o.movedBy(2, 3), "(2, 3, 10, 0)");
	Test::AssertText(o.movedBy(V("(2, 3)")), "(2, 3, 10, 0)");
	Test::AssertText(o.withCenter(7, 8), "(7, 8, 10, 0)");
	Test::AssertText(o.withCenter(V("(7, 8)")), "(7, 8, 10, 0)");
	Test::AssertText(o.withR(1), "(0, 0, 1, 0)");
	Test::AssertText(o.withTheta(0.25), "(0, 0, 10, 0.25)");
	Test::AssertText(o, "(0, 0, 10, 0)");
}

void test_properties_and_hashes()
{
	Circular c(1, 2);
	c.r = 0.5;
	c.theta = -0.25;
	Test::AssertText(c, "(0.5, -0.25)");
	Test::Assert(Circular(1, 2).hash() == Circular(1, 2).hash());
	Test::Assert(Circular(1, 2).hash() != Circular(2, 1).hash());
	// The bytes are hashed, so the two zeros differ.
	Test::Assert(Circular(0, 0).hash() != Circular(-0.0, 0).hash());
	OffsetCircular o(V("(1, 2)"), 3, 4);
	o.center = V("(5, 6)");
	o.r = 7;
	o.theta = 8;
	Test::AssertText(o, "(5, 6, 7, 8)");
	Test::Assert(o.hash() == OffsetCircular(o).hash());
	Test::Assert(o.hash() != o.withTheta(9).hash());
}

void test_positions_use_the_c_library_sine_and_cosine()
{
	const Array<double> angles = { Math::HalfPi, Math::Pi, -2.75, 100 };
	for (uint i = 0; i < angles.size(); ++i)
	{
		const Vec2 p = Circular(3.5, angles[i]).toVec2();
		Test::AssertEq(p.x, 3.5 * Math::Sin(angles[i]));
		Test::AssertEq(p.y, -3.5 * Math::Cos(angles[i]));
		const Vec2 q = OffsetCircular(Vec2(0.25, -0.5), 3.5, angles[i]);
		Test::AssertEq(q.x, 0.25 + 3.5 * Math::Sin(angles[i]));
		Test::AssertEq(q.y, -0.5 + -3.5 * Math::Cos(angles[i]));
	}
	// Up to the rounding of pi/2.
	Test::AssertNear(Circular(10, Math::HalfPi).toVec2().y, 0, 1e-15);
	Test::Assert(Circular(10, Math::HalfPi).toVec2().y != 0);
}
