// The application-service bindings seen from C++: the script frame step and its callback, the processor count,
// the print stream against a recording overlay, and values that cross back to C++ byte for byte.
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <string>
#include <vector>
#include "ScriptRecordingTest.hpp"
#include "ScriptTestSupport.hpp"
#include "support/RecordingRenderer2D.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/font/CPrint.hpp"
#include "engine/font/SimpleGUI.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/render/2d/Graphics2D.hpp"

namespace vlk::test
{
	namespace
	{
		using namespace AngelScript;

		// One entry of the log that RecordingPrint appends to and the tests read back in order of
		// arrival. Only a put carries a position: writeln and clear leave pos at its default and
		// anchor at -1, which is neither of the two anchors, 0 and 1, that the put test expects.
		struct PrintCall
		{
			std::string kind;
			std::string text;
			Vec2 pos{ 0, 0 };
			int32 anchor = -1;
		};

		// The log sits at namespace scope because the engine builds its overlay through a plain
		// function pointer, which leaves the fixture no object to hand in.
		std::vector<PrintCall> g_printCalls;

		// Each override logs the call first and then forwards it to CPrint, so the overlay goes on
		// working as usual while the tests see the arguments that reached it.
		struct RecordingPrint : CPrint
		{
			void writeln(const String& text) override
			{
				g_printCalls.push_back({ "writeln", text.toUTF8() });
				CPrint::writeln(text);
			}

			void put(String&& text, const Vec2& pos, const int32 anchor) override
			{
				// The text has to be copied into the log before the next line moves it away; in
				// the other order a moved-from string would be recorded.
				g_printCalls.push_back({ "put", text.toUTF8(), pos, anchor });
				CPrint::put(std::move(text), pos, anchor);
			}

			void clear() override
			{
				g_printCalls.push_back({ "clear", {} });
				CPrint::clear();
			}
		};

		// The factory for the print slot, with the signature that a table entry needs. The cast
		// selects the IVelkorPrint base before the pointer converts to IVelkorComponent. Nothing
		// in these tests deletes the object, so whoever calls the factory takes it over.
		IVelkorComponent* MakeRecordingPrint() { return static_cast<IVelkorPrint*>(new RecordingPrint); }

		// Runs every test against a fresh engine whose print component is the recording one, with
		// helpers to compile a script and to read the printed lines.
		class AppBindingsTest : public ScriptEngineTest
		{
		protected:
			void SetUp() override
			{
				// The log is a global and outlives a test, so entries left by an earlier test in
				// the same process would otherwise be counted here.
				g_printCalls.clear();
				VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
				// The slot must be replaced before the engine is built from the table below. The
				// other slots stay as MakeFactoryTable filled them.
				table[IVelkorPrint::EngineSlot] = &MakeRecordingPrint;
				m_engine = std::make_unique<VelkorEngine>(table);
			}

			[[nodiscard]] static Script Compiled(const char32* code)
			{
				Script script = Script::CreateFromCode(code);
				// This is an EXPECT because the function returns a value, and a fatal ASSERT can
				// only return from a void function. After a failed compile the script is still
				// handed back, and the messages say why.
				EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
				return script;
			}

			[[nodiscard]] static std::vector<std::string> Lines()
			{
				// Filters the log down to whole printed lines; puts and clears are dropped, so a
				// test that cares about those reads g_printCalls itself.
				std::vector<std::string> lines;
				for (const PrintCall& call : g_printCalls)
				{
					if (call.kind == "writeln")
					{
						lines.push_back(call.text);
					}
				}
				return lines;
			}
		};

