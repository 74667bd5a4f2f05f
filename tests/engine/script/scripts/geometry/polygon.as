// Polygon from scripts: point lists checked and triangulated, copies and swaps, the rings and triangles as script
// arrays, holes from shapes and rings, transforms, measures, hulls, buffers, merging, and the pair tests.

Polygon Square()
{
	return Polygon({ Vec2(0, 0), Vec2(100, 0), Vec2(100, 100), Vec2(0, 100) });
}

void ExpectRectF(const RectF& in r, double x, double y, double w, double h, double within = 0)
{
	Test::AssertNear(r.x, x, within);
	Test::AssertNear(r.y, y, within);
	Test::AssertNear(r.w, w, within);
	Test::AssertNear(r.h, h, within);
}

/// The summed area of the triangles as the script arrays give them.
double TriangleArea(const Polygon& in p)
{
	const Array<Float2>@ v = p.vertices();
	const Array<TriangleIndex>@ t = p.indices();
	double sum = 0;
	for (uint i = 0; i < t.size(); ++i)
	{
		Test::Assert(t[i].i0 < v.size() && t[i].i1 < v.size() && t[i].i2 < v.size());
		const Float2 a = v[t[i].i0];
		const Float2 b = v[t[i].i1];
		const Float2 c = v[t[i].i2];
		sum += Math::Abs((double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y)) * 0.5;
	}
	return sum;
}

/// The exception a call of triangle(i) raises, or "" when it raises none.
String TriangleFailure(const Polygon& in p, uint64 i)
{
	try
	{
		const Triangle t = p.triangle(i);
		return "";
	}
	catch
	{
		return Test::LastException();
	}
}

void test_square_from_a_list()
{
	const Polygon p = Square();
	Test::Assert(p && !p.isEmpty());
	Test::Assert(!p.hasHoles());
	Test::AssertEq(p.num_holes(), 0);
	const Array<Vec2>@ outer = p.outer();
	Test::AssertEq(outer.size(), 4);
	Test::AssertText(outer[0], "(0, 0)");
	Test::AssertText(outer[1], "(100, 0)");
	Test::AssertText(outer[3], "(0, 100)");
	Test::AssertEq(p.num_triangles(), 2);
	Test::AssertEq(p.vertices().size(), 4);
	Test::AssertEq(p.indices().size(), 2);
	Test::AssertEq(TriangleArea(p), 10000.0);
	Test::AssertEq(p.area(), 10000.0);
	Test::AssertEq(p.perimeter(), 400.0);
	Test::AssertText(p.centroid(), "(50, 50)");
	ExpectRectF(p.boundingRect(), 0, 0, 100, 100);
	// The triangles lie within the square and cover it.
	const Triangle t0 = p.triangle(0);
	const Triangle t1 = p.triangle(1);
	Test::AssertEq(t0.area() + t1.area(), 10000.0);
}

void test_lists_that_fail_the_check_give_the_empty_polygon()
{
	const Array<Polygon> refused = {
		Polygon({ Vec2(0, 0), Vec2(100, 0), Vec2(100, 0), Vec2(100, 100), Vec2(0, 100) }),
		Polygon({ Vec2(0, 0), Vec2(100, 0) }),
		Polygon({ Vec2(0, 0), Vec2(0, 100), Vec2(100, 100), Vec2(100, 0) }),
		// Crossing itself.
		Polygon({ Vec2(0, 0), Vec2(100, 100), Vec2(100, 0), Vec2(0, 100) }),
		Polygon() };
	for (uint i = 0; i < refused.size(); ++i)
	{
		const Polygon p = refused[i];
		Test::Assert(p.isEmpty(), "case " + Test::Format(i));
		Test::Assert(!p, "case " + Test::Format(i));
		Test::AssertEq(p.outer().size(), 0);
		Test::AssertEq(p.num_triangles(), 0);
		Test::AssertEq(p.area(), 0.0);
		Test::AssertText(p.centroid(), "(0, 0)");
	}
}

