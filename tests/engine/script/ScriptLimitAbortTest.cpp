// A script stopped by its time limit while it makes and unmakes objects: wherever the limit runs out (a
// constructor's start, its members being made, a destructor, a call nested in one), no code runs on an object
// whose constructor has not finished, and the process lives on. Each case runs in a child process, many times over.
// And the limits' timer thread lets the program end from inside a limited call.
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include "ScriptTestSupport.hpp"
#include "xvfb/ChildProcess.hpp"

namespace vlk::test
{
	namespace
	{
		using namespace AngelScript;

		struct AbortCase
		{
			const char* name;
			const char* lineCues;
			int runs;
		};

		const AbortCase AbortCases[] = {
			{ "prints", "cues", 200 },
			{ "prints", "no-cues", 200 },
			{ "reads", "cues", 200 },
			{ "reads", "no-cues", 200 },
			{ "member-call", "cues", 60 },
			{ "member-call", "no-cues", 60 },
			{ "derived", "cues", 60 },
			{ "derived", "no-cues", 60 },
			{ "nested", "cues", 60 },
			{ "nested", "no-cues", 60 },
			{ "collected", "cues", 60 },
			{ "collected", "no-cues", 60 },
		};

		std::string CaseName(const AbortCase& c)
		{
			std::string name = std::string{ c.name } + "_" + c.lineCues;
			for (char& ch : name)
			{
				ch = (ch == '-') ? '_' : ch;
			}
			return name;
		}

		void PrintTo(const AbortCase& c, std::ostream* out) { *out << CaseName(c); }

		class ScriptLimitAbortTest : public ::testing::TestWithParam<AbortCase>
		{};

		TEST_P(ScriptLimitAbortTest, EveryRunEndsAtTheLimitAndNoUnmadeObjectIsDestroyed)
		{
			const AbortCase& c = GetParam();
			ChildOptions options;
			options.timeout = std::chrono::milliseconds{ 600000 };
			const ChildRun run = RunChild(
				{ VELKOR_SCRIPT_LIMIT_CHILD, c.name, c.lineCues, std::to_string(c.runs), "100" }, options);
			EXPECT_EQ(run.exitCode, 0) << run.describe();
			EXPECT_EQ(run.signal, 0) << run.describe();
			EXPECT_NE(run.out.find("CHILD DONE runs " + std::to_string(c.runs) + " "), std::string::npos)
				<< run.describe();
			EXPECT_NE(run.out.find(" failures 0\n"), std::string::npos) << run.describe();
		}

		INSTANTIATE_TEST_SUITE_P(Cases, ScriptLimitAbortTest, ::testing::ValuesIn(AbortCases),
			[](const ::testing::TestParamInfo<AbortCase>& info) { return CaseName(info.param); });

		void ExitNow() { std::exit(3); }

		class ScriptLimitExitTest : public ScriptEngineTest
		{};

		// The limits' timer thread runs once a limit has run out; std::exit from inside a later limited call stops
		// and joins it (a thread still joinable at exit would end the program with std::terminate).
		TEST_F(ScriptLimitExitTest, StdExitInsideALimitedCallEndsTheProgramWithItsStatus)
		{
			GTEST_FLAG_SET(death_test_style, "threadsafe");
			EXPECT_EXIT(
				{
					scriptEngine()->RegisterGlobalFunction("void ExitNow()", asFUNCTION(ExitNow), asCALL_CDECL);
					const Script script =
						Script::CreateFromCode(U"void spin() { for (;;) {} }\nvoid quit() { ExitNow(); }\n");
					if (script.run(U"spin", Duration{ 0.05 }))
					{
						std::_Exit(1);
					}
					(void)script.run(U"quit", Duration{ 60.0 });
					std::_Exit(2);
				},
				::testing::ExitedWithCode(3), "");
		}
	}
}
