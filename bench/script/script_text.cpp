// Text from scripts against the same calls from C++ on the headless engine (the font component shapes and
// measures; the draws record nothing): 10^4 font(i).draw(x, y) calls, where the call operator formats the integer,
// and 10^4 font("Hello").draw(x, y). Ratios in one run:
//   script_text [--benchmark_repetitions=5]
// No aim yet: the first figures go into bench/README.md.
#include <angelscript.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <string_view>
#include "BenchRatio.hpp"
#include "ScriptBench.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/IVelkorFont.hpp"
#include "engine/script/CScript.hpp"
#include "engine/text/Format.hpp"

namespace
{
	// Passed to the script as n and used as the bound of the C++ loops, so both sides make the
	// same number of draws.
	constexpr int Calls = 10'000;

	// The script source in Host spells out the same path and size 20; change them together, or the
	// two sides measure different fonts.
	constexpr const char32_t* DejaVu = U"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

	// Keeps one engine alive for all four benchmarks, with one font for the C++ loops and another
	// as a global of the script.
	class Host
	{
	public:
		Host()
			: m_engine{ std::make_unique<vlk::VelkorEngine>(vlk::detail::MakeFactoryTable(1)) }
		{
			// The font component is initialised before the first Font is made, which is why the
			// font is assigned here and not in the initialiser list.
			VELKOR_ENGINE(Font)->init();
			font = vlk::Font{ 20, DejaVu };
			// The font is a script global, so the loops do not load it again. Summing the widths
			// gives each draw a used result, as in the C++ loops.
			m_id = bench::BuildScript(host(),
				U"Font font(20, \"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\");\n"
				U"double numbers(int n) { double s = 0; for (int i = 0; i < n; ++i) s += font(i).draw(10, 20).w;\n"
				U"  return s; }\n"
				U"double words(int n) { double s = 0; for (int i = 0; i < n; ++i) s += font(\"Hello\").draw(10, "
				U"20).w;\n"
				U"  return s; }\n");
		}

		// The destructor body runs before the members are destroyed, so the script engine shuts
		// down while m_engine still exists.
		~Host() { host().shutdown(); }

		double run(const std::u32string_view name) { return bench::RunScript<double>(host(), m_id, name, Calls); }

		static Host& Get()
		{
			static Host host;
			return host;
		}

	private:
		// The component belongs to the running engine, so this may be called only while m_engine
		// is alive.
		[[nodiscard]] static vlk::CScript& host() { return static_cast<vlk::CScript&>(*VELKOR_ENGINE(Script)); }

		std::unique_ptr<vlk::VelkorEngine> m_engine;

	public:
		/// After the engine, so that it goes first.
		vlk::Font font;

	private:
		vlk::ScriptID m_id = 0;
	};

	void ScriptNumberDraw(benchmark::State& state)
	{
		for (auto _ : state)
		{
			// One iteration is one script call that loops 10^4 times, which spreads the cost of
			// entering the script over all the draws.
			benchmark::DoNotOptimize(Host::Get().run(U"numbers"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void CppNumberDraw(benchmark::State& state)
	{
		// Fetched before the timed loop, so building the host is not measured.
		const vlk::Font& font = Host::Get().font;
		for (auto _ : state)
		{
			double s = 0;
			for (int i = 0; i < Calls; ++i)
			{
				// Formats the integer explicitly, matching what the script's call operator does
				// for font(i).
				s += font(vlk::Format(i)).draw(10, 20).w;
			}
			benchmark::DoNotOptimize(s);
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptWordDraw(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"words"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void CppWordDraw(benchmark::State& state)
	{
		const vlk::Font& font = Host::Get().font;
		for (auto _ : state)
		{
			double s = 0;
			for (int i = 0; i < Calls; ++i)
			{
				// The string is built anew for each draw, so its construction is part of the C++
				// time.
				s += font(vlk::String{ U"Hello" }).draw(10, 20).w;
			}
			benchmark::DoNotOptimize(s);
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}
}

BENCHMARK(ScriptNumberDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(CppNumberDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptWordDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(CppWordDraw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv, { { "ScriptNumberDraw", "CppNumberDraw" }, { "ScriptWordDraw", "CppWordDraw" } });
}
