// The engine program the script mouse test starts under a private X server: the real window and OpenGL renderer,
// with XTest as the user. A script records Circle(100, 100, 20).leftClicked() in every frame while the pointer
// clicks once inside the circle and once outside; prints "FAIL: ..." for each failed check and
// "CHILD DONE failures N" at the end of Main.
#include <chrono>
#include <functional>
#include <string>
#include <unistd.h>
#include <fmt/format.h>
#include "engine/core/UserAction.hpp"
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/script/Script.hpp"
#include "engine/window/Window.hpp"
#include "input/children/XPointer.hpp"
#include "input/children/ChildDesktop.hpp"
#include "xvfb/ChildReport.hpp"
#include "xvfb/XClient.hpp"

using namespace vlk;
using namespace std::chrono_literals;

namespace
{
	using test::child::Check;
	using test::child::Out;

	constexpr const char32_t* Recorder = U"int g_clicked = 0;\n"
										 "int g_frames = 0;\n"
										 "void frame() { ++g_frames; if (Circle(100, 100, 20).leftClicked()) { ++g_clicked; } }\n"
										 "int clicked() { return g_clicked; }\n"
										 "int frames() { return g_frames; }\n"
										 "void reset() { g_clicked = 0; g_frames = 0; }\n";

	using Desktop = test::ChildDesktop;

	/// Frames, each running the script's recorder, until the condition holds after one.
	bool FramesUntil(const Script& script, const std::function<bool()>& condition)
	{
		const auto deadline = std::chrono::steady_clock::now() + 5000ms;
		while (std::chrono::steady_clock::now() < deadline)
		{
			System::Update();
			Check(static_cast<bool>(script.run(U"frame")), "the recorder ran");
			if (condition())
			{
				return true;
			}
			System::Sleep(2);
		}
		return false;
	}

	/// One left click at a client position; the frames in which the script saw leftClicked().
	int ClickedFrames(Desktop& desktop, const Script& script, const Point at)
	{
		(void)script.run(U"reset");
		desktop.pointerTo(at);
		Check(FramesUntil(script, [at] { return Cursor::Pos() == at; }), fmt::format("the cursor at {}, {}", at.x, at.y));
		// SDL drops a click that comes within 10 ms of the window getting the focus.
		System::Sleep(30);
		desktop.button(1, true);
		Check(FramesUntil(script, [] { return MouseL.pressed(); }), "MouseL held");
		desktop.button(1, false);
		Check(FramesUntil(script, [] { return !MouseL.pressed(); }), "MouseL released");
		int more = 0;
		FramesUntil(script, [&more] { return ++more == 5; });
		Check(script.call<int32>(U"frames").value() >= 8, "the recorder ran every frame");
		return script.call<int32>(U"clicked").value();
	}
}

void Main()
{
	System::SetTerminationTriggers(UserAction::NoAction);
	const Script script = Script::CreateFromCode(Recorder);
	Check(script.isCompiled(), "the recorder compiles");
	if (script.isCompiled())
	{
		Desktop desktop;
		const int inside = ClickedFrames(desktop, script, Point{ 105, 95 });
		Check(inside == 1, fmt::format("one clicked frame inside, saw {}", inside));
		const int outside = ClickedFrames(desktop, script, Point{ 125, 100 });
		Check(outside == 0, fmt::format("no clicked frame outside, saw {}", outside));
	}
	Out("CHILD DONE failures {}", test::child::g_failures);
}
