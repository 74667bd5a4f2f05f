// The engine's draws (SFMT-19937, one table read per draw) against std::mt19937_64 with libstdc++'s distributions,
// and the primality test per call over random 64-bit values.
#include <random>
#include <vector>
#include "BenchRatio.hpp"
#include "engine/core/Prime.hpp"
#include "engine/core/Random.hpp"

namespace
{
	void Unit_Velkor(benchmark::State& state)
	{
		vlk::Reseed(1);
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(vlk::Random());
		}
	}

	void Unit_Std(benchmark::State& state)
	{
		std::mt19937_64 engine{ 1 };
		std::uniform_real_distribution<double> distribution{ 0.0, 1.0 };
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(distribution(engine));
		}
	}

	void Range_Velkor(benchmark::State& state)
	{
		vlk::Reseed(1);
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(vlk::Random(-3.5, 12.25));
		}
	}

	void Range_Std(benchmark::State& state)
	{
		std::mt19937_64 engine{ 1 };
		std::uniform_real_distribution<double> distribution{ -3.5, 12.25 };
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(distribution(engine));
		}
	}

	void Int64_Velkor(benchmark::State& state)
	{
		vlk::Reseed(1);
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(vlk::Random(vlk::int64{ -1000 }, vlk::int64{ 1000000007 }));
		}
	}

	void Int64_Std(benchmark::State& state)
	{
		std::mt19937_64 engine{ 1 };
		std::uniform_int_distribution<vlk::int64> distribution{ -1000, 1000000007 };
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(distribution(engine));
		}
	}

	// The generators alone, with no mapping.
	void Words_SFMT(benchmark::State& state)
	{
		vlk::SFMT19937_64 engine{ 1 };
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(engine());
		}
	}

	void Words_MT(benchmark::State& state)
	{
		std::mt19937_64 engine{ 1 };
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(engine());
		}
	}

	void IsPrime_Random64(benchmark::State& state)
	{
		std::mt19937_64 engine{ 2024 };
		std::vector<vlk::uint64> values(4096);
		for (vlk::uint64& value : values)
		{
			value = engine() | 1; // odd values, so that the cheap divisibility checks do not decide most of them
		}
		size_t i = 0;
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(vlk::Math::IsPrime(values[i++ & 4095]));
		}
	}

	void IsPrime_Prime64(benchmark::State& state)
	{
		// The worst case: a prime runs every round.
		for (auto _ : state)
		{
			vlk::uint64 n = 18446744073709551557u;
			benchmark::DoNotOptimize(n);
			benchmark::DoNotOptimize(vlk::Math::IsPrime(n));
		}
	}
}

BENCHMARK(Unit_Velkor);
BENCHMARK(Unit_Std);
BENCHMARK(Range_Velkor);
BENCHMARK(Range_Std);
BENCHMARK(Int64_Velkor);
BENCHMARK(Int64_Std);
BENCHMARK(Words_SFMT);
BENCHMARK(Words_MT);
BENCHMARK(IsPrime_Random64);
BENCHMARK(IsPrime_Prime64);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv,
		{ { "Unit_Velkor", "Unit_Std" }, { "Range_Velkor", "Range_Std" }, { "Int64_Velkor", "Int64_Std" },
			{ "Words_SFMT", "Words_MT" } });
}
