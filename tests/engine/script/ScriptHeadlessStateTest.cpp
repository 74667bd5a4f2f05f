// Without a device every setter of the window, the scene and the 2D state does nothing and every query answers the
// headless table, from C++ and from a script alike, so that a headless run is the same whatever the code sets.
#include <functional>
#include <string>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/2d/Transformer2D.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/window/Window.hpp"

namespace vlk::test
{
	namespace
	{
		using ScriptHeadlessState = ScriptEngineTest;

		/// One value of the table: how C++ and a script set it, and whether each reads the table's value back (a
		/// script that cannot set or read a value has no text there; C++ then reads it after the script's setter).
		struct Row
		{
			// Label that the test's trace prints, so that a failure names its row.
			const char* value;
			// Must ask for something other than the table's value, or a setter that took effect
			// would go unnoticed.
			std::function<void()> set;
			// Runs three times in the test: before any setter of the row, after the C++ one and
			// after the script's.
			std::function<bool()> readsTheTable;
			// One or more whole statements, pasted into a function body. An empty text still gives
			// a function that can be called.
			const char* scriptSet;
			// A single boolean expression without a semicolon, pasted after "return". An empty
			// text gives no function at all.
			const char* scriptReadsTheTable;
		};

		// Kept until the end of the test, so that the transforms the rows push are still in force when read.
		std::vector<std::unique_ptr<Transformer2D>> g_transformers;

