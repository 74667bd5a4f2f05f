// Every 2D shape builder driven through the renderer base with the real recorder into a CPU vertex batch, each
// against a plain loop that writes the same number of vertices and indices (counted from one run of the shape).
// Aims: within 2x for rects and small circles, 3x for line strings. The ratios use CPU time; each line gives the
// median and, in brackets, the lowest and highest ratio of the repetitions paired in order (the machine's noise).
// Instruction counts: valgrind --tool=callgrind ./tessellate2d --benchmark_filter=Rect --benchmark_repetitions=1
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/image/Color.hpp"
#include "CPURenderer2D.hpp"

using namespace vlk;

namespace
{
	using bench::CPURenderer2D;

	// Shapes recorded between two flushes; the position counter handed to each shape also starts
	// again at 0 after this many.
	constexpr int ShapesPerFrame = 1000;
	// The constants from here to Cases are initialised in the order they stand in, and later ones
	// read earlier ones, so keep that order when moving them.
	const Float4 Color{ 0.2f, 0.4f, 0.6f, 1.0f };
	const Float4 Colors4[4] = { Color, Color, Color, Color };
	const Float2 Points3[3] = { { 0, 0 }, { 10, 0 }, { 0, 10 } };
	const Float4 Colors3[3] = { Color, Color, Color };
	const FloatRect UV{ 0, 0, 1, 1 };
	const Texture SomeTexture{ detail::AssetIDTag{}, 5 };

	// What any batch must do at least: write the vertices and the indices.
	void RunReference(benchmark::State& state, const uint32 vertexCount, const uint32 indexCount)
	{
		// With 65535 vertices the highest index is 65534, which fits the uint16 index type. A
		// shape must fit into the empty buffers, as starting again at 0 is the only way room is
		// made.
		std::vector<Vertex2D> vertices(65535);
		std::vector<uint16> indices(262144);
		size_t v = 0, i = 0;
		for (auto _ : state)
		{
			// Starts over before a shape would run past either buffer. With 4 vertices and 6
			// indices the vertices run out first: after 16383 shapes v is 65532, and 65532 + 4
			// exceeds 65535.
			if (((v + vertexCount) > vertices.size()) || ((i + indexCount) > indices.size()))
			{
				v = i = 0;
			}
			Vertex2D* pv = (vertices.data() + v);
			for (uint32 k = 0; k < vertexCount; ++k)
			{
				pv[k].pos = { float(k), float(k) * 0.5f };
				pv[k].color = Color;
			}
			uint16* pi = (indices.data() + i);
			for (uint32 k = 0; k < indexCount; ++k)
			{
				// The remainder keeps each index inside the vertices just written: with v = 8 and
				// 4 vertices, k = 5 gives 9. It also means that vertexCount must not be 0, which
				// main checks before registering.
				pi[k] = uint16(v + (k % vertexCount));
			}
			v += vertexCount;
			i += indexCount;
			benchmark::ClobberMemory();
		}
	}

	// Times one builder call per iteration. Draw is the type of a lambda without captures, so it
	// can be default-constructed here and the call is known at compile time. The flush after every
	// 1000 shapes runs inside the timed loop, so its cost is spread over those shapes.
	template <class Draw>
	void RunShapes(benchmark::State& state)
	{
		const Draw draw;
		CPURenderer2D r;
		r.init();
		int n = 0;
		for (auto _ : state)
		{
			draw(r, n);
			if (++n == ShapesPerFrame)
			{
				r.flush();
				n = 0;
			}
		}
		// Handing the statistics to the benchmark library makes them count as used, so the
		// compiler cannot treat that result as dead.
		benchmark::DoNotOptimize(r.getStat());
	}

	// A zigzag of 100 points, 5 apart in x and switching between 0 and 3 in y: (0, 0), (5, 3),
	// (10, 0) and on to (495, 3).
	Array<Vec2> LinePoints()
	{
		Array<Vec2> points;
		for (int i = 0; i < 100; ++i)
		{
			points.push_back({ i * 5.0, (i % 2) * 3.0 });
		}
		return points;
	}