void test_empty_results_are_empty_arrays_not_null()
{
	const Polygon p;
	const Array<Vec2>@ outer = p.outer();
	const Array<Float2>@ vertices = p.vertices();
	const Array<TriangleIndex>@ indices = p.indices();
	Test::Assert(outer !is null && vertices !is null && indices !is null);
	Test::AssertEq(outer.size() + vertices.size() + indices.size(), 0);
	// The script's arrays are copies: changing one leaves the polygon.
	Array<Vec2>@ copy = Square().outer();
	copy[0] = Vec2(-5, -5);
	Test::AssertText(Square().outer()[0], "(0, 0)");
}

void test_triangle_past_the_end_raises()
{
	const Polygon p = Square();
	Test::AssertText(TriangleFailure(p, 0), "");
	Test::AssertText(TriangleFailure(p, 1), "");
	Test::AssertText(TriangleFailure(p, p.num_triangles()), "Caught an exception from the application");
	Test::AssertText(TriangleFailure(Polygon(), 0), "Caught an exception from the application");
	Test::AssertEq(p.area(), 10000.0);
}

void test_copies_assignment_and_swap()
{
	Polygon a = Square();
	Polygon b(a);
	a.moveBy(10, 0);
	ExpectRectF(b.boundingRect(), 0, 0, 100, 100);
	ExpectRectF(a.boundingRect(), 10, 0, 100, 100);
	Polygon c;
	// Assignment returns the object itself.
	(c = a).moveBy(0, 5);
	ExpectRectF(c.boundingRect(), 10, 5, 100, 100);
	c = c;
	ExpectRectF(c.boundingRect(), 10, 5, 100, 100);
	Test::AssertEq(c.num_triangles(), 2);
	Polygon e;
	e.swap(c);
	Test::Assert(c.isEmpty());
	ExpectRectF(e.boundingRect(), 10, 5, 100, 100);
	Test::AssertEq(e.area(), 10000.0);
}

void test_rectangle_hole()
{
	Polygon p = Square();
	Test::Assert(p.addHole(RectF(40, 40, 20, 20)));
	Test::Assert(p.hasHoles());
	Test::AssertEq(p.num_holes(), 1);
	Test::AssertEq(p.area(), 9600.0);
	Test::AssertEq(TriangleArea(p), 9600.0);
	Test::AssertEq(p.perimeter(), 480.0);
	// The outer ring keeps its points; the triangulation gains the hole's.
	Test::AssertEq(p.outer().size(), 4);
	Test::AssertEq(p.vertices().size(), 8);
	// A point in the hole is outside.
	Test::Assert(!p.contains(Vec2(50, 50)));
	Test::Assert(!p.intersects(Vec2(50, 50)));
	Test::Assert(!p.contains(Point(50, 50)));
	Test::Assert(p.contains(Vec2(20, 50)));
	Test::Assert(p.contains(Point(20, 50)));
	// A second hole beside the first.
	Test::Assert(p.addHole(Triangle(10, 10, 30, 10, 10, 30)));
	Test::AssertEq(p.num_holes(), 2);
	Test::AssertEq(p.area(), 9400.0);
}

void test_refused_holes_leave_the_polygon()
{
	Polygon p = Square();
	// Crossing the outline, outside it, an empty rounded ring, corners the wrong way, a ring of two points.
	Test::Assert(!p.addHole(RectF(90, 40, 20, 20)));
	Test::Assert(!p.addHole(RectF(200, 200, 10, 10)));
	Test::Assert(!p.addHole(RoundRect(40, 40, 20, 20, 0)));
	Test::Assert(!p.addHole(Triangle(10, 10, 10, 30, 30, 10)));
	Test::Assert(!p.addHole(Quad(Vec2(10, 10), Vec2(10, 30), Vec2(30, 30), Vec2(30, 10))));
	const Array<Vec2> two = { Vec2(10, 10), Vec2(20, 20) };
	Test::Assert(!p.addHole(two));
	Test::Assert(!p.hasHoles());
	Test::AssertEq(p.area(), 10000.0);
	Test::AssertEq(p.num_triangles(), 2);
	Polygon empty;
	Test::Assert(!empty.addHole(RectF(40, 40, 20, 20)));
	Test::Assert(!empty.addHole(Circle(50, 50, 10)));
	Test::Assert(empty.isEmpty());
}

