// Runs a script file from the command line (the help text below says how). The engine starts in the program's
// folder; the script then runs in its own, so that its relative paths mean what they mean beside the file.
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

	constexpr const char* UsageLine = "usage: example-script-run [--headless] <script.as>\n";

	constexpr const char* Help =
		"Builds <script.as> with the engine's script builder (#include, #if, metadata) and runs its `void Main()`,\n"
		"in a window, or with --headless on the headless renderer without one. The script draws and advances\n"
		"frames with System::Update() as a C++ program does, and prints a line on standard output with\n"
		"WriteLine(text).\n"
		"\n"
		"The script runs in its own folder: relative paths in it, of #include and of the files it reads or writes,\n"
		"start at the folder that holds <script.as>, wherever the program was started. #include takes files from\n"
		"that folder and below it only.\n"
		"\n"
		"The build's messages go to standard error as \"file(row, column): error: text\" (or warning, info), with\n"
		"the file named as on the command line.\n"
		"\n"
		"Exit status: 0 when Main() returned; 1 for a failed build, a script without Main() or an exception that\n"
		"left it; 2 for a command line or a file that is no script (missing, a folder, empty, not text).\n"
		"\n"
		"From a checkout, after its set-up:\n"
		"  cmake --build build --target example-script-run\n"
		"  build/example-script-run path/to/file.as\n"
		"  build/example-script-run --headless path/to/file.as\n";

	/// What main() found on the command line, for Main() on the engine thread.
	struct Request
	{
		/// As typed, for messages: the user's shell is still in the folder the program was started from.
		std::string shownPath;
		/// Absolute: the engine starts in the program's folder, not the one it was started from.
		std::string absolutePath;
		/// The folder of absolutePath and the folder of shownPath as typed, each "" or ending in '/'.
		std::string absoluteFolder;
		std::string shownFolder;
		std::string bytes;
	};
	Request g_request;
	int g_status = 0;

	void WriteLine(const vlk::String& line)
	{
		std::printf("%s\n", line.toUTF8().c_str());
		std::fflush(stdout);
	}

	/// A folder as "" or with a trailing '/', to put before a name.
	[[nodiscard]] std::string FolderPrefix(const std::filesystem::path& path)
	{
		std::string folder = path.parent_path().string();
		if (!folder.empty() && !folder.ends_with('/'))
		{
			folder += '/';
		}
		return folder;
	}

	/// The main file under the name the user typed, and files included from its folder relative to that name, so
	/// that the user's editor finds them from the folder the program was started in; other files as the builder
	/// names them (absolute).
	[[nodiscard]] std::string ShownSection(const char* section)
	{
		const std::string name = section ? section : "";
		if (name.empty())
		{
			return "example-script-run";
		}
		if (name == g_request.absolutePath)
		{
			return g_request.shownPath;
		}
		if (name.starts_with(g_request.absoluteFolder))
		{
			return g_request.shownFolder + name.substr(g_request.absoluteFolder.size());
		}
		return name;
	}

	[[nodiscard]] const char* MessageType(const asEMsgType type)
	{
		switch (type)
		{
		case asMSGTYPE_WARNING:
			return "warning";
		case asMSGTYPE_INFORMATION:
			return "info";
		default:
			return "error";
		}
	}

	/// "file(row, column): type: text", the compilers' form that editors and terminals jump to; a message of no
	/// place in the file (a file that does not open) as "file: type: text".
	void PrintMessage(const asSMessageInfo* message, void*)
	{
		const std::string file = ShownSection(message->section);
		const char* type = MessageType(message->type);
		const char* text = message->message ? message->message : "";
		if (message->row > 0)
		{
			std::fprintf(stderr, "%s(%d, %d): %s: %s\n", file.c_str(), message->row, message->col, type, text);
		}
		else
		{
			std::fprintf(stderr, "%s: %s: %s\n", file.c_str(), type, text);
		}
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
		std::filesystem::current_path(g_request.absoluteFolder, error);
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
			std::fprintf(stderr, "%s(%d, %d): exception in %s: %s\n", ShownSection(section).c_str(), row, column,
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
		std::fputs(UsageLine, stderr);
	}

	void PrintHelp(std::FILE* to)
	{
		std::fputs(UsageLine, to);
		std::fputs(Help, to);
	}
}

void Main()
{
	RunScript();
}

int main(int argc, char** argv)
{
	if (argc < 2)
	{
		PrintHelp(stderr);
		return ExitUsage;
	}
	std::vector<std::string_view> paths;
	for (int i = 1; i < argc; ++i)
	{
		const std::string_view argument = argv[i];
		if ((argument == "--help") || (argument == "-h"))
		{
			PrintHelp(stdout);
			return 0;
		}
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
	g_request.absoluteFolder = FolderPrefix(g_request.absolutePath);
	g_request.shownFolder = FolderPrefix(g_request.shownPath);

	const int result = vlk::detail::ProcessMain(argc, argv, &Main);
	return (result != 0) ? result : g_status;
}
