// Point: construction, integer arithmetic that wraps, integer division (a zero divisor raises the script's own
// "Divide by zero"), mixed arithmetic with Float2 and Vec2, queries, angles, swizzles, the hash and Point::.
#include "support.inc"

void test_construction_and_fields()
{
	Point p(3, -4);
	Test::AssertEq(p.x, 3);
	Test::AssertEq(p.y, -4);
	Point q = { 5, 6 };
	Test::AssertText(q, "(5, 6)");
	Point c(q);
	c.x = 9;
	Test::AssertText(c, "(9, 6)");
	Test::AssertText(q, "(5, 6)");
	Test::Assert(Point(1, 2) == Point(1, 2));
	Test::Assert(Point(1, 2) != Point(2, 1));
	const Array<int> elements = { 3, -4, 0, 0 };
	const Array<uint64> indices = { 0, 1, 2, 1000000 };
	for (uint i = 0; i < indices.size(); ++i)
	{
		Test::AssertEq(p.elem(indices[i]), elements[i]);
	}
}

void test_integer_arithmetic_wraps()
{
	Test::AssertText(-Point(1, -2), "(-1, 2)");
	Test::AssertText(-Point(Int32Min, 0), Test::Format(Point(Int32Min, 0)));
	Test::AssertText(Point(1, 2) + Point(10, 20), "(11, 22)");
	Test::AssertText(Point(1, 2) - Point(10, 20), "(-9, -18)");
	Test::AssertText(Point(Int32Max, 0) + Point(1, 0), Test::Format(Point(Int32Min, 0)));
	Test::AssertText(Point(3, 4) * 2, "(6, 8)");
	Test::AssertText(2 * Point(3, 4), "(6, 8)");
	Test::AssertText(Point(3, 4) * Point(-1, 2), "(-3, 8)");
	Test::AssertText(Point(Int32Max, 1) * 2, "(-2, 2)");
	Test::AssertEq(Point(Int32Max, 2).area(), -2);
	Test::AssertText(Point(1, 0).moveBy(Int32Max, 0), Test::Format(Point(Int32Min, 0)));
	Test::AssertEq(Point(Int32Min, Int32Min).manhattanLength(), 0);
	Point p(1, 2);
	p += Point(1, 1);
	p -= Point(0, 2);
	p *= 3;
	Test::AssertText(p, "(6, 3)");
	p /= 2;
	Test::AssertText(p, "(3, 1)");
}

void test_integer_division_truncates_toward_zero()
{
	const Array<Point> dividends = { Point(7, 3), Point(-7, 3), Point(7, -3), Point(Int32Min, 5) };
	const Array<int> divisors = { 2, 2, -2, -1 };
	const Array<String> quotients = { "(3, 1)", "(-3, 1)", "(-3, 1)", Test::Format(Point(Int32Min, -5)) };
	for (uint i = 0; i < dividends.size(); ++i)
	{
		Test::AssertText(dividends[i] / divisors[i], quotients[i]);
	}
	Test::AssertText(Point(7, -9) / Point(2, 4), "(3, -2)");
	Test::AssertText(Point(7, 3) / 2.0, "(3.5, 1.5)");
	Test::AssertText(Point(7, 3) / Vec2(2, 0.5), "(3.5, 6)");
	Test::AssertText(Point(7, 3) / 2.0f, "(3.5, 1.5)");
}

// Each case catches its own exception; the point is left as it was, and the next case runs.
void test_division_by_zero_raises_a_script_exception()
{
	Array<String> caught;
	Point p(7, 3);
	for (int kind = 0; kind < 4; ++kind)
	{
		try
		{
			if (kind == 0)
			{
				p = p / 0;
			}
			else if (kind == 1)
			{
				p = p / Point(1, 0);
			}
			else if (kind == 2)
			{
				p = p / Point(0, 1);
			}
			else
			{
				p /= 0;
			}
			caught.push_back("no exception");
		}
		catch
		{
			caught.push_back(Test::LastException());
		}
	}
	Test::AssertEq(caught.size(), 4);
	for (uint i = 0; i < caught.size(); ++i)
	{
		Test::AssertText(caught[i], "Divide by zero");
	}
	Test::AssertText(p, "(7, 3)");
	// The script language's own integer division says the same.
	try
	{
		int zero = 0;
		const int n = 1 / zero;
		Test::Assert(n == 12345, "no exception");
	}
	catch
	{
		Test::AssertText(Test::LastException(), "Divide by zero");
	}
}