		TEST_F(AppBindingsTest, AScriptFrameLoopAdvancesTheEngineAndTheCallbackCanStopIt)
		{
			// The bound is tested before Update, so with n = 3 Update runs exactly three times:
			// the fourth test of i < n ends the loop without asking for another frame.
			Script script = Compiled(U"int frames(int n) { int i = 0; while (i < n && System::Update()) { ++i; } "
									 U"return i; }");
			const int32 before = Scene::FrameCount();
			EXPECT_EQ(script.call<int32>(U"int frames(int)", 3).value(), 3);
			EXPECT_EQ(Scene::FrameCount(), before + 3);

			int asked = 0;
			// A callback that returns false makes Update return false, so the loop ends with i
			// still 0. The single question and the unchanged frame count show that the refused
			// step ran no frame.
			script.setSystemUpdateCallback([&asked] {
				++asked;
				return false;
			});
			const auto stopped = script.call<int32>(U"int frames(int)", 3);
			EXPECT_EQ(stopped.value(), 0);
			EXPECT_FALSE(stopped.advancedFrame());
			EXPECT_EQ(asked, 1);
			EXPECT_EQ(Scene::FrameCount(), before + 3);

			script.setSystemUpdateCallback([&asked] {
				++asked;
				return true;
			});
			// The counter is not reset between the callbacks: one refusal plus two permitted
			// frames give asked = 3, and the three frames of the first call plus these two give
			// before + 5.
			const auto let = script.call<int32>(U"int frames(int)", 2);
			EXPECT_EQ(let.value(), 2);
			EXPECT_TRUE(let.advancedFrame());
			EXPECT_EQ(asked, 3);
			EXPECT_EQ(Scene::FrameCount(), before + 5);
		}

		TEST_F(AppBindingsTest, AnUpdateInsideAnotherScriptsCallbackIsNoSecondFrame)
		{
			Script outer = Compiled(U"bool step() { return System::Update(); }");
			Script inner = Compiled(U"bool nested() { return System::Update(); }");
			const int32 before = Scene::FrameCount();
			// Both start at values that the expectations below reject, so the test also fails if
			// the callback never runs.
			bool nestedResult = true;
			int32 framesSeenInside = -1;
			// The callback runs inside the outer Update and ahead of its frame, so the count seen
			// here is still the old one. The nested Update must return false and leave that count
			// alone, and the outer step then adds the one frame.
			outer.setSystemUpdateCallback([&] {
				nestedResult = inner.call<bool>(U"bool nested()").value();
				framesSeenInside = Scene::FrameCount();
				return true;
			});
			EXPECT_TRUE(outer.call<bool>(U"bool step()").value());
			EXPECT_FALSE(nestedResult);
			EXPECT_EQ(framesSeenInside, before);
			EXPECT_EQ(Scene::FrameCount(), before + 1);
		}

		TEST_F(AppBindingsTest, UpdateInAContextWithoutAScriptRunsTheFrameStepAlone)
		{
			// A module and context of the library's own: no user data under the script keys.
			asIScriptEngine* engine = scriptEngine();
			// Built directly on the library's interface instead of through Script, so no callback
			// can be attached to it and Update has only the frame step to run.
			asIScriptModule* module = engine->GetModule("bare", asGM_ALWAYS_CREATE);
			ASSERT_GE(module->AddScriptSection("bare", "bool step() { return System::Update(); }"), 0);
			ASSERT_GE(module->Build(), 0);
			asIScriptContext* context = engine->CreateContext();
			const int32 before = Scene::FrameCount();
			ASSERT_GE(context->Prepare(module->GetFunctionByName("step")), 0);
			ASSERT_EQ(context->Execute(), asEXECUTION_FINISHED);
			// A script bool comes back as a byte held by the context, so it is read before the
			// context is released. The context in turn goes before the module whose function it
			// ran.
			EXPECT_TRUE(context->GetReturnByte() != 0);
			EXPECT_EQ(Scene::FrameCount(), before + 1);
			context->Release();
			module->Discard();
		}

