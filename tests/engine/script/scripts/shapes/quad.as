// Quad: constructors, transforms, the checked accessors, the p1-p3 split of the point tests and measures.
#include "support.inc"

void test_constructors_and_measures()
{
	const Quad q(R(0, 0, 10, 20));
	ExpectQuad(q, 0, 0, 10, 0, 10, 20, 0, 20);
	Test::AssertEq(q.area(), 200.0);
	Test::AssertEq(q.perimeter(), 60.0);
	ExpectRectF(q.boundingRect(), 0, 0, 10, 20);
	ExpectQuad(Quad(1, 2, 3, 4, 5, 6, 7, 8), 1, 2, 3, 4, 5, 6, 7, 8);
	ExpectQuad(Quad(V(1, 2), V(3, 4), V(5, 6), V(7, 8)), 1, 2, 3, 4, 5, 6, 7, 8);
	ExpectQuad(Quad(q), 0, 0, 10, 0, 10, 20, 0, 20);
}

void test_stretched_follows_the_winding()
{
	const Quad q(R(0, 0, 10, 20));
	ExpectQuad(q.stretched(1), -1, -1, 11, -1, 11, 21, -1, 21);
	ExpectQuad(q.stretched(-1), 1, 1, 9, 1, 9, 19, 1, 19);
	const Quad reversed(0, 0, 0, 20, 10, 20, 10, 0);
	ExpectQuad(reversed.stretched(1), 1, 1, 1, 19, 9, 19, 9, 1);
}

void test_in_place_and_copy_forms()
{
	Quad q(0, 0, 2, 0, 2, 2, 0, 2);
	ExpectQuad(q.set(1, 1, 3, 1, 3, 3, 1, 3).moveBy(-1, -1), 0, 0, 2, 0, 2, 2, 0, 2);
	ExpectQuad(q.set(V(0, 0), V(4, 0), V(4, 4), V(0, 4)).moveBy(V(1, 0)), 1, 0, 5, 0, 5, 4, 1, 4);
	ExpectQuad(q.set(Quad(0, 0, 2, 0, 2, 2, 0, 2)), 0, 0, 2, 0, 2, 2, 0, 2);
	ExpectQuad(q.movedBy(1, 2), 1, 2, 3, 2, 3, 4, 1, 4);
	ExpectQuad(q.movedBy(V(1, 2)), 1, 2, 3, 2, 3, 4, 1, 4);
	ExpectQuad(q.scaled(2), 0, 0, 4, 0, 4, 4, 0, 4);
	ExpectQuad(q.scaled(2, 0.5), 0, 0, 4, 0, 4, 1, 0, 1);
	ExpectQuad(q.scaled(V(2, 0.5)), 0, 0, 4, 0, 4, 1, 0, 1);
	ExpectQuad(q.scaledAt(V(1, 1), 2), -1, -1, 3, -1, 3, 3, -1, 3);
	ExpectQuad(q.scaledAt(V(1, 1), 2, 1), -1, 0, 3, 0, 3, 2, -1, 2);
	ExpectQuad(q.scaledAt(V(1, 1), V(2, 1)), -1, 0, 3, 0, 3, 2, -1, 2);
	ExpectQuad(q.rotatedAt(1, 1, 0), 0, 0, 2, 0, 2, 2, 0, 2);
	Test::Assert(q.rotatedAt(1, 1, 0.75) == q.rotatedAt(V(1, 1), 0.75));
	ExpectQuad(q.lerp(Quad(2, 2, 4, 2, 4, 4, 2, 4), 0.5), 1, 1, 3, 1, 3, 3, 1, 3);
	Quad u = q;
	ExpectQuad(u.scale(2).scale(0.5, 2).scale(V(2, 0.5)), 0, 0, 4, 0, 4, 4, 0, 4);
	ExpectQuad(u.scaleAt(V(0, 0), 0.5).scaleAt(V(0, 0), 2, 1).scaleAt(V(0, 0), V(0.5, 2)), 0, 0, 2, 0, 2, 4, 0, 4);
	ExpectQuad(q, 0, 0, 2, 0, 2, 2, 0, 2);
}

