// A script stopped by its time limit while it makes and unmakes objects: wherever the limit runs out (a
// constructor's start, its members being made, a destructor, a call nested in one), no code runs on an object
// whose constructor has not finished, and the process lives on. Each case runs in a child process, many times over.
// And the limits' timer thread lets the program end from inside a limited call, and a child forked from it; and the
// only calls it makes on a running context are the two the library allows from another thread.
#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "xvfb/ChildProcess.hpp"

// The library's context methods that write into a context, taken in front of the library (its vtables bind them by
// name), so that the test sees which thread calls them. Each passes the call on.
namespace
{
	struct ContextCall
	{
		std::thread::id thread;

		const char* method;
	};

	std::atomic<bool> g_recording{ false };

	std::mutex g_callsMutex;

	std::vector<ContextCall> g_calls;

	void Record(const char* method)
	{
		if (g_recording.load())
		{
			const std::lock_guard lock{ g_callsMutex };
			g_calls.push_back({ std::this_thread::get_id(), method });
		}
	}

	template <class Function>
	Function Next(const char* symbol)
	{
		return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, symbol));
	}

#define VELKOR_SET_LINE_CALLBACK "_ZN11AngelScript10asCContext15SetLineCallbackENS_10asSFuncPtrEPvi"
#define VELKOR_CLEAR_LINE_CALLBACK "_ZN11AngelScript10asCContext17ClearLineCallbackEv"
#define VELKOR_SET_EXCEPTION "_ZN11AngelScript10asCContext12SetExceptionEPKcb"
#define VELKOR_SUSPEND "_ZN11AngelScript10asCContext7SuspendEv"
#define VELKOR_ABORT "_ZN11AngelScript10asCContext5AbortEv"
}

int InterposedSetLineCallback(void* self, AngelScript::asSFuncPtr callback, void* object, int convention) __asm__(
	VELKOR_SET_LINE_CALLBACK);
int InterposedSetLineCallback(void* self, AngelScript::asSFuncPtr callback, void* object, int convention)
{
	static const auto next = Next<int (*)(void*, AngelScript::asSFuncPtr, void*, int)>(VELKOR_SET_LINE_CALLBACK);
	Record("SetLineCallback");
	return next(self, callback, object, convention);
}

void InterposedClearLineCallback(void* self) __asm__(VELKOR_CLEAR_LINE_CALLBACK);
void InterposedClearLineCallback(void* self)
{
	static const auto next = Next<void (*)(void*)>(VELKOR_CLEAR_LINE_CALLBACK);
	Record("ClearLineCallback");
	next(self);
}

int InterposedSetException(void* self, const char* text, bool allowCatch) __asm__(VELKOR_SET_EXCEPTION);
int InterposedSetException(void* self, const char* text, bool allowCatch)
{
	static const auto next = Next<int (*)(void*, const char*, bool)>(VELKOR_SET_EXCEPTION);
	Record("SetException");
	return next(self, text, allowCatch);
}

int InterposedSuspend(void* self) __asm__(VELKOR_SUSPEND);
int InterposedSuspend(void* self)
{
	static const auto next = Next<int (*)(void*)>(VELKOR_SUSPEND);
	Record("Suspend");
	return next(self);
}

