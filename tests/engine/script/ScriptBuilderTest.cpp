// The pre-processor: conditional blocks, includes, pragmas, interpreter lines, metadata, byte-order marks, the
// absolute form of file names and the places its refusals point at.
#include <cstdlib>
#include "ScriptCompilerErrors.hpp"
#include "ScriptTestSupport.hpp"
#include "engine/script/ScriptBuilder.hpp"
#include "support/TempFolder.hpp"
#include "engine/script/detail/ScriptConstantOperands.hpp"
#include "engine/script/detail/ScriptListAssignments.hpp"
#include "engine/script/detail/ScriptSelfInitialization.hpp"

namespace vlk::test
{
	namespace
	{
		using namespace AngelScript;

		class ScriptBuilderTest : public ScriptEngineTest
		{};

		// Skips warnings and other messages ahead of the first error. Without an error the result
		// is empty, which fails the prefix check of the rows test.
		[[nodiscard]] std::string FirstError(const Script& script)
		{
			for (const String& line : script.messages())
			{
				if (line.starts_with(U"[error]"))
				{
					return line.toUTF8();
				}
			}
			return {};
		}

		// One script that must not compile. The member error is only the start of the expected
		// message, up to its row, so the compiler's wording after it is free.
		struct ErrorRowCase
		{
			const char* name;
			const char* code;
			const char* error;
		};

		TEST_F(ScriptBuilderTest, RemovedTextKeepsTheRowsOfWhatFollows)
		{
			// The broken `int x = ;` stands behind the removed text, so its row tells whether line
			// breaks were kept. In the first case six empty lines and the five lines from #if to
			// #endif put it on row 12.
			const ErrorRowCase cases[] = {
				{ "five-line block", "\n\n\n\n\n\n#if X\nint a;\nint b;\nint c;\n#endif\nvoid f() { int x = ; }\n",
					"[error] (12): " },
				{ "nested blocks", "#if A\n#if B\nint x;\n#endif\nint y;\n#endif\nvoid f() { int x = ; }\n",
					"[error] (7): " },
				{ "lone endif reaches the compiler", "void f() {}\n#endif\n", "[error] (2): " },
				{ "interpreter line", "#!/usr/bin/env velkor\nvoid f() { int x = ; }\n", "[error] (2): " },
				{ "metadata", "[meta]\n[other tag]\nvoid g() {}\nvoid f() { int x = ; }\n", "[error] (4): " },
			};
			for (const ErrorRowCase& c : cases)
			{
				const Script script = Script::CreateFromCode(U32(c.code));
				EXPECT_FALSE(script.isCompiled()) << c.name;
				// rfind with position 0 can match only at the start, so a result of 0 means that
				// the message begins with the expected prefix.
				EXPECT_EQ(FirstError(script).rfind(c.error, 0), 0u) << c.name << ": " << Joined(script.messages());
			}
		}

		TEST_F(ScriptBuilderTest, WhatThePreProcessorRemovesCompilesAway)
		{
			// The removed parts would not compile if they reached the compiler, and each script
			// keeps an f() that returns 1. The first case also needs the inner #endif paired with
			// the inner #if, or "#endif" would be left over.
			const char* cases[] = {
				"#if NOT_DEFINED\nthis is not code\n#if INNER\nnor this\n#endif\n#endif\nint f() { return 1; }\n",
				"#!/usr/bin/env velkor\nint f() { return 1; }\n",
				"[meta] int f() { return 1; }\n",
				"[a][b] int f() { return 1; }\nclass C { [m] int x; [n] int get() { return x; } }\n",
				"namespace N { [tag] int g() { return 1; } }\nint f() { return N::g(); }\n",
			};
			for (const char* code : cases)
			{
				const Script script = Script::CreateFromCode(U32(code));
				ASSERT_TRUE(script.isCompiled()) << code << "\n" << Joined(script.messages());
				EXPECT_EQ(script.call<int32>(U"int f()").value(), 1) << code;
			}
		}

