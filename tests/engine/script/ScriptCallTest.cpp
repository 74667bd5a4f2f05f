// Running script functions through vlk::Script: arguments and results, errors as texts, user data for the
// script-side System::Update, time limits and nested calls.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include "ScriptTestSupport.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/script/detail/ScriptAbortPoints.hpp"

namespace vlk::test
{
	namespace
	{
		using namespace AngelScript;
		using namespace std::chrono_literals;

		uint64 g_seenID = 0;

		void ReadUserData()
		{
			asIScriptContext* context = asGetActiveContext();
			const auto* id = static_cast<const uint64*>(context->GetUserData(3000));
			g_seenID = id ? *id : 0;
		}

		/// What the script-side System::Update does when it lets a frame advance.
		void AdvanceFrame()
		{
			if (auto* slot = static_cast<const void**>(asGetActiveContext()->GetUserData(3001)))
			{
				*slot = nullptr;
			}
		}

		Script g_inner;

		/// Lets go of g_inner before the engine ends, also when a test stopped early.
		class ScriptCallTest : public ScriptEngineTest
		{
		protected:
			void TearDown() override
			{
				g_inner = Script{};
				ScriptEngineTest::TearDown();
			}
		};

		int32 CallInner(const int32 x)
		{
			const ScriptResult<int32> result = g_inner.call<int32>(U"int inner(int)", x);
			return result ? result.value() : -1;
		}

		int32 CallInnerWithLongerLimit(const int32 x)
		{
			const ScriptResult<int32> result = g_inner.callWithLimit<int32>(U"int inner(int)", Duration{ 30.0 }, x);
			return result ? result.value() : -1;
		}

		void DoNothing() {}

		int32 g_count = 0;

		void Count() { ++g_count; }

		void RegisterHelpers(asIScriptEngine* engine)
		{
			engine->SetDefaultNamespace("CallTest");
			engine->RegisterGlobalFunction("void DoNothing()", asFUNCTION(DoNothing), asCALL_CDECL);
			engine->RegisterGlobalFunction("void Count()", asFUNCTION(Count), asCALL_CDECL);
			engine->RegisterGlobalFunction("int CallInnerWithLongerLimit(int)", asFUNCTION(CallInnerWithLongerLimit),
				asCALL_CDECL);
			engine->RegisterGlobalFunction("void ReadUserData()", asFUNCTION(ReadUserData), asCALL_CDECL);
			engine->RegisterGlobalFunction("void AdvanceFrame()", asFUNCTION(AdvanceFrame), asCALL_CDECL);
			engine->RegisterGlobalFunction("int CallInner(int)", asFUNCTION(CallInner), asCALL_CDECL);
			engine->SetDefaultNamespace("");
		}

