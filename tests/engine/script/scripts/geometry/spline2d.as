// Spline2D: open chains and rings through script arrays and line strings, the per-segment queries against their
// definitions, the points of asLineString, the round buffer painted onto an image, and the checked segment index.

Array<Vec2> Three()
{
	Array<Vec2> points = { Vec2(10, 10), Vec2(50, 10), Vec2(50, 50) };
	return points;
}

void ExpectNear(const Vec2& in a, const Vec2& in b, double within)
{
	Test::Assert(a.distanceFrom(b) <= within, Test::Format(a) + " is not near " + Test::Format(b));
}

void test_fewer_than_two_points_make_no_segment()
{
	Array<Vec2> none;
	Array<Vec2> one = { Vec2(3, 4) };
	const Array<Spline2D> splines = { Spline2D(), Spline2D(none), Spline2D(one), Spline2D(one, true), Spline2D(none, true, 0.5) };
	for (uint i = 0; i < splines.size(); ++i)
	{
		const Spline2D s = splines[i];
		Test::AssertEq(s.size(), 0);
		Test::Assert(s.isEmpty() && !s.isRing());
		Test::Assert(!bool(s));
		// No points, so a spline through them is empty too; drawing on the headless renderer does nothing.
		Test::Assert(Spline2D(s.asLineString()).isEmpty());
		s.draw().draw(3).draw(LineStyle::RoundCap, 2, Palette::Red);
	}
}

void test_three_points_open_and_closed()
{
	const Spline2D open(Three());
	Test::AssertEq(open.size(), 2);
	Test::Assert(bool(open) && !open.isEmpty() && !open.isRing());
	ExpectNear(open.position(0, 0), Vec2(10, 10), 1e-12);
	ExpectNear(open.position(0, 1), Vec2(50, 10), 1e-12);
	ExpectNear(open.position(1, 0), Vec2(50, 10), 1e-12);
	ExpectNear(open.position(1, 1), Vec2(50, 50), 1e-12);

	const Spline2D ring(Three(), true);
	Test::AssertEq(ring.size(), 3);
	Test::Assert(ring.isRing());
	ExpectNear(ring.position(2, 0), Vec2(50, 50), 1e-12);
	ExpectNear(ring.position(2, 1), Vec2(10, 10), 1e-12);
	// The ring is smooth where it closes: the velocity is continuous there.
	ExpectNear(ring.velocity(2, 1), ring.velocity(0, 0), 1e-9);
	// Not closed: the open chain's ends differ from the ring's.
	Test::Assert(open.velocity(0, 0).distanceFrom(ring.velocity(0, 0)) > 1);
}

// The points of asLineString(q), read back as the points of an open spline through them: size() * q + 1 points,
// each segment's start followed by its positions at j / q.
void ExpectLineStringPoints(const Spline2D& in s, int32 quality, int32 q)
{
	const Spline2D through(s.asLineString(quality));
	Test::AssertEq(through.size(), s.size() * q);
	for (uint k = 0; k < through.size(); ++k)
	{
		ExpectNear(through.position(k, 0), s.position(k / q, double(k % q) / q), 1e-9);
	}
	ExpectNear(through.position(through.size() - 1, 1), s.position(s.size() - 1, 1), 1e-9);
}

void test_line_string_points()
{
	const Spline2D open(Three());
	ExpectLineStringPoints(open, 4, 4);
	ExpectNear(Spline2D(open.asLineString(4)).position(7, 1), Vec2(50, 50), 1e-12);
	const Spline2D ring(Three(), true);
	ExpectLineStringPoints(ring, 4, 4);
	// 13 points, the first and the last the first point.
	const Spline2D around(ring.asLineString(4));
	Test::AssertEq(around.size(), 12);
	ExpectNear(around.position(0, 0), Vec2(10, 10), 1e-12);
	ExpectNear(around.position(11, 1), Vec2(10, 10), 1e-12);
	// Below 2 the quality is 2; the default is 24.
	ExpectLineStringPoints(open, 0, 2);
	ExpectLineStringPoints(open, 1, 2);
	ExpectLineStringPoints(open, -5, 2);
	ExpectLineStringPoints(open, 2, 2);
	ExpectLineStringPoints(open, 24, 24);
	Test::AssertEq(Spline2D(open.asLineString()).size(), 48);
	// A spline made from a line string is the one made from its points; closed, it is a ring.
	Test::AssertEq(Spline2D(open.asLineString(2), true).size(), 5);
	Test::Assert(Spline2D(open.asLineString(2), true, 0.5).isRing());
}

