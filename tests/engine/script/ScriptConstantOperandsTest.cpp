// The builder's refusal of operators given constants the library's compiler stops the program on: over a generated
// matrix of literal forms and operators it refuses exactly the scripts the library alone stops on (each built in a
// child process), and valid scripts of the shapes near them build and give their values.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "support/TempFolder.hpp"
#include "xvfb/ChildProcess.hpp"

namespace vlk::test
{
	namespace
	{
		/// Literals of each type, each bare, under a unary operator, cast or bracketed; names of constants and of
		/// variables that are not.
		[[nodiscard]] std::vector<std::string> Forms()
		{
			const char* const literals[] = { "true", "1", "2147483648", "0x1", "0xFFFFFFFFFFFFFFFF", "2.5", "2.5f", "'c'",
				"\"s\"", "null", "function(a) { return a; }" };
			const char* const wrappers[] = { "", "-", "+", "~", "!", "(", "int8(", "uint(", "double(", "bool(", "!(",
				"-(-", "++" };
			std::vector<std::string> forms;
			for (const char* wrapper : wrappers)
			{
				for (const char* literal : literals)
				{
					const std::string w = wrapper;
					forms.push_back(w + literal + std::string(std::count(w.begin(), w.end(), '('), ')'));
				}
			}
			// Declared by every script of the matrix: constants of a namespace, a function and an enumeration, and
			// variables.
			for (const char* name : { "gb", "gi", "gd", "N::nb", "lb", "li", "lu8", "E::A", "vb", "vi", "cs", "!lb", "-gi" })
			{
				forms.push_back(name);
			}
			forms.push_back("lb--");
			forms.push_back("null++");
			forms.push_back("not true");
			forms.push_back("(true and false)");
			forms.push_back("(1 + 2)");
			forms.push_back("(1 < 2)");
			return forms;
		}

		constexpr const char* Operators[] = { "&", "|", "^", "<<", ">>", ">>>", "+", "-", "*", "/", "%", "**", "<", ">",
			"<=", ">=", "==", "!=", "&&", "||", "^^", "is", "!is" };

		constexpr const char* Prelude = "const bool gb = true; const int gi = 2; const double gd = 2.5; "
										"namespace N { const bool nb = false; } enum E { A, B } ";

		constexpr const char* Locals = "const bool lb = true; const int li = 3; const uint8 lu8 = 4; bool vb = true; "
									   "int vi = 1; const String cs = \"s\"; ";

		[[nodiscard]] std::string ExpressionScript(const std::string& expression)
		{
			return std::string{ Prelude } + "void f() { " + Locals + "auto x = " + expression + "; }";
		}

		struct Outcome
		{
			std::string library;
			std::string builder;
		};

		/// Each script built by the library alone and by the builder, in the child's processes.
		[[nodiscard]] std::vector<Outcome> BuildInChild(const std::vector<std::string>& codes)
		{
			TempFolder folder;
			const std::string file = folder / "scripts.txt";
			{
				std::ofstream out{ file };
				for (const std::string& code : codes)
				{
					out << code << '\n';
				}
			}
			ChildOptions options;
			options.timeout = std::chrono::milliseconds{ 600000 };
			options.environment = { { "VELKOR_NONINTERACTIVE", "1" }, { "SDL_AUDIODRIVER", "dummy" } };
			const ChildRun run = RunChild({ VELKOR_SCRIPT_CONSTANTS_CHILD, file, "6" }, options);
			EXPECT_EQ(run.exitCode, 0) << run.describe();
			EXPECT_NE(run.out.find("CHILD DONE " + std::to_string(codes.size())), std::string::npos) << run.describe();

			std::vector<Outcome> outcomes(codes.size());
			std::istringstream lines{ run.out };
			for (std::string line; std::getline(lines, line);)
			{
				std::istringstream words{ line };
				std::size_t index = 0;
				Outcome outcome;
				if ((words >> index >> outcome.library >> outcome.builder) && (index < codes.size()) &&
					outcome.library.find_first_not_of("abcdefghijklmnopqrstuvwxyz-0123456789") == std::string::npos)
				{
					outcomes[index] = outcome;
				}
			}
			return outcomes;
		}