		TEST_F(ScriptBuilderTest, IdentifiersTooLongForTheLibraryAreRefused)
		{
			// Both sides of the limit: 100 characters are refused, and substr(1) leaves 99, which
			// are accepted. The line break in front of the class moves the expected row to 2.
			const std::string name(100, 'L');
			const Script refused = Script::CreateFromCode(U32("\nclass " + name + " {}\n"));
			EXPECT_FALSE(refused.isCompiled());
			EXPECT_NE(Joined(refused.messages()).find("(2): Script identifier is too long"), std::string::npos)
				<< Joined(refused.messages());
			const Script accepted = Script::CreateFromCode(U32("class " + name.substr(1) + " {}\nint f() { return 1; }\n"));
			EXPECT_TRUE(accepted.isCompiled()) << Joined(accepted.messages());
		}

		TEST_F(ScriptBuilderTest, PragmaIsRefused)
		{
			const Script script = Script::CreateFromCode(U"#pragma once\nvoid f() {}\n");
			EXPECT_FALSE(script.isCompiled());
			EXPECT_NE(Joined(script.messages()).find("Invalid #pragma directive"), std::string::npos);
		}

		TEST_F(ScriptBuilderTest, AFileIncludedTwiceIsCompiledOnceAndReportedTwiceInTheBuild)
		{
			TempFolder folder;
			WriteFile(folder / "twice.as", "int twice() { return 2; }\n");
			std::vector<std::string> reported;
			{
				// The reader and builder end with this block, while the module stays in the engine
				// until it is discarded by name below.
				ScriptDiskIncludeReader reader{ { folder.path() } };
				ScriptBuilder builder{ reader };
				ASSERT_EQ(builder.startNewModule(scriptEngine(), "twice-test"), 0);
				const std::string main = "#include \"twice.as\"\n#include \"twice.as\"\nint f() { return twice(); }\n";
				// No main.as is written to the folder: its text comes from memory, and the name
				// only places the section beside twice.as.
				const std::string section = folder / "main.as";
				ASSERT_EQ(builder.addSectionFromMemory(reported, section.c_str(), main.data(), main.size(), 0), 1);
				// A second copy of twice() would be a redefinition and fail the build, so success
				// shows that the file was compiled once. The list of reported files still gets an
				// entry for each #include.
				EXPECT_EQ(builder.buildModule(), 0);
			}
			ASSERT_EQ(reported.size(), 2u);
			EXPECT_EQ(reported[0], folder / "twice.as");
			EXPECT_EQ(reported[1], folder / "twice.as");
			scriptEngine()->DiscardModule("twice-test");
		}

		TEST_F(ScriptBuilderTest, MetadataTablesNameTheirDeclarations)
		{
			// No include folders, since the code includes nothing.
			ScriptDiskIncludeReader reader{ {} };
			ScriptBuilder builder{ reader };
			ASSERT_EQ(builder.startNewModule(scriptEngine(), "meta-test"), 0);
			std::vector<std::string> reported;
			// One declaration for each of the three lookups below: by function id, by type id and
			// by the index of a global variable.
			const std::string code = "[first][second] void f() {}\n[type] class C {}\n[value] int v = 1;\n";
			ASSERT_EQ(builder.addSectionFromMemory(reported, "meta", code.data(), code.size(), 0), 1);
			ASSERT_EQ(builder.buildModule(), 0);
			asIScriptModule* module = scriptEngine()->GetModule("meta-test");
			// Tags come back without their brackets and in source order. The parentheses around
			// the vector keep the comma in its braces from splitting the macro's arguments.
			EXPECT_EQ(builder.getMetadataForFunction(module->GetFunctionByName("f")->GetId()),
				(std::vector<std::string>{ "first", "second" }));
			EXPECT_EQ(builder.getMetadataForType(module->GetTypeIdByDecl("C")), std::vector<std::string>{ "type" });
			EXPECT_EQ(builder.getMetadataForVariable(module->GetGlobalVarIndexByName("v")),
				std::vector<std::string>{ "value" });
			module->Discard();
		}

