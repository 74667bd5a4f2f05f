// Text files from scripts against C++: a script writing 10^5 lines `w << i << ", " << i * 0.5;` against the same
// lines through TextWriter's stream (FormatBuffer underneath), and a script reading them back with readLine (the
// optional result, and the out argument) against TextReader::readLine. Ratios in one run:
//   script_files [--benchmark_repetitions=5]
#include <angelscript.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "BenchRatio.hpp"
#include "ScriptBench.hpp"
#include "engine/fs/TextReader.hpp"
#include "engine/fs/TextWriter.hpp"
#include "engine/script/CScript.hpp"
#include "engine/script/ScriptModule.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	using namespace AngelScript;

	// Both writers produce this many lines and each reader checks its count against it, so the two
	// sides of a ratio do the same work.
	constexpr int LineCount = 100'000;

	// Owns the script engine, the built script and a temporary folder. Script and C++ write to
	// separate files in that folder, so neither side reads the other's output.
	class Host
	{
	public:
		Host()
		{
			// mkdtemp replaces the six X's in place, so it needs a writable string, and the folder
			// name is copied to m_folder only after the call.
			std::string folder = (std::filesystem::temp_directory_path() / "velkor-bench-XXXXXX").string();
			if (!::mkdtemp(folder.data()))
			{
				std::fprintf(stderr, "no temporary folder\n");
			}
			m_folder = folder;
			m_scriptPath = m_folder + "/script.txt";
			m_cppPath = vlk::TextCodec::DecodeUTF8(m_folder + "/cpp.txt");
			// The path goes into the source as a string literal, so each script function opens the
			// file by itself. One `w <<` statement makes one line: i = 3 writes 3, the separator
			// and 1.5. The two readers differ only in how they learn of the end, by an empty
			// optional or by a false result.
			const std::string code = "void writeLines(int n) { TextWriter w(\"" + m_scriptPath +
				"\"); for (int i = 0; i < n; ++i) { w << i << \", \" << i * 0.5; } }\n"
				"uint readLines() { TextReader r(\"" + m_scriptPath +
				"\"); uint n = 0; while (true) { Optional<String> line = r.readLine(); if (!line) { break; } ++n; } "
				"return n; }\n"
				"uint readLinesOut() { TextReader r(\"" + m_scriptPath +
				"\"); uint n = 0; String line; while (r.readLine(line)) { ++n; } return n; }\n";
			m_id = bench::BuildScript(m_host, vlk::TextCodec::DecodeUTF8(code));
		}

		~Host()
		{
			// The engine shuts down before the folder is removed, while the files its scripts used
			// still exist.
			m_host.shutdown();
			// With an error code remove_all reports a failed removal there instead of throwing,
			// which inside a destructor would end the program.
			std::error_code ignored;
			std::filesystem::remove_all(m_folder, ignored);
		}

		void writeInScript(const int count)
		{
			asIScriptContext* context = prepare(U"writeLines");
			// Arguments can be set only between preparing the context and executing it.
			context->SetArgDWord(0, static_cast<asDWORD>(count));
			context->Execute();
			context->Unprepare();
		}

		asUINT readInScript(const char32_t* function)
		{
			asIScriptContext* context = prepare(function);
			context->Execute();
			// The result has to be read before Unprepare, which discards it.
			const asUINT lines = context->GetReturnDWord();
			context->Unprepare();
			return lines;
		}

		[[nodiscard]] const vlk::String& cppPath() const noexcept { return m_cppPath; }

		static Host& Get()
		{
			static Host host;
			return host;
		}

	private:
		asIScriptContext* prepare(const char32_t* name) { return bench::PrepareScript(m_host, m_id, name); }

		vlk::CScript m_host;

		vlk::ScriptID m_id = 0;

		std::string m_folder;

		std::string m_scriptPath;

		vlk::String m_cppPath;
	};

	// The writer is local, so its lifetime ends on return, before CppReadLines opens the same
	// path.
	void WriteCpp(const vlk::String& path, const int count)
	{
		vlk::TextWriter w{ path };
		for (int i = 0; i < count; ++i)
		{
			w << i << U", " << i * 0.5;
		}
	}

	void ScriptWriteLines(benchmark::State& state)
	{
		for (auto _ : state)
		{
			Host::Get().writeInScript(LineCount);
		}
		// Counts lines, not iterations: 5 iterations report 500,000 items.
		state.SetItemsProcessed(state.iterations() * LineCount);
	}

	void CppWriteLines(benchmark::State& state)
	{
		for (auto _ : state)
		{
			WriteCpp(Host::Get().cppPath(), LineCount);
		}
		state.SetItemsProcessed(state.iterations() * LineCount);
	}

	void ScriptReadLines(benchmark::State& state)
	{
		// The file is written before the timed loop, so only reading is measured and this
		// benchmark also works when it is run alone.
		Host::Get().writeInScript(LineCount);
		for (auto _ : state)
		{
			if (Host::Get().readInScript(U"readLines") != LineCount)
			{
				// A wrong count marks the run as failed, so a reader that stops early cannot pass
				// for a fast one.
				state.SkipWithError("the script read a different number of lines");
			}
		}
		state.SetItemsProcessed(state.iterations() * LineCount);
	}

	/// The out-argument form, without the optional results.
	void ScriptReadLinesOut(benchmark::State& state)
	{
		Host::Get().writeInScript(LineCount);
		for (auto _ : state)
		{
			if (Host::Get().readInScript(U"readLinesOut") != LineCount)
			{
				state.SkipWithError("the script read a different number of lines");
			}
		}
		state.SetItemsProcessed(state.iterations() * LineCount);
	}

	void CppReadLines(benchmark::State& state)
	{
		WriteCpp(Host::Get().cppPath(), LineCount);
		for (auto _ : state)
		{
			vlk::TextReader reader{ Host::Get().cppPath() };
			int lines = 0;
			// The condition tests the optional, not the text in it, so an empty line would still
			// be counted.
			while (const auto line = reader.readLine())
			{
				// Keeps the compiler from dropping the otherwise unused line.
				benchmark::DoNotOptimize(line->data());
				++lines;
			}
			if (lines != LineCount)
			{
				state.SkipWithError("C++ read a different number of lines");
			}
		}
		state.SetItemsProcessed(state.iterations() * LineCount);
	}
}

BENCHMARK(ScriptWriteLines)->Unit(benchmark::kMillisecond);
BENCHMARK(CppWriteLines)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptReadLines)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptReadLinesOut)->Unit(benchmark::kMillisecond);
BENCHMARK(CppReadLines)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	// The names must match the functions registered above. Each script row is paired with its C++
	// counterpart, and CppReadLines serves both ways of reading.
	return bench::Run(argc, argv, { { "ScriptWriteLines", "CppWriteLines" }, { "ScriptReadLines", "CppReadLines" },
		{ "ScriptReadLinesOut", "CppReadLines" } });
}