		/// The builder refuses every script the library stops on, builds every one it builds, and refuses for
		/// constants only what stops it; beside null (whose partner's type it does not know) it may refuse what the
		/// library refuses too. Gives how many stop the library.
		std::size_t ExpectExact(const std::vector<std::string>& codes, const std::vector<Outcome>& outcomes)
		{
			std::size_t stops = 0;
			for (std::size_t i = 0; i < codes.size(); ++i)
			{
				const Outcome& o = outcomes[i];
				EXPECT_FALSE(o.library.empty()) << codes[i];
				if (o.library.empty())
				{
					continue;
				}
				const bool stopsTheLibrary = (o.library != "built") && (o.library != "refused");
				stops += stopsTheLibrary ? 1 : 0;
				if (stopsTheLibrary)
				{
					EXPECT_TRUE((o.builder == "constants") || (o.builder == "null"))
						<< "the library " << o.library << ", the builder " << o.builder << " on: " << codes[i];
				}
				else if ((o.library == "refused") && (o.builder == "null"))
				{
					// Refused all the same.
				}
				else
				{
					// Refused or built by the builder as by the library.
					EXPECT_EQ(o.builder, o.library) << codes[i];
				}
			}
			return stops;
		}

		TEST(ScriptConstantOperands, TheBuilderRefusesExactlyWhatStopsTheLibrary)
		{
			// Each form beside each of a few partners (on both sides) and alone, with every binary operator.
			const std::vector<std::string> forms = Forms();
			const char* const partners[] = { "true", "1", "\"s\"", "null", "function(a) { return a; }", "lb" };
			std::vector<std::string> codes;
			for (const std::string& form : forms)
			{
				codes.push_back(ExpressionScript(form));
				for (const char* op : Operators)
				{
					for (const char* partner : partners)
					{
						codes.push_back(ExpressionScript(form + " " + op + " " + partner));
						codes.push_back(ExpressionScript(std::string{ partner } + " " + op + " " + form));
					}
				}
			}
			const std::size_t stops = ExpectExact(codes, BuildInChild(codes));
			// The matrix reaches what it is made for.
			EXPECT_GT(stops, codes.size() / 50) << codes.size();
		}

		/// Script classes without operators and with each operator taking a handle, an integer or a string.
		[[nodiscard]] std::string ObjectPrelude()
		{
			const std::pair<const char*, const char*> names[] = { { "+", "Add" }, { "-", "Sub" }, { "*", "Mul" },
				{ "/", "Div" }, { "%", "Mod" }, { "**", "Pow" }, { "&", "And" }, { "|", "Or" }, { "^", "Xor" },
				{ "<<", "Shl" }, { ">>", "Shr" }, { ">>>", "UShr" } };
			std::string prelude = "class P { int x = 1; } funcdef void CB(); P@ mk() { return P(); }\n";
			for (const auto& [type, parameter] : { std::pair{ "FH", "FH@ o" }, std::pair{ "FI", "int o" },
					 std::pair{ "FS", "const String &in o" } })
			{
				prelude += std::string{ "class " } + type + " {";
				for (const auto& [op, name] : names)
				{
					prelude += std::string{ " int op" } + name + "(" + parameter + ") { return 1; } int op" + name +
							   "_r(" + parameter + ") { return 2; } " + type + "@ op" + name + "Assign(" + parameter +
							   ") { return this; }";
				}
				prelude += std::string{ " bool opEquals(" } + parameter + ") const { return false; } int opCmp(" +
						   parameter + ") const { return 0; } }\n";
			}
			return prelude;
		}

