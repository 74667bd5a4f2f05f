// Float4: Vec4's interface computed in float, the conversions between the twins and the text form.
#include "support.inc"

void test_operands_pieces_and_setters()
{
	const Float4 a(1, 2, 3, 4);
	const Float4 b(10, 20, 30, 40);
	Test::AssertEq((a + b).w * 1000 + a.dot(b), 44300.0);
	ExpectFloat4(a.lerp(b, 0.5f), 5.5f, 11, 16.5f, 22);
	ExpectFloat4(Float4(MakeFloat2(1, 2), MakeFloat2(3, 4)), 1, 2, 3, 4);
	ExpectFloat4(Float4(1, Float3(2, 3, 4)), 1, 2, 3, 4);
	ExpectFloat4(Float4(Float3(1, 2, 3), 4), 1, 2, 3, 4);
	Float4 listed = { 1, 2, 3, 4 };
	ExpectFloat4(listed, 1, 2, 3, 4);
	Float4 v = listed;
	ExpectFloat4(v.set(Float3(5, 6, 7), 8).moveBy(b), 15, 26, 37, 48);
	ExpectFloat4(v.set(5, MakeFloat2(6, 7), 8), 5, 6, 7, 8);
	Test::AssertEq(Float4(1, 1, 1, 1).length(), 2.0);
	ExpectFloat4(Float4(1, 1, 1, 1).normalized(), 0.5f, 0.5f, 0.5f, 0.5f);
	ExpectFloat4(Float4(0, 0, 0, 0).normalized(), 0, 0, 0, 0);
	ExpectFloat4(Float4(2, 0, 0, 0).limitLength(1), 1, 0, 0, 0);
	Test::AssertEq(listed.elem(4), 0.0);
}

void test_conversions_between_the_twins()
{
	Test::Assert(Float4(Vec4(1, 2, 3, 4)) == Float4(1, 2, 3, 4));
	Test::AssertBits(Vec4(Float4(0.1, 0, 0, 0)).x, 0x3FB99999A0000000);
	const Float4 large(Vec4(1e300, -1e300, 1e-300, 3));
	Test::AssertEq(large.x, InfValue());
	Test::AssertEq(large.y, -InfValue());
	Test::AssertEq(large.z, 0.0);
	Test::AssertEq(large.w, 3.0);
}

void test_swizzles_and_constants()
{
	const Float4 v(1, 2, 3, 4);
	ExpectFloat4(v.wzyx(), 4, 3, 2, 1);
	ExpectFloat3(v.yzw(), 2, 3, 4);
	ExpectFloat2(v.xw(), 1, 4);
	ExpectFloat4(v.xyz0(), 1, 2, 3, 0);
	ExpectFloat4(Float4::UnitW(), 0, 0, 0, 1);
	ExpectFloat4(Float4::All(), 1, 1, 1, 1);
}

void test_text()
{
	Test::AssertText(Float4(0.25f, 1, -2, 0.000001f), "(0.25, 1, -2, 0)");
}
