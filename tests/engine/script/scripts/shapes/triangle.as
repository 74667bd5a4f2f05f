// Triangle: the equilateral constructors, transforms, the checked corner and side accessors, measures and the
// side rule of the point tests.
#include "support.inc"

const double Sides = 3.4641016151377544;

void test_equilateral_constructors()
{
	const Triangle t(Sides);
	const double sqrt3 = 1.7320508075688772;
	ExpectVec2Near(t.p0, 0, -2, 1e-15);
	ExpectVec2Near(t.p1, sqrt3, 1, 1e-15);
	ExpectVec2Near(t.p2, -sqrt3, 1, 1e-15);
	ExpectVec2Near(t.centroid(), 0, 0, 1e-15);
	// No trigonometry: p0 straight above the centroid, p1 and p2 level.
	Test::AssertBits(Circle(t.p0, 0).x, 0);
	Test::AssertEq(Circle(t.p1, 0).y, Circle(t.p2, 0).y);
	// The forms with a position add it to the same corners; no trigonometry, so exactly.
	Test::Assert(Triangle(10, 20, Sides) == t.movedBy(10, 20));
	Test::Assert(Triangle(V(10, 20), Sides) == t.movedBy(V(10, 20)));
	// Angle 0 keeps p0 straight above the centroid; the positioned forms move the turned triangle.
	const Triangle turned(Sides, 0.5);
	Test::Assert(Triangle(3, 4, Sides, 0.5) == turned.movedBy(3, 4));
	Test::Assert(Triangle(V(3, 4), Sides, 0.5) == turned.movedBy(3, 4));
	ExpectVec2Near(Triangle(Sides, 0).p0, 0, -2, 1e-15);
	ExpectVec2Near(Triangle(Sides, Math::Pi).p0, 0, 2, 1e-15);
	ExpectTriangle(Triangle(1, 2, 3, 4, 5, 6), 1, 2, 3, 4, 5, 6);
	ExpectTriangle(Triangle(V(1, 2), V(3, 4), V(5, 6)), 1, 2, 3, 4, 5, 6);
	ExpectTriangle(Triangle(Triangle(1, 2, 3, 4, 5, 6)), 1, 2, 3, 4, 5, 6);
}

void test_in_place_and_copy_forms()
{
	Triangle t(0, 0, 4, 0, 0, 2);
	ExpectTriangle(t.set(1, 1, 5, 1, 1, 3).moveBy(1, 0), 2, 1, 6, 1, 2, 3);
	ExpectTriangle(t.set(V(0, 0), V(4, 0), V(0, 2)), 0, 0, 4, 0, 0, 2);
	ExpectTriangle(t.moveBy(V(1, 1)), 1, 1, 5, 1, 1, 3);
	ExpectTriangle(t.set(Triangle(0, 0, 4, 0, 0, 2)), 0, 0, 4, 0, 0, 2);
	ExpectTriangle(t.movedBy(1, 2), 1, 2, 5, 2, 1, 4);
	ExpectTriangle(t.scaled(2), 0, 0, 8, 0, 0, 4);
	ExpectTriangle(t.scaled(2, 3), 0, 0, 8, 0, 0, 6);
	ExpectTriangle(t.scaled(V(0.5, 2)), 0, 0, 2, 0, 0, 4);
	ExpectTriangle(t.scaledAt(V(4, 0), 0.5), 2, 0, 4, 0, 2, 1);
	ExpectTriangle(t.scaledAt(V(4, 0), 0.5, 2), 2, 0, 4, 0, 2, 4);
	ExpectTriangle(t.scaledAt(V(4, 0), V(0.5, 2)), 2, 0, 4, 0, 2, 4);
	Triangle u = t;
	ExpectTriangle(u.scale(2).scale(0.5, 1).scale(V(1, 0.5)), 0, 0, 4, 0, 0, 2);
	ExpectTriangle(u.scaleAt(V(4, 0), 2).scaleAt(V(4, 0), 0.5, 1).scaleAt(V(0, 0), V(1, 2)), 0, 0, 4, 0, 0, 8);
	ExpectTriangle(t, 0, 0, 4, 0, 0, 2);
	// A quarter turn about a corner, clockwise on screen for a positive angle.
	const Triangle quarter = t.rotatedAt(0, 0, Math::HalfPi);
	Test::Assert(quarter == t.rotatedAt(V(0, 0), Math::HalfPi));
	ExpectVec2(quarter.p0, 0, 0);
	ExpectVec2Near(quarter.p1, 0, 4, 1e-15);
	ExpectVec2Near(quarter.p2, -2, 0, 1e-15);
}