void test_holes_from_round_shapes_and_rings()
{
	// A 24-point circle: (n / 2) r^2 sin(2 pi / n) of area, n r 2 sin(pi / n) of perimeter.
	Polygon p = Square();
	Test::Assert(p.addHole(Circle(50, 50, 10)));
	Test::AssertEq(p.vertices().size(), 4 + 24);
	Test::AssertNear(p.area(), 10000 - 12 * 100 * Math::Sin(Math::Pi / 12), 0.05);
	Test::AssertNear(p.perimeter(), 400 + 24 * 20 * Math::Sin(Math::Pi / 24), 0.01);
	// At least three points.
	Polygon q = Square();
	Test::Assert(q.addHole(Circle(50, 50, 10), 2));
	Test::AssertEq(q.vertices().size(), 4 + 3);
	Test::AssertNear(q.area(), 10000 - 75 * Math::Sqrt(3.0), 0.05);
	Polygon e = Square();
	Test::Assert(e.addHole(Ellipse(50, 50, 20, 10), 8));
	Test::AssertEq(e.vertices().size(), 4 + 8);
	Test::AssertNear(e.area(), 10000 - 4 * 200 * Math::Sin(Math::Pi / 4), 0.05);
	Polygon r = Square();
	Test::Assert(r.addHole(RoundRect(30, 30, 40, 40, 5)));
	Test::Assert(r.area() < 10000 - 1500 && r.area() > 10000 - 1600);
	Polygon quad = Square();
	Test::Assert(quad.addHole(Quad(Vec2(10, 10), Vec2(30, 10), Vec2(30, 30), Vec2(10, 30))));
	Test::AssertEq(quad.area(), 9600.0);
	// A ring in either direction: a clockwise one is reversed.
	const Array<Vec2> clockwise = { Vec2(40, 40), Vec2(60, 40), Vec2(60, 60), Vec2(40, 60) };
	const Array<Vec2> anticlockwise = { Vec2(40, 40), Vec2(40, 60), Vec2(60, 60), Vec2(60, 40) };
	Polygon a = Square();
	Polygon b = Square();
	Test::Assert(a.addHole(clockwise));
	Test::Assert(b.addHole(anticlockwise));
	Test::AssertEq(a.area(), 9600.0);
	Test::AssertEq(b.area(), 9600.0);
	Test::Assert(!a.contains(Vec2(50, 50)));
}

