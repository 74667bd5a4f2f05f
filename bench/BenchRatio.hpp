#pragma once
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include <benchmark/benchmark.h>

namespace bench
{
	/// The console report, followed by the time ratio of each (ours, reference) pair of benchmarks. Timings on a busy
	/// machine vary; --benchmark_repetitions=5 makes the ratio use the medians.
	class RatioReporter : public benchmark::ConsoleReporter
	{
	public:
		explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
			: m_pairs{ std::move(pairs) }
		{}

		void ReportRuns(const std::vector<Run>& runs) override
		{
			for (const Run& run : runs)
			{
				// With repetitions the median stands for the benchmark.
				if (run.run_type == Run::RT_Iteration)
				{
					m_times.try_emplace(run.run_name.str(), run.GetAdjustedRealTime());
				}
				else if (run.aggregate_name == "median")
				{
					m_times[run.run_name.str()] = run.GetAdjustedRealTime();
				}
			}
			ConsoleReporter::ReportRuns(runs);
		}

		void Finalize() override
		{
			ConsoleReporter::Finalize();
			for (const auto& [ours, reference] : m_pairs)
			{
				const auto a = m_times.find(ours);
				const auto b = m_times.find(reference);
				if ((a != m_times.end()) && (b != m_times.end()) && (b->second > 0))
				{
					std::printf("ratio %-28s / %-28s = %.2f (time; below 1 is faster)\n", ours.c_str(),
						reference.c_str(), a->second / b->second);
				}
			}
		}

	private:
		std::vector<std::pair<std::string, std::string>> m_pairs;
		std::map<std::string, double> m_times;
	};

	inline int Run(int argc, char** argv, std::vector<std::pair<std::string, std::string>> pairs)
	{
		benchmark::Initialize(&argc, argv);
		if (benchmark::ReportUnrecognizedArguments(argc, argv))
		{
			return 1;
		}
		RatioReporter reporter{ std::move(pairs) };
		benchmark::RunSpecifiedBenchmarks(&reporter);
		benchmark::Shutdown();
		return 0;
	}
}
