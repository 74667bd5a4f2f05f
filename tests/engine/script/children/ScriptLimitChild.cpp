// The program the time-limit test starts: runs one script's main() again and again under a short time limit, where
// every abort lands somewhere in the making and unmaking of script objects. Out(text) is the script's only output:
// each text must be one the script can make from constructed objects. Arguments: the case name, "cues" or
// "no-cues", the number of runs and the limit in milliseconds. Prints "FAIL: ..." for each failed check and
// "CHILD DONE runs N failures N" at the end, once the script has been released; a crash ends the process before
// that line. Every Tally() a script makes must be gone by then.
#include <angelscript.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/CommandLineArguments.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/script/Script.hpp"
#include "engine/script/detail/ScriptDeadline.hpp"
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

		/// Run without a limit after each run but the last (whose leftovers go with the script's release).
		const char32* after = nullptr;

		/// Another script, whose make() runs before each run, and the engine's automatic collection off.
		const char32* other = nullptr;

		/// The release of unmade objects fails in every other run, as when no context can be prepared for it.
		bool failRelease = false;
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
			// The constructor hands out `this` before the limit stops it: the object lives on, unmade, in a global,
			// which a later call clears (or the script's release, after the last run).
			{ "handed-out", { U"Foo@ g;\n"
							  U"class Foo { String n; Tally@ t = Tally(); Foo(const String &in s) { @g = this; for (;;) {} n = s; }\n"
							  U"  ~Foo() { Out(\"dtor \" + n); } }\n"
							  U"void main() { Foo a(\"unmade\"); }\n",
								{}, U"void after() { @g = null; }\n" } },
			// The same with a class the collector keeps track of.
			{ "handed-out-collected", { U"Foo@ g;\n"
										U"class Foo { String n; Foo@ other; Tally@ t = Tally(); Foo(const String &in s) { @g = this; for (;;) {} n = s; }\n"
										U"  ~Foo() { Out(\"dtor \" + n); } }\n"
										U"void main() { Foo a(\"unmade\"); }\n",
										  {}, U"void after() { @g = null; }\n" } },
			// Another script's garbage has a destructor that never ends; the release of the unmade object collects
			// it, within a bound.
			{ "slow-garbage", { U"class Foo { String n; Foo@ other; Foo(const String &in s) { for (;;) {} n = s; }\n"
								U"  ~Foo() { Out(\"dtor \" + n); } }\n"
								U"void main() { Foo a(\"unmade\"); }\n",
								  {}, nullptr,
								  U"class Slow { Slow@ other; Tally@ t = Tally(); ~Slow() { for (;;) {} } }\n"
								  U"void make() { Slow s; }\n" } },
			// The collection step at the execution's end destroys the garbage, outside the call's states: its
			// destructor never ends.
			{ "garbage-destructor", { U"class N { N@ next; int v; N(int x) { v = x; } ~N() { for (;;) {} } }\n"
									  U"void main() { { N slow(9); } int d = 1; }\n",
										{} } },
			// The same destructor makes an object whose constructor never ends: it is left unmade there.
			{ "garbage-destructor-makes", { U"class M { String n; Tally@ t = Tally(); M(const String &in s) { for (;;) {} n = s; }\n"
											U"  ~M() { Out(\"dtor \" + n); } }\n"
											U"class N { N@ next; ~N() { M m(\"unmade\"); } }\n"
											U"void main() { { N slow; } int d = 1; }\n",
											  {} } },
			// The release fails every other run; the objects wait for the next one, or the script's release.
			{ "failed-release", { U"class Foo { String n; Tally@ t = Tally(); Foo(const String &in s) { for (;;) {} n = s; }\n"
								  U"  ~Foo() { Out(\"dtor \" + n); } }\n"
								  U"void main() { Foo a(\"unmade\"); }\n",
									{}, nullptr, nullptr, true } },
		};
		return cases;
	}

	/// A reference type that counts its live objects: one left at the end is a leak.
	struct Tally
	{
		static inline int live = 0;

		int references = 1;

		Tally() { ++live; }

		~Tally() { --live; }

		static Tally* Make() { return new Tally; }

		void addRef() { ++references; }

		void release()
		{
			if (--references == 0)
			{
				delete this;
			}
		}
	};

	void RegisterTally(asIScriptEngine* engine)
	{
		engine->RegisterObjectType("Tally", 0, asOBJ_REF);
		engine->RegisterObjectBehaviour("Tally", asBEHAVE_FACTORY, "Tally@ f()", asFUNCTION(Tally::Make), asCALL_CDECL);
		engine->RegisterObjectBehaviour("Tally", asBEHAVE_ADDREF, "void f()", asMETHOD(Tally, addRef), asCALL_THISCALL);
		engine->RegisterObjectBehaviour("Tally", asBEHAVE_RELEASE, "void f()", asMETHOD(Tally, release),
			asCALL_THISCALL);
	}

	/// A child forked from this running program, after its limited calls, that calls exit(3) must end with 3 at
	/// once; one that hangs is killed after 20 s.
	void CheckForkedExit()
	{
		const pid_t child = ::fork();
		if (child == 0)
		{
			std::exit(3);
		}
		Check(child > 0, "fork failed");
		if (child <= 0)
		{
			return;
		}
		int status = 0;
		const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds{ 20 };
		pid_t ended = 0;
		while (((ended = ::waitpid(child, &status, WNOHANG)) == 0) && (std::chrono::steady_clock::now() < giveUp))
		{
			std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
		}
		if (ended == 0)
		{
			::kill(child, SIGKILL);
			::waitpid(child, &status, 0);
			Check(false, "the forked child did not end within 20 s of its exit(3)");
			return;
		}
		Check(WIFEXITED(status) && (WEXITSTATUS(status) == 3),
			"the forked child ended with status " + std::to_string(status) + ", not exit(3)");
		Out("forked child ended");
	}

	/// A run that goes on 20 s past its start ends the process: a call the limit does not stop may never end.
	std::atomic<std::chrono::steady_clock::rep> g_runStart{ 0 };

	std::atomic<int> g_runNumber{ 0 };

	void StartWatchdog()
	{
		std::thread{ [] {
			for (;;)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds{ 100 });
				const auto start = g_runStart.load();
				if ((start != 0) &&
					(std::chrono::steady_clock::now().time_since_epoch().count() - start >
						std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::seconds{ 20 })
							.count()))
				{
					Out("FAIL: run {} did not end within 20 s", g_runNumber.load());
					std::_Exit(4);
				}
			}
		} }.detach();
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
		Out("FAIL: usage: script_limit_child <case>|fork cues|no-cues <runs> <limit-ms>");
		std::_Exit(2);
	}
	const bool fork = (args[1] == U"fork");
	const auto found = Cases().find(fork ? std::string{ "prints" } : args[1].toUTF8());
	if (found == Cases().end())
	{
		Out("FAIL: unknown case {}", args[1].toUTF8());
		std::_Exit(2);
	}
	const LimitCase& limitCase = found->second;
	g_texts = &limitCase.texts;
	const bool cues = (args[2] == U"cues");
	const int runs = std::atoi(args[3].toUTF8().c_str());
	const int limitMs = std::atoi(args[4].toUTF8().c_str());

	asIScriptEngine* engine = Script::GetEngine();
	engine->RegisterGlobalFunction("void Out(const String&in)", asFUNCTION(ScriptOut), asCALL_CDECL);
	RegisterTally(engine);
	int run = 0;
	StartWatchdog();
	{
		String code = limitCase.code;
		if (limitCase.after)
		{
			code += limitCase.after;
		}
		const Script script = Script::CreateFromCode(code, cues ? Script::WithLineCues : 0);
		Check(script.isCompiled(), "the script does not build");
		Script other;
		if (limitCase.other)
		{
			engine->SetEngineProperty(asEP_AUTO_GARBAGE_COLLECT, 0);
			other = Script::CreateFromCode(limitCase.other, cues ? Script::WithLineCues : 0);
			Check(other.isCompiled(), "the other script does not build");
		}
		for (; script.isCompiled() && (run < runs); ++run)
		{
			if (limitCase.other)
			{
				Check(other.run(U"make").ok(), "the other script's make() failed");
			}
			detail::FailUnmadeObjectReleaseForTest(limitCase.failRelease && ((run % 2) == 0));
			g_runNumber.store(run);
			g_runStart.store(std::chrono::steady_clock::now().time_since_epoch().count());
			const ScriptResult<void> result = script.run(U"main", Duration{ limitMs / 1000.0 });
			g_runStart.store(0);
			detail::FailUnmadeObjectReleaseForTest(false);
			const String limitText = Fmt(U"): Script time limit of {} ms exceeded", limitMs);
			Check((!result) && result.error().ends_with(limitText), "run " + std::to_string(run) + " ended with \"" +
				(result ? std::string{ "success" } : result.error().toUTF8()) + "\"");
			if (limitCase.after && (run + 1 < runs))
			{
				Check(script.run(U"after").ok(), "after() failed");
			}
		}
		if (fork)
		{
			CheckForkedExit();
		}
	}
	if (g_wrongTexts > 0)
	{
		Check(false, std::to_string(g_wrongTexts) + " texts from objects not made");
	}
	Check(detail::KeptUnmadeObjectCount() == 0,
		std::to_string(detail::KeptUnmadeObjectCount()) + " unmade objects still kept after the script's release");
	Check(Tally::live == 0, std::to_string(Tally::live) + " tallies of released objects still alive");
	Out("CHILD DONE runs {} outs {} failures {}", run, g_outs, test::child::g_failures);
}
