// Line: constructors and setters, direction and length of degenerate segments, the unchecked-by-the-script but
// checked-by-the-engine point access, the distance rule of the point tests, intersectsAt as an Optional<Vec2>,
// and the draw members.
#include "support.inc"

void test_constructors_and_setters()
{
	ExpectLine(Line(Line(1, 2, 3, 4)), 1, 2, 3, 4);
	ExpectLine(Line(1, 2, 3, 4), 1, 2, 3, 4);
	ExpectLine(Line(V(1, 2), 3, 4), 1, 2, 3, 4);
	ExpectLine(Line(1, 2, V(3, 4)), 1, 2, 3, 4);
	ExpectLine(Line(V(1, 2), V(3, 4)), 1, 2, 3, 4);
	Line l(0, 0, 0, 0);
	ExpectLine(l.set(1, 2, 3, 4), 1, 2, 3, 4);
	ExpectLine(l.set(V(5, 6), 7, 8), 5, 6, 7, 8);
	ExpectLine(l.set(1, 1, V(2, 2)), 1, 1, 2, 2);
	ExpectLine(l.set(V(0.5, 0.25), V(2, 4)), 0.5, 0.25, 2, 4);
	ExpectLine(l.set(Line(9, 8, 7, 6)), 9, 8, 7, 6);
	l.begin = V(1, 1);
	ExpectLine(l, 1, 1, 7, 6);
}

void test_moving_stretching_and_reversing()
{
	const Line l(0, 0, 10, 0);
	ExpectLine(l.movedBy(1, 2), 1, 2, 11, 2);
	ExpectLine(l.movedBy(V(-1, 0.5)), -1, 0.5, 9, 0.5);
	Line m = l;
	ExpectLine(m.moveBy(1, 1).moveBy(V(1, 1)), 2, 2, 12, 2);
	ExpectLine(l.stretched(1.0, 2.0), -1, 0, 12, 0);
	ExpectLine(l.stretched(-1.0), 1, 0, 9, 0);
	ExpectLine(Line(3, 3, 3, 3).stretched(5.0), 3, 3, 3, 3);
	ExpectLine(Line(3, 3, 3, 3).stretched(1.0, 2.0), 3, 3, 3, 3);
	ExpectLine(l.reversed(), 10, 0, 0, 0);
	m = l;
	ExpectLine(m.reverse(), 10, 0, 0, 0);
	ExpectLine(l.lerp(Line(10, 10, 20, 20), 0.5), 5, 5, 15, 10);
}

void test_direction_and_length()
{
	ExpectVec2(Line(1, 2, 4, 6).vector(), 3, 4);
	ExpectVec2(Line(0, 0, 10, 0).normal(), 0, -1);
	ExpectVec2(Line(3, 3, 3, 3).normal(), 0, 0);
	Test::AssertEq(Line(1, 2, 4, 6).length(), 5.0);
	Test::AssertEq(Line(1, 2, 4, 6).lengthSq(), 25.0);
	Test::AssertEq(Line(1, 2, 1, 2).length(), 0.0);
	Test::Assert(!Line(1, 2, 1, 2).hasLength());
	Test::Assert(Line(1, 2, 1, 3).hasLength());
	Test::Assert(Line(NaNValue(), 2, NaNValue(), 2).hasLength());
}

void test_points_along_the_segment()
{
	const Line l(0, 0, 8, 4);
	ExpectVec2(l.position(0.25), 2, 1);
	ExpectVec2(l.position(-1), -8, -4);
	ExpectVec2(l.center(), 4, 2);
	ExpectVec2(l.point(0), 0, 0);
	ExpectVec2(l.point(1), 8, 4);
	ExpectVec2(l.p(1), 8, 4);
	ExpectVec2(l.closest(V(5, 0)), 4, 2);
	ExpectVec2(l.closest(V(-5, -5)), 0, 0);
	Test::AssertText(l.boundingRect(), "(0, 0, 8, 4)");
	Test::AssertText(Line(8, 4, 0, 6).boundingRect(), "(0, 4, 8, 2)");
	ExpectLine(l.extractLine(0.25, 0.5), 2, 1, 6, 3);
	Line m = l;
	m.p(0) = V(1, 1);
	ExpectLine(m, 1, 1, 8, 4);
}

void test_indices_past_the_end_raise()
{
	ExpectRaised(function() { Line(0, 0, 1, 1).point(2); });
	ExpectRaised(function() { Line(0, 0, 1, 1).p(2); });
	ExpectRaised(function() { Line l(0, 0, 1, 1); l.p(5) = V(1, 1); });
	const Line l(0, 0, 1, 1);
	ExpectRaised(function() { const Line c(0, 0, 1, 1); Vec2 v = c.p(0xFFFFFFFFFFFFFFFF); });
	ExpectLine(l, 0, 0, 1, 1);
}

