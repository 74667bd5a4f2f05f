// LineString: construction, the sequence interface with its checked access, the lines, measures and transforms,
// and the pair tests.

// An engine exception reaches the script as the library's text for an exception from the application.
bool IsEngineError(const String&in text) { return text == "Caught an exception from the application"; }
const String OutOfRange = "LineString: index out of range";

LineString ABC() { return { Vec2(0, 0), Vec2(4, 0), Vec2(4, 3) }; }

void ExpectVec2(const Vec2& in v, double x, double y)
{
	Test::AssertEq(v.x, x);
	Test::AssertEq(v.y, y);
}

void ExpectLine(const Line& in l, double x0, double y0, double x1, double y1)
{
	ExpectVec2(l.begin, x0, y0);
	ExpectVec2(l.end, x1, y1);
}

void test_constructors()
{
	const LineString zeros(3);
	Test::AssertText(zeros, "{(0, 0), (0, 0), (0, 0)}");
	Test::AssertText(LineString(2, Vec2(1, 2)), "{(1, 2), (1, 2)}");
	const LineString none = {};
	Test::Assert(none.isEmpty());
	Test::AssertText(ABC(), "{(0, 0), (4, 0), (4, 3)}");
	const Array<Vec2> points = { Vec2(1.5, -2), Vec2(0.25, 8) };
	const LineString fromArray(points);
	Test::AssertText(fromArray, "{(1.5, -2), (0.25, 8)}");
	const LineString copy(fromArray);
	Test::AssertEq(copy.size(), 2);
	ExpectVec2(copy[1], 0.25, 8);
	Test::AssertEq(LineString().size(), 0);
}

void test_assignment_from_arrays_and_line_strings()
{
	LineString l = ABC();
	const Array<Point> ints = { Point(1, 2), Point(-3, 4) };
	Test::AssertText(l = ints, "{(1, 2), (-3, 4)}");
	ExpectVec2(l.back(), -3.0, 4.0);
	const Array<Vec2> doubles = { Vec2(0.5, 0.5) };
	Test::AssertText(l = doubles, "{(0.5, 0.5)}");
	l.assign(ints);
	Test::AssertText(l, "{(1, 2), (-3, 4)}");
	l.assign(doubles);
	Test::AssertText(l, "{(0.5, 0.5)}");
	l.assign(ABC());
	Test::AssertText(l, "{(0, 0), (4, 0), (4, 3)}");
	LineString m;
	(m = l).push_back(Vec2(9, 9));
	Test::AssertEq(m.size(), 4);
	Test::AssertEq(l.size(), 3);
	m = m;
	Test::AssertEq(m.size(), 4);
	l = Array<Point>();
	Test::Assert(l.empty());
}

void test_element_references_write_through()
{
	LineString l = ABC();
	l[1] = Vec2(5, 6);
	l.front().x = -1;
	l.back().y = 7;
	l.at(0).y = 2;
	Test::AssertText(l, "{(-1, 2), (5, 6), (4, 7)}");
	ExpectVec2(l.at(l.size() - 1), 4, 7);
	const LineString c = l;
	ExpectVec2(c[0], -1, 2);
	ExpectVec2(c.front(), -1, 2);
	ExpectVec2(c.back(), 4, 7);
	ExpectVec2(c.at(1), 5, 6);
}

void test_pushes_and_pops()
{
	LineString l;
	l.push_back(Vec2(2, 0));
	l.push_front(Vec2(1, 0));
	(l << Vec2(3, 0)) << Vec2(4, 0);
	Test::AssertText(l, "{(1, 0), (2, 0), (3, 0), (4, 0)}");
	l.pop_front();
	l.pop_back();
	Test::AssertText(l, "{(2, 0), (3, 0)}");
	l.pop_back_N(0);
	Test::AssertEq(l.size(), 2);
	l = ABC();
	l.pop_back_N(2);
	Test::AssertText(l, "{(0, 0)}");
	l = ABC();
	l.pop_front_N(2);
	Test::AssertText(l, "{(4, 3)}");
	l = ABC();
	l.pop_front_N(10);
	Test::AssertEq(l.size(), 0);
	l = ABC();
	l.pop_back_N(0xFFFFFFFFFFFFFFFF);
	Test::Assert(l.isEmpty());
}

