// Rect: constructors (the centred ones truncate), aliased fields, setters, edges and parts, the half-open point
// test against the closed containment, overlap, int32 wrapping, the namespace functions and the draw members.
#include "support.inc"

void test_constructors_store_x_y_w_h()
{
	ExpectRect(Rect(Rect(1, 2, 3, 4)), 1, 2, 3, 4);
	ExpectRect(Rect(5), 0, 0, 5, 5);
	ExpectRect(Rect(3, 4), 0, 0, 3, 4);
	ExpectRect(Rect(P(3, 4)), 0, 0, 3, 4);
	ExpectRect(Rect(1, 2, 5), 1, 2, 5, 5);
	ExpectRect(Rect(1, 2, 3, 4), 1, 2, 3, 4);
	ExpectRect(Rect(1, 2, P(3, 4)), 1, 2, 3, 4);
	ExpectRect(Rect(P(1, 2), 5), 1, 2, 5, 5);
	ExpectRect(Rect(P(1, 2), 3, 4), 1, 2, 3, 4);
	ExpectRect(Rect(P(1, 2), P(3, 4)), 1, 2, 3, 4);
}

void test_centred_constructors_truncate_the_centre_and_halve_in_int32()
{
	ExpectRect(Rect(Arg::center(10.9, -3.7), 5), 8, -5, 5, 5);
	ExpectRect(Rect(Arg::center(0, 0), -5), 2, 2, -5, -5);
	ExpectRect(Rect(Arg::center(10.9, -3.7), 3, 4), 9, -5, 3, 4);
	ExpectRect(Rect(Arg::center(-0.5, 0.5), P(2, 6)), -1, -3, 2, 6);
}

void test_pos_and_size_alias_the_fields()
{
	Rect r(1, 2, 3, 4);
	ExpectPoint(r.pos, 1, 2);
	ExpectPoint(r.size, 3, 4);
	r.pos = P(7, 8);
	r.size = P(9, 10);
	ExpectRect(r, 7, 8, 9, 10);
	r.w = -1;
	ExpectPoint(r.size, -1, 10);
}

void test_setters_change_the_rectangle_and_return_it()
{
	Rect r(0, 0, 3, 4);
	ExpectRect(r.setCenter(0, 0), -1, -2, 3, 4);
	ExpectRect(r.setCenter(P(10, 10)), 9, 8, 3, 4);
	ExpectRect(r.setPos(1, 2), 1, 2, 3, 4);
	ExpectRect(r.setPos(P(5, 6)), 5, 6, 3, 4);
	ExpectRect(r.setSize(7, 8), 5, 6, 7, 8);
	ExpectRect(r.setSize(P(1, 1)), 5, 6, 1, 1);
	ExpectRect(r.set(1, 2, 3, 4), 1, 2, 3, 4);
	ExpectRect(r.set(1, 2, 3), 1, 2, 3, 3);
	ExpectRect(r.set(1, 2, P(5, 6)), 1, 2, 5, 6);
	ExpectRect(r.set(P(3, 4), 2), 3, 4, 2, 2);
	ExpectRect(r.set(P(3, 4), 5, 6), 3, 4, 5, 6);
	ExpectRect(r.set(P(0, 1), P(2, 3)), 0, 1, 2, 3);
	ExpectRect(r.set(Rect(9, 9, 9, 9)), 9, 9, 9, 9);
	r.set(0, 0, 10, 10).moveBy(1, 2).moveBy(P(1, 1));
	ExpectRect(r, 2, 3, 10, 10);
}

void test_moved_and_stretched_copies()
{
	const Rect r(10, 20, 30, 40);
	ExpectRect(r.movedBy(-1, 2), 9, 22, 30, 40);
	ExpectRect(r.movedBy(P(3, -4)), 13, 16, 30, 40);
	ExpectRect(r.stretched(2), 8, 18, 34, 44);
	ExpectRect(r.stretched(1, -2), 9, 22, 32, 36);
	ExpectRect(r.stretched(P(1, 2)), 9, 18, 32, 44);
	// top, right, bottom, left
	ExpectRect(r.stretched(1, 2, 3, 4), 6, 19, 36, 44);
	ExpectRect(r, 10, 20, 30, 40);
}

void test_scaling_gives_a_rectf()
{
	const Rect r(0, 0, 10, 10);
	ExpectRectF(r.scaled(2.0), -5, -5, 20, 20);
	ExpectRectF(r.scaled(0.5, 2.0), 2.5, -5, 5, 20);
	ExpectRectF(r.scaled(V(2, 0.5)), -5, 2.5, 20, 5);
	ExpectRectF(r.scaledAt(V(0, 0), 2.0), 0, 0, 20, 20);
	ExpectRectF(r.scaledAt(V(10, 10), 2.0, 0.5), -10, 5, 20, 5);
	ExpectRectF(r.scaledAt(V(4, 4), V(0.5, 1.5)), 2, -2, 5, 15);
}

