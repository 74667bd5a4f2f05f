// Circle: constructors, the in-place and copy forms, measures, pair tests, equality and hash, and chained draws.
#include "support.inc"

void test_constructors()
{
	ExpectCircle(Circle(5.0), 0, 0, 5);
	ExpectCircle(Circle(1, 2, 3), 1, 2, 3);
	ExpectCircle(Circle(V(-4, 0.5), 2), -4, 0.5, 2);
	const Circle c(7, 8, 9);
	ExpectCircle(Circle(c), 7, 8, 9);
	ExpectVec2(c.center, 7, 8);
}

void test_in_place_forms_return_the_circle()
{
	Circle c(1, 2, 3);
	c.set(4, 5, 6).moveBy(1, 1).setR(2);
	ExpectCircle(c, 5, 6, 2);
	c.set(V(0.5, 0.25), 8);
	ExpectCircle(c, 0.5, 0.25, 8);
	c.set(Circle(1, 1, 1));
	ExpectCircle(c, 1, 1, 1);
	c.setCenter(3, 4);
	ExpectCircle(c, 3, 4, 1);
	c.setCenter(V(5, 6));
	ExpectCircle(c, 5, 6, 1);
	c.setPos(7, 8);
	ExpectCircle(c, 7, 8, 1);
	c.setPos(V(9, 10));
	ExpectCircle(c, 9, 10, 1);
	c.moveBy(V(-9, -10));
	ExpectCircle(c, 0, 0, 1);
	// The property view writes the fields.
	c.center = V(2, 3);
	ExpectCircle(c, 2, 3, 1);
}

void test_copy_forms_leave_the_circle()
{
	const Circle c(10, 20, 4);
	ExpectCircle(c.movedBy(1, 2), 11, 22, 4);
	ExpectCircle(c.movedBy(V(-1, -2)), 9, 18, 4);
	ExpectCircle(c.stretched(1.5), 10, 20, 5.5);
	ExpectCircle(c.stretched(-4), 10, 20, 0);
	ExpectCircle(c.scaled(0.5), 10, 20, 2);
	ExpectEllipse(c.stretched(1, 2), 10, 20, 5, 6);
	ExpectEllipse(c.scaled(2, 3), 10, 20, 8, 12);
	Test::Assert(Circle(0, 0, 1).scaled(2, 3) == Ellipse(0, 0, 2, 3));
	ExpectCircle(c.lerp(Circle(20, 0, 8), 0.5), 15, 10, 6);
	ExpectCircle(c.lerp(Circle(20, 0, 8), 2), 30, -20, 12);
	ExpectCircle(c, 10, 20, 4);
}

void test_measures()
{
	const Circle c(10, 20, 5);
	ExpectVec2(c.top(), 10, 15);
	ExpectVec2(c.right(), 15, 20);
	ExpectVec2(c.bottom(), 10, 25);
	ExpectVec2(c.left(), 5, 20);
	ExpectRectF(c.boundingRect(), 5, 15, 10, 10);
	ExpectVec2(c.getPointByAngle(0), 10, 15);
	ExpectVec2Near(c.getPointByAngle(Math::HalfPi), 15, 20, 1e-12);
	const Circle two(0, 0, 2);
	Test::AssertNear(two.area(), 4 * Math::Pi, 1e-12);
	Test::AssertNear(two.perimeter(), 4 * Math::Pi, 1e-12);
	Test::AssertEq(Circle(0).area(), 0.0);
}

void test_pair_tests()
{
	const Circle c(0, 0, 1);
	// Touching circles intersect; a gap does not.
	Test::Assert(c.intersects(Circle(3, 0, 2)));
	Test::Assert(!c.intersects(Circle(3.5, 0, 2)));
	Test::Assert(c.contains(Circle(0, 0, 1)));
	Test::Assert(c.contains(Circle(0.25, 0, 0.5)));
	Test::Assert(!c.contains(Circle(0, 0, 1.5)));
	// The rim counts as inside.
	Test::Assert(Circle(0, 0, 5).intersects(V(5, 0)));
	Test::Assert(Circle(0, 0, 5).contains(V(0, -5)));
	Test::Assert(!Circle(0, 0, 5).contains(V(5, 0.5)));
	Test::Assert(c.intersects(Ellipse(1.5, 0, 1, 1)));
	Test::Assert(!c.intersects(Ellipse(3, 0, 1, 1)));
	Test::Assert(c.contains(Triangle(0, 0, 0.5, 0, 0, 0.5)));
	Test::Assert(!c.contains(Triangle(0, 0, 1.5, 0, 0, 0.5)));
	Test::Assert(c.intersects(RoundRect(0.5, -1, 4, 2, 0.5)));
	Test::Assert(c.contains(R(-0.5, -0.5, 1, 1)));
	Test::Assert(!c.contains(R(-0.5, -0.5, 1, 2)));
}

void test_equality_and_hash_follow_the_doubles()
{
	const Circle plus(0, 0, 1);
	const Circle minus(-0.0, 0, 1);
	Test::Assert(plus == minus);
	Test::Assert(plus.hash() != minus.hash());
	Test::Assert(plus.hash() == Circle(0, 0, 1).hash());
	const Circle nan(0, NaNValue(), 1);
	Test::Assert(!(nan == nan));
	Test::Assert(nan != nan);
	Test::Assert(Circle(1, 2, 3) != Circle(1, 2, 4));
}

void test_draws_chain_and_return_the_circle()
{
	const Circle c(100, 100, 20);
	const Circle same = c.drawFrame(2).draw(ColorF(1, 0, 0)).drawPie(0, 1).drawArc(0, 1).drawArc(LineStyle::RoundDot, 0, 1, 2, 0);
	Test::Assert(same == c);
	c.draw(ColorF(1, 0, 0), ColorF(0, 0, 1)).drawFrame(1, 2).drawFrame(1, ColorF(1), ColorF(0)).drawShadow(V(1, 1), 4);
	c.drawFrame(1, 2, ColorF(1), ColorF(0)).drawPie(0, 1, ColorF(1), ColorF(0)).drawArc(0, 1, 1, 1, ColorF(1), ColorF(0));
	c.drawArc(LineStyle::SquareDot(2), 0, 1, 1, 1, ColorF(1), ColorF(0));
}
