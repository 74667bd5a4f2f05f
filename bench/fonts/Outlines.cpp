// Glyph outlines and polygons of M PLUS 1 at 64 px over A-Z, a-z, 0-9 and 2,000 kanji:
//   renderOutline                         against FT_Load_Glyph + FT_Outline_Decompose + AGG's curve flattening
//                                         into one reused vector
//   renderPolygons                        against the same walk + GEOS building the same polygons and GEOSisValid
//   RingsToPolygons alone on ready rings  against renderPolygons (its share of the time)
#include <vector>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-enum-enum-conversion"
#include <agg_curves.h>
#pragma GCC diagnostic pop
#include <geos_c.h>
#include "BenchRatio.hpp"
#include "engine/font/detail/FontFaceRecord.hpp"
#include "engine/font/detail/FreeTypeLibrary.hpp"
#include "engine/geometry2d/PolygonRepair.hpp"

namespace
{
	using vlk::detail::FontFaceRecord;

	constexpr const char32_t* MplusRegular = U"/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf";

	vlk::detail::FreeTypeLibrary& Library()
	{
		static vlk::detail::FreeTypeLibrary library;
		return library;
	}

	FontFaceRecord& Record()
	{
		// Library() is finished before the record, so at exit the record is destroyed first, while
		// its library still exists. All benchmarks here share this one face, and each glyph load
		// overwrites its glyph slot.
		static FontFaceRecord record{ Library(), MplusRegular, 0, vlk::FontMethod::Bitmap, 64,
			vlk::FontStyle::Default };
		return record;
	}

	/// The glyphs of A-Z, a-z, 0-9 and the first 2,000 kanji from U+4E00 that the font has.
	const std::vector<FT_UInt>& Glyphs()
	{
		static const std::vector<FT_UInt> glyphs = [] {
			std::vector<FT_UInt> list;
			FT_Face face = Record().face().ftFace();
			for (const auto& [first, last] : { std::pair{ 'A', 'Z' }, std::pair{ 'a', 'z' }, std::pair{ '0', '9' } })
			{
				for (FT_ULong c = FT_ULong(first); c <= FT_ULong(last); ++c)
				{
					list.push_back(FT_Get_Char_Index(face, c));
				}
			}
			int kanji = 0;
			for (FT_ULong c = 0x4E00; kanji < 2000 && c <= 0x9FFF; ++c)
			{
				// Index 0 means the font has no glyph for the character; such characters are
				// passed over without counting towards the 2,000.
				if (const FT_UInt index = FT_Get_Char_Index(face, c); index != 0)
				{
					list.push_back(index);
					++kanji;
				}
			}
			return list;
		}();
		return glyphs;
	}

	/// The plain walk: every point, curves flattened, contours ended by their index in one vector.
	struct PlainWalk
	{
		std::vector<vlk::Vec2> points;
		// Each entry is one past its contour's last point: contours of four and three points give
		// 4 and 7.
		std::vector<std::size_t> ends;
		agg::curve3_div conic;
		agg::curve4_div cubic;

		// Adds a flattened curve to the current contour. AGG's first vertex is the start of the
		// curve, which is already the last point stored, so it is read and dropped; otherwise
		// every curve would double a point.
		template <class Curve>
		void append(Curve& curve)
		{
			curve.rewind(0);
			double x, y;
			curve.vertex(&x, &y);
			while (!agg::is_stop(curve.vertex(&x, &y)))
			{
				points.push_back({ x, y });
			}
		}

		static PlainWalk& Of(void* user) { return *static_cast<PlainWalk*>(user); }

		static int MoveTo(const FT_Vector* to, void* user)
		{
			PlainWalk& w = Of(user);
			// A new contour ends the one before it. The first has none before it, and the last is
			// ended by walk().
			if (!w.points.empty())
			{
				w.ends.push_back(w.points.size());
			}
			// FreeType's scaled coordinates are in 1/64 pixel: 96 becomes 1.5.
			w.points.push_back({ to->x / 64.0, to->y / 64.0 });
			return 0;
		}

		static int LineTo(const FT_Vector* to, void* user)
		{
			Of(user).points.push_back({ to->x / 64.0, to->y / 64.0 });
			return 0;
		}

		static int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user)
		{
			PlainWalk& w = Of(user);
			// The current point is not passed in by FreeType, so it is taken from the list. A
			// contour always opens with MoveTo, so the list is not empty here.
			const vlk::Vec2 from = w.points.back();
			w.conic.init(from.x, from.y, c->x / 64.0, c->y / 64.0, to->x / 64.0, to->y / 64.0);
			w.append(w.conic);
			return 0;
		}

		static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
		{
			PlainWalk& w = Of(user);
			const vlk::Vec2 from = w.points.back();
			w.cubic.init(
				from.x, from.y, c1->x / 64.0, c1->y / 64.0, c2->x / 64.0, c2->y / 64.0, to->x / 64.0, to->y / 64.0);
			w.append(w.cubic);
			return 0;
		}