void test_capacity_and_size()
{
	LineString l = ABC();
	Test::AssertEq(l.num_points(), 3);
	Test::Assert(l && !l.empty() && !l.isEmpty());
	Test::AssertEq(l.max_size(), 1152921504606846975);
	l.reserve(100);
	Test::Assert(l.capacity() >= 100);
	Test::AssertEq(l.size(), 3);
	l.shrink_to_fit();
	Test::AssertEq(l.capacity(), 3);
	l.reserve(50);
	const uint64 reserved = l.capacity();
	l.clear();
	Test::Assert(!l && l.empty() && l.isEmpty());
	Test::AssertEq(l.capacity(), reserved);
	l.release();
	Test::AssertEq(l.capacity(), 0);
	l.resize(2);
	Test::AssertText(l, "{(0, 0), (0, 0)}");
	l = ABC();
	l.resize(1);
	Test::AssertText(l, "{(0, 0)}");
	l.resize(3);
	Test::AssertText(l, "{(0, 0), (0, 0), (0, 0)}");
}

void test_fill_and_swap()
{
	LineString l = ABC();
	Test::AssertText(l.fill(Vec2(1, 1)).moveBy(1, 0), "{(2, 1), (2, 1), (2, 1)}");
	LineString other = { Vec2(7, 7) };
	l.swap(other);
	Test::AssertText(l, "{(7, 7)}");
	Test::AssertEq(other.size(), 3);
	l.swap(l);
	Test::AssertText(l, "{(7, 7)}");
}

void test_growth_past_the_limit_raises_and_keeps_the_points()
{
	LineString l = ABC();
	int raised = 0;
	try { l.reserve(1152921504606846976); } catch { Test::Assert(IsEngineError(Test::LastException()), Test::LastException()); ++raised; }
	try { l.resize(0xFFFFFFFFFFFFFFFF); } catch { ++raised; }
	try { l.at(3); } catch { Test::Assert(IsEngineError(Test::LastException()), Test::LastException()); ++raised; }
	try { l.at(0xFFFFFFFFFFFFFFFF) = Vec2(1, 1); } catch { ++raised; }
	Test::AssertEq(raised, 4);
	Test::AssertText(l, "{(0, 0), (4, 0), (4, 3)}");
}

void test_unchecked_access_of_the_engine_is_refused()
{
	LineString l = ABC();
	const LineString c = l;
	LineString e;
	const LineString ce;
	int raised = 0;
	try { l[3] = Vec2(1, 1); } catch { Test::Assert(Test::LastException() == OutOfRange, Test::LastException()); ++raised; }
	try { l[0xFFFFFFFFFFFFFFFF].x = 1; } catch { ++raised; }
	try { Vec2 v = c[3]; } catch { Test::Assert(Test::LastException() == OutOfRange); ++raised; }
	try { e.front().x = 1; } catch { Test::Assert(Test::LastException() == OutOfRange); ++raised; }
	try { e.back().x = 1; } catch { Test::Assert(Test::LastException() == OutOfRange); ++raised; }
	try { Vec2 v = ce.front(); } catch { ++raised; }
	try { Vec2 v = ce.back(); } catch { ++raised; }
	try { e.pop_front(); } catch { Test::Assert(Test::LastException() == OutOfRange); ++raised; }
	try { e.pop_back(); } catch { Test::Assert(Test::LastException() == OutOfRange); ++raised; }
	Test::AssertEq(raised, 9);
	Test::AssertText(l, "{(0, 0), (4, 0), (4, 3)}");
	Test::Assert(e.isEmpty());
	// The last index is still in range.
	ExpectVec2(l[2], 4, 3);
}

// expect-exception: LineString: index out of range
void test_an_uncaught_index_error_ends_the_call()
{
	LineString l = ABC();
	l[l.size()] = Vec2(0, 0);
	Test::Assert(false, "not reached");
}

void test_lines_of_open_and_closed_chains()
{
	const LineString l = ABC();
	Test::AssertEq(l.num_lines(), 2);
	Test::AssertEq(l.num_lines(true), 3);
	Test::AssertEq(l.num_lines(CloseRing::Yes), 3);
	ExpectLine(l.line(0), 0, 0, 4, 0);
	ExpectLine(l.line(1, CloseRing::No), 4, 0, 4, 3);
	ExpectLine(l.line(2, true), 4, 3, 0, 0);
	int raised = 0;
	try { l.line(2); } catch { Test::Assert(IsEngineError(Test::LastException()), Test::LastException()); ++raised; }
	try { l.line(3, true); } catch { ++raised; }
	const LineString single = { Vec2(1, 1) };
	Test::AssertEq(single.num_lines(true), 0);
	try { single.line(0, true); } catch { ++raised; }
	Test::AssertEq(LineString().num_lines(true), 0);
	Test::AssertEq(raised, 3);
}

