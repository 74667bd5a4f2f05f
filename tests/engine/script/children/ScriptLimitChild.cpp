// The program the time-limit test starts: runs one script's main() again and again under a short time limit, where
// every abort lands somewhere in the making and unmaking of script objects. Out(text) is the script's only output:
// each text must be one the script can make from constructed objects. Arguments: the case name, "cues" or
// "no-cues", the number of runs and the limit in milliseconds. Prints "FAIL: ..." for each failed check and
// "CHILD DONE runs N failures N" at the end; a crash ends the process before that line.
#include <angelscript.h>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/CommandLineArguments.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/script/Script.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/TextCodec.hpp"
#include "xvfb/ChildReport.hpp"

using namespace vlk;
using namespace AngelScript;

namespace
{
	using test::child::Check;
	using test::child::Out;

	struct LimitCase
	{
		const char32* code;

		/// The texts Out may receive (each a prefix "dtor " and a name the script gave).
		std::vector<std::u32string_view> texts;
	};

	const std::map<std::string, LimitCase>& Cases()
	{
		// main() makes one object and then makes and unmakes another for ever.
		static const std::map<std::string, LimitCase> cases{
			// The destructor reads the member and prints it.
			{ "prints", { U"class Foo { String n; Foo(const String &in s) { n = s; } ~Foo() { Out(\"dtor \" + n); } }\n"
						  U"void main() { Foo a(\"timeout-for\"); for (;;) { Foo b(\"body\"); } }\n",
							{ U"dtor timeout-for", U"dtor body" } } },
			// The destructor only reads it.
			{ "reads", { U"class Foo { String n; Foo(const String &in s) { n = s; } ~Foo() { String t = n; } }\n"
						 U"void main() { Foo a(\"timeout-for\"); for (;;) { Foo b(\"body\"); } }\n",
						   {} } },
			// A member made by a script function while the members are made.
			{ "member-call", { U"String Name(const String&in s) { String t = s; return t; }\n"
							   U"class Foo { String m = Name(\"m\"); String n; Foo(const String &in s) { n = s; }\n"
							   U"  ~Foo() { Out(\"dtor \" + m + n); } }\n"
							   U"void main() { Foo a(\"timeout-for\"); for (;;) { Foo b(\"body\"); } }\n",
								 { U"dtor mtimeout-for", U"dtor mbody" } } },
			// A base class made first, by super().
			{ "derived", { U"class Base { String b; Base() { b = \"base\"; } ~Base() { Out(\"dtor \" + b); } }\n"
						   U"class Foo : Base { String n; Foo(const String &in s) { super(); n = s; }\n"
						   U"  ~Foo() { Out(\"dtor \" + n); } }\n"
						   U"void main() { Foo a(\"timeout-for\"); for (;;) { Foo b(\"body\"); } }\n",
							 { U"dtor timeout-for", U"dtor body", U"dtor base" } } },
			// A destructor that makes an object of its own, in the nested state the library runs it in.
			{ "nested", { U"class Inner { String n; Inner(const String &in s) { n = s; }\n"
						  U"  ~Inner() { Out(\"dtor \" + n); } }\n"
						  U"class Foo { String n; Foo(const String &in s) { n = s; }\n"
						  U"  ~Foo() { Inner i(\"inner\"); Out(\"dtor \" + n); } }\n"
						  U"void main() { Foo a(\"timeout-for\"); for (;;) { Foo b(\"body\"); } }\n",
							{ U"dtor timeout-for", U"dtor body", U"dtor inner" } } },
			// A class the garbage collector keeps track of (it holds a handle).
			{ "collected", { U"class Foo { String n; Foo@ other; Foo(const String &in s) { n = s; }\n"
							 U"  ~Foo() { Out(\"dtor \" + n); } }\n"
							 U"void main() { Foo a(\"timeout-for\"); for (;;) { Foo b(\"body\"); } }\n",
							   { U"dtor timeout-for", U"dtor body" } } },
		};
		return cases;
	}

	const std::vector<std::u32string_view>* g_texts = nullptr;

	int64 g_outs = 0;

	int64 g_wrongTexts = 0;

	void ScriptOut(const String& text)
	{
		++g_outs;
		for (const std::u32string_view expected : *g_texts)
		{
			if (std::u32string_view{ text.data(), text.size() } == expected)
			{
				return;
			}
		}
		// The first few say what was seen; the count says how often.
		if (++g_wrongTexts <= 3)
		{
			Out("FAIL: Out got \"{}\"", text.toUTF8());
		}
	}
}

void Main()
{
	const auto& args = detail::GetCommandLineArguments().args;
	if (args.size() < 5)
	{
		Out("FAIL: usage: script_limit_child <case> cues|no-cues <runs> <limit-ms>");
		std::_Exit(2);
	}
	const auto found = Cases().find(args[1].toUTF8());
	if (found == Cases().end())
	{
		Out("FAIL: unknown case {}", args[1].toUTF8());
		std::_Exit(2);
	}
	g_texts = &found->second.texts;
	const bool cues = (args[2] == U"cues");
	const int runs = std::atoi(args[3].toUTF8().c_str());
	const int limitMs = std::atoi(args[4].toUTF8().c_str());

	asIScriptEngine* engine = Script::GetEngine();
	engine->RegisterGlobalFunction("void Out(const String&in)", asFUNCTION(ScriptOut), asCALL_CDECL);
	const Script script = Script::CreateFromCode(found->second.code, cues ? Script::WithLineCues : 0);
	Check(script.isCompiled(), "the script does not build");
	int run = 0;
	for (; script.isCompiled() && (run < runs); ++run)
	{
		const ScriptResult<void> result = script.run(U"main", Duration{ limitMs / 1000.0 });
		const String limitText = Fmt(U"): Script time limit of {} ms exceeded", limitMs);
		Check((!result) && result.error().ends_with(limitText), "run " + std::to_string(run) + " ended with \"" +
			(result ? std::string{ "success" } : result.error().toUTF8()) + "\"");
	}
	if (g_wrongTexts > 0)
	{
		Check(false, std::to_string(g_wrongTexts) + " texts from objects not made");
	}
	Out("CHILD DONE runs {} outs {} failures {}", run, g_outs, test::child::g_failures);
}
