// The FFT component's analysis from samples at N = 1024 and N = 16384 against the bare KissFFT real transform and
// the magnitude loop over the same input (aim: at least 0.9x its speed).
//   taskset -c 12,13 ./audio_fft --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
//     --benchmark_enable_random_interleaving=true (the pairs' repetitions mixed, so that a change of load falls on both)
#include <cmath>
#include <random>
#include <vector>
#include <kissfft/kiss_fftr.h>
#include "BenchRatio.hpp"
#include "engine/audio/CFFT.hpp"
#include "engine/audio/FFTResult.hpp"

namespace
{
	using namespace vlk;

	[[nodiscard]] const std::vector<float>& Input()
	{
		static const std::vector<float> samples = [] {
			std::mt19937 random{ 1 };
			std::uniform_real_distribution<float> value{ -1.0f, 1.0f };
			std::vector<float> s(CFFT::MaxSize);
			for (float& v : s)
			{
				v = value(random);
			}
			return s;
		}();
		return samples;
	}

	void Ours(benchmark::State& state)
	{
		const auto sizeIndex = std::size_t(state.range(0));
		const std::size_t n = (std::size_t{ 256 } << sizeIndex);
		CFFT fft;
		fft.init();
		FFTResult result;
		for (auto _ : state)
		{
			fft.analyze(result, Input().data(), n, 44100, sizeIndex);
			benchmark::DoNotOptimize(result.magnitudes.data());
		}
	}

	void BareKissFFT(benchmark::State& state)
	{
		const std::size_t n = (std::size_t{ 256 } << state.range(0));
		kiss_fftr_cfg setup = kiss_fftr_alloc(int(n), 0, nullptr, nullptr);
		std::vector<float> input(n);
		std::vector<kiss_fft_cpx> output((n / 2) + 1);
		std::vector<float> magnitudes(n / 2);
		for (auto _ : state)
		{
			std::copy(Input().begin(), Input().begin() + std::ptrdiff_t(n), input.begin());
			kiss_fftr(setup, input.data(), output.data());
			const float scale = 1.0f / float(n / 2);
			magnitudes[0] = std::hypot(output[0].r, output[n / 2].r) * scale;
			for (std::size_t i = 1; i < n / 2; ++i)
			{
				magnitudes[i] = std::sqrt((output[i].r * output[i].r) + (output[i].i * output[i].i)) * scale;
			}
			benchmark::DoNotOptimize(magnitudes.data());
		}
		kiss_fftr_free(setup);
	}
}

// Size index 2 is N = 1024, 6 is N = 16384.
BENCHMARK(Ours)->Arg(2)->Arg(6);
BENCHMARK(BareKissFFT)->Arg(2)->Arg(6);

int main(int argc, char** argv)
{
	// Time ratios: at most 1.11 is at least 0.9x the reference's speed.
	return bench::Run(argc, argv, { { "Ours/2", "BareKissFFT/2" }, { "Ours/6", "BareKissFFT/6" } });
}