		void walk(FT_Face face, const FT_UInt index)
		{
			// The two zeros are shift and delta: coordinates arrive unchanged.
			static constexpr FT_Outline_Funcs funcs{ &MoveTo, &LineTo, &ConicTo, &CubicTo, 0, 0 };
			// clear() keeps the capacity, so after the largest glyph the walk no longer allocates
			// for its points.
			points.clear();
			ends.clear();
			// Without hinting the curves keep their designed shape, and without bitmaps an
			// embedded strike cannot take the outline's place. If loading fails, both lists stay
			// empty.
			if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_NO_AUTOHINT) == 0)
			{
				FT_Outline_Decompose(&face->glyph->outline, &funcs, this);
				// Nothing follows the last contour to end it, so it is ended here. A glyph without
				// contours, such as a space, gets a single 0.
				ends.push_back(points.size());
			}
		}
	};

	void Outlines(benchmark::State& state)
	{
		const auto& glyphs = Glyphs();
		for (auto _ : state)
		{
			for (const FT_UInt index : glyphs)
			{
				benchmark::DoNotOptimize(Record().renderOutline(index, true));
			}
		}
		// One item is one glyph, so the rates of all benchmarks here are per glyph.
		state.SetItemsProcessed(int64_t(state.iterations() * glyphs.size()));
	}

	void OutlinesReference(benchmark::State& state)
	{
		const auto& glyphs = Glyphs();
		FT_Face face = Record().face().ftFace();
		PlainWalk walk;
		for (auto _ : state)
		{
			for (const FT_UInt index : glyphs)
			{
				walk.walk(face, index);
				benchmark::DoNotOptimize(walk.points.data());
			}
		}
		state.SetItemsProcessed(int64_t(state.iterations() * glyphs.size()));
	}

	void Polygons(benchmark::State& state)
	{
		const auto& glyphs = Glyphs();
		for (auto _ : state)
		{
			for (const FT_UInt index : glyphs)
			{
				benchmark::DoNotOptimize(Record().renderPolygons(index));
			}
		}
		state.SetItemsProcessed(int64_t(state.iterations() * glyphs.size()));
	}

	GEOSContextHandle_t Geos()
	{
		static const GEOSContextHandle_t context = GEOS_init_r();
		return context;
	}

	// GEOS wants a ring whose last point repeats the first, so size + 1 points are written and the
	// index wraps: four points go in as 0, 1, 2, 3, 0. The ring must not be empty, as its size is
	// the divisor. The new ring takes over the sequence.
	GEOSGeometry* GeosRing(const vlk::Array<vlk::Vec2>& ring)
	{
		GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(Geos(), static_cast<unsigned>(ring.size() + 1), 2);
		for (std::size_t i = 0; i <= ring.size(); ++i)
		{
			const vlk::Vec2& p = ring[i % ring.size()];
			GEOSCoordSeq_setXY_r(Geos(), sequence, static_cast<unsigned>(i), p.x, p.y);
		}
		return GEOSGeom_createLinearRing_r(Geos(), sequence);
	}

	void PolygonsReference(benchmark::State& state)
	{
		const auto& glyphs = Glyphs();
		// The polygons' rings as ours come out, given to GEOS glyph by glyph after the plain walk.
		std::vector<vlk::Array<vlk::Polygon>> shapes;
		// Prepared before the timing: the reference is given finished rings and pays only for the
		// walk, the GEOS geometry and the validity check.
		for (const FT_UInt index : glyphs)
		{
			shapes.push_back(Record().renderPolygons(index).polygons);
		}
		FT_Face face = Record().face().ftFace();
		PlainWalk walk;
		std::vector<GEOSGeometry*> holes;
		for (auto _ : state)
		{
			for (std::size_t g = 0; g < glyphs.size(); ++g)
			{
				walk.walk(face, glyphs[g]);
				benchmark::DoNotOptimize(walk.points.data());
				for (const vlk::Polygon& polygon : shapes[g])
				{
					holes.clear();
					for (const auto& hole : polygon.holes())
					{
						holes.push_back(GeosRing(hole));
					}
					// The polygon takes over the outer ring and the holes, so destroying it frees
					// them all. Only the array of pointers stays ours, and it is reused for the
					// next polygon.
					GEOSGeometry* geometry = GEOSGeom_createPolygon_r(
						Geos(), GeosRing(polygon.outer()), holes.data(), static_cast<unsigned>(holes.size()));
					benchmark::DoNotOptimize(GEOSisValid_r(Geos(), geometry));
					GEOSGeom_destroy_r(Geos(), geometry);
				}
			}
		}
		state.SetItemsProcessed(int64_t(state.iterations() * glyphs.size()));
	}

	void RingsToPolygonsOnly(benchmark::State& state)
	{
		const auto& glyphs = Glyphs();
		std::vector<vlk::Array<vlk::Array<vlk::Vec2>>> rings;
		for (const FT_UInt index : glyphs)
		{
			// The rings are copied into the nested arrays RingsToPolygons takes, before the
			// timing, so the loop measures that step alone.
			vlk::Array<vlk::Array<vlk::Vec2>> glyph;
			for (const vlk::LineString& ring : Record().renderOutline(index, false).rings)
			{
				glyph.push_back(ring);
			}
			rings.push_back(std::move(glyph));
		}
		for (auto _ : state)
		{
			for (const auto& glyph : rings)
			{
				benchmark::DoNotOptimize(vlk::ShapeMath::RingsToPolygons(glyph));
			}
		}
		state.SetItemsProcessed(int64_t(state.iterations() * glyphs.size()));
	}

	BENCHMARK(Outlines)->Unit(benchmark::kMillisecond);
	BENCHMARK(OutlinesReference)->Unit(benchmark::kMillisecond);
	BENCHMARK(Polygons)->Unit(benchmark::kMillisecond);
	BENCHMARK(PolygonsReference)->Unit(benchmark::kMillisecond);
	BENCHMARK(RingsToPolygonsOnly)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
	// Aims: outlines at most 1.25 times the plain walk's time, polygons at most 1.5 times GEOS's.
	return bench::Run(argc, argv,
		{ { "Outlines", "OutlinesReference" }, { "Polygons", "PolygonsReference" },
			{ "RingsToPolygonsOnly", "Polygons" } });
}