		TEST_F(AppBindingsTest, ConcurrencyIsTheOnlineProcessorCount)
		{
			Script script = Compiled(U"uint64 n() { return Threading::GetConcurrency(); }");
			const uint64 first = script.call<uint64>(U"uint64 n()").value();
			EXPECT_GE(first, 1u);
			EXPECT_EQ(script.call<uint64>(U"uint64 n()").value(), first);
			// Compared with the processors that are online, not those merely configured. The
			// repeated call above shows that the answer does not change between calls.
			EXPECT_EQ(first, static_cast<uint64>(::sysconf(_SC_NPROCESSORS_ONLN)));
		}

		TEST_F(AppBindingsTest, OneStatementIsOneLineAndAStoredBufferPrintsAtItsRelease)
		{
			// A print buffer writes its line when its last handle goes. In statement() that is the
			// end of the statement, so the three pieces come out joined as "a1b". In keep() the
			// global handle holds the buffer past the statement, and a later << still adds to it.
			Script script = Compiled(U"PrintBuffer@ kept;\n"
									 U"void statement() { Print << \"a\" << 1 << \"b\"; }\n"
									 U"void keep() { @kept = Print << \"x\"; kept << 2.5; }\n"
									 U"void drop() { @kept = null; }\n"
									 U"void clear() { ClearPrint(); }\n");
			ASSERT_TRUE(script.call<void>(U"void statement()"));
			EXPECT_EQ(Lines(), (std::vector<std::string>{ "a1b" }));

			ASSERT_TRUE(script.call<void>(U"void keep()"));
			// Still the one line from before: "x" and 2.5 wait in the stored buffer until drop()
			// lets go of it, and then appear together as "x2.5".
			EXPECT_EQ(Lines().size(), 1u);
			ASSERT_TRUE(script.call<void>(U"void drop()"));
			EXPECT_EQ(Lines(), (std::vector<std::string>{ "a1b", "x2.5" }));

			// Emptied so that the clear must be the only entry. The raw log is read here because
			// Lines() would filter a clear out.
			g_printCalls.clear();
			ASSERT_TRUE(script.call<void>(U"void clear()"));
			ASSERT_EQ(g_printCalls.size(), 1u);
			EXPECT_EQ(g_printCalls[0].kind, "clear");
		}

		TEST_F(AppBindingsTest, AStoredBufferReleasedFromCppStillPrints)
		{
			Script script = Compiled(U"PrintBuffer@ kept;\nvoid keep() { @kept = Print << \"late\"; }\n");
			ASSERT_TRUE(script.call<void>(U"void keep()"));
			EXPECT_TRUE(Lines().empty());
			// The module's globals go with the script, outside any context.
			script = Script{};
			// The line appears although no script is running at that moment, so releasing a buffer
			// must not depend on an active context.
			EXPECT_EQ(Lines(), (std::vector<std::string>{ "late" }));
		}

		TEST_F(AppBindingsTest, PutTextCentresAllFormsButTopLeft)
		{
			// Four forms in a fixed order: two loose coordinates, a Vec2, a named topLeft and an
			// explicit centre. Their texts p, v, t and c tell them apart in the log.
			Script script = Compiled(U"void put(const Vec2&in v, const Vec2&in t) { PutText(\"p\", 1, 2); "
									 U"PutText(\"v\", v); PutText(\"t\", Arg::topLeft = t); "
									 U"PutText(\"c\", Arg::center(7, 8)); }");
			ASSERT_TRUE(script.call<void>(U"void put(const Vec2&in, const Vec2&in)", Vec2{ 3, 4 }, Vec2{ 5, 6 }));
			// Fatal, because the loop below indexes four entries.
			ASSERT_EQ(g_printCalls.size(), 4u);
			// The rows follow the order of the script's statements. Anchor 1 belongs to the
			// topLeft form alone; the plain forms and Arg::center arrive with 0.
			const struct
			{
				const char* text;
				Vec2 pos;
				int32 anchor;
			} expected[] = { { "p", { 1, 2 }, 0 }, { "v", { 3, 4 }, 0 }, { "t", { 5, 6 }, 1 }, { "c", { 7, 8 }, 0 } };
			for (std::size_t i = 0; i < 4; ++i)
			{
				EXPECT_EQ(g_printCalls[i].kind, "put");
				EXPECT_EQ(g_printCalls[i].text, expected[i].text);
				EXPECT_EQ(g_printCalls[i].pos, expected[i].pos);
				EXPECT_EQ(g_printCalls[i].anchor, expected[i].anchor) << expected[i].text;
			}
		}

