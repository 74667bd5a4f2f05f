// The buffers against the bare Boost.Geometry call with the same strategies on the same input: a 200- and a
// 2,000-point curve buffered by 5 with round joins and ends, and a 1,000-point star buffered by 2 with mitre joins.
// Aim: at most 1.3x the bare call. Ours is everything up to the rings handed to the polygon constructor (copying
// in, the library call, opening and de-duplicating every ring). GEOS's GEOSBufferWithStyle_r on the same input is
// timed for the record only. The machine is shared: run with --benchmark_repetitions=9
// --benchmark_enable_random_interleaving=true so that the ratios compare medians taken side by side.
#include <benchmark/benchmark.h>
#include <cmath>
#include <boost/geometry/algorithms/buffer.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/strategies/buffer.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include "BenchRatio.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/detail/Buffer.hpp"
#include "engine/geometry2d/detail/BoostModels.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"
#if VELKOR_BENCH_GEOS
#include <geos_c.h>
#endif

using namespace vlk;

namespace
{
	namespace bg = boost::geometry;
	namespace bs = boost::geometry::strategy::buffer;

	/// Four waves over 1,000 units.
	LineString Curve(const int n)
	{
		LineString points;

		for (int i = 0; i < n; ++i)
		{
			points.push_back({ (i * (1000.0 / n)), (100 * std::sin((i * 8 * 3.141592653589793) / n)) });
		}

		return points;
	}

	/// Alternating radii 100 and 60, clockwise on screen.
	Array<Vec2> Star(const int n)
	{
		Array<Vec2> ring;

		for (int i = 0; i < n; ++i)
		{
			const double a = ((i * 2 * 3.141592653589793) / n);
			const double r = ((i % 2) ? 60.0 : 100.0);
			ring.push_back({ (r * std::cos(a)), (r * std::sin(a)) });
		}

		return ring;
	}

	void OursCurve(benchmark::State& state)
	{
		const LineString curve = Curve(static_cast<int>(state.range(0)));

		for (auto _ : state)
		{
			benchmark::DoNotOptimize(detail::BufferLineString(curve, 5, 24, false, true));
		}
	}

	void BoostCurve(benchmark::State& state)
	{
		const LineString curve = Curve(static_cast<int>(state.range(0)));
		const bg::model::linestring<Vec2, Array> line(curve.begin(), curve.end());

		for (auto _ : state)
		{
			bg::model::multi_polygon<detail::GeometryPolygon, Array> out;
			bg::buffer(line, out, bs::distance_symmetric<double>{ 5 }, bs::side_straight{}, bs::join_round{ 24 },
				bs::end_round{ 24 }, bs::point_circle{ 24 });
			benchmark::DoNotOptimize(out);
		}
	}

	void OursStar(benchmark::State& state)
	{
		const Array<Vec2> star = Star(1000);

		for (auto _ : state)
		{
			benchmark::DoNotOptimize(detail::BufferPolygon(star, {}, 2, false));
		}
	}

	void BoostStar(benchmark::State& state)
	{
		detail::GeometryPolygon polygon;
		const Array<Vec2> star = Star(1000);
		polygon.outer().assign(star.begin(), star.end());

		for (auto _ : state)
		{
			bg::model::multi_polygon<detail::GeometryPolygon, Array> out;
			bg::buffer(polygon, out, bs::distance_symmetric<double>{ 2 }, bs::side_straight{}, bs::join_miter{ 5.0 },
				bs::end_round{ 4 }, bs::point_circle{ 3 });
			benchmark::DoNotOptimize(out);
		}
	}

#if VELKOR_BENCH_GEOS
	/// A GEOS geometry from points, closed into a polygon shell when asked.
	GEOSGeometry* ToGeos(GEOSContextHandle_t context, const Array<Vec2>& points, const bool polygon)
	{
		const unsigned size = static_cast<unsigned>(points.size() + (polygon ? 1 : 0));
		GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, size, 2);

		for (unsigned i = 0; i < size; ++i)
		{
			const Vec2 p = points[i % points.size()];
			GEOSCoordSeq_setXY_r(context, sequence, i, p.x, p.y);
		}

		if (not polygon)
		{
			return GEOSGeom_createLineString_r(context, sequence);
		}

		return GEOSGeom_createPolygon_r(context, GEOSGeom_createLinearRing_r(context, sequence), nullptr, 0);
	}

	void GeosBuffer(benchmark::State& state, const Array<Vec2>& points, const bool polygon, const double distance,
		const int join, const int cap, const int quadrantSegments)
	{
		GEOSContextHandle_t context = GEOS_init_r();
		GEOSGeometry* geometry = ToGeos(context, points, polygon);

		for (auto _ : state)
		{
			GEOSGeometry* out = GEOSBufferWithStyle_r(context, geometry, distance, quadrantSegments, cap, join, 5.0);
			benchmark::DoNotOptimize(out);
			GEOSGeom_destroy_r(context, out);
		}

		GEOSGeom_destroy_r(context, geometry);
		GEOS_finish_r(context);
	}

	void GeosCurve(benchmark::State& state)
	{
		GeosBuffer(state, Curve(static_cast<int>(state.range(0))), false, 5, GEOSBUF_JOIN_ROUND, GEOSBUF_CAP_ROUND, 6);
	}

	void GeosStar(benchmark::State& state)
	{
		GeosBuffer(state, Star(1000), true, 2, GEOSBUF_JOIN_MITRE, GEOSBUF_CAP_ROUND, 1);
	}

	BENCHMARK(GeosCurve)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
	BENCHMARK(GeosStar)->Unit(benchmark::kMillisecond);
#endif

	BENCHMARK(OursCurve)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
	BENCHMARK(BoostCurve)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
	BENCHMARK(OursStar)->Unit(benchmark::kMillisecond);
	BENCHMARK(BoostStar)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
	return bench::Run(argc, argv,
		{ { "OursCurve/200", "BoostCurve/200" }, { "OursCurve/2000", "BoostCurve/2000" }, { "OursStar", "BoostStar" },
			{ "BoostCurve/200", "GeosCurve/200" }, { "BoostCurve/2000", "GeosCurve/2000" },
			{ "BoostStar", "GeosStar" } });
}
