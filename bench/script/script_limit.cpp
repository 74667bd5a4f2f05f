// What a time limit costs a running script: a plain loop of 10^7 statements under a limit that does not run out
// (600 s), beside the same loop without a limit, built without and with line cues; and a loop whose statement calls
// a script function, in a script without a destructor and in one that declares one, where a build without line
// cues checks for an abort at each statement. Ratios in one run:
//   script_limit [--benchmark_repetitions=5]
// Aim: each limited loop within 2x of the same loop without a limit. The last ratio is what the checks cost.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include "BenchRatio.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/engine/CLogger.hpp"
#include "engine/core/engine/EngineStartup.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/script/Script.hpp"

namespace
{
	constexpr int Statements = 10'000'000;

	constexpr const char32_t* Loop =
		U"int loop(int n) { int s = 0; for (int i = 0; i < n; ++i) { s += i; } return s; }\n";

	constexpr const char32_t* Calls = U"int add(int a, int b) { return a + b; }\n"
									  U"int loop(int n) { int s = 0; for (int i = 0; i < n; ++i) { s = add(s, i); } return s; }\n";

	constexpr const char32_t* Destructor = U"class T { int n; ~T() { n = 0; } }\n";

	/// Start-up lines go nowhere: only the loops are measured.
	struct SilentLogger : vlk::CLogger
	{
		void write(vlk::LogSeverity, vlk::StringView) override {}
	};

	vlk::IVelkorComponent* CreateSilentLogger() { return static_cast<vlk::IVelkorLogger*>(new SilentLogger); }

	struct Host
	{
		std::unique_ptr<vlk::VelkorEngine> engine;

		vlk::Script plain;

		vlk::Script withLineCues;

		vlk::Script calls;

		vlk::Script callsBesideADestructor;
	};

	Host* g_host = nullptr;

	void Run(benchmark::State& state, const vlk::Script& script, const vlk::Optional<vlk::Duration>& limit)
	{
		for (auto _ : state)
		{
			const vlk::ScriptResult<vlk::int32> result =
				script.callWithLimit<vlk::int32>(U"int loop(int)", limit, Statements);
			if (!result)
			{
				state.SkipWithError(result.error().toUTF8().c_str());
				return;
			}
			benchmark::DoNotOptimize(result.value());
		}
		state.SetItemsProcessed(state.iterations() * Statements);
	}

	void LoopWithoutLimit(benchmark::State& state) { Run(state, g_host->plain, vlk::none); }

	void LoopWithLimit(benchmark::State& state) { Run(state, g_host->plain, vlk::Duration{ 600.0 }); }

	void LineCuesWithoutLimit(benchmark::State& state) { Run(state, g_host->withLineCues, vlk::none); }

	void LineCuesWithLimit(benchmark::State& state) { Run(state, g_host->withLineCues, vlk::Duration{ 600.0 }); }

	void CallsWithoutLimit(benchmark::State& state) { Run(state, g_host->calls, vlk::none); }

	void CallsWithLimit(benchmark::State& state) { Run(state, g_host->calls, vlk::Duration{ 600.0 }); }

	void DestructorCallsWithoutLimit(benchmark::State& state) { Run(state, g_host->callsBesideADestructor, vlk::none); }

	void DestructorCallsWithLimit(benchmark::State& state)
	{
		Run(state, g_host->callsBesideADestructor, vlk::Duration{ 600.0 });
	}
}

BENCHMARK(LoopWithoutLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(LoopWithLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(LineCuesWithoutLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(LineCuesWithLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(CallsWithoutLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(CallsWithLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(DestructorCallsWithoutLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(DestructorCallsWithLimit)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	vlk::VelkorEngine::FactoryTable table = vlk::detail::MakeFactoryTable(1);
	table[vlk::IVelkorLogger::EngineSlot] = &CreateSilentLogger;
	Host host{ std::make_unique<vlk::VelkorEngine>(table), {}, {}, {} };
	vlk::detail::InitializeEngine();
	host.plain = vlk::Script::CreateFromCode(Loop);
	host.withLineCues = vlk::Script::CreateFromCode(Loop, vlk::Script::WithLineCues);
	host.calls = vlk::Script::CreateFromCode(Calls);
	host.callsBesideADestructor = vlk::Script::CreateFromCode(vlk::String{ Destructor } + Calls);
	if (!host.plain.isCompiled() || !host.withLineCues.isCompiled() || !host.calls.isCompiled() ||
		!host.callsBesideADestructor.isCompiled())
	{
		std::fprintf(stderr, "the benchmark script does not compile\n");
		return EXIT_FAILURE;
	}
	g_host = &host;
	const int status = bench::Run(argc, argv,
		{ { "LoopWithLimit", "LoopWithoutLimit" }, { "LineCuesWithLimit", "LineCuesWithoutLimit" },
			{ "CallsWithLimit", "CallsWithoutLimit" }, { "DestructorCallsWithLimit", "DestructorCallsWithoutLimit" },
			{ "DestructorCallsWithoutLimit", "CallsWithoutLimit" } });
	g_host = nullptr;
	host.plain = {};
	host.withLineCues = {};
	host.calls = {};
	host.callsBesideADestructor = {};
	return status;
}
