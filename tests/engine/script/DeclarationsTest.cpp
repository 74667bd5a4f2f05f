// The registered script interface against the lists in declarations/, both ways; and the checker itself against a
// small engine of its own.
#include <filesystem>
#include <fstream>
#include <sstream>
#include "DeclarationCheck.hpp"
#include "ScriptTestSupport.hpp"

namespace vlk::test
{
	namespace
	{
		using namespace AngelScript;

		class DeclarationsTest : public ScriptEngineTest
		{};

		[[nodiscard]] std::string ReadText(const std::filesystem::path& path)
		{
			std::ifstream file{ path, std::ios::binary };
			std::ostringstream text;
			text << file.rdbuf();
			return text.str();
		}

		[[nodiscard]] std::string Listed(const std::vector<std::string>& problems)
		{
			std::string text;
			for (const std::string& problem : problems)
			{
				text += problem + "\n";
			}
			return text;
		}

		TEST_F(DeclarationsTest, EveryListAgreesWithTheEngine)
		{
			asIScriptEngine* engine = scriptEngine();
			ASSERT_TRUE(host().takeMessages().empty());
			const std::filesystem::path folder = std::filesystem::path{ VELKOR_SCRIPT_TEST_DIR } / "declarations";
			int lists = 0;
			for (const auto& entry : std::filesystem::directory_iterator{ folder })
			{
				if (entry.path().extension() != ".txt")
				{
					continue;
				}
				++lists;
				const std::vector<std::string> problems = CheckDeclarations(engine, ParseDeclarationList(ReadText(entry.path())));
				EXPECT_TRUE(problems.empty()) << entry.path().filename() << ":\n" << Listed(problems);
			}
			EXPECT_GT(lists, 0);
			// Registration wrote no message, and the check's own compilations none either.
			EXPECT_TRUE(host().takeMessages().empty());
		}

		TEST_F(DeclarationsTest, NativeCallsTakeNoPlainValueAbove16BytesByValue)
		{
			const std::filesystem::path list = std::filesystem::path{ VELKOR_SCRIPT_TEST_DIR } / "declarations" /
				"generic.list";
			std::vector<std::string> generic;
			std::istringstream lines{ ReadText(list) };
			for (std::string line; std::getline(lines, line);)
			{
				if (!line.empty() && line[0] != '#')
				{
					generic.push_back(line);
				}
			}
			const std::vector<std::string> problems = NativeByValueProblems(scriptEngine(), generic);
			EXPECT_TRUE(problems.empty()) << Listed(problems);
		}

		TEST_F(DeclarationsTest, AOneLineScriptCompilesOnTheWholeTable)
		{
			(void)scriptEngine();
			EXPECT_TRUE(host().takeMessages().empty());
			const Script script = Script::CreateFromCode(U"int f() { return 1; }");
			EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
		}

		/// A type, a namespace and globals registered on a bare engine, to show what the checker catches.
		class CheckerEngine
		{
		public:
			CheckerEngine()
				: engine{ asCreateScriptEngine() }
			{
				engine->RegisterObjectType("P", 8, asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS | asOBJ_APP_CLASS_ALLINTS);
				engine->RegisterObjectProperty("P", "int32 x", 0);
				engine->RegisterObjectBehaviour("P", asBEHAVE_CONSTRUCT, "void f(int32 a, int32 b = 2) explicit",
					asFUNCTION(Nothing), asCALL_CDECL_OBJLAST);
				engine->RegisterObjectMethod("P", "int32 sum(bool twice = false) const", asFUNCTION(Nothing),
					asCALL_CDECL_OBJLAST);
				engine->SetDefaultNamespace("N");
				engine->RegisterGlobalFunction("int32 g(int32 n = 24)", asFUNCTION(Nothing), asCALL_CDECL);
				engine->RegisterGlobalProperty("const int32 K", &value);
				engine->SetDefaultNamespace("");
			}

			~CheckerEngine() { engine->ShutDownAndRelease(); }

			[[nodiscard]] std::vector<std::string> check(const std::string& list)
			{
				return CheckDeclarations(engine, ParseDeclarationList(list));
			}

			static void Nothing() {}

			asIScriptEngine* engine;

			int value = 3;
		};

		TEST(DeclarationChecker, FlagsLargePlainValuesPassedByValue)
		{
			CheckerEngine checker;
			checker.engine->RegisterObjectType("Big", 24, asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_ALLFLOATS | asOBJ_APP_CLASS);
			checker.engine->RegisterGlobalFunction("void take(Big)", asFUNCTION(CheckerEngine::Nothing), asCALL_CDECL);
			checker.engine->RegisterGlobalFunction("void byReference(const Big&in)", asFUNCTION(CheckerEngine::Nothing),
				asCALL_CDECL);
			checker.engine->RegisterGlobalFunction("Big give()", asFUNCTION(CheckerEngine::Nothing), asCALL_CDECL);
			EXPECT_EQ(NativeByValueProblems(checker.engine, {}).size(), 1u);
			EXPECT_TRUE(NativeByValueProblems(checker.engine, { "void take(Big)" }).empty());
		}

		TEST(DeclarationChecker, AcceptsTheExactListAndReportsEachDifference)
		{
			CheckerEngine checker;
			const std::string exact = "[type P]\nint32 x\nvoid f(int32 a, int32 b = 2) explicit\n"
									  "int32 sum(bool twice = false) const\n[namespace N]\nint32 g(int32 n = 24)\n"
									  "const int32 K\n[objecttypes]\nP 0x1010A 8\n";
			EXPECT_TRUE(checker.check(exact).empty()) << Listed(checker.check(exact));

			struct Case
			{
				const char* what;
				std::string from;
				std::string to;
			};
			const Case cases[] = {
				{ "a wrong default", "bool twice = false", "bool twice = true" },
				{ "explicit missing", "int32 b = 2) explicit", "int32 b = 2)" },
				{ "a member not listed", "int32 x\n", "" },
				{ "a method not registered", "[namespace N]", "int32 other() const\n[namespace N]" },
				{ "a namespace default", "int32 n = 24", "int32 n = 25" },
				{ "a constant not listed", "const int32 K\n", "" },
				{ "a wrong size", "P 0x1010A 8", "P 0x1010A 16" },
				{ "a wrong flag word", "P 0x1010A 8", "P 0x1030A 8" },
			};
			for (const Case& c : cases)
			{
				std::string list = exact;
				const std::size_t at = list.find(c.from);
				ASSERT_NE(at, std::string::npos) << c.what;
				list.replace(at, c.from.size(), c.to);
				EXPECT_EQ(checker.check(list).size(), 1u) << c.what << ":\n" << Listed(checker.check(list));
			}
		}
	}
}
