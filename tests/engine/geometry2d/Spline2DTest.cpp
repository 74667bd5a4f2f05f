/*
 * Tests Spline2D, a smooth curve through a chain of points, open or closed into a ring, with an
 * adjustable tension. Its geometry is checked against independent numeric references: central
 * differences for the derivatives, dense sampling for bounding boxes, and sums of short chords for
 * lengths. Fixed points serve the cases with hand-computed values, seeded random splines the
 * general ones. The last test draws through a recording renderer and reads back the point counts,
 * closed flags and style values it was sent.
 */
#include <algorithm>
#include <cmath>
#include <random>
#include <gtest/gtest.h>
#include "DrawTestSupport.hpp"
#include "GeometryTestSupport.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Spline2D.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	// Five points give four segments when open and five when closed; the counts expected below
	// rest on that.
	const Array<Vec2> Zigzag{ Vec2{ 0, 0 }, Vec2{ 10, 4 }, Vec2{ 3, 12 }, Vec2{ 15, 18 }, Vec2{ 8, 30 } };

	/// A few seeded open and closed splines of different tensions over random points.
	std::vector<Spline2D> RandomSplines()
	{
		// The fixed seed gives the same splines on each run with a given standard library, so a
		// failure can be repeated.
		std::mt19937 random{ 20261217 };
		std::uniform_real_distribution<double> coordinate{ -100.0, 100.0 };
		std::vector<Spline2D> splines;

		// Four tensions, each open and closed, make eight splines; six points give five segments
		// open and six closed.
		for (const double tension : { -1.0, -0.3, 0.0, 0.5 })
		{
			Array<Vec2> points(6);

			for (Vec2& p : points)
			{
				p = { coordinate(random), coordinate(random) };
			}

			splines.emplace_back(points, tension);
			splines.emplace_back(points, CloseRing::Yes, tension);
		}

		return splines;
	}

	/// The polyline through n + 1 samples of segment i between t0 and t1.
	double SampledLength(const Spline2D& spline, const size_t i, const double t0, const double t1, const int n)
	{
		// A sum of chords approaches the arc length from below as n grows, so it can judge
		// length() without sharing its method.
		double length = 0;
		Vec2 previous = spline.position(i, t0);

		for (int k = 1; k <= n; ++k)
		{
			// Multiplying before dividing makes the last sample of a 0 to 1 range land on exactly
			// 1.
			const Vec2 p = spline.position(i, (t0 + (((t1 - t0) * k) / n)));
			length += p.distanceFrom(previous);
			previous = p;
		}

		return length;
	}
}

TEST(Spline2D, ConstructionAndCounts)
{
	const Array<Vec2> two{ Vec2{ 0, 0 }, Vec2{ 12, 6 } };
	const Array<Vec2> three{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 5, 8 } };

	const Spline2D open{ two };
	EXPECT_EQ(open.size(), 1u);
	EXPECT_EQ(open.segments().size(), 1u);
	const LineString line = open.asLineString(24);
	// 24 steps on one segment need 25 points, since both ends are included.
	ASSERT_EQ(line.size(), 25u);
	EXPECT_EQ(line.front(), two[0]);
	EXPECT_EQ(line.back(), two[1]);
	// Two points: B1 and B2 a sixth of the way in from either end.
	EXPECT_DOUBLE_EQ(open.segments()[0].x[1], 2.0);
	// The points differ by (12, 6): B1.x is 12 / 6 = 2 and B2.y is 6 - 6 / 6 = 5.
	EXPECT_DOUBLE_EQ(open.segments()[0].y[2], 5.0);

	const Spline2D ring{ three, CloseRing::Yes };
	EXPECT_EQ(ring.size(), 3u);
	// A ring of three points has three segments but stores five entries, so segments().size() must
	// not be used as the segment count.
	EXPECT_EQ(ring.segments().size(), 5u);
	EXPECT_TRUE(ring.isRing());
	const LineString ringLine = ring.asLineString(24);
	// 3 * 24 + 1 = 73: the closing segment is included, and the last point repeats the first.
	ASSERT_EQ(ringLine.size(), 73u);
	EXPECT_EQ(ringLine.front(), three[0]);
	EXPECT_EQ(ringLine.back(), three[0]);

	const Spline2D openThree{ three };
	EXPECT_EQ(openThree.size(), 2u);
	EXPECT_FALSE(openThree.isRing());
	EXPECT_EQ(openThree.asLineString(4).size(), 9u);
	EXPECT_EQ(openThree.asLineString(4).back(), three[2]);
	EXPECT_EQ(ring.asLineString(4).size(), 13u);

	// Qualities below 3 all take two steps per segment.
	for (const int32 quality : { -7, 0, 1 })
	{
		EXPECT_EQ(openThree.asLineString(quality), openThree.asLineString(2));
	}

	// Fewer than 2 points: empty, whatever the flag says.
	for (const Spline2D& empty : { Spline2D{}, Spline2D{ Array<Vec2>{ Vec2{ 1, 1 } }, CloseRing::Yes } })
	{
		EXPECT_TRUE(empty.isEmpty());
		EXPECT_FALSE(static_cast<bool>(empty));
		EXPECT_FALSE(empty.isRing());
		EXPECT_TRUE(empty.segments().isEmpty());
		EXPECT_TRUE(empty.asLineString().isEmpty());
	}

	Spline2D cleared = ring;
	cleared.clear();
	EXPECT_EQ(cleared.size(), 0u);
	EXPECT_FALSE(cleared.isRing());
	EXPECT_TRUE(cleared.segments().isEmpty());
}