	const Array<Vec2> Line100 = LinePoints();
	const Array<ColorF> Line100Colors(100, ColorF{ 0.2, 0.4, 0.6, 1.0 });
	// The angle step is a full turn divided by 32, on a circle of radius 40 about (50, 50); point
	// 8 lies near (50, 90). The first point is not repeated at the end.
	const Array<Float2> Ring32 = [] {
		Array<Float2> points;
		for (int i = 0; i < 32; ++i)
		{
			points.push_back({ 50.0f + 40.0f * std::cos(i * 0.19634954f), 50.0f + 40.0f * std::sin(i * 0.19634954f) });
		}
		return points;
	}();
	// A fan of 64 triangles needs 66 vertices: the shared vertex 0 and 65 around it. The y values
	// simply cycle through 0 to 6.
	const Array<Float2> FanVertices = [] {
		Array<Float2> vertices;
		for (uint16 i = 0; i < 66; ++i)
		{
			vertices.push_back({ float(i), float(i % 7) });
		}
		return vertices;
	}();
	// Triangle i joins vertex 0 with i + 1 and i + 2, so the last one, i = 63, uses 64 and 65, the
	// end of FanVertices. Change both sizes together.
	const Array<TriangleIndex> FanTriangles = [] {
		Array<TriangleIndex> triangles;
		for (uint16 i = 0; i < 64; ++i)
		{
			triangles.push_back({ 0, uint16(i + 1), uint16(i + 2) });
		}
		return triangles;
	}();
	const Array<Vertex2D> FanVertex2D = [] {
		Array<Vertex2D> vertices;
		for (const Float2 p : FanVertices)
		{
			vertices.push_back(Vertex2D{ p, { 0, 0 }, Color });
		}
		return vertices;
	}();
	const Array<Particle2D> Particles = [] {
		Array<Particle2D> particles(50);
		for (size_t i = 0; i < particles.size(); ++i)
		{
			particles[i].pos = { float(i) * 3.0f, 10.0f };
			particles[i].startColor = Color;
			particles[i].startSize = 4.0f;
		}
		return particles;
	}();

	// Moves successive shapes over 0 to 99 and then back, so n = 250 gives 50. The counting run
	// passes n = 0.
	float X(const int n)
	{
		return float(n % 100);
	}

	// Ties a builder's name to its two uses: the name, with a prefix and for the reference a
	// suffix, is also the key under which the reporter finds the times.
	struct Case
	{
		std::string name;

		// The timed loop, an instance of RunShapes for this shape.
		void (*run)(benchmark::State&);

		// Draws the shape a single time, untimed, so that main can count its vertices and indices.
		void (*once)(CPURenderer2D&);
	};

	/// The shape is a lambda without captures, so each benchmark loop inlines its call.
	template <class Draw>
	Case Shape(const char* name, Draw)
	{
		// Only the type of the lambda argument is used; its value is dropped and Draw{} makes it
		// anew. A shape that captures something would therefore not compile.
		return { name, &RunShapes<Draw>, [](CPURenderer2D& r) { Draw{}(r, 0); } };
	}

