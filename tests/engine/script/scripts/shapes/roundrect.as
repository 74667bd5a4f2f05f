// RoundRect: constructors, the in-place and copy forms, measures, the rectangle view and chained draws.
#include "support.inc"

void test_constructors()
{
	ExpectRoundRect(RoundRect(1, 2, 3, 4, 5), 1, 2, 3, 4, 5);
	ExpectRoundRect(RoundRect(V(1, 2), 3, 4, 5), 1, 2, 3, 4, 5);
	ExpectRoundRect(RoundRect(1, 2, V(3, 4), 5), 1, 2, 3, 4, 5);
	ExpectRoundRect(RoundRect(V(1, 2), 3, 5), 1, 2, 3, 3, 5);
	ExpectRoundRect(RoundRect(V(1, 2), V(3, 4), 5), 1, 2, 3, 4, 5);
	ExpectRoundRect(RoundRect(R(1, 2, 3, 4), 5), 1, 2, 3, 4, 5);
	ExpectRoundRect(RoundRect(RoundRect(1, 2, 3, 4, 5)), 1, 2, 3, 4, 5);
}

void test_measures()
{
	const RoundRect rr(0, 0, 10, 10, 5);
	Test::AssertNear(rr.area(), 25 * Math::Pi, 1e-12);
	Test::AssertNear(rr.perimeter(), 10 * Math::Pi, 1e-12);
	Test::AssertEq(RoundRect(0, 0, 10, 10, 0).area(), 100.0);
	Test::AssertEq(RoundRect(0, 0, 10, 10, 0).perimeter(), 40.0);
	// The radius is used as stored.
	Test::Assert(RoundRect(0, 0, 10, 10, 20).area() < 0);
	const RoundRect r(10, 20, 100, 50, 5);
	ExpectVec2(r.topCenter(), 60, 20);
	ExpectVec2(r.rightCenter(), 110, 45);
	ExpectVec2(r.bottomCenter(), 60, 70);
	ExpectVec2(r.leftCenter(), 10, 45);
	ExpectVec2(r.center(), 60, 45);
}

void test_in_place_and_copy_forms()
{
	RoundRect r(0, 0, 1, 1, 1);
	ExpectRoundRect(r.set(1, 2, 3, 4, 5).moveBy(1, 1), 2, 3, 3, 4, 5);
	ExpectRoundRect(r.set(V(1, 2), 3, 4, 5), 1, 2, 3, 4, 5);
	ExpectRoundRect(r.set(1, 2, V(6, 7), 5), 1, 2, 6, 7, 5);
	ExpectRoundRect(r.set(V(1, 2), V(8, 9), 4), 1, 2, 8, 9, 4);
	ExpectRoundRect(r.set(R(0, 0, 4, 2), 1), 0, 0, 4, 2, 1);
	ExpectRoundRect(r.set(RoundRect(5, 5, 5, 5, 5)), 5, 5, 5, 5, 5);
	ExpectRoundRect(r.setPos(1, 2), 1, 2, 5, 5, 5);
	ExpectRoundRect(r.setPos(V(3, 4)), 3, 4, 5, 5, 5);
	ExpectRoundRect(r.setCenter(10, 10), 7.5, 7.5, 5, 5, 5);
	ExpectRoundRect(r.setCenter(V(0, 0)), -2.5, -2.5, 5, 5, 5);
	ExpectRoundRect(r.setSize(2, 4), -2.5, -2.5, 2, 4, 5);
	ExpectRoundRect(r.setSize(V(6, 8)), -2.5, -2.5, 6, 8, 5);
	ExpectRoundRect(r.moveBy(V(2.5, 2.5)), 0, 0, 6, 8, 5);
	const RoundRect s(10, 10, 100, 50, 5);
	ExpectRoundRect(s.stretched(1, 2, 3, 4), 6, 9, 106, 54, 5);
	ExpectRoundRect(s.stretched(1), 9, 9, 102, 52, 5);
	ExpectRoundRect(s.stretched(1, 2), 9, 8, 102, 54, 5);
	ExpectRoundRect(s.stretched(V(1, 2)), 9, 8, 102, 54, 5);
	ExpectRoundRect(s.movedBy(1, 2), 11, 12, 100, 50, 5);
	ExpectRoundRect(s.movedBy(V(1, 2)), 11, 12, 100, 50, 5);
	ExpectRoundRect(s.lerp(RoundRect(20, 30, 200, 150, 15), 0.5), 15, 20, 150, 100, 10);
	ExpectRoundRect(s, 10, 10, 100, 50, 5);
}

void test_the_rect_view_writes_four_fields_and_leaves_r()
{
	RoundRect r(1, 2, 3, 4, 5);
	r.rect = R(10, 20, 30, 40);
	ExpectRoundRect(r, 10, 20, 30, 40, 5);
	ExpectRectF(r.rect, 10, 20, 30, 40);
}

void test_pairs_equality_and_draws()
{
	const RoundRect r(0, 0, 100, 50, 10);
	Test::Assert(r.intersects(V(50, 25)));
	// The corner outside the arc is not inside.
	Test::Assert(!r.intersects(V(0.5, 0.5)));
	Test::Assert(r.intersects(Circle(110, 25, 15)));
	Test::Assert(!r.intersects(Circle(200, 25, 15)));
	Test::Assert(r.intersects(RoundRect(90, 40, 20, 20, 5)));
	Test::Assert(r == RoundRect(0, 0, 100, 50, 10));
	Test::Assert(r != RoundRect(0, 0, 100, 50, 11));
	Test::Assert(r.hash() != RoundRect(-0.0, 0, 100, 50, 10).hash());
	const RoundRect nan(0, 0, 100, 50, NaNValue());
	Test::Assert(!(nan == nan));
	Test::Assert(r.draw().drawFrame(2).drawFrame(1, 1).drawShadow(V(2, 2), 8) == r);
}