TEST(Spline2D, TensionIsClamped)
{
	// 3.0 and -5.0 lie outside the range and must act exactly like 1.0 and -1.0.
	const Spline2D high{ Zigzag, 3.0 };
	const Spline2D one{ Zigzag, 1.0 };
	const Spline2D low{ Zigzag, -5.0 };
	const Spline2D minusOne{ Zigzag, -1.0 };

	for (size_t i = 0; i < high.size(); ++i)
	{
		const Spline2D::Segment& s = high.segments()[i];
		// Tension 1: the control points sit on the ends and the piece is straight.
		EXPECT_EQ(s.x[1], s.x[0]);
		EXPECT_EQ(s.y[2], s.y[3]);
		// With the control points on the ends, t = 0.5 gives (4 * P0 + 4 * P3) / 8, the midpoint.
		// Segment 0 from (0, 0) to (10, 4) passes (5, 2).
		ExpectNear(high.position(i, 0.5), (Zigzag[i] + Zigzag[i + 1]) * 0.5, 1e-12);
		EXPECT_EQ(high.position(i, 0.3), one.position(i, 0.3));
		EXPECT_EQ(low.position(i, 0.3), minusOne.position(i, 0.3));
	}

	// Tension -1 reaches a third of the neighbours' span: (10 - 0) / 3 from point 0 of segment 0.
	EXPECT_DOUBLE_EQ(low.segments()[0].x[1], (10.0 / 3));
}

TEST(Spline2D, CopyAssignSwap)
{
	const Spline2D ring{ Zigzag, CloseRing::Yes, 0.25 };
	// The target starts with eight points, hence seven segments. It must begin with enough room
	// for the five-point ring, or the storage check below would not hold.
	Spline2D target{ Array<Vec2>{ Vec2{ 0, 0 }, Vec2{ 1, 1 }, Vec2{ 2, 0 }, Vec2{ 3, 3 }, Vec2{ 5, 5 }, Vec2{ 6, 6 },
		Vec2{ 7, 7 }, Vec2{ 8, 8 } } };
	const Spline2D::Segment* storage = target.segments().data();
	target = ring;
	// Assignment reuses the storage it has.
	EXPECT_EQ(target.segments().data(), storage);
	EXPECT_TRUE(target.isRing());
	EXPECT_EQ(target.size(), ring.size());
	// Segment 4 is the closing one, from the last point back to the first, so this also shows that
	// the ring's extra piece was copied.
	EXPECT_EQ(target.position(4, 0.7), ring.position(4, 0.7));

	Spline2D open{ Zigzag };
	const Spline2D::Segment* openStorage = open.segments().data();
	target.swap(open);
	// Swapping exchanges the storage itself, so the pointer taken from the open spline now belongs
	// to the target.
	EXPECT_EQ(target.segments().data(), openStorage);
	EXPECT_FALSE(target.isRing());
	EXPECT_EQ(target.size(), 4u);
	EXPECT_TRUE(open.isRing());
	EXPECT_EQ(open.size(), 5u);
	EXPECT_EQ(open.position(0, 0), Zigzag[0]);
}

TEST(Spline2D, DerivativesAgreeWithDifferences)
{
	// A smaller step would lose digits to cancellation, a larger one would add error growing with
	// its square. The values of t below stay far enough from 0 and 1 for t - h and t + h to remain
	// on the segment.
	constexpr double h = 1e-5;

	for (const Spline2D& spline : RandomSplines())
	{
		for (size_t i = 0; i < spline.size(); ++i)
		{
			for (const double t : { 0.1, 0.37, 0.5, 0.81 })
			{
				const Vec2 dp = ((spline.position(i, t + h) - spline.position(i, t - h)) / (2 * h));
				const Vec2 dv = ((spline.velocity(i, t + h) - spline.velocity(i, t - h)) / (2 * h));
				// The tolerance grows with the size of the vector but does not fall below 1e-6 for
				// short ones.
				ExpectNear(spline.velocity(i, t), dp, 1e-6 * std::max(1.0, dp.length()));
				ExpectNear(spline.acceleration(i, t), dv, 1e-6 * std::max(1.0, dv.length()));
			}
		}
	}
}

