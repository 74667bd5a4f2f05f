// RectF: the double twin of Rect, its conversions from and to Rect, the integer-centred constructors, NaN fields
// and the tests that mix the two rectangle types.
#include "support.inc"

void test_constructors_store_x_y_w_h()
{
	ExpectRectF(RectF(RectF(1.5, 2, 3, 4)), 1.5, 2, 3, 4);
	ExpectRectF(RectF(Rect(1, 2, 3, 4)), 1, 2, 3, 4);
	ExpectRectF(RectF(2.5), 0, 0, 2.5, 2.5);
	ExpectRectF(RectF(3, 4.5), 0, 0, 3, 4.5);
	ExpectRectF(RectF(V(3, 4)), 0, 0, 3, 4);
	ExpectRectF(RectF(1, 2, 5), 1, 2, 5, 5);
	ExpectRectF(RectF(1, 2, 3, 4), 1, 2, 3, 4);
	ExpectRectF(RectF(1, 2, V(3, 4)), 1, 2, 3, 4);
	ExpectRectF(RectF(V(1, 2), 5), 1, 2, 5, 5);
	ExpectRectF(RectF(V(1, 2), 3, 4), 1, 2, 3, 4);
	ExpectRectF(RectF(V(1, 2), V(3, 4)), 1, 2, 3, 4);
}

void test_centred_constructors_snap_the_centre_but_not_the_half_size()
{
	ExpectRectF(RectF(Arg::center(10.9, -3.7), 5), 7.5, -5.5, 5, 5);
	ExpectRectF(RectF(Arg::center(10.9, -3.7), 3, 4), 8.5, -5, 3, 4);
	ExpectRectF(RectF(Arg::center(10.9, -3.7), P(2, 6)), 9, -6, 2, 6);
}

void test_conversions_to_rect_truncate_each_field()
{
	ExpectRect(RectF(-1.5, 0.5, 2.9, 3.1).asRect(), -1, 0, 2, 3);
	ExpectRect(RectF(0.9, 0.9, 0.9, 0.9).asRect(), 0, 0, 0, 0);
	ExpectRect(RectF(NaNValue(), 1e300, -1e300, 2.5).asRect(), 0, 2147483647, -2147483648, 2);
	RectF r(9, 9, 9, 9);
	ExpectRectF(r.set(Rect(1, 2, 3, 4)), 1, 2, 3, 4);
}

void test_setters_and_copies()
{
	RectF r(0, 0, 3, 4);
	ExpectRectF(r.setCenter(0, 0), -1.5, -2, 3, 4);
	ExpectRectF(r.setCenter(V(1, 1)), -0.5, -1, 3, 4);
	ExpectRectF(r.setPos(1, 2), 1, 2, 3, 4);
	ExpectRectF(r.setPos(V(5, 6)), 5, 6, 3, 4);
	ExpectRectF(r.setSize(7, 8), 5, 6, 7, 8);
	ExpectRectF(r.setSize(V(1, 1)), 5, 6, 1, 1);
	ExpectRectF(r.set(1, 2, 3, 4), 1, 2, 3, 4);
	ExpectRectF(r.set(1, 2, 3), 1, 2, 3, 3);
	ExpectRectF(r.set(1, 2, V(5, 6)), 1, 2, 5, 6);
	ExpectRectF(r.set(V(3, 4), 2), 3, 4, 2, 2);
	ExpectRectF(r.set(V(3, 4), 5, 6), 3, 4, 5, 6);
	ExpectRectF(r.set(V(0, 1), V(2, 3)), 0, 1, 2, 3);
	ExpectRectF(r.set(RectF(9, 9, 9, 9)), 9, 9, 9, 9);
	ExpectRectF(r.moveBy(0.5, -1).moveBy(V(0.25, 0.25)), 9.75, 8.25, 9, 9);
	const RectF s(10, 20, 30, 40);
	ExpectRectF(s.movedBy(-1, 2), 9, 22, 30, 40);
	ExpectRectF(s.movedBy(V(3, -4)), 13, 16, 30, 40);
	ExpectRectF(s.stretched(0.5), 9.5, 19.5, 31, 41);
	ExpectRectF(s.stretched(1, -2), 9, 22, 32, 36);
	ExpectRectF(s.stretched(V(1, 2)), 9, 18, 32, 44);
	ExpectRectF(s.stretched(1, 2, 3, 4), 6, 19, 36, 44);
	ExpectRectF(s.scaled(2.0), -5, -0, 60, 80);
	ExpectRectF(s.scaled(0.5, 2.0), 17.5, 0, 15, 80);
	ExpectRectF(s.scaled(V(1, 0.5)), 10, 30, 30, 20);
	ExpectRectF(s.scaledAt(V(0, 0), 2.0), 20, 40, 60, 80);
	ExpectRectF(s.scaledAt(V(10, 20), 2.0, 0.5), 10, 20, 60, 20);
	ExpectRectF(s.scaledAt(V(0, 0), V(0.5, 0.25)), 5, 5, 15, 10);
	ExpectRectF(s.lerp(RectF(0, 0, 0, 0), 0.5), 5, 10, 15, 20);
}

