// Script errors say what happened: an exception of a bound function reaches the script as the library's own text and
// the log with its C++ type and message (a flood of them as a few lines and counts), the host's wrappers keep their
// fixed texts, a sleeping call keeps to its time limit, and sources too large for the library's build are refused
// with one message.
#include <chrono>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "engine/core/Error.hpp"
#include "engine/script/ScriptBuilder.hpp"
#include "support/LogCapture.hpp"

using namespace AngelScript;

namespace vlk::test
{
	namespace
	{
		/// What a script's catch block reads: the running context's exception text.
		String ExceptionText()
		{
			// There is no active context when the function is called outside a script, and a
			// context without an exception may have no text. Both cases give an empty string.
			asIScriptContext* context = asGetActiveContext();
			const char* text = context ? context->GetExceptionString() : nullptr;
			return TextCodec::DecodeUTF8(text ? text : "");
		}

		class ScriptErrorsTest : public ScriptEngineTest
		{
		protected:
			void SetUp() override
			{
				ScriptEngineTest::SetUp();
				// Registered before any test builds a script, because the catch blocks call it by
				// name.
				ASSERT_GE(scriptEngine()->RegisterGlobalFunction(
							  "String exceptionText()", asFUNCTION(ExceptionText), asCALL_CDECL),
					0);
			}
		};

		// Carries no message of its own, so the expected log line shows the type's name twice,
		// once as type and once as text.
		void ThrowBadAlloc() { throw std::bad_alloc{}; }
		void ThrowOutOfRange() { throw std::out_of_range{ "String::insert() position past the end" }; }
		void ThrowRuntimeError() { throw std::runtime_error{ "disk on fire" }; }
		void ThrowLogicError() { throw std::logic_error{ "backwards" }; }
		void ThrowEngineError() { throw Error{ U"Window::Resize(): too wide" }; }
		void ThrowParseError() { throw ParseError{ U"ParseInt(\"x\") failed" }; }
		// Not a std::exception, so there is no what() to ask; the log can name only the type.
		void ThrowInteger() { throw 42; }

		using Clock = std::chrono::steady_clock;
	}

	TEST_F(ScriptErrorsTest, AnExceptionOfABoundFunctionReachesTheScriptInTheLibrarysWordsAndTheLogWithItsCause)
	{
		// One bound function with the log line its exception should leave.
		struct Case
		{
			const char* declaration;
			void (*function)();
			// Type and message as the log shows them. The script never sees this text.
			const char32* logged;
		};
		const Case cases[] = {
			{ "void throwBadAlloc()", ThrowBadAlloc, U"A bound function threw std::bad_alloc: std::bad_alloc" },
			{ "void throwOutOfRange()", ThrowOutOfRange,
				U"A bound function threw std::out_of_range: String::insert() position past the end" },
			{ "void throwRuntimeError()", ThrowRuntimeError, U"A bound function threw std::runtime_error: disk on fire" },
			{ "void throwLogicError()", ThrowLogicError, U"A bound function threw std::logic_error: backwards" },
			{ "void throwEngineError()", ThrowEngineError, U"A bound function threw Error: Window::Resize(): too wide" },
			{ "void throwParseError()", ThrowParseError, U"A bound function threw ParseError: ParseInt(\"x\") failed" },
			{ "void throwInteger()", ThrowInteger, U"A bound function threw int" },
		};
		// The script gets the same words whatever was thrown; the cause is only in the log.
		const std::string expected = "Caught an exception from the application";
		std::string code;
		for (const Case& c : cases)
		{
			ASSERT_GE(scriptEngine()->RegisterGlobalFunction(c.declaration, asFUNCTION(c.function), asCALL_CDECL), 0);
			// Cuts the bare name out of the declaration: "void " takes 5 characters, so "void
			// throwInteger()" with its bracket at 17 gives 12 characters, "throwInteger".
			const std::string name = std::string{ c.declaration }.substr(5, std::string{ c.declaration }.find('(') - 5);
			// Each case adds exactly two lines of script, the uncaught call first. The row
			// expected in the error further down is computed from this layout.
			code += "void " + name + "Uncaught() { " + name + "(); }\n";
			code += "String " + name + "Caught() { try { " + name + "(); } catch { return exceptionText(); } return \"\"; }\n";
		}
		const Script script = Script::CreateFromCode(U32(code));
		ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
		for (const Case& c : cases)
		{
			const std::string name = std::string{ c.declaration }.substr(5, std::string{ c.declaration }.find('(') - 5);
			// A new capture for each case, so a line logged by an earlier one cannot satisfy the
			// check.
			LogCapture log;
			const ScriptResult<void> uncaught = script.call<void>(U32(name + "Uncaught"));
			ASSERT_FALSE(uncaught.ok()) << name;
			EXPECT_EQ(uncaught.exception().toUTF8(), expected) << name;
			// The uncaught call of case i stands in row 2 * i + 1: case 0 in row 1, case 2 in row
			// 5.
			EXPECT_EQ(uncaught.error().toUTF8(), "(" + std::to_string(2 * (&c - cases) + 1) + "): " + expected) << name;
			EXPECT_TRUE(log.contains(LogSeverity::Fail, c.logged)) << name;

			// The script's own catch reads the same text.
			EXPECT_EQ(script.call<String>(U32(name + "Caught")).value().toUTF8(), expected) << name;
		}
	}