void test_emptiness_counts_negative_sizes_as_area()
{
	const Rect negative(0, 0, -5, 10);
	Test::Assert(!negative.isEmpty());
	Test::Assert(negative.hasArea());
	const bool converted = negative;
	Test::Assert(converted);
	const Rect empty(3, 4, 0, 7);
	Test::Assert(empty.isEmpty());
	Test::Assert(!empty.hasArea());
	Test::Assert(!bool(empty));
}

void test_edges_corners_centres_and_sides()
{
	const Rect r(1, 2, 5, 6);
	Test::AssertEq(r.leftX(), 1);
	Test::AssertEq(r.rightX(), 6);
	Test::AssertEq(r.topY(), 2);
	Test::AssertEq(r.bottomY(), 8);
	Test::AssertEq(r.centerX(), 3.5);
	Test::AssertEq(r.centerY(), 5.0);
	ExpectPoint(r.tl(), 1, 2);
	ExpectPoint(r.tr(), 6, 2);
	ExpectPoint(r.bl(), 1, 8);
	ExpectPoint(r.br(), 6, 8);
	ExpectVec2(r.topCenter(), 3.5, 2);
	ExpectVec2(r.rightCenter(), 6, 5);
	ExpectVec2(r.bottomCenter(), 3.5, 8);
	ExpectVec2(r.leftCenter(), 1, 5);
	ExpectVec2(r.center(), 3.5, 5);
	// Clockwise on screen from the top-left corner.
	ExpectLine(r.top(), 1, 2, 6, 2);
	ExpectLine(r.right(), 6, 2, 6, 8);
	ExpectLine(r.bottom(), 6, 8, 1, 8);
	ExpectLine(r.left(), 1, 8, 1, 2);
}

void test_indexed_parts_and_their_range()
{
	const Rect r(0, 0, 10, 20);
	const Array<String> points = { "(0, 0)", "(10, 0)", "(10, 20)", "(0, 20)" };
	for (uint i = 0; i < 4; ++i)
	{
		Test::AssertText(r.point(i), points[i]);
		Test::Assert(r.side(i) == (i == 0 ? r.top() : i == 1 ? r.right() : i == 2 ? r.bottom() : r.left()));
	}
	Test::AssertText(r.triangle(0), "((0, 0), (10, 0), (0, 20))");
	Test::AssertText(r.triangle(1), "((0, 20), (10, 0), (10, 20))");
	ExpectRaised(function() { Rect(0, 0, 10, 20).point(4); });
	ExpectRaised(function() { Rect(0, 0, 10, 20).side(4); });
	ExpectRaised(function() { Rect(0, 0, 10, 20).triangle(2); });
	ExpectRaised(function() { Rect(0, 0, 10, 20).point(0xFFFFFFFFFFFFFFFF); });
}

void test_measures_wrap_in_int32()
{
	Test::AssertEq(Rect(0, 0, 3, 4).area(), 12);
	Test::AssertEq(Rect(0, 0, 3, 4).perimeter(), 14);
	Test::AssertEq(Rect(0, 0, -3, 4).area(), -12);
	Test::AssertEq(Rect(0, 0, 0x7FFFFFFF, 2).area(), -2);
	Test::AssertEq(Rect(0, 0, 0x7FFFFFFF, 1).perimeter(), 0);
	Test::AssertEq(Rect(0x7FFFFFFF, 0, 1, 1).rightX(), -2147483648);
	ExpectRect(Rect(0x7FFFFFFF, 0, 1, 1).movedBy(1, 0), -2147483648, 0, 1, 1);
}

