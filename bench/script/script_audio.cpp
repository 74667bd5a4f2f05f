// Sound and input from scripts against the same in C++, in one engine. Ratios in one run:
//   script_audio [--benchmark_repetitions=5]
// Aims: a script filling a Wave of 441000 samples with push_back(WaveSample(...)) within 400x of the C++ loop (two
// bound calls per sample against a vector store); KeyA.pressed() within 1.5x of a trivial bound call.
#include <angelscript.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string_view>
#include "BenchRatio.hpp"
#include "ScriptBench.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/script/CScript.hpp"
#include "engine/script/ScriptModule.hpp"

namespace
{
	using namespace AngelScript;

	constexpr int Samples = 44100 * 10;

	constexpr int Presses = 100'000;

	double Same(const double x)
	{
		return x;
	}

	/// The headless engine, so that KeyA.pressed() asks the keyboard component as in a program.
	class Host
	{
	public:
		Host()
			: m_engine{ std::make_unique<vlk::VelkorEngine>(vlk::detail::MakeFactoryTable(1)) }
		{
			host().getEngine()->RegisterGlobalFunction("double Same(double)", asFUNCTION(Same), asCALL_CDECL);
			m_id = bench::BuildScript(host(),
				U"double wave_fill(int n) { Wave w; for (int i = 0; i < n; ++i) "
				U"w.push_back(WaveSample(0.25f, -0.25f)); return w.size(); }\n"
				U"double key_pressed(int n) { int k = 0; for (int i = 0; i < n; ++i) if (KeyA.pressed()) ++k; "
				U"return k; }\n"
				U"double trivial(int n) { double s = 0.5; for (int i = 0; i < n; ++i) s = Same(s); return s; }\n");
		}

		~Host() { host().shutdown(); }

		double run(const std::u32string_view name, const int count)
		{
			return bench::RunScript<double>(host(), m_id, name, count);
		}

		static Host& Get()
		{
			static Host host;
			return host;
		}

	private:
		[[nodiscard]] static vlk::CScript& host() { return static_cast<vlk::CScript&>(*VELKOR_ENGINE(Script)); }

		std::unique_ptr<vlk::VelkorEngine> m_engine;

		vlk::ScriptID m_id = 0;
	};

	void ScriptWaveFill(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"wave_fill", Samples));
		}
		state.SetItemsProcessed(state.iterations() * Samples);
	}

	void CppWaveFill(benchmark::State& state)
	{
		(void)Host::Get();
		for (auto _ : state)
		{
			vlk::Wave w;
			for (int i = 0; i < Samples; ++i)
			{
				w.push_back(vlk::WaveSample{ 0.25f, -0.25f });
			}
			benchmark::DoNotOptimize(w.data());
		}
		state.SetItemsProcessed(state.iterations() * Samples);
	}

	void ScriptKeyPressed(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"key_pressed", Presses));
		}
		state.SetItemsProcessed(state.iterations() * Presses);
	}

	void ScriptTrivialCall(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"trivial", Presses));
		}
		state.SetItemsProcessed(state.iterations() * Presses);
	}

	/// The same queries in C++; the pointer keeps the compiler from folding them.
	void CppKeyPressed(benchmark::State& state)
	{
		(void)Host::Get();
		bool (vlk::Input::*volatile pressed)() const = &vlk::Input::pressed;
		for (auto _ : state)
		{
			int k = 0;
			for (int i = 0; i < Presses; ++i)
			{
				k += (vlk::KeyA.*pressed)() ? 1 : 0;
			}
			benchmark::DoNotOptimize(k);
		}
		state.SetItemsProcessed(state.iterations() * Presses);
	}
}

BENCHMARK(ScriptWaveFill)->Unit(benchmark::kMillisecond);
BENCHMARK(CppWaveFill)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptKeyPressed)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScriptTrivialCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(CppKeyPressed)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv,
		{ { "ScriptWaveFill", "CppWaveFill" }, { "ScriptKeyPressed", "ScriptTrivialCall" },
			{ "ScriptKeyPressed", "CppKeyPressed" } });
}
