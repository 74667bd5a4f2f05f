// Runs one script file of tests through the real engine: builds it with line cues, runs every "void test_*()" in
// a context of its own under a time limit, and prints one line per case and a summary; any failure makes the exit
// status 1. Cues in the file:
//   // expect: <text>            the build must fail with a message holding <text> (no case runs)
//   // expect-exception: <text>  the next test function must end in this script exception
//   // expect-timeout            the next test function must run into its time limit
//   // timeout-ms: <n>           the time limit of every case (10 s otherwise)
//   // build-within-ms: <n>      the build (failed or not) must take at most this long
// After every failed build, exception or time-out the runner builds and runs "void ok() {}" in the same engine
// and prints "host alive".
#include <angelscript.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/CommandLineArguments.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/script/IVelkorScript.hpp"
#include "engine/script/Script.hpp"
#include "engine/script/ScriptModule.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/TextCodec.hpp"

using namespace AngelScript;

namespace
{
	using namespace vlk;

	struct Cue
	{
		std::string function;
		std::string expectException;
		bool expectTimeout = false;
	};

	struct FileCues
	{
		std::string expectBuild;
		long timeoutMs = 10000;
		long buildWithinMs = -1;
		std::vector<Cue> functionCues;
	};

	Script g_script;

	[[nodiscard]] std::string Text(const double value)
	{
		char buffer[64];
		std::snprintf(buffer, sizeof(buffer), "%.17g", value);
		return buffer;
	}

	void Fail(const std::string& text) { detail::SetScriptException(text.c_str()); }

	void Assert(const bool condition)
	{
		if (!condition)
		{
			Fail("Assert failed");
		}
	}

	void AssertEqInt(const int64 a, const int64 b)
	{
		if (a != b)
		{
			Fail("AssertEq failed: " + std::to_string(a) + " != " + std::to_string(b));
		}
	}

	void AssertEqDouble(const double a, const double b)
	{
		if (!(a == b))
		{
			Fail("AssertEq failed: " + Text(a) + " != " + Text(b));
		}
	}

	void AssertBits(const double value, const uint64 bits)
	{
		uint64 actual = 0;
		std::memcpy(&actual, &value, sizeof(actual));
		if (actual != bits)
		{
			char buffer[96];
			std::snprintf(buffer, sizeof(buffer), "AssertBits failed: 0x%016llx != 0x%016llx",
				static_cast<unsigned long long>(actual), static_cast<unsigned long long>(bits));
			Fail(buffer);
		}
	}

	void AssertNear(const double a, const double b, const double tolerance)
	{
		if (!(std::fabs(a - b) <= tolerance))
		{
			Fail("AssertNear failed: " + Text(a) + " and " + Text(b) + " differ by more than " + Text(tolerance));
		}
	}

	void ThrowOutOfRange() { throw std::out_of_range{ "Test::ThrowOutOfRange() index out of range" }; }

	/// Calls the script's "void reenter(int)" with depth - 1 until the depth is used up.
	void Reenter(const int32 depth)
	{
		if (depth <= 0)
		{
			return;
		}
		const ScriptResult<void> result = g_script.call<void>(U"void reenter(int)", depth - 1);
		if (!result && !result.exception().isEmpty())
		{
			detail::SetScriptException(result.exception());
		}
	}

