// A Transformer2D scope (the push when it is made, the pop when it ends) from a script loop against the same scope in
// C++, on the headless engine: 10^4 scopes a run. Ratio in one run:
//   script_transform [--benchmark_repetitions=5]
// No aim yet: the first figures set it. A script scope allocates its holder and the shared guard, a C++ one neither.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include "BenchRatio.hpp"
#include "engine/core/engine/CLogger.hpp"
#include "engine/core/engine/EngineStartup.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/render/2d/Transformer2D.hpp"
#include "engine/script/Script.hpp"

namespace
{
	constexpr int Scopes = 10'000;

	/// Start-up lines go nowhere: only the loops are measured.
	struct SilentLogger : vlk::CLogger
	{
		void write(vlk::LogSeverity, vlk::StringView) override {}
	};

	vlk::IVelkorComponent* CreateSilentLogger() { return static_cast<vlk::IVelkorLogger*>(new SilentLogger); }

	vlk::Script* g_script = nullptr;

	void ScriptTransformerScope(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(g_script->call<vlk::int32>(U"int scopes(int)", Scopes).value());
		}
		state.SetItemsProcessed(state.iterations() * Scopes);
	}

	void CppTransformerScope(benchmark::State& state)
	{
		const vlk::Mat3x2 m = vlk::Mat3x2::Translate(1, 2);
		for (auto _ : state)
		{
			int k = 0;
			for (int i = 0; i < Scopes; ++i)
			{
				const vlk::Transformer2D t{ m };
				benchmark::DoNotOptimize(&t);
				++k;
			}
			benchmark::DoNotOptimize(k);
		}
		state.SetItemsProcessed(state.iterations() * Scopes);
	}
}

BENCHMARK(ScriptTransformerScope)->Unit(benchmark::kMicrosecond);
BENCHMARK(CppTransformerScope)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
	vlk::VelkorEngine::FactoryTable table = vlk::detail::MakeFactoryTable(1);
	table[vlk::IVelkorLogger::EngineSlot] = &CreateSilentLogger;
	const auto engine = std::make_unique<vlk::VelkorEngine>(table);
	vlk::detail::InitializeEngine();
	vlk::Script script = vlk::Script::CreateFromCode(
		U"int scopes(int n) { const Mat3x2 m = Mat3x2::Translate(1, 2); int k = 0;\n"
		U"  for (int i = 0; i < n; ++i) { Transformer2D t(m); ++k; } return k; }\n");
	if (!script.isCompiled())
	{
		std::fprintf(stderr, "the benchmark script does not compile\n");
		return EXIT_FAILURE;
	}
	g_script = &script;
	const int status = bench::Run(argc, argv, { { "ScriptTransformerScope", "CppTransformerScope" } });
	g_script = nullptr;
	script = {};
	return status;
}