int InterposedAbort(void* self) __asm__(VELKOR_ABORT);
int InterposedAbort(void* self)
{
	static const auto next = Next<int (*)(void*)>(VELKOR_ABORT);
	Record("Abort");
	return next(self);
}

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
			/// Bounds a child that hangs.
			int timeoutSeconds = 600;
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
			{ "handed-out", "cues", 200 },
			{ "handed-out", "no-cues", 200 },
			{ "handed-out-collected", "cues", 60 },
			{ "handed-out-collected", "no-cues", 60 },
			{ "slow-garbage", "cues", 20, 120 },
			{ "slow-garbage", "no-cues", 20, 120 },
			{ "garbage-destructor", "cues", 200 },
			{ "garbage-destructor", "no-cues", 200 },
			{ "garbage-destructor-makes", "cues", 200 },
			{ "garbage-destructor-makes", "no-cues", 200 },
			{ "failed-release", "cues", 60 },
			{ "failed-release", "no-cues", 60 },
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
			options.timeout = std::chrono::seconds{ c.timeoutSeconds };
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

		// A child made by fork() from a program whose limited calls started the timer thread (and whose engine
		// watches the termination signals) ends at once with the status its exit() gives.
		TEST(ScriptLimitFork, AForkedChildThatCallsExitEndsWithItsStatus)
		{
			ChildOptions options;
			options.timeout = std::chrono::seconds{ 120 };
			const ChildRun run = RunChild({ VELKOR_SCRIPT_LIMIT_CHILD, "fork", "no-cues", "3", "100" }, options);
			EXPECT_EQ(run.exitCode, 0) << run.describe();
			EXPECT_NE(run.out.find("forked child ended\n"), std::string::npos) << run.describe();
			EXPECT_NE(run.out.find(" failures 0\n"), std::string::npos) << run.describe();
		}

		void ExitNow() { std::exit(3); }

		struct ThreadCase
		{
			const char* name;
			const char* code;
			int32 option;
			/// The timer signals the context (a script whose classes have no destructor: no callback from the start).
			bool signalled;
		};

		const ThreadCase ThreadCases[] = {
			{ "loop", "void f() { for (;;) {} }\n", 0, true },
			{ "loop with cues", "void f() { for (;;) {} }\n", Script::WithLineCues, true },
			{ "destructor", "class T { ~T() { for (;;) {} } }\nvoid f() { T t; }\n", 0, false },
			{ "destructor with cues", "class T { ~T() { for (;;) {} } }\nvoid f() { T t; }\n", Script::WithLineCues,
				false },
			{ "constructor", "class T { T() { for (;;) {} } }\nvoid f() { T t; }\n", Script::WithLineCues, true },
			{ "nested call", "void spin() { for (;;) {} }\nvoid f() { Nest(); for (;;) {} }\n", 0, true },
		};

		const Script* g_nestScript = nullptr;

		void Nest() { (void)g_nestScript->run(U"spin", Duration{ 0.05 }); }

		class ScriptLimitThreadTest : public ScriptEngineTest
		{};

		// The library allows Abort and Suspend from another thread, and nothing else that writes into a context;
		// a limit that runs out in a loop, a destructor, a constructor or a nested limited call uses no other.
		TEST_F(ScriptLimitThreadTest, FromAnotherThreadARunningContextIsOnlySuspendedOrAborted)
		{
			scriptEngine()->RegisterGlobalFunction("void Nest()", asFUNCTION(Nest), asCALL_CDECL);
			for (const ThreadCase& c : ThreadCases)
			{
				SCOPED_TRACE(c.name);
				const Script script = Script::CreateFromCode(U32(c.code), c.option);
				ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
				g_nestScript = &script;
				{
					const std::lock_guard lock{ g_callsMutex };
					g_calls.clear();
				}
				g_recording.store(true);
				const ScriptResult<void> result = script.run(U"f", Duration{ 0.1 });
				g_recording.store(false);
				EXPECT_FALSE(result);
				EXPECT_NE(result.error().toUTF8().find("Script time limit of"), std::string::npos) << result.error();
				const std::lock_guard lock{ g_callsMutex };
				int fromOtherThreads = 0;
				for (const ContextCall& call : g_calls)
				{
					if (call.thread == std::this_thread::get_id())
					{
						continue;
					}
					++fromOtherThreads;
					EXPECT_TRUE((std::string_view{ call.method } == "Suspend") || (std::string_view{ call.method } == "Abort"))
						<< call.method << " was called from another thread";
				}
				if (c.signalled)
				{
					EXPECT_GT(fromOtherThreads, 0) << "the timer never signalled the context";
				}
			}
		}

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
