// Cost of System::Update on the headless engine with no add-ons: CPU time and heap allocations per steady-state
// frame, against a bare loop making the same 48 virtual calls on no-op objects, and the cost of the frame's two clock
// reads (the profiler's millisecond and the scene's nanosecond clock) for scale. The three run in alternating rounds
// on the same thread, so that a busy machine slows them alike; the aim is a frame of at most 5x the bare loop.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>
#include "engine/core/engine/CLogger.hpp"
#include "engine/core/engine/EngineStartup.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/Time.hpp"
#include "CountingAllocator.hpp"

// Outside an anonymous namespace and with two implementations, so that the compiler cannot see every type and
// turn the calls into direct ones (with a single known type it drops them altogether).
namespace bare
{
	struct NoOp
	{
		virtual ~NoOp() = default;
		virtual void call() = 0;
	};

	struct NoOpA final : NoOp
	{
		void call() override { benchmark::ClobberMemory(); }
	};

	struct NoOpB final : NoOp
	{
		void call() override { benchmark::ClobberMemory(); }
	};
}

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

	constexpr int Rounds = 40;

	constexpr int PassesPerRound = 25'000;

	/// This thread's CPU time.
	[[nodiscard]] double CPUNanoseconds()
	{
		timespec now{};
		clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
		return (static_cast<double>(now.tv_sec) * 1e9) + static_cast<double>(now.tv_nsec);
	}

	[[nodiscard]] double Median(std::vector<double> values)
	{
		std::sort(values.begin(), values.end());
		return values.empty() ? 0.0 : values[values.size() / 2];
	}

	/// What the summary line prints.
	struct Figures
	{
		double frame = 0.0;
		double bare = 0.0;
		double clocks = 0.0;
		double ratio = 0.0;
		double minRatio = 0.0;
		double maxRatio = 0.0;
		double allocations = 0.0;
	};

	Figures g_figures;

	void BM_FrameAgainstBareLoop(benchmark::State& state)
	{
		vlk::VelkorEngine::FactoryTable table = vlk::detail::MakeFactoryTable(1);
		table[vlk::IVelkorLogger::EngineSlot] = &CreateSilentLogger;
		vlk::VelkorEngine engine{ table };
		vlk::detail::InitializeEngine();
		for (int i = 0; i < 1000; ++i)
		{
			(void)vlk::System::Update(); // warm-up
		}

		std::array<std::unique_ptr<bare::NoOp>, 48> objects;
		for (std::size_t i = 0; i < objects.size(); ++i)
		{
			objects[i] = (i % 2) ? std::unique_ptr<bare::NoOp>{ std::make_unique<bare::NoOpA>() }
								 : std::unique_ptr<bare::NoOp>{ std::make_unique<bare::NoOpB>() };
		}

		std::vector<double> frames;
		std::vector<double> bares;
		std::vector<double> clocks;
		std::vector<double> ratios;
		vlk::uint64 allocations = 0;
		for (auto _ : state)
		{
			const vlk::uint64 allocationsBefore = bench::Allocations();
			const double start = CPUNanoseconds();
			for (int i = 0; i < PassesPerRound; ++i)
			{
				benchmark::DoNotOptimize(vlk::System::Update());
			}
			const double middle = CPUNanoseconds();
			allocations += (bench::Allocations() - allocationsBefore);
			for (int i = 0; i < PassesPerRound; ++i)
			{
				for (auto& object : objects)
				{
					object->call();
				}
			}
			const double end = CPUNanoseconds();
			for (int i = 0; i < PassesPerRound; ++i)
			{
				benchmark::DoNotOptimize(vlk::Time::GetMillisec());
				benchmark::DoNotOptimize(vlk::Time::GetNanosec());
			}
			clocks.push_back((CPUNanoseconds() - end) / PassesPerRound);
			frames.push_back((middle - start) / PassesPerRound);
			bares.push_back((end - middle) / PassesPerRound);
			ratios.push_back(frames.back() / bares.back());
		}

		g_figures.frame = Median(frames);
		g_figures.bare = Median(bares);
		g_figures.clocks = Median(clocks);
		g_figures.ratio = Median(ratios);
		g_figures.minRatio = *std::min_element(ratios.begin(), ratios.end());
		g_figures.maxRatio = *std::max_element(ratios.begin(), ratios.end());
		g_figures.allocations =
			static_cast<double>(allocations) / (static_cast<double>(ratios.size()) * PassesPerRound);
		state.counters["frame ns"] = g_figures.frame;
		state.counters["bare ns"] = g_figures.bare;
		state.counters["clocks ns"] = g_figures.clocks;
		state.counters["ratio"] = g_figures.ratio;
		state.counters["allocs/frame"] = g_figures.allocations;
	}
	BENCHMARK(BM_FrameAgainstBareLoop)->Iterations(Rounds)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	std::printf(
		"headless frame %.1f ns CPU, bare loop of 48 virtual calls %.1f ns: ratio %.2f (aim 5; rounds %.2f-%.2f); "
		"the frame's two clock reads alone %.1f ns; %.3f allocations per frame\n",
		g_figures.frame, g_figures.bare, g_figures.ratio, g_figures.minRatio, g_figures.maxRatio, g_figures.clocks,
		g_figures.allocations);
	return 0;
}