void test_copies_and_in_place_transforms()
{
	const Polygon p = Square();
	ExpectRectF(p.movedBy(5, -5).boundingRect(), 5, -5, 100, 100);
	ExpectRectF(p.movedBy(Vec2(1.5, 2.5)).boundingRect(), 1.5, 2.5, 100, 100);
	ExpectRectF(p.scaled(2).boundingRect(), 0, 0, 200, 200);
	ExpectRectF(p.scaled(2, 0.5).boundingRect(), 0, 0, 200, 50);
	ExpectRectF(p.scaled(Vec2(0.5, 2)).boundingRect(), 0, 0, 50, 200);
	ExpectRectF(p.scaledAt(Vec2(50, 50), 2).boundingRect(), -50, -50, 200, 200);
	ExpectRectF(p.scaledAt(Vec2(50, 50), 2, 1).boundingRect(), -50, 0, 200, 100);
	ExpectRectF(p.scaledAt(Vec2(100, 100), Vec2(0.5, 0.25)).boundingRect(), 50, 75, 50, 25);
	// About the origin, not the centre; a positive angle turns clockwise on screen.
	ExpectRectF(p.rotated(Math::HalfPi).boundingRect(), -100, 0, 100, 100, 1e-9);
	ExpectRectF(p.rotatedAt(50, 50, Math::Pi).boundingRect(), 0, 0, 100, 100, 1e-9);
	ExpectRectF(p.rotatedAt(Vec2(100, 0), Math::HalfPi).boundingRect(), 0, -100, 100, 100, 1e-9);
	// (x c - y s + pos.x, y c + x s + pos.y).
	ExpectRectF(p.transformed(1, 0, Vec2(10, 20)).boundingRect(), -90, 20, 100, 100);
	// The copies changed nothing.
	ExpectRectF(p.boundingRect(), 0, 0, 100, 100);
	Test::AssertText(p.outer()[1], "(100, 0)");

	Polygon q = Square();
	q.moveBy(10, 0).moveBy(Vec2(0, 10));
	ExpectRectF(q.boundingRect(), 10, 10, 100, 100);
	q.scale(2).scale(0.5, 1).scale(Vec2(1, 0.25));
	ExpectRectF(q.boundingRect(), 10, 5, 100, 50);
	q.scaleAt(Vec2(10, 5), 2).scaleAt(Vec2(10, 5), 0.5, 1).scaleAt(Vec2(10, 5), Vec2(1, 2));
	ExpectRectF(q.boundingRect(), 10, 5, 100, 200);
	q.rotate(Math::Pi);
	ExpectRectF(q.boundingRect(), -110, -205, 100, 200, 1e-9);
	q.rotateAt(0, 0, Math::Pi).rotateAt(Vec2(10, 10), Math::TwoPi);
	ExpectRectF(q.boundingRect(), 10, 5, 100, 200, 1e-9);
	q.transform(0, 1, Vec2(-10, -5));
	ExpectRectF(q.boundingRect(), 0, 0, 100, 200, 1e-9);
	// The triangulation moved with the ring.
	Test::AssertNear(TriangleArea(q), 20000.0, 1e-3);
	Test::AssertNear(q.area(), 20000.0, 1e-3);
	Test::Assert(q.contains(Vec2(50, 150)) && !q.contains(Vec2(50, 250)));
	// A mirror keeps the winding, so the polygon stays valid.
	Test::Assert(Square().scaled(-1, 1).contains(Vec2(-50, 50)));
}

void test_hull_buffers_and_simplification()
{
	// An L: its hull cuts the inner corner off.
	const Polygon l({ Vec2(0, 0), Vec2(100, 0), Vec2(100, 50), Vec2(50, 50), Vec2(50, 100), Vec2(0, 100) });
	Test::AssertEq(l.area(), 7500.0);
	const Polygon hull = l.computeConvexHull();
	Test::AssertEq(hull.outer().size(), 5);
	Test::AssertEq(hull.area(), 8750.0);
	Test::Assert(Polygon().computeConvexHull().isEmpty());
	// A distance of 0 copies; a mitred buffer grows the square to 120 x 120, a round one rounds its corners.
	const Polygon p = Square();
	Test::AssertEq(p.calculateBuffer(0).outer().size(), 4);
	Test::AssertEq(p.calculateBuffer(0).area(), 10000.0);
	Test::AssertEq(p.calculateRoundBuffer(0).area(), 10000.0);
	const Polygon grown = p.calculateBuffer(10);
	ExpectRectF(grown.boundingRect(), -10, -10, 120, 120, 1e-9);
	Test::AssertNear(grown.area(), 14400, 1e-3);
	Test::AssertNear(p.calculateRoundBuffer(10).area(), 14000 + Math::Pi * 100, 5);
	Test::AssertNear(p.calculateBuffer(-10).area(), 6400, 1e-3);
	// Simplification: 0 and below copy; a point 1 off a side goes at 2, stays at 0.5.
	const Polygon bumpy({ Vec2(0, 0), Vec2(50, 1), Vec2(100, 0), Vec2(100, 100), Vec2(0, 100) });
	Test::AssertEq(bumpy.simplified(0).outer().size(), 5);
	Test::AssertEq(bumpy.simplified(-1).outer().size(), 5);
	Test::AssertEq(bumpy.simplified().outer().size(), 4);
	Test::AssertEq(bumpy.simplified(0.5).outer().size(), 5);
}

