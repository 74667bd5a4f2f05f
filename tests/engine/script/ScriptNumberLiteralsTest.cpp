// Floating literals in scripts take the value the engine's own number parser gives them, wherever they stand.
#include <bit>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>
#include "ScriptCompilerErrors.hpp"
#include "ScriptTestSupport.hpp"
#include "engine/script/ScriptBuilder.hpp"
#include "engine/script/ScriptNumberLiterals.hpp"
#include "engine/text/Parse.hpp"

using namespace AngelScript;

namespace vlk::test
{
	namespace
	{
		// Checks that a floating literal in a script ends up with the same bits as the engine's
		// number parser gives for its text, and that other tokens and error positions are not
		// disturbed. Two routes are used. Script::CreateFromCode compiles generated functions that
		// return literals from many places, and the results are compared with ParseFloat.
		// BareEngine drives the library directly, either through ScriptBuilder to see build
		// results and messages, or without it to learn how the library itself reads a literal.
		// Values are mostly compared as integers of the same bits, because a difference in the
		// last bit is what matters here.
		class ScriptNumberLiteralsTest : public ScriptEngineTest
		{};

		/// Texts the library reads wrongly, texts it reads rightly, and the extremes.
		const std::vector<std::string> DoubleTexts = { "0.75", "1.75", "0.6", "0.01", "1e23", "0.1", "0.3", "0.5",
			"1.5", "2.5", "1.", ".5", ".6", "5e-1", "1E10", "3.141592653589793", "2.718281828459045", "123456.789",
			"1.7976931348623157e308", "2.2250738585072014e-308", "4.9406564584124654e-324", "2.4703282292062328e-324",
			"1e308", "1e-307", "9007199254740993.0", "2.9999999999999999", "0.1e1", "100.0", "0.0", "1e999999",
			"1e-999999", "0e999999", "1.5e", "7.0E+2", "6.02214076e23", "1.602176634e-19", "0.000001", "1e22", "1e-22",
			"4503599627370497.5", "0.30000000000000004", "123.456e-7" };

		// Each text ends in the suffix that WantedFloat cuts off. Several sit beside a rounding
		// border: 1.0000000596046448 is just above half way from 1 to the next float, so rounding
		// straight to float goes up, whereas rounding to double first lands on the half-way point
		// and then falls to 1.0. The text 16777217.0 is exactly half way between two floats.
		const std::vector<std::string> FloatTexts = { "0.6f", "0.1f", "0.75f", "1.5f", "3.4028235e38f",
			"3.4028234663852886e38f", "1.17549435e-38f", "1.4e-45f", "16777217.0f", "0.3F", "1e39f", "1e-50f", "2.5f",
			".6f", "1e5f", "1.00000005960464477539062499f", "1.0000000596046448f", "0.1000000000000000055511151231257827f",
			"3.4028235677973366e38f", "7.0064923216240854e-46f", "1.1754942807573643e-38f", "0.30000001192092896f" };

		[[nodiscard]] std::string FiveThousandDigits()
		{
			std::string text = "0.";
			for (int i = 0; i < 5000; ++i)
			{
				// The digits run 3, 0, 7, 4, 1, 8, 5, 2, 9, 6 and repeat, so the text is long but
				// the same in each run.
				text += static_cast<char>('0' + (i * 7 + 3) % 10);
			}
			return text;
		}

		[[nodiscard]] std::vector<std::string> AllDoubleTexts()
		{
			std::vector<std::string> texts = DoubleTexts;
			texts.push_back(FiveThousandDigits());
			// This is 1e400 written out without an exponent, above the largest double.
			texts.push_back("1" + std::string(400, '0') + ".0");
			return texts;
		}

		// The expected value comes from the engine's parser and not from the C++ compiler, since
		// agreement with that parser is what the tests ask for.
		[[nodiscard]] double Wanted(const std::string& text) { return ParseFloat<double>(U32(text)); }

		// The text must end in f or F, as the parser is given the number alone: "0.6f" is parsed
		// as "0.6". An empty text would break the length calculation.
		[[nodiscard]] float WantedFloat(const std::string& text)
		{
			return ParseFloat<float>(U32(text.substr(0, text.size() - 1)));
		}