		// The rows run in this order against one engine, and nothing is restored between them, so
		// a setter that took effect could also upset later rows. A row's place gives its script
		// functions their number; inserting one renumbers those after it, which is harmless
		// because names and calls are both built from the index.
		[[nodiscard]] std::vector<Row> Rows()
		{
			return {
				{ "scene size",
					[] {
						// Both overloads are called, the one with two numbers and the one with a
						// Point.
						Scene::Resize(640, 360);
						Scene::Resize(Point{ 1024, 768 });
					},
					[] {
						return (Scene::Size() == Point{ 0, 0 }) && (Scene::Width() == 0) && (Scene::Height() == 0) &&
							(Scene::Center() == Point{ 0, 0 }) && (Scene::Rect() == Rect{ 0, 0, 0, 0 });
					},
					"Scene::Resize(640, 360); Scene::Resize(Point(1024, 768));",
					"Scene::Size() == Point(0, 0) && Scene::Width() == 0 && Scene::Height() == 0 && "
					"Scene::Center() == Point(0, 0) && Scene::Rect() == Rect(0, 0, 0, 0)" },
				{ "resize mode",
					[] {
						Scene::SetResizeMode(ResizeMode::Keep);
						Scene::SetResizeMode(ResizeMode::Actual);
					},
					[] { return Scene::GetResizeMode() == ResizeMode::Virtual; },
					"Scene::SetResizeMode(ResizeMode::Keep); Scene::SetResizeMode(ResizeMode::Actual);",
					"Scene::GetResizeMode() == ResizeMode::Virtual" },
				{ "background colour",
					[] {
						Scene::SetBackground(ColorF{ 0.25, 0.5, 0.75, 1.0 });
					},
					[] {
						// The division is written out in the script's text as well, so that both
						// sides compare with the same double and need no tolerance.
						return Scene::GetBackground() == ColorF{ 11 / 255.0, 22 / 255.0, 33 / 255.0, 1.0 };
					},
					"Scene::SetBackground(ColorF(0.25, 0.5, 0.75, 1.0));",
					"Scene::GetBackground() == ColorF(11 / 255.0, 22 / 255.0, 33 / 255.0, 1.0)" },
				{ "letterbox colour",
					[] {
						Scene::SetLetterbox(ColorF{ 0.125, 0.0, 1.0, 1.0 });
					},
					[] {
						return Scene::GetLetterBox() == ColorF{ 1 / 255.0, 2 / 255.0, 3 / 255.0, 1.0 };
					},
					"Scene::SetLetterbox(ColorF(0.125, 0.0, 1.0, 1.0));",
					"Scene::GetLetterBox() == ColorF(1 / 255.0, 2 / 255.0, 3 / 255.0, 1.0)" },
				{ "vertical sync", [] { VELKOR_ENGINE(Renderer)->SetVSyncEnabled(true); },
					[] { return !VELKOR_ENGINE(Renderer)->IsVSyncEnabled(); }, "Graphics::SetVSyncEnabled(true);",
					"!Graphics::IsVSyncEnabled()" },
				{ "render target size", [] { Scene::Resize(640, 360); },
					[] {
						// The render target's size is read after the scene was asked to resize, as
						// this row has no setter of its own for it.
						return Graphics2D::GetRenderTargetSize() == Point{ 0, 0 };
					},
					"Scene::Resize(640, 360);", "Graphics2D::GetRenderTargetSize() == Point(0, 0)" },
				{ "2D scissor",
					[] {
						Graphics2D::SetScissorRect(Rect{ 1, 2, 3, 4 });
					},
					[] {
						return Graphics2D::GetScissorRect() == Rect{ 0, 0, 0, 0 };
					},
					"Graphics2D::SetScissorRect(Rect(1, 2, 3, 4));",
					"Graphics2D::GetScissorRect() == Rect(0, 0, 0, 0)" },
				{ "2D colours",
					[] {
						// Scripts have no setter in this row, so their query is tested against
						// what C++ set.
						Graphics2D::Internal::SetColorMul(Float4{ 0.5f, 0.5f, 0.5f, 1.0f });
					},
					[] {
						return (Graphics2D::GetColorMul() == Float4{ 1, 1, 1, 1 }) &&
							(Graphics2D::GetColorAdd() == Float4{ 0, 0, 0, 0 });
					},
					"",
					"Graphics2D::GetColorMul() == Float4(1, 1, 1, 1) && Graphics2D::GetColorAdd() == Float4(0, 0, 0, "
					"0)" },
				{ "2D local matrix and max scaling",
					[] { g_transformers.push_back(std::make_unique<Transformer2D>(Mat3x2::Scale(3))); },
					[] {
						// If the pushed scale were in force, the matrix would differ from the
						// identity and the max scaling would be 3 instead of 1.
						return (Graphics2D::GetLocalTransform() == Mat3x2::Identity()) &&
							(Graphics2D::GetMaxScaling() == 1.0f);
					},
					"Transformer2D t(Mat3x2::Scale(3)); g_readInScope = "
					"Graphics2D::GetLocalTransform() == Mat3x2::Identity() && Graphics2D::GetMaxScaling() == 1.0f;",
					"g_readInScope && Graphics2D::GetLocalTransform() == Mat3x2::Identity() && "
					"Graphics2D::GetMaxScaling() == 1.0f" },
				{ "2D camera matrix",
					[] {
						// The third argument aims the transform at the camera matrix. The row
						// above, which leaves it out, checks the local one.
						g_transformers.push_back(std::make_unique<Transformer2D>(
							Mat3x2::Translate(5, 5), TransformCursor::No, Transformer2D::Target::SetCamera));
					},
					[] { return Graphics2D::GetCameraTransform() == Mat3x2::Identity(); },
					"Transformer2D t(Mat3x2::Translate(5, 5), TransformCursor::No, Transformer2D::Target::SetCamera); "
					"g_readInScope = Graphics2D::GetCameraTransform() == Mat3x2::Identity();",
					"g_readInScope && Graphics2D::GetCameraTransform() == Mat3x2::Identity()" },
				{ "window style", [] { Window::SetStyle(WindowStyle::Frameless); },
					[] { return Window::GetStyle() == WindowStyle::Fixed; },
					"Window::SetStyle(WindowStyle::Frameless);", "Window::GetStyle() == WindowStyle::Fixed" },
				{ "window position", [] { Window::SetPos(100, 50); },
					[] {
						return Window::GetPos() == Point{ 0, 0 };
					},
					"Window::SetPos(100, 50);", "Window::GetPos() == Point(0, 0)" },
				{ "window size",
					[] {
						// Both resizes report success even though the sizes read below stay as
						// they were, so callers that test the result carry on as usual.
						EXPECT_TRUE(Window::Resize(1024, 768));
						EXPECT_TRUE(Window::ResizeActual(Point{ 1000, 700 }));
					},
					[] {
						const WindowState state = Window::GetState();
						// The window keeps a nominal 800 by 600 while the scene stays at 0 by 0;
						// the two are not tied together here.
						return (state.virtualSize == Point{ 800, 600 }) &&
							(state.frameBufferSize == Point{ 800, 600 }) && (Scene::Size() == Point{ 0, 0 });
					},
					"if (!Window::Resize(1024, 768) || !Window::ResizeActual(Point(1000, 700))) g_refused = true;",
					"!g_refused && Scene::Size() == Point(0, 0)" },
				{ "window state flags",
					[] {
						// Four requests share one row, since a single WindowState answers for all
						// of them. The script text has no query for that state, so only C++ reads
						// it back.
						Window::SetMinimumFrameBufferSize(Point{ 640, 480 });
						Window::Maximize();
						Window::Minimize();
						Window::SetFullscreen(true);
					},
					[] {
						const WindowState state = Window::GetState();
						return (state.minFrameBufferSize == Point{ 1, 1 }) && (!state.maximized) &&
							(!state.minimized) && (!state.fullscreen);
					},
					"Window::SetMinimumFrameBufferSize(Point(640, 480)); Window::Maximize(); Window::Minimize(); "
					"Window::SetFullscreen(true);",
					"" },
				{ "full-screen toggle", [] { Window::SetToggleFullscreenEnabled(true); },
					[] { return !Window::IsToggleFullscreenEnabled(); }, "Window::SetToggleFullscreenEnabled(true);",
					"!Window::IsToggleFullscreenEnabled()" },
			};
		}

