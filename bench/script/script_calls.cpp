// A bound engine function called from a script loop against the same calls from C++, the generic calling
// convention against the native one, an empty script loop for the record, and Stopwatch::elapsed from a script
// against the plain bound call and against C++. Ratios in one run:
//   script_calls [--benchmark_repetitions=5]
#include <angelscript.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include "BenchRatio.hpp"
#include "ScriptBench.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Stopwatch.hpp"
#include "engine/core/Random.hpp"
#include "engine/script/CScript.hpp"
#include "engine/script/ScriptModule.hpp"
#include "engine/script/detail/GenericCall.hpp"

namespace
{
	using namespace AngelScript;

	// Loop turns in one run of a script function or C++ loop. Each benchmark iteration counts as
	// this many items, so the reported rate is per call: 3 iterations are 3,000,000 items.
	constexpr int Calls = 1'000'000;

	// Three paths end in this one function: the native registration, the generic wrapper and the
	// pointer in CppPointerCall. Their times therefore differ by the way of calling, not by the
	// work done.
	double DampAll(const double a, const double b, const double lambda, const double deltaTime)
	{
		return vlk::Math::Damp(a, b, lambda, deltaTime);
	}

	// Owns the script host and the one script that holds every measured loop. A benchmark picks a
	// loop by its function name through run, which prepares the context, executes it and reads the
	// result; that cost is paid once per million loop turns.
	class Host
	{
	public:
		Host()
		{
			asIScriptEngine* engine = m_host.getEngine();
			// Both registrations must come before BuildScript, because the script calls Damp and
			// DampGeneric by name and does not compile while they are unknown to the engine.
			engine->RegisterGlobalFunction("double Damp(double, double, double, double)", asFUNCTION(DampAll),
				asCALL_CDECL);
			// With the generic convention the wrapper fetches each argument from the call object
			// and stores the result there, where the native convention passes them as a C++ call
			// would.
			engine->RegisterGlobalFunction("double DampGeneric(double, double, double, double)", WRAP_FN(DampAll),
				asCALL_GENERIC);
			// Each function takes the loop count as its only argument. The names are looked up by
			// run, and the return types matter there too: empty returns an int, the others a
			// double.
			m_id = bench::BuildScript(m_host,
				U"double bound(int n) { double s = 0; for (int i = 0; i < n; ++i) s = Damp(s, 1.0, 2.0, 0.01); return s; }\n"
				U"double generic(int n) { double s = 0; for (int i = 0; i < n; ++i) s = DampGeneric(s, 1.0, 2.0, 0.01); return s; }\n"
				U"int empty(int n) { int i = 0; for (; i < n; ++i) {} return i; }\n"
				U"double elapsed(int n) { Stopwatch sw(true); Duration d; for (int i = 0; i < n; ++i) d = sw.elapsed(); return d.count(); }\n"
				U"double sines(int n) { double s = 0; for (int i = 0; i < n; ++i) s = Math::Sin(s + 1.0); return s; }\n"
				U"double digits(int n) { double s = 0; for (int i = 0; i < n; ++i) s += Random(0, 9); return s; }\n");
		}

		~Host() { m_host.shutdown(); }

		// The return type has to match the script's declaration, since RunScript reads a double
		// and a 32-bit integer through different context calls. Another script function returning
		// an int needs its own case here.
		double run(const char* name)
		{
			const vlk::String function = decode(name);
			return (std::string_view{ name } == "empty")
				? bench::RunScript<int>(m_host, m_id, std::u32string_view{ function.data(), function.size() }, Calls)
				: bench::RunScript<double>(m_host, m_id, std::u32string_view{ function.data(), function.size() }, Calls);
		}

		// Built on first use and then shared, so the script is compiled once for all the
		// benchmarks in the process.
		static Host& Get()
		{
			static Host host;
			return host;
		}