		/// One function per literal and place: a plain expression, a default argument, a global's initialiser, a
		/// global const, a local const, a class member's initialiser, a namespace's const and an array's list.
		[[nodiscard]] std::string PlacesScript(const std::vector<std::string>& texts, const std::string& type)
		{
			std::string code;
			for (std::size_t i = 0; i < texts.size(); ++i)
			{
				// The literal's index goes into each name, so that the functions, globals, classes
				// and namespaces of all literals fit in one module.
				const std::string n = std::to_string(i);
				const std::string& t = texts[i];
				// Multiplying by 1.0 puts the literal inside an expression without changing its
				// value. In the float script the product may be a double, but narrowing it back
				// gives the same float.
				code += type + " expr" + n + "() { return 1.0 * " + t + "; }\n";
				code += type + " defaulted" + n + "(" + type + " x = " + t + ") { return x; }\n";
				// Calls the function above without an argument, so the value returned is the
				// default one.
				code += type + " arg" + n + "() { return defaulted" + n + "(); }\n";
				code += type + " g" + n + " = " + t + ";\n";
				code += type + " global" + n + "() { return g" + n + "; }\n";
				code += "const " + type + " c" + n + " = " + t + ";\n";
				code += type + " constant" + n + "() { return c" + n + "; }\n";
				code += type + " local" + n + "() { const " + type + " k = " + t + "; return k; }\n";
				code += "class K" + n + " { " + type + " v = " + t + "; }\n";
				code += type + " member" + n + "() { K" + n + " k; return k.v; }\n";
				code += "namespace N" + n + " { const " + type + " v = " + t + "; }\n";
				code += type + " inNamespace" + n + "() { return N" + n + "::v; }\n";
				// The literal is the second element, behind an integer, so a[1] shows that it was
				// read properly in the middle of a list.
				code += type + " listed" + n + "() { Array<" + type + "> a = { 0, " + t + " }; return a[1]; }\n";
			}
			return code;
		}

		// These must match the function names written by PlacesScript, which are called as place
		// plus index, such as "expr0". The helpers it also writes, such as defaulted0 or the class
		// K0, are reached through them.
		const char* const Places[] = { "expr", "arg", "global", "constant", "local", "member", "inNamespace",
			"listed" };

		using Message = CompilerError;

		// Satisfies the builder's need for an include reader. The sources built here include
		// nothing, so refusing is enough.
		class ReadNothing final : public IScriptIncludeReader
		{
		public:
			Result read(const std::string&, std::string&) override { return Result::OpenFailed; }
		};

		/// A bare library engine with its own message list.
		class BareEngine
		{
		public:
			BareEngine()
				: engine{ asCreateScriptEngine() }
			{
				// The library keeps the address of this object's message list, so the object must
				// stay where it is for as long as the engine lives.
				engine->SetMessageCallback(asFUNCTION(CollectCompilerErrors), &messages, asCALL_CDECL);
			}

			// The body runs before the members are destroyed, so the list still exists if the
			// engine reports something while shutting down.
			~BareEngine() { engine->ShutDownAndRelease(); }

			// A copy would shut the same engine down twice, and the callback would still write to
			// the first object's list.
			BareEngine(const BareEngine&) = delete;
			BareEngine& operator=(const BareEngine&) = delete;

			/// Built through the builder: the build's result.
			int build(const std::string& code)
			{
				// Tests read the first message of the latest build, so those of earlier builds
				// must go.
				messages.clear();
				// Declared before the builder, which is given it by reference, so that it is
				// destroyed after the builder.
				ReadNothing includes;
				ScriptBuilder builder{ includes };
				std::vector<std::string> reported;
				if (builder.startNewModule(engine, "m") < 0)
				{
					return -1;
				}
				const int r = builder.addSectionFromMemory(reported, "main", code.data(), code.size(), 0);
				// A section that could not be added returns its own negative code and nothing is
				// built; otherwise the build's result counts, where 0 is success.
				return (r < 0) ? r : builder.buildModule();
			}

			/// What `double f()` of a module built straight by the library returns.
			double libraryValue(const std::string& literal)
			{
				// Always creating replaces the previous module of that name, so hundreds of
				// literals can be tried in turn on one engine.
				asIScriptModule* module = engine->GetModule("raw", asGM_ALWAYS_CREATE);
				const std::string code = "double f() { return " + literal + "; }\n";
				// The text goes to the library without passing through ScriptBuilder, so the
				// literal is read exactly as written.
				module->AddScriptSection("raw", code.data(), code.size());
				EXPECT_GE(module->Build(), 0) << literal;
				asIScriptContext* context = engine->CreateContext();
				context->Prepare(module->GetFunctionByName("f"));
				context->Execute();
				// The value must be copied out before the context that holds it is released.
				const double value = context->GetReturnDouble();
				context->Release();
				return value;
			}