	// A script that catches exceptions of bound functions in a loop: each text reaches the log a few times, then the
	// rest are counted, and the counts are written when the period ends (here at the shut-down).
	TEST_F(ScriptErrorsTest, ExceptionsCaughtByTheHundredThousandWriteAFewLinesAndTheirCounts)
	{
		const std::string runtimeError = "A bound function threw std::runtime_error: disk on fire";
		const std::string outOfRange =
			"A bound function threw std::out_of_range: String::insert() position past the end";
		// One setting of the log period with the lines it should lead to.
		struct Case
		{
			const char* what;
			// In seconds.
			double period;
			int32 thrown;
			/// The lines while the script runs, then those its period's end adds.
			std::vector<std::string> shown;
			// Written only when the period ends, in the order in which the texts first appeared.
			std::vector<std::string> counted;
		};
		// The loop alternates between two exceptions, so 100,000 throws are 50,000 of each text; 3
		// of each are shown and 49,997 are left for the count. With a period of 0 every exception
		// opens a new period, so all 5 are shown and nothing remains to count.
		const Case cases[] = {
			{ "a period longer than the loop", 3600.0, 100'000,
				{ runtimeError, outOfRange, runtimeError, outOfRange, runtimeError, outOfRange },
				{ runtimeError + " (repeated 49,997 times)", outOfRange + " (repeated 49,997 times)" } },
			{ "a period that ends at each exception", 0.0, 5,
				{ runtimeError, outOfRange, runtimeError, outOfRange, runtimeError }, {} },
		};
		for (const Case& c : cases)
		{
			// Registered in every round, as the shut-down at the end of the round before took the
			// engine with its registrations.
			ASSERT_GE(scriptEngine()->RegisterGlobalFunction(
						  "void throwRuntimeError()", asFUNCTION(ThrowRuntimeError), asCALL_CDECL),
				0);
			ASSERT_GE(scriptEngine()->RegisterGlobalFunction(
						  "void throwOutOfRange()", asFUNCTION(ThrowOutOfRange), asCALL_CDECL),
				0);
			// Set before the first throw of the round; the previous period is kept to be put back.
			const Duration previous = detail::SetApplicationExceptionLogPeriodForTest(Duration{ c.period });
			LogCapture log;
			// Collects the lines logged so far, so it can be called once before and once after the
			// shut-down. The filter keeps unrelated lines out of the exact comparison.
			auto thrownLines = [&log] {
				std::vector<std::string> lines;
				for (const LogCapture::Line& line : log.lines())
				{
					if ((line.severity == LogSeverity::Fail) && line.text.starts_with(U"A bound function threw "))
					{
						lines.push_back(line.text.toUTF8());
					}
				}
				return lines;
			};
			std::vector<std::string> shown;
			{
				const Script script = Script::CreateFromCode(
					U"int caught(int n) { int count = 0; for (int i = 0; i < n; ++i) {\n"
					U"  try { if ((i % 2) == 0) { throwRuntimeError(); } else { throwOutOfRange(); } }\n"
					U"  catch { ++count; } }\n"
					U"  return count; }\n");
				ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
				const ScriptResult<int32> result = script.call<int32>(U"int caught(int)", c.thrown);
				ASSERT_TRUE(result.ok()) << c.what << ": " << result.error().toUTF8();
				EXPECT_EQ(result.value(), c.thrown) << c.what;
				// Taken while the period is still open, before the shut-down writes the counts.
				// The block then ends and releases the script before its engine goes.
				shown = thrownLines();
			}
			// Ends the period early, which is what writes the pending counts; the long period
			// would otherwise last an hour.
			host().shutdown();
			detail::SetApplicationExceptionLogPeriodForTest(previous);
			EXPECT_EQ(shown, c.shown) << c.what;
			std::vector<std::string> all = c.shown;
			// The counts follow the lines already shown and do not replace them.
			all.insert(all.end(), c.counted.begin(), c.counted.end());
			EXPECT_EQ(thrownLines(), all) << c.what;
		}
	}

