// Mat3x2: A * B applies A first, the namespace's transforms map points as a y-down screen expects, derived matrices
// are the product with the transform of the same name, and singular matrices invert to non-finite values quietly.
#include "support.inc"

const Float2 Origin = F("(0, 0)");

void ExpectMaps(const Mat3x2& in m, const String& from, const String& to)
{
	Test::AssertText(m.transformPoint(V(from)), to);
	Test::AssertText(m.transformPoint(F(from)), to);
}

void test_products_apply_the_left_matrix_first()
{
	ExpectMaps(Mat3x2::Translate(10, 20) * Mat3x2::Scale(2, Origin), "(1, 1)", "(22, 42)");
	ExpectMaps(Mat3x2::Scale(2, Origin) * Mat3x2::Translate(10, 20), "(1, 1)", "(12, 22)");
	ExpectMaps(Mat3x2::Translate(F("(10, 20)")), "(1, 1)", "(11, 21)");
	const Mat3x2 m(1, 2, 3, 4, 5, 6);
	Test::Assert(Mat3x2::Identity() * m == m);
	Test::Assert(m * Mat3x2::Identity() == m);
	ExpectMaps(Mat3x2::Identity(), "(3.5, -7)", "(3.5, -7)");
	Test::AssertText(Mat3x2::Identity(), "((1, 0),(0, 1),(0, 0))");
}

void test_the_namespace_transforms()
{
	const Mat3x2 scale = Mat3x2::Scale(2, F("(100, 100)"));
	ExpectMaps(scale, "(100, 100)", "(100, 100)");
	ExpectMaps(scale, "(110, 100)", "(120, 100)");
	ExpectMaps(Mat3x2::Scale(2, 3, Origin), "(1, 1)", "(2, 3)");
	ExpectMaps(Mat3x2::Scale(F("(2, 3)"), F("(1, 1)")), "(2, 2)", "(3, 4)");
	ExpectMaps(Mat3x2::ShearX(1), "(0, 1)", "(-1, 1)");
	ExpectMaps(Mat3x2::ShearY(1), "(1, 0)", "(1, 1)");
	ExpectMaps(Mat3x2::Screen(800, 600), "(0, 0)", "(-1, 1)");
	ExpectMaps(Mat3x2::Screen(800, 600), "(800, 600)", "(1, -1)");
	ExpectMaps(Mat3x2::Screen(800, 600), "(400, 300)", "(0, 0)");
	ExpectMaps(Mat3x2::Screen(F("(800, 600)")), "(400, 300)", "(0, 0)");
	// A quarter turn is clockwise on a y-down screen: right becomes down, up to float rounding.
	const Circular turned(Mat3x2::Rotate(Math::HalfPi, Origin).transformPoint(V("(1, 0)")));
	Test::AssertNear(turned.r, 1, 1e-7);
	Test::AssertNear(Math::Cos(turned.theta), -1, 1e-7);
	Test::AssertText(Mat3x2::Rotate(Math::HalfPi, Origin).transformPoint(V("(1, 0)")), "(0, 1)");
	ExpectMaps(Mat3x2::Rotate(Math::Pi, F("(1, 1)")), "(1, 1)", "(1, 1)");
}

void test_derived_matrices_are_products()
{
	const Mat3x2 m(1, 2, 3, 4, 5, 6);
	const Float2 c = F("(0.5, -2)");
	Test::Assert(m.translated(1, 2) == m * Mat3x2::Translate(1, 2));
	Test::Assert(m.translated(F("(1, 2)")) == m * Mat3x2::Translate(1, 2));
	Test::Assert(m.scaled(2, c) == m * Mat3x2::Scale(2, c));
	Test::Assert(m.scaled(2, 4, c) == m * Mat3x2::Scale(2, 4, c));
	Test::Assert(m.scaled(F("(2, 4)"), c) == m * Mat3x2::Scale(2, 4, c));
	Test::Assert(m.rotated(0.5, c) == m * Mat3x2::Rotate(0.5, c));
	Test::Assert(m.shearedX(0.5) == m * Mat3x2::ShearX(0.5));
	Test::Assert(m.shearedY(0.5) == m * Mat3x2::ShearY(0.5));
	Test::Assert(m == Mat3x2(1, 2, 3, 4, 5, 6));
}

