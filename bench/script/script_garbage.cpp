// The release of a script against the garbage the host cuts before the library's collector sees it. A long chain
// left behind: releasing a script whose global holds a linked list of 10^4 and 10^5 nodes, against building the same
// list. A small script that holds nothing: its release while 10^3 and 10^5 script objects live in another script,
// against the same release with the cut turned off. Ratios in one run:
//   script_garbage [--benchmark_repetitions=5]
// Aims: the release of 10^5 nodes within a second or two (the collector once took 3.7 s for 10^4 nodes and minutes
// for 10^5); the small release within 1.1x of the one without the cut.
#include <angelscript.h>
#include <benchmark/benchmark.h>
#include "BenchRatio.hpp"
#include "ScriptBench.hpp"
#include "engine/script/CScript.hpp"
#include "engine/script/detail/ScriptGarbage.hpp"

namespace
{
	constexpr char32_t ChainCode[] =
		U"class Node { Node@ next; }\n"
		U"Node@ g_head;\n"
		U"int build(int n) { for (int i = 0; i < n; ++i) { Node x; @x.next = g_head; @g_head = x; } return n; }\n";

	constexpr char32_t SmallCode[] = U"int twice(int n) { return 2 * n; }\n";

	vlk::CScript& Host()
	{
		static vlk::CScript host;
		return host;
	}

	vlk::ScriptID BuiltChain(const int count)
	{
		const vlk::ScriptID id = bench::BuildScript(Host(), ChainCode);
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

	/// The release measured; a function of its own, so that callgrind can count it alone
	/// (--toggle-collect='*ReleaseSmallScript*').
	[[gnu::noinline]] void ReleaseSmallScript(const vlk::ScriptID id) { Host().release(id); }

	/// Builds, runs and releases a small script while another script keeps range(0) script objects alive.
	void SmallRelease(benchmark::State& state, const bool cut)
	{
		const vlk::ScriptID elsewhere = BuiltChain(static_cast<int>(state.range(0)));
		const bool previous = vlk::detail::SetGarbageChainCutForTest(cut);
		for (auto _ : state)
		{
			state.PauseTiming();
			const vlk::ScriptID id = bench::BuildScript(Host(), SmallCode);
			benchmark::DoNotOptimize(bench::RunScript<int>(Host(), id, U"twice", 1));
			state.ResumeTiming();
			ReleaseSmallScript(id);
		}
		vlk::detail::SetGarbageChainCutForTest(previous);
		Host().release(elsewhere);
	}

	void ScriptSmallRelease(benchmark::State& state) { SmallRelease(state, true); }

	void ScriptSmallReleaseUncut(benchmark::State& state) { SmallRelease(state, false); }
}

BENCHMARK(ScriptChainBuild)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptChainRelease)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptSmallRelease)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptSmallReleaseUncut)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	const int result = bench::Run(argc, argv,
		{ { "ScriptChainRelease/100000", "ScriptChainBuild/100000" },
			{ "ScriptChainRelease/100000", "ScriptChainRelease/10000" },
			{ "ScriptSmallRelease/1000", "ScriptSmallReleaseUncut/1000" },
			{ "ScriptSmallRelease/100000", "ScriptSmallReleaseUncut/100000" } });
	Host().shutdown();
	return result;
}
