// 2D shapes drawn through the renderer base with the real recorder into a CPU vertex batch, against a plain loop
// that writes the same number of vertices and indices. Aim: within 2x for rects and circles, 3x for line strings.
// Instruction counts: valgrind --tool=callgrind ./tessellate2d --benchmark_filter=Rect --benchmark_min_time=0.01
#include <benchmark/benchmark.h>
#include <vector>
#include "BenchRatio.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/render/2d/CRenderer2DBase.hpp"

using namespace vlk;

namespace
{
	// A vertex batch in memory that starts over when full, and an executor that does nothing.
	class CPURenderer2D : public CRenderer2DBase
	{
	public:
		CPURenderer2D()
			: CRenderer2DBase{ Renderer2DCommandRecorder::ResetOrder::OpenGL },
			  m_vertices(65535),
			  m_indices(262144)
		{}

		void init() override
		{
			setBufferCreator([this](const uint16 vertexCount, const uint16 indexCount) -> Vertex2DBufferPointer {
				if (((m_vertexUsed + vertexCount) > m_vertices.size()) ||
					((m_indexUsed + indexCount) > m_indices.size()))
				{
					m_vertexUsed = m_indexUsed = 0;
					commandRecorder().beginBatch(++m_batch);
				}
				const Vertex2DBufferPointer p{ (m_vertices.data() + m_vertexUsed), (m_indices.data() + m_indexUsed),
					uint16(m_vertexUsed) };
				m_vertexUsed += vertexCount;
				m_indexUsed += indexCount;
				return p;
			});
			setStandardShaders({ 1, 2, 3, 4, 5, 6, 7 });
		}

	protected:
		void executeCommands(const Renderer2DCommandRecorder&) override {}

		void endBatch() override
		{
			m_vertexUsed = m_indexUsed = 0;
			m_batch = 0;
		}

	private:
		std::vector<Vertex2D> m_vertices;
		std::vector<uint16> m_indices;
		size_t m_vertexUsed = 0;
		size_t m_indexUsed = 0;
		uint32 m_batch = 0;
	};

	constexpr int ShapesPerFrame = 1000;
	const Float4 Color{ 0.2f, 0.4f, 0.6f, 1.0f };

	template <class Draw>
	void RunShapes(benchmark::State& state, Draw&& draw)
	{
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
		benchmark::DoNotOptimize(r.getStat());
	}

	// What any batch must do at least: write the vertices and the indices.
	void RunReference(benchmark::State& state, const uint32 vertexCount, const uint32 indexCount)
	{
		std::vector<Vertex2D> vertices(65535);
		std::vector<uint16> indices(262144);
		size_t v = 0, i = 0;
		for (auto _ : state)
		{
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
				pi[k] = uint16(v + (k % vertexCount));
			}
			v += vertexCount;
			i += indexCount;
			benchmark::ClobberMemory();
		}
	}

	Array<Vec2> LinePoints()
	{
		Array<Vec2> points;
		for (int i = 0; i < 100; ++i)
		{
			points.push_back({ i * 5.0, (i % 2) * 3.0 });
		}
		return points;
	}

	void BM_Rect(benchmark::State& s)
	{
		RunShapes(s, [](CPURenderer2D& r, int n) { r.addRect({ float(n), 0, float(n) + 10, 10 }, Color); });
	}
	void BM_RectReference(benchmark::State& s)
	{
		RunReference(s, 4, 6);
	}
	void BM_Circle10(benchmark::State& s)
	{
		RunShapes(s, [](CPURenderer2D& r, int n) { r.addCircle({ float(n), 5 }, 10, Color, Color); });
	}
	void BM_Circle10Reference(benchmark::State& s)
	{
		RunReference(s, 21, 60);
	}
	void BM_Circle100(benchmark::State& s)
	{
		RunShapes(s, [](CPURenderer2D& r, int n) { r.addCircle({ float(n), 5 }, 100, Color, Color); });
	}
	void BM_Circle100Reference(benchmark::State& s)
	{
		RunReference(s, 61, 180);
	}
	void BM_Line(benchmark::State& s)
	{
		RunShapes(s, [](CPURenderer2D& r, int n) {
			r.addLine(LineStyle::SquareCap, { float(n), 0 }, { float(n) + 50, 20 }, 3, { Color, Color });
		});
	}
	void BM_LineReference(benchmark::State& s)
	{
		RunReference(s, 4, 6);
	}
	void BM_LineString100(benchmark::State& s)
	{
		const Array<Vec2> points = LinePoints();
		RunShapes(s, [&](CPURenderer2D& r, int) {
			r.addLineString(LineStyle::Default, points.data(), points.size(), none, 2, false, Color, false);
		});
	}
	void BM_LineString100Reference(benchmark::State& s)
	{
		RunReference(s, 200, 594);
	}
	void BM_RoundRect10(benchmark::State& s)
	{
		RunShapes(s, [](CPURenderer2D& r, int n) {
			r.addRoundRect({ float(n), 0, float(n) + 100, 50 }, 100, 50, 10, Color);
		});
	}
	void BM_RoundRect10Reference(benchmark::State& s)
	{
		RunReference(s, 32, 90);
	}
	void BM_Polygon64(benchmark::State& s)
	{
		Array<Float2> vertices;
		Array<TriangleIndex> triangles;
		for (uint16 i = 0; i < 66; ++i)
		{
			vertices.push_back({ float(i), float(i % 7) });
		}
		for (uint16 i = 0; i < 64; ++i)
		{
			triangles.push_back({ 0, uint16(i + 1), uint16(i + 2) });
		}
		RunShapes(s, [&](CPURenderer2D& r, int) { r.addPolygon(vertices, triangles, none, Color); });
	}
	void BM_Polygon64Reference(benchmark::State& s)
	{
		RunReference(s, 66, 192);
	}
}

BENCHMARK(BM_Rect);
BENCHMARK(BM_RectReference);
BENCHMARK(BM_Circle10);
BENCHMARK(BM_Circle10Reference);
BENCHMARK(BM_Circle100);
BENCHMARK(BM_Circle100Reference);
BENCHMARK(BM_Line);
BENCHMARK(BM_LineReference);
BENCHMARK(BM_LineString100);
BENCHMARK(BM_LineString100Reference);
BENCHMARK(BM_RoundRect10);
BENCHMARK(BM_RoundRect10Reference);
BENCHMARK(BM_Polygon64);
BENCHMARK(BM_Polygon64Reference);

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	bench::RatioReporter reporter{ { { "BM_Rect", "BM_RectReference" }, { "BM_Circle10", "BM_Circle10Reference" },
		{ "BM_Circle100", "BM_Circle100Reference" }, { "BM_Line", "BM_LineReference" },
		{ "BM_LineString100", "BM_LineString100Reference" }, { "BM_RoundRect10", "BM_RoundRect10Reference" },
		{ "BM_Polygon64", "BM_Polygon64Reference" } } };
	benchmark::RunSpecifiedBenchmarks(&reporter);
	benchmark::Shutdown();
	return 0;
}
