// Polygon construction against GEOS on the same rings: a star of 1,000 or 10,000 points with 8 holes of 16 points.
//   checked construction (validity test, triangulation)  against GEOSisValid_r + GEOSConstrainedDelaunayTriangulation_r
//   triangulation alone (validation skipped)            against GEOSConstrainedDelaunayTriangulation_r
//   the duplicate-point check                           against the geometry library's validity test
#include <cmath>
#include <geos_c.h>
#include <boost/geometry/algorithms/is_valid.hpp>
#include "BenchRatio.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonValidation.hpp"
#include "engine/geometry2d/detail/BoostModels.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"

namespace
{
	using vlk::Array;
	using vlk::Vec2;

	struct Rings
	{
		Array<Vec2> outer;

		Array<Array<Vec2>> holes;
	};

	/// Clockwise on screen, radii alternating so that no three points are collinear; holes counter-clockwise.
	Rings Star(const size_t n)
	{
		Rings rings;

		for (size_t i = 0; i < n; ++i)
		{
			// Angle 0 points up the screen, since y is negated: i = 0 gives (0, -1000), and i = n
			// / 4 gives (r, 0), a quarter turn clockwise. With an even n the alternation also
			// holds across the closing edge.
			const double t = ((6.283185307179586 * static_cast<double>(i)) / static_cast<double>(n));
			const double r = (((i % 2) == 0) ? 1000.0 : 900.0);
			rings.outer.push_back({ (r * std::sin(t)), (-r * std::cos(t)) });
		}

		for (size_t k = 0; k < 8; ++k)
		{
			// Hole centres lie 45 degrees apart at distance 400, so neighbours are about 306
			// apart. With a hole radius of 40 they cannot touch each other, and they stay within
			// 440 of the origin, far inside the outer ring.
			const double a = ((6.283185307179586 * static_cast<double>(k)) / 8.0);
			Array<Vec2> hole;

			for (size_t i = 0; i < 16; ++i)
			{
				const double t = ((-6.283185307179586 * static_cast<double>(i)) / 16.0);
				hole.push_back(
					{ ((400.0 * std::cos(a)) + (40.0 * std::sin(t))), ((400.0 * std::sin(a)) - (40.0 * std::cos(t))) });
			}

			rings.holes.push_back(hole);
		}

		return rings;
	}

	// Both stars are built on the first call, whichever size is asked for, and then live until
	// exit. Callers fetch the reference before their timing loop, so building is never timed. Any
	// n other than 1000 yields the 10,000-point star, so a new Arg needs its own case here.
	const Rings& StarOf(const int64_t n)
	{
		static const Rings small = Star(1000);
		static const Rings large = Star(10000);
		return ((n == 1000) ? small : large);
	}

	GEOSContextHandle_t Geos()
	{
		static const GEOSContextHandle_t context = GEOS_init_r();
		return context;
	}

	// Makes a closed GEOS ring from an open one. The ring must not be empty, because the index is
	// taken modulo its size. The linear ring takes ownership of the sequence, so it is not
	// destroyed here.
	GEOSGeometry* GeosRing(const Array<Vec2>& ring)
	{
		GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(Geos(), static_cast<unsigned>(ring.size() + 1), 2);

		// One step past the end: the modulo wraps to point 0, which gives GEOS the repeated
		// closing point it requires. A 16-point hole becomes 17 coordinates.
		for (size_t i = 0; i <= ring.size(); ++i)
		{
			const Vec2& p = ring[i % ring.size()];
			GEOSCoordSeq_setXY_r(Geos(), sequence, static_cast<unsigned>(i), p.x, p.y);
		}

		return GEOSGeom_createLinearRing_r(Geos(), sequence);
	}

	GEOSGeometry* GeosPolygon(const Rings& rings)
	{
		// Sized for the eight holes that Star makes; a ring set with more would write past the
		// end. GEOS takes over the ring geometries but not this array, so it can live on the
		// stack.
		GEOSGeometry* holes[8];

		for (size_t k = 0; k < rings.holes.size(); ++k)
		{
			holes[k] = GeosRing(rings.holes[k]);
		}

		return GEOSGeom_createPolygon_r(
			Geos(), GeosRing(rings.outer), holes, static_cast<unsigned>(rings.holes.size()));
	}