TEST(Spline2D, PositionAndVelocityContinuousAtJoints)
{
	for (const CloseRing closeRing : { CloseRing::No, CloseRing::Yes })
	{
		const Spline2D spline{ Zigzag, closeRing, 0.0 };

		for (size_t i = 0; i < spline.size(); ++i)
		{
			// The index wraps so that the last segment of a ring is compared with the first: with
			// five segments, 4 is followed by 0.
			const size_t next = ((i + 1) % spline.size());
			ExpectNear(spline.position(i, 0), Zigzag[i], 1e-12);

			// The last segment of an open spline has no successor, so only its end point can be
			// checked.
			if ((not closeRing) && ((i + 1) == spline.size()))
			{
				ExpectNear(spline.position(i, 1), Zigzag.back(), 1e-12);
				continue;
			}

			ExpectNear(spline.position(i, 1), spline.position(next, 0), 1e-12);
			ExpectNear(spline.velocity(i, 1), spline.velocity(next, 0), 1e-12);
		}
	}
}

TEST(Spline2D, Curvature)
{
	// Tension 1: the first control point sits on the start, so the curve starts at rest.
	const Spline2D straight{ Zigzag, 1.0 };
	// At rest the velocity is zero and the curvature formula has no finite value; 1e10 is returned
	// in its place.
	EXPECT_EQ(straight.curvature(0, 0), 1e10);
	EXPECT_EQ(straight.curvature(0, 0.5), 0.0);

	// A circle-like ring: the curvature is close to 1 / radius.
	Array<Vec2> circle;

	// The points lie 1/64 of a turn apart on a circle of radius 50, which makes the expected
	// curvature 0.02.
	for (int k = 0; k < 64; ++k)
	{
		circle.push_back({ (50 * std::sin(k * Pi / 32)), (-50 * std::cos(k * Pi / 32)) });
	}

	const Spline2D round{ circle, CloseRing::Yes };
	EXPECT_NEAR(round.curvature(10, 0.5), (1.0 / 50), 1e-4);
}

TEST(Spline2D, BoundingRectsHoldTheSampledCurve)
{
	std::vector<Spline2D> splines = RandomSplines();
	// The piece 1 of this chain has x controls 0, 1, 1, 0: a quadratic in x whose turn lies at 0.75.
	splines.emplace_back(Array<Vec2>{ Vec2{ -6, 0 }, Vec2{ 0, 0 }, Vec2{ 0, 10 }, Vec2{ -6, 10 } });
	// Here x(t) = 3t(1 - t), which peaks at t = 0.5 with 0.75. Its derivative is linear, so a root
	// formula that divides by the squared term's coefficient would fail on this piece.
	EXPECT_EQ(splines.back().boundingRect(1).x + splines.back().boundingRect(1).w, 0.75);

	for (const Spline2D& spline : splines)
	{
		for (size_t i = 0; i < spline.size(); ++i)
		{
			// 10,000 samples, each extreme then refined by a ternary search between its neighbours.
			const auto extreme = [&](const auto& value, const double sign) {
				int best = 0;

				for (int k = 1; k <= 10000; ++k)
				{
					// Multiplying by a sign of -1 turns the search for a minimum into one for a
					// maximum; the return value is multiplied again to undo it.
					best = (((sign * value(k / 10000.0)) > (sign * value(best / 10000.0))) ? k : best);
				}

				// The bracket is cut off at 0 and 1, so an extreme at an end of the segment is not
				// sought outside it.
				double lo = (std::max(0, (best - 1)) / 10000.0), hi = (std::min(10000, (best + 1)) / 10000.0);

				// Each step keeps two thirds of the bracket, so 100 steps shrink it beyond what a
				// double can resolve.
				for (int step = 0; step < 100; ++step)
				{
					const double a = (lo + ((hi - lo) / 3)), b = (hi - ((hi - lo) / 3));
					((sign * value(a)) < (sign * value(b))) ? (lo = a) : (hi = b);
				}

				return std::max((sign * value(best / 10000.0)), (sign * value((lo + hi) / 2))) * sign;
			};
			const auto x = [&](const double t) { return spline.position(i, t).x; };
			const auto y = [&](const double t) { return spline.position(i, t).y; };
			const double minX = extreme(x, -1), maxX = extreme(x, 1);
			const double minY = extreme(y, -1), maxY = extreme(y, 1);

			const RectF box = spline.boundingRect(i);
			EXPECT_NEAR(box.x, minX, 1e-9);
			EXPECT_NEAR(box.y, minY, 1e-9);
			EXPECT_NEAR((box.x + box.w), maxX, 1e-9);
			EXPECT_NEAR((box.y + box.h), maxY, 1e-9);

			const RectF fast = spline.fastBoundingRect(i);
			// The fast box may be larger than the exact one but must contain it, and no tolerance
			// is allowed for that.
			EXPECT_LE(fast.x, box.x);
			EXPECT_LE(fast.y, box.y);
			EXPECT_GE((fast.x + fast.w), (box.x + box.w));
			EXPECT_GE((fast.y + fast.h), (box.y + box.h));
		}
	}
}