void test_mixed_arithmetic_gives_float2_and_vec2()
{
	Test::AssertText(Point(1, 2) + Vec2(0.5, 0.25), "(1.5, 2.25)");
	Test::AssertText(Point(1, 2) - Vec2(0.5, 0.25), "(0.5, 1.75)");
	Test::AssertText(Point(1, 2) * 1.5, "(1.5, 3)");
	Test::AssertText(1.5 * Point(1, 2), "(1.5, 3)");
	Test::AssertText(Point(1, 2) * Vec2(0.5, -1), "(0.5, -2)");
	Test::AssertText(Point(1, 2).movedBy(Vec2(0.5, 0.5)), "(1.5, 2.5)");
	Float2 f = Point(1, 2) + Float2(0.5f, 0.25f);
	Test::AssertEq(f.x, 1.5);
	Test::AssertEq(f.y, 2.25);
	f = Point(1, 2) - Float2(0.5f, 0.25f);
	Test::AssertText(f, "(0.5, 1.75)");
	f = Point(3, 2) * 0.5f;
	Test::AssertText(f, "(1.5, 1)");
	f = 0.5f * Point(3, 2);
	Test::AssertText(f, "(1.5, 1)");
	f = Point(3, 2) * Float2(2, 0.5f);
	Test::AssertText(f, "(6, 1)");
	f = Point(3, 2) / Float2(2, 0.5f);
	Test::AssertText(f, "(1.5, 4)");
	f = Point(3, 2).movedBy(Float2(0.5f, 0));
	Test::AssertText(f, "(3.5, 2)");
	// Float results are rounded to float: 1/3 in single precision.
	f = Point(1, 0) / 3.0f;
	Test::AssertEq(FloatBits(f.x), 0x3EAAAAAB);
}

void test_queries_and_moves()
{
	Test::Assert(Point(0, 0).isZero());
	Test::Assert(!Point(0, 1).isZero());
	Test::AssertEq(Point(3, -4).minComponent(), -4);
	Test::AssertEq(Point(3, -4).maxComponent(), 3);
	Point p(3, 4);
	p.clear();
	Test::AssertText(p, "(0, 0)");
	Test::AssertText(Point(1, 2).withX(7), "(7, 2)");
	Test::AssertText(Point(1, 2).withY(7), "(1, 7)");
	Test::AssertText(p.set(5, 6), "(5, 6)");
	Test::AssertText(p.set(Point(8, 9)), "(8, 9)");
	Test::AssertText(p.movedBy(1, -1), "(9, 8)");
	Test::AssertText(p.movedBy(Point(1, 1)), "(9, 10)");
	Test::AssertText(p.moveBy(1, 1).moveBy(Point(-9, -10)), "(0, 0)");
	Test::AssertText(p, "(0, 0)");
	Test::AssertEq(Point(3, 4).length(), 5.0);
	Test::AssertEq(Point(Int32Max, Int32Max).lengthSq(), 2.0 * double(Int32Max) * double(Int32Max));
	Test::AssertEq(Point(-3, 4).manhattanLength(), 7);
	Test::AssertEq(Point(-3, 4).manhattanDistanceFrom(1, 1), 7);
	Test::AssertEq(Point(-3, 4).manhattanDistanceFrom(Point(-3, -4)), 8);
	Test::AssertEq(Point(0, 0).distanceFrom(3.0, 4.0), 5.0);
	Test::AssertEq(Point(0, 0).distanceFrom(Point(-3, 4)), 5.0);
	Test::AssertEq(Point(0, 0).distanceFrom(Float2(3, 4)), 5.0);
	Test::AssertEq(Point(0, 0).distanceFrom(Vec2(3, 4)), 5.0);
	Test::AssertEq(Point(1, 1).distanceFromSq(3.0, 4.0), 13.0);
	Test::AssertEq(Point(1, 1).distanceFromSq(Point(3, 4)), 13.0);
	Test::AssertEq(Point(1, 1).distanceFromSq(Float2(3, 4)), 13.0);
	Test::AssertEq(Point(1, 1).distanceFromSq(Vec2(3, 4.5)), 16.25);
	Test::AssertEq(Point(-3, 4).area(), -12);
}