void test_normals()
{
	const LineString l = ABC();
	ExpectVec2(l.normalAtLine(0), 0, -1);
	ExpectVec2(l.normalAtLine(1), 1, 0);
	const Vec2 corner = l.normalAtPoint(1);
	Test::AssertNear(corner.x, Math::Sqrt(0.5), 1e-12);
	Test::AssertNear(corner.y, -Math::Sqrt(0.5), 1e-12);
	const Vec2 single = LineString(1, Vec2(1, 1)).normalAtPoint(0);
	Test::Assert(IsNaN(single.x) && IsNaN(single.y));
	int raised = 0;
	try { l.normalAtPoint(3); } catch { ++raised; }
	try { l.normalAtLine(2); } catch { ++raised; }
	Test::AssertEq(raised, 2);
	const Vec2 closing = l.normalAtLine(2, true);
	Test::AssertNear(closing.x, -0.6, 1e-12);
	Test::AssertNear(closing.y, 0.8, 1e-12);
}

void test_moves_and_scales()
{
	LineString l = { Vec2(1, 1), Vec2(2, 3) };
	Test::AssertText(l.movedBy(1, -1), "{(2, 0), (3, 2)}");
	Test::AssertText(l.movedBy(Vec2(0.5, 0)), "{(1.5, 1), (2.5, 3)}");
	Test::AssertText(l.scaled(2), "{(2, 2), (4, 6)}");
	Test::AssertText(l.scaled(2, -1), "{(2, -1), (4, -3)}");
	Test::AssertText(l.scaled(Vec2(0.5, 2)), "{(0.5, 2), (1, 6)}");
	Test::AssertText(l.scaledAt(Vec2(1, 1), 2), "{(1, 1), (3, 5)}");
	Test::AssertText(l.scaledAt(Vec2(1, 1), 2, 3), "{(1, 1), (3, 7)}");
	Test::AssertText(l.scaledAt(Vec2(1, 1), Vec2(3, 2)), "{(1, 1), (4, 5)}");
	Test::AssertText(l, "{(1, 1), (2, 3)}");
	Test::AssertText(l.moveBy(1, 1).moveBy(Vec2(-1, -1)), "{(1, 1), (2, 3)}");
	Test::AssertText(l.scale(2).scale(0.5, 1).scale(Vec2(1, 0.5)), "{(1, 1), (2, 3)}");
	Test::AssertText(l.scaleAt(Vec2(1, 1), 2).scaleAt(Vec2(1, 1), 0.5, 1).scaleAt(Vec2(1, 1), Vec2(1, 0.5)),
		"{(1, 1), (2, 3)}");
	Test::AssertText(l.computeBoundingRect(), "(1, 1, 1, 2)");
	Test::AssertText(LineString().computeBoundingRect(), "(0, 0, 0, 0)");
}

void test_lengths_and_points_along_the_chain()
{
	const LineString l = ABC();
	Test::AssertEq(l.calculateLength(), 7.0);
	Test::AssertEq(l.calculateLength(true), 12.0);
	Test::AssertEq(LineString().calculateLength(true), 0.0);
	ExpectVec2(l.calculatePointFromOrigin(5), 4, 1);
	ExpectVec2(l.calculatePointFromOrigin(100), 4, 3);
	ExpectVec2(l.calculatePointFromOrigin(9.5, true), 2, 1.5);
	ExpectVec2(l.calculatePointFromOrigin(-1), 0, 0);
	try
	{
		LineString().calculatePointFromOrigin(1);
		Test::Assert(false, "not raised");
	}
	catch
	{
		Test::Assert(IsEngineError(Test::LastException()), Test::LastException());
	}
	Test::AssertText(l.extractLineString(2, 4), "{(2, 0), (4, 0), (4, 2)}");
	Test::AssertText(l.extractLineString(6, -4), "{(2, 0), (4, 0), (4, 2)}");
	Test::Assert(LineString(1, Vec2(1, 1)).extractLineString(0, 1).isEmpty());
}

