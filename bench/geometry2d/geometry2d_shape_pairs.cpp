// The shape-pair tests against Boost.Geometry's intersects / within on the same shapes polygonised (circles and
// ellipses as 64-point polygons, a quad as its two triangles). Aims: at most 0.1x for the circle-triangle,
// triangle-quad, circle-polygon (64 points), polygon-contains-circle and rounded-rectangle pairs; at most 0.5x for
// crossing ellipses (the quartic; four crossings, and two for the record) and a cubic curve with an ellipse (the
// sextic, against a 64-segment line string).
// The quartic solver and the sextic's roots in [0, 1] are timed per call for the record. The machine is shared: run
// with --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>
#include <cmath>
#include <boost/geometry/algorithms/correct.hpp>
#include <boost/geometry/algorithms/intersects.hpp>
#include <boost/geometry/algorithms/within.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include "BenchRatio.hpp"
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/IntersectAt.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Polynomial.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/detail/BoostModels.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"

using namespace vlk;

namespace
{
	namespace bg = boost::geometry;
	using BgPolygon = bg::model::polygon<Vec2>;
	using BgArea = bg::model::multi_polygon<BgPolygon>;
	constexpr double Pi = 3.141592653589793;

	// Accepts an open ring in either direction: correct() appends the closing point and reverses
	// the points where needed, which gives the closed clockwise ring that the polygon model
	// expects by default.
	BgPolygon Ring(Array<Vec2> points)
	{
		BgPolygon p;
		p.outer().assign(points.begin(), points.end());
		bg::correct(p);
		return p;
	}

	// The points lie on the ellipse, so the polygon is inscribed and slightly smaller than the
	// shape. For a circle of radius 40 and n = 64 the edges fall short by at most 40 * (1 - cos(Pi
	// / 64)), about 0.05. A pair that only just touches could therefore get different answers from
	// the two sides.
	Array<Vec2> EllipsePoints(const Ellipse& e, const int n = 64)
	{
		Array<Vec2> ring;

		for (int i = 0; i < n; ++i)
		{
			const double t = ((2.0 * Pi * i) / n);
			ring.push_back(Vec2{ (e.x + (e.a * std::cos(t))), (e.y + (e.b * std::sin(t))) });
		}

		return ring;
	}

	Array<Vec2> RoundRectPoints(const RoundRect& rr)
	{
		const RoundRectParts parts = ShapeMath::DecomposeRoundRect(rr);
		// The order must match the angles below. With y pointing down, c = 0 sweeps from -90 to 0
		// degrees (top right), c = 1 from 0 to 90 (bottom right), and so on clockwise. Another
		// order would make the ring cross itself.
		const Circle corners[] = { parts.topRight, parts.bottomRight, parts.bottomLeft, parts.topLeft };
		Array<Vec2> ring;

		for (int c = 0; c < 4; ++c)
		{
			for (int i = 0; i < 16; ++i)
			{
				// Dividing by 15 puts a point on both ends of each quarter arc, so the edge from
				// one corner's last point to the next corner's first is the straight side. Four
				// corners of 16 points give 64.
				const double t = ((-Pi / 2.0) + ((Pi / 2.0) * c) + (((Pi / 2.0) * i) / 15));
				ring.push_back(Vec2{
					(corners[c].x + (corners[c].r * std::cos(t))), (corners[c].y + (corners[c].r * std::sin(t))) });
			}
		}

		return ring;
	}

	// Overlaps TheTriangle: the corner (20, -10) is about 22.4 from the centre, within the radius
	// of 40.
	const Circle TheCircle{ 0, 0, 40 };
	const Triangle TheTriangle{ { 20, -10 }, { 80, 5 }, { 30, 50 } };
	// Convex, and it contains TheTriangle's corner (80, 5), so that pair is a hit.
	const Quad TheQuad{ { 25, 0 }, { 90, -20 }, { 100, 40 }, { 40, 45 } };
	const Ellipse EllipseA{ 0, 0, 60, 25 };
	const Ellipse EllipseB{ 10, 5, 20, 50 };
	/// Crosses EllipseA twice near its right end: the crossings do not reach four, so the pieces are searched.
	const Ellipse EllipseC{ 75, 8, 30, 20 };
	// At t = 0.5 the curve is at (0, 8.75), inside EllipseB, while both its ends are far outside,
	// so it must cross the outline.
	const Bezier3 TheCurve{ { -90, 10 }, { -30, -60 }, { 30, 80 }, { 90, 0 } };
	const RoundRect RoundA{ 0, 0, 100, 60, 15 };
	// Meets RoundA only at a corner: the nearest corner circles are centred at (85, 45) and (95,
	// 60), about 18 apart, which is less than the two radii of 15 together.
	const RoundRect RoundB{ 80, 45, 100, 60, 15 };

