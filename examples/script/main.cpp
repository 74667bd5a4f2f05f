// A script written in the engine's script language, built from a code text and run. The program registers a C++
// function before the build; the script's main() computes something and hands it over through that function.
// Scripts are built on first use: a program that never creates one never starts the script engine.
#include <angelscript.h>
#include <cstdio>
#include "engine/script/Script.hpp"

namespace
{
	void Report(const int sum) { std::printf("The script reported %d\n", sum); }
}

void Main()
{
	using namespace vlk;
	// The library's macros (asFUNCTION) name its types unqualified.
	using namespace AngelScript;

	// The script engine, with every binding of the engine; the program adds its own function to it.
	asIScriptEngine* engine = Script::GetEngine();
	engine->RegisterGlobalFunction("void Report(int)", asFUNCTION(Report), asCALL_CDECL);

	const Script script = Script::CreateFromCode(U"int square(int x) { return x * x; }\n"
												 U"void main()\n"
												 U"{\n"
												 U"\tint sum = 0;\n"
												 U"\tfor (int i = 1; i <= 10; ++i)\n"
												 U"\t\tsum += square(i);\n"
												 U"\tReport(sum);\n"
												 U"}\n");
	if (!script.isCompiled())
	{
		for (const String& message : script.messages())
		{
			std::printf("%s\n", message.toUTF8().c_str());
		}
		return;
	}

	// Errors of the script (an exception, a time limit) come back as a text, never as a C++ exception.
	if (const ScriptResult<void> result = script.run(U"void main()"); !result)
	{
		std::printf("The script failed: %s\n", result.error().toUTF8().c_str());
	}

	// Functions with arguments and results are called by their declaration.
	std::printf("square(12) = %d\n", script.call<int32>(U"int square(int)", 12).value());
}