void test_edges_parts_and_measures()
{
	const RectF r(0.5, 1, 4, 2);
	Test::AssertEq(r.leftX(), 0.5);
	Test::AssertEq(r.rightX(), 4.5);
	Test::AssertEq(r.topY(), 1.0);
	Test::AssertEq(r.bottomY(), 3.0);
	Test::AssertEq(r.centerX(), 2.5);
	Test::AssertEq(r.centerY(), 2.0);
	ExpectVec2(r.tl(), 0.5, 1);
	ExpectVec2(r.tr(), 4.5, 1);
	ExpectVec2(r.bl(), 0.5, 3);
	ExpectVec2(r.br(), 4.5, 3);
	ExpectVec2(r.topCenter(), 2.5, 1);
	ExpectVec2(r.rightCenter(), 4.5, 2);
	ExpectVec2(r.bottomCenter(), 2.5, 3);
	ExpectVec2(r.leftCenter(), 0.5, 2);
	ExpectVec2(r.center(), 2.5, 2);
	ExpectLine(r.top(), 0.5, 1, 4.5, 1);
	ExpectLine(r.right(), 4.5, 1, 4.5, 3);
	ExpectLine(r.bottom(), 4.5, 3, 0.5, 3);
	ExpectLine(r.left(), 0.5, 3, 0.5, 1);
	ExpectVec2(r.point(2), 4.5, 3);
	Test::Assert(r.side(3) == r.left());
	Test::AssertText(r.triangle(1), "((0.5, 3), (4.5, 1), (4.5, 3))");
	ExpectRaised(function() { RectF(0, 0, 1, 1).point(4); });
	ExpectRaised(function() { RectF(0, 0, 1, 1).side(4); });
	ExpectRaised(function() { RectF(0, 0, 1, 1).triangle(2); });
	Test::AssertEq(r.area(), 8.0);
	Test::AssertEq(r.perimeter(), 12.0);
	Test::AssertText(r.asQuad(), "((0.5, 1), (4.5, 1), (4.5, 3), (0.5, 3))");
	Test::AssertText(r.shearedX(0.5), "((1, 1), (5, 1), (4, 3), (0, 3))");
	Test::AssertText(r.shearedY(0.5), "((0.5, 0.5), (4.5, 1.5), (4.5, 3.5), (0.5, 2.5))");
	Test::AssertText(r.rotated(0), "((0.5, 1), (4.5, 1), (4.5, 3), (0.5, 3))");
	Test::AssertText(r.rotatedAt(0.5, 1, Math::HalfPi), "((0.5, 1), (0.5, 5), (-1.5, 5), (-1.5, 1))");
	Test::AssertText(r.rotatedAt(V(0.5, 1), 0), "((0.5, 1), (4.5, 1), (4.5, 3), (0.5, 3))");
	Test::AssertText(r.rounded(0.5), "(0.5, 1, 4, 2, 0.5)");
	Test::AssertText(r.outline(true), "{(0.5, 1), (4.5, 1), (4.5, 3), (0.5, 3), (0.5, 1)}");
	Test::AssertText(r.outline(1, 4), "{(1.5, 1), (4.5, 1), (4.5, 2)}");
	Test::Assert(Rect(1, 1, 1, 1).intersects(r.asPolygon()));
	Test::Assert(Rect(4, 2, 1, 1).intersects(r.rounded(0, 0, 0, 0)));
}

void test_nan_width_has_area_and_contains_nothing()
{
	const RectF r(0, 0, NaNValue(), 10);
	Test::Assert(!r.isEmpty());
	Test::Assert(r.hasArea());
	const bool converted = r;
	Test::Assert(converted);
	Test::Assert(!(r == r));
	Test::Assert(!r.contains(P(0, 0)));
	Test::Assert(!r.contains(V(0, 0)));
	Test::Assert(!r.contains(Rect(0, 0, 0, 0)));
	Test::Assert(!r.contains(RectF(0, 0, 0, 0)));
	Test::Assert(RectF(0, 0, 0, 10).isEmpty());
	Test::Assert(!RectF(0, 0, 0, 10).hasArea());
}

void test_equality_and_hash_see_the_bits()
{
	Test::Assert(RectF(0.0, 1, 2, 3) == RectF(-0.0, 1, 2, 3));
	Test::Assert(RectF(0.0, 1, 2, 3).hash() != RectF(-0.0, 1, 2, 3).hash());
	Test::Assert(RectF(0.5, 1, 2, 3).hash() == RectF(0.5, 1, 2, 3).hash());
}