void test_append()
{
	Polygon p = Square();
	Test::Assert(p.append(RectF(50, 50, 100, 100)));
	Test::AssertEq(p.area(), 17500.0);
	ExpectRectF(p.boundingRect(), 0, 0, 150, 150);
	// Apart: two pieces, refused.
	Test::Assert(!p.append(RectF(500, 500, 10, 10)));
	Test::AssertEq(p.area(), 17500.0);
	Polygon q = Square();
	Test::Assert(q.append(Square().movedBy(100, 0)));
	Test::AssertEq(q.area(), 20000.0);
	Test::Assert(!q.append(Square().movedBy(500, 0)));
	ExpectRectF(q.boundingRect(), 0, 0, 200, 100);
}

void test_pair_tests()
{
	Polygon p = Square();
	Test::Assert(p.addHole(RectF(40, 40, 20, 20)));
	const Polygon empty;
	Test::Assert(p.intersects(Point(10, 10)) && !p.intersects(Point(150, 10)));
	Test::Assert(p.intersects(Line(-10, 50, 10, 50)) && !p.intersects(Line(45, 45, 55, 55)));
	Test::Assert(p.intersects(Rect(90, 90, 20, 20)) && !p.intersects(Rect(110, 0, 5, 5)));
	Test::Assert(p.intersects(RectF(90, 90, 20, 20)) && !p.intersects(RectF(45, 45, 10, 10)));
	Test::Assert(p.intersects(Circle(105, 50, 10)) && !p.intersects(Circle(150, 50, 10)));
	Test::Assert(p.intersects(Ellipse(105, 50, 10, 5)) && !p.intersects(Ellipse(150, 50, 10, 5)));
	Test::Assert(p.intersects(Triangle(90, 90, 120, 90, 120, 120)) && !p.intersects(Triangle(45, 45, 55, 45, 55, 55)));
	Test::Assert(p.intersects(Quad(Vec2(90, 90), Vec2(120, 90), Vec2(120, 120), Vec2(90, 120))));
	Test::Assert(p.intersects(RoundRect(90, 90, 20, 20, 5)) && !p.intersects(RoundRect(200, 200, 20, 20, 5)));
	Test::Assert(p.intersects(Square().movedBy(50, 50)) && !p.intersects(Square().movedBy(300, 0)));
	Test::Assert(p.intersects(RectF(90, 0, 20, 20).asPolygon().outline()));
	Test::Assert(!p.intersects(RectF(200, 0, 20, 20).asPolygon().outline()));
	Test::Assert(!empty.intersects(Vec2(0, 0)) && !empty.intersects(RectF(-10, -10, 20, 20)));
	Test::Assert(!empty.intersects(Square()) && !Square().intersects(empty));

	Test::Assert(p.contains(Rect(5, 5, 10, 10)) && !p.contains(Rect(30, 30, 20, 20)));
	Test::Assert(p.contains(RectF(5, 5, 10, 10)) && !p.contains(RectF(90, 90, 20, 20)));
	Test::Assert(p.contains(Circle(20, 20, 5)) && !p.contains(Circle(50, 50, 5)));
	Test::Assert(p.contains(Triangle(5, 5, 20, 5, 5, 20)) && !p.contains(Triangle(45, 45, 55, 45, 55, 55)));
	Test::Assert(p.contains(Quad(Vec2(5, 5), Vec2(20, 5), Vec2(20, 20), Vec2(5, 20))));
	Test::Assert(!p.contains(Quad(Vec2(5, 5), Vec2(200, 5), Vec2(200, 20), Vec2(5, 20))));
	Test::Assert(p.contains(Square().scaled(0.2).movedBy(5, 5)) && !p.contains(Square().movedBy(50, 0)));
	Test::Assert(!empty.contains(Vec2(0, 0)) && !empty.contains(Point(0, 0)));
}

void test_shapes_give_polygons()
{
	const Polygon r = RoundRect(0, 0, 100, 50, 10).asPolygon();
	Test::AssertEq(r.outer().size(), 32);
	Test::AssertText(r.outer()[0], "(90, 0)");
	Test::AssertEq(Circle(50, 50, 10).asPolygon().outer().size(), 24);
	const Polygon rect = RectF(10, 20, 30, 40).asPolygon();
	Test::AssertEq(rect.area(), 1200.0);
	Test::AssertEq(rect.num_triangles(), 2);
}