	/// One row per builder (the names the README has used stay).
	const std::vector<Case> Cases = {
		Shape("Line",
			[](CPURenderer2D& r, int n) {
				r.addLine(LineStyle::SquareCap, { X(n), 0 }, { X(n) + 50, 20 }, 3, { Color, Color });
			}),
		Shape("Triangle_Colors3", [](CPURenderer2D& r, int) { r.addTriangle(Points3, Colors3); }),
		Shape("Triangle", [](CPURenderer2D& r, int) { r.addTriangle(Points3, Color); }),
		Shape("Rect_Colors4",
			[](CPURenderer2D& r, int n) {
				r.addRect({ X(n), 0, X(n) + 10, 10 }, Colors4);
			}),
		Shape("Rect",
			[](CPURenderer2D& r, int n) {
				r.addRect({ X(n), 0, X(n) + 10, 10 }, Color);
			}),
		Shape("RectFrame",
			[](CPURenderer2D& r, int n) {
				r.addRectFrame({ X(n), 0, X(n) + 10, 10 }, 2, Color, Color);
			}),
		Shape("RectFrameTB",
			[](CPURenderer2D& r, int n) {
				r.addRectFrameTB({ X(n), 0, X(n) + 10, 10 }, 2, Color, Color);
			}),
		Shape("Circle10",
			[](CPURenderer2D& r, int n) {
				r.addCircle({ X(n), 5 }, 10, Color, Color);
			}),
		Shape("Circle100",
			[](CPURenderer2D& r, int n) {
				r.addCircle({ X(n), 5 }, 100, Color, Color);
			}),
		Shape("CircleFrame",
			[](CPURenderer2D& r, int n) {
				r.addCircleFrame({ X(n), 5 }, 10, 2, Color, Color);
			}),
		Shape("CirclePie",
			[](CPURenderer2D& r, int n) {
				r.addCirclePie({ X(n), 5 }, 10, 0.5f, 2.0f, Color, Color);
			}),
		Shape("CircleArc",
			[](CPURenderer2D& r, int n) {
				r.addCircleArc(LineStyle::SquareCap, { X(n), 5 }, 10, 0.5f, 2.0f, 2, Color, Color);
			}),
		Shape("CircleSegment",
			[](CPURenderer2D& r, int n) {
				r.addCircleSegment({ X(n), 5 }, 10, 0.5f, 2.0f, Color);
			}),
		Shape("Ellipse",
			[](CPURenderer2D& r, int n) {
				r.addEllipse({ X(n), 5 }, 20, 10, Color, Color);
			}),
		Shape("EllipseFrame",
			[](CPURenderer2D& r, int n) {
				r.addEllipseFrame({ X(n), 5 }, 20, 10, 2, Color, Color);
			}),
		Shape("Quad_Colors4",
			[](CPURenderer2D& r, int n) {
				r.addQuad({ { X(n), 0 }, { X(n) + 10, 0 }, { X(n) + 10, 10 }, { X(n), 10 } }, Colors4);
			}),
		Shape("Quad",
			[](CPURenderer2D& r, int n) {
				r.addQuad({ { X(n), 0 }, { X(n) + 10, 0 }, { X(n) + 10, 10 }, { X(n), 10 } }, Color);
			}),
		Shape("RoundRectTB",
			[](CPURenderer2D& r, int n) {
				r.addRoundRectTB({ X(n), 0, X(n) + 100, 50 }, 100, 50, 10, Color, Color);
			}),
		Shape("RoundRect10",
			[](CPURenderer2D& r, int n) {
				r.addRoundRect({ X(n), 0, X(n) + 100, 50 }, 100, 50, 10, Color);
			}),
		Shape("RoundRectFrameTB",
			[](CPURenderer2D& r, int n) {
				// The outer shape is the inner one grown by 2 on each side: 100 x 50 becomes 104 x
				// 54, and radius 10 becomes 12, which keeps the corner arcs concentric.
				r.addRoundRectFrameTB(
					RoundRect{ X(n) - 2, -2, 104, 54, 12 }, RoundRect{ X(n), 0, 100, 50, 10 }, Color, Color);
			}),
		Shape("RoundRectFrame",
			[](CPURenderer2D& r, int n) {
				r.addRoundRectFrame(RoundRect{ X(n) - 2, -2, 104, 54, 12 }, RoundRect{ X(n), 0, 100, 50, 10 }, Color);
			}),
		Shape("LineStringColors100",
			[](CPURenderer2D& r, int) {
				// One count is passed for both arrays, so Line100Colors needs an entry for each
				// point of Line100.
				r.addLineStringColors(Line100.data(), Line100Colors.data(), Line100.size(), none, 2, false, false);
			}),
		Shape("LineString100",
			[](CPURenderer2D& r, int) {
				r.addLineString(LineStyle::Default, Line100.data(), Line100.size(), none, 2, false, Color, false);
			}),
		Shape("Vertices66",
			[](CPURenderer2D& r, int) {
				r.addVertices(FanVertex2D.data(), FanVertex2D.size(), FanTriangles.data(), FanTriangles.size());
			}),
		Shape("Polygon64", [](CPURenderer2D& r, int) { r.addPolygon(FanVertices, FanTriangles, none, Color); }),
		Shape("PolygonTransformed64",
			[](CPURenderer2D& r, int) {
				r.addPolygonTransformed(FanVertices, FanTriangles, 0.5f, 0.8660254f, { 10, 10 }, Color);
			}),
		Shape(
			"PolygonFrame32", [](CPURenderer2D& r, int) { r.addPolygonFrame(Ring32.data(), Ring32.size(), 2, Color); }),
		Shape("TexturedRect_Colors4",
			[](CPURenderer2D& r, int n) {
				r.addTexturedRect(SomeTexture, { X(n), 0, X(n) + 10, 10 }, UV, Colors4);
			}),
		Shape("TexturedRect",
			[](CPURenderer2D& r, int n) {
				r.addTexturedRect(SomeTexture, { X(n), 0, X(n) + 10, 10 }, UV, Color);
			}),
		Shape("TexturedCircle",
			[](CPURenderer2D& r, int n) {
				r.addTexturedCircle(SomeTexture, Circle{ X(n), 5, 10 }, UV, Color);
			}),
		Shape("TexturedQuad",
			[](CPURenderer2D& r, int n) {
				r.addTexturedQuad(
					SomeTexture, { { X(n), 0 }, { X(n) + 10, 0 }, { X(n) + 10, 10 }, { X(n), 10 } }, UV, Color);
			}),
		Shape("TexturedRoundRect",
			[](CPURenderer2D& r, int n) {
				r.addTexturedRoundRect(SomeTexture, { X(n), 0, X(n) + 100, 50 }, 100, 50, 10, UV, Color);
			}),
		Shape("TexturedVertices66",
			[](CPURenderer2D& r, int) {
				r.addTexturedVertices(
					SomeTexture, FanVertex2D.data(), FanVertex2D.size(), FanTriangles.data(), FanTriangles.size());
			}),
		Shape("RectShadow",
			[](CPURenderer2D& r, int n) {
				r.addRectShadow({ X(n), 0, X(n) + 40, 40 }, 8, Color, true);
			}),
		Shape("CircleShadow",
			[](CPURenderer2D& r, int n) {
				r.addCircleShadow(Circle{ X(n), 5, 20 }, 8, Color);
			}),
		Shape("RoundRectShadow",
			[](CPURenderer2D& r, int n) {
				r.addRoundRectShadow(RoundRect{ X(n), 0, 100, 50, 10 }, 8, Color, true);
			}),
		Shape("TexturedParticles50",
			[](CPURenderer2D& r, int) {
				// Both callbacks return the starting value unchanged and ignore their other
				// arguments, so they add next to no work of their own.
				r.addTexturedParticles(
					SomeTexture, Particles, [](float s, float, float) { return s; },
					[](const Float4& c, float, float) { return c; });
			}),
	};