		TEST_F(ScriptBuilderTest, AnEmbeddedMainScriptIncludesFromDiskAndFailsWithTheDiskName)
		{
			const Script script = Script::CreateFromFile(U"/scripttest/includes_missing.as");
			// A failed script still has an id other than 0 and keeps its messages, so the reason
			// can be read after the failure.
			ASSERT_NE(script.id(), 0u);
			EXPECT_FALSE(script.isCompiled());
			EXPECT_NE(Joined(script.messages()).find("Failed to open script file '/scripttest/not_on_disk.as'"),
				std::string::npos)
				<< Joined(script.messages());

			// The counterpart: a script from the same place compiles and runs, so the failure
			// above comes from the include and not from loading the main script.
			const Script plain = Script::CreateFromFile(U"/scripttest/plain.as");
			ASSERT_TRUE(plain.isCompiled()) << Joined(plain.messages());
			EXPECT_EQ(plain.call<int32>(U"int f()").value(), 42);
		}

		TEST_F(ScriptBuilderTest, ByteOrderMarksOfTheMainFile)
		{
			TempFolder folder;
			// The escape \xBF ends at the "i" only because that is no hexadecimal digit. Code
			// starting with a letter from a to f would be swallowed by it and need a split
			// literal.
			WriteFile(folder / "bom.as", "\xEF\xBB\xBFint f() { return 8; }\n");
			const Script bom = Script::CreateFromFile(U32(folder / "bom.as"));
			ASSERT_TRUE(bom.isCompiled()) << Joined(bom.messages());
			EXPECT_EQ(bom.call<int32>(U"int f()").value(), 8);

			// UTF-16 LE with its mark, made by iconv; the include it names arrives as raw bytes.
			WriteFile(folder / "utf8.as", "// ünïcode\nint f()\n{\n\treturn 16;\n}\n");
			// iconv writes no mark when the byte order is named, so printf puts the bytes FF FE
			// (octal 377 376) in first and iconv appends to them. The file's comment has letters
			// outside ASCII, so the conversion meets more than one-byte characters.
			const std::string command = "printf '\\377\\376' > '" + (folder / "utf16.as") + "' && iconv -f UTF-8 -t UTF-16LE '" +
				(folder / "utf8.as") + "' >> '" + (folder / "utf16.as") + "'";
			ASSERT_EQ(std::system(command.c_str()), 0);
			const Script utf16 = Script::CreateFromFile(U32(folder / "utf16.as"), Script::WithLineCues);
			ASSERT_TRUE(utf16.isCompiled()) << Joined(utf16.messages());
			EXPECT_EQ(utf16.call<int32>(U"int f()").value(), 16);

			// Bytes that are no UTF-8 give the compiler's messages, never a crash; a NUL ends nothing early.
			WriteFile(folder / "junk.as", std::string("void f() {}\n\xFF\xFE\x00\x01 int g;\n", 21));
			// The std::string written to this file was given its length, which carries the zero
			// byte along. Built from the literal alone, it would end at that byte and the file
			// would lose what follows.
			const Script junk = Script::CreateFromFile(U32(folder / "junk.as"));
			EXPECT_FALSE(junk.isCompiled());
			EXPECT_FALSE(junk.messages().empty());
		}

