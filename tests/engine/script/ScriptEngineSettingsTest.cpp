// What a host sets on the script engine through Script::GetEngine() is what it finds there after every build.
#include <algorithm>
#include <string>
#include <vector>
#include "ScriptTestSupport.hpp"

namespace vlk::test
{
	namespace
	{
		using namespace AngelScript;

		/// A host's JIT compiler: it compiles nothing and keeps the names of the functions it was handed.
		class NamingJITCompiler final : public asIJITCompiler
		{
		public:
			int CompileFunction(asIScriptFunction* function, asJITFunction* output) override
			{
				*output = nullptr;
				names.push_back(function->GetName());
				return asNOT_SUPPORTED;
			}

			void ReleaseJITFunction(asJITFunction) override {}

			std::vector<std::string> names;
		};

		struct SettingsBuildKind
		{
			const char* name;
			int32 option;
			bool destructor;
		};

		using ScriptEngineSettingsTest = ScriptEngineTest;

		// A host's JIT compiler is kept and handed the module's functions, and the JIT instructions property is
		// the host's, whichever build ran; where the host installed no compiler, a build without line cues whose
		// code declares a destructor still stops its call at the limit before its next statement.
		TEST_F(ScriptEngineSettingsTest, AHostsJITCompilerAndPropertyOutlastEveryBuild)
		{
			asIScriptEngine* engine = Script::GetEngine();
			ASSERT_NE(engine, nullptr);
			const SettingsBuildKind kinds[] = {
				{ "with line cues, a destructor", Script::WithLineCues, true },
				{ "without line cues, a destructor", 0, true },
				{ "without line cues, no destructor", 0, false },
			};
			const std::string withDestructor = "class T { bool slow = false; ~T() { while (slow) {} } }\n"
											   "int after = 0;\n"
											   "int f(bool slow) { after = 0; { T t; t.slow = slow; } after = 1; return 7; }\n"
											   "int readAfter() { return after; }\n";
			const std::string plain = "int f(bool slow) { return slow ? 7 : 8; }\n";
			for (const SettingsBuildKind& kind : kinds)
			{
				for (const bool hostCompiler : { false, true })
				{
					for (const asPWORD property : { asPWORD{ 0 }, asPWORD{ 1 } })
					{
						SCOPED_TRACE(std::string{ kind.name } + (hostCompiler ? ", host's compiler" : ", no compiler") +
							", property " + std::to_string(property));
						NamingJITCompiler compiler;
						ASSERT_GE(engine->SetJITCompiler(hostCompiler ? &compiler : nullptr), 0);
						ASSERT_GE(engine->SetEngineProperty(asEP_INCLUDE_JIT_INSTRUCTIONS, property), 0);

						const Script script =
							Script::CreateFromCode(U32(kind.destructor ? withDestructor : plain), kind.option);
						ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
						EXPECT_EQ(engine->GetJITCompiler(), hostCompiler ? &compiler : nullptr);
						EXPECT_EQ(engine->GetEngineProperty(asEP_INCLUDE_JIT_INSTRUCTIONS), property);
						if (hostCompiler)
						{
							EXPECT_NE(std::find(compiler.names.begin(), compiler.names.end(), "f"),
								compiler.names.end());
						}

						const ScriptResult<int32> value = script.call<int32>(U"int f(bool)", kind.destructor ? false : true);
						ASSERT_TRUE(value) << value.error();
						EXPECT_EQ(value.value(), 7);
						if (kind.destructor && !hostCompiler)
						{
							const ScriptResult<int32> stopped =
								script.callWithLimit<int32>(U"int f(bool)", Duration{ 0.2 }, true);
							ASSERT_FALSE(stopped);
							EXPECT_TRUE(stopped.error().ends_with(U"Script time limit of 200 ms exceeded"))
								<< stopped.error();
							const ScriptResult<int32> after = script.call<int32>(U"int readAfter()");
							ASSERT_TRUE(after) << after.error();
							EXPECT_EQ(after.value(), 0);
						}
						EXPECT_EQ(engine->GetJITCompiler(), hostCompiler ? &compiler : nullptr);
						engine->SetJITCompiler(nullptr);
						engine->SetEngineProperty(asEP_INCLUDE_JIT_INSTRUCTIONS, 0);
					}
				}
			}
		}
	}
}