	void RegisterTestFunctions(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Test");
		engine->RegisterGlobalFunction("void Assert(bool)", asFUNCTION(Assert), asCALL_CDECL);
		engine->RegisterGlobalFunction("void AssertEq(int64, int64)", asFUNCTION(AssertEqInt), asCALL_CDECL);
		engine->RegisterGlobalFunction("void AssertEq(double, double)", asFUNCTION(AssertEqDouble), asCALL_CDECL);
		engine->RegisterGlobalFunction("void AssertBits(double, uint64)", asFUNCTION(AssertBits), asCALL_CDECL);
		engine->RegisterGlobalFunction("void AssertNear(double, double, double)", asFUNCTION(AssertNear),
			asCALL_CDECL);
		engine->RegisterGlobalFunction("void ThrowOutOfRange()", asFUNCTION(ThrowOutOfRange), asCALL_CDECL);
		engine->RegisterGlobalFunction("void Reenter(int)", asFUNCTION(Reenter), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}

	[[nodiscard]] std::string Trimmed(std::string text)
	{
		while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\t'))
		{
			text.pop_back();
		}
		std::size_t start = 0;
		while ((start < text.size()) && (text[start] == ' ' || text[start] == '\t'))
		{
			++start;
		}
		return text.substr(start);
	}

	[[nodiscard]] FileCues ReadCues(const std::string& path)
	{
		FileCues cues;
		std::ifstream file{ path, std::ios::binary };
		std::string line;
		Cue pending;
		bool hasPending = false;
		while (std::getline(file, line))
		{
			const std::string text = Trimmed(line);
			auto value = [&text](const char* key) -> const char* {
				const std::size_t length = std::strlen(key);
				return (text.compare(0, length, key) == 0) ? (text.c_str() + length) : nullptr;
			};
			if (const char* v = value("// expect-exception:"))
			{
				pending.expectException = Trimmed(v);
				hasPending = true;
			}
			else if (value("// expect-timeout"))
			{
				pending.expectTimeout = true;
				hasPending = true;
			}
			else if (const char* v = value("// expect:"))
			{
				cues.expectBuild = Trimmed(v);
			}
			else if (const char* v = value("// timeout-ms:"))
			{
				cues.timeoutMs = std::strtol(v, nullptr, 10);
			}
			else if (const char* v = value("// build-within-ms:"))
			{
				cues.buildWithinMs = std::strtol(v, nullptr, 10);
			}
			else if (hasPending && (text.compare(0, 10, "void test_") == 0))
			{
				pending.function = text.substr(5, text.find('(') - 5);
				cues.functionCues.push_back(pending);
				pending = Cue{};
				hasPending = false;
			}
		}
		return cues;
	}

	int g_passed = 0;

	int g_failed = 0;

	void Pass(const std::string& what)
	{
		std::printf("PASS %s\n", what.c_str());
		++g_passed;
	}

	void Failure(const std::string& what)
	{
		std::printf("FAIL %s\n", what.c_str());
		++g_failed;
	}

	/// After something went wrong on purpose: the same engine still builds and runs a script.
	void CheckHostAlive()
	{
		const Script ok = Script::CreateFromCode(U"void ok() {}");
		if (ok.isCompiled() && ok.run(U"ok"))
		{
			std::printf("host alive\n");
		}
		else
		{
			Failure("host dead: void ok() {} did not build and run");
		}
	}

	/// The error with the script's full path replaced by its file name.
	[[nodiscard]] std::string Shown(const String& error, const String& path, const std::string& name)
	{
		const std::string text = error.toUTF8();
		const std::string full = path.toUTF8();
		return (text.compare(0, full.size(), full) == 0) ? (name + text.substr(full.size())) : (name + ": " + text);
	}
}

void Main()
{
	const auto& args = detail::GetCommandLineArguments().args;
	if (args.size() < 2)
	{
		std::printf("usage: script_runner <file.as>\n");
		std::fflush(stdout);
		std::_Exit(2);
	}
	const String path = FileSystem::FullPath(args[1]);
	const std::string name = FileSystem::FileName(path).toUTF8();
	const FileCues cues = ReadCues(path.toUTF8());

	RegisterTestFunctions(Script::GetEngine());
	IVelkorScript* host = VELKOR_ENGINE(Script);
	(void)host->takeMessages();

	const auto buildStart = std::chrono::steady_clock::now();
	g_script = Script::CreateFromFile(path, Script::WithLineCues);
	const long buildMs = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
		std::chrono::steady_clock::now() - buildStart).count());
	if ((cues.buildWithinMs >= 0) && (buildMs > cues.buildWithinMs))
	{
		Failure(name + ": the build took " + std::to_string(buildMs) + " ms, more than " +
			std::to_string(cues.buildWithinMs));
	}

	if (!cues.expectBuild.empty())
	{
		bool found = false;
		for (const String& message : g_script.messages())
		{
			found = found || (message.toUTF8().find(cues.expectBuild) != std::string::npos);
		}
		if (g_script.isCompiled())
		{
			Failure(name + ": the build succeeded; expected: " + cues.expectBuild);
		}
		else if (found)
		{
			Pass(name + ":build");
		}
		else
		{
			Failure(name + ": the build failed without: " + cues.expectBuild);
			for (const String& message : g_script.messages())
			{
				std::printf("  %s\n", message.toUTF8().c_str());
			}
		}
		CheckHostAlive();
	}
	else if (!g_script.isCompiled())
	{
		Failure(name + ": the build failed");
		for (const String& message : g_script.messages())
		{
			std::printf("  %s\n", message.toUTF8().c_str());
		}
		CheckHostAlive();
	}
	else
	{
		asIScriptModule* module = host->getModule(g_script.id())->module;
		for (asUINT i = 0; i < module->GetFunctionCount(); ++i)
		{
			asIScriptFunction* function = module->GetFunctionByIndex(i);
			const std::string functionName = function->GetName();
			if ((functionName.compare(0, 5, "test_") != 0) || (function->GetParamCount() != 0) ||
				(function->GetReturnTypeId() != asTYPEID_VOID))
			{
				continue;
			}
			Cue cue;
			for (const Cue& candidate : cues.functionCues)
			{
				if (candidate.function == functionName)
				{
					cue = candidate;
				}
			}
			const std::string caseName = name + ":" + functionName;
			const ScriptResult<void> result = g_script.run(TextCodec::DecodeUTF8(function->GetDeclaration()),
				std::chrono::milliseconds{ cues.timeoutMs });
			const std::string error = result ? std::string{} : Shown(result.error(), path, name);
			const bool timedOut = !result && (result.error().toUTF8().find("Script time limit of") != std::string::npos);

			if (!cue.expectException.empty())
			{
				if (!result && !timedOut && (result.exception().toUTF8() == cue.expectException))
				{
					Pass(caseName);
				}
				else
				{
					Failure(caseName + ": expected the exception \"" + cue.expectException + "\", got: " +
						(result ? std::string{ "no exception" } : error));
				}
			}
			else if (cue.expectTimeout)
			{
				if (timedOut)
				{
					Pass(caseName);
				}
				else
				{
					Failure(caseName + ": expected a time-out, got: " + (result ? std::string{ "success" } : error));
				}
			}
			else if (result)
			{
				Pass(caseName);
			}
			else
			{
				Failure(error);
			}
			if (!result)
			{
				CheckHostAlive();
			}
		}
	}

	std::printf("%d passed, %d failed\n", g_passed, g_failed);
	std::fflush(stdout);
	g_script = Script{};
	if (g_failed != 0)
	{
		// The process entry has no exit status of its own: a failure ends the process here.
		std::_Exit(1);
	}
}