		// The builder's own refusals point where the compiler's messages would: row and column from 1.
		TEST(ScriptBuilderPlaces, RefusalsNameTheRowAndColumnCountedFromOne)
		{
			// lineOffset is added to the row: the case with offset 10 has its #include on the
			// first line and expects row 11. The code is a std::string because one case builds its
			// identifier from MaxIdentifierLength.
			struct Case
			{
				const char* name;
				std::string code;
				int lineOffset;
				int row;
				int column;
				const char* text;
			};
			// Columns count characters, and a tab counts as one. In "void f() {} #include" twelve
			// characters stand before the directive, so the column is 13; after a single tab it is
			// 2. The last two cases point at the operator and at the variable's read, not at the
			// start of the statement.
			const Case cases[] = {
				{ "include outside, first column", "void f() {}\n#include \"../outside.as\"\n", 0, 2, 1,
					"is outside the allowed include folders" },
				{ "include outside, indented", "void f() {}\n\n   #include \"../outside.as\"\n", 0, 3, 4,
					"is outside the allowed include folders" },
				{ "include outside, after code", "void f() {} #include \"../outside.as\"\n", 0, 1, 13,
					"is outside the allowed include folders" },
				{ "include outside, rows offset", "\t#include \"../outside.as\"\n", 10, 11, 2,
					"is outside the allowed include folders" },
				{ "identifier too long", "\nclass " + std::string(ScriptBuilder::MaxIdentifierLength, 'L') + " {}\n", 0, 2, 7,
					"Script identifier is too long" },
				{ "constants the compiler stops on", "void f()\n{\n\tint x = true & 1;\n}\n", 0, 3, 15,
					"Script operator '&' is given constants it cannot take" },
				{ "variable read in its own initialization", "void f()\n{\n\tString s = \"a\" + s;\n}\n", 0, 3, 19,
					"Script variable 's' is read in its own initialization" },
			};
			TempFolder folder;
			std::filesystem::create_directory(folder / "scripts");
			// The file named by "../outside.as" exists, one level above the only allowed folder.
			// The refusal is thus about where it lies and not about a missing file.
			WriteFile(folder / "outside.as", "int g() { return 1; }\n");
			// An engine of the test's own, so the callback set here collects what the builder
			// reports. The errors vector is handed over by address and has to outlive the engine's
			// use of it.
			asIScriptEngine* engine = asCreateScriptEngine();
			std::vector<CompilerError> errors;
			engine->SetMessageCallback(asFUNCTION(CollectCompilerErrors), &errors, asCALL_CDECL);
			for (const Case& c : cases)
			{
				errors.clear();
				// A new reader and builder for each case, so no sections or included files carry
				// over. The module name is the same each time, and starting it again has to
				// succeed.
				ScriptDiskIncludeReader reader{ { folder / "scripts" } };
				ScriptBuilder builder{ reader };
				ASSERT_EQ(builder.startNewModule(engine, "places"), 0);
				std::vector<std::string> reported;
				const std::string section = folder / "scripts/main.as";
				// The refusal comes while the section is added, so buildModule() is never reached.
				EXPECT_LT(builder.addSectionFromMemory(reported, section.c_str(), c.code.data(), c.code.size(),
							  c.lineOffset), 0) << c.name;
				// Exactly one message a case: the refusal is neither doubled nor followed by
				// others. ASSERT also guards the errors[0] reads below.
				ASSERT_EQ(errors.size(), 1u) << c.name;
				EXPECT_EQ(errors[0].row, c.row) << c.name;
				EXPECT_EQ(errors[0].col, c.column) << c.name;
				EXPECT_NE(errors[0].text.find(c.text), std::string::npos) << c.name << ": " << errors[0].text;
			}
			engine->ShutDownAndRelease();
		}

