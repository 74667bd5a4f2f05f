// The script Array<int32> against std::vector: a script loop appending 10^5 and 10^6 elements (growth must keep the
// loop linear), and a script sortAsc of 10^6 random elements against std::sort of the same data. Ratios in one run:
//   script_containers [--benchmark_repetitions=5]
#include <angelscript.h>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>
#include "BenchRatio.hpp"
#include "ScriptBench.hpp"
#include "engine/script/CScript.hpp"
#include "engine/script/ScriptArray.hpp"
#include "engine/script/ScriptModule.hpp"

namespace
{
	using namespace AngelScript;

	// Length of both the script's and the C++ sort input; sorted also takes it as the size m_work
	// must have.
	constexpr int SortedCount = 1'000'000;

	// Holds the compiled script and two script arrays: m_pristine keeps the random input
	// unchanged, and m_work is the copy the script sorts. The order for each sort is refill, then
	// sortInScript; sorted checks the outcome and data hands the same input to the C++ side.
	class Host
	{
	public:
		Host()
		{
			m_id = bench::BuildScript(m_host,
				U"uint pushBack(int n) { Array<int32> a; for (int i = 0; i < n; ++i) { a.push_back(i); } return a.size(); }\n"
				U"void sortAsc(Array<int32>@ a) { a.sortAsc(); }\n");
			asITypeInfo* type = m_host.getEngine()->GetTypeInfoByDecl("Array<int32>");
			// Created at full length, so the loop below can write through opIndex; m_work starts
			// empty and gets its contents from refill.
			m_pristine = CScriptArray::Create(type, SortedCount);
			m_work = CScriptArray::Create(type);
			// The fixed seed gives the same sequence in every run. The 32-bit unsigned draws are
			// cast to int32, so about half of the values are negative.
			std::mt19937 random{ 7 };
			for (int i = 0; i < SortedCount; ++i)
			{
				*static_cast<vlk::int32*>(m_pristine->opIndex(static_cast<asUINT>(i))) = static_cast<vlk::int32>(random());
			}
		}

		// The arrays belong to types of the script engine, so the host's references to them are
		// given up before the engine is shut down.
		~Host()
		{
			m_pristine->Release();
			m_work->Release();
			m_host.shutdown();
		}

		asUINT pushBack(const int count)
		{
			asIScriptContext* context = prepare(U"pushBack");
			context->SetArgDWord(0, static_cast<asDWORD>(count));
			context->Execute();
			// The return value must be read before Unprepare, which discards the context's call
			// state.
			const asUINT size = context->GetReturnDWord();
			context->Unprepare();
			return size;
		}

		/// The unsorted data again in the array the script sorts.
		void refill() { m_work->opAssign(*m_pristine); }

		void sortInScript()
		{
			asIScriptContext* context = prepare(U"sortAsc");
			// The parameter is a handle, so the script sorts m_work itself and not a copy; the
			// context takes its own reference and the host's stays valid.
			context->SetArgObject(0, m_work);
			context->Execute();
			context->Unprepare();
		}

		[[nodiscard]] bool sorted() const
		{
			const auto* first = static_cast<const vlk::int32*>(m_work->opIndex(0));
			// The size is compared first, so the walk over SortedCount elements happens only when
			// the array has that many.
			return (m_work->size() == SortedCount) && std::is_sorted(first, first + SortedCount);
		}

		// Copies the input from m_pristine, which no sort touches, so the result does not depend
		// on which benchmarks ran before.
		[[nodiscard]] std::vector<vlk::int32> data() const
		{
			const auto* first = static_cast<const vlk::int32*>(m_pristine->opIndex(0));
			return { first, first + SortedCount };
		}

		static Host& Get()
		{
			static Host host;
			return host;
		}

	private:
		asIScriptContext* prepare(const char32_t* name) { return bench::PrepareScript(m_host, m_id, name); }

		vlk::CScript m_host;

		vlk::ScriptID m_id = 0;

		CScriptArray* m_pristine = nullptr;

		CScriptArray* m_work = nullptr;
	};

	void ScriptPushBack(benchmark::State& state)
	{
		const auto count = static_cast<int>(state.range(0));
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().pushBack(count));
		}
		state.SetItemsProcessed(state.iterations() * count);
	}

	void CppPushBack(benchmark::State& state)
	{
		const auto count = static_cast<int>(state.range(0));
		for (auto _ : state)
		{
			// A new vector without reserve on each iteration, so that growth is measured as in the
			// script, whose array is local to the function.
			std::vector<vlk::int32> values;
			for (int i = 0; i < count; ++i)
			{
				values.push_back(i);
			}
			benchmark::DoNotOptimize(values.data());
		}
		state.SetItemsProcessed(state.iterations() * count);
	}

	void ScriptSortAsc(benchmark::State& state)
	{
		Host& host = Host::Get();
		for (auto _ : state)
		{
			// Without the untimed refill, every iteration after the first would sort data that is
			// already in order.
			state.PauseTiming();
			host.refill();
			state.ResumeTiming();
			host.sortInScript();
		}
		// Checks the result of the last iteration only, outside the timed loop.
		if (!host.sorted())
		{
			state.SkipWithError("the script left the array unsorted");
		}
		state.SetItemsProcessed(state.iterations() * SortedCount);
	}

	void CppSort(benchmark::State& state)
	{
		const std::vector<vlk::int32> data = Host::Get().data();
		std::vector<vlk::int32> work;
		for (auto _ : state)
		{
			state.PauseTiming();
			work = data;
			state.ResumeTiming();
			std::sort(work.begin(), work.end());
			benchmark::DoNotOptimize(work.data());
		}
		state.SetItemsProcessed(state.iterations() * SortedCount);
	}
}

// Two sizes show how growth scales: ten times the elements should take about ten times as long if
// appending is linear, and about a hundred times if it is quadratic.
BENCHMARK(ScriptPushBack)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(CppPushBack)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptSortAsc)->Unit(benchmark::kMillisecond);
BENCHMARK(CppSort)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	// Google Benchmark adds the argument to the name, hence the /1000000 and /100000; these must
	// follow the Arg values above.
	return bench::Run(argc, argv,
		{ { "ScriptSortAsc", "CppSort" }, { "ScriptPushBack/1000000", "ScriptPushBack/100000" },
			{ "ScriptPushBack/1000000", "CppPushBack/1000000" } });
}