void test_other_shapes()
{
	const Rect r(0, 0, 10, 10);
	Test::AssertText(r.asQuad(), "((0, 0), (10, 0), (10, 10), (0, 10))");
	Test::AssertText(r.shearedX(0.5), "((0.5, 0), (10.5, 0), (9.5, 10), (-0.5, 10))");
	Test::AssertText(r.shearedY(0.5), "((0, -0.5), (10, 0.5), (10, 10.5), (0, 9.5))");
	Test::AssertText(r.rotated(0), "((0, 0), (10, 0), (10, 10), (0, 10))");
	Test::AssertText(r.rotatedAt(0, 0, Math::Pi), "((0, 0), (-10, 0), (-10, -10), (0, -10))");
	Test::AssertText(r.rotatedAt(V(0, 0), Math::HalfPi), "((0, 0), (0, 10), (-10, 10), (-10, 0))");
	Test::AssertText(r.rounded(2), "(0, 0, 10, 10, 2)");
	Test::AssertText(r.outline(), "{(0, 0), (10, 0), (10, 10), (0, 10)}");
	Test::AssertText(r.outline(CloseRing::Yes), "{(0, 0), (10, 0), (10, 10), (0, 10), (0, 0)}");
	Test::AssertText(r.outline(5, 10), "{(5, 0), (10, 0), (10, 5)}");
	Test::Assert(Rect(5, 5, 1, 1).intersects(r.asPolygon()));
	Test::Assert(!Rect(10, 5, 1, 1).intersects(r.asPolygon()));
	Test::Assert(Rect(0, 9, 1, 1).intersects(r.rounded(0, 0, 0, 0)));
	Test::Assert(!Rect(0, 9, 1, 1).intersects(r.rounded(4, 4, 4, 4)));
	Test::Assert(Rect(9, 9, 1, 1).intersects(r.rounded(4, 4, 0, 4)));
}

void test_lerp_overlap_and_hash()
{
	const Rect r(0, 0, 10, 10);
	ExpectRectF(r.lerp(Rect(10, 20, 30, 40), 0.5), 5, 10, 20, 25);
	ExpectRectF(r.lerp(RectF(1, 2, 3, 4), 0.25), 0.25, 0.5, 8.25, 8.5);
	// The difference is taken in int32, so it wraps.
	ExpectRectF(Rect(-2147483648, 0, 0, 0).lerp(Rect(2147483647, 0, 0, 0), 1.0), -2147483649.0, 0, 0, 0);
	ExpectRect(r.getOverlap(Rect(10, 0, 5, 5)), 10, 0, 0, 5);
	ExpectRect(r.getOverlap(Rect(11, 0, 5, 5)), 0, 0, 0, 0);
	ExpectRect(r.getOverlap(Rect(5, -5, 10, 10)), 5, 0, 5, 5);
	ExpectRectF(r.getOverlap(RectF(9.5, 0, 5, 5)), 9.5, 0, 0.5, 5);
	ExpectRectF(r.getOverlap(RectF(10.5, 0, 5, 5)), 0, 0, 0, 0);
	ExpectRectF(r.getOverlap(RectF(0, 0, NaNValue(), 5)), 0, 0, 0, 0);
	Test::Assert(Rect(1, 2, 3, 4).hash() == Rect(1, 2, 3, 4).hash());
	Test::Assert(Rect(1, 2, 3, 4).hash() != Rect(1, 2, 4, 3).hash());
	Test::Assert(Rect(1, 2, 3, 4) == Rect(1, 2, 3, 4));
	Test::Assert(Rect(1, 2, 3, 4) != Rect(1, 2, 3, 5));
}

void test_point_tests_are_half_open_and_containment_closed()
{
	const Rect r(0, 0, 10, 10);
	Test::Assert(!r.contains(P(10, 5)));
	Test::Assert(r.contains(P(0, 0)));
	Test::Assert(r.intersects(P(9, 9)));
	Test::Assert(!r.intersects(P(-1, 5)));
	Test::Assert(r.contains(V(9.999, 5)));
	Test::Assert(!r.contains(V(10, 5)));
	Test::Assert(!r.intersects(V(NaNValue(), 5)));
	Test::Assert(r.contains(Rect(0, 0, 10, 10)));
	Test::Assert(!r.contains(Rect(0, 0, 11, 10)));
	Test::Assert(r.contains(RectF(0.5, 0.5, 9.5, 9.5)));
	Test::Assert(!r.intersects(Rect(10, 0, 5, 5)));
	Test::Assert(r.intersects(Rect(9, 0, 5, 5)));
	Test::Assert(!r.intersects(RectF(10, 0, 5, 5)));
	Test::Assert(r.intersects(RectF(9.5, 0, 5, 5)));
}