void test_angles_and_geometry()
{
	const Array<Point> points = { Point(0, -1), Point(1, 0), Point(0, 1), Point(-1, 0) };
	const Array<double> angles = { 0.0, Math::HalfPi, Math::Pi, -Math::HalfPi };
	for (uint i = 0; i < points.size(); ++i)
	{
		Test::AssertEq(points[i].getAngle(), angles[i]);
	}
	Test::Assert(IsNaN(Point(0, 0).getAngle()));
	Test::Assert(IsNaN(Point(1, 0).getAngle(Vec2(0, 0))));
	Test::Assert(IsNaN(Point(0, 0).getAngle(Vec2(1, 0))));
	Test::Assert(IsNaN(Point(1, 0).getAngle(Float2(0, 0))));
	Test::AssertEq(Point(0, -1).getAngle(Vec2(1, 0)), Math::HalfPi);
	Test::AssertEq(Point(0, -1).getAngle(Float2(1, 0)), double(Math::HalfPiF));
	Test::AssertText(Point(0, -1).getPerpendicularCW(), "(1, 0)");
	Test::AssertText(Point(0, -1).getPerpendicularCCW(), "(-1, 0)");
	Test::AssertText(Point(1, 2).getMidpoint(Point(2, 5)), "(1.5, 3.5)");
	Test::AssertText(Point(1, 2).getMidpoint(Vec2(2, 5)), "(1.5, 3.5)");
	Float2 m = Point(1, 2).getMidpoint(Float2(2, 5));
	Test::AssertText(m, "(1.5, 3.5)");
	Test::AssertText(Point(1, 2).lerp(Point(3, 6), 0.25), "(1.5, 3)");
	Test::AssertText(Point(1, 2).lerp(Vec2(3, 6), 0.25), "(1.5, 3)");
	m = Point(1, 2).lerp(Float2(3, 6), 0.25);
	Test::AssertText(m, "(1.5, 3)");
	// A lerp half-way is the midpoint, also where the difference wraps.
	const Array<Point> others = { Point(2, 5), Point(-9, 4), Point(Int32Max, Int32Min) };
	for (uint i = 0; i < others.size(); ++i)
	{
		// A const Point argument would also match the Vec2 and Float2 overloads through their constructors.
		Point q = others[i];
		Test::Assert(Point(-3, 7).lerp(q, 0.5) == Point(-3, 7).getMidpoint(q));
	}
	const Vec2 reached = Point(1, 1).getPointByAngleAndDistance(0, 5);
	Test::AssertText(reached, "(1, -4)");
}

void test_point_and_vec2_hits()
{
	Test::Assert(Point(1, 2).intersects(Point(1, 2)));
	Test::Assert(!Point(1, 2).intersects(Point(1, 3)));
	// Closer than 1 hits; exactly 1 does not.
	Test::Assert(Point(1, 2).intersects(Vec2(1.5, 2.5)));
	Test::Assert(!Point(1, 2).intersects(Vec2(2, 2)));
}

void test_swizzles_and_constants()
{
	const Point p(3, -4);
	const Array<Point> swizzles = { p.xx(), p.xy(), p.yx(), p.yy(), p.x0(), p.y0() };
	const Array<String> texts = { "(3, 3)", "(3, -4)", "(-4, 3)", "(-4, -4)", "(3, 0)", "(-4, 0)" };
	for (uint i = 0; i < swizzles.size(); ++i)
	{
		Test::AssertText(swizzles[i], texts[i]);
	}
	const Array<Point> constants = { Point::Zero(), Point::One(), Point::All(), Point::All(-2), Point::UnitX(),
		Point::UnitY(), Point::Left(), Point::Right(2), Point::Up(3), Point::Down() };
	const Array<String> values = { "(0, 0)", "(1, 1)", "(1, 1)", "(-2, -2)", "(1, 0)", "(0, 1)", "(-1, 0)",
		"(2, 0)", "(0, -3)", "(0, 1)" };
	for (uint i = 0; i < constants.size(); ++i)
	{
		Test::AssertText(constants[i], values[i]);
	}
}

void test_hash_reads_the_bytes()
{
	Test::AssertEq(Point(5, -6).hash(), Point(5, -6).hash());
	Test::Assert(Point(1, 0).hash() != Point(0, 1).hash());
	// FNV-1a of the 8 bytes of (0, 0).
	Test::Assert(Point(0, 0).hash() == 0xA8C7F832281A39C5);
}
