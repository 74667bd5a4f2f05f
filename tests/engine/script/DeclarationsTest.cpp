// The registered script interface against the sheet (src/engine/script/api/), both ways; and the checker itself against a
// small engine of its own.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include "DeclarationCheck.hpp"
#include "ScriptTestSupport.hpp"

namespace vlk::test
{
	namespace
	{
		using namespace AngelScript;

		// Reads the sheet folder's lists, parses and joins them, and lets the checker hold the
		// result against the engine that scriptEngine() supplies. Tests on the fixture judge that
		// engine; the departures test needs no engine and compares lists only. The
		// DeclarationChecker tests build a CheckerEngine each, confirm that an exact list gives no
		// problem, then change one piece of text at a time and expect a report.
		class DeclarationsTest : public ScriptEngineTest
		{};

		/// The declaration sheet the registration is generated from.
		[[nodiscard]] std::filesystem::path SheetFolder()
		{
			return std::filesystem::path{ VELKOR_SOURCE_DIR } / "src" / "engine" / "script" / "api";
		}

		// A file that can't be opened gives an empty string, not an error, so what a caller reads
		// from it is simply empty. Binary mode hands over line ends as stored.
		[[nodiscard]] std::string ReadText(const std::filesystem::path& path)
		{
			std::ifstream file{ path, std::ios::binary };
			std::ostringstream text;
			text << file.rdbuf();
			return text.str();
		}

		// Streamed behind an expectation, this is evaluated only when that expectation fails; the
		// same goes for a second check() call inside its argument.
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
			// The engine has to be fetched first, so that messages from its registration are there
			// to be seen. Stopping here keeps a failed registration from showing up as a long list
			// of differences.
			ASSERT_TRUE(host().takeMessages().empty());
			const std::filesystem::path folder = SheetFolder();
			// Each family lists its own scopes; the global namespace and others are shared, so the lists are
			// joined before the check.
			std::vector<std::vector<DeclarationSection>> lists;
			// The iterator throws if the folder does not exist, and its order is unspecified, so
			// no list may depend on being read before another.
			for (const auto& entry : std::filesystem::directory_iterator{ folder })
			{
				// The extension keeps departures.list and generic.list out; they lie in the same
				// folder but are not part of the sheet.
				if (entry.path().extension() == ".txt")
				{
					lists.push_back(ParseDeclarationList(ReadText(entry.path())));
				}
			}
			EXPECT_GT(lists.size(), 0u);
			const std::vector<std::string> problems = CheckDeclarations(engine, MergeDeclarationSections(lists));
			EXPECT_TRUE(problems.empty()) << Listed(problems);
			// Registration wrote no message, and the check's own compilations none either.
			EXPECT_TRUE(host().takeMessages().empty());
		}

		// Drops every space and tab, so "int32 b = 2" and "int32 b=2" both become "int32b=2".
		// Words run together too ("const int32 K" gives "constint32K"), so both sides of a
		// comparison must go through it.
		[[nodiscard]] std::string WithoutBlanks(const std::string& text)
		{
			std::string result;
			for (const char c : text)
			{
				if ((c != ' ') && (c != '\t'))
				{
					result += c;
				}
			}
			return result;
		}

		// departures.list names what is registered otherwise than published: each "- " line must be missing from
		// its scope's list, each "+ " line in it (the lists being checked against the engine above).
		TEST(DeclarationDepartures, EachDepartureIsWhatTheListsRegister)
		{
			const std::filesystem::path folder = SheetFolder();
			std::vector<std::vector<DeclarationSection>> lists;
			for (const auto& entry : std::filesystem::directory_iterator{ folder })
			{
				if (entry.path().extension() == ".txt")
				{
					lists.push_back(ParseDeclarationList(ReadText(entry.path())));
				}
			}
			const std::vector<DeclarationSection> merged = MergeDeclarationSections(lists);
			const std::vector<DeclarationSection> departures =
				ParseDeclarationList(ReadText(folder / "departures.list"));
			ASSERT_FALSE(departures.empty());
			for (const DeclarationSection& departure : departures)
			{
				SCOPED_TRACE(departure.kind + " " + departure.name);
				// Merging left one section per kind and name, so the first match holds all lines
				// of the scope. On unmerged lists it could be just one family's share.
				const auto listed = std::find_if(merged.begin(), merged.end(), [&](const DeclarationSection& m) {
					return (m.kind == departure.kind) && (m.name == departure.name);
				});
				ASSERT_NE(listed, merged.end());
				std::set<std::string> lines;
				for (const std::string& line : listed->lines)
				{
					lines.insert(WithoutBlanks(line));
				}
				EXPECT_FALSE(departure.lines.empty());
				for (const std::string& line : departure.lines)
				{
					// A mark, a blank and at least one character of declaration. It also guards
					// substr(2) below, which throws on a text shorter than two characters.
					ASSERT_GE(line.size(), 3u) << line;
					const std::string text = WithoutBlanks(line.substr(2));
					if (line.starts_with("- "))
					{
						EXPECT_EQ(lines.count(text), 0u) << "registered after all: " << line;
					}
					else
					{
						// A line with neither mark fails here and is then still looked up as if it
						// were a "+" line.
						EXPECT_TRUE(line.starts_with("+ ")) << line;
						EXPECT_EQ(lines.count(text), 1u) << "not registered: " << line;
					}
				}
			}
		}

