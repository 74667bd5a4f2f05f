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
// Namespace Test: Assert(bool), Assert(bool, const String&in) (the text is the failure), AssertEq, AssertBits,
// AssertNear, AssertText(const ?&in, const String&in) (the value's text as the script streams write it),
// String Format(...) of one or three values (the same text), String LastException() (in a catch block: what was
// caught), const String TempDir (a folder of this run, ending
// in "/", removed at the end), the value type NoDefault (no default constructor), Collect() (a full
// garbage-collection cycle), Sleep(int32 milliseconds) and Image CaptureFrame() (presents the frame drawn so far and
// returns it as read back from the renderer; empty on the headless one).
#include <angelscript.h>
#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include "engine/core/CommandLineArguments.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/image/IVelkorScreenCapture.hpp"
#include "engine/image/Image.hpp"
#include "engine/script/IVelkorScript.hpp"
#include "engine/script/FormatScriptValues.hpp"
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

	void AssertWithText(const bool condition, const String& text)
	{
		if (!condition)
		{
			detail::SetScriptException(text);
		}
	}

	void AssertText(const void* value, const int typeId, const String& expected)
	{
		const String actual = detail::FormatScriptValues(&value, &typeId, 1);
		if (actual != expected)
		{
			Fail("AssertText failed: \"" + actual.toUTF8() + "\" != \"" + expected.toUTF8() + "\"");
		}
	}

	String Format1(const void* a, const int ta) { return detail::FormatScriptValues(&a, &ta, 1); }

	String Format3(const void* a, const int ta, const void* b, const int tb, const void* c, const int tc)
	{
		const void* addresses[] = { a, b, c };
		const int32 typeIds[] = { ta, tb, tc };
		return detail::FormatScriptValues(addresses, typeIds, 3);
	}

	String LastException()
	{
		asIScriptContext* context = asGetActiveContext();
		const char* text = context ? context->GetExceptionString() : nullptr;
		return TextCodec::DecodeUTF8(text ? text : "");
	}

	void Collect()
	{
		if (asIScriptContext* context = asGetActiveContext())
		{
			context->GetEngine()->GarbageCollect(asGC_FULL_CYCLE);
		}
	}

	/// A value type without a default constructor, for the containers' subtype checks.
	struct NoDefault
	{
		int32 value = 0;
	};

	void CopyNoDefault(const NoDefault& other, NoDefault* self) { new (self) NoDefault(other); }

	void DestroyNoDefault(NoDefault*) {}

	String g_tempDir;

	void ThrowOutOfRange() { throw std::out_of_range{ "Test::ThrowOutOfRange() index out of range" }; }

	/// Until scripts have a sleep of their own, the time tests wait through this one.
	void Sleep(const int32 milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds{ milliseconds }); }

	/// The frame drawn so far as the window shows it: one frame is presented (System::Update) and the scene read
	/// back. Empty where nothing can be captured (the headless renderer).
	Image CaptureFrame()
	{
		IVelkorScreenCapture* capture = VELKOR_ENGINE(ScreenCapture);
		if (!capture)
		{
			return Image{};
		}
		capture->requestScreenCapture(String{});
		System::Update();
		return capture->receiveScreenCapture();
	}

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
		engine->RegisterGlobalFunction("void Assert(bool, const String&in)", asFUNCTION(AssertWithText), asCALL_CDECL);
		engine->RegisterGlobalFunction("void AssertText(const ?&in, const String&in)", asFUNCTION(AssertText),
			asCALL_CDECL);
		engine->RegisterGlobalFunction("String LastException()", asFUNCTION(LastException), asCALL_CDECL);
		engine->RegisterGlobalFunction("String Format(const ?&in)", asFUNCTION(Format1), asCALL_CDECL);
		engine->RegisterGlobalFunction("String Format(const ?&in, const ?&in, const ?&in)", asFUNCTION(Format3),
			asCALL_CDECL);
		engine->RegisterGlobalFunction("void Collect()", asFUNCTION(Collect), asCALL_CDECL);
		engine->RegisterGlobalFunction("void Sleep(int32 milliseconds)", asFUNCTION(Sleep), asCALL_CDECL);
		engine->RegisterGlobalFunction("Image CaptureFrame()", asFUNCTION(CaptureFrame), asCALL_CDECL);
		engine->RegisterGlobalProperty("const String TempDir", &g_tempDir);
		engine->RegisterObjectType("NoDefault", sizeof(NoDefault), asOBJ_VALUE | asOBJ_APP_CLASS_CK);
		engine->RegisterObjectBehaviour("NoDefault", asBEHAVE_CONSTRUCT, "void f(const NoDefault&in)",
			asFUNCTION(CopyNoDefault), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour("NoDefault", asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestroyNoDefault),
			asCALL_CDECL_OBJLAST);
		engine->SetDefaultNamespace("");

		// The enum's values come with the text-file bindings; the formatter's tests need them now.
		asITypeInfo* encoding = engine->GetTypeInfoByName("TextEncoding");
		if (encoding && (encoding->GetEnumValueCount() == 0))
		{
			engine->RegisterEnumValue("TextEncoding", "Unknown", 0);
			engine->RegisterEnumValue("TextEncoding", "UTF8_NO_BOM", 1);
			engine->RegisterEnumValue("TextEncoding", "UTF8_WITH_BOM", 2);
			engine->RegisterEnumValue("TextEncoding", "UTF16LE", 3);
			engine->RegisterEnumValue("TextEncoding", "UTF16BE", 4);
			engine->RegisterEnumValue("TextEncoding", "Default", 1);
		}
	}

	/// A fresh folder for the run's files, "/" at the end.
	[[nodiscard]] String MakeTempDir()
	{
		std::string pattern = (std::filesystem::temp_directory_path() / "velkor-script-XXXXXX").string();
		if (!mkdtemp(pattern.data()))
		{
			return String{};
		}
		return TextCodec::DecodeUTF8(pattern + "/");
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
	// The engine starts in the program's folder: a relative path means one from where the runner was started.
	const bool relative = std::filesystem::path{ args[1].toUTF8() }.is_relative();
	const String path = FileSystem::FullPath(relative ? (FileSystem::InitialDirectory() + U"/" + args[1]) : args[1]);
	const std::string name = FileSystem::FileName(path).toUTF8();
	if (!FileSystem::IsFile(path))
	{
		std::printf("FAIL %s: no such file\n0 passed, 1 failed\n", path.toUTF8().c_str());
		std::fflush(stdout);
		std::_Exit(1);
	}
	const FileCues cues = ReadCues(path.toUTF8());

	g_tempDir = MakeTempDir();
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
	if (!g_tempDir.isEmpty())
	{
		std::error_code ignored;
		std::filesystem::remove_all(g_tempDir.toUTF8(), ignored);
	}
	if (g_failed != 0)
	{
		// The process entry has no exit status of its own: a failure ends the process here.
		std::_Exit(1);
	}
}