	/// A 64-point wobbly ring around (10, 0), clockwise on screen.
	Polygon SixtyFour()
	{
		Array<Vec2> ring;

		for (int i = 0; i < 64; ++i)
		{
			const double t = ((2.0 * Pi * i) / 64);
			const double r = (100.0 + (10.0 * std::sin(5 * t)));
			ring.push_back(Vec2{ (10 + (r * std::cos(t))), (r * std::sin(t)) });
		}

		return Polygon{ ring };
	}

	// Copies the outer ring only. That is enough for SixtyFour(), which has no holes; a polygon
	// with holes would be compared as if they were filled.
	BgPolygon PolygonOf(const Polygon& p)
	{
		BgPolygon out;
		out.outer().assign(p.outer().begin(), p.outer().end());
		bg::correct(out);
		return out;
	}

	void OursCircleTriangle(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(ShapeMath::Intersects_Circle_Triangle(TheCircle, TheTriangle));
		}
	}

	void BoostCircleTriangle(benchmark::State& state)
	{
		const BgPolygon c = Ring(EllipsePoints(Ellipse{ TheCircle.center, TheCircle.r, TheCircle.r }));
		const BgPolygon t = Ring({ TheTriangle.p0, TheTriangle.p1, TheTriangle.p2 });

		for (auto _ : state)
		{
			benchmark::DoNotOptimize(bg::intersects(c, t));
		}
	}

	void OursTriangleQuad(benchmark::State& state)
	{
		const Triangle far{ { 200, 200 }, { 260, 210 }, { 210, 260 } };
		// Argument 1 picks the overlapping triangle and 0 a distant one. All of far's coordinates
		// are 200 or more while the quad ends at 100, so it times a clear miss. BoostTriangleQuad
		// has to use the same far triangle for the pair to be comparable.
		const Triangle& t = (state.range(0) ? TheTriangle : far);

		for (auto _ : state)
		{
			benchmark::DoNotOptimize(ShapeMath::Intersects_Triangle_Quad(t, TheQuad));
		}
	}

	void BoostTriangleQuad(benchmark::State& state)
	{
		const Triangle far{ { 200, 200 }, { 260, 210 }, { 210, 260 } };
		const Triangle& tr = (state.range(0) ? TheTriangle : far);
		const BgPolygon t = Ring({ tr.p0, tr.p1, tr.p2 });
		// Split along the diagonal p1-p3. The quad is convex, so the two triangles cover it
		// exactly.
		const BgArea q{ Ring({ TheQuad.p0, TheQuad.p1, TheQuad.p3 }), Ring({ TheQuad.p3, TheQuad.p1, TheQuad.p2 }) };

		for (auto _ : state)
		{
			benchmark::DoNotOptimize(bg::intersects(t, q));
		}
	}

	void OursCirclePolygon(benchmark::State& state)
	{
		const Polygon p = SixtyFour();
		// Reaches left to x = 105, past the ring's first point at (110, 0), so the answer is a
		// hit. The Boost version repeats these numbers as an ellipse with equal axes.
		const Circle c{ 150, 0, 45 };

		for (auto _ : state)
		{
			benchmark::DoNotOptimize(ShapeMath::Intersects_Circle_Polygon(c, p));
		}
	}

	void BoostCirclePolygon(benchmark::State& state)
	{
		const BgPolygon p = PolygonOf(SixtyFour());
		const BgPolygon c = Ring(EllipsePoints(Ellipse{ 150, 0, 45, 45 }));

		for (auto _ : state)
		{
			benchmark::DoNotOptimize(bg::intersects(c, p));
		}
	}

	void OursPolygonContainsCircle(benchmark::State& state)
	{
		const Polygon p = SixtyFour();
		// Its centre is about 14.1 from the ring's centre, so the circle reaches at most 64.1 from
		// there. The ring's radius never drops below 90, so the circle is well inside.
		const Circle c{ 20, 10, 50 };

		for (auto _ : state)
		{
			benchmark::DoNotOptimize(ShapeMath::Contains_Polygon_Circle(p, c));
		}
	}

	void BoostPolygonContainsCircle(benchmark::State& state)
	{
		const BgPolygon p = PolygonOf(SixtyFour());
		const BgPolygon c = Ring(EllipsePoints(Ellipse{ 20, 10, 50, 50 }));

		for (auto _ : state)
		{
			// The arguments are swapped relative to Contains_Polygon_Circle: within() takes the
			// inner shape first.
			benchmark::DoNotOptimize(bg::within(c, p));
		}
	}

	void OursRoundRects(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(ShapeMath::Intersects_RoundRect_RoundRect(RoundA, RoundB));
		}
	}

	void BoostRoundRects(benchmark::State& state)
	{
		const BgPolygon a = Ring(RoundRectPoints(RoundA));
		const BgPolygon b = Ring(RoundRectPoints(RoundB));

		for (auto _ : state)
		{
			benchmark::DoNotOptimize(bg::intersects(a, b));
		}
	}

	void OursEllipses(benchmark::State& state)
	{
		for (auto _ : state)
		{
			// EllipseB's right end (30, 5) lies inside EllipseA, as 0.25 + 0.04 = 0.29 is below 1,
			// so overlap can be shown without finding any crossing.
			benchmark::DoNotOptimize(ShapeMath::Intersects_Ellipse_Ellipse(EllipseA, EllipseB));
		}
	}

	/// The quartic itself: the first kernel steps find the axis ends of these crossing ellipses inside each other.
	void OursEllipsesQuartic(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(ShapeMath::IntersectAt_Ellipse_Ellipse(EllipseA, EllipseB));
		}
	}

	void BoostEllipses(benchmark::State& state)
	{
		const BgPolygon a = Ring(EllipsePoints(EllipseA));
		const BgPolygon b = Ring(EllipsePoints(EllipseB));

		for (auto _ : state)
		{
			benchmark::DoNotOptimize(bg::intersects(a, b));
		}
	}

	void OursEllipsesTwoCrossings(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(ShapeMath::IntersectAt_Ellipse_Ellipse(EllipseA, EllipseC));
		}
	}

	void BoostEllipsesTwoCrossings(benchmark::State& state)
	{
		const BgPolygon a = Ring(EllipsePoints(EllipseA));
		const BgPolygon c = Ring(EllipsePoints(EllipseC));

		for (auto _ : state)
		{
			benchmark::DoNotOptimize(bg::intersects(a, c));
		}
	}

	void OursCubicEllipse(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(ShapeMath::Intersects_Bezier3_Ellipse(TheCurve, EllipseB));
		}
	}

	void BoostCubicEllipse(benchmark::State& state)
	{
		// Flattened before the loop, so Boost is timed on a ready line string and the cost of
		// sampling the curve is left out.
		const LineString s = TheCurve.getLineString(64);
		const bg::model::linestring<Vec2> line(s.begin(), s.end());
		const BgPolygon e = Ring(EllipsePoints(EllipseB));

		for (auto _ : state)
		{
			benchmark::DoNotOptimize(bg::intersects(line, e));
		}
	}

	void SolveQuarticCall(benchmark::State& state)
	{
		for (auto _ : state)
		{
			// Read as x^4 - 10x^3 + 35x^2 - 50x + 24, with the leading 1 implied, this is (x -
			// 1)(x - 2)(x - 3)(x - 4): four distinct real roots.
			benchmark::DoNotOptimize(detail::SolveQuartic(-10, 35, -50, 24));
		}
	}

	void SexticRootsInRange(benchmark::State& state)
	{
		// (x - 0.1)(x - 0.3)(x - 0.5)(x - 0.7)(x - 0.9)(x + 2)
		const detail::Polynomial p{ 1, -0.5, -2.7, 3.65, -1.7311, 0.32835, -0.0189 };

		for (auto _ : state)
		{
			benchmark::DoNotOptimize(p.rootsInRange(0.0, 1.0));
		}
	}

	BENCHMARK(OursCircleTriangle);
	BENCHMARK(BoostCircleTriangle);
	BENCHMARK(OursTriangleQuad)->Arg(1)->Arg(0);
	BENCHMARK(BoostTriangleQuad)->Arg(1)->Arg(0);
	BENCHMARK(OursCirclePolygon);
	BENCHMARK(BoostCirclePolygon);
	BENCHMARK(OursPolygonContainsCircle);
	BENCHMARK(BoostPolygonContainsCircle);
	BENCHMARK(OursRoundRects);
	BENCHMARK(BoostRoundRects);
	BENCHMARK(OursEllipses);
	BENCHMARK(OursEllipsesQuartic);
	BENCHMARK(BoostEllipses);
	BENCHMARK(OursEllipsesTwoCrossings);
	BENCHMARK(BoostEllipsesTwoCrossings);
	BENCHMARK(OursCubicEllipse);
	BENCHMARK(BoostCubicEllipse);
	BENCHMARK(SolveQuarticCall);
	BENCHMARK(SexticRootsInRange);
}

int main(int argc, char** argv)
{
	// The two solver timings have no Boost counterpart and so appear in no pair.
	// OursEllipsesQuartic shares BoostEllipses with OursEllipses, although it computes the
	// crossings and Boost only answers yes or no.
	return bench::Run(argc, argv,
		{ { "OursCircleTriangle", "BoostCircleTriangle" }, { "OursTriangleQuad/1", "BoostTriangleQuad/1" },
			{ "OursTriangleQuad/0", "BoostTriangleQuad/0" }, { "OursCirclePolygon", "BoostCirclePolygon" },
			{ "OursPolygonContainsCircle", "BoostPolygonContainsCircle" }, { "OursRoundRects", "BoostRoundRects" },
			{ "OursEllipses", "BoostEllipses" }, { "OursEllipsesQuartic", "BoostEllipses" },
			{ "OursEllipsesTwoCrossings", "BoostEllipsesTwoCrossings" },
			{ "OursCubicEllipse", "BoostCubicEllipse" } });
}
