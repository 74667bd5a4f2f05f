// Graphics from scripts against the same calls from C++ on the headless engine (the draws are recorded by nobody;
// the font component shapes and measures): 10^4 texture.draw(x, y) calls, 10^4 font(i).draw(x, y) calls (the call
// operator formats the integer), 10^4 font("Hello").draw(x, y) and 10^4 Transformer2D scopes (the push when it is
// made, the pop when it ends). Ratios in one run:
//   script_graphics [--benchmark_repetitions=5]
// Aims: texture.draw within 3x of the C++ call, a Transformer2D scope within 2.5x; the text rows are reported.
#include <benchmark/benchmark.h>
#include <memory>
#include <string_view>
#include "BenchRatio.hpp"
#include "ScriptBench.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/IVelkorFont.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/2d/Transformer2D.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/script/CScript.hpp"
#include "engine/text/Format.hpp"

namespace
{
	constexpr int Calls = 10'000;

	class Host
	{
	public:
		Host()
			: m_engine{ std::make_unique<vlk::VelkorEngine>(vlk::detail::MakeFactoryTable(1)) }
		{
			VELKOR_ENGINE(Font)->init();
			font = vlk::Font{ 20, U"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" };
			texture = vlk::Texture{ vlk::Image{ 64, 64, vlk::Palette::Red } };
			m_id = bench::BuildScript(host(),
				U"Font font(20, \"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\");\n"
				U"Texture texture(Image(64, 64, Palette::Red));\n"
				U"double textures(int n) { double s = 0; for (int i = 0; i < n; ++i) s += texture.draw(i, 20).w;\n"
				U"  return s; }\n"
				U"double numbers(int n) { double s = 0; for (int i = 0; i < n; ++i) s += font(i).draw(10, 20).w;\n"
				U"  return s; }\n"
				U"double words(int n) { double s = 0; for (int i = 0; i < n; ++i) s += font(\"Hello\").draw(10, "
				U"20).w;\n"
				U"  return s; }\n"
				U"double scopes(int n) { const Mat3x2 m = Mat3x2::Translate(1, 2); double k = 0;\n"
				U"  for (int i = 0; i < n; ++i) { Transformer2D t(m); k += 1; } return k; }\n");
		}

		~Host() { host().shutdown(); }

		double run(const std::u32string_view name) { return bench::RunScript<double>(host(), m_id, name, Calls); }

		static Host& Get()
		{
			static Host host;
			return host;
		}

	private:
		[[nodiscard]] static vlk::CScript& host() { return static_cast<vlk::CScript&>(*VELKOR_ENGINE(Script)); }

		std::unique_ptr<vlk::VelkorEngine> m_engine;

	public:
		/// After the engine, so that they go first.
		vlk::Font font;

		vlk::Texture texture;

	private:
		vlk::ScriptID m_id = 0;
	};

	/// One script function of the host, 10^4 calls a run.
	template <const char32_t* Name>
	void Script(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(Name));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	/// The same loop in C++, with `step(i)` as its body.
	template <class Step>
	void Cpp(benchmark::State& state, Step step)
	{
		(void)Host::Get();
		for (auto _ : state)
		{
			double s = 0;
			for (int i = 0; i < Calls; ++i)
			{
				s += step(i);
			}
			benchmark::DoNotOptimize(s);
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	constexpr char32_t Textures[] = U"textures";
	constexpr char32_t Numbers[] = U"numbers";
	constexpr char32_t Words[] = U"words";
	constexpr char32_t Scopes[] = U"scopes";

	void ScriptTextureDraw(benchmark::State& state) { Script<Textures>(state); }

	void CppTextureDraw(benchmark::State& state)
	{
		Cpp(state, [](const int i) { return Host::Get().texture.draw(i, 20).w; });
	}

	void ScriptNumberDraw(benchmark::State& state) { Script<Numbers>(state); }

	void CppNumberDraw(benchmark::State& state)
	{
		Cpp(state, [](const int i) { return Host::Get().font(vlk::Format(i)).draw(10, 20).w; });
	}

	void ScriptWordDraw(benchmark::State& state) { Script<Words>(state); }

	void CppWordDraw(benchmark::State& state)
	{
		Cpp(state, [](int) { return Host::Get().font(vlk::String{ U"Hello" }).draw(10, 20).w; });
	}

	void ScriptTransformerScope(benchmark::State& state) { Script<Scopes>(state); }

	void CppTransformerScope(benchmark::State& state)
	{
		const vlk::Mat3x2 m = vlk::Mat3x2::Translate(1, 2);
		Cpp(state,
			[&m](int)
			{
				const vlk::Transformer2D t{ m };
				benchmark::DoNotOptimize(&t);
				return 1.0;
			});
	}
}

BENCHMARK(ScriptTextureDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(CppTextureDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScriptNumberDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(CppNumberDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptWordDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(CppWordDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptTransformerScope)->Unit(benchmark::kMicrosecond);
BENCHMARK(CppTransformerScope)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv,
		{ { "ScriptTextureDraw", "CppTextureDraw" }, { "ScriptNumberDraw", "CppNumberDraw" },
			{ "ScriptWordDraw", "CppWordDraw" }, { "ScriptTransformerScope", "CppTransformerScope" } });
}
