// The integer point forms of the pair tests: a Point's coordinates taken as doubles, the rim or side rule as for
// a Vec2, and a Vec2 made from a Point where a shape takes a Vec2.
#include "support.inc"

void test_circles_and_ellipses()
{
	const Circle c(0, 0, 5);
	Test::Assert(c.intersects(Point(3, 4)) && c.contains(Point(3, 4)));
	Test::Assert(!c.intersects(Point(4, 4)) && !c.contains(Point(4, 4)));
	const Ellipse e(0, 0, 4, 2);
	Test::Assert(e.intersects(Point(4, 0)) && e.contains(Point(0, -2)));
	Test::Assert(!e.intersects(Point(3, 2)));
	Test::Assert(!Ellipse(0, 0, 5, 0).contains(Point(0, 0)));
	ExpectCircle(Circle(Vec2(Point(7, -8)), 1), 7, -8, 1);
}

void test_triangles_and_quads_follow_the_side_rule()
{
	const Triangle clockwise(0, 0, 10, 0, 0, 10);
	const Triangle other(0, 0, 0, 10, 10, 0);
	Test::Assert(clockwise.intersects(Point(5, 0)) && clockwise.contains(Point(5, 5)));
	Test::Assert(!other.intersects(Point(5, 0)) && !other.contains(Point(5, 5)));
	Test::Assert(other.contains(Point(1, 1)));
	const Quad q(0, 0, 10, 0, 10, 20, 0, 20);
	Test::Assert(q.intersects(Point(0, 0)) && q.contains(Point(10, 20)));
	Test::Assert(!q.contains(Point(11, 5)));
	const Quad reversed(0, 0, 0, 20, 10, 20, 10, 0);
	Test::Assert(!reversed.contains(Point(5, 0)) && reversed.contains(Point(5, 9)));
}

void test_round_rectangles_leave_their_corners_out()
{
	const RoundRect r(0, 0, 100, 50, 10);
	Test::Assert(r.intersects(Point(50, 25)));
	Test::Assert(!r.intersects(Point(1, 1)));
	Test::Assert(r.intersects(Point(10, 0)));
}
