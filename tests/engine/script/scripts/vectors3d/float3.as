// Float3: Vec3's interface computed in float, the conversions between the twins and the text form.
#include "support.inc"

void test_operands_and_products()
{
	const Float3 a(1, 2, 3);
	const Float3 b(10, 20, 30);
	Test::AssertEq((a + b).x * 1000 + a.dot(b), 11140.0);
	ExpectFloat3(a.cross(Float3(3, 2, 1)), -4, 8, -4);
	ExpectFloat3(a - b, -9, -18, -27);
	ExpectFloat3(a * b, 10, 40, 90);
	ExpectFloat3(2.0f * a, 2, 4, 6);
	ExpectFloat3(a.lerp(b, 0.5f), 5.5f, 11, 16.5f);
	Float3 v = a;
	v += b;
	v /= 2.0f;
	ExpectFloat3(v, 5.5f, 11, 16.5f);
	ExpectFloat3(v.set(1, 2, 3).moveBy(b), 11, 22, 33);
	Test::AssertEq(Float3(3, 0, 4).length(), 5.0);
	ExpectFloat3(Float3(3, 0, 4).limitLength(2.5f), 1.5f, 0, 2);
	ExpectFloat3(Float3(1, 2, 3).projectOnPlane(Float3(0, 0, 2)), 1, 2, 0);
}

void test_conversions_between_the_twins()
{
	// Narrowing rounds each component to the nearest float; widening back is exact.
	const Float3 f(Vec3(0.1, 0.2, 0.3));
	Test::AssertBits(Vec3(f).x, 0x3FB99999A0000000);
	Test::Assert(Vec3(f).x != 0.1);
	const Float3 large(Vec3(1e300, -1e300, 1e-300));
	Test::AssertEq(large.x, InfValue());
	Test::AssertEq(large.y, -InfValue());
	Test::AssertEq(large.z, 0.0);
	Float3 listed = { 1, 2, 3 };
	ExpectFloat3(listed, 1, 2, 3);
	ExpectFloat3(Float3(MakeFloat2(4, 5), 6), 4, 5, 6);
	ExpectFloat3(Float3(4, MakeFloat2(5, 6)), 4, 5, 6);
	Test::AssertEq(listed.elem(2), 3.0);
	Test::AssertEq(listed.elem(3), 0.0);
}

void test_zero_lengths_in_float()
{
	// pi rounded to float.
	Test::AssertBits(Float3(0, 0, 0).angleTo(Float3(1, 0, 0)), 0x400921FB60000000);
	ExpectFloat3(Float3(0, 0, 0).normalized(), 0, 0, 0);
	ExpectFloat3(Float3(0, 0, 0).withLength(5), 0, 0, 0);
	Test::AssertEq(Float3(0, 0, 0).invLength(), InfValue());
	ExpectFloat3(Float3(1, 2, 3).projectOnVector(Float3(0, 0, 0)), 0, 0, 0);
	// 1e-30 squared underflows float: normalized() keeps it, normalize() clears it.
	Test::AssertEq(Float3(1e-30f, 0, 0).normalized().x, 1e-30f);
	Float3 tiny(1e-30f, 0, 0);
	ExpectFloat3(tiny.normalize(), 0, 0, 0);
}

void test_swizzles_and_constants()
{
	const Float3 v(1, 2, 3);
	ExpectFloat2(v.zx(), 3, 1);
	ExpectFloat2(v.yz(), 2, 3);
	ExpectFloat3(v.zxy(), 3, 1, 2);
	ExpectFloat4(v.xyz1(), 1, 2, 3, 1);
	ExpectFloat4(v.xyz0(), 1, 2, 3, 0);
	ExpectFloat3(Float3::Up(), 0, 1, 0);
	ExpectFloat3(Float3::Backward(2), 0, 0, -2);
	ExpectFloat3(Float3::All(), 1, 1, 1);
	Test::Assert(Float3(-0.0f, 0, 0) == Float3::Zero());
	Test::Assert(Float3(1, 2, 3).hash() == v.hash());
}

void test_text()
{
	Test::AssertText(Float3(1.5f, -0.0f, 2), "(1.5, 0, 2)");
	Test::AssertText(Float3(0.25f, -1, 1e-6f), "(0.25, -1, 0)");
}