		TEST(ScriptConstantOperands, TheBuilderRefusesNullBesideAnObjectExactlyWhereItStopsTheLibrary)
		{
			// Null in each form beside script objects (with and without operators of each parameter type), handles,
			// arrays, strings, the application's value types and primitives, on both sides of every binary operator
			// and on the right of every assignment.
			const std::string prelude = ObjectPrelude() +
										"void f() { P g; FH gh; FI gi; FS gs; P@ hp = P(); FH@ hh = FH(); Array<int> va; "
										"Array<int>@ ha = va; String cs = \"s\"; Vec2 v2(1, 2); int vi = 1; bool vb = true; "
										"double vd = 1.5; CB@ fn;\n";
			// One script a line in the child's file.
			const auto script = [&](const std::string& statement) {
				std::string code = prelude + statement + " }";
				std::replace(code.begin(), code.end(), '\n', '\x01');
				return code;
			};
			const char* const partners[] = { "g", "gh", "gi", "gs", "hp", "hh", "va", "ha", "cs", "v2", "vi", "vd", "fn",
				"mk()", "g.x" };
			const char* const nearPartners[] = { "g", "gh", "gi", "hh", "va", "cs", "vi", "mk()" };
			// The last builds beside a handle of a class whose operators take one.
			const char* const nulls[] = { "(null)", "cast<FH>(null)", "@null", "(vb ? null : null)", "(vb ? hh : null)" };
			const char* const assignments[] = { "+=", "-=", "*=", "/=", "%=", "**=", "&=", "|=", "^=", "<<=", ">>=", ">>>=",
				"=" };
			std::vector<std::string> codes;
			const auto pair = [&](const std::string& partner, const std::string& null) {
				for (const char* op : Operators)
				{
					codes.push_back(script("auto x = " + partner + " " + op + " " + null + ";"));
					codes.push_back(script("auto x = " + null + " " + op + " " + partner + ";"));
				}
			};
			for (const char* partner : partners)
			{
				pair(partner, "null");
				for (const char* op : assignments)
				{
					if (std::string_view{ partner }.find_first_of(".(") == std::string_view::npos)
					{
						codes.push_back(script(std::string{ partner } + " " + op + " null;"));
					}
				}
			}
			for (const char* partner : nearPartners)
			{
				for (const char* null : nulls)
				{
					pair(partner, null);
				}
			}
			const std::vector<Outcome> outcomes = BuildInChild(codes);
			const std::size_t stops = ExpectExact(codes, outcomes);
			EXPECT_GT(stops, codes.size() / 4) << codes.size();
			// And some of its neighbours build: `==`, `is`, assignments.
			EXPECT_GT(std::count_if(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.library == "built"; }),
				100);
		}

		/// Script classes and functions the list and assignment matrices name.
		constexpr const char* ListPrelude =
			"class C { int x = 1; } funcdef void CB(); void v() {} int t(int a) { return a; } int fi() { return 1; }\n"
			"const int gi = 2; enum E { A, B } void takes(Array<int>@ a) {}\n";

		constexpr const char* ListLocals = "C c; C@ hc = c; int vi = 1; double vd = 1; bool vb = true; String vs = \"s\"; "
										   "const String cs = \"s\"; const int li = 3; Array<int> va;\n";