// expect-exception: Caught an exception from the application
void test_too_many_line_string_points_raise()
{
	const Spline2D open(Three());
	open.asLineString(10000000);
}

void test_tension_is_clamped_to_one()
{
	const Spline2D five(Three(), 5.0);
	const Spline2D one(Three(), 1.0);
	const Spline2D zero(Three());
	const Spline2D minusFive(Three(), true, -5.0);
	const Spline2D minusOne(Three(), true, -1.0);
	for (int32 j = 0; j <= 4; ++j)
	{
		const double t = j * 0.25;
		Test::Assert(five.position(0, t) == one.position(0, t));
		Test::Assert(five.position(1, t) == one.position(1, t));
		Test::Assert(minusFive.position(2, t) == minusOne.position(2, t));
	}
	Test::Assert(one.position(0, 0.5).distanceFrom(zero.position(0, 0.5)) > 0.5);
}

void test_clear_and_copies()
{
	Spline2D ring(Three(), true);
	Spline2D copy(ring);
	Spline2D assigned;
	assigned = ring;
	ring.clear();
	Test::Assert(!ring.isRing() && ring.isEmpty());
	Test::AssertEq(ring.size(), 0);
	Test::Assert(copy.isRing() && assigned.isRing());
	Test::AssertEq(copy.size(), 3);
	Test::Assert(assigned.position(1, 0.5) == copy.position(1, 0.5));
	// Reused storage: a shorter spline assigned over a longer one is the shorter one.
	Array<Vec2> two = { Vec2(0, 0), Vec2(8, 0) };
	assigned = Spline2D(two);
	Test::AssertEq(assigned.size(), 1);
	Test::Assert(!assigned.isRing());
	ExpectNear(assigned.position(0, 1), Vec2(8, 0), 1e-12);
	assigned = assigned;
	Test::AssertEq(assigned.size(), 1);

	copy.swap(assigned);
	Test::AssertEq(copy.size(), 1);
	Test::Assert(!copy.isRing());
	Test::AssertEq(assigned.size(), 3);
	Test::Assert(assigned.isRing());
	ExpectNear(assigned.position(2, 1), Vec2(10, 10), 1e-12);
}

void test_derivatives_against_differences()
{
	const Spline2D s(Three(), true, 0.25);
	const double h = 1e-5;
	for (uint i = 0; i < s.size(); ++i)
	{
		for (int32 j = 1; j <= 3; ++j)
		{
			const double t = j * 0.25;
			const Vec2 velocity = (s.position(i, t + h) - s.position(i, t - h)) / (2 * h);
			ExpectNear(s.velocity(i, t), velocity, 1e-5);
			// The two-argument boundingRect is the second derivative.
			const Vec2 acceleration = (s.velocity(i, t + h) - s.velocity(i, t - h)) / (2 * h);
			const Vec2 a = s.boundingRect(i, t);
			ExpectNear(a, acceleration, 1e-4);
			const Vec2 v = s.velocity(i, t);
			const double expected = Math::Abs(a.cross(v)) / (v.length() * v.length() * v.length());
			Test::AssertNear(s.curvature(i, t), expected, 1e-12);
		}
	}
	// A straight piece has no curvature.
	Array<Vec2> line = { Vec2(0, 0), Vec2(10, 0), Vec2(20, 0) };
	Test::AssertNear(Spline2D(line).curvature(0, 0.5), 0, 1e-12);
}

void test_bounding_rects_hold_the_curve()
{
	const Spline2D s(Three(), true);
	for (uint i = 0; i < s.size(); ++i)
	{
		const RectF exact = s.boundingRect(i);
		Test::Assert(s.fastBoundingRect(i).stretched(1e-9).contains(exact));
		double minX = 1e9;
		double maxX = -1e9;
		for (int32 j = 0; j <= 200; ++j)
		{
			const Vec2 p = s.position(i, j / 200.0);
			Test::Assert(exact.stretched(1e-9).contains(p), Test::Format(p) + " outside " + Test::Format(exact));
			minX = Min(minX, p.x);
			maxX = Max(maxX, p.x);
		}
		// Tight: the sampled curve reaches the box's sides.
		Test::AssertNear(minX, exact.x, 0.05);
		Test::AssertNear(maxX, exact.x + exact.w, 0.05);
	}
}