void test_triangles_and_corners()
{
	Quad q(R(0, 0, 10, 20));
	ExpectTriangle(q.triangle(0), 0, 0, 10, 0, 0, 20);
	ExpectTriangle(q.triangle(1), 0, 20, 10, 0, 10, 20);
	ExpectVec2(q.point(3), 0, 20);
	q.p(2) = V(12, 22);
	ExpectVec2(q.p2, 12, 22);
	q.p3 = V(-1, 21);
	ExpectVec2(q.p(3), -1, 21);
}

void test_indices_past_the_end_raise_and_change_nothing()
{
	Quad q(R(0, 0, 10, 20));
	int raised = 0;
	try { q.point(4); } catch { Test::Assert(Test::LastException() == "Caught an exception from the application"); ++raised; }
	try { q.side(4); } catch { ++raised; }
	try { q.triangle(2); } catch { ++raised; }
	try { q.p(4) = V(9, 9); } catch { ++raised; }
	try { q.point(0xFFFFFFFFFFFFFFFF); } catch { ++raised; }
	Test::AssertEq(raised, 5);
	ExpectQuad(q, 0, 0, 10, 0, 10, 20, 0, 20);
	ExpectVec2(q.point(3), 0, 20);
	ExpectTriangle(q.triangle(1), 0, 20, 10, 0, 10, 20);
}

// expect-exception: Caught an exception from the application
void test_an_uncaught_index_error_ends_the_call()
{
	const Quad q(R(0, 0, 10, 20));
	q.point(4);
	Test::Assert(false, "not reached");
}

void test_the_dart_is_measured_and_split_as_numbered()
{
	const Quad dart(0, 0, -10, 10, 0, -10, 10, 10);
	Test::AssertEq(dart.area(), 100.0);
	Test::Assert(dart.contains(V(0, 5)));
	const Quad renumbered(-10, 10, 0, -10, 10, 10, 0, 0);
	Test::AssertEq(renumbered.area(), 300.0);
	Test::Assert(!renumbered.contains(V(0, 5)));
}

void test_sides_count_for_clockwise_corners_only()
{
	const Quad clockwise(R(0, 0, 10, 20));
	Test::Assert(clockwise.contains(V(0, 0)) && clockwise.contains(V(5, 0)) && clockwise.contains(V(5, 10)));
	const Quad other(0, 0, 0, 20, 10, 20, 10, 0);
	Test::Assert(!other.contains(V(0, 0)) && !other.contains(V(5, 0)) && !other.contains(V(5, 10)));
	Test::Assert(other.contains(V(5, 9.9)));
	Test::Assert(clockwise.contains(Triangle(1, 1, 2, 1, 1, 2)));
	Test::Assert(clockwise.contains(Quad(R(1, 1, 2, 2))));
	Test::Assert(!clockwise.contains(Quad(R(1, 1, 20, 2))));
	Test::Assert(clockwise.intersects(Circle(12, 10, 3)));
	Test::Assert(!clockwise.intersects(Ellipse(30, 10, 3, 3)));
}

void test_equality_and_draws()
{
	const Quad q(R(0, 0, 10, 20));
	Test::Assert(q == Quad(0, 0, 10, 0, 10, 20, 0, 20));
	Test::Assert(q != Quad(0, 0, 10, 0, 10, 20, 0, 21));
	Test::Assert(q.hash() != Quad(-0.0, 0, 10, 0, 10, 20, 0, 20).hash());
	const Quad nan(0, 0, 10, 0, 10, NaNValue(), 0, 20);
	Test::Assert(!(nan == nan));
	Test::Assert(q.draw().drawFrame(2).drawFrame(1, 1).draw(ColorF(1), ColorF(0.5), ColorF(0), ColorF(1)) == q);
}
