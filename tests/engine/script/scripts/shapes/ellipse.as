// Ellipse: constructors, the in-place and copy forms, measures, the inside rule and chained draws.
#include "support.inc"

void test_constructors()
{
	ExpectEllipse(Ellipse(3.0), 0, 0, 3, 3);
	ExpectEllipse(Ellipse(3, 4), 0, 0, 3, 4);
	ExpectEllipse(Ellipse(1, 2, 3), 1, 2, 3, 3);
	ExpectEllipse(Ellipse(1, 2, 3, 4), 1, 2, 3, 4);
	ExpectEllipse(Ellipse(V(1, 2)), 1, 2, 0, 0);
	ExpectEllipse(Ellipse(V(1, 2), 5), 1, 2, 5, 5);
	ExpectEllipse(Ellipse(V(1, 2), 5, 6), 1, 2, 5, 6);
	ExpectEllipse(Ellipse(1, 2, V(7, 8)), 1, 2, 7, 8);
	ExpectEllipse(Ellipse(V(1, 2), V(7, 8)), 1, 2, 7, 8);
	ExpectEllipse(Ellipse(Circle(1, 2, 3)), 1, 2, 3, 3);
	const Ellipse e(R(10, 20, 40, 20));
	ExpectEllipse(e, 30, 30, 20, 10);
	ExpectRectF(e.boundingRect(), 10, 20, 40, 20);
	ExpectEllipse(Ellipse(e), 30, 30, 20, 10);
	ExpectVec2(e.center, 30, 30);
}

void test_in_place_forms_return_the_ellipse()
{
	Ellipse e(0, 0, 1, 1);
	e.set(1, 2, 3, 4).moveBy(1, 1).setAxes(5);
	ExpectEllipse(e, 2, 3, 5, 5);
	ExpectEllipse(e.set(V(1, 1), 2), 1, 1, 2, 2);
	ExpectEllipse(e.set(V(1, 1), 2, 3), 1, 1, 2, 3);
	ExpectEllipse(e.set(4, 5, V(6, 7)), 4, 5, 6, 7);
	ExpectEllipse(e.set(V(4, 5), V(8, 9)), 4, 5, 8, 9);
	ExpectEllipse(e.set(Circle(1, 2, 3)), 1, 2, 3, 3);
	ExpectEllipse(e.set(R(0, 0, 4, 2)), 2, 1, 2, 1);
	ExpectEllipse(e.set(Ellipse(9, 8, 7, 6)), 9, 8, 7, 6);
	ExpectEllipse(e.setCenter(1, 2), 1, 2, 7, 6);
	ExpectEllipse(e.setCenter(V(3, 4)), 3, 4, 7, 6);
	ExpectEllipse(e.setPos(5, 6), 5, 6, 7, 6);
	ExpectEllipse(e.setPos(V(7, 8)), 7, 8, 7, 6);
	ExpectEllipse(e.setAxes(1, 2), 7, 8, 1, 2);
	ExpectEllipse(e.setAxes(V(3, 4)), 7, 8, 3, 4);
	ExpectEllipse(e.moveBy(V(-7, -8)), 0, 0, 3, 4);
}

void test_copy_forms_and_measures()
{
	const Ellipse e(10, 20, 4, 2);
	ExpectEllipse(e.movedBy(1, 2), 11, 22, 4, 2);
	ExpectEllipse(e.movedBy(V(1, 2)), 11, 22, 4, 2);
	ExpectEllipse(e.stretched(-1), 10, 20, 3, 1);
	ExpectEllipse(e.stretched(1, 2), 10, 20, 5, 4);
	ExpectEllipse(e.scaled(0.5), 10, 20, 2, 1);
	ExpectEllipse(e.scaled(2, 3), 10, 20, 8, 6);
	ExpectEllipse(e.lerp(Ellipse(20, 0, 8, 4), 0.25), 12.5, 15, 5, 2.5);
	ExpectVec2(e.top(), 10, 18);
	ExpectVec2(e.right(), 14, 20);
	ExpectVec2(e.bottom(), 10, 22);
	ExpectVec2(e.left(), 6, 20);
	Test::AssertNear(e.area(), 8 * Math::Pi, 1e-12);
	ExpectCircle(Ellipse(0, 0, 3, 7).boundingCircle(), 0, 0, 7);
	ExpectCircle(Ellipse(0, 0, 7, 3).boundingCircle(), 0, 0, 7);
	ExpectCircle(Ellipse(1, 1, 2, 2).boundingCircle(), 1, 1, 2);
	ExpectCircle(Ellipse(0, 0, 5, NaNValue()).boundingCircle(), 0, 0, 5);
	ExpectEllipse(e, 10, 20, 4, 2);
}

void test_inside_rule()
{
	const Ellipse e(0, 0, 4, 2);
	// The rim counts; just outside along an axis does not.
	Test::Assert(e.contains(V(4, 0)));
	Test::Assert(e.contains(V(-4, 0)));
	Test::Assert(e.intersects(V(0, 2)));
	Test::Assert(!e.contains(V(4.25, 0)));
	// A zero axis leaves nothing inside, not even the centre.
	Test::Assert(!Ellipse(0, 0, 5, 0).contains(V(0, 0)));
	Test::Assert(!Ellipse(V(3, 3)).intersects(V(3, 3)));
	Test::Assert(!Ellipse(0, 0, NaNValue(), 1).contains(V(0, 0)));
	Test::Assert(e.contains(Circle(0, 0, 1)));
	Test::Assert(!e.contains(Circle(0, 0, 3)));
	Test::Assert(e.intersects(Circle(5, 0, 1.5)));
	Test::Assert(e.contains(Triangle(0, -1, 1, 0, -1, 0)));
	Test::Assert(e.contains(Quad(R(-1, -1, 2, 2))));
	Test::Assert(!e.contains(Quad(R(-1, -1, 2, 4))));
}

void test_equality_and_hash()
{
	const Ellipse e(1, 2, 3, 4);
	Test::Assert(e == Ellipse(1, 2, 3, 4));
	Test::Assert(e != Ellipse(1, 2, 3, 5));
	Test::Assert(Ellipse(0, 0, 1, 1) == Ellipse(-0.0, 0, 1, 1));
	Test::Assert(Ellipse(0, 0, 1, 1).hash() != Ellipse(-0.0, 0, 1, 1).hash());
	const Ellipse nan(0, 0, 1, NaNValue());
	Test::Assert(!(nan == nan));
}

void test_draws_chain_and_return_the_ellipse()
{
	const Ellipse e(50, 50, 20, 10);
	Test::Assert(e.drawFrame(4).draw(ColorF(1, 0, 0)).drawFrame(2, 2).draw(ColorF(1), ColorF(0)) == e);
}