void test_point_tests_are_half_open_and_containment_closed()
{
	const RectF r(0, 0, 10, 10);
	Test::Assert(!r.contains(V(10, 5)));
	Test::Assert(r.contains(V(9.999, 5)));
	Test::Assert(r.intersects(V(0, 0)));
	Test::Assert(!r.intersects(V(-0.001, 0)));
	Test::Assert(r.contains(P(9, 9)));
	Test::Assert(!r.intersects(P(10, 0)));
	Test::Assert(r.contains(RectF(0, 0, 10, 10)));
	Test::Assert(r.contains(Rect(0, 0, 10, 10)));
	Test::Assert(!r.contains(Rect(0, 0, 11, 10)));
	Test::Assert(!r.intersects(RectF(10, 0, 1, 1)));
	Test::Assert(r.intersects(RectF(9.5, 0, 1, 1)));
	Test::Assert(!r.intersects(Rect(10, 0, 1, 1)));
	Test::Assert(r.intersects(Rect(9, 0, 1, 1)));
	ExpectRectF(r.getOverlap(RectF(10, 0, 5, 5)), 10, 0, 0, 5);
	ExpectRectF(r.getOverlap(RectF(10.5, 0, 5, 5)), 0, 0, 0, 0);
	ExpectRectF(r.getOverlap(RectF(2.5, 2.5, 5, NaNValue())), 0, 0, 0, 0);
}

void test_tests_against_the_other_shapes()
{
	const RectF r(0, 0, 10, 10);
	Test::Assert(!r.contains(ParseCircle("(5, 5, 5)")));
	Test::Assert(r.contains(ParseCircle("(5, 5, 4.5)")));
	Test::Assert(r.intersects(ParseCircle("(12.5, 5, 3)")));
	Test::Assert(!r.intersects(ParseCircle("(13.5, 13.5, 4)")));
	Test::Assert(r.contains(ParseEllipse("(5, 5, 5, 2)")));
	Test::Assert(!r.contains(ParseEllipse("(5, 5, 5.5, 2)")));
	Test::Assert(r.intersects(ParseEllipse("(15, 5, 6, 2)")));
	Test::Assert(r.contains(Line(0, 0, 9.5, 9.5)));
	Test::Assert(!r.contains(Line(0, 0, 10, 9)));
	Test::Assert(r.intersects(Line(-5, 5, 15, 5)));
	Test::Assert(!r.intersects(Line(-5, 10.5, 15, 10.5)));
	Test::Assert(r.contains(ParseTriangle("((1, 1), (9, 1), (5, 9))")));
	Test::Assert(r.intersects(ParseTriangle("((5, 5), (20, 5), (20, 20))")));
	Test::Assert(r.contains(ParseQuad("((1, 1), (9, 1), (9, 9), (1, 9))")));
	Test::Assert(!r.intersects(ParseQuad("((11, 1), (19, 1), (19, 9), (11, 9))")));
	Test::Assert(r.contains(ParseRoundRect("(0, 0, 10, 10, 3)")));
	Test::Assert(!r.contains(ParseRoundRect("(0, 0, 10.5, 10, 3)")));
	Test::Assert(r.intersects(ParseRoundRect("(9, 9, 10, 10, 0.5)")));
	Test::Assert(r.intersects(ParseBezier2("((-5, 5), (5, 5), (15, 5))")));
	Test::Assert(r.contains(RectF(2, 2, 4, 4).asPolygon()));
	Test::Assert(r.intersects(RectF(8, 8, 4, 4).asPolygon()));
	Test::Assert(!r.contains(RectF(8, 8, 4, 4).asPolygon()));
	Test::Assert(r.contains(RectF(2, 2, 4, 4).outline()));
	Test::Assert(!r.intersects(RectF(20, 20, 4, 4).outline()));
}

void test_namespace_functions()
{
	ExpectRectF(RectF::FromPoints(V(5, 1), V(2, 7)), 2, 1, 3, 6);
	ExpectRectF(RectF::FromPoints(V(2, 7), V(5, 1)), 2, 1, 3, 6);
	ExpectRectF(RectF::Empty(), 0, 0, 0, 0);
}

void test_draw_members_return_the_rectangle()
{
	const RectF r(1.5, 2, 3, 4);
	ExpectRectF(r.draw(), 1.5, 2, 3, 4);
	ExpectRectF(r.drawFrame(2.0), 1.5, 2, 3, 4);
	ExpectRectF(r.drawFrame(2.0, Palette::Red, Palette::Blue), 1.5, 2, 3, 4);
	ExpectRectF(r.drawFrame(1.0, 2.0, Palette::Red), 1.5, 2, 3, 4);
	ExpectRectF(r.drawFrame(1.0, 2.0, Palette::Red, Palette::Blue), 1.5, 2, 3, 4);
	ExpectRectF(r.drawShadow(V(2, 2), 4.0), 1.5, 2, 3, 4);
	Test::Assert(!r.leftClicked() && !r.leftPressed() && !r.leftReleased());
	Test::Assert(!r.rightClicked() && !r.rightPressed() && !r.rightReleased());
	Test::Assert(!RectF(-1e6, -1e6, 1, 1).mouseOver());
}