	private:
		// Widens byte by byte, which is a correct conversion for ASCII only; the function names
		// passed to run are all ASCII.
		static vlk::String decode(const char* name)
		{
			vlk::String text;
			for (const char* c = name; *c; ++c)
			{
				text.push_back(static_cast<char32_t>(*c));
			}
			return text;
		}

		vlk::CScript m_host;

		vlk::ScriptID m_id = 0;
	};

	void ScriptBoundCall(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run("bound"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptGenericCall(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run("generic"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	// The bare cost of the loop, which the other script loops here carry on top of their calls.
	void ScriptEmptyLoop(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run("empty"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptStopwatchElapsed(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run("elapsed"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	// Kept out of line so that the C++ side pays for a real call too.
	[[gnu::noinline]] vlk::Duration ElapsedOf(const vlk::Stopwatch& stopwatch) { return stopwatch.elapsed(); }

	/// Stopwatch::elapsed from C++ through a pointer the compiler cannot see through.
	void CppStopwatchElapsed(benchmark::State& state)
	{
		// The volatile pointer is read again on each turn, so the compiler can neither assume its
		// target nor inline it.
		vlk::Duration (*volatile function)(const vlk::Stopwatch&) = &ElapsedOf;
		const vlk::Stopwatch stopwatch{ true };
		for (auto _ : state)
		{
			vlk::Duration d;
			for (int i = 0; i < Calls; ++i)
			{
				d = function(stopwatch);
			}
			benchmark::DoNotOptimize(d);
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	/// The same calls from C++ through a pointer the compiler cannot see through.
	void CppPointerCall(benchmark::State& state)
	{
		double (*volatile function)(double, double, double, double) = &DampAll;
		for (auto _ : state)
		{
			double s = 0;
			for (int i = 0; i < Calls; ++i)
			{
				s = function(s, 1.0, 2.0, 0.01);
			}
			benchmark::DoNotOptimize(s);
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptMathSin(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run("sines"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void CppSin(benchmark::State& state)
	{
		for (auto _ : state)
		{
			double s = 0;
			for (int i = 0; i < Calls; ++i)
			{
				// The same recurrence as the script's sines: each argument needs the previous
				// result, so the calls can neither overlap nor be dropped one by one.
				s = std::sin(s + 1.0);
			}
			benchmark::DoNotOptimize(s);
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptRandomDigits(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run("digits"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void CppRandomDigits(benchmark::State& state)
	{
		for (auto _ : state)
		{
			double s = 0;
			for (int i = 0; i < Calls; ++i)
			{
				// Summing uses every draw, and the bounds are the ones the script's digits passes.
				s += vlk::Random(0, 9);
			}
			benchmark::DoNotOptimize(s);
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}
}

BENCHMARK(ScriptBoundCall)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptGenericCall)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptEmptyLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(CppPointerCall)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptStopwatchElapsed)->Unit(benchmark::kMillisecond);
BENCHMARK(CppStopwatchElapsed)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptMathSin)->Unit(benchmark::kMillisecond);
BENCHMARK(CppSin)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptRandomDigits)->Unit(benchmark::kMillisecond);
BENCHMARK(CppRandomDigits)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	// The strings must equal the names registered above, so renaming a benchmark function means
	// changing its pairs here. Pairing the generic call with the bound one isolates the calling
	// convention; pairing elapsed and Sin with the bound call sets them against a plain bound
	// function.
	return bench::Run(argc, argv,
		{ { "ScriptBoundCall", "CppPointerCall" }, { "ScriptGenericCall", "ScriptBoundCall" },
			{ "ScriptEmptyLoop", "CppPointerCall" }, { "ScriptStopwatchElapsed", "ScriptBoundCall" },
			{ "ScriptStopwatchElapsed", "CppStopwatchElapsed" },
			{ "ScriptMathSin", "ScriptBoundCall" }, { "ScriptMathSin", "CppSin" },
			{ "ScriptRandomDigits", "CppRandomDigits" } });
}
