// Files from a script: a log written line by line with `writer << a << b;`, read back with a TextReader, and a
// settings document saved and loaded as INI. The engine starts in the program's folder, so the script names its
// files below the folder the program was started in (FileSystem::InitialDirectory).
#include <angelscript.h>
#include <cstdio>
#include "engine/script/Script.hpp"

namespace
{
	void Report(const vlk::String& line) { std::printf("%s\n", line.toUTF8().c_str()); }
}

void Main()
{
	using namespace vlk;
	using namespace AngelScript;

	Script::GetEngine()->RegisterGlobalFunction("void Report(const String& in)", asFUNCTION(Report), asCALL_CDECL);

	const Script script = Script::CreateFromCode(UR"(
void main()
{
	const String folder = FileSystem::InitialDirectory();
	{
		// Each statement is one line; the file closes with its last writer.
		TextWriter log(folder + "log.txt");
		for (int i = 1; i <= 3; ++i)
		{
			log << i << " squared is " << i * i;
		}
	}

	TextReader reader(folder + "log.txt");
	int lines = 0;
	String line;
	while (reader.readLine(line))
	{
		Report(line);
		++lines;
	}
	Report("log.txt: " + (lines == 3 ? "3 lines" : "not 3 lines") + ", " +
		(reader.encoding() == TextEncoding::UTF8_WITH_BOM ? "UTF8_WITH_BOM" : "another encoding"));

	INI settings;
	settings.write("Window", "title", "Hovrix");
	settings.writeGlobal("version", "1");
	settings.save(folder + "settings.ini");
	const INI loaded(folder + "settings.ini");
	Report("Window.title = " + loaded["Window.title"]);
	Report("settings.ini is a file: " + (FileSystem::IsFile(folder + "settings.ini") ? "true" : "false"));
}
)");
	if (!script.isCompiled())
	{
		for (const String& message : script.messages())
		{
			std::printf("%s\n", message.toUTF8().c_str());
		}
		return;
	}
	if (const ScriptResult<void> result = script.run(U"void main()"); !result)
	{
		std::printf("The script failed: %s\n", result.error().toUTF8().c_str());
	}
}