		/// Each row's setter and query as script functions "set<i>" and "reads<i>".
		[[nodiscard]] std::string ScriptOf(const std::vector<Row>& rows)
		{
			// A script's transform lasts only as long as its scope: the setter reads inside it as well.
			std::string code = "bool g_readInScope = true;\nbool g_refused = false;\n";
			for (std::size_t i = 0; i < rows.size(); ++i)
			{
				// For the first row this yields "void set0() { Scene::Resize(640, 360); ... }".
				code += "void set" + std::to_string(i) + "() { " + rows[i].scriptSet + " }\n";
				// Tests the first character: an empty text begins with its terminator.
				if (*rows[i].scriptReadsTheTable)
				{
					code += "bool reads" + std::to_string(i) + "() { return " + rows[i].scriptReadsTheTable + "; }\n";
				}
			}
			return code;
		}
	}

	TEST_F(ScriptHeadlessState, EverySetterLeavesTheTablesValueForCppAndScripts)
	{
		// The lambda below refers to this vector, so it must live as long as the lambda is used.
		const std::vector<Row> rows = Rows();
		const Script script = Script::CreateFromCode(U32(ScriptOf(rows)));
		// All rows share one script, so a compile error in any of them ends the test here.
		ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
		const auto scriptReads = [&](const std::size_t i) {
			if (!*rows[i].scriptReadsTheTable)
			{
				// A row without a script query counts as passed; its C++ reads still check it.
				return true;
			}
			const ScriptResult<bool> result = script.call<bool>(U32("reads" + std::to_string(i)));
			// A call that failed counts as a wrong answer, and value() is reached only after ok()
			// held.
			return result.ok() && result.value();
		};
		for (std::size_t i = 0; i < rows.size(); ++i)
		{
			const Row& row = rows[i];
			SCOPED_TRACE(row.value);
			// Shows that the value was there from the start, so the later checks cannot pass
			// merely because a setter happened to produce it.
			EXPECT_TRUE(row.readsTheTable()) << "C++, before";
			row.set();
			EXPECT_TRUE(row.readsTheTable()) << "C++, after C++ set it";
			EXPECT_TRUE(scriptReads(i)) << "script, after C++ set it";
			const ScriptResult<void> set = script.call<void>(U32("set" + std::to_string(i)));
			// Without this check, a setter that raised before doing anything would look like one
			// that was rightly ignored.
			ASSERT_TRUE(set.ok()) << set.error().toUTF8();
			EXPECT_TRUE(scriptReads(i)) << "script, after the script set it";
			EXPECT_TRUE(row.readsTheTable()) << "C++, after the script set it";
		}
		// The vector is global and outlives the test, so the transforms are ended here, while the
		// fixture is still up.
		g_transformers.clear();
	}

	// The title is the exception among the window's setters: it is stored and can be read back,
	// even with no device.
	TEST_F(ScriptHeadlessState, TheWindowTitleIsKept)
	{
		const Script script =
			Script::CreateFromCode(U"bool untitled() { return Window::GetTitle() == \"Velkor App\"; }\n"
								   U"void title() { Window::SetTitle(\"From a script\"); }\n");
		ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
		// Must run before title(), which replaces the default that is checked here.
		EXPECT_TRUE(script.call<bool>(U"untitled").value());
		ASSERT_TRUE(script.call<void>(U"title").ok());
		// Read from C++, which shows that the script changed the engine's own title.
		EXPECT_EQ(Window::GetTitle(), String{ U"From a script" });
	}
}
