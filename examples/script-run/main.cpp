// Runs a script file from the command line:
//   example-script-run [--headless] <script.as>
// The file is built with the engine's script builder (its #include, #if and metadata rules); every message of the
// build goes to standard error as "file(row:col): text". Then the script's `void Main()` runs, in a window, or with
// --headless on the headless renderer without one; the script draws and advances frames with System::Update() as a
// C++ program does, and prints a line with WriteLine(text). It runs in its own folder, so that its relative paths,
// of #include and of the files it opens, mean what they mean beside the file.
// Exit status: 0 when Main() returned; 1 for a failed build, a script without Main() or an exception that left it;
// 2 for a command line or a file that is no script (missing, a folder, empty, not text), with one line saying why.
#include <angelscript.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include "ScriptFileCheck.hpp"
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/script/Script.hpp"
#include "engine/script/ScriptBuilder.hpp"

namespace
{
	using namespace AngelScript;

	constexpr int ExitFailed = 1;
	constexpr int ExitUsage = 2;

	/// What main() found on the command line, for Main() on the engine thread.
	struct Request
	{
		/// As typed, for messages.
		std::string shownPath;
		/// Absolute: the engine starts in the program's folder, not the one it was started from.
		std::string absolutePath;
		std::string bytes;
	};
	Request g_request;
	int g_status = 0;

	void WriteLine(const vlk::String& line)
	{
		std::printf("%s\n", line.toUTF8().c_str());
		std::fflush(stdout);
	}

	/// The main file under the name the user typed; included files under their own names.
	[[nodiscard]] std::string ShownSection(const char* section)
	{
		const std::string name = section ? section : "";
		return (name == g_request.absolutePath) ? g_request.shownPath : name;
	}

	void PrintMessage(const asSMessageInfo* message, void*)
	{
		std::fprintf(stderr, "%s(%d:%d): %s\n", ShownSection(message->section).c_str(), message->row, message->col,
			message->message ? message->message : "");
	}

	/// Builds the module; false after a failed build, whose messages are printed.
	[[nodiscard]] bool Build(asIScriptEngine* engine, const char* moduleName)
	{
		const std::filesystem::path folder = std::filesystem::path{ g_request.absolutePath }.parent_path();
		vlk::ScriptDiskIncludeReader includes{ { folder.string() } };
		vlk::ScriptBuilder builder{ includes };
		std::vector<std::string> included;
		int r = builder.startNewModule(engine, moduleName);
		if (r >= 0)
		{
			r = builder.addSectionFromBytes(g_request.absolutePath, g_request.bytes, included);
		}
		if (r >= 0)
		{
			r = builder.buildModule();
		}
		return (r >= 0);
	}

	void RunScript()
	{
		// The engine has made the program's folder the working one by now.
		std::error_code error;
		std::filesystem::current_path(std::filesystem::path{ g_request.absolutePath }.parent_path(), error);
		if (error)
		{
			std::fprintf(stderr, "%s: cannot work in the script's folder: %s\n", g_request.shownPath.c_str(),
				error.message().c_str());
			g_status = ExitFailed;
			return;
		}

		asIScriptEngine* engine = vlk::Script::GetEngine();
		if (!engine)
		{
			std::fprintf(stderr, "%s: the script engine does not start\n", g_request.shownPath.c_str());
			g_status = ExitFailed;
			return;
		}
		engine->RegisterGlobalFunction("void WriteLine(const String&in)", asFUNCTION(WriteLine), asCALL_CDECL);
		// The builder's messages, with their columns, come here rather than to the engine's log.
		engine->SetMessageCallback(asFUNCTION(PrintMessage), nullptr, asCALL_CDECL);

		constexpr const char* ModuleName = "script-run";
		if (!Build(engine, ModuleName))
		{
			g_status = ExitFailed;
			return;
		}
		asIScriptModule* module = engine->GetModule(ModuleName, asGM_ONLY_IF_EXISTS);
		asIScriptFunction* function = module->GetFunctionByDecl("void Main()");
		if (!function)
		{
			std::fprintf(stderr, "%s: no function `void Main()`\n", g_request.shownPath.c_str());
			g_status = ExitFailed;
			module->Discard();
			return;
		}

		asIScriptContext* context = engine->CreateContext();
		int r = context->Prepare(function);
		if (r >= 0)
		{
			r = context->Execute();
		}
		if (r == asEXECUTION_EXCEPTION)
		{
			int column = 0;
			const char* section = nullptr;
			const int row = context->GetExceptionLineNumber(&column, &section);
			const asIScriptFunction* where = context->GetExceptionFunction();
			std::fprintf(stderr, "%s(%d:%d): exception in %s: %s\n", ShownSection(section).c_str(), row, column,
				where ? where->GetDeclaration() : "?", context->GetExceptionString());
			g_status = ExitFailed;
		}
		else if (r != asEXECUTION_FINISHED)
		{
			std::fprintf(stderr, "%s: Main() did not finish (%d)\n", g_request.shownPath.c_str(), r);
			g_status = ExitFailed;
		}
		context->Release();
		module->Discard();
	}

	void Usage()
	{
		std::fprintf(stderr, "usage: example-script-run [--headless] <script.as>\n");
	}
}

void Main()
{
	RunScript();
}

int main(int argc, char** argv)
{
	std::vector<std::string_view> paths;
	for (int i = 1; i < argc; ++i)
	{
		const std::string_view argument = argv[i];
		if (argument == "--headless")
		{
			continue;
		}
		if (argument.starts_with("--"))
		{
			Usage();
			return ExitUsage;
		}
		paths.push_back(argument);
	}
	if (paths.size() != 1)
	{
		Usage();
		return ExitUsage;
	}

	g_request.shownPath = std::string{ paths.front() };
	if (const auto refused = scriptrun::CheckScriptFile(g_request.shownPath, g_request.bytes))
	{
		std::fprintf(stderr, "%s: %s\n", g_request.shownPath.c_str(), refused->c_str());
		return ExitUsage;
	}
	std::error_code error;
	g_request.absolutePath = std::filesystem::absolute(g_request.shownPath, error).lexically_normal().string();

	const int result = vlk::detail::ProcessMain(argc, argv, &Main);
	return (result != 0) ? result : g_status;
}