void test_lengths()
{
	Array<Vec2> straight = { Vec2(0, 0), Vec2(10, 0) };
	Test::AssertNear(Spline2D(straight).length(0), 10, 0.01);
	const Spline2D s(Three(), true);
	for (uint i = 0; i < s.size(); ++i)
	{
		double chords = 0;
		for (int32 j = 0; j < 2000; ++j)
		{
			chords += s.position(i, j / 2000.0).distanceFrom(s.position(i, (j + 1) / 2000.0));
		}
		Test::AssertNear(s.length(i), chords, 0.01);
		Test::AssertNear(s.length(i, 0.0001), chords, 0.001);
		Test::AssertNear(s.length(i, 0, 0.5) + s.length(i, 0.5, 1), s.length(i), 0.02);
		Test::AssertNear(s.length(i, 0, 1, 0.0001), chords, 0.001);
		Test::AssertEq(s.length(i, 0.25, 0.25), 0);
	}
}

// Every per-segment query checks its index.
void test_segment_index_out_of_range_raises()
{
	const Spline2D open(Three());
	const Spline2D empty;
	const Array<Spline2D> splines = { open, empty };
	const Array<uint64> indices = { 2, 0, 18446744073709551615 };
	int32 caught = 0;
	for (uint k = 0; k < splines.size(); ++k)
	{
		const Spline2D s = splines[k];
		for (uint n = 0; n < indices.size(); ++n)
		{
			const uint64 i = indices[n];
			if (k == 0 && i == 0)
			{
				continue;
			}
			for (int32 query = 0; query < 9; ++query)
			{
				try
				{
					switch (query)
					{
					case 0: s.fastBoundingRect(i); break;
					case 1: s.boundingRect(i); break;
					case 2: s.length(i); break;
					case 3: s.length(i, 0, 1); break;
					case 4: s.position(i, 0.5); break;
					case 5: s.velocity(i, 0.5); break;
					case 6: s.boundingRect(i, 0.5); break;
					case 7: s.curvature(i, 0.5); break;
					default: s.length(i, 0.5, 1, 0.1); break;
					}
					Test::Assert(false, "query " + Test::Format(query) + " of segment " + Test::Format(i) + " did not raise");
				}
				catch
				{
					Test::Assert(Test::LastException() == "Spline2D: segment index out of range", Test::LastException());
					++caught;
				}
			}
		}
	}
	Test::AssertEq(caught, 45);
	// The last segment is still there.
	ExpectNear(open.position(1, 1), Vec2(50, 50), 1e-12);
}

int32 Painted(const Image& in image)
{
	int32 count = 0;
	for (int32 y = 0; y < image.height(); ++y)
	{
		for (int32 x = 0; x < image.width(); ++x)
		{
			if (image[x, y] == Color(255, 0, 0, 255))
			{
				++count;
			}
		}
	}
	return count;
}

void test_round_buffer_is_a_band_around_the_curve()
{
	// A straight open spline: a band 4 either side with round caps.
	Array<Vec2> straight = { Vec2(10, 32), Vec2(54, 32) };
	Image image(64, 64, Color(0, 0, 0, 255));
	Spline2D(straight).calculateRoundBuffer(4).overwrite(image, Color(255, 0, 0), false);
	const Color red(255, 0, 0, 255);
	Test::Assert(image[32, 32] == red && image[32, 29] == red && image[32, 35] == red);
	Test::Assert(image[32, 24] != red && image[32, 40] != red);
	Test::Assert(image[7, 32] == red && image[56, 32] == red);
	Test::Assert(image[3, 32] != red && image[61, 32] != red && image[7, 28] != red);

	// A ring's buffer is closed around the curve and leaves its middle free.
	Array<Vec2> square = { Vec2(12, 12), Vec2(52, 12), Vec2(52, 52), Vec2(12, 52) };
	const Spline2D ring(square, true);
	Image around(64, 64, Color(0, 0, 0, 255));
	ring.calculateRoundBuffer(3, 8, 8).overwrite(around, Color(255, 0, 0), false);
	for (uint i = 0; i < ring.size(); ++i)
	{
		for (int32 j = 0; j < 8; ++j)
		{
			const Vec2 p = ring.position(i, j / 8.0);
			Test::Assert(around[int32(Math::Round(p.x)), int32(Math::Round(p.y))] == red, Test::Format(p));
		}
	}
	Test::Assert(around[32, 32] != red);
	Test::Assert(around[0, 0] != red);

	// No segment, no polygon: nothing is painted.
	Image untouched(16, 16, Color(0, 0, 0, 255));
	Spline2D().calculateRoundBuffer(4).overwrite(untouched, Color(255, 0, 0), false);
	Test::AssertEq(Painted(untouched), 0);
}