	/// The CPU time of every repetition of every benchmark, and the ratio lines after the console report.
	class CPURatioReporter : public benchmark::ConsoleReporter
	{
	public:
		void ReportRuns(const std::vector<Run>& runs) override
		{
			for (const Run& run : runs)
			{
				// With repetitions the library also reports aggregates such as mean and median;
				// these are left out, since they would be taken for further measurements.
				if (run.run_type == Run::RT_Iteration)
				{
					m_times[run.run_name.str()].push_back(run.GetAdjustedCPUTime());
				}
			}
			ConsoleReporter::ReportRuns(runs);
		}

		// Runs after the last benchmark, when the times are complete, and prints in the order of
		// Cases rather than the map's alphabetical one.
		void Finalize() override
		{
			ConsoleReporter::Finalize();
			std::printf(
				"ratio = CPU time of the builder / CPU time of the plain write of as many vertices and indices\n");
			for (const Case& c : Cases)
			{
				const std::string& name = c.name;
				const auto ours = m_times.find("BM_" + name);
				const auto reference = m_times.find("BM_" + name + "Reference");
				// A filter on the command line can leave out either half of a pair, and then there
				// is no ratio to give.
				if ((ours == m_times.end()) || (reference == m_times.end()))
				{
					continue;
				}
				std::vector<double> ratios;
				// Pairs repetition i of the builder with repetition i of its reference, stopping
				// at the shorter list.
				for (size_t i = 0; i < std::min(ours->second.size(), reference->second.size()); ++i)
				{
					ratios.push_back(ours->second[i] / reference->second[i]);
				}
				// This is the ratio of the medians, not the median of the ratios. With equally
				// many repetitions on both sides it still lies between the lowest and highest
				// paired ratio.
				const double median = (Median(ours->second) / Median(reference->second));
				// The iterators can be dereferenced because a name enters m_times only together
				// with a first time, so neither list is empty.
				const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
				std::printf("ratio %-22s %5.2f  [%.2f - %.2f]\n", name.c_str(), median, *low, *high);
			}
		}