	TEST_F(ScriptErrorsTest, TheStringErrorsOfTheEngineReachTheScriptInTheLibrarysWords)
	{
		// "abc" takes an insertion at 0 to 3, where 3 is its end, so 4 is the first position that
		// fails.
		const Script script = Script::CreateFromCode(U32("void inserted() { String s = \"abc\"; s.insert(4, \"x\"); }\n"));
		ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
		LogCapture log;
		EXPECT_EQ(script.run(U"inserted").exception().toUTF8(), "Caught an exception from the application");
		// The exception comes out of the String itself and not from a function of this test, yet
		// it takes the same way: general words for the script, type and message for the log.
		EXPECT_TRUE(log.contains(LogSeverity::Fail, U"A bound function threw std::out_of_range: invalid string position"));
	}

	TEST_F(ScriptErrorsTest, TheFixedTextsOfTheHostsWrappersStillReachTheScript)
	{
		// A statement that fails in one of the host's wrappers, and the text the script should
		// read for it.
		struct Case
		{
			const char* name;
			const char* failing;
			const char* expected;
		};
		// Each statement breaks one bound: x = 5 in an image 2 wide, the value of an empty
		// optional, index 3 of an empty array and index 9 of a text of two characters. The
		// wrapper's own words arrive, not the general text about an application exception.
		const Case cases[] = {
			{ "image", "Image i(2, 2); i[Point(5, 0)];", "Image::operator[]: Index out of bounds" },
			{ "optional", "Optional<int32> o; o.value();", "Optional: Bad Optional access" },
			{ "array", "Array<int32> a; a[3];", "Index out of bounds" },
			{ "text", "String s = \"ab\"; s[9];", "Out of range" },
		};
		std::string code;
		for (const Case& c : cases)
		{
			// The case's name becomes the name of a script function, which the loop below calls.
			code += std::string{ "String " } + c.name + "() { try { " + c.failing +
				" } catch { return exceptionText(); } return \"\"; }\n";
		}
		const Script script = Script::CreateFromCode(U32(code));
		ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
		for (const Case& c : cases)
		{
			EXPECT_EQ(script.call<String>(U32(c.name)).value().toUTF8(), c.expected) << c.name;
		}
	}

	TEST_F(ScriptErrorsTest, ASleepInsideALimitedCallWakesAtTheLimit)
	{
		// The line breaks matter: the two long sleeps stand in rows 3 and 7, and the errors are
		// expected to name those rows.
		const Script script = Script::CreateFromCode(U32(
			"void sleepMilliseconds()\n{\n  System::Sleep(30000);\n}\n"
			"void sleepDuration()\n{\n  System::Sleep(SecondsF(30));\n}\n"
			"void shortSleep()\n{\n  System::Sleep(20);\n  System::Sleep(SecondsF(0.01));\n}\n"));
		ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
		for (const auto& [function, row] : { std::pair{ "sleepMilliseconds", 3 }, std::pair{ "sleepDuration", 7 } })
		{
			const auto start = Clock::now();
			// The limit is a hundredth of the 30 seconds the script wants to sleep, so only a
			// sleep that watches the limit can end in time.
			const ScriptResult<void> result = script.run(U32(function), Duration{ 0.3 });
			const auto took = Clock::now() - start;
			ASSERT_FALSE(result.ok()) << function;
			EXPECT_EQ(result.error().toUTF8(), "(" + std::to_string(row) + "): Script time limit of 300 ms exceeded");
			// Ten milliseconds less than the limit, to allow for the grain of clocks and timers. A
			// call that ended well before its limit still fails here.
			EXPECT_GE(took, std::chrono::milliseconds{ 290 }) << function;
			// Generous for a slow machine, yet far below the 30 seconds of an uninterrupted sleep.
			EXPECT_LT(took, std::chrono::seconds{ 10 }) << function;
		}

		// Sleeps that end inside the limit run to their end, and the call finishes.
		const auto start = Clock::now();
		const ScriptResult<void> result = script.run(U"shortSleep", Duration{ 5.0 });
		EXPECT_TRUE(result.ok()) << result.error().toUTF8();
		// The two sleeps add up to 20 + 10 = 30 ms, with one taken off for rounding.
		EXPECT_GE(Clock::now() - start, std::chrono::milliseconds{ 29 });

		// Without a limit nothing changes.
		EXPECT_TRUE(script.run(U"shortSleep").ok());
	}