void test_simplified_densified_and_curves()
{
	const LineString straight = { Vec2(0, 0), Vec2(5, 0.5), Vec2(10, 0) };
	Test::AssertText(straight.simplified(), "{(0, 0), (10, 0)}");
	Test::AssertEq(straight.simplified(0.25).size(), 3);
	const LineString segment = { Vec2(0, 0), Vec2(10, 0) };
	const LineString thirds = segment.densified(4);
	Test::AssertEq(thirds.size(), 4);
	Test::AssertNear(thirds[1].x, 10.0 / 3, 1e-12);
	Test::AssertNear(thirds[2].x, 20.0 / 3, 1e-12);
	ExpectVec2(thirds[3], 10, 0);
	// floor(length / maxDistance) points go into each segment: 5 into 10 at the default 2.
	Test::AssertEq(segment.densified().size(), 7);
	// 2, 1 and 2 points into the three sides; the ring stays open.
	Test::AssertEq(ABC().densified(2, true).size(), 8);
	Test::AssertEq(ABC().catmullRom(4).size(), 9);
	Test::AssertEq(ABC().catmullRom(true, 4).size(), 13);
	Test::AssertEq(ABC().catmullRom().size(), 49);
	Test::AssertText(ABC().catmullRom(1), "{(0, 0), (4, 0), (4, 3)}");
	const LineString curve = ABC().catmullRom(false, 4);
	ExpectVec2(curve.front(), 0, 0);
	ExpectVec2(curve[4], 4, 0);
	ExpectVec2(curve.back(), 4, 3);
	try
	{
		segment.densified(0);
		Test::Assert(false, "not raised");
	}
	catch
	{
		Test::Assert(IsEngineError(Test::LastException()), Test::LastException());
	}
}

void test_buffers_and_the_spline_cross_as_values()
{
	// What they hold is compared with the engine from C++; here they are made, copied and dropped.
	const LineString l = ABC();
	Polygon p = l.calculateBuffer(1);
	Polygon q(l.calculateRoundBufferClosed(2, 8));
	Polygon r(l.calculateBufferClosed(1.5));
	Polygon s(l.calculateRoundBuffer(0.5));
	Spline2D spline = l.asSpline();
	Spline2D closed(l.asSpline(true));
}

void test_pair_tests()
{
	const LineString l = ABC();
	Test::Assert(l.intersects(Rect(3, 1, 2, 2)) && l.intersects(RectF(3, 1, 2, 2)));
	Test::Assert(!l.intersects(Rect(1, 1, 2, 1)) && !l.intersects(RectF(1, 1, 2, 1)));
	Test::Assert(l.intersects(Point(2, 0)) && l.intersects(Vec2(2, 0.5)) && !l.intersects(Vec2(2, 1.5)));
	Test::Assert(l.intersects(Point(3, 4)) == l.intersects(Vec2(3, 4)));
	Test::Assert(l.intersects(Line(2, -1, 2, 1)) && !l.intersects(Line(0, 1, 3, 2)));
	Test::Assert(l.intersects(Bezier2(Vec2(2, -1), Vec2(2, 0), Vec2(2, 1))));
	Test::Assert(l.intersects(Bezier3(Vec2(2, -1), Vec2(2, 0), Vec2(2, 0), Vec2(2, 1))));
	Test::Assert(l.intersects(Circle(2, 1, 1.5)) && !l.intersects(Circle(2, 1.5, 1)));
	Test::Assert(l.intersects(Ellipse(2, 1, 1, 1.5)) && !l.intersects(Ellipse(2, 1.5, 1, 1)));
	Test::Assert(l.intersects(Triangle(1, 1, 5, 1, 1, 2)) && !l.intersects(Triangle(1, 1, 3, 1, 1, 2)));
	Test::Assert(l.intersects(Quad(1, 1, 5, 1, 5, 2, 1, 2)) && !l.intersects(Quad(1, 1, 3, 1, 3, 2, 1, 2)));
	Test::Assert(l.intersects(RoundRect(3, 1, 2, 2, 0.5)) && !l.intersects(RoundRect(1, 1, 2, 1, 0.5)));
	Test::Assert(l.intersects(Circle(4, 1.5, 0.5).asPolygon()) && !l.intersects(Circle(2, 1.5, 1).asPolygon()));
	const LineString crossing = { Vec2(2, -1), Vec2(2, 1) };
	Test::Assert(l.intersects(crossing) && !l.intersects(ABC().movedBy(-10, 0)));
	Test::Assert(!LineString(1, Vec2(2, 0)).intersects(l));
}