void test_points_count_closer_than_one()
{
	const Line l(0, 0, 10, 0);
	Test::Assert(l.intersects(V(5, 0.99)));
	Test::Assert(!l.intersects(V(5, 1)));
	Test::Assert(l.intersects(V(-0.5, 0.5)));
	Test::Assert(!l.intersects(P(11, 0)));
	Test::Assert(l.intersects(P(10, 0)));
	Test::Assert(!l.intersects(V(NaNValue(), 0)));
	// A segment of length 0 measures the distance to its one point.
	Test::Assert(Line(3, 3, 3, 3).intersects(V(3.5, 3.5)));
	Test::Assert(!Line(3, 3, 3, 3).intersects(V(4, 3)));
}

void test_intersects_at()
{
	const Optional<Vec2> crossing = Line(0, 0, 10, 10).intersectsAt(Line(0, 10, 10, 0));
	Test::Assert(crossing.has_value());
	ExpectVec2(crossing.value(), 5, 5);
	Test::Assert(!Line(0, 0, 10, 0).intersectsAt(Line(0, 1, 10, 1)).has_value());
	Test::Assert(!Line(0, 0, 10, 0).intersectsAt(Line(20, -1, 20, 1)).has_value());
	const Optional<Vec2> overlap = Line(0, 0, 10, 0).intersectsAt(Line(5, 0, 15, 0));
	Test::Assert(overlap.has_value());
	Test::AssertText(overlap.value(), "(nan, nan)");
	const Optional<Vec2> onIt = Line(0, 0, 10, 0).intersectsAt(Line(4, 0, 4, 0));
	Test::Assert(onIt.has_value());
	ExpectVec2(onIt.value(), 4, 0);
}

void test_tests_against_the_other_shapes()
{
	const Line l(0, 0, 10, 10);
	Test::Assert(l.intersects(Line(0, 10, 10, 0)));
	Test::Assert(!l.intersects(Line(1, 0, 11, 10)));
	Test::Assert(l.intersects(Rect(4, 4, 1, 1)));
	Test::Assert(!l.intersects(Rect(6, 0, 2, 2)));
	Test::Assert(l.intersects(RectF(4.5, 4.5, 0.5, 0.5)));
	Test::Assert(l.intersects(ParseCircle("(10, 0, 7.1)")));
	Test::Assert(!l.intersects(ParseCircle("(10, 0, 7)")));
	Test::Assert(l.intersects(ParseEllipse("(10, 0, 8, 8)")));
	Test::Assert(!l.intersects(ParseEllipse("(10, 0, 2, 8)")));
	Test::Assert(l.intersects(ParseTriangle("((10, 0), (0, 10), (10, 10))")));
	Test::Assert(!l.intersects(ParseTriangle("((10, 0), (6, 4), (10, 4))")));
	Test::Assert(l.intersects(ParseQuad("((4, 6), (6, 4), (8, 6), (6, 8))")));
	Test::Assert(l.intersects(ParseRoundRect("(4, 4, 2, 2, 0.5)")));
	Test::Assert(!l.intersects(ParseRoundRect("(8, 0, 2, 2, 0.5)")));
	Test::Assert(l.intersects(ParseBezier2("((0, 10), (5, 5), (10, 0))")));
	Test::Assert(l.intersects(ParseBezier3("((0, 10), (3, 7), (7, 3), (10, 0))")));
	Test::Assert(!l.intersects(ParseBezier3("((20, 10), (23, 7), (27, 3), (30, 0))")));
	Test::Assert(l.intersects(Rect(4, 4, 2, 2).asPolygon()));
	Test::Assert(!l.intersects(Rect(8, 0, 2, 2).asPolygon()));
	Test::Assert(l.intersects(Rect(4, 4, 2, 2).outline()));
	Test::Assert(!l.intersects(Rect(8, 0, 2, 2).outline()));
}

void test_equality_and_hash()
{
	Test::Assert(Line(0.0, 1, 2, 3) == Line(-0.0, 1, 2, 3));
	Test::Assert(Line(0.0, 1, 2, 3).hash() != Line(-0.0, 1, 2, 3).hash());
	Test::Assert(Line(1, 2, 3, 4).hash() == Line(1, 2, 3, 4).hash());
	Test::Assert(!(Line(NaNValue(), 0, 0, 0) == Line(NaNValue(), 0, 0, 0)));
}

void test_draw_members_return_the_segment()
{
	const Line l(1, 2, 30, 40);
	ExpectLine(l.draw(), 1, 2, 30, 40);
	ExpectLine(l.draw(Palette::Red, Palette::Blue), 1, 2, 30, 40);
	ExpectLine(l.draw(3.0), 1, 2, 30, 40);
	ExpectLine(l.draw(3.0, Palette::Red, Palette::Blue), 1, 2, 30, 40);
	ExpectLine(l.drawArrow(2.0, V(6, 6)), 1, 2, 30, 40);
	ExpectLine(l.drawDoubleHeadedArrow(2.0, V(6, 6), Palette::Red), 1, 2, 30, 40);
}

void test_text_form()
{
	Test::AssertText(Line(1, 2, 3.5, -4), "((1, 2), (3.5, -4))");
	ExpectLine(ParseLine("((1, 2), (3.5, -4))"), 1, 2, 3.5, -4);
}
