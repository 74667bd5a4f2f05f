// A long chain of script objects left behind: releasing a script whose global holds a linked list of 10^4 and 10^5
// nodes, against building the same list. Ratios in one run:
//   script_garbage [--benchmark_repetitions=5]
// Aim: the release of 10^5 nodes within a second or two (the collector once took 3.7 s for 10^4 nodes and minutes
// for 10^5).
#include <angelscript.h>
#include <benchmark/benchmark.h>
#include "BenchRatio.hpp"
#include "ScriptBench.hpp"
#include "engine/script/CScript.hpp"

namespace
{
	constexpr char32_t Code[] = U"class Node { Node@ next; }\n"
								U"Node@ g_head;\n"
								U"int build(int n) { for (int i = 0; i < n; ++i) { Node x; @x.next = g_head; @g_head = x; } return n; }\n";

	vlk::CScript& Host()
	{
		static vlk::CScript host;
		return host;
	}

	vlk::ScriptID BuiltChain(const int count)
	{
		const vlk::ScriptID id = bench::BuildScript(Host(), Code);
		benchmark::DoNotOptimize(bench::RunScript<int>(Host(), id, U"build", count));
		return id;
	}

	void ScriptChainBuild(benchmark::State& state)
	{
		const auto count = static_cast<int>(state.range(0));
		for (auto _ : state)
		{
			const vlk::ScriptID id = BuiltChain(count);
			state.PauseTiming();
			Host().release(id);
			state.ResumeTiming();
		}
		state.SetItemsProcessed(state.iterations() * count);
	}

	void ScriptChainRelease(benchmark::State& state)
	{
		const auto count = static_cast<int>(state.range(0));
		for (auto _ : state)
		{
			state.PauseTiming();
			const vlk::ScriptID id = BuiltChain(count);
			state.ResumeTiming();
			Host().release(id);
		}
		state.SetItemsProcessed(state.iterations() * count);
	}
}

BENCHMARK(ScriptChainBuild)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptChainRelease)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	const int result = bench::Run(argc, argv,
		{ { "ScriptChainRelease/100000", "ScriptChainBuild/100000" },
			{ "ScriptChainRelease/100000", "ScriptChainRelease/10000" } });
	Host().shutdown();
	return result;
}
