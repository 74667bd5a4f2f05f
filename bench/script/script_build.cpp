// What the builder's checks before a build cost: a script of 1.56 MB of generated functions (locals, constants,
// bitwise and shift operators, character literals, handles, calls and a class), built through the engine's builder,
// beside the checks alone (the token list, the self-initialization check, the constant-operand check, the brackets
// around list elements) on the same code; the code is one the checks of every version so far accept. Ratios in one
// run:
//   script_build [--benchmark_repetitions=5]
// Aim: the checks at most about a tenth of the build. Instructions, without the machine's load (bench/README):
//   valgrind --tool=callgrind --toggle-collect='vlk::detail::SignificantScriptTokens*' \
//     --toggle-collect='vlk::detail::FindSelfInitialization*' --toggle-collect='vlk::detail::FindConstantOperands*' \
//     --toggle-collect='vlk::detail::BracketListAssignments*' \
//     script_build --benchmark_filter=Build --benchmark_min_time=0
// against the same run with --toggle-collect='vlk::Script::CreateFromCode*'. Last measured: the checks 587 M
// instructions of a 7,690 M build (7.6 %: tokens 284 M, constant operands 202 M, self-initialization 60 M, list
// brackets 40 M); the checks that judged lone literals only took 725 M of 7,829 M (9.3 %).
#include <angelscript.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include "BenchRatio.hpp"
#include "engine/core/engine/CLogger.hpp"
#include "engine/core/engine/EngineStartup.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/script/Script.hpp"
#include "engine/script/detail/ScriptConstantOperands.hpp"
#include "engine/script/detail/ScriptListAssignments.hpp"
#include "engine/script/detail/ScriptSelfInitialization.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	constexpr int Functions = 4200;

	[[nodiscard]] std::string Code()
	{
		std::string code = "const int Shift = 3;\nconst bool On = true;\nenum Side { Left, Right }\n"
						   "class Node { int v; Node@ next; Node(int v) { this.v = v; } int opAnd(bool b) { return b ? v : 0; } }\n";
		for (int i = 0; i < Functions; ++i)
		{
			const std::string n = std::to_string(i);
			code += "int f" + n + "(int a, Node@ const node) {\n"
					"\tconst int k = " + n + ";\n"
					"\tint b = (a << Shift) | ('A' + k % 26);\n"
					"\tint c = (b ^ 0x20) & 0xFF, d = c >> 1;\n"
					"\tArray<int> list = { a, b, c, d };\n"
					"\tfor (uint i = 0; i < list.size(); ++i) { d += list[i] * (On ? 2 : 1) - (k & 7); }\n"
					"\tif ((node !is null) && (node.v & 1) > 0) { d += node.v; }\n"
					"\treturn (Side::Left == Side(d & 1)) ? d : -d; // k, d\n"
					"}\n";
		}
		return code;
	}

	/// Start-up lines and the build's warnings go nowhere.
	struct SilentLogger : vlk::CLogger
	{
		void write(vlk::LogSeverity, vlk::StringView) override {}
	};

	vlk::IVelkorComponent* CreateSilentLogger() { return static_cast<vlk::IVelkorLogger*>(new SilentLogger); }

	const std::string* g_code = nullptr;

	const vlk::String* g_text = nullptr;

	void Build(benchmark::State& state)
	{
		for (auto _ : state)
		{
			const vlk::Script script = vlk::Script::CreateFromCode(*g_text);
			if (!script.isCompiled())
			{
				state.SkipWithError("the benchmark script does not compile");
				return;
			}
		}
		state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_code->size()));
	}

	void Checks(benchmark::State& state)
	{
		AngelScript::asIScriptEngine* engine = vlk::Script::GetEngine();
		for (auto _ : state)
		{
			const std::vector<vlk::detail::ScriptToken> tokens = vlk::detail::SignificantScriptTokens(engine, *g_code);
			const bool self = vlk::detail::FindSelfInitialization(tokens).has_value();
			const bool constants = vlk::detail::FindConstantOperands(tokens, engine).has_value();
			if (self || constants)
			{
				state.SkipWithError("the checks refuse the benchmark script");
				return;
			}
			const std::string bracketed = vlk::detail::BracketListAssignments(*g_code, tokens);
			benchmark::DoNotOptimize(bracketed.data());
			benchmark::DoNotOptimize(tokens.data());
		}
		state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_code->size()));
	}
}

BENCHMARK(Build)->Unit(benchmark::kMillisecond);
BENCHMARK(Checks)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	vlk::VelkorEngine::FactoryTable table = vlk::detail::MakeFactoryTable(1);
	table[vlk::IVelkorLogger::EngineSlot] = &CreateSilentLogger;
	const auto engine = std::make_unique<vlk::VelkorEngine>(table);
	vlk::detail::InitializeEngine();
	const std::string code = Code();
	const vlk::String text = vlk::TextCodec::DecodeUTF8(code);
	std::fprintf(stderr, "script of %zu bytes\n", code.size());
	g_code = &code;
	g_text = &text;
	const int status = bench::Run(argc, argv, { { "Checks", "Build" } });
	g_code = nullptr;
	g_text = nullptr;
	return status;
}
