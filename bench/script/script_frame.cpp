// A script's frame loop against the same loop in C++ on the headless engine: 10^4 System::Update() calls from a
// script while-loop, and 10^4 `Print << i` from a script against C++ `Print << i`. Ratios in one run:
//   script_frame [--benchmark_repetitions=5]
// Aim: the script frame loop within 2x of the C++ one (a headless frame costs about as much as one bound call).
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include "BenchRatio.hpp"
#include "engine/core/engine/CLogger.hpp"
#include "engine/core/engine/EngineStartup.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/font/Print.hpp"
#include "engine/script/Script.hpp"

namespace
{
	constexpr int Frames = 10'000;

	/// Start-up lines go nowhere: only the loops are measured.
	struct SilentLogger : vlk::CLogger
	{
		void write(vlk::LogSeverity, vlk::StringView) override {}
	};

	vlk::IVelkorComponent* CreateSilentLogger() { return static_cast<vlk::IVelkorLogger*>(new SilentLogger); }

	struct Host
	{
		std::unique_ptr<vlk::VelkorEngine> engine;

		vlk::Script script;
	};

	Host* g_host = nullptr;

	void ScriptFrames(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(g_host->script.call<vlk::int32>(U"int frames(int)", Frames).value());
		}
		state.SetItemsProcessed(state.iterations() * Frames);
	}

	void CppFrames(benchmark::State& state)
	{
		for (auto _ : state)
		{
			int i = 0;
			while ((i < Frames) && vlk::System::Update())
			{
				++i;
			}
			benchmark::DoNotOptimize(i);
		}
		state.SetItemsProcessed(state.iterations() * Frames);
	}

	void ScriptPrint(benchmark::State& state)
	{
		for (auto _ : state)
		{
			(void)g_host->script.call<void>(U"void prints(int)", Frames);
			vlk::ClearPrint();
		}
		state.SetItemsProcessed(state.iterations() * Frames);
	}

	void CppPrint(benchmark::State& state)
	{
		for (auto _ : state)
		{
			for (int i = 0; i < Frames; ++i)
			{
				vlk::Print << i;
			}
			vlk::ClearPrint();
		}
		state.SetItemsProcessed(state.iterations() * Frames);
	}
}

BENCHMARK(ScriptFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(CppFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptPrint)->Unit(benchmark::kMillisecond);
BENCHMARK(CppPrint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	vlk::VelkorEngine::FactoryTable table = vlk::detail::MakeFactoryTable(1);
	table[vlk::IVelkorLogger::EngineSlot] = &CreateSilentLogger;
	Host host{ std::make_unique<vlk::VelkorEngine>(table), {} };
	vlk::detail::InitializeEngine();
	host.script = vlk::Script::CreateFromCode(
		U"int frames(int n) { int i = 0; while (i < n && System::Update()) { ++i; } return i; }\n"
		U"void prints(int n) { for (int i = 0; i < n; ++i) { Print << i; } }\n");
	if (!host.script.isCompiled())
	{
		std::fprintf(stderr, "the benchmark script does not compile\n");
		return EXIT_FAILURE;
	}
	g_host = &host;
	const int status = bench::Run(argc, argv, { { "ScriptFrames", "CppFrames" }, { "ScriptPrint", "CppPrint" } });
	g_host = nullptr;
	host.script = {};
	return status;
}
