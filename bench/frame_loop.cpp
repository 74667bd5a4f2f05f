// Cost of System::Update on the headless engine with no add-ons: time per frame and heap allocations per
// steady-state frame, against a bare loop making the same 48 virtual calls on no-op objects.
#include <benchmark/benchmark.h>
#include <array>
#include <chrono>
#include <memory>
#include "engine/core/engine/CLogger.hpp"
#include "engine/core/engine/EngineStartup.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "CountingAllocator.hpp"

namespace
{
	/// Start-up lines go nowhere: only the frames are measured.
	struct SilentLogger : vlk::CLogger
	{
		void write(vlk::LogSeverity, vlk::StringView) override {}
	};

	vlk::IVelkorComponent* CreateSilentLogger()
	{
		return static_cast<vlk::IVelkorLogger*>(new SilentLogger);
	}

	struct NoOp
	{
		virtual ~NoOp() = default;
		virtual void call() {}
	};

	struct NoOpDerived final : NoOp
	{
		void call() override { benchmark::ClobberMemory(); }
	};

	/// Nanoseconds per pass of a bare loop making 48 virtual calls on no-op objects.
	double BareLoopNanoseconds(const int passes)
	{
		std::array<std::unique_ptr<NoOp>, 48> objects;
		for (auto& object : objects)
		{
			object = std::make_unique<NoOpDerived>();
		}
		const auto start = std::chrono::steady_clock::now();
		for (int i = 0; i < passes; ++i)
		{
			for (auto& object : objects)
			{
				object->call();
			}
		}
		const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
		return elapsed.count() / passes;
	}

	void BM_SystemUpdate(benchmark::State& state)
	{
		vlk::VelkorEngine::FactoryTable table = vlk::detail::MakeFactoryTable(1);
		table[vlk::IVelkorLogger::EngineSlot] = &CreateSilentLogger;
		vlk::VelkorEngine engine{ table };
		vlk::detail::InitializeEngine();
		for (int i = 0; i < 100; ++i)
		{
			(void)vlk::System::Update(); // warm-up
		}

		const vlk::uint64 allocationsBefore = bench::Allocations();
		vlk::uint64 frames = 0;
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(vlk::System::Update());
			++frames;
		}
		const vlk::uint64 allocations = bench::Allocations() - allocationsBefore;
		state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
		state.counters["ns/frame"] =
			benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
		state.counters["bare ns"] = BareLoopNanoseconds(1'000'000);
	}
	BENCHMARK(BM_SystemUpdate)->Iterations(1'000'000);

	void BM_Bare48VirtualCalls(benchmark::State& state)
	{
		std::array<std::unique_ptr<NoOp>, 48> objects;
		for (auto& object : objects)
		{
			object = std::make_unique<NoOpDerived>();
		}
		for (auto _ : state)
		{
			for (auto& object : objects)
			{
				object->call();
			}
		}
	}
	BENCHMARK(BM_Bare48VirtualCalls)->Iterations(1'000'000);
}

BENCHMARK_MAIN();