TEST(Spline2D, LengthsMeetTheirBound)
{
	for (const Spline2D& spline : RandomSplines())
	{
		for (size_t i = 0; i < spline.size(); ++i)
		{
			const double sampled = SampledLength(spline, i, 0, 1, 100000);
			EXPECT_NEAR(spline.length(i), sampled, 0.01);
			EXPECT_NEAR(spline.length(i, 1e-6), sampled, 1e-5);
			EXPECT_EQ(spline.length(i, 0, 1), spline.length(i));
			// Both halves and the whole are approximations with errors of their own, hence twice
			// the tolerance used for a single length.
			EXPECT_NEAR((spline.length(i, 0, 0.5) + spline.length(i, 0.5, 1)), spline.length(i), 0.02);
			EXPECT_NEAR(spline.length(i, 0.2, 0.7, 1e-6), SampledLength(spline, i, 0.2, 0.7, 100000), 1e-5);
		}
	}

	// An unreachable bound still ends at the depth cap.
	const Spline2D spline{ Zigzag };
	const double exact = SampledLength(spline, 1, 0, 1, 100000);

	// NaN compares false with everything, so it tests that the subdivision stops whichever way its
	// comparison is written.
	for (const double maxError : { 0.0, -1.0, std::nan("") })
	{
		EXPECT_NEAR(spline.length(1, maxError), exact, 1e-6);
	}
}

TEST(Spline2D, HugeQualityIsRefused)
{
	const Spline2D spline{ Zigzag };
	EXPECT_THROW((void)spline.asLineString(2'000'000'000), std::length_error);
	// Four segments of 4,194,304 steps make 16,777,216 steps and are refused, while the 400,001
	// points of the next line are accepted; the limit lies between.
	EXPECT_THROW((void)spline.asLineString(4'194'304), std::length_error);
	EXPECT_EQ(spline.asLineString(100'000).size(), 400'001u);
}

namespace
{
	using SplineDraw = ShapeDraw;

	/// The point count and closed flag of an addLineString call.
	std::pair<size_t, bool> CountAndClosed(const RenderCall& call)
	{
		// A non-fatal check is needed here, because GoogleTest's ASSERT macros cannot be used in a
		// function that returns a value.
		EXPECT_EQ(call.slot, 25);
		return { static_cast<size_t>(call.args[5]), (call.args.back() != 0) };
	}
}

TEST_F(SplineDraw, RingsDrawClosedWithoutTheRepeatedPoint)
{
	const Spline2D ring{ Zigzag, CloseRing::Yes };
	const Spline2D open{ Zigzag };
	EXPECT_EQ(&ring.draw(), &ring);
	ring.draw(3, RedF, 4);
	EXPECT_EQ(&open.draw(LineStyle::RoundCap, 2, BlueF, 6), &open);
	// A spline with fewer than two points must send nothing, which is why five draws leave only
	// three recorded calls.
	Spline2D{}.draw();
	Spline2D{ Array<Vec2>{ Vec2{ 1, 1 } } }.draw(2.0);
	ASSERT_EQ(renderer.calls.size(), 3u);

	// asLineString(24) would give 121 points for this ring. Drawing drops the repeated one and
	// sets the closed flag instead, so the joint is not drawn as two ends.
	EXPECT_EQ(CountAndClosed(renderer.calls[0]), (std::pair<size_t, bool>{ (5 * 24), true }));
	EXPECT_EQ(CountAndClosed(renderer.calls[1]), (std::pair<size_t, bool>{ (5 * 4), true }));
	EXPECT_EQ(CountAndClosed(renderer.calls[2]), (std::pair<size_t, bool>{ ((4 * 6) + 1), false }));
	// The thickness rides after the points and the offset flag.
	EXPECT_EQ(renderer.calls[1].args[6 + (2 * 20) + 1], 3.0f);
	// The round-cap style: its isRound field is the third style value.
	EXPECT_EQ(renderer.calls[2].args[2], 1.0f);
	EXPECT_EQ(renderer.calls[0].args[2], 0.0f);
}