		// The library builds a read of a variable in its own initializer and runs it on memory no constructor has
		// made (only primitives get a warning), so such a build is refused; every other use of the name is not.
		TEST(ScriptSelfInitialization, AReadOfTheVariableInItsOwnInitializerIsFoundAndNothingElse)
		{
			// Code and the name that must be found. The reads stand after `=`, in constructor
			// arguments, in lists, in a later declarator of the same statement and in a for loop,
			// and the variables are locals, globals and class members. Primitives such as `int x =
			// x + 1` count as well.
			const std::pair<const char*, const char*> refused[] = {
				{ "void f() { Image img = img.mirrored().rotated90(); }", "img" },
				{ "void f() { String s(s); }", "s" },
				{ "void f() { String s = \"a\" + s; }", "s" },
				{ "void f() { Array<int> a = a; }", "a" },
				{ "void f() { Array<Array<int>> a = { a[0] }; }", "a" },
				{ "void f() { int[] a = a; }", "a" },
				{ "void f() { Foo@ h = h; }", "h" },
				{ "void f() { const Image img = img; }", "img" },
				{ "void f() { Image a, b = b.mirrored(); }", "b" },
				{ "void f() { Image a = Image(), b(b); }", "b" },
				{ "void f() { int x = x + 1; }", "x" },
				{ "void f() { for (int i = i; i < 3; ++i) {} }", "i" },
				{ "Image g = g.mirrored();", "g" },
				{ "class C { String n = n + \"!\"; }", "n" },
				{ "void f() { Vec2 v(1, v.x); }", "v" },
				{ "void f() { Node@ const h = h; }", "h" },
				{ "class C { Node@ const h = h; }", "h" },
			};
			// Here the repeated name means something else. After `.` or `::` it belongs to another
			// object or namespace, and before `:` it names an argument. `@h = h` assigns to a
			// handle that is already there, `b = a` reads an earlier declarator, and parameters,
			// comments and string contents are no initializers of the variable.
			const char* const accepted[] = {
				"void f() { Image img = other.img; }",
				"void f() { String s = N::s; }",
				"void f() { Image img = Image(img: 3); }",
				"void f() { @h = h; }",
				"void f(int x) { x = x + 1; }",
				"int f(int f) { return f; }",
				"Image mirrored(const Image &in mirrored) { return mirrored; }",
				"void f() { F@ g = function(g) { return g + 1; }; }",
				"void f() { int a = 0, b = a; }",
				"void f() { String s = \"s\"; // s = s\n }",
				"void f() { String s = \"s + s\"; }",
				"void draw(Image img = img) {}",
				"void f() { if (a > b) { c = c + 1; } }",
				"void f() { int x = 1; { int y = x; } }",
				"int depth(Node@ const depth) { return 1; }",
				"void f(Node@ const n, const Node@ const m) { Node@ const k = n; }",
				"class C { int x; C(int x) { this.x = x; } }",
			};
			// A bare engine without registered types. Image, String and Array are unknown to it,
			// so the search has to work from the tokens alone.
			asIScriptEngine* engine = asCreateScriptEngine();
			for (const auto& [code, name] : refused)
			{
				const std::optional<detail::ScriptCodeFinding> found =
					detail::FindSelfInitialization(detail::SignificantScriptTokens(engine, code));
				ASSERT_TRUE(found) << code;
				EXPECT_EQ(found->text, name) << code;
				// The position is a byte offset into the code, and the name must stand there. That
				// it is the read and not the declaration is pinned by the column 19 case of the
				// places test.
				EXPECT_EQ(std::string_view{ code }.substr(found->position, found->text.size()), name) << code;
			}
			for (const char* code : accepted)
			{
				EXPECT_FALSE(detail::FindSelfInitialization(detail::SignificantScriptTokens(engine, code))) << code;
			}
			// Broken code whose declarations cross each other's scans ends in bounded time, finding nothing wrong.
			std::string crossed;
			// Makes `int x0 = int x1 = int x2 = ` and so on, with no `;` or `,` to end an
			// initializer. If each declaration scanned to the end of the text, 20000 of them would
			// pass about 200 million others. The names all differ, so nothing reads itself.
			for (int i = 0; i < 20000; ++i)
			{
				crossed += "int x" + std::to_string(i) + " = ";
			}
			EXPECT_FALSE(detail::FindSelfInitialization(detail::SignificantScriptTokens(engine, crossed)));
			engine->ShutDownAndRelease();
		}