			asIScriptEngine* engine;

			std::vector<Message> messages;
		};
	}

	TEST_F(ScriptNumberLiteralsTest, DoubleLiteralsInEveryPlaceHaveTheParsersBits)
	{
		const std::vector<std::string> texts = AllDoubleTexts();
		// One module holds the functions for the whole list, so a single literal that did not
		// compile would stop the test at the next line.
		const Script script = Script::CreateFromCode(U32(PlacesScript(texts, "double")));
		ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
		for (std::size_t i = 0; i < texts.size(); ++i)
		{
			const double wanted = Wanted(texts[i]);
			for (const char* place : Places)
			{
				const ScriptResult<double> got = script.call<double>(U32(place + std::to_string(i)));
				ASSERT_TRUE(got.ok()) << got.error().toUTF8();
				// Compared as bits, a zero of the wrong sign or an error in the last place is
				// seen. The message shows 40 characters at most, because one text has 5000 digits.
				EXPECT_EQ(std::bit_cast<uint64>(got.value()), std::bit_cast<uint64>(wanted))
					<< place << ": " << texts[i].substr(0, 40) << " gave " << got.value();
			}
		}
	}

	TEST_F(ScriptNumberLiteralsTest, FloatLiteralsInEveryPlaceHaveTheParsersBits)
	{
		const Script script = Script::CreateFromCode(U32(PlacesScript(FloatTexts, "float")));
		ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
		for (std::size_t i = 0; i < FloatTexts.size(); ++i)
		{
			const float wanted = WantedFloat(FloatTexts[i]);
			for (const char* place : Places)
			{
				const ScriptResult<float> got = script.call<float>(U32(place + std::to_string(i)));
				ASSERT_TRUE(got.ok()) << got.error().toUTF8();
				EXPECT_EQ(std::bit_cast<uint32>(got.value()), std::bit_cast<uint32>(wanted))
					<< place << ": " << FloatTexts[i] << " gave " << got.value();
			}
		}
	}

	TEST_F(ScriptNumberLiteralsTest, SwitchCasesAndIntegerConversionsSeeTheExactValue)
	{
		// The library reads 2.9999999999999999 below 3 and 0.7e1 below 7; both are those integers exactly.
		const Script script = Script::CreateFromCode(U32(
			"int picked(int n) { switch (n) { case int(2.9999999999999999): return 3; case int(0.7e1): return 7; } return 0; }\n"
			"int truncated() { return int(2.9999999999999999) * 10 + int(0.7e1); }\n"
			"bool finite() { return !IsInfinity(1.7976931348623157e308) && 2.2250738585072014e-308 > 0.0 &&"
			" 4.9406564584124654e-324 > 0.0; }\n"
			"double glued() { return.6; }\n"));
		ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
		EXPECT_EQ(script.call<int32>(U"picked", int32{ 3 }).value(), 3);
		EXPECT_EQ(script.call<int32>(U"picked", int32{ 7 }).value(), 7);
		// With both values exact this is 3 * 10 + 7 = 37. Readings slightly too low would be cut
		// to 2 and 6 and give 26.
		EXPECT_EQ(script.call<int32>(U"truncated").value(), 37);
		// The largest double must not become infinite, and the smallest normal and subnormal ones
		// must not become zero.
		EXPECT_TRUE(script.call<bool>(U"finite").value());
		// The literal touches the keyword in "return.6", so whatever stands in its place must not
		// run together with it.
		EXPECT_EQ(std::bit_cast<uint64>(script.call<double>(U"glued").value()), std::bit_cast<uint64>(0.6));
	}

	TEST_F(ScriptNumberLiteralsTest, IntegersStringsAndCommentsAreLeftAlone)
	{
		const Script script = Script::CreateFromCode(U32(
			"// 0.6 in a comment\n"
			"/* 0.75 */ String text() { return \"0.6 and 1e23\" + \"\"\"0.75\"\"\"; }\n"
			"int64 whole() { return 9007199254740993; }\n"
			"uint hex() { return 0x1e5; }\n"));
		ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
		// The raw string adds 0.75 directly after 1e23, so the expected text reads 1e230.75. A
		// literal changed inside either kind of string would show here.
		EXPECT_EQ(script.call<String>(U"text").value(), U"0.6 and 1e230.75");
		// This is 2^53 + 1, which a double cannot hold, so a detour through floating point would
		// return a different integer.
		EXPECT_EQ(script.call<int64>(U"whole").value(), int64{ 9007199254740993 });
		// The e is a hexadecimal digit here and not an exponent: 256 + 224 + 5 = 485.
		EXPECT_EQ(script.call<uint32>(U"hex").value(), 0x1e5u);
	}