		TEST_F(AppBindingsTest, SceneCursorAndTransformValuesCrossByteForByte)
		{
			Script script = Compiled(U"Point size() { return Scene::Size(); }\n"
									 U"Vec2 cursor() { return Cursor::PosF(); }\n"
									 U"Mat3x2 local() { return Graphics2D::GetLocalTransform(); }\n"
									 U"Rect rect() { return Scene::Rect(); }\n");
			const Point size = script.call<Point>(U"Point size()").value();
			// Bytes are compared instead of values because == can hide a difference: 0.0 and -0.0
			// are equal as numbers but not as bytes.
			EXPECT_EQ(std::memcmp(&size, &static_cast<const Point&>(Scene::Size()), sizeof(Point)), 0);
			const Vec2 cursor = script.call<Vec2>(U"Vec2 cursor()").value();
			// Kept in a variable because memcmp needs an address to read from.
			const Vec2 engineCursor = Cursor::PosF();
			EXPECT_EQ(std::memcmp(&cursor, &engineCursor, sizeof(Vec2)), 0);
			const Mat3x2 local = script.call<Mat3x2>(U"Mat3x2 local()").value();
			EXPECT_EQ(std::memcmp(&local, &Graphics2D::GetLocalTransform(), sizeof(Mat3x2)), 0);
			EXPECT_EQ(script.call<Rect>(U"Rect rect()").value(), Scene::Rect());
		}