		TEST_F(ScriptCallTest, ArgumentsAndResultsOfEveryKind)
		{
			const Script script = Script::CreateFromCode(U"double half(double x) { return x / 2; }\n"
														 U"int8 neg(int8 x) { return -x; }\n"
														 U"uint64 big(uint64 x) { return x + 1; }\n"
														 U"bool flip(bool b) { return !b; }\n"
														 U"float third(float x) { return x / 3; }\n"
														 U"Vec2 same(const Vec2&in v) { return v; }\n"
														 U"Vec3 byValue(Vec3 v) { return v; }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			EXPECT_EQ(script.call<double>(U"double half(double)", 3.0).value(), 1.5);
			EXPECT_EQ(script.call<int32>(U"int8 neg(int8)", 5).value(), -5);
			EXPECT_EQ(script.call<uint64>(U"uint64 big(uint64)", uint64{ 0xFFFFFFFFFFull }).value(), 0x10000000000ull);
			EXPECT_TRUE(script.call<bool>(U"bool flip(bool)", false).value());
			EXPECT_EQ(script.call<float>(U"float third(float)", 3.0f).value(), 1.0f);
			const Vec2 v{ 1.25, -2.5 };
			EXPECT_EQ(script.call<Vec2>(U"Vec2 same(const Vec2&in)", v).value(), v);
			const Vec3 w{ 446.5, -1.0, 3.0 };
			EXPECT_EQ(script.call<Vec3>(U"Vec3 byValue(Vec3)", w).value(), w);
		}

		TEST_F(ScriptCallTest, ErrorsAreTextsAndTheNextCallWorks)
		{
			const Script script = Script::CreateFromCode(U"int div(int a, int b)\n{\n\treturn a / b;\n}\n", 1);
			const ScriptResult<int32> failed = script.call<int32>(U"int div(int, int)", 1, 0);
			EXPECT_FALSE(failed);
			EXPECT_EQ(failed.error(), U"(3): Divide by zero");
			EXPECT_EQ(failed.exception(), U"Divide by zero");
			EXPECT_EQ(script.call<int32>(U"int div(int, int)", 6, 3).value(), 2);

			const ScriptResult<void> missing = script.run(U"nothing");
			EXPECT_FALSE(missing);
			EXPECT_EQ(missing.error(), U"Script function 'nothing' not found");
			EXPECT_FALSE(Script{}.run(U"f"));
			EXPECT_FALSE(script.call<int32>(U"int div(int, int)", 1));
		}

		TEST_F(ScriptCallTest, TheRunningScriptsIDAndTheFrameSlotAreAttached)
		{
			RegisterHelpers(scriptEngine());
			const Script script = Script::CreateFromCode(
				U"void read() { CallTest::ReadUserData(); }\nvoid frame() { CallTest::AdvanceFrame(); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			g_seenID = 0;
			const ScriptResult<void> read = script.run(U"read");
			ASSERT_TRUE(read);
			EXPECT_EQ(g_seenID, script.id());
			EXPECT_FALSE(read.advancedFrame());
			EXPECT_TRUE(script.run(U"frame").advancedFrame());
		}

		TEST_F(ScriptCallTest, ATimeLimitEndsAnEndlessLoop)
		{
			for (const int32 options : { 0, 1 })
			{
				const Script script = Script::CreateFromCode(U"void spin()\n{\n\twhile (true) {}\n}\n", options);
				const auto start = std::chrono::steady_clock::now();
				const ScriptResult<void> result = script.run(U"spin", Duration{ 0.1 });
				const auto took = std::chrono::steady_clock::now() - start;
				ASSERT_FALSE(result);
				EXPECT_TRUE(result.error().ends_with(U"): Script time limit of 100 ms exceeded")) << result.error();
				EXPECT_LT(took, 5s);
				// Without a limit again, a short call runs normally.
				EXPECT_TRUE(Script::CreateFromCode(U"void f() {}").run(U"f"));
			}
		}

		/// Runs a limited call; should it still run after `rescueAfter` (it escaped its limit), aborts its context
		/// every few milliseconds until it returns, so that the test fails instead of hanging.
		ScriptResult<void> RunWithRescue(const Script& script, asIScriptContext* context, const Duration limit,
			const std::chrono::milliseconds rescueAfter)
		{
			std::mutex mutex;
			std::condition_variable returned;
			bool done = false;
			std::thread rescue{ [&] {
				std::unique_lock lock{ mutex };
				if (returned.wait_for(lock, rescueAfter, [&] { return done; }))
				{
					return;
				}
				while (!returned.wait_for(lock, 10ms, [&] { return done; }))
				{
					context->Abort();
				}
			} };
			ScriptResult<void> result = script.run(U"f", limit);
			{
				const std::lock_guard lock{ mutex };
				done = true;
			}
			returned.notify_one();
			rescue.join();
			return result;
		}

		// The limit may run out inside a call that the library or a container runs in a nested state of the
		// context (a destructor, an opCmp of a sort, an opAssign of a copy), or inside another script's call.
		struct LimitCase
		{
			const char* name;
			const char* code;
		};

		const LimitCase LimitCases[] = {
			{ "DestructorOfOneStatement", "class T { int n; ~T() { n = 1; } }\nvoid f() { for (;;) { T t; } }\n" },
			{ "DestructorCallingAHostFunction",
				"class T { ~T() { CallTest::DoNothing(); } }\nvoid f() { for (;;) { T t; } }\n" },
			{ "DestructorCallingABoundSleep", "class T { ~T() { System::Sleep(1); } }\nvoid f() { for (;;) { T t; } }\n" },
			{ "DestructorCallingAnotherScript",
				"class T { ~T() { CallTest::CallInner(200); } }\nvoid f() { for (;;) { T t; } }\n" },
			{ "OpCmpCalledBySort", "class T { int v; int opCmp(const T&in o) const { return v - o.v; } }\n"
								   "void f() { Array<T> a(64); for (;;) { a.sort(); } }\n" },
			{ "OpAssignCalledByACopy", "class T { int v; T& opAssign(const T&in o) { v = o.v; return this; } }\n"
									   "void f() { Array<T> a(16); Array<T> b; for (;;) { b = a; } }\n" },
		};

		void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

		class ScriptTimeLimitTest : public ScriptCallTest, public ::testing::WithParamInterface<LimitCase>
		{};

		TEST_P(ScriptTimeLimitTest, EndsTheCallWhereverItRunsOut)
		{
			RegisterHelpers(scriptEngine());
			g_inner = Script::CreateFromCode(
				U"int inner(int x)\n{\n\tint s = 0;\n\tfor (int i = 0; i < x; ++i)\n\t{\n\t\ts += i;\n\t}\n\treturn s;\n}\n",
				Script::WithLineCues);
			ASSERT_TRUE(g_inner.isCompiled()) << Joined(g_inner.messages());
			const Script script = Script::CreateFromCode(U32(GetParam().code), Script::WithLineCues);
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			asIScriptContext* context = host().getModule(script.id())->context;
			for (int run = 0; run < 50; ++run)
			{
				const auto start = std::chrono::steady_clock::now();
				const ScriptResult<void> result = RunWithRescue(script, context, Duration{ 0.1 }, 3s);
				const auto took = std::chrono::steady_clock::now() - start;
				ASSERT_FALSE(result);
				EXPECT_TRUE(result.error().ends_with(U"): Script time limit of 100 ms exceeded")) << result.error().toUTF8();
				ASSERT_LT(took, 1s) << "run " << run;
			}
		}

		INSTANTIATE_TEST_SUITE_P(Cases, ScriptTimeLimitTest, ::testing::ValuesIn(LimitCases),
			[](const ::testing::TestParamInfo<LimitCase>& info) { return std::string{ info.param.name }; });

		TEST_F(ScriptCallTest, AnOuterLimitThatRunsOutInANestedCallEndsTheOuterCallOnItsReturn)
		{
			RegisterHelpers(scriptEngine());
			g_inner = Script::CreateFromCode(U"int inner(int x) { int s = 0; while (true) { s += x; } return s; }");
			// Without line cues nothing between the return and Count() would check the limit.
			const Script outer = Script::CreateFromCode(
				U"void f() { CallTest::CallInner(1); CallTest::Count(); }\n"
				U"void g() { CallTest::CallInnerWithLongerLimit(1); CallTest::Count(); }\n");
			ASSERT_TRUE(outer.isCompiled()) << Joined(outer.messages());
			for (const StringView function : { U"f", U"g" })
			{
				g_count = 0;
				const auto start = std::chrono::steady_clock::now();
				const ScriptResult<void> result = outer.run(function, Duration{ 0.1 });
				EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
				ASSERT_FALSE(result);
				EXPECT_TRUE(result.error().ends_with(U"): Script time limit of 100 ms exceeded")) << result.error().toUTF8();
				EXPECT_EQ(g_count, 0) << function.toUTF8();
			}
		}

		// A destructor that never returns, which the library runs in a nested state for an instruction of the script
		// (a local's release at the end of a block, a handle set to null), is aborted at the limit. Nothing of the
		// outer call runs after it, built with line cues or without: not the next statement's bound call, nor its
		// write of a global the host reads, also when the release ends a function the outer one called or a branch
		// that jumps past the other. The call ends with the limit's text, also when the release was its last act.
		struct ReleaseCase
		{
			const char* name;
			const char* code;
		};

		const ReleaseCase ReleaseCases[] = {
			{ "BlockThenBoundCall", "void f() { { T t; } CallTest::Count(); }\n" },
			{ "BlockThenGlobalWrite", "void f() { { T t; } CallTest::written = 1; }\n" },
			{ "HandleSetToNull", "void f() { T@ t = T(); @t = null; CallTest::written = 1; CallTest::Count(); }\n" },
			{ "BranchThatJumpsPastTheOther",
				"void f() { if (CallTest::written == 0) { T t; } else { CallTest::Count(); } CallTest::written = 1; }\n" },
			{ "ReturnOfACalledFunction", "void g() { T t; }\nvoid f() { g(); CallTest::written = 1; CallTest::Count(); }\n" },
			{ "ValueReturnOfACalledFunction",
				"int g() { T t; return 2; }\nvoid f() { int x = g(); CallTest::written = x; CallTest::Count(); }\n" },
			{ "LastStatement", "void f() { CallTest::Count(); T t; }\n" },
		};

		int32 g_written = 0;

		TEST_F(ScriptCallTest, NothingOfTheOuterCallRunsAfterAnAbortedRelease)
		{
			RegisterHelpers(scriptEngine());
			scriptEngine()->SetDefaultNamespace("CallTest");
			scriptEngine()->RegisterGlobalProperty("int written", &g_written);
			scriptEngine()->SetDefaultNamespace("");
			for (const ReleaseCase& c : ReleaseCases)
			{
				for (const int32 option : { 0, int32{ Script::WithLineCues } })
				{
					SCOPED_TRACE(std::string{ c.name } + (option ? " with line cues" : " without line cues"));
					const Script script =
						Script::CreateFromCode(U32(std::string{ "class T { ~T() { for (;;) {} } }\n" } + c.code), option);
					ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
					g_count = 0;
					g_written = 0;
					const ScriptResult<void> result = script.run(U"f", Duration{ 0.3 });
					EXPECT_FALSE(result);
					EXPECT_TRUE(result.error().ends_with(U"): Script time limit of 300 ms exceeded")) << result.error();
					// Only the last case's Count() comes before the release.
					EXPECT_EQ(g_count, (std::string_view{ c.name } == "LastStatement") ? 1 : 0);
					EXPECT_EQ(g_written, 0);
				}
			}
			// A function whose release of its local is its last act before the return of its value.
			for (const int32 option : { 0, int32{ Script::WithLineCues } })
			{
				const Script script =
					Script::CreateFromCode(U"class T { ~T() { for (;;) {} } }\nint h() { T t; return 1; }\n", option);
				ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
				const ScriptResult<int32> result = script.callWithLimit<int32>(U"int h()", Duration{ 0.3 });
				EXPECT_FALSE(result) << option;
				EXPECT_TRUE(result.error().ends_with(U"): Script time limit of 300 ms exceeded")) << result.error();
			}
		}

		// Builds without line cues get the checks only when their code may declare a destructor; however it is
		// spelled, one is never missed (a wrong yes costs only speed).
		TEST(ScriptAbortPoints, EveryWayOfWritingADestructorIsSeen)
		{
			const std::pair<const char*, bool> cases[] = {
				{ "class T { ~T() {} }", true },
				{ "class T { ~ T ( ) {} }", true },
				{ "class T {\n\t~T\n() {} }", true },
				{ "mixin class M { ~M() {} }", true },
				{ "class Ünï { ~Ünï() {} }", true },
				{ "external shared class T;", true },
				{ "int f(int x) { return ~x; }", false },
				{ "int f(int x) { return ~ (x + 1); }", false },
				{ "int externals = 1; int external_count = 2;", false },
				{ "class T { T() {} }", false },
				{ "", false },
				{ "~", false },
				{ "int f() { return 1; } // ~", false },
			};
			for (const auto& [code, expected] : cases)
			{
				EXPECT_EQ(detail::MayDeclareScriptDestructor(code), expected) << code;
			}
		}

		// The destructor spelled apart and declared in an include is found too: nothing after its release runs.
		TEST_F(ScriptCallTest, ADestructorSpelledApartOrIncludedStillStopsTheCall)
		{
			RegisterHelpers(scriptEngine());
			TempFolder folder;
			WriteFile(folder / "t.as", "class T { ~ T\n( ) { for (;;) {} } }\n");
			WriteFile(folder / "main.as", "#include \"t.as\"\nvoid f() { { T t; } CallTest::Count(); }\n");
			const Script script = Script::CreateFromFile(U32(folder / "main.as"));
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			g_count = 0;
			const ScriptResult<void> result = script.run(U"f", Duration{ 0.3 });
			EXPECT_FALSE(result);
			EXPECT_EQ(g_count, 0);
		}

		// The same statements after a destructor that finishes, and without a limit, all run.
		/// A result whose copy fails for want of memory, as any result's copy may.
		struct Unlucky
		{
			int32 value = 0;

			Unlucky() = default;

			Unlucky(const Unlucky&) { throw std::bad_alloc{}; }

			Unlucky& operator=(const Unlucky&) = default;
		};

		// The copy of the result throws inside a limited call: the call's limit leaves the timer and the context as
		// it goes, so that nothing uses it afterwards: the next calls, with and without a limit, run as they should.
		TEST_F(ScriptCallTest, AResultThatCannotBeCopiedLeavesNoLimitBehind)
		{
			ASSERT_GE(scriptEngine()->RegisterObjectType("Unlucky", sizeof(Unlucky),
						  asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS | asOBJ_APP_CLASS_ALLINTS),
				0);
			for (const int32 option : { 0, int32{ Script::WithLineCues } })
			{
				SCOPED_TRACE(option ? "with line cues" : "without line cues");
				const Script script = Script::CreateFromCode(U"Unlucky make() { Unlucky u; return u; }\n"
															 U"int loop(int n) { int s = 0; for (int i = 0; i < n; ++i) { s += i % 7; } return s; }\n"
															 U"void spin() { for (;;) {} }\n",
					option);
				ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
				EXPECT_THROW((void)script.callWithLimit<Unlucky>(U"Unlucky make()", Duration{ 0.05 }), std::bad_alloc);
				// Past the end of the limit that the throw left.
				std::this_thread::sleep_for(std::chrono::milliseconds{ 150 });
				const ScriptResult<int32> loop = script.callWithLimit<int32>(U"int loop(int)", none, 2'000'000);
				ASSERT_TRUE(loop) << loop.error();
				EXPECT_EQ(loop.value(), 5'999'995);
				const ScriptResult<int32> limited =
					script.callWithLimit<int32>(U"int loop(int)", Duration{ 60.0 }, 2'000'000);
				ASSERT_TRUE(limited) << limited.error();
				EXPECT_EQ(limited.value(), 5'999'995);
				const ScriptResult<void> spun = script.run(U"spin", Duration{ 0.1 });
				EXPECT_FALSE(spun);
				EXPECT_TRUE(spun.error().ends_with(U"): Script time limit of 100 ms exceeded")) << spun.error();
			}
		}

		TEST_F(ScriptCallTest, AfterAFinishedDestructorTheOuterCallRunsOn)
		{
			RegisterHelpers(scriptEngine());
			scriptEngine()->SetDefaultNamespace("CallTest");
			scriptEngine()->RegisterGlobalProperty("int written", &g_written);
			scriptEngine()->SetDefaultNamespace("");
			for (const int32 option : { 0, int32{ Script::WithLineCues } })
			{
				const Script script = Script::CreateFromCode(
					U"class T { int n; ~T() { for (int i = 0; i < 1000; ++i) { n += i; } CallTest::Count(); } }\n"
					U"int g() { T t; return 2; }\n"
					U"void f() { { T t; } CallTest::Count(); T@ u = T(); @u = null; CallTest::written += g(); "
					U"CallTest::Count(); }\n",
					option);
				ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
				for (const Optional<Duration>& limit : { Optional<Duration>{}, Optional<Duration>{ Duration{ 60.0 } } })
				{
					g_count = 0;
					g_written = 0;
					const ScriptResult<void> result = script.run(U"f", limit);
					ASSERT_TRUE(result) << result.error();
					EXPECT_EQ(g_count, 5) << option;
					EXPECT_EQ(g_written, 2) << option;
				}
			}
		}

		TEST_F(ScriptCallTest, NestedCallsRunOnTheRunningContext)
		{
			RegisterHelpers(scriptEngine());
			g_inner = Script::CreateFromCode(U"int inner(int x) { return x * 10; }");
			const Script outer = Script::CreateFromCode(U"int outer(int x) { return CallTest::CallInner(x) + 1; }");
			ASSERT_TRUE(outer.isCompiled()) << Joined(outer.messages());
			EXPECT_EQ(outer.call<int32>(U"int outer(int)", 4).value(), 41);
		}

		TEST_F(ScriptCallTest, EndlessRecursionEndsInStackOverflow)
		{
			const Script script = Script::CreateFromCode(U"int deeper(int n) { return deeper(n + 1) + 1; }");
			const ScriptResult<int32> result = script.call<int32>(U"int deeper(int)", 0);
			EXPECT_FALSE(result);
			EXPECT_EQ(result.exception(), U"Stack overflow");
		}
	}
}