	TEST(ScriptNumberLiterals, TheLibrarysOwnReadingIsKnown)
	{
		// The rewrite leaves a literal alone when the library reads it rightly: that judgement needs the
		// library's reading itself.
		BareEngine bare;
		std::vector<std::string> texts = DoubleTexts;
		for (int i = 1; i < 400; ++i)
		{
			// Builds fixed but varied texts with exponents from -20 to 19; i = 1 gives
			// "37.7919e-19".
			texts.push_back(std::to_string(i * 37 % 1000) + "." + std::to_string(i * 7919 % 100000) + "e" +
				std::to_string((i % 40) - 20));
		}
		for (const std::string& text : texts)
		{
			// The replica is computed in C++, while the value it is compared with comes from
			// compiling and running the literal in the library.
			const std::optional<double> replica = ScriptNumberLiterals::LibraryValue(text);
			ASSERT_TRUE(replica.has_value()) << text;
			const double library = bare.libraryValue(text);
			if (std::isnan(library))
			{
				// Two NaNs may differ in their bits, so it is enough that both are NaN, and the
				// comparison below is skipped.
				EXPECT_TRUE(std::isnan(*replica)) << text;
				continue;
			}
			EXPECT_EQ(std::bit_cast<uint64>(*replica), std::bit_cast<uint64>(library)) << text;
		}
	}

	TEST(ScriptNumberLiterals, ExactExpressionsEvaluateToTheirValue)
	{
		BareEngine bare;
		const double values[] = { 0.6, 1e23, 1.7976931348623157e308, 2.2250738585072014e-308,
			4.9406564584124654e-324, 0.0, 1.0, 3.0, 123456.789, 1e-300 };
		for (const double value : values)
		{
			// The expression is compiled without the builder, so it must yield the value under the
			// library's own reading of numbers. The values include the largest double, the
			// smallest normal and subnormal ones, and zero.
			const double got = bare.libraryValue(ScriptNumberLiterals::ExactExpression(value));
			EXPECT_EQ(std::bit_cast<uint64>(got), std::bit_cast<uint64>(value)) << value;
		}
	}

	TEST(ScriptNumberLiterals, ErrorsNameTheRowAndColumnTheAuthorWrote)
	{
		BareEngine bare;
		// The same error after literals that need rewriting and after ones that do not.
		const std::string rewritten = "void f()\n{\n  double a = 0.6 + 0.75 * 1e23; undefinedName = 1;\n}\n";
		// Each number has as many characters as its counterpart above, so the error stands in the
		// same column of both sources.
		const std::string plain = "void f()\n{\n  double a = 0.5 + 0.25 * 1e10; undefinedName = 1;\n}\n";
		for (const std::string& code : { rewritten, plain })
		{
			EXPECT_LT(bare.build(code), 0);
			ASSERT_FALSE(bare.messages.empty());
			EXPECT_EQ(bare.messages.front().row, 3);
			// The distance from the start of the third line, plus one because columns count from
			// 1. Here 32 characters precede the name, so column 33 is expected, although the
			// literals before it may have been replaced by longer text.
			EXPECT_EQ(bare.messages.front().col, static_cast<int>(code.find("undefinedName") - code.find("  double")) + 1);
			EXPECT_NE(bare.messages.front().text.find("undefinedName"), std::string::npos) << bare.messages.front().text;
		}
	}

