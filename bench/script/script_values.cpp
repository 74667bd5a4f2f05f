// Script value types in script loops against the same work in C++, and against a trivial bound call per
// iteration (what any bound call costs). Ratios in one run:
//   script_values [--benchmark_repetitions=5]
// Aims: the bound ColorF lerp, whose 32-byte result comes back in memory, within 1.5x of the trivial bound call; the
// Vec2 loop `a = a + b * 0.5; s += a.dot(b);` within 600x of the same loop in C++ and within 6 trivial bound calls
// per iteration (it makes three bound calls and their temporaries).
// Mat3x2::transformPoint (a 24-byte receiver by reference, a Vec2 result in registers) within 1.5x of the trivial
// bound call.
#include <angelscript.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string_view>
#include "BenchRatio.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/script/CScript.hpp"
#include "engine/script/ScriptModule.hpp"

namespace
{
	using namespace AngelScript;

	constexpr int Calls = 1'000'000;

	double Same(const double x)
	{
		return x;
	}

	class Host
	{
	public:
		Host()
		{
			m_host.getEngine()->RegisterGlobalFunction("double Same(double)", asFUNCTION(Same), asCALL_CDECL);
			m_id = m_host.createFromCode(
				U"double colorf_lerp(int n) { ColorF c(0.1, 0.2, 0.3, 0.4); const ColorF d(0.9, 0.8, 0.7, 0.6);\n"
				U"  for (int i = 0; i < n; ++i) c = c.lerp(d, 0.5); return c.r; }\n"
				U"double vec2_loop(int n) { Vec2 a(0.25, -0.5); const Vec2 b(0.75, 1.5); double s = 0;\n"
				U"  for (int i = 0; i < n; ++i) { a = a + b * 0.5; s += a.dot(b); } return s; }\n"
				U"double transform_point(int n) { const Mat3x2 m(0.5, 0.25, -0.25, 0.5, 1, 2); Vec2 v(3, 4);\n"
				U"  for (int i = 0; i < n; ++i) v = m.transformPoint(v); return v.x; }\n"
				U"double trivial(int n) { double s = 0.5; for (int i = 0; i < n; ++i) s = Same(s); return s; }\n",
				0);
			if (!m_host.isCompiled(m_id))
			{
				std::fprintf(stderr, "the benchmark script does not compile\n");
			}
		}

		~Host() { m_host.shutdown(); }

		double run(const std::u32string_view name)
		{
			asIScriptContext* context = m_host.getModule(m_id)->context;
			context->Prepare(m_host.getFunction(m_id, vlk::StringView{ name }));
			context->SetArgDWord(0, Calls);
			context->Execute();
			const double result = context->GetReturnDouble();
			context->Unprepare();
			return result;
		}

		static Host& Get()
		{
			static Host host;
			return host;
		}

	private:
		vlk::CScript m_host;

		vlk::ScriptID m_id = 0;
	};

	void ScriptColorFLerp(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"colorf_lerp"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptTrivialCall(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"trivial"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptVec2Loop(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"vec2_loop"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptMat3x2TransformPoint(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"transform_point"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	/// The point transform in C++; the member pointer keeps the compiler from folding it.
	void CppMat3x2TransformPoint(benchmark::State& state)
	{
		vlk::Vec2 (vlk::Mat3x2::*volatile transform)(vlk::Vec2) const noexcept = &vlk::Mat3x2::transformPoint;
		for (auto _ : state)
		{
			const vlk::Mat3x2 m{ 0.5f, 0.25f, -0.25f, 0.5f, 1.0f, 2.0f };
			vlk::Vec2 v{ 3, 4 };
			for (int i = 0; i < Calls; ++i)
			{
				v = (m.*transform)(v);
			}
			benchmark::DoNotOptimize(v);
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	/// The Vec2 loop in C++, its inputs read through volatiles so that nothing is known at compile time.
	void CppVec2Loop(benchmark::State& state)
	{
		volatile double start = 0.25;
		volatile double step = 0.75;
		for (auto _ : state)
		{
			vlk::Vec2 a{ start, -0.5 };
			const vlk::Vec2 b{ step, 1.5 };
			double s = 0.0;
			for (int i = 0; i < Calls; ++i)
			{
				a = a + b * 0.5;
				s += a.dot(b);
			}
			benchmark::DoNotOptimize(s);
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	/// The same loop in C++; the pointer keeps the compiler from folding it.
	void CppColorFLerp(benchmark::State& state)
	{
		vlk::ColorF (vlk::ColorF::*volatile lerp)(const vlk::ColorF&, double) const noexcept = &vlk::ColorF::lerp;
		for (auto _ : state)
		{
			vlk::ColorF c{ 0.1, 0.2, 0.3, 0.4 };
			const vlk::ColorF d{ 0.9, 0.8, 0.7, 0.6 };
			for (int i = 0; i < Calls; ++i)
			{
				c = (c.*lerp)(d, 0.5);
			}
			benchmark::DoNotOptimize(c);
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}
}

BENCHMARK(ScriptColorFLerp)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptTrivialCall)->Unit(benchmark::kMillisecond);
BENCHMARK(CppColorFLerp)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptVec2Loop)->Unit(benchmark::kMillisecond);
BENCHMARK(CppVec2Loop)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptMat3x2TransformPoint)->Unit(benchmark::kMillisecond);
BENCHMARK(CppMat3x2TransformPoint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv,
		{ { "ScriptColorFLerp", "ScriptTrivialCall" }, { "ScriptColorFLerp", "CppColorFLerp" },
			{ "ScriptVec2Loop", "CppVec2Loop" }, { "ScriptVec2Loop", "ScriptTrivialCall" },
			{ "ScriptMat3x2TransformPoint", "ScriptTrivialCall" },
			{ "ScriptMat3x2TransformPoint", "CppMat3x2TransformPoint" } });
}