		// AngelScript 2.35's compiler fails an assertion (or crashes) on operators given constants it cannot convert;
		// such code never builds, so the builder refuses it first. Operators over values that are no constants
		// (variables, script classes with operators, streams such as `Print << "a" << true`) are left to the library.
		TEST(ScriptConstantOperands, ConstantsTheCompilerStopsOnAreFoundAndNothingElse)
		{
			// Code and the operator that must be found. Precedence and scope matter: `c ? 1 : 2 &
			// true` is refused for `2 & true`, because & binds tighter than the conditional.
			// Brackets, enum values, `!true` and a const bool set to a literal still count as
			// constants.
			const std::pair<const char*, const char*> refused[] = {
				{ "auto x = true & 1;", "&" },
				{ "auto x = \"s\" | 2;", "|" },
				{ "auto x = 1 ^ function(a) { return a; };", "^" },
				{ "auto x = function(a) { return a; } & 1;", "&" },
				// The library reads a lambda's body by its braces alone, before it parses it.
				{ "void f() { g(function() { return ( }& 1); }", "&" },
				{ "void f() { g(function() { [ }| 2); }", "|" },
				{ "auto x = 1 >> true;", ">>" },
				{ "auto x = true >>> 2.5;", ">>>" },
				{ "auto x = 1 << \"s\";", "<<" },
				{ "auto x = (true) & 1;", "&" },
				{ "enum E { A } auto x = E::A & true;", "&" },
				{ "auto x = 'c' & !true;", "&" },
				{ "const bool t = true; auto x = t & t;", "&" },
				{ "auto x = c ? 1 : 2 & true;", "&" },
				{ "auto x = true < false;", "<" },
				{ "auto x = true >= true;", ">=" },
				{ "auto x = null + null;", "+" },
				{ "auto x = null && function(a) { return a; };", "&&" },
				{ "auto x = function(a) { return a; } == null;", "==" },
				{ "auto x = -null;", "-" },
				{ "auto x = ~(null);", "~" },
				{ "auto x = ++null;", "++" },
				{ "auto x = null--;", "--" },
				// Null beside what is no constant: an object, a handle or an array stops the compiler.
				{ "void f() { auto x = g - null; }", "-" },
				{ "void f() { auto x = null < g; }", "<" },
				{ "void f() { auto x = g && (null); }", "&&" },
				{ "void f() { auto x = list + cast<F>(null); }", "+" },
				{ "void f() { auto x = cast<F>(null) * g; }", "*" },
				{ "void f() { auto x = g >> @null; }", ">>" },
				{ "void f() { auto x = g ^ (c ? null : (null)); }", "^" },
				{ "void f() { Print << \"a\" << true << 1 << null; }", "<<" },
				// Null as the target of `=`, wherever an assignment begins.
				{ "void f() { null = 1; }", "=" },
				{ "void f() { if (c) (null) = h; }", "=" },
				{ "void f() { h = c ? g : null = h; }", "=" },
				{ "void f() { g(n: (c ? null : (null)) = h); }", "=" },
				{ "void f() { do null = h; while (c); }", "=" },
			};
			// Close neighbours of the refused code. In `Print << 1 << true` the left side is the
			// stream's result each time, not a constant. The local `F t` hides the global constant
			// t, `1 - null` passes where `g - null` does not, and `null += 1` passes where `null =
			// 1` does not.
			const char* const accepted[] = {
				"void f() { Print << 1 << true; }",
				"void f() { list << \"s\"; }",
				"void f(const String &in s, Foo& f, Array<Array<String>> a) {}",
				"Array<Array<bool>> a;",
				"void f() { bool c = a < b; bool d = a & b; int e = x & 1; int g = f(true) & 1; }",
				"void f() { String s = \"a\" + \"b\" + 1; bool b = s == \"x\"; }",
				"void f() { bool b = (h is null) && true || !false; }",
				"void f() { int x = -1; x++; --x; int y = x - -2; bool z = null == null; }",
				"void f() { @h = null; if (h !is null) {} }",
				"void f() { bool a = g == null; bool b = null != g; bool c = cast<F>(null) is g; bool d = @g !is @null; }",
				"void f() { auto x = g + (c ? h : null); g += null; g = null; F@ h = c ? null : g; f(g, null); }",
				"void f(Array<F@>@ a = null) { Array<F@> b = { null, null }; return c < 0 ? null : b; }",
				"void f() { auto x = 1 - null; }",
				"void f() { int x = 'A' | ' '; int y = ('a' << 8) | 'b'; int z = c ^ ' '; }",
				"void f() { auto x = f & true; auto y = f | \"x\"; auto z = E::A & true; }",
				"const bool t = true; void f() { F t; auto x = t & true; }",
				"void f() { @null = h; cast<F>(null) = h; null += 1; (c ? h : null) = g; f(null) = 1; l[null] = 1; }",
				"void f() { x = null; F@ h = null; Array<F@> a = { null }; bool b = (h == null); }",
			};
			asIScriptEngine* engine = asCreateScriptEngine();
			for (const auto& [code, op] : refused)
			{
				// Unlike the search for self-initialization, this one takes the engine as well as
				// the tokens.
				const std::optional<detail::ScriptCodeFinding> found =
					detail::FindConstantOperands(detail::SignificantScriptTokens(engine, code), engine);
				ASSERT_TRUE(found) << code;
				EXPECT_EQ(found->text, op) << code;
				// The offset must fall on the operator itself, and the length of the found text
				// tells `>>>` from `>>`.
				EXPECT_EQ(std::string_view{ code }.substr(found->position, found->text.size()), op) << code;
			}
			for (const char* code : accepted)
			{
				EXPECT_FALSE(detail::FindConstantOperands(detail::SignificantScriptTokens(engine, code), engine)) << code;
			}
			engine->ShutDownAndRelease();
		}