		TEST_F(DeclarationsTest, NativeCallsTakeNoPlainValueAbove16BytesByValue)
		{
			const std::filesystem::path list = SheetFolder() /
				"generic.list";
			std::vector<std::string> generic;
			std::istringstream lines{ ReadText(list) };
			for (std::string line; std::getline(lines, line);)
			{
				// Unlike the other lists this one has no sections: each line that is neither empty
				// nor a "#" comment is one declaration, passed on exactly as written.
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
			// AngelScript refuses to build modules once a registration call has failed, so even a
			// script that uses nothing registered shows whether the whole configuration was
			// accepted.
			const Script script = Script::CreateFromCode(U"int f() { return 1; }");
			EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
		}

		/// A type, a namespace and globals registered on a bare engine, to show what the checker catches.
		class CheckerEngine
		{
		public:
			// Only the declarations matter here: every function is bound to Nothing whatever its
			// signature says, so no script may call them.
			CheckerEngine()
				: engine{ asCreateScriptEngine() }
			{
				engine->RegisterObjectType("P", 8, asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS | asOBJ_APP_CLASS_ALLINTS);
				engine->RegisterObjectProperty("P", "int32 x", 0);
				engine->RegisterObjectBehaviour("P", asBEHAVE_CONSTRUCT, "void f(int32 a, int32 b = 2) explicit",
					asFUNCTION(Nothing), asCALL_CDECL_OBJLAST);
				engine->RegisterObjectMethod("P", "int32 sum(bool twice = false) const", asFUNCTION(Nothing),
					asCALL_CDECL_OBJLAST);
				// The default namespace applies to all later registrations. It must go back to ""
				// at the end, or what the tests add themselves would land in N.
				engine->SetDefaultNamespace("N");
				engine->RegisterGlobalFunction("int32 g(int32 n = 24)", asFUNCTION(Nothing), asCALL_CDECL);
				// The engine keeps this address, so the object must stay in place while the engine
				// lives. The destructor shuts the engine down before the member goes away.
				engine->RegisterGlobalProperty("const int32 K", &value);
				engine->SetDefaultNamespace("");
			}

			~CheckerEngine() { engine->ShutDownAndRelease(); }

			// Only scopes that have a section in the list are compared: the template test lists
			// Box<T> alone, and P and N bring no problem. The sections are not merged, so give
			// each scope once.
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
			// 24 bytes, above the limit of 16, so passing it by value natively counts as a
			// problem.
			checker.engine->RegisterObjectType("Big", 24, asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_ALLFLOATS | asOBJ_APP_CLASS);
			checker.engine->RegisterGlobalFunction("void take(Big)", asFUNCTION(CheckerEngine::Nothing), asCALL_CDECL);
			checker.engine->RegisterGlobalFunction("void byReference(const Big&in)", asFUNCTION(CheckerEngine::Nothing),
				asCALL_CDECL);
			checker.engine->RegisterGlobalFunction("Big give()", asFUNCTION(CheckerEngine::Nothing), asCALL_CDECL);
			// Returned by value natively: wrong for this layout whatever its flag word says.
			checker.engine->RegisterObjectType("LineStyleParameters", 16, asOBJ_VALUE | asOBJ_APP_CLASS | asOBJ_APP_CLASS_ALLINTS);
			checker.engine->RegisterGlobalFunction("LineStyleParameters style()", asFUNCTION(CheckerEngine::Nothing),
				asCALL_CDECL);
			checker.engine->RegisterGlobalFunction("void takeStyle(LineStyleParameters)",
				asFUNCTION(CheckerEngine::Nothing), asCALL_CDECL);
			// The two are take(Big) and style(). A reference to Big, Big as a return value, and
			// the 16-byte LineStyleParameters as a parameter are not reported.
			EXPECT_EQ(NativeByValueProblems(checker.engine, {}).size(), 2u);
			EXPECT_TRUE(
				NativeByValueProblems(checker.engine, { "void take(Big)", "LineStyleParameters style()" }).empty());
		}

		TEST(DeclarationChecker, ChecksATemplateByItsSubtype)
		{
			CheckerEngine checker;
			asIScriptEngine* engine = checker.engine;
			engine->RegisterObjectType("Box<class T>", 0, asOBJ_REF | asOBJ_TEMPLATE | asOBJ_NOCOUNT);
			// The leading int&in is the hidden parameter through which AngelScript hands a
			// template factory the type of the instance. It is part of the registered declaration,
			// so the list has to spell it out.
			engine->RegisterObjectBehaviour("Box<T>", asBEHAVE_FACTORY, "Box<T>@ f(int&in, uint count) explicit",
				asFUNCTION(CheckerEngine::Nothing), asCALL_CDECL);
			engine->RegisterObjectMethod("Box<T>", "int find(uint at, const T&in if_handle_then_const value) const",
				asFUNCTION(CheckerEngine::Nothing), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod("Box<T>", "void put(const Box<T>& other, uint at = 3)",
				asFUNCTION(CheckerEngine::Nothing), asCALL_CDECL_OBJLAST);
			const std::string exact = "[type Box<T>]\nBox<T>@ f(int&in, uint count) explicit\n"
									  "int find(uint at, const T&in if_handle_then_const value) const\n"
									  "void put(const Box<T>& other, uint at = 3)\n";
			EXPECT_TRUE(checker.check(exact).empty()) << Listed(checker.check(exact));
			const std::pair<std::string, std::string> changes[] = {
				{ "uint at = 3", "uint at = 4" },
				{ "uint count) explicit", "uint count)" },
				{ "Box<T>@ f(int&in, uint count)", "Box<T>@ f(int&in, int count)" },
				{ "void put(const Box<T>& other, uint at = 3)\n", "" },
			};
			// At least one problem is asked for, not exactly one. Each "from" text must occur in
			// the exact list, since replace() throws when find() returns npos.
			for (const auto& [from, to] : changes)
			{
				std::string list = exact;
				list.replace(list.find(from), from.size(), to);
				EXPECT_FALSE(checker.check(list).empty()) << from;
			}
		}

		TEST(DeclarationChecker, ChecksAnEnumsValuesBothWays)
		{
			CheckerEngine checker;
			checker.engine->RegisterEnum("E");
			checker.engine->RegisterEnumValue("E", "A", 0);
			checker.engine->RegisterEnumValue("E", "B", 7);
			checker.engine->RegisterEnumValue("E", "Other", 7);
			// A value may be left out, as for A, or written in decimal or hexadecimal: 0x7 matches
			// the registered 7. B and Other share that value and are still told apart by name.
			const std::string exact = "[enum E] Cpp\nA  -> Zero\nB = 7\nOther = 0x7\n";
			EXPECT_TRUE(checker.check(exact).empty()) << Listed(checker.check(exact));
			const std::pair<std::string, std::string> changes[] = {
				{ "B = 7", "B = 8" },
				{ "Other = 0x7", "Other = seven" },
				{ "A  -> Zero\n", "" },
				{ "B = 7\n", "B = 7\nD\n" },
				{ "[enum E]", "[enum F]" },
			};
			for (const auto& [from, to] : changes)
			{
				std::string list = exact;
				list.replace(list.find(from), from.size(), to);
				// Exactly one problem each: an enum the engine does not know, such as F, counts
				// once and not again for each of its values.
				EXPECT_EQ(checker.check(list).size(), 1u) << from << " -> " << to << ":\n" << Listed(checker.check(list));
			}
		}

		TEST(DeclarationChecker, AcceptsTheExactListAndReportsEachDifference)
		{
			CheckerEngine checker;
			// What follows a line's mark ("->", "~>", "=>") is the generator's, not the script's.
			const std::string exact = "[type P] CppP\nint32 x  -> m_x\nvoid f(int32 a, int32 b = 2) explicit  => Make\n"
									  "int32 sum(bool twice = false) const  ~> int32 sum(Twice) const\n"
									  "[namespace N]\nint32 g(int32 n = 24)\n"
									  "const int32 K\n[objecttypes]\nP 0x1010A 8\n";
			EXPECT_TRUE(checker.check(exact).empty()) << Listed(checker.check(exact));

			struct Case
			{
				const char* what;
				std::string from;
				std::string to;
			};
			// A "from" that ends in a newline removes a whole line. The unregistered method is put
			// before "[namespace N]" so that it falls into the section of P.
			const Case cases[] = {
				{ "a wrong default", "bool twice = false", "bool twice = true" },
				{ "explicit missing", "int32 b = 2) explicit", "int32 b = 2)" },
				{ "a member not listed", "int32 x  -> m_x\n", "" },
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
				// A changed default or a lost "explicit" must count once, as a difference in a
				// known function, and not twice as one missing and one unlisted.
				EXPECT_EQ(checker.check(list).size(), 1u) << c.what << ":\n" << Listed(checker.check(list));
			}
		}
	}
}