void test_determinant_inverse_and_set_product()
{
	Test::AssertEq(Mat3x2::ShearX(3).determinant(), 1.0);
	Test::AssertEq(Mat3x2::ShearY(-2).determinant(), 1.0);
	Test::AssertEq(Mat3x2(1, 2, 3, 4, 5, 6).determinant(), -2.0);
	const Mat3x2 m(2, 0, 0, 4, 8, 16);
	Test::Assert(m * m.inverse() == Mat3x2::Identity());
	ExpectMaps(m.inverse(), "(10, 20)", "(1, 1)");
	// Singular: no trap, only non-finite fields.
	const Mat3x2 zero = Mat3x2(0, 0, 0, 0, 0, 0).inverse();
	const Array<float> fields = { zero._11, zero._12, zero._21, zero._22, zero._31, zero._32 };
	for (uint i = 0; i < fields.size(); ++i)
	{
		Test::Assert(!IsFinite(fields[i]));
	}
	Test::Assert(!IsFinite(Mat3x2::Screen(0, 600)._11));

	const Mat3x2 a = Mat3x2::Translate(1, 2);
	const Mat3x2 b = Mat3x2::Scale(3, Origin);
	Mat3x2 target = Mat3x2::Identity();
	target.setProduct(a, b);
	Test::Assert(target == a * b);
	// The whole product is computed before it is stored, so the target may be an operand.
	Mat3x2 self = Mat3x2(1, 2, 3, 4, 5, 6);
	self.setProduct(self, Mat3x2(0, 1, 1, 0, 0.5, 0.25));
	Test::Assert(self == Mat3x2(1, 2, 3, 4, 5, 6) * Mat3x2(0, 1, 1, 0, 0.5, 0.25));
	Mat3x2 kept = a;
	Test::Assert(kept * b == target);
	Test::Assert(kept == a);
}

void test_point_transforms_by_precision()
{
	const Mat3x2 id = Mat3x2::Identity();
	// Only the matrix is single precision: a double point keeps its bits.
	Test::Assert(SameBits(id.transformPoint(V("(0.1, 0.2)")), V("(0.1, 0.2)")));
	Test::Assert(SameBits(id.transformPoint(F("(0.1, 0.2)")), F("(0.1, 0.2)")));
	Test::Assert(!SameBits(Mat3x2::Translate(F("(0.1, 0.2)")).transformPoint(V("(0, 0)")), V("(0.1, 0.2)")));
	Test::AssertText(Mat3x2(1, 2, 3, 4, 5, 6).transformPoint(ParsePoint("(1, -1)")), "(3, 4)");
	Test::AssertText(Mat3x2(1, 2, 3, 4, 5, 6).transformPoint(V("(1, -1)")), "(3, 4)");
}

void test_fields_equality_and_hash()
{
	Mat3x2 m(1, 2, 3, 4, 5, 6);
	Test::AssertEq(m._11, 1.0);
	Test::AssertEq(m._12, 2.0);
	Test::AssertEq(m._21, 3.0);
	Test::AssertEq(m._22, 4.0);
	Test::AssertEq(m._31, 5.0);
	Test::AssertEq(m._32, 6.0);
	m._32 = 0.5;
	Test::AssertText(m, "((1, 2),(3, 4),(5, 0.5))");
	const Mat3x2 copy(m);
	Test::Assert(copy == m);
	Test::Assert(copy.hash() == m.hash());
	Test::Assert(copy.hash() != Mat3x2::Identity().hash());
	m._11 = ParseFloat("nan");
	Test::Assert(!(m == m));
	// The bytes are hashed: the two zeros differ.
	Test::Assert(Mat3x2(0, 0, 0, 0, 0, 0).hash() != Mat3x2(-0.0f, 0, 0, 0, 0, 0).hash());
}

void test_centres_default_to_the_origin()
{
	const Mat3x2 m(1, 2, 3, 4, 5, 6);
	Test::Assert(Mat3x2::Scale(2) == Mat3x2::Scale(2, Origin));
	Test::Assert(Mat3x2::Scale(2, 3) == Mat3x2::Scale(2, 3, Origin));
	Test::Assert(Mat3x2::Scale(Float2(2, 3)) == Mat3x2::Scale(F("(2, 3)"), Origin));
	Test::Assert(Mat3x2::Rotate(0.5) == Mat3x2::Rotate(0.5, Origin));
	Test::Assert(m.scaled(2) == m.scaled(2, Origin));
	Test::Assert(m.scaled(2, 3) == m.scaled(2, 3, Origin));
	Test::Assert(m.scaled(Float2(2, 3)) == m.scaled(F("(2, 3)"), Origin));
	Test::Assert(m.rotated(0.5) == m.rotated(0.5, Origin));
	const Vec2 p = (Mat3x2::Translate(10, 20) * Mat3x2::Scale(2)).transformPoint(Vec2(1, 1));
	Test::AssertEq(p.x, 22);
	Test::AssertEq(p.y, 42);
}
