// The script component: lazy start, the null script, IDs, builds that fail, messages, reloads and includes.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "engine/core/Error.hpp"
#include "engine/script/ScriptData.hpp"
#include "engine/script/detail/Placeholders.hpp"
#include "engine/script/detail/ScriptRegistration.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace vlk::test
{
	namespace
	{
		using AngelScript::asIScriptEngine;

		// Adds nothing to ScriptEngineTest; it gives these tests a suite name of their own, and
		// m_engine comes from the base.
		class ScriptComponentTest : public ScriptEngineTest
		{};

		// Looks for the part anywhere in a line, after turning the line into UTF-8. An empty list
		// gives false, so an EXPECT_FALSE on it also passes when there are no lines at all.
		[[nodiscard]] bool HasLine(const Array<String>& lines, const std::string& part)
		{
			return std::any_of(lines.begin(), lines.end(),
				[&](const String& line) { return line.toUTF8().find(part) != std::string::npos; });
		}

		TEST_F(ScriptComponentTest, NothingOfTheScriptEngineExistsBeforeFirstUse)
		{
			// The tests compare this counter with a value read at their start, so engines created
			// earlier do not matter.
			const uint64 before = detail::ScriptEngineCreationCount();
			{
				// A second engine object, built and torn down, creates no script engine and logs nothing for it.
				LogCapture log;
				CScript idle;
				idle.shutdown();
				// Read after shutdown(), so a line logged while building or while tearing down
				// would show here.
				EXPECT_TRUE(log.lines().empty());
			}
			// None of the next three calls may start the engine; the one count check after them
			// covers them together. Adding a call here that needs the engine would break that
			// check.
			EXPECT_FALSE(host().isCompiled(0));
			EXPECT_EQ(host().getModule(0)->context, nullptr);
			host().shutdown();
			EXPECT_EQ(detail::ScriptEngineCreationCount(), before);

			// The component was shut down just before without ever having started, and must still
			// be able to start now.
			ASSERT_NE(host().getEngine(), nullptr);
			EXPECT_EQ(detail::ScriptEngineCreationCount(), before + 1);
			// Asking again reuses it.
			EXPECT_EQ(host().getEngine(), host().getEngine());
			EXPECT_EQ(detail::ScriptEngineCreationCount(), before + 1);
		}

		TEST_F(ScriptComponentTest, InitialisationSetsThePropertiesAndRegistersWithoutAMessage)
		{
			asIScriptEngine* engine = scriptEngine();
			EXPECT_EQ(engine->GetEngineProperty(AngelScript::asEP_REQUIRE_ENUM_SCOPE), 1u);
			// With this property a single-quoted literal is a number, not a string, so scripts can
			// write `'A' | ' '`.
			EXPECT_EQ(engine->GetEngineProperty(AngelScript::asEP_USE_CHARACTER_LITERALS), 1u);
			EXPECT_EQ(engine->GetEngineProperty(AngelScript::asEP_DISALLOW_EMPTY_LIST_ELEMENTS), 1u);
			EXPECT_EQ(engine->GetEngineProperty(AngelScript::asEP_ALLOW_UNSAFE_REFERENCES), 1u);
			// Limits how deeply script calls may nest, so endless recursion ends in a script
			// exception.
			EXPECT_EQ(engine->GetEngineProperty(AngelScript::asEP_MAX_CALL_STACK_SIZE), 10000u);
			// Errors in registration are reported as messages, so an empty list means that no step
			// reported one.
			EXPECT_TRUE(host().takeMessages().empty());

			// The null script exists under ID 0: valid, never compiled, no module.
			EXPECT_FALSE(host().isCompiled(0));
			EXPECT_EQ(host().getModule(0)->module, nullptr);
			EXPECT_TRUE(host().getFunctionDeclarations(0, true).empty());
			EXPECT_FALSE(host().reload(0, 0));
		}

		TEST_F(ScriptComponentTest, TheTableHas133StepsAndMarksItsStandIns)
		{
			const auto steps = detail::ScriptRegistrationSteps();
			// Fatal on a mismatch, because the next check indexes into the table.
			ASSERT_EQ(steps.size(), 133u);
			// Index 2 is the third step. AngelScript rejects a declaration that names an unknown
			// type, so the types have to be registered ahead of the functions and methods that use
			// them.
			EXPECT_EQ(steps[2].function, &detail::RegisterTypes);
			// The steps still on stand-ins, for the record of what scripts cannot use yet (README.md names them).
			std::string waiting;
			for (std::size_t i = 0; i < steps.size(); ++i)
			{
				EXPECT_EQ(steps[i].placeholder, detail::IsPlaceholder(steps[i].function)) << "step " << (i + 1);
				EXPECT_NE(steps[i].function, nullptr) << "step " << (i + 1);
				if (steps[i].placeholder)
				{
					waiting += std::to_string(i + 1) + " ";
				}
			}
			// Puts the list in the test report as a property; the printf below shows the same list
			// on the console.
			RecordProperty("placeholder_steps", waiting);
			std::printf("steps on stand-ins: %s\n", waiting.c_str());
		}

		// The steps run in a fixed order: a sheet line moved to another file must not move its step.
		TEST_F(ScriptComponentTest, TheStepsRunInTheTablesOrder)
		{
			// A step that is added, removed, renamed or moved needs the same change here; adding
			// or removing one also changes the count of 133 in the test above.
			const std::vector<std::string> expected{
				"the generic array type Array<T>", "the generic grid type Grid<T>",
				"every object type, enum and typedef, and the Arg types", "the yes/no option namespaces",
				"the named-argument types of Arg", "Max, Min, Clamp and their kin, std::swap",
				"char32 and the character functions", "String and the string factory",
				"None_t, none and unspecified", "Optional<T>", "IsNaN, IsFinite, IsInfinity", "AsUint32, AsUint64",
				"the Parse functions", "Duration", "Date", "DateTime", "Time", "Stopwatch", "VariableSpeedStopwatch",
				"Timer", "Profiler", "MillisecClock", "MicrosecClock", "RDTSCClock", "TextEncoding and Unicode",
				"OpenMode", "TextReader", "TextWriterBuffer and TextWriter", "INI", "SpecialFolder", "CopyOption",
				"FileSystem", "Resource", "the Math constants", "the Math functions", "the easing functions",
				"Periodic", "Math::IsPrime", "Color", "ColorF", "HSV", "Palette and Linear::Palette", "Point",
				"Vec2", "Float2", "Vec3", "Float3", "Vec4", "Float4", "Circular", "OffsetCircular", "Mat3x2",
				"TriangleIndex", "Bezier2", "Bezier3", "Line", "Rect", "RectF", "Circle", "Ellipse", "Triangle",
				"Quad", "RoundRect", "Polygon", "LineString", "Spline2D", "LineStyleParameters", "LineStyle",
				"Shape2D", "FloatRect", "the Math interpolation functions", "Input", "Keyboard", "Mouse", "XInput",
				"ImageFormat", "Image with the shapes' paint and overwrite methods", "TexturePixelFormat",
				"TextureFormat", "TextureDesc", "Texture", "TextureRegion", "TexturedQuad", "TexturedCircle",
				"TexturedRoundRect", "DynamicTexture", "VideoTexture", "FontStyle", "Typeface", "FontMethod",
				"TextStyle", "Font", "DrawableText", "Transformer2D", "ScopedViewport2D", "Camera2DParameters",
				"CameraControl", "Camera2D", "Emoji", "Icon", "AudioFormat", "GMInstrument", "PianoKey",
				"WaveSample", "Wave", "MixBus", "Audio with AudioFileStreaming", "GlobalAudio",
				"Reseed, Random, RandomOpen and the other random functions", "PrintBuffer and Print", "PutText",
				"Threading", "UserAction", "System", "WindowStyle", "Window", "System monitors", "CursorStyle",
				"Cursor", "Graphics", "Graphics2D", "ResizeMode", "Scene", "TextInputMode", "TextInput",
				"TextEditState", "LicenseInfo", "LicenseManager", "SimpleGUI", "LanguageCode", "TextToSpeech",
				"SayBuffer and Say", "Dialog",
			};
			const auto steps = detail::ScriptRegistrationSteps();
			std::vector<std::string> actual;
			for (const auto& step : steps)
			{
				actual.emplace_back(step.registers);
			}
			EXPECT_EQ(actual, expected);
		}

		TEST_F(ScriptComponentTest, AWrongLibraryVersionFailsAndTheNextCallTriesAgain)
		{
			// asCreateScriptEngine() returns null when asked for a version it is not compatible
			// with, which is how the test makes the start fail.
			detail::SetScriptLibraryVersionForTest(99999);
			try
			{
				(void)host().getEngine();
				// Records the failure without leaving the test, so the version is still put back
				// below when nothing was thrown.
				ADD_FAILURE() << "no EngineError";
			}
			catch (const EngineError& error)
			{
				EXPECT_EQ(error.what(), U"asCreateScriptEngine() failed");
			}
			// Zero ends the override. Without this the getEngine() call below would fail again.
			detail::SetScriptLibraryVersionForTest(0);
			EXPECT_EQ(host().createFromCode(U"", 0), 0u);
			EXPECT_NE(host().getEngine(), nullptr);
		}

		TEST_F(ScriptComponentTest, IDsContinueAfterShutdownAndANewEngine)
		{
			const ScriptID first = host().createFromCode(U"void f() {}", 0);
			const ScriptID second = host().createFromCode(U"void f() {}", 0);
			EXPECT_EQ(second, first + 1);
			asIScriptEngine* before = scriptEngine();
			// Drops the scripts along with the engine; the next createFromCode() starts a new
			// engine on demand.
			host().shutdown();
			EXPECT_FALSE(host().isCompiled(first));
			const ScriptID third = host().createFromCode(U"void f() {}", 0);
			// Numbering carries on across the shutdown: if first is 1 and second is 2, third is 3.
			// An ID kept from before the shutdown therefore never names a newer script.
			EXPECT_EQ(third, second + 1);
			EXPECT_TRUE(host().isCompiled(third));
			EXPECT_FALSE(host().isCompiled(0));
			(void)before;
		}

		TEST_F(ScriptComponentTest, BadInputGivesIDZeroOrAScriptThatIsNotCompiled)
		{
			// Empty code, an empty path and a file that cannot be opened leave nothing to build,
			// so they give 0. Code that is there but does not compile gets an ID, through which
			// its messages can be read.
			EXPECT_EQ(host().createFromCode(U"", 0), 0u);
			EXPECT_EQ(host().createFromFile(U"", 0), 0u);
			EXPECT_EQ(host().createFromFile(U"/tmp/velkor-no-such-folder/x.as", 0), 0u);

			// The newlines put `int x = ;` on the third line, which is the row expected in the
			// message below.
			const ScriptID broken = host().createFromCode(U"void f()\n{\n\tint x = ;\n}\n", 0);
			ASSERT_NE(broken, 0u);
			EXPECT_FALSE(host().isCompiled(broken));
			EXPECT_EQ(host().getFunction(broken, U"f"), nullptr);
			EXPECT_TRUE(host().getFunctionDeclarations(broken, true).empty());
			// Code that came from a string has no file name, so the row follows the severity
			// directly; a script from a file has its name in between.
			EXPECT_TRUE(HasLine(host().getMessages(broken), "[error] (3): ")) << Joined(host().getMessages(broken));
		}

		TEST_F(ScriptComponentTest, AnExhaustedPoolGivesIDZero)
		{
			// The fixture's engine is gone from here until the last line of the test puts a new
			// one in m_engine.
			m_engine.reset();
			// The null script takes one of the three places as ID 0, so two scripts fit, with IDs
			// 1 and 2, and the third creation gives 0.
			CScript small{ 3 };
			LogCapture log;
			EXPECT_EQ(small.createFromCode(U"void f() {}", 0), 1u);
			EXPECT_EQ(small.createFromCode(U"void f() {}", 0), 2u);
			EXPECT_EQ(small.createFromCode(U"void f() {}", 0), 0u);
			EXPECT_TRUE(log.contains(LogSeverity::Fail, U"❌ No more Scripts can be created"));
			// Shut down before the new engine is built, although the object itself lives until the
			// test ends.
			small.shutdown();
			m_engine = std::make_unique<VelkorEngine>(detail::MakeFactoryTable(1));
		}

		TEST_F(ScriptComponentTest, MessagesAreKeptWithTheFileNameAndLoggedWithTheWholePath)
		{
			TempFolder folder;
			const std::string path = folder / "f.as";
			// Eleven newlines come before the code, so the error is on row 12.
			WriteFile(path, std::string(11, '\n') + "void f() { int x = ; }\n");
			LogCapture log;
			const ScriptID id = host().createFromFile(U32(path), 0);
			ASSERT_NE(id, 0u);
			EXPECT_FALSE(host().isCompiled(id));
			const Array<String>& messages = host().getMessages(id);
			ASSERT_FALSE(messages.empty());
			// The file name must follow the severity at once, so a message that carried the folder
			// would not match.
			EXPECT_TRUE(HasLine(messages, "[error] f.as(12): ")) << Joined(messages);
			bool logged = false;
			for (const LogCapture::Line& line : log.lines())
			{
				// Other lines may be logged too, so one match is enough. The log uses another form
				// than the kept message: whole path, row, then the severity.
				logged = logged ||
					((line.severity == LogSeverity::App) && line.text.starts_with(U32(path + "(12): error: ")));
			}
			EXPECT_TRUE(logged);
		}

		TEST_F(ScriptComponentTest, AWarningStaysKeptUntilABuildFailsAndTheFailedBuildOwnsOnlyItsLines)
		{
			(void)scriptEngine();
			// An implicit conversion that loses precision is a warning; the build succeeds.
			const ScriptID good = host().createFromCode(U"void f() { int x = 1.5; }", 0);
			EXPECT_TRUE(host().isCompiled(good));
			// Nothing has taken the kept messages yet, so the warning of the first build is still
			// there when this one fails.
			const ScriptID bad = host().createFromCode(U"void g() { int y = ; }", 0);
			EXPECT_FALSE(host().isCompiled(bad));
			// The failed build took the warning with the kept list, but lists only its own messages.
			EXPECT_TRUE(host().takeMessages().empty());
			EXPECT_FALSE(HasLine(host().getMessages(bad), "[warning]")) << Joined(host().getMessages(bad));
			EXPECT_TRUE(HasLine(host().getMessages(bad), "[error]"));

			const ScriptID warned = host().createFromCode(U"void h() { int z = 2.5; }", 0);
			EXPECT_TRUE(host().isCompiled(warned));
			// A build that succeeds leaves its warning in the kept list until someone takes it.
			EXPECT_TRUE(HasLine(host().takeMessages(), "[warning]"));
		}

		TEST_F(ScriptComponentTest, FunctionsByNameOrDeclarationAndMissesAreNotCached)
		{
			const ScriptID id = host().createFromCode(U"int twice(int x) { return 2 * x; }\nvoid noop() {}\n", 0);
			ASSERT_TRUE(host().isCompiled(id));
			AngelScript::asIScriptFunction* byName = host().getFunction(id, U"twice");
			ASSERT_NE(byName, nullptr);
			// Both ways of naming the function must lead to the same function object.
			EXPECT_EQ(host().getFunction(id, U"int twice(int)"), byName);
			// A declaration has to match exactly; int is not converted to double to find a
			// candidate.
			EXPECT_EQ(host().getFunction(id, U"int twice(double)"), nullptr);

			const uint64 before = detail::ScriptFunctionLookupCount();
			(void)host().getFunction(id, U"twice");
			// The first lookup by this name already stored the function, so asking again leaves
			// the counter alone.
			EXPECT_EQ(detail::ScriptFunctionLookupCount(), before);
			(void)host().getFunction(id, U"missing");
			(void)host().getFunction(id, U"missing");
			// A miss is not remembered, so two requests for the same missing name cost two
			// lookups.
			EXPECT_EQ(detail::ScriptFunctionLookupCount(), before + 2);

			const Array<String> declarations = host().getFunctionDeclarations(id, true);
			ASSERT_EQ(declarations.size(), 2u);
			EXPECT_EQ(declarations[0], U"int twice(int x)");
			EXPECT_EQ(declarations[1], U"void noop()");
			// The flag decides whether parameter names are included: `int twice(int x)` with it,
			// `int twice(int)` without.
			EXPECT_EQ(host().getFunctionDeclarations(id, false)[0], U"int twice(int)");
		}

		TEST_F(ScriptComponentTest, LineCuesFollowBitZeroOfTheOptions)
		{
			const ScriptID withCues = host().createFromCode(U"void f() {}", 1);
			const ScriptID without = host().createFromCode(U"void f() {}", 0);
			EXPECT_TRUE(host().getModule(withCues)->withLineCues);
			EXPECT_FALSE(host().getModule(without)->withLineCues);
			EXPECT_EQ(host().getModule(withCues)->scriptID, withCues);
		}

		TEST_F(ScriptComponentTest, ReloadOfCodeFailsAndKeepsTheScript)
		{
			const Script script = Script::CreateFromCode(U"int f() { return 1; }");
			Script copy = script;
			// A script made from a string has no file to read again. The copy shares the script,
			// so the checks through the original show that the refused reload did no harm.
			EXPECT_FALSE(copy.reload());
			EXPECT_TRUE(script.isCompiled());
			EXPECT_EQ(script.call<int32>(U"int f()").value(), 1);
		}

		TEST_F(ScriptComponentTest, ReloadRebuildsWhileAModuleTakenBeforeKeepsTheOldCode)
		{
			TempFolder folder;
			const std::string path = folder / "r.as";
			WriteFile(path, "int f() { return 1; }\n");
			Script script = Script::CreateFromFile(U32(path));
			ASSERT_TRUE(script.isCompiled());
			// Holding this pointer keeps the old module and its context alive after the reload has
			// replaced them in the component.
			const std::shared_ptr<ScriptModule> old = host().getModule(script.id());

			WriteFile(path, "int f() { return 2; }\n");
			ASSERT_TRUE(script.reload());
			EXPECT_EQ(script.call<int32>(U"int f()").value(), 2);

			// The old module still runs the old code.
			AngelScript::asIScriptFunction* oldF = old->module->GetFunctionByName("f");
			ASSERT_NE(oldF, nullptr);
			// Prepare() returns a negative code on failure, and a context that is not prepared
			// cannot be executed.
			ASSERT_GE(old->context->Prepare(oldF), 0);
			ASSERT_EQ(old->context->Execute(), AngelScript::asEXECUTION_FINISHED);
			// Reads the 32-bit return value, which has to happen before Unprepare(): 1 from the
			// old code, where the reloaded script gave 2.
			EXPECT_EQ(old->context->GetReturnDWord(), 1u);
			// Lets the context give up its hold on the function, so the old module can be released
			// with the last pointer.
			old->context->Unprepare();
		}

		TEST_F(ScriptComponentTest, FailedReloadsDoNotGrowTheModules)
		{
			TempFolder folder;
			const std::string path = folder / "grow.as";
			WriteFile(path, "void f() {}\n");
			Script script = Script::CreateFromFile(U32(path));
			// Counted while the script is built, so its own module is included.
			const AngelScript::asUINT modules = scriptEngine()->GetModuleCount();
			WriteFile(path, "void f() { int x = ; }\n");
			for (int i = 0; i < 200; ++i)
			{
				EXPECT_FALSE(script.reload());
			}
			// A failed reload drops the working module and must leave none of its own. With a
			// count of 1 before, 200 failures give 0, not 200.
			EXPECT_EQ(scriptEngine()->GetModuleCount(), modules - 1);
			WriteFile(path, "void f() {}\n");
			EXPECT_TRUE(script.reload());
			EXPECT_EQ(scriptEngine()->GetModuleCount(), modules);
			(void)host().takeMessages();
		}

		TEST_F(ScriptComponentTest, IncludesAreReportedInOrderAndFileNamesKeepTheirCase)
		{
			TempFolder folder;
			WriteFile(folder / "Inc.as", "int upper() { return 1; }\n");
			// The two names differ in case alone, so the test needs a file system that tells them
			// apart; otherwise this write would replace the first file and upper() would be
			// missing.
			WriteFile(folder / "inc.as", "int lower() { return 2; }\n");
			WriteFile(folder / "once.as", "int once() { return 3; }\n");
			WriteFile(folder / "main.as",
				"#include \"Inc.as\"\n#include \"inc.as\"\n#include \"once.as\"\n#include \"once.as\"\n"
				"int f() { return upper() + lower() + once(); }\n");
			const Script script = Script::CreateFromFile(U32(folder / "main.as"));
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			// 1 + 2 + 3. The second include of once.as has to be skipped, or once() would be
			// declared twice and the build would fail.
			EXPECT_EQ(script.call<int32>(U"int f()").value(), 6);
			const Array<String>& included = script.includedFiles();
			// Three entries for four include lines: the repeated file is listed once, and the main
			// file is not listed.
			ASSERT_EQ(included.size(), 3u);
			EXPECT_EQ(included[0], U32(folder / "Inc.as"));
			EXPECT_EQ(included[1], U32(folder / "inc.as"));
			EXPECT_EQ(included[2], U32(folder / "once.as"));
		}

		TEST_F(ScriptComponentTest, AFolderNamedByAnIncludeFailsToLoad)
		{
			TempFolder folder;
			// The path exists but is a folder, so the include is found and yet cannot be read as a
			// script.
			std::filesystem::create_directory(folder / "sub");
			WriteFile(folder / "main.as", "#include \"sub\"\nvoid f() {}\n");
			const Script script = Script::CreateFromFile(U32(folder / "main.as"));
			EXPECT_FALSE(script.isCompiled());
			// The message names the whole path, although the include gave just `sub`.
			EXPECT_TRUE(HasLine(script.messages(), "Failed to load script file '" + (folder / "sub") + "'"))
				<< Joined(script.messages());
		}

		TEST_F(ScriptComponentTest, AnAddedIncludeFolderAdmitsItsFiles)
		{
			TempFolder mainFolder;
			TempFolder other;
			WriteFile(other / "lib.as", "int lib() { return 7; }\n");
			// Includes the file by its whole path, which lies outside the main script's folder.
			WriteFile(mainFolder / "main.as", "#include \"" + (other / "lib.as") + "\"\nint f() { return lib(); }\n");
			Script script = Script::CreateFromFile(U32(mainFolder / "main.as"));
			// The refused include fails the build, but the script keeps its ID, so it can be given
			// a folder and reloaded below.
			ASSERT_NE(script.id(), 0u);
			EXPECT_FALSE(script.isCompiled());
			EXPECT_TRUE(HasLine(script.messages(), "is outside the allowed include folders"));

			script.addIncludeFolder(U32(other.path()));
			// The script is not built again by adding the folder; the reload reads the includes
			// anew, this time with that folder admitted.
			ASSERT_TRUE(script.reload()) << Joined(script.messages());
			EXPECT_EQ(script.call<int32>(U"int f()").value(), 7);
		}

		TEST_F(ScriptComponentTest, TheLastCopyOfAScriptReleasesIt)
		{
			// A plain number that outlives the scripts below without keeping them alive.
			ScriptID id = 0;
			{
				const Script script = Script::CreateFromCode(U"void f() {}");
				id = script.id();
				const Script copy = script;
				EXPECT_TRUE(host().isCompiled(id));
			}
			// Both copies are gone here. Asking about a released ID is allowed and gives false.
			EXPECT_FALSE(host().isCompiled(id));
		}
	}
}
