// Shapes painted onto an image from a script loop against the same engine members called from C++: 10^4 discs of
// radius 10 (about 350 pixels each) overwritten at moving centres on a 256 x 256 image. Ratio in one run:
//   script_painting [--benchmark_repetitions=5]
// Aim: the script loop within 1.1x of the C++ one.
#include <angelscript.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string_view>
#include "BenchRatio.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/image/Image.hpp"
#include "ScriptBench.hpp"
#include "engine/script/CScript.hpp"

namespace
{
	using namespace AngelScript;

	constexpr int Calls = 10'000;

	class Host
	{
	public:
		Host()
		{
			m_id = bench::BuildScript(m_host,
				U"Image image(256, 256, Color(0, 0, 0, 255));\n"
				U"int discs(int n) { const Color c(255, 0, 0); for (int i = 0; i < n; ++i)\n"
				U"  { Circle(10 + (i % 236), 10 + ((i / 236) % 236), 10).overwrite(image, c); } return n; }\n");
		}

		~Host() { m_host.shutdown(); }

		int run(const std::u32string_view name) { return bench::RunScript<int>(m_host, m_id, name, Calls); }

		static Host& Get()
		{
			static Host host;
			return host;
		}

	private:
		vlk::CScript m_host;

		vlk::ScriptID m_id = 0;
	};

	void ScriptCircleOverwrite(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"discs"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void CppCircleOverwrite(benchmark::State& state)
	{
		vlk::Image image(256, 256, vlk::Color(0, 0, 0, 255));
		const vlk::Color c(255, 0, 0);
		for (auto _ : state)
		{
			for (int i = 0; i < Calls; ++i)
			{
				vlk::Circle(10 + (i % 236), 10 + ((i / 236) % 236), 10).overwrite(image, c);
			}
			benchmark::DoNotOptimize(image.dataAsUint8());
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}
}

BENCHMARK(ScriptCircleOverwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(CppCircleOverwrite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv, { { "ScriptCircleOverwrite", "CppCircleOverwrite" } });
}
