// Vec3: the by-value operands of the generic route, arithmetic by the reciprocal, the zero-length cases, the
// projections, the swizzles and the Vec3:: constants.
#include "support.inc"

void test_by_value_operands_arrive_intact()
{
	const Vec3 a(1, 2, 3);
	const Vec3 b(10, 20, 30);
	// A native call of opAdd would read a garbage operand here and give 1000.
	Test::AssertEq((a + b).x * 1000 + a.dot(b), 11140.0);
	ExpectVec3(Vec3(1, 2, 3).cross(Vec3(3, 2, 1)), -4, 8, -4);
	ExpectVec3(Vec3(1, 2, 3).cross(Vec3(4, 5, 6)), -3, 6, -3);
	ExpectVec3(a - b, -9, -18, -27);
	ExpectVec3(a * b, 10, 40, 90);
	ExpectVec3(b / a, 10, 10, 10);
	ExpectVec3(a.movedBy(b), 11, 22, 33);
	ExpectVec3(a.getMidpoint(b), 5.5, 11, 16.5);
	Test::AssertEq(a.distanceFromSq(b), 81.0 + 324.0 + 729.0);
	Test::AssertEq(a.manhattanDistanceFrom(b), 54.0);
	Test::AssertEq(b.manhattanDistanceFrom(a), 54.0);
}

void test_compound_assignments_change_the_vector_and_return_it()
{
	Vec3 v(1, 2, 3);
	// Each returns the vector itself.
	Test::AssertEq((v += Vec3(1, 1, 1)).x, 2.0);
	v *= 2.0;
	ExpectVec3(v, 4, 6, 8);
	v -= Vec3(4, 4, 4);
	ExpectVec3(v, 0, 2, 4);
	v *= Vec3(5, 0.5, 0.25);
	ExpectVec3(v, 0, 1, 1);
	v /= Vec3(1, 4, 0.5);
	ExpectVec3(v, 0, 0.25, 2);
	v /= 0.5;
	ExpectVec3(v, 0, 0.5, 4);
	v.set(1, 2, 3).moveBy(1, 1, 1).moveBy(Vec3(0.5, 0.5, 0.5));
	ExpectVec3(v, 2.5, 3.5, 4.5);
	ExpectVec3(v.set(Vec3(7, 8, 9)), 7, 8, 9);
	v.clear();
	Test::AssertBits(v.x, 0);
	ExpectVec3(v, 0, 0, 0);
}

void test_scalar_division_multiplies_by_the_reciprocal()
{
	Test::AssertBits((Vec3(3, 0, 0) / 10).x, 0x3FD3333333333334);
	Test::AssertBits((Vec3(3, 0, 0) / Vec3(10, 1, 1)).x, 0x3FD3333333333333);
	Vec3 v(3, 0, 0);
	v /= 10;
	Test::AssertBits(v.x, 0x3FD3333333333334);
	ExpectVec3(2.0 * Vec3(1, -2, 3), 2, -4, 6);
	ExpectVec3(Vec3(1, -2, 3) * 0.5, 0.5, -1, 1.5);
	// Division by zero follows IEEE arithmetic.
	const Vec3 q = Vec3(1, -1, 0) / 0.0;
	Test::AssertEq(q.x, InfValue());
	Test::AssertEq(q.y, -InfValue());
	Test::Assert(q.hasNaN());
	const Vec3 r = Vec3(1, -1, 0) / Vec3(0, 0, 0);
	Test::AssertEq(r.x, InfValue());
	Test::AssertEq(r.y, -InfValue());
	Test::Assert(r.hasNaN());
}

void test_elements_and_constructors()
{
	const Vec3 v(1, 2, 3);
	Test::AssertEq(v.elem(0), 1.0);
	Test::AssertEq(v.elem(1), 2.0);
	Test::AssertEq(v.elem(2), 3.0);
	Test::AssertEq(v.elem(3), 0.0);
	Test::AssertEq(v.elem(0xFFFFFFFFFFFFFFFF), 0.0);
	Vec3 listed = { 1, 2, 3 };
	ExpectVec3(listed, 1, 2, 3);
	ExpectVec3(Vec3(listed), 1, 2, 3);
	ExpectVec3(Vec3(MakeVec2(4, 5), 6), 4, 5, 6);
	ExpectVec3(Vec3(4, MakeVec2(5, 6)), 4, 5, 6);
	// Widening a float is exact.
	Test::AssertBits(Vec3(Float3(Vec3(0.1, 0.2, 0.3))).x, 0x3FB99999A0000000);
}