		TEST_F(AppBindingsTest, LaunchBrowserHandsTheTextOverAsOneArgument)
		{
			// A recording stand-in for the opener, first on PATH: it writes each argument on a line of its own.
			const TempFolder folder;
			const std::string record = folder / "args.txt";
			const std::string stub = folder / "xdg-open";
			{
				std::ofstream out{ stub };
				// The stub writes to a .part file and renames it at the end, so the record exists
				// under its final name only once it is complete. Quoting "$@" keeps an argument
				// that contains spaces in one piece.
				out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record << ".part'; done\n"
					<< "mv '" << record << ".part' '" << record << "'\n";
			}
			::chmod(stub.c_str(), 0755);
			const char* oldPath = std::getenv("PATH");
			// Copied at once, since a later setenv may invalidate the pointer that getenv
			// returned. From here on the pointer only tells whether the variable was set.
			const std::string saved = oldPath ? oldPath : "";
			::setenv("PATH", (folder.path() + ":" + saved).c_str(), 1);
			// The engine opens nothing when non-interactive; the stub is what makes opening safe here.
			const char* oldQuiet = std::getenv("VELKOR_NONINTERACTIVE");
			const std::string savedQuiet = oldQuiet ? oldQuiet : "";
			::unsetenv("VELKOR_NONINTERACTIVE");
			const char* oldDisplay = std::getenv("DISPLAY");
			const std::string savedDisplay = oldDisplay ? oldDisplay : "";
			::setenv("DISPLAY", ":0", 1);

			// The space, the semicolon and the $(id) would each be split or expanded if the text
			// passed through a shell. Split at the space, for example, it would reach the stub as
			// two arguments and be recorded as two lines.
			Script script = Compiled(U"bool open() { return System::LaunchBrowser(\"https://a.test/x y;$(id)\"); }");
			const bool launched = script.call<bool>(U"bool open()").value();
			::setenv("PATH", saved.c_str(), 1);
			// A variable that was not set before is removed again, not left behind as an empty
			// one.
			if (oldDisplay)
			{
				::setenv("DISPLAY", savedDisplay.c_str(), 1);
			}
			else
			{
				::unsetenv("DISPLAY");
			}
			// No else is needed: the variable was already unset above.
			if (oldQuiet)
			{
				::setenv("VELKOR_NONINTERACTIVE", savedQuiet.c_str(), 1);
			}
			// Checked only after the environment is restored, because a fatal failure leaves the
			// test at once.
			ASSERT_TRUE(launched);
			// The call can return before the stub has finished, so the record is polled for up to
			// 200 × 25 ms, or 5 seconds. If it never appears, the text read below is empty and the
			// comparison fails.
			for (int i = 0; (i < 200) && !std::filesystem::exists(record); ++i)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(25));
			}
			std::ifstream in{ record };
			std::stringstream text;
			text << in.rdbuf();
			EXPECT_EQ(text.str(), "https://a.test/x y;$(id)\n");
		}

		TEST_F(AppBindingsTest, DialogsReturnTheEmptyValueWhenNonInteractive)
		{
			::setenv("VELKOR_NONINTERACTIVE", "1", 1);
			// Covers the overloads with and without a folder, title, texture description or
			// streaming argument; each must come back with an empty asset instead of waiting for a
			// user.
			Script script = Compiled(U"Image image() { return Dialog::OpenImage(); }\n"
									 U"Texture texture() { return Dialog::OpenTexture(\"/tmp\", \"t\"); }\n"
									 U"Texture mipped() { return Dialog::OpenTexture(TextureDesc(1)); }\n"
									 U"Wave wave() { return Dialog::OpenWave(); }\n"
									 U"Audio audio() { return Dialog::OpenAudio(); }\n"
									 U"Audio stream() { AudioFileStreaming s; return Dialog::OpenAudio(s, \"\", \"a\"); }\n");
			EXPECT_TRUE(script.call<Image>(U"Image image()").value().isEmpty());
			EXPECT_TRUE(script.call<Texture>(U"Texture texture()").value().isEmpty());
			EXPECT_TRUE(script.call<Texture>(U"Texture mipped()").value().isEmpty());
			// Kept in a variable for two checks: the wave has no samples but still carries a
			// sample rate of 44100, as a properly constructed value.
			const Wave wave = script.call<Wave>(U"Wave wave()").value();
			EXPECT_TRUE(wave.isEmpty());
			EXPECT_EQ(wave.sampleRate(), 44100u);
			EXPECT_TRUE(script.call<Audio>(U"Audio audio()").value().isEmpty());
			EXPECT_TRUE(script.call<Audio>(U"Audio stream()").value().isEmpty());
		}

		TEST_F(AppBindingsTest, AWidgetWidthOfNoneIsTheEnginesNoneAndAWidthIsKept)
		{
			// The None_t argument sits before others: were it passed in the wrong width, the later ones would shift.
			Script script = Compiled(U"RectF natural(const Vec2&in p) { return SimpleGUI::HeadlineRegion(\"Title\", p); }\n"
									 U"RectF wide(const Vec2&in p) { return SimpleGUI::HeadlineRegion(\"Title\", p, 300); }\n"
									 U"bool button(const Vec2&in p) { return SimpleGUI::Button(\"b\", p, unspecified, false); }\n");
			const Vec2 pos{ 20, 30 };
			const RectF natural = script.call<RectF>(U"RectF natural(const Vec2&in)", pos).value();
			EXPECT_EQ(natural, SimpleGUI::HeadlineRegion(U"Title", pos, none));
			const RectF wide = script.call<RectF>(U"RectF wide(const Vec2&in)", pos).value();
			EXPECT_EQ(wide, SimpleGUI::HeadlineRegion(U"Title", pos, 300.0));
			// Tied to the width that the script passed, so the test does not rest only on two
			// results agreeing with each other.
			EXPECT_EQ(wide.w, 300.0);
			EXPECT_EQ(wide.pos, pos);
			// The false for the enabled flag comes after the unspecified width, so it only arrives
			// correctly if the width is passed in the right size.
			EXPECT_FALSE(script.call<bool>(U"bool button(const Vec2&in)", pos).value());
		}
	}
}

