// A typical log pattern (a number, a String, a double) through the engine's UTF-32 Fmt against narrow fmt::format.
#include <string>
#include <fmt/format.h>
#include "BenchRatio.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/String.hpp"

namespace
{
	void Fmt_Velkor(benchmark::State& state)
	{
		const vlk::String path{ U"engine/texture/box-shadow/256.png" };
		int frame = 0;
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(vlk::Fmt(U"{}: \U0001F4E4 Loaded `{}` in {} ms", ++frame, path, 3.25));
		}
	}

	void Fmt_narrow(benchmark::State& state)
	{
		const std::string path{ "engine/texture/box-shadow/256.png" };
		int frame = 0;
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(fmt::format("{}: \xF0\x9F\x93\xA4 Loaded `{}` in {} ms", ++frame, path, 3.25));
		}
	}
}

BENCHMARK(Fmt_Velkor);
BENCHMARK(Fmt_narrow);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv, { { "Fmt_Velkor", "Fmt_narrow" } });
}
