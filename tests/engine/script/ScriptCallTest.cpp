// Running script functions through vlk::Script: arguments and results, errors as texts, user data for the
// script-side System::Update, time limits and nested calls.
#include <chrono>
#include <thread>
#include "ScriptTestSupport.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"

namespace vlk::test
{
	namespace
	{
		using namespace AngelScript;
		using namespace std::chrono_literals;

		class ScriptCallTest : public ScriptEngineTest
		{};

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

		int32 CallInner(const int32 x)
		{
			const ScriptResult<int32> result = g_inner.call<int32>(U"int inner(int)", x);
			return result ? result.value() : -1;
		}

		void RegisterHelpers(asIScriptEngine* engine)
		{
			engine->SetDefaultNamespace("CallTest");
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

		TEST_F(ScriptCallTest, NestedCallsRunOnTheRunningContext)
		{
			RegisterHelpers(scriptEngine());
			g_inner = Script::CreateFromCode(U"int inner(int x) { return x * 10; }");
			const Script outer = Script::CreateFromCode(U"int outer(int x) { return CallTest::CallInner(x) + 1; }");
			ASSERT_TRUE(outer.isCompiled()) << Joined(outer.messages());
			EXPECT_EQ(outer.call<int32>(U"int outer(int)", 4).value(), 41);
			g_inner = Script{};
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