void test_tests_against_the_other_shapes()
{
	const Rect r(0, 0, 10, 10);
	Test::Assert(!r.contains(ParseCircle("(5, 5, 5)")));
	Test::Assert(r.contains(ParseCircle("(5, 5, 4)")));
	Test::Assert(r.intersects(ParseCircle("(13, 5, 3)")));
	Test::Assert(!r.intersects(ParseCircle("(13.5, 13.5, 4)")));
	Test::Assert(r.intersects(ParseCircle("(12.5, 12.5, 4)")));
	Test::Assert(r.contains(ParseEllipse("(5, 5, 5, 2)")));
	Test::Assert(!r.contains(ParseEllipse("(5, 5, 6, 2)")));
	Test::Assert(r.intersects(ParseEllipse("(15, 5, 6, 2)")));
	Test::Assert(r.contains(Line(1, 1, 9, 9)));
	Test::Assert(!r.contains(Line(1, 1, 10, 9)));
	Test::Assert(r.intersects(Line(-5, 5, 15, 5)));
	Test::Assert(!r.intersects(Line(-5, 15, 15, 15)));
	Test::Assert(r.contains(ParseTriangle("((1, 1), (9, 1), (5, 9))")));
	Test::Assert(!r.contains(ParseTriangle("((1, 1), (19, 1), (5, 9))")));
	Test::Assert(r.intersects(ParseTriangle("((5, 5), (20, 5), (20, 20))")));
	Test::Assert(r.contains(ParseQuad("((1, 1), (9, 1), (9, 9), (1, 9))")));
	Test::Assert(!r.intersects(ParseQuad("((11, 1), (19, 1), (19, 9), (11, 9))")));
	Test::Assert(r.contains(ParseRoundRect("(0, 0, 10, 10, 3)")));
	Test::Assert(r.intersects(ParseRoundRect("(9, 9, 10, 10, 0.5)")));
	Test::Assert(!r.intersects(ParseRoundRect("(9.5, 9.5, 10, 10, 3)")));
	Test::Assert(r.intersects(ParseBezier2("((-5, 5), (5, 5), (15, 5))")));
	Test::Assert(!r.intersects(ParseBezier2("((-5, 15), (5, 15), (15, 15))")));
	const Polygon inner = Rect(2, 2, 4, 4).asPolygon();
	Test::Assert(r.contains(inner));
	Test::Assert(r.intersects(inner));
	Test::Assert(!r.contains(Rect(8, 8, 4, 4).asPolygon()));
	Test::Assert(r.contains(Rect(2, 2, 4, 4).outline()));
	Test::Assert(r.intersects(Rect(8, 8, 4, 4).outline()));
	Test::Assert(!r.intersects(Rect(20, 20, 4, 4).outline()));
	// A NaN in the other shape makes every test false.
	Test::Assert(!r.contains(RectF(NaNValue(), 1, 1, 1)));
	Test::Assert(!r.intersects(RectF(1, 1, NaNValue(), 1)));
	Test::Assert(!r.contains(Line(1, 1, NaNValue(), 1)));
}

void test_namespace_functions()
{
	ExpectRect(Rect::FromPoints(P(5, 1), P(2, 7)), 2, 1, 3, 6);
	ExpectRect(Rect::FromPoints(P(2, 7), P(5, 1)), 2, 1, 3, 6);
	ExpectRect(Rect::Empty(), 0, 0, 0, 0);
}

void test_draw_members_return_the_rectangle()
{
	const Rect r(1, 2, 3, 4);
	ExpectRect(r.draw(), 1, 2, 3, 4);
	ExpectRect(r.draw(Palette::Red), 1, 2, 3, 4);
	ExpectRect(r.drawFrame(), 1, 2, 3, 4);
	ExpectRect(r.drawFrame(2.0, Palette::Red, Palette::Blue), 1, 2, 3, 4);
	ExpectRect(r.drawFrame(1.0, 2.0), 1, 2, 3, 4);
	ExpectRect(r.drawFrame(1.0, 2.0, Palette::Red, Palette::Blue), 1, 2, 3, 4);
	ExpectRect(r.drawShadow(V(2, 2), 4.0), 1, 2, 3, 4);
	ExpectRect(r.drawShadow(V(2, 2), 4.0, 1.0, ColorF(0.0, 0.25), false), 1, 2, 3, 4);
	// No button is down in a headless run, so no mouse test holds.
	Test::Assert(!r.leftClicked() && !r.leftPressed() && !r.leftReleased());
	Test::Assert(!r.rightClicked() && !r.rightPressed() && !r.rightReleased());
	Test::Assert(!Rect(-100000, -100000, 1, 1).mouseOver());
}

void test_text_forms()
{
	Test::AssertText(Rect(1, -2, 3, 4), "(1, -2, 3, 4)");
	Test::AssertText(Rect(-2147483648, 0, 2147483647, 0), "(-2147483648, 0, 2147483647, 0)");
	Test::AssertText(RectF(1.5, -2, 3, 4.25), "(1.5, -2, 3, 4.25)");
	ExpectRect(ParseRect("(1, -2, 3, 4)"), 1, -2, 3, 4);
	ExpectRectF(ParseRectF("(1.5, -2, 3, 4.25)"), 1.5, -2, 3, 4.25);
}