	void PolygonChecked(benchmark::State& state)
	{
		const Rings& rings = StarOf(state.range(0));

		for (auto _ : state)
		{
			// Constructed anew in each iteration, so copying the rings in and destroying the
			// polygon count towards the time, as the conversion and the destroy calls do on the
			// GEOS side.
			vlk::Polygon p{ rings.outer, rings.holes };
			benchmark::DoNotOptimize(p.num_triangles());
		}
	}

	void GeosValidTriangulated(benchmark::State& state)
	{
		const Rings& rings = StarOf(state.range(0));

		for (auto _ : state)
		{
			GEOSGeometry* polygon = GeosPolygon(rings);
			benchmark::DoNotOptimize(GEOSisValid_r(Geos(), polygon));
			// Runs whatever the validity test returned, so both steps are paid for in every
			// iteration. The result is a separate geometry and has to be destroyed as well as its
			// source.
			GEOSGeometry* triangles = GEOSConstrainedDelaunayTriangulation_r(Geos(), polygon);
			benchmark::DoNotOptimize(triangles);
			GEOSGeom_destroy_r(Geos(), triangles);
			GEOSGeom_destroy_r(Geos(), polygon);
		}
	}

	void PolygonTriangulated(benchmark::State& state)
	{
		const Rings& rings = StarOf(state.range(0));

		for (auto _ : state)
		{
			vlk::Polygon p{ rings.outer, rings.holes, vlk::SkipValidation::Yes };
			benchmark::DoNotOptimize(p.num_triangles());
		}
	}

	void GeosTriangulated(benchmark::State& state)
	{
		const Rings& rings = StarOf(state.range(0));

		for (auto _ : state)
		{
			GEOSGeometry* polygon = GeosPolygon(rings);
			GEOSGeometry* triangles = GEOSConstrainedDelaunayTriangulation_r(Geos(), polygon);
			benchmark::DoNotOptimize(triangles);
			GEOSGeom_destroy_r(Geos(), triangles);
			GEOSGeom_destroy_r(Geos(), polygon);
		}
	}

	void DuplicateCheck(benchmark::State& state)
	{
		const Rings& rings = StarOf(state.range(0));

		for (auto _ : state)
		{
			bool repeated = vlk::detail::HasDuplicatePoints(rings.outer.data(), rings.outer.size());

			for (const Array<Vec2>& hole : rings.holes)
			{
				// Each ring is checked on its own; points shared between two rings are not
				// compared. A hit would short-circuit the remaining holes, so the full cost is
				// measured only while the star's points are distinct.
				repeated = (repeated || vlk::detail::HasDuplicatePoints(hole.data(), hole.size()));
			}

			benchmark::DoNotOptimize(repeated);
		}
	}

	void BoostIsValid(benchmark::State& state)
	{
		const Rings& rings = StarOf(state.range(0));
		vlk::detail::GeometryPolygon polygon;
		// Converted once before the loop, so only the validity test itself is timed.
		polygon.outer().assign(rings.outer.begin(), rings.outer.end());
		vlk::detail::AssignInners(polygon, rings.holes);

		for (auto _ : state)
		{
			boost::geometry::validity_failure_type failure = boost::geometry::no_failure;
			benchmark::DoNotOptimize(boost::geometry::is_valid(polygon, failure));
		}
	}
}

// Arg reaches the function as state.range(0) and is appended to the name, as in
// PolygonChecked/1000. The pairs in main are spelled that way and must follow a renamed function
// or a changed Arg.
BENCHMARK(PolygonChecked)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(GeosValidTriangulated)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(PolygonTriangulated)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(GeosTriangulated)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(DuplicateCheck)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BoostIsValid)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv,
		{ { "PolygonChecked/1000", "GeosValidTriangulated/1000" },
			{ "PolygonChecked/10000", "GeosValidTriangulated/10000" },
			{ "PolygonTriangulated/1000", "GeosTriangulated/1000" },
			{ "PolygonTriangulated/10000", "GeosTriangulated/10000" }, { "DuplicateCheck/1000", "BoostIsValid/1000" },
			{ "DuplicateCheck/10000", "BoostIsValid/10000" } });
}