	TEST(ScriptNumberLiterals, BadLiteralsFailAsTheLibraryFailsThemOnTheirRow)
	{
		BareEngine bare;
		struct Case
		{
			std::string code;
			// The row of the first message, counted from 1. In the second case the number ends on
			// row 3, but the stray 5 that causes the error is on row 4.
			int row;
		};
		const Case cases[] = {
			{ "double f()\n{\n  return 0x1p3;\n}\n", 3 },
			{ "double f()\n{\n  return 1.\n5;\n}\n", 4 },
			{ "double f()\n{\n  return 0.6 0.75;\n}\n", 3 },
			{ "void f()\n{\n  int 0.6;\n}\n", 3 },
			{ "double 0.6 = 1;\n", 1 },
			{ "void f()\n{\n  double x = 0.6 + ;\n}\n", 3 },
			{ "void f()\n{\n  g(0.6 0.75, 1e23 x);\n}\n", 3 },
			{ "void f()\n{\n  0.6(1);\n}\n", 3 },
		};
		for (const Case& c : cases)
		{
			EXPECT_LT(bare.build(c.code), 0) << c.code;
			ASSERT_FALSE(bare.messages.empty()) << c.code;
			EXPECT_EQ(bare.messages.front().row, c.row) << c.code << bare.messages.front().text;
			// A copy, since the second build clears the list.
			const std::vector<Message> got = bare.messages;

			// The same code with literals the library reads exactly gives the same messages, word for word.
			std::string exact = c.code;
			// Each replacement is as long as the text it replaces, so the columns of the two
			// builds can be compared directly.
			for (const auto& [from, to] : { std::pair{ "0.6", "0.5" }, std::pair{ "0.75", "0.25" }, std::pair{ "1e23", "1e10" } })
			{
				// Searches from the start again after each replacement. This ends because no
				// replacement contains the text being searched for.
				for (std::size_t at; (at = exact.find(from)) != std::string::npos;)
				{
					exact.replace(at, std::string{ from }.size(), to);
				}
			}
			EXPECT_LT(bare.build(exact), 0);
			ASSERT_EQ(got.size(), bare.messages.size()) << c.code;
			for (std::size_t i = 0; i < got.size(); ++i)
			{
				EXPECT_EQ(got[i].text, bare.messages[i].text) << c.code;
				EXPECT_EQ(got[i].row, bare.messages[i].row) << c.code;
				EXPECT_EQ(got[i].col, bare.messages[i].col) << c.code;
			}
		}
	}

	TEST(ScriptNumberLiterals, ManyAndHugeLiteralsBuild)
	{
		BareEngine bare;
		std::string code = "double f()\n{\n  double s = 0;\n";
		for (int i = 0; i < 100000; ++i)
		{
			// The closing 1 keeps the values apart: i = 1 and i = 10 give 0.11 and 0.101, where
			// 0.1 and 0.10 would be the same number.
			code += "  s += 0." + std::to_string(i) + "1;\n";
		}
		// Adds the very long literal and exponents far outside the range of a double. The function
		// is built but not run, so its sum does not matter.
		code += "  s += " + FiveThousandDigits() + " + 1e999999 * 0.0 + 1e-999999;\n  return s;\n}\n";
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
		// The sanitizers' allocation bookkeeping (stacks unwound by the unwind tables) makes the build some 25x slower.
		constexpr std::chrono::seconds bound{ 600 };
#else
		constexpr std::chrono::seconds bound{ 60 };
#endif
		// A steady clock is not moved by changes to the system time, so the bound measures the
		// build alone.
		const auto start = std::chrono::steady_clock::now();
		EXPECT_EQ(bare.build(code), 0) << (bare.messages.empty() ? "" : bare.messages.front().text);
		EXPECT_LT(std::chrono::steady_clock::now() - start, bound);
	}

	TEST(ScriptNumberLiterals, WhatIsAFloatingLiteral)
	{
		struct Case
		{
			const char* token;
			bool floating;
			bool isFloat;
		};
		// A point or an exponent makes a decimal token floating, so 2e3 counts and 15 does not.
		// Tokens with a 0x, 0b or 0d prefix do not count, even with an e among the digits, nor
		// does a number inside quotes.
		const Case cases[] = { { "1.5", true, false }, { ".5", true, false }, { "1.", true, false },
			{ "2e3", true, false }, { "1.5f", true, true }, { "1E5F", true, true }, { "15", false, false },
			{ "0x1e5", false, false }, { "0b101", false, false }, { "0d19", false, false }, { "\"1.5\"", false, false } };
		for (const Case& c : cases)
		{
			// Reset for each token, so that a true left by an earlier one cannot pass for this
			// one's answer. Tokens that are not floating must leave it false.
			bool isFloat = false;
			EXPECT_EQ(ScriptNumberLiterals::IsFloatingLiteral(c.token, isFloat), c.floating) << c.token;
			EXPECT_EQ(isFloat, c.isFloat) << c.token;
		}
	}
}