		TEST(ScriptConstantOperands, ListElementsThatStopTheLibraryAreRefusedAndTheRestBuildAsBefore)
		{
			// Assignments of every kind of target and value, and conditionals, as elements of lists of each shape.
			const char* const targets[] = { "3", "(3)", "-3", "2.5", "true", "\"s\"", "'c'", "li", "gi", "E::A", "fi()",
				"vi", "(vi)", "vi + 1", "vd", "vs", "cs", "hc", "@hc", "c", "va", "null" };
			const char* const assignments[] = { "=", "+=", "<<=", "&=" };
			const char* const values[] = { "1", "2.5", "\"t\"", "vi", "vs", "null", "hc" };
			std::vector<std::string> elements;
			for (const char* target : targets)
			{
				for (const char* op : assignments)
				{
					for (const char* value : values)
					{
						elements.push_back(std::string{ target } + " " + op + " " + value);
					}
				}
			}
			for (const char* conditional : { "vb ? 1 : 2", "vb ? 1 : \"s\"", "vb ? 1 : hc", "vb ? c : 1", "vb ? null : hc",
					 "vb ? vi : vd", "vb ? t : v", "vb ? v() : 1", "vb ? 3 = 1 : 2", "vb ? null : hc = hc", "vb ? vi : vi = 2",
					 "vi = vb ? 1 : 2", "(vb ? 1 : \"s\")", "vb ? vs : cs" })
			{
				elements.push_back(conditional);
			}
			const char* const shapes[] = { "Array<int> a = { 1, % };", "Array<String> a = { % };", "Array<C@> a = { % };",
				"Vec2 p = { %, 2 };", "Grid<int> g = { { 1 }, { % } };", "takes({ % });", "Array<Array<int>> n = { { % } };" };
			std::vector<std::string> codes;
			for (const char* shape : shapes)
			{
				const std::string_view s = shape;
				const std::size_t hole = s.find('%');
				for (const std::string& element : elements)
				{
					std::string code = std::string{ ListPrelude }.append("void f() { ").append(ListLocals);
					code.append(s.substr(0, hole)).append(element).append(s.substr(hole + 1)).append(" }");
					std::replace(code.begin(), code.end(), '\n', '\x01');
					codes.push_back(std::move(code));
				}
			}
			// A class member's and a global's lists too.
			for (const std::string& element : elements)
			{
				std::string code = std::string{ ListPrelude }.append("class D { ").append(ListLocals).append("Array<double> a = { ");
				code.append(element).append(" }; }");
				std::replace(code.begin(), code.end(), '\n', '\x01');
				codes.push_back(std::move(code));
			}
			const std::vector<Outcome> outcomes = BuildInChild(codes);
			std::size_t stops = 0;
			std::size_t built = 0;
			for (std::size_t i = 0; i < codes.size(); ++i)
			{
				const Outcome& o = outcomes[i];
				ASSERT_FALSE(o.library.empty()) << codes[i];
				if ((o.library == "built") || (o.library == "refused"))
				{
					// Built or refused as before.
					EXPECT_EQ(o.builder == "built", o.library == "built") << o.builder << " on: " << codes[i];
					built += (o.library == "built") ? 1 : 0;
				}
				else
				{
					// The library stops; the builder refuses it, in the library's own words or its own.
					++stops;
					EXPECT_TRUE((o.builder == "refused") || (o.builder == "constants") || (o.builder == "null"))
						<< "the library " << o.library << ", the builder " << o.builder << " on: " << codes[i];
				}
			}
			EXPECT_GT(stops, codes.size() / 2) << codes.size();
			EXPECT_GT(built, 100u);
		}

