// Vec4: constructors and setters from pieces, arithmetic over four components, the zero-length cases, the
// swizzles and the Vec4:: constants.
#include "support.inc"

void test_by_value_operands_arrive_intact()
{
	const Vec4 a(1, 2, 3, 4);
	const Vec4 b(10, 20, 30, 40);
	Test::AssertEq((a + b).w * 1000 + a.dot(b), 44300.0);
	ExpectVec4(b - a, 9, 18, 27, 36);
	ExpectVec4(a * b, 10, 40, 90, 160);
	ExpectVec4(b / a, 10, 10, 10, 10);
	ExpectVec4(a.movedBy(b), 11, 22, 33, 44);
	ExpectVec4(a.getMidpoint(b), 5.5, 11, 16.5, 22);
	ExpectVec4(a.lerp(b, -1), -8, -16, -24, -32);
	Test::AssertEq(a.manhattanDistanceFrom(b), 90.0);
	Test::AssertEq(a.distanceFromSq(b), 81.0 + 324.0 + 729.0 + 1296.0);
	Test::Assert(a.epsilonEquals(Vec4(1, 2, 3, 4.5), 0.5));
	Test::Assert(!a.epsilonEquals(Vec4(1, 2, 3, 4.5), 0.25));
	Test::Assert(a.hasSameDirection(b));
	Test::Assert(a.hasOppositeDirection(-b));
	Test::Assert(!Vec4(1, 0, 0, 0).hasSameDirection(Vec4(0, 0, 0, 1)));
	Vec4 v = a;
	v += b;
	v -= a;
	v *= Vec4(1, 0.5, 0.25, 0.125);
	ExpectVec4(v, 10, 10, 7.5, 5);
	v /= Vec4(10, 10, 7.5, 5);
	ExpectVec4(v, 1, 1, 1, 1);
	ExpectVec4(v.set(b).moveBy(a), 11, 22, 33, 44);
	Test::AssertBits((Vec4(3, 0, 0, 0) / 10).x, 0x3FD3333333333334);
	ExpectVec4(0.5 * a, 0.5, 1, 1.5, 2);
}

void test_constructors_from_pieces()
{
	ExpectVec4(Vec4(MakeVec2(1, 2), MakeVec2(3, 4)), 1, 2, 3, 4);
	ExpectVec4(Vec4(1, Vec3(2, 3, 4)), 1, 2, 3, 4);
	ExpectVec4(Vec4(Vec3(1, 2, 3), 4), 1, 2, 3, 4);
	Vec4 listed = { 1, 2, 3, 4 };
	ExpectVec4(listed, 1, 2, 3, 4);
	ExpectVec4(Vec4(1, MakeVec2(2, 3), 4), 1, 2, 3, 4);
	ExpectVec4(Vec4(1, 2, MakeVec2(3, 4)), 1, 2, 3, 4);
	ExpectVec4(Vec4(MakeVec2(1, 2), 3, 4), 1, 2, 3, 4);
	ExpectVec4(Vec4(listed), 1, 2, 3, 4);
	Test::AssertBits(Vec4(Float4(0.1, 0, 0, 0)).x, 0x3FB99999A0000000);
	Test::AssertEq(listed.elem(3), 4.0);
	Test::AssertEq(listed.elem(4), 0.0);
}

void test_setters_return_the_vector()
{
	Vec4 v(0, 0, 0, 0);
	v.set(5, MakeVec2(6, 7), 8).moveBy(1, 1, 1, 1);
	ExpectVec4(v, 6, 7, 8, 9);
	ExpectVec4(v.set(MakeVec2(1, 2), MakeVec2(3, 4)), 1, 2, 3, 4);
	ExpectVec4(v.set(MakeVec2(1, 2), 3, 4), 1, 2, 3, 4);
	ExpectVec4(v.set(9, 9, MakeVec2(3, 4)), 9, 9, 3, 4);
	ExpectVec4(v.set(Vec3(1, 2, 3), 4), 1, 2, 3, 4);
	ExpectVec4(v.set(0, Vec3(1, 2, 3)), 0, 1, 2, 3);
	ExpectVec4(v.set(4, 3, 2, 1), 4, 3, 2, 1);
	ExpectVec4(v.withX(9), 9, 3, 2, 1);
	ExpectVec4(v.withY(9), 4, 9, 2, 1);
	ExpectVec4(v.withZ(9), 4, 3, 9, 1);
	ExpectVec4(v.withW(9), 4, 3, 2, 9);
	ExpectVec4(v.movedBy(1, 2, 3, 4), 5, 5, 5, 5);
	v.clear();
	ExpectVec4(v, 0, 0, 0, 0);
}

void test_components_pair_up_w_with_z_and_y_with_x()
{
	Test::AssertEq(Vec4(4, 1, 3, 2).minComponent(), 1.0);
	Test::AssertEq(Vec4(4, 1, 3, 2).maxComponent(), 4.0);
	// max(max(w, z), max(y, x)): a NaN in x comes through, one in w does not.
	Test::Assert(IsNaN(Vec4(NaNValue(), 1, 2, 3).maxComponent()));
	Test::AssertEq(Vec4(1, 2, 3, NaNValue()).maxComponent(), 3.0);
	Test::Assert(Vec4(-0.0, 0, 0, 0).isZero());
	Test::Assert(Vec4(-0.0, 0, 0, 0) == Vec4::Zero());
	const Vec4 n(0, 0, 0, NaNValue());
	Test::Assert(n.hasNaN());
	Test::Assert(!(n == n));
}