		// An assignment or a conditional standing as an element of a list stops AngelScript 2.35's compiler when it
		// fails; in brackets it is only an error. Each such element gets brackets, in place of a space beside it where
		// there is one.
		TEST(ScriptListAssignments, AssignmentsAndConditionalsThatStandAsElementsOfAListAreBracketedAndNothingElse)
		{
			// Code and its expected form, with nullptr for code that must come back unchanged. In
			// `{ 3 = 1, 2 }` the space before 3 turns into the opening bracket, while the closing
			// one is inserted because a comma follows directly. In `{ 1,\tx += 2 }` a tab and a
			// space are both replaced, so the length stays the same.
			const std::pair<const char*, const char*> cases[] = {
				{ "Array<int> a = { 3 = 1, 2 };", "Array<int> a = {(3 = 1), 2 };" },
				{ "Array<int> a = {3=1};", "Array<int> a = {(3=1)};" },
				{ "Array<int> a = { 1,\tx += 2 };", "Array<int> a = { 1,(x += 2)};" },
				{ "Array<int> a = { 1, x <<= 2, y >>>= 1 };", "Array<int> a = { 1,(x <<= 2),(y >>>= 1)};" },
				// Nested lists, each element on its own; an element made of a list and an assignment.
				{ "Grid<int> g = { { 3 = 1 }, {x = 2} };", "Grid<int> g = { {(3 = 1)}, {(x = 2)} };" },
				{ "Array<Array<int>> a = { b = { c = 1 } };", "Array<Array<int>> a = {(b = {(c = 1)})};" },
				// Lists wherever an operand is parsed: arguments, assignments, returns, conditionals, named arguments.
				{ "void f() { g({ 3 = 1 }); a = { x = 1 }; }", "void f() { g({(3 = 1)}); a = {(x = 1)}; }" },
				{ "A@ f() { return { x = 1 }; }", "A@ f() { return {(x = 1)}; }" },
				{ "void f() { a = c ? { 1 } : { x = 1 }; g(n: { x = 1 }); }",
					"void f() { a = c ? { 1 } : {(x = 1)}; g(n: {(x = 1)}); }" },
				{ "void f() { Array<int> a = Array<int> = { x = 1 }; }", "void f() { Array<int> a = Array<int> = {(x = 1)}; }" },
				// A conditional fails as an assignment does (`c ? 1 : "s"`).
				{ "Array<int> a = { c ? 1 : 2, c ? x = 1 : y = 2 };", "Array<int> a = {(c ? 1 : 2),(c ? x = 1 : y = 2)};" },
				// Inside an element's own brackets or a lambda's body an assignment is not the element's.
				{ "Array<int> a = { (x = 1), f(y = 2), (c ? 1 : 2) };", nullptr },
				{ "Array<F@> a = { function() { int x = 1; return x; } };", nullptr },
				{ "Array<F@> a = { function() { Array<int> b = { x = 1 }; } };",
					"Array<F@> a = { function() { Array<int> b = {(x = 1)}; } };" },
				// A line break is never taken: rows stay.
				{ "Array<int> a = {\n  x = 1\n};", "Array<int> a = {\n (x = 1)\n};" },
				{ "Array<int> a = { /* c */x = 1// d\n};", "Array<int> a = { /* c */(x = 1)// d\n};" },
				// Blocks, enumerations and classes are no lists.
				{ "void f() { x = 1; { y = 2; } if (c) { z = 3; } }", nullptr },
				{ "enum E { A = 1, B = 2 } class C { int x = 1; }", nullptr },
				{ "void f() { switch (x) { case 1: { y = 2; } default: { y = 3; } } }", nullptr },
				{ "void f() { while (c) { x = 1, y = 2; } }", nullptr },
				{ "void f() { if (c) { } else { x = 1; } do { x = 2; } while (c); }", nullptr },
				// What the library cannot parse is left to it.
				{ "Array<int> a = { x = (1, 2 };", nullptr },
				{ "Array<int> a = { x = 1; y = 2 };", nullptr },
				{ "Array<int> a = { x = 1", nullptr },
			};
			asIScriptEngine* engine = asCreateScriptEngine();
			for (const auto& [code, expected] : cases)
			{
				// One named string serves both calls, so the token positions refer to the very
				// text being changed, and it stays alive while they are used.
				const std::string text = code;
				const std::string out = detail::BracketListAssignments(text, detail::SignificantScriptTokens(engine, text));
				EXPECT_EQ(out, expected ? expected : code) << code;
			}
			engine->ShutDownAndRelease();
		}

		TEST(ScriptBuilderPaths, AbsoluteFormsOfFileNames)
		{
			// Taken at run time, so the relative names below hold from whatever folder the tests
			// are started in.
			const std::string cwd = std::filesystem::current_path().string();
			EXPECT_EQ(ScriptBuilder::AbsolutePath("/a/b/../c.as"), "/a/c.as");
			EXPECT_EQ(ScriptBuilder::AbsolutePath("/a/./b/./c.as"), "/a/b/c.as");
			EXPECT_EQ(ScriptBuilder::AbsolutePath("x.as"), cwd + "/x.as");
			// "\" and ":" are ordinary characters of Linux file names.
			EXPECT_EQ(ScriptBuilder::AbsolutePath("/d/dir\\x.as"), "/d/dir\\x.as");
			EXPECT_EQ(ScriptBuilder::AbsolutePath("a:b.as"), cwd + "/a:b.as");
			// A ".." directly under the root stays in the name. std::filesystem's
			// lexically_normal() would drop it and give "/x.as", so it cannot simply stand in for
			// this function.
			EXPECT_EQ(ScriptBuilder::AbsolutePath("/../x.as"), "/../x.as");
		}
	}
}