		TEST(ScriptConstantOperands, TheBuilderRefusesNullAsTheTargetOfAnAssignmentExactlyWhereItStopsTheLibrary)
		{
			// Null in each form as the target of `=` and of compound assignments, in every place an assignment
			// stands but a list (whose elements the list matrix covers), with values of each kind.
			const char* const targets[] = { "null", "(null)", "((null))", "@null", "@(null)", "cast<C>(null)",
				"(vb ? null : null)", "vb ? null : null", "vb ? hc : null", "vb ? null : hc", "(vb ? hc : null)",
				"vb ? (null) : (vb ? null : null)", "vb ? hc : vb ? null : null", "(vi > 1) ? null : null",
				"t(vi) == 1 ? null : (null)", "hc + null", "!null", "t(null)", "va[null]" };
			const char* const places[] = { "%;", "if (vb) %;", "if (vb) {} else %;", "while (vb) %;", "for (%; vb; ) {}",
				"do %; while (vb);", "switch (vi) { case 1: %; }", "auto x = (%);", "t(%);", "t(a: %);", "C@ d = %;",
				"vb ? % : 0;", "vi = %;", "hc = %;", "CB@ cb = function() { %; };",
				"if (t(vi) > 0) %;" };
			std::vector<std::string> codes;
			for (const char* place : places)
			{
				const std::string_view p = place;
				const std::size_t hole = p.find('%');
				for (const char* target : targets)
				{
					for (const char* op : { "=", "+=", "&=" })
					{
						for (const char* value : { "1", "hc", "null", "c" })
						{
							std::string code = std::string{ ListPrelude }.append("void f() { ").append(ListLocals);
							code.append(p.substr(0, hole)).append(target).append(" ").append(op).append(" ").append(value);
							code.append(p.substr(hole + 1)).append(" }");
							std::replace(code.begin(), code.end(), '\n', '\x01');
							codes.push_back(std::move(code));
						}
					}
				}
			}
			for (const char* target : targets)
			{
				std::string code = std::string{ ListPrelude }.append("C@ h() { bool vb = true; C@ hc; int vi = 1; Array<int> va; ");
				code.append("return ").append(target).append(" = hc; }");
				std::replace(code.begin(), code.end(), '\n', '\x01');
				codes.push_back(std::move(code));
			}
			const std::vector<Outcome> outcomes = BuildInChild(codes);
			const std::size_t stops = ExpectExact(codes, outcomes);
			EXPECT_GT(stops, codes.size() / 8) << codes.size();
			EXPECT_GT(std::count_if(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.library == "built"; }),
				10);
		}

		class ScriptConstantOperandsTest : public ScriptEngineTest
		{};

		struct ValueCase
		{
			const char* code;
			int32 value;
		};

		// Valid scripts beside what the checks refuse: each builds and `int f()` gives its value.
		TEST_F(ScriptConstantOperandsTest, ValidScriptsOfTheShapesNearARefusalBuildAndGiveTheirValues)
		{
			const ValueCase cases[] = {
				// Character literals are integers, with every bitwise and shift operator.
				{ "int f() { int x = 'A' | ' '; return x; }", 'A' | ' ' },
				{ "int f() { int c = 'a'; return c ^ ' '; }", 'a' ^ ' ' },
				{ "int f() { int c = 'q'; return c & 'a'; }", 'q' & 'a' },
				{ "int f() { return ('a' << 8) | 'b'; }", ('a' << 8) | 'b' },
				{ "int f() { return ('z' >> 2) + ('z' >>> 3); }", ('z' >> 2) + ('z' >> 3) },
				{ "int f() { return ~'a' & 0xFF; }", ~'a' & 0xFF },
				{ "int f() { return -'a' + int8('b') + int(uint('c') << 1); }", -'a' + 'b' + ('c' << 1) },
				// Handles that cannot be set again, in parameters, locals and members.
				{ "class Node { int v = 4; } int depth(Node@ const depth) { return depth.v; }\n"
				  "int f() { return depth(Node()); }",
					4 },
				{ "class Node { int v = 5; } int f() { Node@ const n = Node(); Node@ const m = n; return m.v; }", 5 },
				// (A member cannot be `const`: the library refuses `Node@ const root;` in a class.)
				{ "class Node { int v = 6; } class Tree { const Node@ root = Node();\n"
				  "  int depth(Node@ const depth) { return depth.v + root.v; } }\n"
				  "int f() { Tree t; return t.depth(Node()); }",
					12 },
				// A script class's operators given literals of each kind.
				{ "class F { int opAnd(bool b) { return b ? 1 : 2; } int opOr(const String &in s) { return s.length(); }\n"
				  "  int opXor(int i) { return i; } int opShl(double d) { return int(d * 2); } int opAnd_r(bool b) { return 9; }\n"
				  "  bool opEquals(const F@ h) const { return false; } }\n"
				  "int f() { F g; return (g & true) + (g | \"xyz\") + (g ^ 'a') + (g << 2.5) + (false & g) + ((g != null) ? 7 : 0); }",
					1 + 3 + 'a' + 5 + 9 + 7 },
				{ "class F { int opShr(int i) { return i; } int opAdd(const String &in s) { return 2; } }\n"
				  "int f() { F g; return (g >> 0x10) + (g + \"s\"); }",
					16 + 2 },
				// Names of constants shadowed by variables, read from an outer scope, members of a constructor.
				{ "const bool t = true;\nclass F { int opAnd(bool b) { return 3; } }\nint f() { F t; return t & true; }", 3 },
				{ "const int k = 2; int f() { int k = 7; return k | 8; }", 7 | 8 },
				{ "const bool t = true; class F { int opOr(bool) { return 4; } } int g(F t) { return t | false; }\n"
				  "int f() { return g(F()); }",
					4 },
				{ "int f() { int n = 3; { int m = n << 2; n = m; } return n; }", 12 },
				{ "class P { int x; int y; P(int x, int y) { this.x = x; this.y = y; } }\n"
				  "int f() { P p(4, 5); return p.x * 10 + p.y; }",
					45 },
				{ "class F { int opAnd(bool) { return 5; } F@ t; int g() { return t & true; } }\n"
				  "const bool t = true; int f() { F a; @a.t = F(); return a.g(); }",
					5 },
				// Constants themselves, where the operator takes them.
				{ "const int k = 3; int f() { const int j = 4; return (k << 2) | j; }", (3 << 2) | 4 },
				{ "enum E { A = 1, B = 2 } int f() { return E::A | E::B | 'a'; }", 1 | 2 | 'a' },
				{ "int f() { const bool t = true; return (t == !false) ? 1 : 0; }", 1 },
				// Assignments and conditionals as elements of lists, which the builder brackets.
				{ "int f() { int y; bool c = true; Array<int> a = { y = 4, c ? 2 : 3, y += 1 }; return a[0] * 100 + a[1] * 10 + a[2] + y; }",
					400 + 20 + 5 + 5 },
				{ "class N { int v = 7; } int f() { N n; N@ h; Array<N@> a = { @h = n, h is null ? null : h };\n"
				  "  Grid<int> g = { { 1, 2 }, { 3, 4 } }; int x; Vec2 p = { x = 3, x > 2 ? 1.5 : 0 };\n"
				  "  return a[0].v + a[1].v + g[1, 1] + int(p.x * 10) + int(p.y * 10); }",
					7 + 7 + 4 + 30 + 15 },
				// Null as a value, beside a target that is no null.
				{ "class N { int v = 2; } int f() { N@ h = N(); bool c = false; N@ k; @k = c ? null : h; @h = null;\n"
				  "  return ((h is null) ? 1 : 0) + k.v; }",
					1 + 2 },
				// Null where the library takes it beside an object: comparisons of handles, assignments, a value
				// that may be null.
				{ "class F { int opAdd(F@ o) { return (o is null) ? 1 : 2; } }\n"
				  "int f() { F g; F@ h = g; bool c = true; int n = (g == null) ? 0 : 10; n += (h is null) ? 0 : 20;\n"
				  "  n += (null !is cast<F>(h)) ? 30 : 0; @h = null; n += g + (c ? h : null); return n; }",
					10 + 20 + 30 + 1 },
			};
			for (const ValueCase& c : cases)
			{
				const vlk::Script script = vlk::Script::CreateFromCode(U32(c.code));
				ASSERT_TRUE(script.isCompiled()) << c.code << "\n" << Joined(script.messages());
				EXPECT_EQ(script.call<int32>(U"int f()").value(), c.value) << c.code;
			}
		}
	}
}