void test_lengths_and_zero_lengths()
{
	ExpectVec4(Vec4(0, 0, 0, 0).normalized(), 0, 0, 0, 0);
	Test::AssertEq(Vec4(0, 0, 0, 0).invLength(), InfValue());
	Test::AssertEq(Vec4(1, 1, 1, 1).length(), 2.0);
	Test::AssertEq(Vec4(1, 1, 1, 1).lengthSq(), 4.0);
	ExpectVec4(Vec4(1, 1, 1, 1).normalized(), 0.5, 0.5, 0.5, 0.5);
	ExpectVec4(Vec4(2, 0, 0, 0).limitLength(2), 2, 0, 0, 0);
	ExpectVec4(Vec4(2, 0, 0, 0).limitLength(1), 1, 0, 0, 0);
	ExpectVec4(Vec4(0, 0, 0, 0).withLength(3), 0, 0, 0, 0);
	ExpectVec4(Vec4(0, 0, 0, 2).withLength(3), 0, 0, 0, 3);
	Vec4 v(0, 0, 0, 2);
	ExpectVec4(v.setLength(0.5), 0, 0, 0, 0.5);
	ExpectVec4(v.limitLengthSelf(0.25), 0, 0, 0, 0.25);
	Vec4 tiny(0, 0, 0, 1e-200);
	ExpectVec4(tiny.normalize(), 0, 0, 0, 0);
	Test::AssertEq(Vec4(-1, 2, -3, 4).manhattanLength(), 10.0);
	Test::AssertEq(Vec4(-1, 2, -3, 4).manhattanDistanceFrom(0, 0, 0, 0), 10.0);
	Test::AssertEq(Vec4(1, 1, 1, 1).distanceFrom(0, 0, 0, 0), 2.0);
	Test::AssertEq(Vec4(1, 1, 1, 1).distanceFrom(Vec4(1, 1, 1, 3)), 2.0);
	Test::AssertEq(Vec4(1, 1, 1, 1).distanceFromSq(1, 1, 1, 3), 4.0);
	Test::Assert(Vec4(1, 2, 3, 4).hash() != Vec4(4, 3, 2, 1).hash());
}

void test_swizzles_keep_the_named_order()
{
	const Vec4 v(1, 2, 3, 4);
	ExpectVec2(v.xx(), 1, 1);
	ExpectVec2(v.xy(), 1, 2);
	ExpectVec2(v.xz(), 1, 3);
	ExpectVec2(v.xw(), 1, 4);
	ExpectVec2(v.yx(), 2, 1);
	ExpectVec2(v.yy(), 2, 2);
	ExpectVec2(v.yz(), 2, 3);
	ExpectVec2(v.yw(), 2, 4);
	ExpectVec2(v.zx(), 3, 1);
	ExpectVec2(v.zy(), 3, 2);
	ExpectVec2(v.zz(), 3, 3);
	ExpectVec2(v.zw(), 3, 4);
	ExpectVec2(v.wx(), 4, 1);
	ExpectVec2(v.wy(), 4, 2);
	ExpectVec2(v.wz(), 4, 3);
	ExpectVec2(v.ww(), 4, 4);
	ExpectVec3(v.xxx(), 1, 1, 1);
	ExpectVec3(v.xyz(), 1, 2, 3);
	ExpectVec3(v.yyy(), 2, 2, 2);
	ExpectVec3(v.yxz(), 2, 1, 3);
	ExpectVec3(v.yzw(), 2, 3, 4);
	ExpectVec3(v.zzz(), 3, 3, 3);
	ExpectVec3(v.zyx(), 3, 2, 1);
	ExpectVec3(v.www(), 4, 4, 4);
	ExpectVec3(v.wzy(), 4, 3, 2);
	ExpectVec4(v.xyz0(), 1, 2, 3, 0);
	ExpectVec4(v.xyz1(), 1, 2, 3, 1);
	ExpectVec4(v.xyzw(), 1, 2, 3, 4);
	ExpectVec4(v.xxxx(), 1, 1, 1, 1);
	ExpectVec4(v.yyyy(), 2, 2, 2, 2);
	ExpectVec4(v.zzzz(), 3, 3, 3, 3);
	ExpectVec4(v.wwww(), 4, 4, 4, 4);
	ExpectVec4(v.wzyx(), 4, 3, 2, 1);
}

void test_namespace_constants()
{
	ExpectVec4(Vec4::Zero(), 0, 0, 0, 0);
	ExpectVec4(Vec4::One(), 1, 1, 1, 1);
	ExpectVec4(Vec4::All(), 1, 1, 1, 1);
	ExpectVec4(Vec4::All(-0.5), -0.5, -0.5, -0.5, -0.5);
	ExpectVec4(Vec4::UnitX(), 1, 0, 0, 0);
	ExpectVec4(Vec4::UnitY(), 0, 1, 0, 0);
	ExpectVec4(Vec4::UnitZ(), 0, 0, 1, 0);
	ExpectVec4(Vec4::UnitW(), 0, 0, 0, 1);
}

void test_text()
{
	Test::AssertText(Vec4(1.5, 0.25, -2, 8), "(1.5, 0.25, -2, 8)");
}