namespace vlk::test
{
	namespace
	{
		/// A widget drawn from a script is compared call by call with the same widget drawn from C++.
		class ScriptGUIDrawTest : public ScriptRecordingTest
		{};

		TEST_F(ScriptGUIDrawTest, AButtonOfNoWidthDrawsAsTheEnginesNoneAndAWidthAsGiven)
		{
			Script script = Script::CreateFromCode(
				U"bool natural(const Vec2&in p) { return SimpleGUI::Button(\"Take off\", p); }\n"
				U"bool wide(const Vec2&in p) { return SimpleGUI::Button(\"Take off\", p, 150); }\n"
				U"bool disabled(const Vec2&in p) { return SimpleGUI::Button(\"Take off\", p, unspecified, false); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const Vec2 pos{ 20, 30 };
			// Records what one script call draws. The button is not being clicked, so each of the
			// calls must also return false.
			const auto byScript = [&](const char32* declaration)
			{ return recorded([&] { EXPECT_FALSE(script.call<bool>(declaration, pos).value()); }); };

			const std::vector<RenderCall> natural = byScript(U"bool natural(const Vec2&in)");
			const std::vector<RenderCall> wide = byScript(U"bool wide(const Vec2&in)");
			const std::vector<RenderCall> disabled = byScript(U"bool disabled(const Vec2&in)");
			// Two empty recordings would compare equal, so there must be something drawn before
			// the comparisons mean anything.
			ASSERT_FALSE(natural.empty());
			EXPECT_EQ(natural, recorded([&] { SimpleGUI::Button(U"Take off", pos, none); }));
			EXPECT_EQ(wide, recorded([&] { SimpleGUI::Button(U"Take off", pos, 150.0); }));
			EXPECT_EQ(disabled, recorded([&] { SimpleGUI::Button(U"Take off", pos, none, false); }));
			// Width and enabled flag must each change the drawing; otherwise the comparisons above
			// would pass even if the binding dropped them.
			EXPECT_NE(natural, wide);
			EXPECT_NE(natural, disabled);
		}

		TEST_F(ScriptGUIDrawTest, RadioButtonsOfNoWidthKeepTheirEnabledFlag)
		{
			// The None_t argument sits before `enabled`: passed in the wrong width, the flag would read its byte.
			Script script = Script::CreateFromCode(
				U"bool column(size_t i, const Vec2&in p, bool enabled) { const Array<String> options = { \"Hover\", "
				U"\"Land\" }; return SimpleGUI::RadioButtons(i, options, p, unspecified, enabled); }\n"
				U"bool row(size_t i, const Vec2&in p, bool enabled) { const Array<String> options = { \"Hover\", "
				U"\"Land\" }; return SimpleGUI::HorizontalRadioButtons(i, options, p, unspecified, enabled); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const Array<String> options{ U"Hover", U"Land" };
			const Vec2 pos{ 20, 30 };
			// Both values are needed, because a flag read from the wrong byte could match one of
			// them by chance.
			for (const bool enabled : { true, false })
			{
				// Set anew for each pass, so the C++ widgets start from option 1 just as the
				// script calls do.
				size_t index = 1;
				const std::vector<RenderCall> column = recorded(
					[&] { (void)script.call<bool>(U"bool column(size_t, const Vec2&in, bool)", size_t{ 1 }, pos, enabled); });
				EXPECT_EQ(column,
					recorded([&] { SimpleGUI::RadioButtons(index, options, pos, none, enabled); }))
					<< "enabled " << enabled;
				const std::vector<RenderCall> row = recorded(
					[&] { (void)script.call<bool>(U"bool row(size_t, const Vec2&in, bool)", size_t{ 1 }, pos, enabled); });
				EXPECT_EQ(row,
					recorded([&] { SimpleGUI::HorizontalRadioButtons(index, options, pos, none, enabled); }))
					<< "enabled " << enabled;
			}
		}
	}
}