void test_equality_signs_and_nan()
{
	Test::Assert(Vec3(-0.0, 0, 0).isZero());
	Test::Assert(Vec3(-0.0, 0, 0) == Vec3(0, 0, 0));
	Test::Assert(!Vec3(0, 1e-300, 0).isZero());
	const Vec3 n(1, NaNValue(), 3);
	Test::Assert(!(n == n));
	Test::Assert(n != n);
	Test::Assert(n.hasNaN());
	Test::Assert(!Vec3(1, 2, 3).hasNaN());
	Test::AssertBits((-Vec3(0, 1, 2)).x, 0x8000000000000000);
	Test::Assert(Vec3(1, 2, 3).epsilonEquals(Vec3(1.5, 2, 2.5), 0.5));
	Test::Assert(!Vec3(1, 2, 3).epsilonEquals(Vec3(1, 2, 3.5), 0.25));
	Test::Assert(!n.epsilonEquals(n, 1e300));
	Test::Assert(!Vec3(1, 0, 0).hasSameDirection(Vec3(0, 1, 0)));
	Test::Assert(!Vec3(1, 0, 0).hasOppositeDirection(Vec3(0, 1, 0)));
	Test::Assert(Vec3(1, 0, 0).hasSameDirection(Vec3(2, 1, 0)));
	Test::Assert(Vec3(1, 0, 0).hasOppositeDirection(Vec3(-1, 5, 0)));
	Test::Assert(!Vec3(0, 0, 0).hasSameDirection(Vec3(0, 0, 0)));
}

void test_components()
{
	Test::AssertEq(Vec3(3, 1, 2).minComponent(), 1.0);
	Test::AssertEq(Vec3(3, 1, 5).maxComponent(), 5.0);
	// Later components replace the candidate only when strictly smaller (greater): NaN survives only in x.
	Test::AssertEq(Vec3(1, NaNValue(), 0).minComponent(), 0.0);
	Test::AssertEq(Vec3(1, NaNValue(), 2).maxComponent(), 2.0);
	Test::Assert(IsNaN(Vec3(NaNValue(), 1, 2).minComponent()));
	Test::AssertBits(Vec3(0, -0.0, 1).minComponent(), 0);
	const Vec3 v(1, 2, 3);
	ExpectVec3(v.withX(9), 9, 2, 3);
	ExpectVec3(v.withY(9), 1, 9, 3);
	ExpectVec3(v.withZ(9), 1, 2, 9);
	ExpectVec3(v.movedBy(0.5, -1, 2), 1.5, 1, 5);
}

void test_angles_and_projections()
{
	Test::AssertBits(Vec3(0, 0, 0).angleTo(Vec3(1, 0, 0)), 0x400921FB54442D18);
	Test::AssertBits(Vec3(1, 0, 0).angleTo(Vec3(0, 0, 0)), 0x400921FB54442D18);
	Test::AssertBits(Vec3(1, 0, 0).angleTo(Vec3(0, 1, 0)), 0x3FF921FB54442D18);
	Test::AssertEq(Vec3(1, 1, 1).angleTo(Vec3(2, 2, 2)), 0.0);
	Test::AssertBits(Vec3(1, 0, 0).angleTo(Vec3(-3, 0, 0)), 0x400921FB54442D18);
	ExpectVec3(Vec3(1, 2, 3).projectOnVector(Vec3(0, 0, 0)), 0, 0, 0);
	ExpectVec3(Vec3(1, 2, 3).projectOnVector(Vec3(0, 0, 2)), 0, 0, 3);
	ExpectVec3(Vec3(1, 2, 3).projectOnPlane(Vec3(0, 0, 0)), 1, 2, 3);
	ExpectVec3(Vec3(1, 2, 3).projectOnPlane(Vec3(0, 0, 2)), 1, 2, 0);
	// A normal of squared length below 1e-7 counts as none.
	ExpectVec3(Vec3(1, 2, 3).projectOnPlane(Vec3(0, 0, 0.0003)), 1, 2, 3);
}

void test_lengths_and_distances()
{
	const Vec3 v(3, 0, 4);
	Test::AssertEq(v.length(), 5.0);
	Test::AssertEq(v.lengthSq(), 25.0);
	Test::AssertEq(Vec3(0, 0, 2).invLength(), 0.5);
	Test::AssertEq(Vec3(0, 0, 0).invLength(), InfValue());
	Test::AssertEq(Vec3(-1, 2, -3).manhattanLength(), 6.0);
	Test::AssertEq(Vec3(-1, 2, -3).manhattanDistanceFrom(1, 1, 1), 7.0);
	Test::AssertEq(v.distanceFrom(0, 0, 0), 5.0);
	Test::AssertEq(v.distanceFrom(Vec3(3, 0, 4)), 0.0);
	Test::AssertEq(v.distanceFromSq(3, 1, 4), 1.0);
	ExpectVec3(Vec3(0, 0, 0).withLength(5), 0, 0, 0);
	ExpectVec3(v.withLength(10), 6, 0, 8);
	Vec3 w = v;
	ExpectVec3(w.setLength(10), 6, 0, 8);
	ExpectVec3(w, 6, 0, 8);
	ExpectVec3(v.limitLength(5), 3, 0, 4);
	ExpectVec3(v.limitLength(2.5), 1.5, 0, 2);
	w = v;
	w.limitLengthSelf(2.5);
	ExpectVec3(w, 1.5, 0, 2);
}