	TEST_F(ScriptErrorsTest, ASourceOverFourMebibytesIsRefusedWithOneMessage)
	{
		std::string code = "int f() { return 1; }\n";
		// The comment alone is longer than the bound, so the source is too large although its only
		// function is tiny.
		code += "// " + std::string(ScriptBuilder::MaxSourceBytes, 'x') + "\n";
		const auto start = Clock::now();
		const Script script = Script::CreateFromCode(U32(code));
		// The refusal has to come before any costly work on the text.
		EXPECT_LT(Clock::now() - start, std::chrono::seconds{ 10 });
		EXPECT_FALSE(script.isCompiled());
		ASSERT_EQ(script.messages().size(), 1u) << Joined(script.messages());
		// Row 0, because the message is about the whole source and not a place in it.
		EXPECT_EQ(script.messages()[0].toUTF8(), "[error] (0): Script source is too large: more than 4194304 bytes");

		// Just below the bound it builds.
		std::string fits = "int f() { return 1; }\n//";
		// Fills up to the bound exactly: 24 bytes so far, MaxSourceBytes - 25 of filler and the
		// line end make MaxSourceBytes. Only more than that is refused.
		fits += std::string(ScriptBuilder::MaxSourceBytes - fits.size() - 1, 'x') + "\n";
		EXPECT_TRUE(Script::CreateFromCode(U32(fits)).isCompiled());
	}

	TEST_F(ScriptErrorsTest, MoreFunctionsThanTheBoundAreRefusedBeforeTheLibrarysNameCheck)
	{
		std::string code;
		// Runs up to and including the bound, which makes one function too many. They are methods
		// of separate classes, so methods have to count as well.
		for (std::size_t i = 0; i <= ScriptBuilder::MaxFunctions; ++i)
		{
			code += "class C" + std::to_string(i) + " { int m() { return 1; } }\n";
		}
		const auto start = Clock::now();
		const Script script = Script::CreateFromCode(U32(code));
		// A check that came only after the slow comparison of names would not keep to this time.
		EXPECT_LT(Clock::now() - start, std::chrono::seconds{ 5 });
		EXPECT_FALSE(script.isCompiled());
		// The output is cut to 400 characters, since a build that did go on could report thousands
		// of messages.
		ASSERT_EQ(script.messages().size(), 1u) << Joined(script.messages()).substr(0, 400);
		// With one class to a line, the first function over the bound stands in row MaxFunctions +
		// 1, and the message names that row.
		EXPECT_EQ(script.messages()[0].toUTF8(),
			"[error] (" + std::to_string(ScriptBuilder::MaxFunctions + 1) + "): Script defines too many functions: more than " +
				std::to_string(ScriptBuilder::MaxFunctions));

		// At the bound the build goes on.
		std::string fits;
		// One fewer than above, so the count is exactly the bound.
		for (std::size_t i = 0; i < ScriptBuilder::MaxFunctions; ++i)
		{
			fits += "int f" + std::to_string(i) + "() { return " + std::to_string(i) + "; }\n";
		}
		const Script built = Script::CreateFromCode(U32(fits));
		ASSERT_TRUE(built.isCompiled()) << Joined(built.messages()).substr(0, 400);
		// Calls a function near the end to show that the late ones were built too. It exists only
		// while MaxFunctions is at least 10000.
		EXPECT_EQ(built.call<int32>(U"f9999").value(), 9999);
	}

}
