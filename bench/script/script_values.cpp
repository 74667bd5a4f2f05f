// Script value types in script loops against the same work in C++, and against a trivial bound call per
// iteration (what any bound call costs). Ratios in one run:
//   script_values [--benchmark_repetitions=5]
// Aims: the bound ColorF lerp, whose 32-byte result comes back in memory, within 1.5x of the trivial bound call;
// RectF::intersects(Circle) within 1.5x of the trivial bound call plus the same test in C++.
#include <angelscript.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string_view>
#include "BenchRatio.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/RectF.hpp"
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
				U"double colorf_lerp_only(int n) { ColorF c(0.1, 0.2, 0.3, 0.4); const ColorF d(0.9, 0.8, 0.7, 0.6);\n"
				U"  for (int i = 0; i < n; ++i) c.lerp(d, 0.5); return c.r; }\n"
				U"double colorf_assign(int n) { ColorF c(0.1, 0.2, 0.3, 0.4); const ColorF d(0.9, 0.8, 0.7, 0.6);\n"
				U"  for (int i = 0; i < n; ++i) c = d; return c.r; }\n"
				U"double rectf_circle(int n) { RectF r(0, 0, 10, 10); const Circle c = ParseCircle(\"(12, 5, 3)\");\n"
				U"  double hits = 0; for (int i = 0; i < n; ++i) { if (r.intersects(c)) hits += 1; r.x += 1e-9; }\n"
				U"  return hits; }\n"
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

	/// The two halves of `c = c.lerp(d, 0.5)`: the call into a temporary, and the bound opAssign that copies it.
	void ScriptColorFLerpOnly(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"colorf_lerp_only"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptColorFAssign(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"colorf_assign"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptRectFCircle(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"rectf_circle"));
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

	/// The script's loop in C++, the test through a member pointer the compiler cannot see through.
	void CppRectFCircle(benchmark::State& state)
	{
		bool (vlk::RectF::*volatile intersects)(const vlk::Circle&) const noexcept = &vlk::RectF::intersects;
		for (auto _ : state)
		{
			vlk::RectF r{ 0, 0, 10, 10 };
			const vlk::Circle c{ 12, 5, 3 };
			double hits = 0;
			for (int i = 0; i < Calls; ++i)
			{
				if ((r.*intersects)(c))
				{
					hits += 1;
				}
				r.x += 1e-9;
			}
			benchmark::DoNotOptimize(hits);
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}
}

BENCHMARK(ScriptColorFLerp)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptColorFLerpOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptColorFAssign)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptRectFCircle)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptTrivialCall)->Unit(benchmark::kMillisecond);
BENCHMARK(CppColorFLerp)->Unit(benchmark::kMillisecond);
BENCHMARK(CppRectFCircle)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv,
		{ { "ScriptColorFLerp", "ScriptTrivialCall" }, { "ScriptColorFLerp", "CppColorFLerp" },
			{ "ScriptColorFLerpOnly", "ScriptTrivialCall" }, { "ScriptColorFAssign", "ScriptTrivialCall" },
			{ "ScriptRectFCircle", "ScriptTrivialCall" }, { "ScriptRectFCircle", "CppRectFCircle" } });
}