void test_normalized_and_normalize_of_zero_lengths()
{
	ExpectVec3(Vec3(0, 0, 0).normalized(), 0, 0, 0);
	// Times the reciprocal 0.2 of the length.
	Test::AssertBits(Vec3(0, 3, 4).normalized().y, 0x3FE3333333333334);
	Test::AssertBits(Vec3(0, 3, 4).normalized().z, 0x3FE999999999999A);
	// A squared length that underflows to 0: normalized() keeps the vector, normalize() clears it.
	Test::AssertEq(Vec3(1e-200, 0, 0).normalized().x, 1e-200);
	Vec3 tiny(1e-200, 0, 0);
	tiny.normalize();
	ExpectVec3(tiny, 0, 0, 0);
	Test::AssertBits(Vec3(-0.0, 0, 0).normalized().x, 0x8000000000000000);
	Vec3 negativeZero(-0.0, 0, 0);
	Test::AssertBits(negativeZero.normalize().x, 0);
}

void test_interpolation_and_hash()
{
	ExpectVec3(Vec3(0, 0, 0).getMidpoint(Vec3(2, 4, 6)), 1, 2, 3);
	ExpectVec3(Vec3(0, 0, 0).lerp(Vec3(1, 2, 3), 2), 2, 4, 6);
	ExpectVec3(Vec3(1, 1, 1).lerp(Vec3(3, 5, 9), 0.25), 1.5, 2, 3);
	Test::Assert(Vec3(1, 2, 3).hash() == Vec3(1, 2, 3).hash());
	Test::Assert(Vec3(1, 2, 3).hash() != Vec3(3, 2, 1).hash());
	// The bytes are hashed, so -0 and 0 differ.
	Test::Assert(Vec3(0, 0, 0).hash() != Vec3(-0.0, 0, 0).hash());
}

void test_swizzles_keep_the_named_order()
{
	const Vec3 v(1, 2, 3);
	ExpectVec2(v.xx(), 1, 1);
	ExpectVec2(v.xy(), 1, 2);
	ExpectVec2(v.xz(), 1, 3);
	ExpectVec2(v.yx(), 2, 1);
	ExpectVec2(v.yy(), 2, 2);
	ExpectVec2(v.yz(), 2, 3);
	ExpectVec2(v.zx(), 3, 1);
	ExpectVec2(v.zy(), 3, 2);
	ExpectVec2(v.zz(), 3, 3);
	ExpectVec3(v.xxx(), 1, 1, 1);
	ExpectVec3(v.xyz(), 1, 2, 3);
	ExpectVec3(v.xzy(), 1, 3, 2);
	ExpectVec3(v.yyy(), 2, 2, 2);
	ExpectVec3(v.yxz(), 2, 1, 3);
	ExpectVec3(v.yzx(), 2, 3, 1);
	ExpectVec3(v.zzz(), 3, 3, 3);
	ExpectVec3(v.zxy(), 3, 1, 2);
	ExpectVec3(v.zyx(), 3, 2, 1);
	ExpectVec4(v.xyz0(), 1, 2, 3, 0);
	ExpectVec4(v.xyz1(), 1, 2, 3, 1);
}

void test_namespace_constants()
{
	ExpectVec3(Vec3::Zero(), 0, 0, 0);
	ExpectVec3(Vec3::One(), 1, 1, 1);
	ExpectVec3(Vec3::All(), 1, 1, 1);
	ExpectVec3(Vec3::All(2.5), 2.5, 2.5, 2.5);
	ExpectVec3(Vec3::UnitX(), 1, 0, 0);
	ExpectVec3(Vec3::UnitY(), 0, 1, 0);
	ExpectVec3(Vec3::UnitZ(), 0, 0, 1);
	ExpectVec3(Vec3::Left(2), -2, 0, 0);
	ExpectVec3(Vec3::Right(), 1, 0, 0);
	// y points up here, unlike the screen's Vec2::Up.
	ExpectVec3(Vec3::Up(), 0, 1, 0);
	ExpectVec3(Vec3::Down(), 0, -1, 0);
	ExpectVec3(Vec3::Forward(), 0, 0, 1);
	ExpectVec3(Vec3::Backward(3), 0, 0, -3);
}

void test_text()
{
	Test::AssertText(Vec3(1.5, 0.25, -2), "(1.5, 0.25, -2)");
	Test::AssertText(Vec3(1, 2, 3).cross(Vec3(3, 2, 1)), "(-4, 8, -4)");
}