	private:
		// CPU time per iteration by benchmark name, in the order the repetitions were reported;
		// the pairing in Finalize depends on that order.
		std::map<std::string, std::vector<double>> m_times;

		// Takes a copy because sorting the stored list would destroy the pairing by repetition.
		// The list must not be empty. For an even count it averages the middle two: 1, 2, 4, 9
		// gives 3.
		static double Median(std::vector<double> values)
		{
			std::sort(values.begin(), values.end());
			const size_t n = values.size();
			return ((n % 2) ? values[n / 2] : ((values[n / 2 - 1] + values[n / 2]) / 2));
		}
	};
}

int main(int argc, char** argv)
{
	// Five repetitions unless the command line says otherwise: the ratios come with their spread.
	std::vector<char*> args(argv, (argv + argc));
	// The argument list holds a pointer into this string, so it has to live until the library has
	// parsed the arguments.
	std::string repetitions = "--benchmark_repetitions=5";
	// Compares just the 23 characters of the flag's name, so --benchmark_repetitions=1 matches
	// whatever its value and no default is added.
	if (std::none_of(args.begin(), args.end(),
			[](const char* a) { return (std::strncmp(a, "--benchmark_repetitions", 23) == 0); }))
	{
		args.push_back(repetitions.data());
	}
	int count = static_cast<int>(args.size());
	// Initialize removes the flags it knows and lowers count, so whatever remains afterwards is an
	// unknown argument and ends the program.
	benchmark::Initialize(&count, args.data());
	if (benchmark::ReportUnrecognizedArguments(count, args.data()))
	{
		return 1;
	}

	for (const Case& c : Cases)
	{
		// The reference writes what one run of the shape requested.
		CPURenderer2D counter;
		// Each case gets a fresh renderer, so the totals belong to this one shape alone.
		counter.init();
		c.once(counter);
		const auto vertices = static_cast<uint32>(counter.vertexTotal());
		const auto indices = static_cast<uint32>(counter.indexTotal());
		// Stops the whole program rather than skipping the case: without vertices or indices there
		// is nothing to compare with, and a vertex count of 0 would be a divisor in RunReference.
		if ((vertices == 0) || (indices == 0))
		{
			std::fprintf(stderr, "%s draws nothing\n", c.name.c_str());
			return 1;
		}
		// The names must stay in step with the lookups in Finalize: "BM_Rect" for the builder and
		// "BM_RectReference" for its plain write.
		benchmark::RegisterBenchmark(("BM_" + c.name).c_str(), c.run);
		// The counts are captured by value because the lambda runs only later, when these loop
		// variables are gone.
		benchmark::RegisterBenchmark(("BM_" + c.name + "Reference").c_str(),
			[vertices, indices](benchmark::State& s) { RunReference(s, vertices, indices); });
	}

	CPURatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	benchmark::Shutdown();
	return 0;
}