void test_centroid_moves_and_turns()
{
	const Triangle t(1, 1, 7, 2, 3, 9);
	Triangle moved = t;
	moved.setCentroid(5, 5);
	ExpectVec2Near(moved.centroid(), 5, 5, 1e-14);
	const Circle c(t.centroid(), 0);
	// The offset is taken once, so the shape is the same triangle moved.
	Test::Assert(moved == t.movedBy(5 - c.x, 5 - c.y));
	Test::Assert(Triangle(t).setCentroid(V(5, 5)) == moved);
	const Circle turned(t.rotated(1.25).centroid(), 0);
	Test::AssertNear(turned.x, c.x, 1e-14);
	Test::AssertNear(turned.y, c.y, 1e-14);
	Test::Assert(t.rotated(1.25) == t.rotatedAt(t.centroid(), 1.25));
}

void test_lerp()
{
	const Triangle a(0, 0, 4, 0, 0, 4);
	const Triangle b(2, 2, 8, 2, 2, 6);
	Test::Assert(a.lerp(b, 0) == a);
	ExpectTriangle(a.lerp(b, 0.5), 1, 1, 6, 1, 1, 5);
	ExpectTriangle(a.lerp(b, 2), 4, 4, 12, 4, 4, 8);
}

void test_corner_access()
{
	Triangle t(0, 0, 4, 0, 0, 2);
	ExpectVec2(t.point(2), 0, 2);
	ExpectVec2(t.p(1), 4, 0);
	t.p(1) = V(6, 1);
	ExpectTriangle(t, 0, 0, 6, 1, 0, 2);
	t.p1 = V(4, 0);
	ExpectTriangle(t, 0, 0, 4, 0, 0, 2);
}

void test_indices_past_the_last_corner_raise_and_change_nothing()
{
	Triangle t(0, 0, 4, 0, 0, 2);
	const Array<uint64> indices = { 3, 4, 0xFFFFFFFFFFFFFFFF };
	for (uint i = 0; i < indices.size(); ++i)
	{
		int raised = 0;
		try { t.point(indices[i]); } catch { Test::Assert(Test::LastException() == "Caught an exception from the application"); ++raised; }
		try { t.side(indices[i]); } catch { ++raised; }
		try { t.p(indices[i]) = V(9, 9); } catch { ++raised; }
		Test::AssertEq(raised, 3);
	}
	ExpectTriangle(t, 0, 0, 4, 0, 0, 2);
	// The next call works.
	ExpectVec2(t.point(0), 0, 0);
}

void test_measures()
{
	const Triangle t(0, 0, 4, 0, 0, 3);
	Test::AssertEq(t.area(), 6.0);
	Test::AssertEq(t.perimeter(), 12.0);
	ExpectRectF(t.boundingRect(), 0, 0, 4, 3);
	const Triangle point(2, 3, 2, 3, 2, 3);
	Test::AssertEq(point.area(), 0.0);
	Test::AssertEq(point.perimeter(), 0.0);
	ExpectRectF(point.boundingRect(), 2, 3, 0, 0);
	const Circle inscribed = t.getInscribedCircle();
	Test::AssertNear(inscribed.x, 1, 1e-15);
	Test::AssertNear(inscribed.y, 1, 1e-15);
	Test::AssertNear(inscribed.r, 1, 1e-15);
}

void test_sides_count_for_clockwise_corners_only()
{
	const Triangle clockwise(0, 0, 10, 0, 0, 10);
	const Triangle other(0, 0, 0, 10, 10, 0);
	Test::Assert(clockwise.contains(V(0, 0)) && clockwise.contains(V(5, 0)) && clockwise.contains(V(5, 5)));
	Test::Assert(!other.contains(V(0, 0)) && !other.contains(V(5, 0)) && !other.contains(V(5, 5)));
	Test::Assert(clockwise.contains(V(1, 1)) && other.contains(V(1, 1)));
	Test::Assert(clockwise.contains(Triangle(1, 1, 2, 1, 1, 2)));
	Test::Assert(!clockwise.contains(Triangle(1, 1, 20, 1, 1, 2)));
	Test::Assert(clockwise.intersects(Circle(12, 0, 3)));
	Test::Assert(!clockwise.intersects(Circle(20, 20, 3)));
}

void test_equality_and_draws()
{
	const Triangle t(0, 0, 4, 0, 0, 2);
	Test::Assert(t == Triangle(0, 0, 4, 0, 0, 2));
	Test::Assert(t != Triangle(0, 0, 4, 0, 0, 3));
	Test::Assert(t.hash() != Triangle(-0.0, 0, 4, 0, 0, 2).hash());
	const Triangle nan(0, 0, 4, NaNValue(), 0, 2);
	Test::Assert(!(nan == nan));
	Test::Assert(t.draw().drawFrame(2).drawFrame(1, 1).draw(ColorF(1), ColorF(0.5), ColorF(0)) == t);
}
